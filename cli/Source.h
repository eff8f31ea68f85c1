#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Formula.h"
#include "engine/TruthTable.h"

namespace tavrel::cli {

// The table a run works on, or why there is none: status 1 for a refused
// expression, 2 for unusable input, with the text for standard error.
struct TSource {
    std::shared_ptr<const TTruthTable> table;
    int status = 0;
    std::string error;
    // Asked for with TSourceRequest::formula; unset when the grammar does
    // not read the expression as a formula.
    std::shared_ptr<const TFormula> formula;
};

struct TSourceRequest {
    // The variable columns in this order (engine bytes, upper-case), not in
    // the order of first appearance; a variable it lacks is status 2.
    const std::vector<std::string>* order = nullptr;
    bool formula = false;
};

// The expression as typed, in UTF-8; its line breaks become the field's.
TSource TableOfExpression(const std::string& utf8, const TSourceRequest& request = {});

// A value vector: 2^n digits 0 and 1, row 1 first, over *X1 to *Xn or the
// names given, which must be n. Spaces and underscores between digits only
// group them.
TSource TableOfVector(std::string_view digits, const std::vector<std::string>* names = nullptr);

// An expression in textbook notation read into the language's text, or the
// refusal for standard error, its symbol marked, with status 1 (2 for text
// that is not UTF-8).
struct TConverted {
    std::optional<std::string> text;  // UTF-8
    int status = 0;
    std::string error;
};
TConverted FromTextbook(const std::string& utf8);

}  // namespace tavrel::cli
