#pragma once

// The operators and the variables on 64-row words: bit r of word w is row
// 64w + r, counted from 0. Every evaluator of whole columns (the compiled
// program, the parts' columns, the worked row's digits) applies these, so
// an operator means the same thing wherever a table is made.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrel {

// Bit p of kRowBitWords[j] is set when bit j of p is: within a word of the
// value column, the rows where the variable at row-number bit j is 1.
inline constexpr std::array<uint64_t, 6> kRowBitWords = {
    0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
    0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// One type per operator code, so a loop over a block is instantiated for
// its operator and vectorised; the second operand is unused by "!".
struct TWordNot {
    static constexpr char kCode = '!';
    static uint64_t Op(uint64_t x, uint64_t) { return ~x; }
};
struct TWordAnd {
    static constexpr char kCode = '&';
    static uint64_t Op(uint64_t x, uint64_t y) { return x & y; }
};
struct TWordOr {
    static constexpr char kCode = '|';
    static uint64_t Op(uint64_t x, uint64_t y) { return x | y; }
};
struct TWordImplies {
    static constexpr char kCode = '>';
    static uint64_t Op(uint64_t x, uint64_t y) { return ~x | y; }
};
struct TWordEquals {
    static constexpr char kCode = '?';
    static uint64_t Op(uint64_t x, uint64_t y) { return ~(x ^ y); }
};

// Calls f with the operator type of a code of "!&|>?"; returns false, and
// calls nothing, for any other character. Always inlined, so that a caller
// built for a wider vector unit keeps its loops built for it too (with f
// marked likewise).
template <class F>
[[gnu::always_inline]] inline bool WithWordOp(char code, F&& f) {
    switch (code) {
        case TWordNot::kCode:
            f(TWordNot{});
            return true;
        case TWordAnd::kCode:
            f(TWordAnd{});
            return true;
        case TWordOr::kCode:
            f(TWordOr{});
            return true;
        case TWordImplies::kCode:
            f(TWordImplies{});
            return true;
        case TWordEquals::kCode:
            f(TWordEquals{});
            return true;
    }
    return false;
}

// One operator on one pair of words; 0 for a character that is no operator.
inline uint64_t ApplyWordOp(char code, uint64_t x, uint64_t y) {
    uint64_t out = 0;
    WithWordOp(code, [&](auto op) { out = decltype(op)::Op(x, y); });
    return out;
}

// d[w] = op(a[w], b[w]) for w < n; b may be a when the operator is unary.
inline void ApplyWordOp(char code, uint64_t* d, const uint64_t* a, const uint64_t* b, size_t n) {
    WithWordOp(code, [&](auto op) {
        for (size_t w = 0; w < n; ++w) d[w] = decltype(op)::Op(a[w], b[w]);
    });
}

// The words [at, at + n) of the column of the variable at row-number bit
// `bit` (the last variable is bit 0).
inline void FillVariableWords(uint64_t* d, int bit, uint64_t at, size_t n) {
    if (bit < 6) {
        std::fill_n(d, n, kRowBitWords[static_cast<size_t>(bit)]);
        return;
    }
    const int shift = bit - 6;
    if ((at >> shift) == ((at + n - 1) >> shift)) {
        std::fill_n(d, n, ((at >> shift) & 1) ? ~uint64_t{0} : 0);
        return;
    }
    for (size_t w = 0; w < n; ++w) d[w] = (((at + w) >> shift) & 1) ? ~uint64_t{0} : 0;
}

}  // namespace tavrel
