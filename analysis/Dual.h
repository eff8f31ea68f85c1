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
// a <-> b as NOT (a* <-> b*). Only the tree and the names are made. With
// `bare`, a NOT over a NOT is dropped with it, as a student writes the dual.
TFormula DualFormula(const TFormula& formula, bool bare = false);

// The canonical text of the dual, in UTF-8.
std::string DualFormulaText(const TFormula& formula, bool bare = false);

}  // namespace tavrel::analysis
