/*
 * Tests UpperCaseCyr on Windows-1251 text: examples written in UTF-8 and converted both ways, then
 * every one of the 256 byte values alone.
 */
#include <gtest/gtest.h>

#include "engine/Cp1251.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

TEST(UpperCaseCyr, FoldsLatinAndRussianOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"*a and *б", "*A AND *Б"},
        {"ёы", "ЁЫ"},
        {"(*x1 -> *y) <-> 0", "(*X1 -> *Y) <-> 0"},
        {"іўґєїјѕљњ№", "іўґєїјѕљњ№"},  // other alphabets' letters stay as they are
        {"АЯЁAZ", "АЯЁAZ"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(UpperCaseCyr(Cp1251FromUtf8(c.in))), c.out) << c.in;
}

TEST(UpperCaseCyr, MapsEveryByteOnItsOwn) {
    for (int b = 0; b < 256; ++b) {
        const std::string in(1, static_cast<char>(b));
        const auto out = static_cast<unsigned char>(UpperCaseCyr(in)[0]);
        // The expected rule: a–z and bytes 0xE0 and above drop by 0x20, 0xB8 becomes 0xA8, and
        // every other byte stays. In Windows-1251 that covers а–я and ё.
        const int expected = (b >= 'a' && b <= 'z') || b >= 0xE0 ? b - 0x20 : b == 0xB8 ? 0xA8 : b;
        EXPECT_EQ(out, expected) << b;
    }
}

}  // namespace
}  // namespace tavrel
