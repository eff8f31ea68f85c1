/*
 * Checks the UTF-8 to CP1251 conversion at the engine's edge. Every byte but 0x98 round-trips.
 * Characters outside the code page and malformed UTF-8 are refused with a kind, a byte offset and
 * a code point. Control characters and NUL pass through.
 */
#include <gtest/gtest.h>

#include "engine/Cp1251.h"

namespace tavrel {
namespace {

TEST(Cp1251, RoundTripsEveryDefinedByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    std::string back;
    TCodecError error;
    ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(all), back, error));
    EXPECT_EQ(back, all);
}

// Offsets count UTF-8 bytes ("*Я 中": 1 + 2 + 1 = 4), while the message gives the position from one
// (offset 3 reads as 4). On failure the output string is not touched.
TEST(Cp1251, RefusesWhatItCannotCarryAndNamesIt) {
    const struct {
        std::string in;
        TCodecError::Kind kind;
        size_t offset;
        char32_t codePoint;
        const char* message;
    } cases[] = {
        {"*A AND \xF0\x9F\x98\x80", TCodecError::Unmappable, 7, 0x1F600, "«😀» (U+1F600)"},
        {"*α", TCodecError::Unmappable, 1, 0x3B1, "«α» (U+03B1)"},
        {"*Я 中", TCodecError::Unmappable, 4, 0x4E2D, "«中» (U+4E2D)"},
        {"*A \xFF", TCodecError::InvalidUtf8, 3, 0, "байт 0xFF в позиции 4"},
        {"\xC0\x80", TCodecError::InvalidUtf8, 0, 0, "байт 0xC0"},            // overlong NUL
        {"\xED\xA0\x80", TCodecError::InvalidUtf8, 0, 0, "байт 0xED"},        // a surrogate
        {"ab\xD0", TCodecError::InvalidUtf8, 2, 0, "байт 0xD0 в позиции 3"},  // cut short
    };
    for (const auto& c : cases) {
        std::string out = "untouched";
        TCodecError error;
        EXPECT_FALSE(Utf8ToCp1251(c.in, out, error)) << c.in;
        EXPECT_EQ(out, "untouched");
        EXPECT_EQ(error.kind, c.kind) << c.in;
        EXPECT_EQ(error.offset, c.offset) << c.in;
        EXPECT_EQ(error.codePoint, c.codePoint) << c.in;
        EXPECT_NE(CodecErrorMessage(error, c.in).find(c.message), std::string::npos)
            << CodecErrorMessage(error, c.in);
    }
}

TEST(Cp1251, KeepsControlCharactersAndNul) {
    // The explicit length keeps the leading NUL in the string.
    const std::string in("\0\t\r\n\x1F", 5);
    std::string out;
    TCodecError error;
    ASSERT_TRUE(Utf8ToCp1251(in, out, error));
    EXPECT_EQ(out, in);
}

}  // namespace
}  // namespace tavrel
