#pragma once

// The texts of the working that the tool prints and the window shows, made
// in one place so that both say the same bytes. UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/WorkedRow.h"

namespace tavrel::writers {

// A worked row's lines, each ending in a line feed.
std::string WorkedRowText(const TWorkedRow& worked);

// The comparison's head: whether the two are equivalent, then the union's
// names (the engine's bytes) on a line of their own.
std::string ComparisonHead(const std::vector<std::string>& names, bool equivalent);

// For a row of the union (from 1) its variables' digits, " (*A = 1, …)";
// empty when there are no variables.
std::string RowOfNames(const std::vector<std::string>& names, int64_t row);

// A row where the two differ, with its line feed: "Первое различие — строка
// …" for the first one, "Различие — строка …" for each when all are listed.
std::string FirstDifferenceLine(const std::vector<std::string>& names, int64_t row, char first,
                                char second);
std::string DifferenceLine(const std::vector<std::string>& names, int64_t row, char first,
                           char second);

}  // namespace tavrel::writers
