#pragma once

// The texts of the working that the tool prints and the window shows, made
// in one place so that both say the same bytes. UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WorkedRow.h"
#include "writers/Notation.h"

namespace tavrel::writers {

// What a comparison calls its two sides: the window's compare dialog says
// "первое" and "второе"; the tool names its arguments as its help does.
struct TSides {
    std::string_view first = "первое", second = "второе";
};
inline constexpr TSides kArgumentSides{"ВЫРАЖЕНИЕ", "ВЫРАЖЕНИЕ2"};

// A worked row's lines, each ending in a line feed, its names and formulas
// in the notation.
std::string WorkedRowText(const TWorkedRow& worked, TNotation notation = TNotation::Words);

// The comparison's head: whether the two are equivalent, then the union's
// names (the engine's bytes) on a line of their own.
std::string ComparisonHead(const std::vector<std::string>& names, bool equivalent);

// For a row of the union (from 1) its variables' digits, " (*A = 1, …)";
// empty when there are no variables.
std::string RowOfNames(const std::vector<std::string>& names, int64_t row);

// The comparison's verdict: the head, then for two that differ (row from 1,
// 0 when they do not) "Первое различие — строка …" with each side's value.
std::string ComparisonVerdict(const std::vector<std::string>& names, int64_t row, char first,
                              char second, const TSides& sides = {});
// A row where the two differ, when all are listed: "Различие — строка …".
std::string DifferenceLine(const std::vector<std::string>& names, int64_t row, char first,
                           char second, const TSides& sides = {});

// The refusal of working text past the engine's limit: `subject` says what
// would have been made, with its verb ("промежуточные столбцы заняли").
std::string WorkingTooLarge(std::string_view subject, uint64_t bytes);

// What ran out when memory did: how much one column of the table needed.
std::string OutOfMemory(uint64_t columnBytes);

// Why a text the engine computes has no parts to show, `what` naming what
// is not made ("шаги вычисления"): it does not read as a formula.
std::string NotAFormulaReason(std::string_view what);

}  // namespace tavrel::writers
