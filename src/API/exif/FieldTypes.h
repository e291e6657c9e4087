#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace exif {

// What a field type decodes to; BYTE, SHORT, LONG and UNDEFINED share the unsigned form.
enum class ValueKind { Unsigned, Signed, Real, Text };

struct TagType {
    std::uint16_t id;
    std::string_view name;
    std::uint8_t size; // bytes per value
    ValueKind kind;
};

// The supported field types; every other type id has no row and its entries no value.
extern const std::span<const TagType> TAG_TYPES;

const TagType* findTagType(std::uint16_t id);

std::uint32_t readByteHandler(ByteStream& stream);
std::uint32_t readShortHandler(ByteStream& stream);
std::uint32_t readLongHandler(ByteStream& stream);
std::int32_t readSLongHandler(ByteStream& stream);
double readRationalHandler(ByteStream& stream);
double readSRationalHandler(ByteStream& stream);
// One text of count bytes, ending at the first zero byte.
std::string readStringHandler(ByteStream& stream, std::uint32_t count);

// Reads one value of the type with its handler (not for text).
std::uint32_t readUnsigned(const TagType& type, ByteStream& stream);
double readReal(const TagType& type, ByteStream& stream);

// Reads count values of a numeric type in stored order, as the handlers would one after another.
Value readList(const TagType& type, ByteStream& stream, std::uint32_t count);

} // namespace exif
