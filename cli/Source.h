#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/TruthTable.h"

namespace tavrel::cli {

// The table a run works on, or why there is none: status 1 for a refused
// expression, 2 for unusable input, with the text for standard error.
struct TSource {
    std::shared_ptr<const TTruthTable> table;
    int status = 0;
    std::string error;
    std::string fieldText;  // the expression as the engine read it
};

// The expression as typed, in UTF-8; its line breaks become the field's.
TSource TableOfExpression(const std::string& utf8);

// A value vector: 2^n digits 0 and 1, row 1 first, over *X1 to *Xn.
TSource TableOfVector(std::string_view digits);

}  // namespace tavrel::cli
