/*
 * Gives a font face a new family name by rebuilding its name table and appending the result to a
 * copy of the face. withFamilyName finds the table's directory record, renamedTable builds the
 * replacement, and the record is then pointed at the new bytes while the old ones stay where they
 * were. Numbers are read and written big-endian, and an empty array reports failure at both
 * levels.
 */
#include "runtime/draw/FontRename.h"

#include <cstdint>
#include <optional>

namespace rt {
namespace {

constexpr std::uint32_t kNameTag = 0x6E616D65; // 'name'
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kNameRecordSize = 12;

std::optional<std::uint32_t> readU(const QByteArray& bytes, std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > static_cast<std::size_t>(bytes.size())) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(at) + i]);
    return v;
}

void putU(QByteArray& out, std::uint32_t v, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void setU32(QByteArray& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<qsizetype>(at) + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
}

bool isFamilyName(std::uint32_t nameId) {
    return nameId == 1 || nameId == 16 || nameId == 21; // family, typographic family, WWS family
}

// Windows and Unicode names are UTF-16 big-endian; Macintosh names are single bytes, ASCII here.
QByteArray encoded(const QString& text, std::uint32_t platform) {
    QByteArray out;
    if (platform == 1) return text.toLatin1();
    for (const QChar c : text)
        putU(out, c.unicode(), 2);
    return out;
}

// Sums the table as big-endian 32-bit words modulo 2^32, taking the bytes missing from a last
// partial word as zero: 00 00 00 01 02 gives 1 + 0x02000000 = 0x02000001.
std::uint32_t checksum(const QByteArray& table) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < table.size() ? static_cast<std::uint8_t>(table[i + j]) : 0u);
        sum += word;
    }
    return sum;
}

// The name table rebuilt with its family records replaced; empty when it cannot be read.
QByteArray renamedTable(const QByteArray& face, std::size_t start, std::size_t length,
                        const QString& family) {
    const QByteArray table = face.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(length));
    if (static_cast<std::size_t>(table.size()) != length) return {};
    const auto format = readU(table, 0, 2), count = readU(table, 2, 2), storage = readU(table, 4, 2);
    if (!format || *format != 0 || !count || !storage) return {};
    // The records have to end at or before the string storage: three of them need a storage offset
    // of at least 6 + 36 = 42.
    if (6 + *count * kNameRecordSize > *storage) return {};
    QByteArray records, strings;
    for (std::size_t r = 0; r < *count; ++r) {
        const std::size_t at = 6 + r * kNameRecordSize;
        const auto platform = readU(table, at, 2), encoding = readU(table, at + 2, 2),
                   language = readU(table, at + 4, 2), nameId = readU(table, at + 6, 2),
                   size = readU(table, at + 8, 2), offset = readU(table, at + 10, 2);
        const std::size_t from = *storage + *offset;
        if (from + *size > length) return {};
        // Only the text is replaced. Platform, encoding, language and name id are carried over, so
        // family names in several languages all become `family`.
        const QByteArray text = isFamilyName(*nameId)
                                    ? encoded(family, *platform)
                                    : table.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(*size));
        // A record holds its string's length and offset in 16 bits, which caps the rebuilt storage
        // at 65535 bytes. Strings that records shared in the old table are written once per record
        // here, so the storage can grow even when the new name is short.
        if (strings.size() + text.size() > 0xFFFF) return {};
        for (const std::uint32_t v : {*platform, *encoding, *language, *nameId})
            putU(records, v, 2);
        putU(records, static_cast<std::uint32_t>(text.size()), 2);
        putU(records, static_cast<std::uint32_t>(strings.size()), 2);
        strings += text;
    }
    QByteArray out;
    putU(out, 0, 2);
    putU(out, *count, 2);
    // The storage starts straight after the 6-byte header and the records, at 6 + 2 × 12 = 30 for
    // two records.
    putU(out, static_cast<std::uint32_t>(6 + records.size()), 2);
    return out + records + strings;
}

} // namespace

QByteArray withFamilyName(const QByteArray& face, const QString& family) {
    const auto version = readU(face, 0, 4), tables = readU(face, 4, 2);
    if (!version || !tables || (*version != 0x00010000 && *version != 0x4F54544F && *version != 0x74727565))
        return {};
    for (std::size_t t = 0; t < *tables; ++t) {
        // The table directory follows a 12-byte header; a record holds tag, checksum, offset and
        // length, four bytes each.
        const std::size_t record = 12 + t * kTableRecordSize;
        const auto tag = readU(face, record, 4), offset = readU(face, record + 8, 4),
                   length = readU(face, record + 12, 4);
        if (!tag || !offset || !length) return {};
        if (*tag != kNameTag) continue;
        const QByteArray table = renamedTable(face, *offset, *length, family);
        if (table.isEmpty()) return {};
        // The new table goes at the end, 4-byte aligned, so no other table moves.
        QByteArray out = face;
        while (out.size() % 4 != 0)
            out.append('\0');
        if (static_cast<std::uint64_t>(out.size()) + static_cast<std::uint64_t>(table.size()) > 0xFFFFFFFFu)
            return {};
        // The record is patched before the table is appended because out.size() is still the
        // offset at which the table will start. The length stored leaves out the padding added
        // afterwards.
        setU32(out, record + 4, checksum(table));
        setU32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        setU32(out, record + 12, static_cast<std::uint32_t>(table.size()));
        out += table;
        while (out.size() % 4 != 0)
            out.append('\0');
        return out;
    }
    // The directory was read to its end without meeting a name table, so there is nothing to
    // rename.
    return {};
}

} // namespace rt
