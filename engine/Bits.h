#pragma once

// The one layout of a truth table's rows that the engine, the analysis and
// the windows share: a column packed 64 rows a word, row 0 in the lowest
// bit of the first word, and a row's variables read off its number with
// variable 1 the most significant bit, as the table lists its rows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavrel {

// A row past the words reads 0, so an empty column stands for all 0 (as an
// empty set of free rows does).
inline bool BitAt(std::span<const uint64_t> words, int64_t row) {
    const auto word = static_cast<size_t>(row >> 6);
    return word < words.size() && (words[word] >> (row & 63) & 1);
}

inline void SetBitAt(std::span<uint64_t> words, int64_t row) {
    words[static_cast<size_t>(row >> 6)] |= uint64_t{1} << (row & 63);
}

inline void ClearBitAt(std::span<uint64_t> words, int64_t row) {
    words[static_cast<size_t>(row >> 6)] &= ~(uint64_t{1} << (row & 63));
}

// Variable `var` (from 1) in row `row` (from 0) of a table of n variables.
constexpr bool VarBit(int n, int64_t row, int var) { return row >> (n - var) & 1; }

// The row's digits, variable 1 first: row 5 of three variables is "101".
inline std::string RowDigits(int n, int64_t row) {
    std::string digits(static_cast<size_t>(n), '0');
    for (int v = 1; v <= n; ++v)
        if (VarBit(n, row, v)) digits[static_cast<size_t>(v - 1)] = '1';
    return digits;
}

}  // namespace tavrel
