/*
 * Builds an expression's truth table in two steps. CheckExpression runs the normalize, names,
 * tokens and limit checks in order, and stops at the first refusal. It then compacts the text and
 * records the reduction program. EvaluateRows runs that program over every row. The shared
 * TBuildState carries the rejected word and the row position from one step to the next.
 */
#include "engine/Build.h"

#include <algorithm>

#include "engine/MyFunc.h"

namespace tavrel {
namespace {

using TStage = TBuildOutcome::TStage;
using TStatus = TBuildOutcome::TStatus;

TBuildOutcome Refusal(TStage stage, std::string message) {
    TBuildOutcome outcome;
    outcome.Status = TStatus::Refused;
    outcome.Stage = stage;
    outcome.Message = std::move(message);
    return outcome;
}

}  // namespace

TBuildOutcome CheckExpression(TBuildState& state, std::string_view text, int maxVarCount) {
    std::string message;
    state.WorkExpr = text;
    NormalizeExpression(state, message);
    if (!message.empty()) {
        // A normalize refusal returns before the tidied text is stored, so TidiedText stays unset
        // for that stage.
        TBuildOutcome outcome = Refusal(TStage::Normalize, message);
        outcome.FocusField = state.WorkExpr.empty();
        return outcome;
    }
    const std::string tidied = state.WorkExpr;

    // The brackets make the whole expression one group, and Cyrillic letters are upper-cased
    // before names and tokens are read.
    state.WorkExpr = UpperCaseCyr("(" + state.WorkExpr + ")");
    TBuildOutcome outcome;
    CollectVariables(state, message);
    if (!message.empty()) {
        outcome = Refusal(TStage::Names, message);
    } else if (CheckTokens(state, message); !message.empty()) {
        outcome = Refusal(TStage::Tokens, message);
        outcome.TokenToSelect = state.BadToken;
        outcome.FocusField = true;
        // WorkExpr is cleared on a token refusal, while BadToken keeps the word to select.
        state.WorkExpr.clear();
    } else if (maxVarCount = std::min(maxVarCount, kEngineMaxVarCount);
               state.VarCount > maxVarCount) {
        outcome = Refusal(TStage::Limit, msg::TooManyVariables(maxVarCount));
    } else {
        CompactExpression(state);
        auto program = std::make_shared<TProgram>();
        const bool reducible = RecordReduction(state, state.WorkExpr, *program);
        if (reducible) {
            outcome = TBuildOutcome{};
            outcome.Status = TStatus::Checked;
            outcome.Program = std::move(program);
        } else {
            outcome = Refusal(TStage::Evaluation, msg::BadlyFormed());
            // Every row fails where the first one does.
            state.RowCount = int32_t{1} << state.VarCount;
            state.RowIndex = 0;
        }
        // VarNames are filled both for a Checked outcome and for an evaluation refusal.
        outcome.VarNames.assign(state.VarNames.begin(), state.VarNames.begin() + state.VarCount);
    }
    outcome.TidiedText = tidied;
    return outcome;
}

void EvaluateRows(TBuildState& state, TBuildOutcome& outcome, const TKeepGoing& keepGoing) {
    // Any status other than Checked is left as it is.
    if (outcome.Status != TStatus::Checked) return;
    outcome.Table = RunProgram(*outcome.Program, outcome.VarNames, keepGoing);
    if (!outcome.Table) {
        outcome.Status = TStatus::Abandoned;
        return;
    }
    outcome.Status = TStatus::Built;
    state.RowCount = outcome.Table->RowCount();
    // The state is left at the last row, with WorkExpr and GroupText holding that row's value
    // character.
    state.RowIndex = state.RowCount - 1;
    state.GroupText = state.WorkExpr = std::string(1, outcome.Table->Value(state.RowIndex));
}

TBuildOutcome ComputeTruthTable(std::string_view text, int maxVarCount,
                                const TKeepGoing& keepGoing) {
    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, text, maxVarCount);
    EvaluateRows(state, outcome, keepGoing);
    return outcome;
}

}  // namespace tavrel
