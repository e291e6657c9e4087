/*
 * Builds the tag sets of the primary image and of the thumbnail from a single table. The primary
 * rows are written out by hand; thumbnailRows copies them at compile time and rewrites the support
 * codes of twelve rows, picked by id. Both sets therefore list the same names and ids in the same
 * order, and a row added to the primary table appears in the thumbnail's too.
 */
#include "API/exif/Tags.h"

#include <array>

namespace exif {

namespace {

// The TIFF tags of the primary image, then the two directory pointers.
constexpr std::array<TagRow, 32> kPrimary{{
    {"Image width", "ImageWidth", 0x0100, 'J', "MMM"},
    {"Image height", "ImageLength", 0x0101, 'J', "MMM"},
    {"Number of bits per component", "BitsPerSample", 0x0102, 'J', "MMM"},
    {"Compression scheme", "Compression", 0x0103, 'J', "MMM"},
    {"Pixel composition", "PhotometricInterpretation", 0x0106, 'N', "MMM"},
    {"Image title", "ImageDescription", 0x010E, 'R', "RRR"},
    {"Image input equipment manufacturer", "Make", 0x010F, 'R', "RRR"},
    {"Image input equipment model", "Model", 0x0110, 'R', "RRR"},
    {"Image data location", "StripOffsets", 0x0111, 'N', "MMM"},
    {"Orientation of image", "Orientation", 0x0112, 'R', "RRR"},
    {"Number of components", "SamplesPerPixel", 0x0115, 'J', "MMM"},
    {"Number of rows per strip", "RowsPerStrip", 0x0116, 'N', "MMM"},
    {"Bytes per compressed strip", "StripByteCounts", 0x0117, 'N', "MMM"},
    {"Image resolution in width direction", "XResolution", 0x011A, 'M', "MMM"},
    {"Image resolution in height direction", "YResolution", 0x011B, 'M', "MMM"},
    {"Image data arrangement", "PlanarConfiguration", 0x011C, 'J', "OMO"},
    {"Unit of X and Y resolution", "ResolutionUnit", 0x0128, 'M', "MMM"},
    {"Transfer function", "TransferFunction", 0x012D, 'R', "RRR"},
    {"Software used", "Software", 0x0131, 'O', "OOO"},
    {"File change date and time", "DateTime", 0x0132, 'R', "RRR"},
    {"Person who created the image", "Artist", 0x013B, 'O', "OOO"},
    {"White point chromaticity", "WhitePoint", 0x013E, 'O', "OOO"},
    {"Chromaticities of primaries", "PrimaryChromaticities", 0x013F, 'O', "OOO"},
    {"Offset to JPEG SOI", "JPEGInterchangeFormat", 0x0201, 'N', "NNN"},
    {"Bytes of JPEG data", "JPEGInterchangeFormatLength", 0x0202, 'N', "NNN"},
    {"Color space transformation matrix coefficients", "YCbCrCoefficients", 0x0211, 'O', "NNO"},
    {"Subsampling ratio of Y to C", "YCbCrSubSampling", 0x0212, 'J', "NNM"},
    {"Y and C positioning", "YCbCrPositioning", 0x0213, 'M', "NNM"},
    {"Pair of black and white reference values", "ReferenceBlackWhite", 0x0214, 'O', "OOO"},
    {"Copyright holder", "Copyright", 0x8298, 'O', "OOO"},
    {"Exif tag", "ExifIFDPointer", 0x8769, 'M', "MMM"},
    {"GPS tag", "GPSInfoIFDPointer", 0x8825, 'O', "OOO"},
}};

// The thumbnail's rows differ from the primary image's only in their support letters.
constexpr std::array<TagRow, 32> thumbnailRows() {
    // A copy, so kPrimary keeps its own codes.
    auto rows = kPrimary;
    for (TagRow& row : rows) {
        // An id listed below but absent from the table would simply match nothing, with no error,
        // so keep the two in step.
        switch (row.id) {
        case 0x0103:
            row.compressed = 'M';
            row.uncompressed = "MMM";
            break;
        case 0x0106:
            row.compressed = 'J';
            row.uncompressed = "MMM";
            break;
        // The first six are the only rows coded 'R' in the primary table, so no 'R' is left for
        // the thumbnail. The Exif pointer 0x8769 drops from 'M' to 'O' with them.
        case 0x010E:
        case 0x010F:
        case 0x0110:
        case 0x0112:
        case 0x012D:
        case 0x0132:
        case 0x8769:
            row.compressed = 'O';
            row.uncompressed = "OOO";
            break;
        // Only the compressed code changes here, from 'N' to 'M'; "NNN" is what the primary row
        // already has.
        case 0x0201:
        case 0x0202:
            row.compressed = 'M';
            row.uncompressed = "NNN";
            break;
        case 0x0213:
            row.compressed = 'O';
            row.uncompressed = "NNO";
            break;
        // The other 20 rows keep the primary image's codes, the GPS pointer 0x8825 among them.
        default:
            break;
        }
    }
    return rows;
}

// Being constexpr, the table is worked out by the compiler and is ready before the objects below
// are initialised.
constexpr std::array<TagRow, 32> kThumbnail = thumbnailRows();

} // namespace

const TagSet Tags_PRIMARY::data{"0th IFD TIFF Tags", kPrimary};
const TagSet Tags_THUMBNAIL::data{"1th IFD TIFF Tags", kThumbnail};

} // namespace exif
