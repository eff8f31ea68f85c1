#include <algorithm>
#include <array>
#include <vector>

#include "engine/BuildState.h"

namespace tavrel {

namespace {

// Letters and digits of Windows-1251, and each letter's small form: what a
// whole-word search must not find next to a match, and what it ignores.
struct TCharClasses {
    std::array<bool, 256> wordChar{};
    std::array<unsigned char, 256> fold{};
};

constexpr TCharClasses MakeCharClasses() {
    TCharClasses c;
    for (int b = 0; b < 256; ++b) c.fold[b] = static_cast<unsigned char>(b);
    for (int b = '0'; b <= '9'; ++b) c.wordChar[b] = true;
    for (int b = 'A'; b <= 'Z'; ++b) {
        c.wordChar[b] = c.wordChar[b + 0x20] = true;
        c.fold[b] = static_cast<unsigned char>(b + 0x20);
    }
    for (int b = 0xC0; b <= 0xDF; ++b) {
        c.wordChar[b] = c.wordChar[b + 0x20] = true;
        c.fold[b] = static_cast<unsigned char>(b + 0x20);
    }
    // Capital and small letters of the other Cyrillic alphabets.
    constexpr unsigned char pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                          {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                          {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                          {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (const auto& pair : pairs) {
        c.wordChar[pair[0]] = c.wordChar[pair[1]] = true;
        c.fold[pair[0]] = pair[1];
    }
    c.wordChar[0xB5] = true;  // µ
    return c;
}

constexpr TCharClasses kChars = MakeCharClasses();

}  // namespace

int FindWholeWord(std::string_view text, std::string_view needle, int start, int length) {
    if (needle.empty() || start < 0 || length <= 0 || static_cast<size_t>(start) >= text.size())
        return -1;
    const size_t begin = static_cast<size_t>(start);
    const size_t end = std::min(text.size(), begin + static_cast<size_t>(length));
    const auto fold = [](char c) { return kChars.fold[static_cast<unsigned char>(c)]; };
    const auto isWord = [&](size_t i) {
        return kChars.wordChar[static_cast<unsigned char>(text[i])];
    };

    // Knuth-Morris-Pratt, so that a long rejected word in a long text still
    // costs one pass however many near-matches it has.
    const size_t m = needle.size();
    std::vector<size_t> border(m + 1, 0);
    for (size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && fold(needle[i]) != fold(needle[k])) k = border[k];
        if (fold(needle[i]) == fold(needle[k])) ++k;
        border[i + 1] = k;
    }
    for (size_t i = begin, k = 0; i < end; ++i) {
        while (k > 0 && fold(text[i]) != fold(needle[k])) k = border[k];
        if (fold(text[i]) == fold(needle[k])) ++k;
        if (k == m) {
            const size_t at = i + 1 - m;
            const bool wholeWord =
                (at == 0 || !isWord(at - 1)) && (i + 1 >= text.size() || !isWord(i + 1));
            if (wholeWord) return static_cast<int>(at);
            k = border[k];
        }
    }
    return -1;
}

}  // namespace tavrel
