// The Zhegalkin polynomial by the Möbius transform over GF(2): a transform
// stage for each variable, the six inside a word by shifts and masks, the
// rest by XOR of word ranges. The word-range stages are taken a cache-sized
// block at a time and then three at a time, so the column crosses memory a
// handful of times rather than once per variable.

#include "analysis/Zhegalkin.h"

#include <algorithm>
#include <bit>

#include "analysis/Internal.h"
#include "engine/Bits.h"
#include "engine/Clones.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

constexpr int kBlockLog = 12;  // 32 KiB, within the first-level cache

// kDegreeMask[k]: the positions of a word whose number has k bits set.
constexpr std::array<uint64_t, 7> kDegreeMask = [] {
    std::array<uint64_t, 7> masks{};
    for (int p = 0; p < 64; ++p)
        masks[static_cast<size_t>(std::popcount(static_cast<unsigned>(p)))] |= uint64_t{1} << p;
    return masks;
}();

inline uint64_t InWord(uint64_t x, int low) {
    for (int j = 0; j < low; ++j) x ^= (x << (1u << j)) & kRowBitWords[static_cast<size_t>(j)];
    return x;
}

// The block's words appended to a from src, then every stage whose stride
// lies within the block, while the block is in cache. Six variables or
// more: every word holds whole stages.
TAVREL_CLONES("avx2", "default")
void FirstPass(const uint64_t* src, TBitWords& a, size_t words, int blockLog) {
    const size_t block = size_t{1} << blockLog;
    for (size_t base = 0; base < words; base += block) {
        a.insert(a.end(), src + base, src + base + block);
        uint64_t* __restrict p = a.data() + base;
        for (size_t i = 0; i < block; ++i) {
            uint64_t x = p[i];
            x ^= (x << 1) & kRowBitWords[0];
            x ^= (x << 2) & kRowBitWords[1];
            x ^= (x << 4) & kRowBitWords[2];
            x ^= (x << 8) & kRowBitWords[3];
            x ^= (x << 16) & kRowBitWords[4];
            x ^= (x << 32) & kRowBitWords[5];
            p[i] = x;
        }
        // Strides of one, two and four words, which are too short to loop
        // over, in registers eight words at a time.
        const int direct = std::min(blockLog, 3);
        if (direct == 3) {
            for (size_t i = 0; i < block; i += 8) {
                uint64_t x[8];
                for (size_t c = 0; c < 8; ++c) x[c] = p[i + c];
                for (size_t h = 1; h < 8; h <<= 1)
                    for (size_t c = 0; c < 8; ++c)
                        if (c & h) x[c] ^= x[c ^ h];
                for (size_t c = 0; c < 8; ++c) p[i + c] = x[c];
            }
        } else {
            for (size_t h = 1; h < block; h <<= 1)
                for (size_t c = 0; c < block; ++c)
                    if (c & h) p[c] ^= p[c ^ h];
        }
        for (int l = direct; l < blockLog; ++l) {
            const size_t s = size_t{1} << l;
            for (size_t i = 0; i < block; i += 2 * s) {
                const uint64_t* __restrict lo = p + i;
                uint64_t* __restrict hi = p + i + s;
                for (size_t t = 0; t < s; ++t) hi[t] ^= lo[t];
            }
        }
    }
}

// k stages at once over strides s, 2s, ... 2^(k-1)s: each span of s << k
// words is read and written once for all k, a few words of each way at a
// time.
TAVREL_CLONES("avx2", "default") void GroupStages(uint64_t* a, size_t words, size_t s, int k) {
    const size_t ways = size_t{1} << k;
    const size_t span = s << k;
    for (size_t base = 0; base < words; base += span) {
        uint64_t* p = a + base;
        for (size_t t0 = 0; t0 < s; t0 += 64) {
            const size_t t1 = std::min(s, t0 + 64);
            for (size_t h = 1; h < ways; h <<= 1)
                for (size_t c = 0; c < ways; ++c)
                    if (c & h) {
                        const uint64_t* __restrict lo = p + (c ^ h) * s;
                        uint64_t* __restrict hi = p + c * s;
                        for (size_t t = t0; t < t1; ++t) hi[t] ^= lo[t];
                    }
        }
    }
}

// The column's storage asks for huge pages and leaves the words unzeroed, so
// the first pass, which appends, is the first to touch them.
TBitWords Moebius(const TFunction& f) {
    const int n = f.n;
    const size_t words = f.bits.size();
    if (n < 6) return {InWord(f.bits[0], n)};
    TBitWords a;
    a.reserve(words);
    const int levels = n - 6;
    const int blockLog = std::min(levels, kBlockLog);
    FirstPass(f.bits.data(), a, words, blockLog);
    for (int l = blockLog; l < levels;) {
        const int k = std::min(levels - l, 4);
        GroupStages(a.data(), words, size_t{1} << l, k);
        l += k;
    }
    return a;
}

// Calls visit(m) for each monomial present, in the polynomial's order: by
// degree, and within a degree the larger mask first, which is table order.
template <class Visit>
void ForEachMonomial(const TFunction& f, const TBitWords& coeffs, Visit visit) {
    // Room for the degrees a word's positions could have, beyond n too.
    std::vector<int64_t> perDegree(static_cast<size_t>(f.n) + 7, 0);
    for (size_t w = 0; w < coeffs.size(); ++w) {
        if (!coeffs[w]) continue;
        const int hw = std::popcount(w);
        for (int k = 0; k <= 6; ++k)
            perDegree[static_cast<size_t>(hw + k)] +=
                std::popcount(coeffs[w] & kDegreeMask[static_cast<size_t>(k)]);
    }
    for (int d = 0; d <= f.n; ++d) {
        if (!perDegree[static_cast<size_t>(d)]) continue;
        for (size_t w = coeffs.size(); w-- > 0;) {
            const int k = d - std::popcount(w);
            if (!coeffs[w] || k < 0 || k > 6) continue;
            for (uint64_t x = coeffs[w] & kDegreeMask[static_cast<size_t>(k)]; x;) {
                const int top = 63 - std::countl_zero(x);
                x &= ~(uint64_t{1} << top);
                visit(static_cast<uint32_t>((w << 6) | static_cast<size_t>(top)));
            }
        }
    }
}

}  // namespace

void detail::AppendMonomial(std::string& out, const TFunction& f, uint32_t m) {
    if (m == 0) {
        out += '1';
        return;
    }
    bool first = true;
    for (int v = 1; v <= f.n; ++v) {
        if (!VarBit(f.n, m, v)) continue;
        if (!first) out += "·";
        first = false;
        out += f.names[static_cast<size_t>(v - 1)];
    }
}

namespace {

TAVREL_CLONES("popcnt", "default") TAnfShape ShapeOf(const uint64_t* coeffs, size_t words) {
    TAnfShape shape;
    int bestDegree = 99;
    for (size_t w = 0; w < words; ++w) {
        const uint64_t x = coeffs[w];
        if (!x) continue;
        const int hw = std::popcount(w);
        for (int k = 6; k >= 0; --k) {
            if (x & kDegreeMask[static_cast<size_t>(k)]) {
                shape.degree = std::max(shape.degree, hw + k);
                break;
            }
        }
        for (int k = std::max(0, 2 - hw); k <= 6; ++k) {
            const uint64_t at = x & kDegreeMask[static_cast<size_t>(k)];
            if (!at) continue;
            const auto m =
                static_cast<uint32_t>((w << 6) | static_cast<size_t>(63 - std::countl_zero(at)));
            if (hw + k < bestDegree || (hw + k == bestDegree && m > shape.firstNonlinear)) {
                bestDegree = hw + k;
                shape.firstNonlinear = m;
                shape.nonlinear = true;
            }
            break;
        }
    }
    return shape;
}

}  // namespace

detail::TAnfShape detail::AnfShape(const TBitWords& coeffs) {
    return ShapeOf(coeffs.data(), coeffs.size());
}

TBitWords ZhegalkinCoefficients(const TFunction& f) { return Moebius(f); }

std::vector<uint32_t> ZhegalkinMonomials(const TFunction& f, const TBitWords& coeffs) {
    std::vector<uint32_t> monomials;
    ForEachMonomial(f, coeffs, [&](uint32_t m) { monomials.push_back(m); });
    return monomials;
}

int ZhegalkinDegree(const TFunction&, const TBitWords& coeffs) { return AnfShape(coeffs).degree; }

void WriteZhegalkin(const TFunction& f, const TBitWords& coeffs, const TSink& out) {
    TChunkWriter writer(out);
    std::string piece;
    bool first = true;
    ForEachMonomial(f, coeffs, [&](uint32_t m) {
        piece.clear();
        if (!first) piece += " ⊕ ";
        first = false;
        AppendMonomial(piece, f, m);
        writer.Put(piece);
    });
    if (first) writer.Put("0");
    writer.Flush();
}

}  // namespace tavrel::analysis
