#include <algorithm>

#include "engine/MyFunc.h"
#include "engine/Reduction.h"
#include "engine/TruthTable.h"

namespace tavrel {
namespace {

void ShowError(TWindowOps& window, const std::string& message) {
    window.MessageBox(message, msg::ErrorCaption(), MB_ICONERROR);
}

}  // namespace

void ClearTable(TWindowOps& window) {
    window.SetGridColCount(2);
    window.SetGridRowCount(2);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) window.SetGridCell(col, row, "");
}

void BuildTruthTable(TBuildState& state, TWindowOps& window, int maxVarCount) {
    std::string message;
    state.WorkExpr = window.LogEditText();
    NormalizeExpression(state, window, message);
    if (!message.empty()) return ShowError(window, message);
    window.SetLogEditText(state.WorkExpr);

    state.WorkExpr = UpperCaseCyr("(" + state.WorkExpr + ")");
    CollectVariables(state, message);
    if (!message.empty()) return ShowError(window, message);

    CheckTokens(state, message);
    if (!message.empty()) {
        ShowError(window, message);
        const int length = static_cast<int>(window.LogEditText().size());
        const int found = window.LogEditFindText(state.BadToken, 0, length, stWholeWord);
        window.LogEditSetFocus();
        window.SetLogEditSelStart(found);
        window.SetLogEditSelLength(static_cast<int>(state.BadToken.size()));
        state.WorkExpr.clear();
        return;
    }
    maxVarCount = std::min(maxVarCount, kEngineMaxVarCount);
    if (state.VarCount > maxVarCount) return ShowError(window, msg::TooManyVariables(maxVarCount));

    CompactExpression(state);
    const std::string compact = state.WorkExpr;
    TProgram program;
    const bool reducible = RecordReduction(state, compact, program);

    // Rows are evaluated before the grid is touched, so that a build given
    // up half way leaves the old table in place.
    std::vector<std::string> names(state.VarNames.begin(), state.VarNames.begin() + state.VarCount);
    std::shared_ptr<const TTruthTable> table;
    if (reducible) {
        table = RunProgram(program, names, [&](int64_t done, int64_t total) {
            return window.KeepBuilding(done, total);
        });
        if (!table) return;
    }

    window.SetGridColCount(state.VarCount + 2);
    state.RowCount = int32_t{1} << state.VarCount;
    window.SetGridRowCount(state.RowCount + 1);
    for (int i = 0; i < state.VarCount; ++i) {
        window.SetGridCell(i + 1, 0, names[static_cast<size_t>(i)]);
        window.SetGridColWidth(i + 1, 10 * static_cast<int>(names[static_cast<size_t>(i)].size()));
    }
    window.SetGridCell(state.VarCount + 1, 0, "F");
    window.SetGridCell(0, 0, "\xB9");  // "№"

    if (!reducible) {
        // Every row fails where the first one does.
        state.RowIndex = 0;
        ClearTable(window);
        return ShowError(window, msg::BadlyFormed());
    }
    state.RowIndex = state.RowCount - 1;
    state.GroupText = state.WorkExpr = std::string(1, table->Value(state.RowIndex));
    window.SetGridRows(std::move(table));
}

}  // namespace tavrel
