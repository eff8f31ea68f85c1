#pragma once

// The covering stage of the minimal forms, shared by the search for one
// shortest form and the listing of all of them; not part of the interface.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "analysis/Analysis.h"

namespace tavrel::analysis::detail {

struct TRows {
    std::array<uint64_t, 4> w{};
    bool Empty() const { return !(w[0] | w[1] | w[2] | w[3]); }
    int Count() const {
        return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]) +
               std::popcount(w[3]);
    }
    bool Has(int r) const { return w[static_cast<size_t>(r >> 6)] >> (r & 63) & 1; }
    void Set(int r) { w[static_cast<size_t>(r >> 6)] |= uint64_t{1} << (r & 63); }
    bool SubsetOf(const TRows& o) const {
        return !((w[0] & ~o.w[0]) | (w[1] & ~o.w[1]) | (w[2] & ~o.w[2]) | (w[3] & ~o.w[3]));
    }
    TRows operator|(const TRows& o) const {
        return {{w[0] | o.w[0], w[1] | o.w[1], w[2] | o.w[2], w[3] | o.w[3]}};
    }
    TRows operator&(const TRows& o) const {
        return {{w[0] & o.w[0], w[1] & o.w[1], w[2] & o.w[2], w[3] & o.w[3]}};
    }
    TRows Minus(const TRows& o) const {
        return {{w[0] & ~o.w[0], w[1] & ~o.w[1], w[2] & ~o.w[2], w[3] & ~o.w[3]}};
    }
    template <class Visit>
    void ForEach(Visit visit) const {
        for (size_t i = 0; i < 4; ++i)
            for (uint64_t x = w[i]; x; x &= x - 1)
                visit(static_cast<int>(i * 64) + std::countr_zero(x));
    }
};

struct TPrime {
    TCube cube;
    TRows rows;
    int cost;
};

// Every prime implicant of the function whose rows of 1 are `ones`.
std::vector<TPrime> Primes(int n, const TRows& ones);
// The primes of rows ∪ free that cover some row of rows, each with only
// those rows: the columns of the chart when the free rows may go either way.
std::vector<TPrime> CoveringPrimes(int n, const TRows& rows, const TRows& free);

// The cheapest set of primes covering rows, as positions in primes. proven
// is false when the search hit its bound before it could show that no
// cheaper cover exists.
std::vector<int> CheapestCover(const std::vector<TPrime>& primes, const TRows& rows, bool& proven);

// The covers of the given cost, which must be the cheapest there is, up to
// limit of them, each its positions in primes in ascending order. complete
// is false when the search hit its bound before it could show there are no
// more.
std::vector<std::vector<int>> CoversOfCost(const std::vector<TPrime>& primes, const TRows& rows,
                                           int cost, size_t limit, bool& complete);

}  // namespace tavrel::analysis::detail
