#pragma once

#include <cstdint>
#include <span>

namespace exif {

enum class Endian { Little, Big };

// A bounded read cursor over bytes the caller keeps alive; positions are 64-bit so no offset wraps.
class ByteStream {
public:
    explicit ByteStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::uint64_t position() const { return position_; }
    // Any position may be set; only a read beyond the end fails.
    void seek(std::uint64_t position) { position_ = position; }
    std::uint64_t remaining() const { return position_ < size() ? size() - position_ : 0; }

    Endian endian() const { return endian_; }
    void setEndian(Endian endian) { endian_ = endian; }

    // Throws EndOfDataError unless n bytes lie at the read position.
    void require(std::uint64_t n) const;

    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::span<const std::uint8_t> readBytes(std::uint64_t n);

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
    Endian endian_ = Endian::Big;
};

} // namespace exif
