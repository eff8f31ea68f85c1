#pragma once

// Post's five classes taken together: their names, a function's place among
// them as bits, and the smallest complete subsystem of a system. Bit k of a
// set of classes stands for the class PostClassName(k) names, T0 first.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/Analysis.h"

namespace tavrel::analysis {

inline constexpr int kPostClassCount = 5;
inline constexpr unsigned kAllPostClasses = (1u << kPostClassCount) - 1;

// "T0", "T1", "S", "M", "L" for k from 0 to 4, as the report, tavrel-cli's
// --system table and the JSON keys print them. k must be below
// kPostClassCount.
std::string_view PostClassName(int k);

// The classes the function lies outside: bit k set when class k does not
// hold. kAllPostClasses exactly when the function alone is complete.
unsigned ClassesOutside(const TPostClasses& classes);

// A system is complete when for every class some function lies outside it.
// Given each function's ClassesOutside (no bit past kAllPostClasses), returns the positions
// (0-based, ascending) of a complete subsystem with the fewest functions and, of those, the first
// in input order: the positions compared as sequences. nullopt when the whole system is not
// complete, the empty system included. Such a basis never has more than kPostClassCount functions.
std::optional<std::vector<size_t>> SmallestBasis(const std::vector<unsigned>& outside);

// Every basis of the system: each complete subsystem that stops being complete when any one of its
// functions is taken out, as ascending positions (0-based), by size and then lexicographically.
// The first is SmallestBasis. At most `limit` are listed; `more` says that there are others. A
// basis has distinct kinds of function, so at most kPostClassCount functions (four for the classes
// of real functions); the search costs little however long the system is.
inline constexpr size_t kListedBases = 100;
struct TBases {
    std::vector<std::vector<size_t>> bases;
    bool more = false;
};
TBases AllBases(const std::vector<unsigned>& outside, size_t limit = kListedBases);

}  // namespace tavrel::analysis
