#pragma once

#include "API/exif/ByteStream.h"

#include <cstdint>

namespace exif {

// The 8-byte header that opens the block; every stored offset counts from its first byte.
class TIFFHeader {
public:
    static constexpr std::uint16_t INTEL_ENDIAN = 0x4949;
    static constexpr std::uint16_t MARK = 42;
    static constexpr std::uint32_t OFFSET = 8;

    // Reads the header at the read position and sets the stream's byte order from it.
    explicit TIFFHeader(ByteStream& stream);

    Endian endian() const { return _endian; }
    std::uint64_t position() const { return _position; }
    std::uint16_t mark() const { return _mark; }
    std::uint32_t firstIFDOffset() const { return _firstIFDOffset; }

private:
    Endian _endian = Endian::Big;
    std::uint64_t _position = 0;
    std::uint16_t _mark = 0;
    std::uint32_t _firstIFDOffset = 0;
};

} // namespace exif
