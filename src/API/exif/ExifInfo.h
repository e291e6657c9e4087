#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/Errors.h"
#include "API/exif/IFDSet.h"
#include "API/exif/TIFFHeader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace exif {

// One reading of the EXIF block at the head of a JPEG file held in memory.
class ExifInfo {
public:
    static constexpr std::array<std::uint8_t, 2> SOI_MAKER{0xFF, 0xD8};
    static constexpr std::array<std::uint8_t, 2> JFIF_MAKER{0xFF, 0xE0};
    static constexpr std::array<std::uint8_t, 2> APP1_MAKER{0xFF, 0xE1};
    static constexpr std::array<std::uint8_t, 6> EXIF_HEADER{0x45, 0x78, 0x69, 0x66, 0x00, 0x00};

    // Reads everything from the first byte of bytes; the results are copies, so bytes may go afterwards.
    // A layout that is not accepted completes with all results null. Throws EndOfDataError when a read
    // would pass the end of bytes and ValueLimitError when the block decodes too many values.
    explicit ExifInfo(std::span<const std::uint8_t> bytes);

    const TIFFHeader* tiffHeader() const { return _tiffHeader ? &*_tiffHeader : nullptr; }
    const IFDSet* ifds() const { return _ifds ? &*_ifds : nullptr; }
    const std::vector<std::uint8_t>* thumbnailData() const {
        return _thumbnailData ? &*_thumbnailData : nullptr;
    }

private:
    bool validate(ByteStream& stream);
    void readIFDs(ByteStream& stream, ValueBudget& budget);
    void readThumbnail(ByteStream& stream);
    static bool hasSoiMaker(ByteStream& stream);
    static bool hasJFIFMaker(ByteStream& stream);
    static bool hasAPP1Maker(ByteStream& stream);
    static bool hasExifHeader(ByteStream& stream);
    static bool compareStreamBytes(ByteStream& stream, std::span<const std::uint8_t> expected);

    std::optional<TIFFHeader> _tiffHeader;
    std::optional<IFDSet> _ifds;
    std::optional<std::vector<std::uint8_t>> _thumbnailData;
};

} // namespace exif
