/*
 * Builds at compile time a 256-entry byte table that moves a–z and bytes 0xE0–0xFF down by 0x20
 * and ё to Ё, leaving every other byte as it is. UpperCaseCyr maps each byte of a copy of its text
 * through that table.
 */
#include "engine/MyFunc.h"

#include <array>

namespace tavrel {
namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 0x20);
    for (int b = 0xE0; b <= 0xFF; ++b) table[b] = static_cast<unsigned char>(b - 0x20);
    table[0xB8] = 0xA8;  // ё
    return table;
}

constexpr auto kUpper = MakeUpperTable();

}  // namespace

std::string UpperCaseCyr(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace tavrel
