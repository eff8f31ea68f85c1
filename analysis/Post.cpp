// Post classes and the roles of the variables. Monotonicity and essentiality
// both compare the pairs of rows that differ in one variable, so one scan per
// variable answers both, and it stops as soon as the first witnesses are
// known. The polynomial says beforehand which variables are fictitious, so
// those are never scanned.

#include "analysis/Post.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "analysis/Internal.h"
#include "analysis/Zhegalkin.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
constexpr size_t kChunkWords = 64;
constexpr int kScanBlockLog = 12;  // 32 KiB, within the first-level cache

struct TScan {
    bool needDiff = true;
    bool needFall = true;
    int64_t diff = kNone;       // first row (0-based, variable 0) where F changes with the variable
    int64_t fall = kNone;       // first such row where F falls from 1 to 0
    int64_t fallLimit = kNone;  // a fall is of use only before the best one found so far
};

// Visits word pairs (lo, hi) in the order of their words, wordOf(i) being
// the word of the i-th pair, a chunk at a time so that the common case of
// no witness stays a tight loop. Returns true once nothing more is needed.
template <class Pair, class WordOf>
bool ScanRange(size_t count, Pair pair, WordOf wordOf, TScan& st) {
    const auto firstRow = [&](size_t c, auto bits) {
        for (size_t i = c;; ++i) {
            const auto [lo, hi] = pair(i);
            if (const uint64_t x = bits(lo, hi))
                return static_cast<int64_t>(wordOf(i) << 6) + std::countr_zero(x);
        }
    };
    for (size_t c = 0; c < count; c += kChunkWords) {
        const size_t end = std::min(count, c + kChunkWords);
        uint64_t anyDiff = 0, anyFall = 0;
        for (size_t i = c; i < end; ++i) {
            const auto [lo, hi] = pair(i);
            anyDiff |= lo ^ hi;
            anyFall |= lo & ~hi;
        }
        if (st.needDiff && anyDiff) {
            st.diff = firstRow(c, [](uint64_t lo, uint64_t hi) { return lo ^ hi; });
            st.needDiff = false;
        }
        if (st.needFall && anyFall) {
            const int64_t row = firstRow(c, [](uint64_t lo, uint64_t hi) { return lo & ~hi; });
            if (row < st.fallLimit) st.fall = row;
            st.needFall = false;
        }
        if (st.needFall && static_cast<int64_t>((wordOf(end - 1) + 1) << 6) >= st.fallLimit)
            st.needFall = false;
        if (!st.needDiff && !st.needFall) return true;
    }
    return false;
}

// The variable at row bit j over `count` words from `base`: r1 has the bit
// clear, its partner r1 + 2^j set. A variable above the word pairs words
// `stride` apart, and the i-th pair's first word is i with a 0 put in at
// the stride's bit.
bool ScanVariable(const uint64_t* a, size_t base, size_t count, int j, TScan& st) {
    if (j < 6) {
        const uint64_t keep = ~kRowBitWords[static_cast<size_t>(j)];
        const unsigned shift = 1u << j;
        return ScanRange(
            count,
            [&](size_t i) {
                const uint64_t x = a[base + i];
                return std::pair{x & keep, (x >> shift) & keep};
            },
            [&](size_t i) { return base + i; }, st);
    }
    const int level = j - 6;
    const size_t stride = size_t{1} << level;
    if (stride >= kChunkWords) {
        // Runs of whole chunks: plain loops over two ranges of words.
        for (size_t run = base; run < base + count; run += 2 * stride) {
            const uint64_t* lo = a + run;
            const uint64_t* hi = lo + stride;
            if (ScanRange(
                    stride,
                    [&](size_t i) {
                        return std::pair{lo[i], hi[i]};
                    },
                    [&](size_t i) { return run + i; }, st))
                return true;
        }
        return false;
    }
    const auto wordOf = [&](size_t i) {
        return base + ((i >> level) << (level + 1)) + (i & (stride - 1));
    };
    return ScanRange(
        count / 2,
        [&](size_t i) {
            const size_t w = wordOf(i);
            return std::pair{a[w], a[w + stride]};
        },
        wordOf, st);
}

// Row bits of the variables that some monomial contains.
uint32_t VariablesInPolynomial(const TBitWords& coeffs) {
    uint64_t high = 0, low = 0;
    for (size_t w = 0; w < coeffs.size(); ++w) {
        if (!coeffs[w]) continue;
        high |= w;
        low |= coeffs[w];
    }
    uint32_t used = static_cast<uint32_t>(high << 6);
    for (int j = 0; j < 6; ++j)
        if (low & kRowBitWords[static_cast<size_t>(j)]) used |= 1u << j;
    return used;
}

TPostClass Fails(std::vector<int64_t> rows) {
    TPostClass c;
    c.holds = false;
    c.rows = std::move(rows);
    return c;
}

// A row equal to its complement's value; the first is in the lower half, as
// its complement would be smaller otherwise.
TPostClass SelfDual(const TFunction& f) {
    const int64_t rows = RowCount(f.n);
    if (f.n <= 6) {
        const uint64_t x = f.bits[0];
        const uint64_t mirror = BitReverse(x) >> (64 - rows);
        const uint64_t same = ~(x ^ mirror) & UsedMask(f.n);
        if (!same) return {};
        const int64_t r = std::countr_zero(same);
        return Fails({r + 1, rows - r});
    }
    const size_t words = f.bits.size();
    for (size_t w = 0; w < words / 2; ++w) {
        const uint64_t same = ~(f.bits[w] ^ BitReverse(f.bits[words - 1 - w]));
        if (same) {
            const int64_t r = static_cast<int64_t>(w << 6) + std::countr_zero(same);
            return Fails({r + 1, rows - r});
        }
    }
    return {};
}

}  // namespace

void PostClassesAndRoles(const TFunction& f, const TBitWords& coeffs, TPostClasses& classes,
                         std::vector<TVariableRole>& roles) {
    const int64_t rows = RowCount(f.n);
    classes = {};
    if (f.bits[0] & 1) classes.T0 = Fails({1});
    const int64_t last = rows - 1;
    if (!BitAt(f.bits, last)) classes.T1 = Fails({rows});
    classes.S = SelfDual(f);
    const TAnfShape shape = AnfShape(coeffs);
    if (shape.nonlinear) {
        classes.L.holds = false;
        classes.L.monomial = shape.firstNonlinear;
    }

    const uint32_t used = VariablesInPolynomial(coeffs);
    roles.assign(static_cast<size_t>(f.n), {});
    std::vector<TScan> scans(static_cast<size_t>(f.n));
    int64_t fallRow = kNone;
    int fallBit = 0;
    // Ascending row bits, so that of two falls from the same row the one to
    // the nearer partner row comes first.
    const auto scan = [&](int j, size_t base, size_t count) {
        TScan& st = scans[static_cast<size_t>(j)];
        st.fallLimit = fallRow;
        const bool done = ScanVariable(f.bits.data(), base, count, j, st);
        if (st.fall < fallRow) {
            fallRow = st.fall;
            fallBit = j;
        }
        return done;
    };
    // The variables whose pairs lie within a cache-sized block are scanned
    // block by block, all in one pass over the column; the others each on
    // their own, from where their pairs are.
    const size_t words = f.bits.size();
    const int blockLog = std::min(std::max(f.n - 6, 0), kScanBlockLog);
    const size_t block = size_t{1} << blockLog;
    const int blockVars = std::min(f.n, 6 + blockLog);
    uint32_t pending = used & ((1u << blockVars) - 1);
    for (size_t base = 0; base < words && pending; base += block)
        for (int j = 0; j < blockVars; ++j)
            if (pending >> j & 1 && scan(j, base, block)) pending &= ~(1u << j);
    for (int j = blockVars; j < f.n; ++j)
        if (used >> j & 1) scan(j, 0, words);
    for (int j = 0; j < f.n; ++j) {
        TVariableRole& role = roles[static_cast<size_t>(f.n - 1 - j)];
        role.var = f.n - j;
        if (!(used >> j & 1)) continue;
        role.essential = true;
        role.row1 = scans[static_cast<size_t>(j)].diff + 1;
        role.row2 = scans[static_cast<size_t>(j)].diff + (int64_t{1} << j) + 1;
    }
    if (fallRow != kNone) classes.M = Fails({fallRow + 1, fallRow + (int64_t{1} << fallBit) + 1});
}

TPostClasses PostClasses(const TFunction& f, const TBitWords& coeffs) {
    TPostClasses classes;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, coeffs, classes, roles);
    return classes;
}

std::string_view PostClassName(int k) {
    static constexpr std::string_view kNames[kPostClassCount] = {"T0", "T1", "S", "M", "L"};
    return kNames[static_cast<size_t>(k)];
}

unsigned ClassesOutside(const TPostClasses& c) {
    const bool holds[kPostClassCount] = {c.T0.holds, c.T1.holds, c.S.holds, c.M.holds, c.L.holds};
    unsigned outside = 0;
    for (int k = 0; k < kPostClassCount; ++k)
        if (!holds[k]) outside |= 1u << k;
    return outside;
}

std::optional<std::vector<size_t>> SmallestBasis(const std::vector<unsigned>& outside) {
    // A later function with the same classes as an earlier one can always
    // give way to it, which is earlier in input order; so only the first of
    // each kind is tried, at most 31 of them, and a basis has at most five.
    std::vector<size_t> candidates;
    unsigned seen = 0, any = 0;  // seen: a bit per kind of function
    for (size_t i = 0; i < outside.size(); ++i) {
        any |= outside[i];
        if (outside[i] && !(seen >> outside[i] & 1)) {
            seen |= 1u << outside[i];
            candidates.push_back(i);
        }
    }
    if (any != kAllPostClasses) return std::nullopt;
    // Subsets of each size in lexicographic order of their positions.
    for (size_t size = 1; size <= kPostClassCount; ++size) {
        if (size > candidates.size()) break;
        std::vector<size_t> pick(size);
        for (size_t i = 0; i < size; ++i) pick[i] = i;
        while (true) {
            unsigned covered = 0;
            for (size_t i : pick) covered |= outside[candidates[i]];
            if (covered == kAllPostClasses) {
                std::vector<size_t> basis;
                for (size_t i : pick) basis.push_back(candidates[i]);
                return basis;
            }
            size_t i = size;
            while (i > 0 && pick[i - 1] == candidates.size() - size + i - 1) --i;
            if (i == 0) break;
            ++pick[i - 1];
            for (size_t k = i; k < size; ++k) pick[k] = pick[k - 1] + 1;
        }
    }
    return std::nullopt;  // not reached: five functions always suffice
}

namespace {

// The search of AllBases for one size: position tuples in lexicographic order, each next position
// taken only when the tuple can still grow into a basis, so that no branch is a dead end.
class TBasisSearch {
public:
    TBasisSearch(const std::vector<unsigned>& outside, size_t size, size_t limit, TBases& out)
        : size_(size), limit_(limit), out_(out) {
        for (size_t i = 0; i < outside.size(); ++i) positions_[outside[i]].push_back(i);
        // The sets of kinds that make a basis of this size: each kind a bit of a word.
        std::vector<unsigned> present;
        for (unsigned kind = 1; kind <= kAllPostClasses; ++kind)
            if (!positions_[kind].empty()) present.push_back(kind);
        Kinds(present, 0, 0, 0);
    }

    // False once the limit is passed.
    bool Run() { return Extend(0, 0, 0); }

private:
    void Kinds(const std::vector<unsigned>& present, size_t from, uint32_t chosen, size_t count) {
        if (count == size_) {
            if (Irredundant(chosen)) kindSets_.push_back(chosen);
            return;
        }
        for (size_t i = from; i < present.size(); ++i)
            Kinds(present, i + 1, chosen | 1u << present[i], count + 1);
    }

    static bool Irredundant(uint32_t kinds) {
        const auto covered = [](uint32_t set) {
            unsigned c = 0;
            for (unsigned kind = 1; kind <= kAllPostClasses; ++kind)
                if (set >> kind & 1) c |= kind;
            return c;
        };
        if (covered(kinds) != kAllPostClasses) return false;
        for (unsigned kind = 1; kind <= kAllPostClasses; ++kind)
            if (kinds >> kind & 1 && covered(kinds & ~(1u << kind)) == kAllPostClasses)
                return false;
        return true;
    }

    // Whether the kinds chosen, with the one at `at` added, still grow into a basis whose other
    // kinds each have a position past `at`.
    bool Open(uint32_t chosen, size_t at) const {
        for (const uint32_t set : kindSets_) {
            if ((set & chosen) != chosen) continue;
            bool open = true;
            for (unsigned kind = 1; kind <= kAllPostClasses && open; ++kind)
                if ((set & ~chosen) >> kind & 1) open = positions_[kind].back() > at;
            if (open) return true;
        }
        return false;
    }

    bool Extend(size_t depth, size_t from, uint32_t chosen) {
        if (depth == size_) {
            if (out_.bases.size() == limit_) {
                out_.more = true;
                return false;
            }
            out_.bases.push_back(picked_);
            return true;
        }
        // Each kind's next position; as a position grows it only closes, so a kind that closes
        // is done with at this depth.
        std::vector<std::pair<size_t, unsigned>> next;  // (index into its positions, kind)
        for (unsigned kind = 1; kind <= kAllPostClasses; ++kind) {
            if (chosen >> kind & 1 || positions_[kind].empty()) continue;
            const auto& list = positions_[kind];
            const auto it = std::lower_bound(list.begin(), list.end(), from);
            if (it != list.end()) next.emplace_back(static_cast<size_t>(it - list.begin()), kind);
        }
        while (!next.empty()) {
            auto best = next.begin();
            for (auto it = next.begin(); it != next.end(); ++it)
                if (positions_[it->second][it->first] < positions_[best->second][best->first])
                    best = it;
            const unsigned kind = best->second;
            const size_t at = positions_[kind][best->first];
            const uint32_t with = chosen | 1u << kind;
            if (!Open(with, at)) {
                next.erase(best);
                continue;
            }
            picked_.push_back(at);
            const bool go = Extend(depth + 1, at + 1, with);
            picked_.pop_back();
            if (!go) return false;
            if (++best->first == positions_[kind].size()) next.erase(best);
        }
        return true;
    }

    const size_t size_, limit_;
    TBases& out_;
    std::vector<size_t> positions_[kAllPostClasses + 1];
    std::vector<uint32_t> kindSets_;
    std::vector<size_t> picked_;
};

}  // namespace

TBases AllBases(const std::vector<unsigned>& outside, size_t limit) {
    TBases bases;
    for (size_t size = 1; size <= kPostClassCount; ++size)
        if (!TBasisSearch(outside, size, limit, bases).Run()) break;
    return bases;
}

}  // namespace tavrel::analysis
