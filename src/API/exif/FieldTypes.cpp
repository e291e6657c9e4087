#include "API/exif/FieldTypes.h"

#include "API/exif/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace exif {

namespace {

constexpr std::array kTagTypes{
    TagType{1, "BYTE", 1, ValueKind::Unsigned},  TagType{2, "ASCII", 1, ValueKind::Text},
    TagType{3, "SHORT", 2, ValueKind::Unsigned}, TagType{4, "LONG", 4, ValueKind::Unsigned},
    TagType{5, "RATIONAL", 8, ValueKind::Real},  TagType{7, "UNDEFINED", 1, ValueKind::Unsigned},
    TagType{9, "SLONG", 4, ValueKind::Signed},   TagType{10, "SRATIONAL", 8, ValueKind::Real},
};

std::int32_t asSigned(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

// A zero denominator gives an infinity of the numerator's sign, or not-a-number for 0/0.
double quotient(double numerator, double denominator) {
    if (denominator != 0.0) return numerator / denominator;
    if (numerator == 0.0) return std::numeric_limits<double>::quiet_NaN();
    return std::copysign(std::numeric_limits<double>::infinity(), numerator);
}

} // namespace

const std::span<const TagType> TAG_TYPES{kTagTypes};

const TagType* findTagType(std::uint16_t id) {
    const auto it =
        std::find_if(kTagTypes.begin(), kTagTypes.end(), [id](const TagType& t) { return t.id == id; });
    return it == kTagTypes.end() ? nullptr : &*it;
}

std::uint32_t readByteHandler(ByteStream& stream) {
    return stream.readU8();
}
std::uint32_t readShortHandler(ByteStream& stream) {
    return stream.readU16();
}
std::uint32_t readLongHandler(ByteStream& stream) {
    return stream.readU32();
}
std::int32_t readSLongHandler(ByteStream& stream) {
    return asSigned(stream.readU32());
}

double readRationalHandler(ByteStream& stream) {
    const double numerator = stream.readU32();
    const double denominator = stream.readU32();
    return quotient(numerator, denominator);
}

double readSRationalHandler(ByteStream& stream) {
    const double numerator = asSigned(stream.readU32());
    const double denominator = asSigned(stream.readU32());
    return quotient(numerator, denominator);
}

std::string readStringHandler(ByteStream& stream, std::uint32_t count) {
    const auto bytes = stream.readBytes(count);
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return decodeUtf8(bytes.first(static_cast<std::size_t>(end - bytes.begin())));
}

std::uint32_t readUnsigned(const TagType& type, ByteStream& stream) {
    switch (type.size) {
    case 1:
        return readByteHandler(stream);
    case 2:
        return readShortHandler(stream);
    default:
        return readLongHandler(stream);
    }
}

double readReal(const TagType& type, ByteStream& stream) {
    return type.id == 10 ? readSRationalHandler(stream) : readRationalHandler(stream);
}

} // namespace exif
