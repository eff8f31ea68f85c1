#pragma once

#include <string>
#include <vector>

#include "analysis/Equivalence.h"
#include "analysis/Summary.h"
#include "writers/Notation.h"

namespace tavrel::cli {

// The JSON the tool writes for scripts, one object and a line break. Its
// long strings are held in memory, so the caller keeps --full JSON to
// functions small enough for that.
inline constexpr int kMaxFullJsonVars = 16;

// Its formulas and names in the notation.
std::string SummaryJson(const analysis::TFunction& f, const analysis::TSummary& summary,
                        writers::TNotation notation = writers::TNotation::Words);

// names are the union's, in the engine's bytes.
std::string EquivalenceJson(const std::vector<std::string>& names,
                            const analysis::TDifference& difference);

// The same object for --all, left open in its "rows" array, which is
// streamed one DifferenceJson at a time and closed by "]}\n".
std::string EquivalenceJsonOpen(const std::vector<std::string>& names,
                                const analysis::TDifference& first);
std::string DifferenceJson(const analysis::TDifference& difference);

}  // namespace tavrel::cli
