#pragma once

// The order of a table's variable columns, as a textbook or an exam fixes
// it, instead of the order of first appearance. Names the list adds become
// variables the function ignores, with columns of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Build.h"
#include "engine/Formula.h"

namespace tavrel {

// Whether an upper-cased Windows-1251 word could name a variable: it
// begins with "*", holds no space or bracket and no operator word.
bool IsVariableName(std::string_view name);

// A Windows-1251 letter, of any case, with which a name may begin after
// its "*": the places that let a user leave the "*" out test for it.
constexpr bool IsNameLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 ||
           c == 0xB8;  // А…я, Ё, ё
}

// Gives a Checked outcome, and its state, the variables of `order`: names
// upper-cased, valid, distinct, at most kEngineMaxVarCount of them. The
// program is recorded again for the new columns. Returns the first of the
// expression's own variables that the list lacks, leaving both untouched.
std::optional<std::string> OrderVariables(TBuildState& state, TBuildOutcome& outcome,
                                          const std::vector<std::string>& order);

// The tree of FormulaOf, its variables numbered as the columns of a table
// built in `order`; unset also when the list lacks one of the expression's
// variables.
std::optional<TFormula> FormulaInOrder(std::string_view expression,
                                       const std::vector<std::string>& order);

}  // namespace tavrel
