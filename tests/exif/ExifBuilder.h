#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Assembles TIFF blocks and the JPEG head around them, in either byte order, for the reader's tests.
namespace exiftest {

enum class Order { Little, Big };

namespace type {
constexpr std::uint16_t BYTE = 1, ASCII = 2, SHORT = 3, LONG = 4, RATIONAL = 5, UNDEFINED = 7, SLONG = 9,
                        SRATIONAL = 10;
}

struct Field {
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::int64_t> values;    // numbers; the rational types take numerator, denominator pairs
    std::string text;                    // the raw bytes of ASCII or UNDEFINED fields when values is empty
    std::optional<std::uint32_t> count;  // overrides the count the values give
    std::optional<std::uint32_t> offset; // stores this in the value field instead of placing the data
};

inline Field shortField(std::uint16_t tag, std::vector<std::int64_t> values) {
    return {tag, type::SHORT, std::move(values), {}, {}, {}};
}
inline Field longField(std::uint16_t tag, std::vector<std::int64_t> values) {
    return {tag, type::LONG, std::move(values), {}, {}, {}};
}
inline Field asciiField(std::uint16_t tag, std::string text) {
    return {tag, type::ASCII, {}, std::move(text), {}, {}};
}

// Bytes per value of every field type the block can hold, supported by the reader or not.
inline std::uint32_t typeSize(std::uint16_t t) {
    switch (t) {
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 1;
    }
}

class TiffBlock {
public:
    explicit TiffBlock(Order order, std::optional<std::uint16_t> orderWord = {},
                       std::uint32_t firstOffset = 8)
        : order_(order) {
        put16(orderWord.value_or(order == Order::Little ? 0x4949 : 0x4D4D));
        put16(42);
        put32(firstOffset);
    }

    Order order() const { return order_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Appends a directory and then the values that do not fit in their fields; returns its offset.
    std::uint32_t addIfd(const std::vector<Field>& fields, std::uint32_t next = 0) {
        const std::uint32_t start = size();
        put16(static_cast<std::uint16_t>(fields.size()));
        std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> outOfLine;
        for (const Field& f : fields) {
            const std::vector<std::uint8_t> data = encode(f);
            const std::uint32_t count = f.count.value_or(naturalCount(f));
            put16(f.tag);
            put16(f.type);
            put32(count);
            const std::uint32_t field = size();
            put32(0);
            if (f.offset) {
                set32(field, *f.offset);
            } else if (data.size() <= 4) {
                for (std::size_t i = 0; i < data.size(); ++i)
                    bytes_[field + i] = data[i];
            } else {
                outOfLine.emplace_back(field, data);
            }
        }
        put32(next);
        for (auto& [field, data] : outOfLine)
            set32(field, addBytes(data));
        return start;
    }

    std::uint32_t addBytes(std::span<const std::uint8_t> data) {
        const std::uint32_t at = size();
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return at;
    }

    // Offset of the value field of entry index of the directory at ifd, for links made after the fact.
    static std::uint32_t valueField(std::uint32_t ifd, std::uint32_t index) {
        return ifd + 2 + 12 * index + 8;
    }
    // Offset of the next-directory link of the directory at ifd.
    std::uint32_t nextLink(std::uint32_t ifd) const { return ifd + 2 + 12 * get16(ifd); }

    void set32(std::uint32_t at, std::uint32_t v) {
        const auto b = encode32(v);
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = b[i];
    }

private:
    std::uint16_t get16(std::uint32_t at) const {
        return order_ == Order::Little ? static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8)
                                       : static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    std::vector<std::uint8_t> encode16(std::uint16_t v) const {
        if (order_ == Order::Little) return {std::uint8_t(v), std::uint8_t(v >> 8)};
        return {std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    std::vector<std::uint8_t> encode32(std::uint32_t v) const {
        if (order_ == Order::Little)
            return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
        return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    void put16(std::uint16_t v) {
        const auto b = encode16(v);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    void put32(std::uint32_t v) {
        const auto b = encode32(v);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }

    static std::uint32_t naturalCount(const Field& f) {
        if (f.values.empty()) return static_cast<std::uint32_t>(f.text.size());
        return static_cast<std::uint32_t>(typeSize(f.type) == 8 ? f.values.size() / 2 : f.values.size());
    }

    std::vector<std::uint8_t> encode(const Field& f) const {
        if (f.values.empty()) return {f.text.begin(), f.text.end()};
        std::vector<std::uint8_t> out;
        for (const std::int64_t v : f.values) {
            std::vector<std::uint8_t> b;
            switch (typeSize(f.type)) {
            case 1:
                b = {std::uint8_t(v)};
                break;
            case 2:
                b = encode16(static_cast<std::uint16_t>(v));
                break;
            default:
                b = encode32(static_cast<std::uint32_t>(v));
                break; // rationals: one half of a pair
            }
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }

    Order order_;
    std::vector<std::uint8_t> bytes_;
};

// Offset of the TIFF block in a file made by jpeg().
constexpr std::uint32_t kBase = 12;
constexpr std::uint32_t kBaseAfterApp0 = 30;

// SOI, optionally an 18-byte JFIF APP0, APP1 with its length and "Exif\0\0", the block, then tail.
inline std::vector<std::uint8_t> jpeg(const TiffBlock& tiff, bool app0 = false,
                                      std::span<const std::uint8_t> tail = {}) {
    std::vector<std::uint8_t> out{0xFF, 0xD8};
    if (app0) {
        const std::uint8_t jfif[] = {0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                                     0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
        out.insert(out.end(), std::begin(jfif), std::end(jfif));
    }
    const std::size_t length = 2 + 6 + tiff.size();
    out.insert(out.end(), {0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)});
    out.insert(out.end(), {'E', 'x', 'i', 'f', 0, 0});
    out.insert(out.end(), tiff.bytes().begin(), tiff.bytes().end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

} // namespace exiftest
