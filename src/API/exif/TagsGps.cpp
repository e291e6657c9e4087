/*
 * Holds the GPS directory's tag table as one compile-time array and publishes it, under a title,
 * as Tags_GPS::data. A row carries a description, a tag name, a numeric id and two support codes,
 * a single letter for compressed images and a three-letter string for uncompressed ones. Every row
 * here has the same codes, 'O' and "OOO", so the rows differ only in their texts and ids.
 */
#include "API/exif/Tags.h"

#include <array>

namespace exif {

namespace {

// The ids run without a gap from 0x0000 to 0x001E, which makes 30 + 1 = 31 rows, the size given to
// the array. Change both together: a size too small fails to compile, while one too large leaves
// blank rows at the end. An id is unique only within its set, since 0x0001 is also the id of
// InteroperabilityIndex.
constexpr std::array<TagRow, 31> kGps{{
    {"GPS tag version", "GPSVersionID", 0x0000, 'O', "OOO"},
    {"North or South Latitude", "GPSLatitudeRef", 0x0001, 'O', "OOO"},
    {"Latitude", "GPSLatitude", 0x0002, 'O', "OOO"},
    {"East or West Longitude", "GPSLongitudeRef", 0x0003, 'O', "OOO"},
    {"Longitude", "GPSLongitude", 0x0004, 'O', "OOO"},
    {"Altitude reference", "GPSAltitudeRef", 0x0005, 'O', "OOO"},
    {"Altitude", "GPSAltitude", 0x0006, 'O', "OOO"},
    {"GPS time (atomic clock)", "GPSTimeStamp", 0x0007, 'O', "OOO"},
    {"GPS satellites used for measurement", "GPSSatellites", 0x0008, 'O', "OOO"},
    {"GPS receiver status", "GPSStatus", 0x0009, 'O', "OOO"},
    {"GPS measurement mode", "GPSMeasureMode", 0x000A, 'O', "OOO"},
    {"Measurement precision", "GPSDOP", 0x000B, 'O', "OOO"},
    {"Speed unit", "GPSSpeedRef", 0x000C, 'O', "OOO"},
    {"Speed of GPS receiver", "GPSSpeed", 0x000D, 'O', "OOO"},
    {"Reference for direction of movement", "GPSTrackRef", 0x000E, 'O', "OOO"},
    {"Direction of movement", "GPSTrack", 0x000F, 'O', "OOO"},
    {"Reference for direction of image", "GPSImgDirectionRef", 0x0010, 'O', "OOO"},
    {"Direction of image", "GPSImgDirection", 0x0011, 'O', "OOO"},
    {"Geodetic survey data used", "GPSMapDatum", 0x0012, 'O', "OOO"},
    {"Reference for latitude of destination", "GPSDestLatitudeRef", 0x0013, 'O', "OOO"},
    {"Latitude of destination", "GPSDestLatitude", 0x0014, 'O', "OOO"},
    {"Reference for longitude of destination", "GPSDestLongitudeRef", 0x0015, 'O', "OOO"},
    {"Longitude of destination", "GPSDestLongitude", 0x0016, 'O', "OOO"},
    {"Reference for bearing of destination", "GPSDestBearingRef", 0x0017, 'O', "OOO"},
    {"Bearing of destination", "GPSDestBearing", 0x0018, 'O', "OOO"},
    {"Reference for distance to destination", "GPSDestDistanceRef", 0x0019, 'O', "OOO"},
    {"Distance to destination", "GPSDestDistance", 0x001A, 'O', "OOO"},
    {"Name of GPS processing method", "GPSProcessingMethod", 0x001B, 'O', "OOO"},
    {"Name of GPS area", "GPSAreaInformation", 0x001C, 'O', "OOO"},
    {"GPS date", "GPSDateStamp", 0x001D, 'O', "OOO"},
    {"GPS differential correction", "GPSDifferential", 0x001E, 'O', "OOO"},
}};

} // namespace

const TagSet Tags_GPS::data{"0th IFD GPS Info Tags", kGps};

} // namespace exif
