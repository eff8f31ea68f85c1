// One character of UTF-8 read and written, held to hand-worked bytes and to
// the C library's converter over every code point.

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace tavrel {
namespace {

TEST(Utf8, DecodesEachLengthAndRefusesWhatIsNotStrict) {
    const struct {
        std::string bytes;
        size_t at, length;
        char32_t cp;
    } cases[] = {
        {"A", 0, 1, U'A'},
        {"*Я", 1, 2, 0x42F},
        {"\xE2\x82\xAC", 0, 3, 0x20AC},
        {"x\xF0\x9F\x98\x80", 1, 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 0, 4, 0x10FFFF},
        {"\xC0\x80", 0, 0, 0},          // an overlong NUL
        {"\xC1\xBF", 0, 0, 0},          // an overlong DEL
        {"\xE0\x9F\xBF", 0, 0, 0},      // an overlong U+07FF
        {"\xED\xA0\x80", 0, 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0, 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0, 0},
        {"\x80", 0, 0, 0},  // a lone continuation byte
        {"\xD0", 0, 0, 0},  // cut short
        {"\xE2\x82", 0, 0, 0},
        {"\xE2\x41\xAC", 0, 0, 0},  // a continuation byte missing
    };
    for (const auto& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, c.at, cp), c.length) << c.bytes;
        // On refusal the decoded value is left unchecked; only the zero length is held to the
        // case.
        if (c.length) {
            EXPECT_EQ(cp, c.cp) << c.bytes;
        }
    }
}

// Each code point outside the surrogate range is written by iconv, then our encoder must match it
// byte for byte and our decoder must walk it back in step.
TEST(Utf8, EveryCodePointAsTheCLibraryWritesIt) {
    std::vector<char32_t> points;
    // Surrogates are left out because strict UTF-8 has no form for them, as the first test expects
    // them refused.
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) points.push_back(cp);
    const iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::vector<unsigned char> in;
    for (char32_t cp : points)
        for (int k = 0; k < 4; ++k) in.push_back(static_cast<unsigned char>(cp >> (8 * k)));
    // Four bytes per point is the most UTF-8 needs, so one iconv call always has room for
    // everything.
    std::string theirs(points.size() * 4, '\0');
    char* from = reinterpret_cast<char*>(in.data());
    char* to = theirs.data();
    size_t left = in.size(), room = theirs.size();
    ASSERT_NE(iconv(cd, &from, &left, &to, &room), static_cast<size_t>(-1));
    iconv_close(cd);
    // room counts the bytes iconv left unwritten, so trimming it keeps exactly the converted text.
    theirs.resize(theirs.size() - room);

    size_t at = 0;
    for (char32_t expected : points) {
        std::string ours;
        AppendUtf8(ours, expected);
        ASSERT_EQ(theirs.compare(at, ours.size(), ours), 0)
            << "U+" << std::hex << uint32_t{expected};
        char32_t cp = 0;
        const size_t length = DecodeUtf8(theirs, at, cp);
        ASSERT_EQ(cp, expected) << "U+" << std::hex << uint32_t{expected};
        // The length steps up at each boundary: U+07FF takes 2 bytes, U+0800 takes 3, and U+10000
        // takes 4.
        ASSERT_EQ(length, expected < 0x80      ? 1u
                          : expected < 0x800   ? 2u
                          : expected < 0x10000 ? 3u
                                               : 4u);
        at += length;
    }
    // The decoder must end exactly at the last byte, with nothing left over and nothing skipped.
    EXPECT_EQ(at, theirs.size());
}

TEST(Utf8, CharactersAndColumns) {
    // The characters take 1, 2, 3 and 4 bytes, so they end at 1, 3, 6 and 10.
    const std::string text = "aЯ€😀";
    EXPECT_EQ(Utf8CharEnd(text, 0), 1u);
    EXPECT_EQ(Utf8CharEnd(text, 1), 3u);
    EXPECT_EQ(Utf8CharEnd(text, 3), 6u);
    EXPECT_EQ(Utf8CharEnd(text, 6), 10u);
    EXPECT_EQ(Utf8CharEnd("\xD0", 0), 1u);  // cut short: the byte alone
    EXPECT_EQ(Utf8Columns(text), 4u);
    EXPECT_EQ(Utf8Columns(""), 0u);
    // Eight characters, although the four Cyrillic letters take two bytes each.
    EXPECT_EQ(Utf8Columns("СДНФ: *A"), 8u);
}

}  // namespace
}  // namespace tavrel
