#include "analysis/Equivalence.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>
#include <utility>

#include "analysis/Internal.h"

namespace tavrel::analysis {
namespace {

// Both functions are carried over to the union's rows as packed columns, a
// word of 64 rows at a time, so that 2^26 rows cost milliseconds: first the
// variables are put in the union's order by exchanging row bits, then the
// union's other variables are added as ones the function ignores.
using TBits = std::vector<uint64_t>;

size_t WordsFor(int n) { return n <= 6 ? 1 : size_t{1} << (n - 6); }

// Exchanges bits lo < hi of the row number.
void SwapRowBits(TBits& t, int lo, int hi) {
    if (hi < 6) {
        const int shift = (1 << hi) - (1 << lo);
        const uint64_t moved = kRowBitWords[lo] & ~kRowBitWords[hi];
        for (auto& x : t) {
            const uint64_t d = ((x >> shift) ^ x) & moved;
            x ^= d | (d << shift);
        }
    } else if (lo < 6) {
        const size_t stride = size_t{1} << (hi - 6);
        const int shift = 1 << lo;
        const uint64_t m = kRowBitWords[lo];
        for (size_t w = 0; w < t.size(); ++w) {
            if (w & stride) continue;
            const uint64_t a = t[w], b = t[w + stride];
            t[w] = (a & ~m) | ((b & ~m) << shift);
            t[w + stride] = (b & m) | ((a & m) >> shift);
        }
    } else {
        const size_t l = size_t{1} << (lo - 6), h = size_t{1} << (hi - 6);
        for (size_t w = 0; w < t.size(); ++w)
            if ((w & l) && !(w & h)) std::swap(t[w], t[w - l + h]);
    }
}

// 32 rows spread over 64 with a new row bit b < 6 that they ignore.
uint64_t Spread(uint64_t half, int b) {
    constexpr struct {
        int shift;
        uint64_t keep;
    } stages[] = {{16, 0x0000FFFF0000FFFFull},
                  {8, 0x00FF00FF00FF00FFull},
                  {4, 0x0F0F0F0F0F0F0F0Full},
                  {2, 0x3333333333333333ull},
                  {1, 0x5555555555555555ull}};
    uint64_t x = half & 0xFFFFFFFFull;
    for (const auto& stage : stages)
        if (stage.shift >= (1 << b)) x = (x | (x << stage.shift)) & stage.keep;
    return x | (x << (1 << b));
}

// A table of m variables as one of m + 1, the new one at row bit b.
TBits InsertRowBit(std::span<const uint64_t> t, int m, int b) {
    TBits out(WordsFor(m + 1));
    if (b >= 6) {
        const size_t block = size_t{1} << (b - 6);
        for (size_t w = 0; w < t.size(); w += block) {
            std::copy_n(t.begin() + static_cast<std::ptrdiff_t>(w), block,
                        out.begin() + static_cast<std::ptrdiff_t>(2 * w));
            std::copy_n(t.begin() + static_cast<std::ptrdiff_t>(w), block,
                        out.begin() + static_cast<std::ptrdiff_t>(2 * w + block));
        }
    } else if (m < 6) {
        out[0] = Spread(t[0], b);  // unused high bits stay 0: they spread from 0
    } else {
        for (size_t w = 0; w < t.size(); ++w) {
            out[2 * w] = Spread(t[w], b);
            out[2 * w + 1] = Spread(t[w] >> 32, b);
        }
    }
    return out;
}

// The function of a packed column over u variables; its variable v is the
// union's pos[v - 1]. Unset when the column serves as it is.
std::optional<TBits> Embed(std::span<const uint64_t> words, std::vector<int> pos, int u) {
    const int n = static_cast<int>(pos.size());
    std::optional<TBits> t;
    // A short column's word may hold bits past its rows; they must not spread.
    if (n < 6) t.emplace(1, words[0] & detail::UsedMask(n));
    for (int slot = 0; slot < n; ++slot) {
        const int best =
            static_cast<int>(std::min_element(pos.begin() + slot, pos.end()) - pos.begin());
        if (best == slot) continue;
        if (!t) t.emplace(words.begin(), words.end());
        SwapRowBits(*t, n - 1 - best, n - 1 - slot);
        std::swap(pos[static_cast<size_t>(slot)], pos[static_cast<size_t>(best)]);
    }
    int m = n;
    size_t next = 0;
    for (int p = 1; p <= u; ++p) {
        if (next < pos.size() && pos[next] == p) {
            ++next;
            continue;
        }
        // The variables after p in the union's order take the lower row bits.
        t = InsertRowBit(t ? std::span<const uint64_t>(*t) : words, m++,
                         n - static_cast<int>(next));
    }
    return t;
}

}  // namespace

std::vector<std::string> UnionOfNames(const TTruthTable& first, const TTruthTable& second) {
    std::vector<std::string> names = first.VarNames();
    for (const auto& name : second.VarNames())
        if (std::find(first.VarNames().begin(), first.VarNames().end(), name) ==
            first.VarNames().end())
            names.push_back(name);
    return names;
}

std::optional<std::string> ComparisonRefusal(const std::vector<std::string>& unionOfNames) {
    if (static_cast<int>(unionOfNames.size()) <= kEngineMaxVarCount) return std::nullopt;
    return "в двух выражениях вместе " + std::to_string(unionOfNames.size()) +
           " переменных, а сравнить можно не больше " + std::to_string(kEngineMaxVarCount);
}

void ForEachDifference(const TTruthTable& first, const TTruthTable& second,
                       const std::function<bool(int64_t row, char first, char second)>& visit) {
    const auto names = UnionOfNames(first, second);
    const int u = static_cast<int>(names.size());
    std::vector<int> posFirst, posSecond;
    for (int v = 1; v <= first.VarCount(); ++v) posFirst.push_back(v);
    for (const auto& name : second.VarNames())
        posSecond.push_back(
            static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()) + 1);

    if (!first.Bits().empty() && !second.Bits().empty()) {
        const auto a = Embed(first.Bits(), posFirst, u), b = Embed(second.Bits(), posSecond, u);
        const std::span<const uint64_t> x = a ? std::span<const uint64_t>(*a) : first.Bits();
        const std::span<const uint64_t> y = b ? std::span<const uint64_t>(*b) : second.Bits();
        for (size_t w = 0; w < WordsFor(u); ++w) {
            for (uint64_t d = x[w] ^ y[w]; d != 0; d &= d - 1) {
                const int bit = std::countr_zero(d);
                if (!visit(static_cast<int64_t>(w) * 64 + bit + 1, ((x[w] >> bit) & 1) ? '1' : '0',
                           ((y[w] >> bit) & 1) ? '1' : '0'))
                    return;
            }
        }
        return;
    }

    // Digits other than 0 and 1 come only from contrived words, whose tables
    // the engine itself computes a row at a time.
    const int64_t rows = int64_t{1} << u;
    for (int64_t r = 0; r < rows; ++r) {
        int32_t rb = 0;
        for (size_t v = 0; v < posSecond.size(); ++v)
            rb = (rb << 1) | static_cast<int32_t>((r >> (u - posSecond[v])) & 1);
        const char va = first.Value(static_cast<int32_t>(r >> (u - first.VarCount())));
        const char vb = second.Value(rb);
        if (va != vb && !visit(r + 1, va, vb)) return;
    }
}

TDifference FirstDifference(const TTruthTable& first, const TTruthTable& second) {
    TDifference found;
    ForEachDifference(first, second, [&found](int64_t row, char a, char b) {
        found = {row, a, b};
        return false;
    });
    return found;
}

}  // namespace tavrel::analysis
