/*
 * Reads one directory entry with the value it describes, and makes up names for unknown tags. The
 * constructor reads the fixed fields, lets readContent decode the value, and returns to the table
 * so that entries can be read in a row.
 */
#include "API/exif/IFDEntry.h"

namespace exif {

std::string unknownTagName(std::uint16_t id) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // The body runs at least once, so id 0 gives the digit 0.
    do {
        hex.insert(hex.begin(), digits[id & 0xF]);
        id = static_cast<std::uint16_t>(id >> 4);
    } while (id != 0);
    return "UnknownTag_0x" + hex;
}

IFDEntry::IFDEntry(ByteStream& stream, const TagSet& tagSet, std::uint64_t offset, ValueBudget& budget) {
    const std::uint64_t start = stream.position();
    _tagID = stream.readU16();
    _tag = tagSet.find(_tagID);
    _tagName = _tag && !_tag->field_name.empty() ? std::string(_tag->field_name) : unknownTagName(_tagID);
    _typeID = stream.readU16();
    _type = findTagType(_typeID);
    _numData = stream.readU32();

    Value value;
    if (_type) {
        // 64-bit product: a huge count lands at an offset whose read then fails cleanly.
        if (std::uint64_t{_numData} * _type->size > 4) {
            // Three SHORT values take 6 bytes and lie elsewhere; two take 4 and lie in the entry
            // itself.
            const std::uint64_t at = stream.readU32();
            stream.seek(offset + at);
        }
        value = readContent(stream, budget);
    }
    _data = std::make_shared<const Value>(std::move(value));
    // Needed after a followed offset, after a value shorter than 4 bytes, and for an unsupported
    // type, whose value was not read.
    stream.seek(start + 12);
}

Value IFDEntry::readContent(ByteStream& stream, ValueBudget& budget) const {
    const TagType& type = *_type;
    stream.require(std::uint64_t{_numData} * type.size);
    budget.take(_numData);
    if (type.kind == ValueKind::Text) return readStringHandler(stream, _numData);
    // A count of 1 gives a plain number, which the orientation lookup needs; a count of 0 gives an
    // empty list.
    if (_numData == 1) {
        switch (type.kind) {
        case ValueKind::Unsigned:
            return readUnsigned(type, stream);
        case ValueKind::Signed:
            return readSLongHandler(stream);
        default:
            return readReal(type, stream);
        }
    }
    return readList(type, stream, _numData);
}

} // namespace exif
