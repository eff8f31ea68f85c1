#pragma once

// The JSON the tool writes for scripts and the page reads: each answer as
// a value, so that one can hold another and none is parsed back.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/Equivalence.h"
#include "analysis/Laws.h"
#include "analysis/Solution.h"
#include "analysis/Summary.h"
#include "writers/Notation.h"

namespace tavrel::writers {

using TJson = nlohmann::ordered_json;

// One object on one line and a line break. Names arrive as UTF-8 from the
// engine's code page; an unforeseen byte is replaced rather than ending
// the run.
std::string JsonText(const TJson& json);

// The summary's long strings are held in memory, so the caller keeps --full
// JSON to functions small enough for that.
inline constexpr int kMaxFullJsonVars = 16;

// The properties; formulas and names in the notation.
TJson SummaryJson(const analysis::TFunction& f, const analysis::TSummary& summary,
                  TNotation notation = TNotation::Words);

// The comparison; names are the union's, in the engine's bytes.
TJson EquivalenceJson(const std::vector<std::string>& names,
                      const analysis::TDifference& difference);
// The same object for --all, left open in its "rows" array, which is
// streamed one DifferenceJson at a time and closed by "]}\n".
std::string EquivalenceJsonOpen(const std::vector<std::string>& names,
                                const analysis::TDifference& first);
TJson DifferenceJson(const analysis::TDifference& difference);

// The solution: a key per section set in it, the working cut by the limits
// as null beside its result.
TJson SolutionJson(const analysis::TSolution& solution, TNotation notation = TNotation::Words);
// The same with the table section's table when it is asked and shown:
// "table": {"parts": [headers], "rows": [{"row", "set", "digits", "parts":
// [values], "F"}]}, F a number, or "-" for a free row.
TJson SolutionJson(const analysis::TWorkedSolution& worked, TNotation notation = TNotation::Words);

// {"steps": [{"formula", "law", "count"}…], "target", "literals"}.
TJson LawChainJson(const analysis::TLawChain& chain, analysis::TLawTarget target);
// Two chains to one сокращённая ДНФ.
TJson LawProofJson(const analysis::TLawChain& first, const analysis::TLawChain& second);

}  // namespace tavrel::writers
