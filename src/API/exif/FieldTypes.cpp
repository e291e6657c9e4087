/*
 * Turns stored EXIF fields into values, driven by a table that gives each supported type its size
 * and kind. An entry looks up its type with findTagType and then decodes either one value through
 * a handler or a whole run through readList. Both ways must agree on signedness and division by
 * zero, so they share asSigned and quotient. The handlers leave the byte order to the stream,
 * while readList passes it to load.
 */
#include "API/exif/FieldTypes.h"

#include "API/exif/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace exif {

namespace {

// RATIONAL and SRATIONAL share the kind Real, so the code that decodes them tells them apart by id
// 10.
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
    // For example, -5/0 gives minus infinity and 5/0 plus infinity.
    return std::copysign(std::numeric_limits<double>::infinity(), numerator);
}

std::uint32_t load(const std::uint8_t* p, std::size_t size, Endian endian) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // For bytes 12 34 the shifts are 8 and 0 bits in big-endian order, giving 0x1234, and 0
        // and 8 in little-endian order, giving 0x3412.
        const std::size_t shift = endian == Endian::Big ? size - 1 - i : i;
        v |= std::uint32_t{p[i]} << (8 * shift);
    }
    return v;
}

// raw must hold a whole number of values, since the loop hands decode a pointer without checking
// that size bytes remain.
template <class T, class Decode>
std::vector<T> decodeAll(std::span<const std::uint8_t> raw, std::size_t size, Decode decode) {
    std::vector<T> list;
    list.reserve(raw.size() / size);
    for (std::size_t at = 0; at < raw.size(); at += size)
        list.push_back(decode(raw.data() + at));
    return list;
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
    // Two statements fix the order of the reads; as arguments of one call they could run in either
    // order.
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
    // The stream has moved past all count bytes even when the text ends early: 41 42 00 43 with
    // count 4 gives "AB".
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

// The bytes are taken once, so a long list costs no bounds test per value.
Value readList(const TagType& type, ByteStream& stream, std::uint32_t count) {
    const Endian e = stream.endian();
    // Widening first matters: 0x20000000 values of 8 bytes would wrap to 0 in 32 bits.
    const auto raw = stream.readBytes(std::uint64_t{count} * type.size);
    switch (type.kind) {
    case ValueKind::Unsigned:
        return decodeAll<std::uint32_t>(raw, type.size,
                                        [&](const std::uint8_t* p) { return load(p, type.size, e); });
    case ValueKind::Signed:
        return decodeAll<std::int32_t>(raw, 4,
                                       [&](const std::uint8_t* p) { return asSigned(load(p, 4, e)); });
    // Text would also land here, so callers must send it to readStringHandler instead.
    default: {
        const bool isSigned = type.id == 10;
        return decodeAll<double>(raw, 8, [&](const std::uint8_t* p) {
            const std::uint32_t n = load(p, 4, e), d = load(p + 4, 4, e);
            return isSigned ? quotient(asSigned(n), asSigned(d)) : quotient(n, d);
        });
    }
    }
}

} // namespace exif
