/*
 * Turns arbitrary bytes into valid UTF-8 text in one forward pass. decodeUtf8 asks sequenceLength
 * about the bytes at its position, then copies a positive count unchanged or skips a negative one
 * and writes a single replacement character.
 */
#include "API/exif/Utf8.h"

namespace exif {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at bytes[i], or of its longest valid prefix negated.
int sequenceLength(std::span<const std::uint8_t> bytes, std::size_t i) {
    const std::uint8_t lead = bytes[i];
    int length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return -1;
    }
    // The lead byte counts already, so the result is never 0 and the caller's loop always
    // advances.
    int valid = 1;
    for (int k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) return -valid;
        const std::uint8_t b = bytes[i + k];
        // Only the second byte has a narrowed range. For E2 82 41 the third byte fails, giving -2:
        // one replacement, then 'A' is read afresh.
        const bool ok = k == 1 ? (b >= low && b <= high) : isContinuation(b);
        if (!ok) return -valid;
        ++valid;
    }
    return length;
}

} // namespace

std::string decodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Only a first guess, as a bad byte can grow into the replacement's three.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int n = sequenceLength(bytes, i);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), static_cast<std::size_t>(n));
            i += static_cast<std::size_t>(n);
        } else {
            out += kReplacement;
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

} // namespace exif
