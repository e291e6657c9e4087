#pragma once

#include "API/exif/IFD.h"

#include <optional>

namespace exif {

// The five directories of one reading; a slot is empty when its directory was not read.
class IFDSet {
public:
    const IFD* primary() const { return ptr(_primary); }
    const IFD* exif() const { return ptr(_exif); }
    const IFD* gps() const { return ptr(_gps); }
    const IFD* thumbnail() const { return ptr(_thumbnail); }
    const IFD* interoperability() const { return ptr(_interoperability); }

private:
    friend class ExifInfo;

    static const IFD* ptr(const std::optional<IFD>& slot) { return slot ? &*slot : nullptr; }

    std::optional<IFD> _primary;
    std::optional<IFD> _exif;
    std::optional<IFD> _gps;
    std::optional<IFD> _thumbnail;
    std::optional<IFD> _interoperability;
};

} // namespace exif
