#pragma once

#include "API/exif/IFDEntry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace exif {

// One image file directory: every entry in file order, and the stored values by name.
class IFD {
public:
    using NamedValues = std::map<std::string, std::shared_ptr<const Value>, std::less<>>;

    // Reads the directory at the read position and leaves the position on its next-directory offset.
    IFD(ByteStream& stream, const TagSet& tagSet, std::uint64_t base, ValueBudget& budget);

    std::uint16_t numEnt() const { return numEnt_; }
    const TagSet& tagSet() const { return *_tagSet; }
    const std::vector<IFDEntry>& entries() const { return entries_; }
    const NamedValues& values() const { return values_; }

    // The stored value of that name, or null.
    const Value* get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name) != nullptr; }

private:
    friend class ExifInfo;

    void readIFDEntries(ByteStream& stream, std::uint64_t base, ValueBudget& budget);
    void remove(std::string_view name);

    std::uint16_t numEnt_ = 0;
    const TagSet* _tagSet;
    std::vector<IFDEntry> entries_;
    NamedValues values_;
};

} // namespace exif
