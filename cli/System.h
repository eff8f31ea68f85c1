#pragma once

// --system: Post's table for a set of functions, whether the set is
// complete, and a smallest complete subset.

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace tavrel::cli {

// The five classes as bits, T0 first; a function's bit is set when it lies
// outside the class.
inline constexpr int kPostClassCount = 5;
inline constexpr unsigned kAllClasses = (1u << kPostClassCount) - 1;

// The fewest functions whose outside bits together are kAllClasses, and of
// those sets the first in input order; 0-based positions, or nullopt when
// the whole set is not complete.
std::optional<std::vector<size_t>> SmallestBasis(const std::vector<unsigned>& outside);

// Runs --system: the expressions are options' arguments or, without any,
// the non-empty lines of standard input. Returns the exit status; on 0 the
// answer is in `answer`, otherwise the problem is reported on standard error.
int SystemAnswer(const TOptions& options, std::string& answer);

}  // namespace tavrel::cli
