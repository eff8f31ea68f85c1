/*
 * Drives one build into the window. The expression is checked first: a refusal at normalisation
 * shows only a message, while later refusals also put the tidied text back into the field. A
 * chosen column order is applied to a checked expression, and rows are evaluated while the window
 * may abandon. Only after that is the grid sized, headed and filled.
 */
#include "form/WindowOps.h"

#include <algorithm>

#include "engine/Build.h"
#include "engine/VarOrder.h"

namespace tavrel {
namespace {

using TStage = TBuildOutcome::TStage;
using TStatus = TBuildOutcome::TStatus;

void ShowError(TWindowOps& window, const std::string& message) {
    window.MessageBox(message, msg::ErrorCaption(), MB_ICONERROR);
}

}  // namespace

void NormalizeExpression(TBuildState& state, TWindowOps& window, std::string& message) {
    NormalizeExpression(state, message);
    // The field gets the focus whenever the normalised text is empty, whatever message was set.
    if (state.WorkExpr.empty()) window.LogEditSetFocus();
}

bool TColumnOrder::Fits(const std::vector<std::string>& names) const {
    // Equal sizes plus a permutation means the same names with the same counts, order ignored.
    return names.size() == Own.size() &&
           std::is_permutation(names.begin(), names.end(), Own.begin());
}

void ClearTable(TWindowOps& window) {
    window.SetGridColCount(2);
    window.SetGridRowCount(2);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) window.SetGridCell(col, row, "");
}

void BuildTruthTable(TBuildState& state, TWindowOps& window, int maxVarCount, TColumnOrder* order) {
    TBuildOutcome outcome = CheckExpression(state, window.LogEditText(), maxVarCount);
    // A normalisation refusal returns before SetLogEditText, so the field keeps the user's own
    // text.
    if (outcome.Stage == TStage::Normalize) {
        if (outcome.FocusField) window.LogEditSetFocus();
        return ShowError(window, outcome.Message);
    }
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
            // The token is searched as a whole word across the refreshed text, and the selection
            // covers its length from where it was found.
            const int found =
                window.LogEditFindText(*outcome.TokenToSelect, 0, length, stWholeWord);
            window.LogEditSetFocus();
            window.SetLogEditSelStart(found);
            window.SetLogEditSelLength(static_cast<int>(outcome.TokenToSelect->size()));
            return;
        }
        default:
            break;
    }

    if (order && order->Chosen() && outcome.Status == TStatus::Checked) {
        // A fitting order takes this text's order of first appearance as Own. An order that no
        // longer fits, or whose Columns lack one of the variables (OrderVariables then returns
        // that name and changes nothing), is dropped, and this build keeps first-appearance order.
        if (order->Fits(outcome.VarNames)) order->Own = outcome.VarNames;
        if (!order->Fits(outcome.VarNames) || OrderVariables(state, outcome, order->Columns))
            order->Clear();
    }

    // Rows are evaluated before the grid is touched, so that a build given
    // up half way leaves the old table in place.
    EvaluateRows(state, outcome, [&window](int64_t done, int64_t total) {
        return window.KeepBuilding(done, total);
    });
    if (outcome.Status == TStatus::Abandoned) return;

    const auto& names = outcome.VarNames;
    const int varCount = static_cast<int>(names.size());
    window.SetGridColCount(varCount + 2);
    // One header row above 2^varCount rows, so 3 variables give 9 grid rows; column 0 holds the
    // row labels and the last column F.
    window.SetGridRowCount((int32_t{1} << varCount) + 1);
    for (int i = 0; i < varCount; ++i) {
        window.SetGridCell(i + 1, 0, names[static_cast<size_t>(i)]);
        // Ten width units per character of the name.
        window.SetGridColWidth(i + 1, 10 * static_cast<int>(names[static_cast<size_t>(i)].size()));
    }
    window.SetGridCell(varCount + 1, 0, "F");
    window.SetGridCell(0, 0, "\xB9");  // "№"

    // A failed evaluation has already sized the grid above, so the grid is reset to the blank 2 by
    // 2 before the message.
    if (outcome.Stage == TStage::Evaluation) {
        ClearTable(window);
        return ShowError(window, outcome.Message);
    }
    window.SetGridRows(std::move(outcome.Table));
}

}  // namespace tavrel
