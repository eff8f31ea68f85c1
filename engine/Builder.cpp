/*
 * Runs the same checks and evaluation as a value, and adds BuildTruthTable, which shows the
 * outcome in a window. It reads the input field, writes back the tidied text, and reports refusals
 * in a message box or by selecting the rejected word. It fills the grid only after every row has
 * been evaluated. Window access goes through TWindowOps, so the steps can run without a real
 * window.
 */
#include <algorithm>

#include "engine/Build.h"
#include "engine/MyFunc.h"
#include "engine/WindowOps.h"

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

void ShowError(TWindowOps& window, const std::string& message) {
    // Every refusal is shown in the same box, with the error caption and the error icon.
    window.MessageBox(message, msg::ErrorCaption(), MB_ICONERROR);
}

}  // namespace

TBuildOutcome CheckExpression(TBuildState& state, std::string_view text, int maxVarCount) {
    std::string message;
    state.WorkExpr = text;
    NormalizeExpression(state, message);
    if (!message.empty()) {
        TBuildOutcome outcome = Refusal(TStage::Normalize, message);
        outcome.FocusField = state.WorkExpr.empty();
        return outcome;
    }
    const std::string tidied = state.WorkExpr;

    state.WorkExpr = UpperCaseCyr("(" + state.WorkExpr + ")");
    TBuildOutcome outcome;
    CollectVariables(state, message);
    if (!message.empty()) {
        outcome = Refusal(TStage::Names, message);
    } else if (CheckTokens(state, message); !message.empty()) {
        outcome = Refusal(TStage::Tokens, message);
        outcome.WordToSelect = state.BadToken;
        outcome.FocusField = true;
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
            // Every row fails where the first one does, so the expression is refused without
            // evaluating the other rows.
            outcome = Refusal(TStage::Evaluation, msg::BadlyFormed());
            // Every row fails where the first one does.
            state.RowCount = int32_t{1} << state.VarCount;
            state.RowIndex = 0;
        }
        outcome.VarNames.assign(state.VarNames.begin(), state.VarNames.begin() + state.VarCount);
    }
    outcome.TidiedText = tidied;
    return outcome;
}

void EvaluateRows(TBuildState& state, TBuildOutcome& outcome, const TKeepGoing& keepGoing) {
    if (outcome.Status != TStatus::Checked) return;
    outcome.Table = RunProgram(*outcome.Program, outcome.VarNames, keepGoing);
    if (!outcome.Table) {
        outcome.Status = TStatus::Abandoned;
        return;
    }
    outcome.Status = TStatus::Built;
    state.RowCount = outcome.Table->RowCount();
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

// Normalizes the text as the value version does, and focuses the field in exactly the case where
// WorkExpr is left empty.
void NormalizeExpression(TBuildState& state, TWindowOps& window, std::string& message) {
    NormalizeExpression(state, message);
    if (state.WorkExpr.empty()) window.LogEditSetFocus();
}

void ClearTable(TWindowOps& window) {
    // Shrinks the grid to two by two and blanks its four cells.
    window.SetGridColCount(2);
    window.SetGridRowCount(2);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) window.SetGridCell(col, row, "");
}

void BuildTruthTable(TBuildState& state, TWindowOps& window, int maxVarCount) {
    TBuildOutcome outcome = CheckExpression(state, window.LogEditText(), maxVarCount);
    // A normalize refusal has no tidied text, so the field keeps the text as it was typed.
    if (outcome.Stage == TStage::Normalize) {
        if (outcome.FocusField) window.LogEditSetFocus();
        return ShowError(window, outcome.Message);
    }
    // For every later stage, the field shows the tidied text first, and any selection is made in
    // that text.
    window.SetLogEditText(*outcome.TidiedText);
    switch (outcome.Stage) {
        case TStage::Names:
        case TStage::Limit:
            return ShowError(window, outcome.Message);
        case TStage::Tokens: {
            // A text of brackets alone names no word, and the word searched
            // for is then the one an earlier build rejected: deliberate
            // (pinned by SearchesTheLastRejectedWordWhenOnlyBracketsAreLeft).
            ShowError(window, outcome.Message);
            const int length = static_cast<int>(window.LogEditText().size());
            // The search covers the whole field as it is now and matches whole words only.
            const int found = window.LogEditFindText(*outcome.WordToSelect, 0, length, stWholeWord);
            window.LogEditSetFocus();
            window.SetLogEditSelStart(found);
            window.SetLogEditSelLength(static_cast<int>(outcome.WordToSelect->size()));
            return;
        }
        default:
            break;
    }

    // Rows are evaluated before the grid is touched, so that a build given
    // up half way leaves the old table in place.
    EvaluateRows(state, outcome, [&window](int64_t done, int64_t total) {
        return window.KeepBuilding(done, total);
    });
    // A build given up part way returns here and leaves the grid untouched.
    if (outcome.Status == TStatus::Abandoned) return;

    const auto& names = outcome.VarNames;
    const int varCount = static_cast<int>(names.size());
    // Column 0 holds row numbers, then one column per variable, then F. There are 2^n rows plus
    // the header, so 3 variables give 5 columns and 9 rows.
    window.SetGridColCount(varCount + 2);
    window.SetGridRowCount((int32_t{1} << varCount) + 1);
    for (int i = 0; i < varCount; ++i) {
        window.SetGridCell(i + 1, 0, names[static_cast<size_t>(i)]);
        // The width is 10 per byte of the name.
        window.SetGridColWidth(i + 1, 10 * static_cast<int>(names[static_cast<size_t>(i)].size()));
    }
    window.SetGridCell(varCount + 1, 0, "F");
    window.SetGridCell(0, 0, "\xB9");  // "№"

    // An evaluation refusal still writes the header, then resets the grid to its empty two by two
    // and reports the error.
    if (outcome.Stage == TStage::Evaluation) {
        ClearTable(window);
        return ShowError(window, outcome.Message);
    }
    // The grid takes the built table over by move.
    window.SetGridRows(std::move(outcome.Table));
}

}  // namespace tavrel
