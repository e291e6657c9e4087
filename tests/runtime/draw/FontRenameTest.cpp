#include "runtime/draw/FontRename.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

void put(QByteArray& out, std::uint64_t v, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t get(const QByteArray& in, qsizetype at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(in[at + i]);
    return v;
}

QByteArray utf16(const QString& s) {
    QByteArray out;
    for (const QChar c : s)
        put(out, c.unicode(), 2);
    return out;
}

// A face of one 'head' table and a name table holding a Windows family and subfamily and a Mac family.
QByteArray face() {
    const QByteArray family = utf16("[F1]"), style = utf16("Regular"), mac = "[F1]";
    QByteArray name;
    put(name, 0, 2);
    put(name, 3, 2);
    put(name, 6 + 3 * 12, 2);
    const auto record = [&](int platform, int encoding, int nameId, qsizetype length, qsizetype offset) {
        for (int v : {platform, encoding, platform == 3 ? 0x409 : 0, nameId})
            put(name, static_cast<std::uint32_t>(v), 2);
        put(name, static_cast<std::uint32_t>(length), 2);
        put(name, static_cast<std::uint32_t>(offset), 2);
    };
    record(3, 1, 1, family.size(), 0);
    record(3, 1, 2, style.size(), family.size());
    record(1, 0, 1, mac.size(), family.size() + style.size());
    name += family + style + mac;
    QByteArray out;
    put(out, 0x00010000, 4);
    put(out, 2, 2);
    put(out, 0, 6);
    const QByteArray head(8, 'h');
    put(out, 0x68656164, 4); // 'head'
    put(out, 0, 4);
    put(out, 12 + 2 * 16, 4);
    put(out, static_cast<std::uint32_t>(head.size()), 4);
    put(out, 0x6E616D65, 4); // 'name'
    put(out, 0, 4);
    put(out, static_cast<std::uint32_t>(12 + 2 * 16 + head.size()), 4);
    put(out, static_cast<std::uint32_t>(name.size()), 4);
    return out + head + name;
}

// The string of name record `r` in the face's name table.
QByteArray nameString(const QByteArray& font, int r) {
    const qsizetype table = get(font, 12 + 16 + 8, 4);
    const qsizetype storage = table + get(font, table + 4, 2);
    const qsizetype record = table + 6 + r * 12;
    return font.mid(storage + get(font, record + 10, 2), get(font, record + 8, 2));
}

TEST(FontRename, ReplacesEveryFamilyRecordAndKeepsTheRest) {
    const QByteArray original = face();
    const QByteArray renamed = withFamilyName(original, "F1");
    ASSERT_FALSE(renamed.isEmpty());
    EXPECT_EQ(renamed.left(28), original.left(28));     // the header and the head table's record stay
    EXPECT_EQ(renamed.mid(44, 8), original.mid(44, 8)); // and so does the head table
    EXPECT_EQ(nameString(renamed, 0), utf16("F1"));
    EXPECT_EQ(nameString(renamed, 1), utf16("Regular"));
    EXPECT_EQ(nameString(renamed, 2), QByteArray("F1"));
    EXPECT_EQ(renamed.size() % 4, 0);
}

TEST(FontRename, RefusesWhatIsNotAReadableFace) {
    QByteArray outOfRange = face();
    outOfRange[12 + 16 + 8 + 3] = static_cast<char>(0x7F); // the name table's offset past the end
    QByteArray badRecord = face();
    const qsizetype nameTable = 12 + 2 * 16 + 8;
    badRecord[nameTable + 6 + 10] = static_cast<char>(0xF0); // the first string past its table
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a font at all"), face().left(20), outOfRange, badRecord})
        EXPECT_TRUE(withFamilyName(bytes, "F1").isEmpty());
}

} // namespace
} // namespace rt
