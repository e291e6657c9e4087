/*
 * Decodes integers and byte ranges at a moving position, in the byte order set on the stream. Each
 * read checks its full length before touching the bytes, so a failed read leaves the position
 * where it was.
 */
#include "API/exif/ByteStream.h"

#include "API/exif/Errors.h"

namespace exif {

void ByteStream::require(std::uint64_t n) const {
    if (n > remaining()) throw EndOfDataError();
}

std::uint8_t ByteStream::readU8() {
    require(1);
    return bytes_[position_++];
}

std::uint16_t ByteStream::readU16() {
    require(2);
    const std::uint16_t a = bytes_[position_];
    const std::uint16_t b = bytes_[position_ + 1];
    position_ += 2;
    return static_cast<std::uint16_t>(endian_ == Endian::Big ? (a << 8) | b : (b << 8) | a);
}

std::uint32_t ByteStream::readU32() {
    require(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t byte = bytes_[position_ + i];
        // Bytes 00 00 00 08 give 8 in big-endian order and 0x08000000 in little-endian order.
        v |= endian_ == Endian::Big ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    position_ += 4;
    return v;
}

std::span<const std::uint8_t> ByteStream::readBytes(std::uint64_t n) {
    require(n);
    auto out = bytes_.subspan(static_cast<std::size_t>(position_), static_cast<std::size_t>(n));
    position_ += n;
    return out;
}

} // namespace exif
