// Post classes and the roles of the variables. Monotonicity and essentiality
// both compare the pairs of rows that differ in one variable, so one scan per
// variable answers both, and it stops as soon as the first witnesses are
// known. The polynomial says beforehand which variables are fictitious, so
// those are never scanned.

#include <algorithm>
#include <bit>
#include <limits>

#include "analysis/Internal.h"
#include "analysis/Zhegalkin.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
constexpr size_t kChunkWords = 64;

struct TScan {
    bool needDiff = true;
    bool needFall = true;
    int64_t diff = kNone;   // first row (0-based, variable 0) where F changes with the variable
    int64_t fall = kNone;   // first such row where F falls from 1 to 0
    int64_t fallLimit = kNone;  // a fall is of use only before the best one found so far
};

// Visits word pairs (lo, hi) for word indexes first, first + 1, ... in order,
// a chunk at a time so the common case of no witness stays a tight loop.
template <class Pair>
bool ScanRange(size_t first, size_t count, Pair pair, TScan& st) {
    for (size_t c = 0; c < count; c += kChunkWords) {
        const size_t end = std::min(count, c + kChunkWords);
        uint64_t anyDiff = 0, anyFall = 0;
        for (size_t i = c; i < end; ++i) {
            const auto [lo, hi] = pair(first + i);
            anyDiff |= lo ^ hi;
            anyFall |= lo & ~hi;
        }
        if (st.needDiff && anyDiff) {
            for (size_t i = c;; ++i) {
                const auto [lo, hi] = pair(first + i);
                if (lo ^ hi) {
                    st.diff = static_cast<int64_t>((first + i) << 6) + std::countr_zero(lo ^ hi);
                    break;
                }
            }
            st.needDiff = false;
        }
        if (st.needFall && anyFall) {
            for (size_t i = c;; ++i) {
                const auto [lo, hi] = pair(first + i);
                if (lo & ~hi) {
                    const int64_t row = static_cast<int64_t>((first + i) << 6) + std::countr_zero(lo & ~hi);
                    if (row < st.fallLimit) st.fall = row;
                    break;
                }
            }
            st.needFall = false;
        }
        if (st.needFall && static_cast<int64_t>((first + end) << 6) >= st.fallLimit) st.needFall = false;
        if (!st.needDiff && !st.needFall) return true;
    }
    return false;
}

// The variable at row bit j: r1 has the bit clear, its partner r1 + 2^j set.
void ScanVariable(const uint64_t* a, size_t words, int j, TScan& st) {
    if (j < 6) {
        const uint64_t keep = ~kLowBit[static_cast<size_t>(j)];
        const unsigned shift = 1u << j;
        ScanRange(0, words, [&](size_t w) {
            return std::pair{a[w] & keep, (a[w] >> shift) & keep};
        }, st);
        return;
    }
    const size_t s = size_t{1} << (j - 6);
    for (size_t base = 0; base < words; base += 2 * s)
        if (ScanRange(base, s, [&](size_t w) { return std::pair{a[w], a[w + s]}; }, st)) return;
}

// Row bits of the variables that some monomial contains.
uint32_t VariablesInPolynomial(const std::vector<uint64_t>& coeffs) {
    uint64_t high = 0, low = 0;
    for (size_t w = 0; w < coeffs.size(); ++w) {
        if (!coeffs[w]) continue;
        high |= w;
        low |= coeffs[w];
    }
    uint32_t used = static_cast<uint32_t>(high << 6);
    for (int j = 0; j < 6; ++j)
        if (low & kLowBit[static_cast<size_t>(j)]) used |= 1u << j;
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

void PostClassesAndRoles(const TFunction& f, const std::vector<uint64_t>& coeffs,
                         TPostClasses& classes, std::vector<TVariableRole>& roles) {
    const int64_t rows = RowCount(f.n);
    classes = {};
    if (f.bits[0] & 1) classes.T0 = Fails({1});
    const int64_t last = rows - 1;
    if (!(f.bits[static_cast<size_t>(last >> 6)] >> (last & 63) & 1)) classes.T1 = Fails({rows});
    classes.S = SelfDual(f);
    const TAnfShape shape = AnfShape(coeffs);
    if (shape.nonlinear) {
        classes.L.holds = false;
        classes.L.monomial = shape.firstNonlinear;
    }

    const uint32_t used = VariablesInPolynomial(coeffs);
    roles.assign(static_cast<size_t>(f.n), {});
    int64_t fallRow = kNone;
    int fallBit = 0;
    // Ascending row bits, so that of two falls from the same row the one to
    // the nearer partner row comes first.
    for (int j = 0; j < f.n; ++j) {
        TVariableRole& role = roles[static_cast<size_t>(f.n - 1 - j)];
        role.var = f.n - j;
        if (!(used >> j & 1)) continue;
        TScan st;
        st.fallLimit = fallRow;
        ScanVariable(f.bits.data(), f.bits.size(), j, st);
        role.essential = true;
        role.row1 = st.diff + 1;
        role.row2 = st.diff + (int64_t{1} << j) + 1;
        if (st.fall < fallRow) {
            fallRow = st.fall;
            fallBit = j;
        }
    }
    if (fallRow != kNone) classes.M = Fails({fallRow + 1, fallRow + (int64_t{1} << fallBit) + 1});
}

TPostClasses PostClasses(const TFunction& f, const std::vector<uint64_t>& coeffs) {
    TPostClasses classes;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, coeffs, classes, roles);
    return classes;
}

std::vector<TVariableRole> VariableRoles(const TFunction& f) {
    TPostClasses classes;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, ZhegalkinCoefficients(f), classes, roles);
    return roles;
}

}  // namespace tavrel::analysis
