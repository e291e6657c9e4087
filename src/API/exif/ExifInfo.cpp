/*
 * Reads the EXIF block of a JPEG held in memory, driven entirely by the constructor. The steps
 * share one stream and depend on its position and byte order: validate stops just after the EXIF
 * header, TIFFHeader then fixes the base and the byte order, and readIFDs and readThumbnail seek
 * relative to that base. One budget covers all directories of the reading. A marker mismatch
 * returns early with no results, while an exception from a step leaves the constructor, so no
 * object exists.
 */
#include "API/exif/ExifInfo.h"

#include <limits>

namespace exif {

namespace {

constexpr std::uint64_t kAfterSoi = 2;
constexpr std::uint64_t kAfterApp0 = 20; // the APP0 marker and the 16 bytes after it

// base + offset without wrapping; a saturated position simply lies beyond the buffer.
std::uint64_t at(std::uint64_t base, std::uint64_t offset) {
    return offset > std::numeric_limits<std::uint64_t>::max() - base
               ? std::numeric_limits<std::uint64_t>::max()
               : base + offset;
}

// A pointer is followed only when it is one finite whole number >= 0.
std::optional<std::uint64_t> pointer(const IFD& ifd, std::string_view name) {
    const Value* value = ifd.get(name);
    return value ? wholeNumber(*value) : std::nullopt;
}

} // namespace

ExifInfo::ExifInfo(std::span<const std::uint8_t> bytes) {
    ByteStream stream(bytes);
    if (!validate(stream)) return;
    ValueBudget budget;
    _tiffHeader.emplace(stream);
    readIFDs(stream, budget);
    readThumbnail(stream);
}

bool ExifInfo::validate(ByteStream& stream) {
    if (!hasSoiMaker(stream)) return false;
    // The test consumes bytes whether or not it matches, so both branches set the position anew.
    if (hasJFIFMaker(stream))
        stream.seek(kAfterApp0);
    else
        stream.seek(kAfterSoi);
    if (!hasAPP1Maker(stream)) return false;
    stream.setEndian(Endian::Big);
    stream.readU16(); // the APP1 length bounds nothing: stored offsets may point past the segment
    return hasExifHeader(stream);
}

void ExifInfo::readIFDs(ByteStream& stream, ValueBudget& budget) {
    const std::uint64_t base = _tiffHeader->position();
    IFDSet set;

    // Without an APP0 segment the base is 2 + 2 + 2 + 6 = 12, so a first offset of 8 leads to
    // position 20.
    stream.seek(at(base, _tiffHeader->firstIFDOffset()));
    // The constructor leaves the stream at the link to the next directory, so that link must be
    // read before any other seek.
    IFD& primary = set._primary.emplace(stream, Tags_PRIMARY::data, base, budget);
    // Only IFD0's link is read, so a chain that points back at itself ends here.
    if (const std::uint32_t next = stream.readU32(); next != 0) {
        stream.seek(at(base, next));
        set._thumbnail.emplace(stream, Tags_THUMBNAIL::data, base, budget);
    }
    if (const auto exif = pointer(primary, "ExifIFDPointer")) {
        stream.seek(at(base, *exif));
        set._exif.emplace(stream, Tags_EXIF::data, base, budget);
        // The name goes only once its directory has been read; the entry itself stays in
        // entries().
        primary.remove("ExifIFDPointer");
    }
    if (const auto gps = pointer(primary, "GPSInfoIFDPointer")) {
        stream.seek(at(base, *gps));
        set._gps.emplace(stream, Tags_GPS::data, base, budget);
        primary.remove("GPSInfoIFDPointer");
    }
    if (set._exif) {
        if (const auto interop = pointer(*set._exif, "InteroperabilityIFDPointer")) {
            stream.seek(at(base, *interop));
            set._interoperability.emplace(stream, Tags_INTEROPERABILITY::data, base, budget);
            set._exif->remove("InteroperabilityIFDPointer");
        }
    }
    _ifds = std::move(set);
}

void ExifInfo::readThumbnail(ByteStream& stream) {
    if (!_ifds->_thumbnail) return;
    IFD& ifd1 = *_ifds->_thumbnail;
    const auto start = pointer(ifd1, "JPEGInterchangeFormat");
    const auto length = pointer(ifd1, "JPEGInterchangeFormatLength");
    // With just one of the two present there is no thumbnail, and that value keeps its name.
    if (!start || !length) return;
    stream.seek(at(_tiffHeader->position(), *start));
    // A range past the end throws here, which fails the whole reading and not just the thumbnail.
    const auto bytes = stream.readBytes(*length);
    _thumbnailData.emplace(bytes.begin(), bytes.end());
    ifd1.remove("JPEGInterchangeFormat");
    ifd1.remove("JPEGInterchangeFormatLength");
}

bool ExifInfo::hasSoiMaker(ByteStream& stream) {
    return compareStreamBytes(stream, SOI_MAKER);
}
bool ExifInfo::hasJFIFMaker(ByteStream& stream) {
    return compareStreamBytes(stream, JFIF_MAKER);
}
bool ExifInfo::hasAPP1Maker(ByteStream& stream) {
    return compareStreamBytes(stream, APP1_MAKER);
}
bool ExifInfo::hasExifHeader(ByteStream& stream) {
    return compareStreamBytes(stream, EXIF_HEADER);
}

bool ExifInfo::compareStreamBytes(ByteStream& stream, std::span<const std::uint8_t> expected) {
    for (const std::uint8_t byte : expected)
        if (stream.readU8() != byte) return false;
    return true;
}

} // namespace exif
