#pragma once

// A build as a value: the checks, the compiled program and the table of an
// expression, or why there is none. Callers decide how to show it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BuildState.h"
#include "engine/Reduction.h"
#include "engine/TruthTable.h"

namespace tavrel {

struct TBuildOutcome {
    enum class TStatus {
        Checked,    // passed every check; the rows are not evaluated yet
        Built,      // Table holds every row
        Refused,    // Message says why
        Abandoned,  // the keep-going callback gave up during evaluation
    };
    // Where a refusal came from: a caller that shows the text being checked
    // treats each stage differently (which text it keeps, what it selects).
    enum class TStage { None, Normalize, Names, Tokens, Limit, Evaluation };

    TStatus Status = TStatus::Refused;
    TStage Stage = TStage::None;
    // The text as the input field shows it once it has passed
    // NormalizeExpression; unset when that check refused it.
    std::optional<std::string> TidiedText;
    std::string Message;
    // A refusal of the tokens selects a word in the field: the unknown word,
    // or the word rejected by an earlier build of the same state.
    std::optional<std::string> TokenToSelect;
    bool FocusField = false;
    // Set once the checks have passed (also when every row fails).
    std::vector<std::string> VarNames;
    std::shared_ptr<const TProgram> Program;
    std::shared_ptr<const TTruthTable> Table;
};

// The checks and the program of one expression, as the input field holds it
// (Windows-1251, CR LF line breaks). The state carries the last rejected word
// from one build to the next and is left as the checks leave it. Returns
// Refused or Checked.
TBuildOutcome CheckExpression(TBuildState& state, std::string_view text,
                              int maxVarCount = kEngineMaxVarCount);

// Evaluates every row of a Checked outcome: it becomes Built, or Abandoned
// when keepGoing gives up.
void EvaluateRows(TBuildState& state, TBuildOutcome& outcome, const TKeepGoing& keepGoing = {});

// Both steps on a fresh state.
TBuildOutcome ComputeTruthTable(std::string_view text, int maxVarCount = kEngineMaxVarCount,
                                const TKeepGoing& keepGoing = {});

}  // namespace tavrel
