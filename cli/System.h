#pragma once

// --system: Post's table for a set of functions, whether the set is
// complete, and a smallest complete subset.

#include <string>

#include "cli/Options.h"

namespace tavrel::cli {

// Runs --system: the expressions are options' arguments or, without any,
// the non-empty lines of standard input. Returns the exit status; on 0 the
// answer is in `answer`, otherwise the problem is reported on standard error.
int SystemAnswer(const TOptions& options, std::string& answer);

}  // namespace tavrel::cli
