/*
 * Renumbers a checked formula's variables to follow a given list and then rebuilds its reduction
 * program in that numbering. FormulaInOrder chains the steps: check the expression, reorder, then
 * read the tidied text.
 */
#include "engine/VarOrder.h"

#include <algorithm>

namespace tavrel {

bool IsVariableName(std::string_view name) {
    return !name.empty() && name[0] == '*' && name.find_first_of(" ()") == std::string_view::npos &&
           ReservedWordIn(name).empty();
}

std::optional<std::string> OrderVariables(TBuildState& state, TBuildOutcome& outcome,
                                          const std::vector<std::string>& order) {
    std::vector<int32_t> newNumber(static_cast<size_t>(state.VarCount));
    for (int32_t v = 0; v < state.VarCount; ++v) {
        const auto& name = state.VarNames[static_cast<size_t>(v)];
        const auto at = std::find(order.begin(), order.end(), name);
        // Every variable of the formula must be in order; the first one missing is returned. Names
        // in order that the formula lacks are allowed and still count in VarCount.
        if (at == order.end()) return name;
        // Numbers count from 1. With order {"b", "a"}, variable 0 named "a" becomes 2.
        newNumber[static_cast<size_t>(v)] = static_cast<int32_t>(at - order.begin()) + 1;
    }
    // Var counts from 1, hence the -1 when indexing.
    for (auto& word : state.VarWords) word.Var = newNumber[static_cast<size_t>(word.Var - 1)];
    state.VarNames = {};
    state.VarList.clear();
    for (size_t v = 0; v < order.size(); ++v) {
        state.VarNames[v] = order[v];
        state.VarList += " \"" + order[v] + "\" ";
    }
    state.VarCount = static_cast<int32_t>(order.size());

    auto program = std::make_shared<TProgram>();
    // The same symbols in another order reduce as before.
    RecordReduction(state, state.WorkExpr, *program);
    outcome.Program = std::move(program);
    outcome.VarNames = order;
    return std::nullopt;
}

std::optional<TFormula> FormulaInOrder(std::string_view expression,
                                       const std::vector<std::string>& order) {
    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, expression);
    if (outcome.Status != TBuildOutcome::TStatus::Checked) return std::nullopt;
    // Any name returned here means a variable was missing from order.
    if (OrderVariables(state, outcome, order)) return std::nullopt;
    return ReadFormula(state, *outcome.TidiedText);
}

}  // namespace tavrel
