#pragma once

#include <string>

#include "analysis/Solution.h"
#include "writers/Notation.h"

namespace tavrel::cli {

// The solution as one JSON object and a line break: a key per section set
// in it, the working cut by the limits as null beside its result.
std::string SolutionJson(const analysis::TSolution& solution,
                         writers::TNotation notation = writers::TNotation::Words);

}  // namespace tavrel::cli
