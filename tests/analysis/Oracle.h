#pragma once

// Plain, row-by-row answers for small functions, written without the word
// tricks of the library, and a way through the real engine for formulas.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/Analysis.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"

namespace tavrel::analysis::test {

inline bool Value(const TFunction& f, int64_t row) {
    return f.bits[static_cast<size_t>(row >> 6)] >> (row & 63) & 1;
}

inline std::vector<int> Values(const TFunction& f) {
    std::vector<int> v;
    for (int64_t r = 0; r < (int64_t{1} << f.n); ++r) v.push_back(Value(f, r));
    return v;
}

inline TFunction FromValues(int n, const std::vector<int>& values) {
    EXPECT_EQ(values.size(), size_t{1} << n);
    std::string digits;
    for (int v : values) digits += v ? '1' : '0';
    return *FunctionOfVector(digits);
}

inline TFunction Random(int n, std::mt19937_64& rng) {
    std::vector<int> values(size_t{1} << n);
    for (int& v : values) v = static_cast<int>(rng() & 1);
    return FromValues(n, values);
}

// Builds the expression's table through the engine and reads it back.
inline std::optional<TFunction> Build(const std::string& utf8Expression,
                                      std::string* message = nullptr) {
    const TBuildOutcome outcome = ComputeTruthTable(Cp1251FromUtf8(utf8Expression));
    if (message) *message = Cp1251ToUtf8(outcome.Message);
    if (!outcome.Table) return std::nullopt;
    return FunctionOf(*outcome.Table);
}

// The column of `text` over f's variables: the formula is conjoined with
// a tautology naming every variable, so the table has f's columns even when
// the formula drops some, and in f's order.
inline std::vector<int> ValuesOfText(const TFunction& f, const std::string& text,
                                     std::string* message = nullptr) {
    std::string expression;
    for (const auto& name : f.names) expression += "(" + name + " OR NOT " + name + ") AND ";
    expression += "(" + text + ")";
    const auto built = Build(expression, message);
    if (!built || built->names != f.names) return {};
    return Values(*built);
}

// Every implicant, prime or not, as (care, value) over the row bits: every
// cube tried against every row.
inline std::vector<std::pair<uint32_t, uint32_t>> Implicants(int n,
                                                             const std::vector<int>& values) {
    std::vector<std::pair<uint32_t, uint32_t>> implicants;
    const uint32_t all = (1u << n) - 1;
    for (uint32_t care = 0; care <= all; ++care)
        for (uint32_t value = care;; value = (value - 1) & care) {
            bool inside = true;
            for (uint32_t r = 0; r <= all && inside; ++r)
                if ((r & care) == value) inside = values[r] != 0;
            if (inside) implicants.push_back({care, value});
            if (!value) break;
        }
    return implicants;
}

}  // namespace tavrel::analysis::test
