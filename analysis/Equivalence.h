#pragma once

// Whether two tables give the same function, over the union of their
// variables, and the first row where they part.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/TruthTable.h"

namespace tavrel::analysis {

// The variables of two tables together: the first's in its order, then the
// second's that the first lacks. Names are the engine's own, already in the
// one spelling it compares them in.
std::vector<std::string> UnionOfNames(const TTruthTable& first, const TTruthTable& second);

// Why two tables over these variables together cannot be compared, or
// nothing when they can: they are more than kEngineMaxVarCount. A clause in
// lower case without a full stop, "в двух выражениях вместе 32 переменных,
// а сравнить можно не больше 30", for the caller to open and close as its
// own sentence.
std::optional<std::string> ComparisonRefusal(const std::vector<std::string>& unionOfNames);

struct TDifference {
    int64_t row = 0;  // in the table over the union, from 1; 0 when equivalent
    char first = 0, second = 0;
};

// Compares the two functions over the union of their variables, which must
// have at most kEngineMaxVarCount names. A packed table is read in place and
// copied only where its rows must move, so two tables of 2^30 rows fit.
TDifference FirstDifference(const TTruthTable& first, const TTruthTable& second);

// Every row where the two part, in the union's order, as FirstDifference
// compares them; `visit` returns false to stop, so a caller whose output has
// failed need not read 2^30 rows to the end.
void ForEachDifference(const TTruthTable& first, const TTruthTable& second,
                       const std::function<bool(int64_t row, char first, char second)>& visit);

}  // namespace tavrel::analysis
