#include "API/exif/IFD.h"

namespace exif {

IFD::IFD(ByteStream& stream, const TagSet& tagSet, std::uint64_t base, ValueBudget& budget)
    : _tagSet(&tagSet) {
    numEnt_ = stream.readU16();
    readIFDEntries(stream, base, budget);
}

void IFD::readIFDEntries(ByteStream& stream, std::uint64_t base, ValueBudget& budget) {
    // The whole table must lie in the buffer before room for it is taken.
    stream.require(std::uint64_t{numEnt_} * 12);
    budget.take(numEnt_);
    entries_.reserve(numEnt_);
    for (std::uint16_t i = 0; i < numEnt_; ++i) {
        const IFDEntry& entry = entries_.emplace_back(stream, *_tagSet, base, budget);
        // A later value that is not stored leaves the earlier one in place.
        if (isStored(entry.data())) values_.insert_or_assign(entry.tagName(), entry.sharedData());
    }
}

const Value* IFD::get(std::string_view name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second.get();
}

void IFD::remove(std::string_view name) {
    const auto it = values_.find(name);
    if (it != values_.end()) values_.erase(it);
}

} // namespace exif
