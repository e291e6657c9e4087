/*
 * Feeds arbitrary bytes to the EXIF reader and traps when a result breaks one of its promises. The
 * same input goes first through readOrientation and then through ExifInfo, so the two outcomes can
 * be checked against each other. When a set of directories results, the walk overloads go through
 * each directory and the values it holds. An ExifError from ExifInfo is an accepted outcome.
 */
#include "API/exif/ExifInfo.h"
#include "API/exif/Orientation.h"
#include "API/exif/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace {

// Touches every byte of a value so the sanitizers see each read, and checks texts are valid UTF-8.
void walk(const exif::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
        if (exif::decodeUtf8({bytes, text->size()}) != *text) __builtin_trap();
    }
    std::visit(
        [](const auto& v) {
            if constexpr (requires { v.size(); }) {
                // Writing to a volatile keeps the compiler from dropping the loop and its reads.
                volatile std::size_t sum = 0;
                for (const auto& item : v)
                    sum = sum + static_cast<std::size_t>(item != 0);
            }
        },
        value);
}

void walk(const exif::IFD* ifd) {
    if (!ifd) return;
    for (const exif::IFDEntry& entry : ifd->entries()) {
        walk(entry.data());
        if (entry.tagName().empty()) __builtin_trap();
    }
    for (const auto& [name, value] : ifd->values())
        if (!exif::isStored(*value)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const int orientation = exif::readOrientation(bytes);
    try {
        const exif::ExifInfo info(bytes);
        const exif::IFDSet* set = info.ifds();
        if (!set) {
            if (orientation != 0 || info.tiffHeader() || info.thumbnailData()) __builtin_trap();
            return 0;
        }
        if (!set->primary()) __builtin_trap();
        walk(set->primary());
        walk(set->thumbnail());
        walk(set->exif());
        walk(set->gps());
        walk(set->interoperability());
        // The thumbnail is copied from one range of the input, so it cannot be longer than the
        // input.
        if (info.thumbnailData() && info.thumbnailData()->size() > size) __builtin_trap();
    } catch (const exif::ExifError&) {
        if (orientation != 0) __builtin_trap(); // a failed reading must leave nothing behind
    }
    return 0;
}
