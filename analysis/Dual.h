#pragma once

// The dual function f*(x) = NOT f(NOT x), as a column and as a formula by
// the principle of duality.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/Analysis.h"
#include "engine/Formula.h"

namespace tavrel::analysis {

// Row r of the dual is the negation of row 2^n - 1 - r, so the column is the
// function's read backwards and negated: a word's worth at a time.
TFunction DualFunction(const TFunction& f);

// AND and OR swapped, TRUE and FALSE swapped, a -> b as NOT a* AND b*, and
// a <-> b as NOT (a* <-> b*).
TFormula DualFormula(const TFormula& formula);

// The canonical text of the dual of an expression in the engine's text, in
// UTF-8; nullopt when the expression is not read by the rules of
// ParseFormula.
std::optional<std::string> DualFormulaText(std::string_view expression);

}  // namespace tavrel::analysis
