#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/FieldTypes.h"
#include "API/exif/Tags.h"
#include "API/exif/Value.h"
#include "API/exif/ValueBudget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace exif {

// One 12-byte directory entry: tag, field type, count and the value it holds.
class IFDEntry {
public:
    // Reads the entry at the read position and leaves the position 12 bytes further; offset is the TIFF base.
    IFDEntry(ByteStream& stream, const TagSet& tagSet, std::uint64_t offset, ValueBudget& budget);

    std::uint16_t tagID() const { return _tagID; }
    const TagRow* tag() const { return _tag; }
    const std::string& tagName() const { return _tagName; }
    std::uint16_t typeID() const { return _typeID; }
    const TagType* type() const { return _type; }
    const Value& data() const { return *_data; }
    // The same value, shared with the directory's named values so a list is held once.
    const std::shared_ptr<const Value>& sharedData() const { return _data; }

private:
    Value readContent(ByteStream& stream, ValueBudget& budget) const;

    std::uint16_t _tagID = 0;
    const TagRow* _tag = nullptr;
    std::string _tagName;
    std::uint16_t _typeID = 0;
    const TagType* _type = nullptr;
    std::uint32_t _numData = 0;
    std::shared_ptr<const Value> _data;
};

// "UnknownTag_0x" and the id in lower-case hexadecimal, for ids the set does not name.
std::string unknownTagName(std::uint16_t id);

} // namespace exif
