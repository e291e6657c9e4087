/*
 * Supplies the table of tags known in the Exif directory. ExifInfo passes the set to IFD, and
 * IFDEntry searches it by id and takes the field name for the entry, under which IFD then files a
 * stored value. An id with no row here still gets its value decoded, but under a made-up name:
 * 0x9100 falls between 0x9004 and 0x9101 and becomes "UnknownTag_0x9100". The table does not
 * decide how a value is decoded, since the type id stored in the entry does that.
 */
#include "API/exif/Tags.h"

#include <array>

namespace exif {

namespace {

// The rows must stay in ascending order of id, because TagSet::find runs a binary search over
// them. The array size must match the number of rows: more rows do not compile, and fewer would
// leave trailing rows with id 0, which breaks the order. Field names serve as lookup keys, so
// "InteroperabilityIFDPointer" must keep the spelling used in ExifInfo::readIFDs, or that
// directory is no longer read.
constexpr std::array<TagRow, 57> kExif{{
    {"Exposure time", "ExposureTime", 0x829A, 'R', "RRR"},
    {"F number", "FNumber", 0x829D, 'O', "OOO"},
    {"Exposure program", "ExposureProgram", 0x8822, 'O', "OOO"},
    {"Spectral sensitivity", "SpectralSensitivity", 0x8824, 'O', "OOO"},
    {"ISO speed ratings", "ISOSpeedRatings", 0x8827, 'O', "OOO"},
    {"Optoelectric coefficient", "OECF", 0x8828, 'O', "OOO"},
    {"Exif version", "ExifVersion", 0x9000, 'M', "MMM"},
    {"Date and time original image was generated", "DateTimeOriginal", 0x9003, 'O', "OOO"},
    {"Date and time image was made digital data", "DateTimeDigitized", 0x9004, 'O', "OOO"},
    {"Meaning of each component", "ComponentsConfiguration", 0x9101, 'M', "NNN"},
    {"Image compression mode", "CompressedBitsPerPixel", 0x9102, 'O', "NNN"},
    {"Shutter speed", "ShutterSpeedValue", 0x9201, 'O', "OOO"},
    {"Aperture", "ApertureValue", 0x9202, 'O', "OOO"},
    {"Brightness", "BrightnessValue", 0x9203, 'O', "OOO"},
    {"Exposure bias", "ExposureBiasValue", 0x9204, 'O', "OOO"},
    {"Maximum lens aperture", "MaxApertureValue", 0x9205, 'O', "OOO"},
    {"Subject distance", "SubjectDistance", 0x9206, 'O', "OOO"},
    {"Metering mode", "MeteringMode", 0x9207, 'O', "OOO"},
    {"Light source", "LightSource", 0x9208, 'O', "OOO"},
    {"Flash", "Flash", 0x9209, 'R', "RRR"},
    {"Lens focal length", "FocalLength", 0x920A, 'O', "OOO"},
    {"Subject area", "SubjectArea", 0x9214, 'O', "OOO"},
    {"Manufacturer notes", "MakerNote", 0x927C, 'O', "OOO"},
    {"User comments", "UserComment", 0x9286, 'O', "OOO"},
    {"DateTime subseconds", "SubSecTime", 0x9290, 'O', "OOO"},
    {"DateTimeOriginal subseconds", "SubSecTimeOriginal", 0x9291, 'O', "OOO"},
    {"DateTimeDigitized subseconds", "SubSecTimeDigitized", 0x9292, 'O', "OOO"},
    {"Supported Flashpix version", "FlashpixVersion", 0xA000, 'M', "MMM"},
    {"Color space information", "ColorSpace", 0xA001, 'M', "MMM"},
    {"Valid image width", "PixelXDimension", 0xA002, 'M', "NNN"},
    {"Valid image height", "PixelYDimension", 0xA003, 'M', "NNN"},
    {"Related audio file", "RelatedSoundFile", 0xA004, 'O', "OOO"},
    {"Interoperability tag", "InteroperabilityIFDPointer", 0xA005, 'O', "NNN"},
    {"Flash energy", "FlashEnergy", 0xA20B, 'O', "OOO"},
    {"Spatial frequency response", "SpatialFrequencyResponse", 0xA20C, 'O', "OOO"},
    {"Focal plane X resolution", "FocalPlaneXResolution", 0xA20E, 'O', "OOO"},
    {"Focal plane Y resolution", "FocalPlaneYResolution", 0xA20F, 'O', "OOO"},
    {"Focal plane resolution unit", "FocalPlaneResolutionUnit", 0xA210, 'O', "OOO"},
    {"Subject location", "SubjectLocation", 0xA214, 'O', "OOO"},
    {"Exposure index", "ExposureIndex", 0xA215, 'O', "OOO"},
    {"Sensing method", "SensingMethod", 0xA217, 'O', "OOO"},
    {"File source", "FileSource", 0xA300, 'O', "OOO"},
    {"Scene type", "SceneType", 0xA301, 'O', "OOO"},
    {"CFA pattern", "CFAPattern", 0xA302, 'O', "OOO"},
    {"Custom image processing", "CustomRendered", 0xA401, 'O', "OOO"},
    {"Exposure mode", "ExposureMode", 0xA402, 'R', "RRR"},
    {"White balance", "WhiteBalance", 0xA403, 'R', "RRR"},
    {"Digital zoom ratio", "DigitalZoomRatio", 0xA404, 'O', "OOO"},
    {"Focal length in 35 mm film", "FocalLengthIn35mmFilm", 0xA405, 'O', "OOO"},
    {"Scene capture type", "SceneCaptureType", 0xA406, 'R', "RRR"},
    {"Gain control", "GainControl", 0xA407, 'O', "OOO"},
    {"Contrast", "Contrast", 0xA408, 'O', "OOO"},
    {"Saturation", "Saturation", 0xA409, 'O', "OOO"},
    {"Sharpness", "Sharpness", 0xA40A, 'O', "OOO"},
    {"Device settings description", "DeviceSettingDescription", 0xA40B, 'O', "OOO"},
    {"Subject distance range", "SubjectDistanceRange", 0xA40C, 'O', "OOO"},
    {"Unique image ID", "ImageUniqueID", 0xA420, 'O', "OOO"},
}};

} // namespace

// The set refers to the rows in kExif without copying them, which works because that array lives
// as long as the program. The text here is not the lookup name; Tags::getSet compares against the
// names in Tags::levels, for this set "exif".
const TagSet Tags_EXIF::data{"0th IFD Exif Private Tags", kExif};

} // namespace exif
