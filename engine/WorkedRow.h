#pragma once

// One row worked by hand: the row reduction of the compact text, operator by
// operator, shown each time as the whole formula again, as the user wrote
// it, with what has been reduced written as its digit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Formula.h"

namespace tavrel {

struct TWorkedRow {
    int64_t row = 0;              // from 0
    std::vector<char> varDigits;  // '0' or '1', per variable
    struct TStep {
        int32_t node;              // the operator applied
        char left, right, result;  // its operands' digits (right 0 for NOT)
    };
    std::vector<TStep> steps;  // in the order the reduction applies them
    char value = 0;
    // Windows-1251: "Строка N: ..." with the row's digits, the text as
    // written, the same with the digits in, one line per step, the value
    // last (the line before already is it unless brackets were left).
    std::vector<std::string> lines;
    // When the formula keeps the student's own ⊕ | ↓: the same lines with
    // those signs, UTF-8 (SignedWhole). Such a sign is one step, its
    // operands' digits on the step of its NOT.
    std::vector<std::string> signedLines;
};

// A bound on the bytes a worked row's lines take, found without making
// them: each line is at most the whole text, and there is one per operator.
uint64_t WorkedRowBytes(const TFormula& formula);

// Reduces row `row` (from 0) with the row routines. Unset when the row does
// not reduce, which a formula's never fails to.
std::optional<TWorkedRow> WorkRow(const TFormula& formula, int64_t row);

}  // namespace tavrel
