#pragma once

// Quine–McCluskey as a student works it on paper, free rows included: the
// stages of merged terms, the primes, the chart's core and every minimal
// form, as data for the writers to lay out. Rows count from 1; digits
// follow the variables' order; texts are UTF-8 in the language.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Minimal.h"

namespace tavrel::analysis {

// The stages and the chart are shown up to these many variables; past them
// the section gives its forms alone.
inline constexpr int kSolutionMinimizeWorkingVars = 8;
// Petrick's product of sums is multiplied out on paper up to these many
// rows left by the core and products in any line; past them it would not
// fit a page, and the cover is the search's.
inline constexpr int kPetrickRows = 12;
inline constexpr int kPetrickProducts = 64;

struct TImplicantTerm {
    std::string digits;         // "0-1": a digit per variable, "-" where it is free
    std::vector<int64_t> rows;  // rows it covers, free rows included
    bool merged = false;        // it merged into a term of the next stage
};
struct TPrimeTerm {
    std::string digits;
    std::vector<int64_t> rows;
    std::string term;  // the product (dnf) or the clause (cnf); "TRUE" / "FALSE" with no literal
    TCube cube;        // as TMinimalForm::terms holds it: for a clause, 0 on the digits' rows
    std::vector<int64_t> covers;  // its crosses in the chart: the rows to cover among rows
    int literals = 0;
};
// Petrick's method on the rows the core leaves: a sum per row of the primes
// covering it, their product multiplied out a sum at a time with X + XY = X.
// A product is a set of indices into primes, ascending; a line's products
// go by their count of primes, then by those indices.
struct TPetrick {
    bool shown = false;  // false past kPetrickRows or kPetrickProducts: nothing below is set
    std::vector<std::vector<int>> sums;  // one a row of leftByCore
    struct TLine {
        std::vector<std::vector<int>> products;  // the first k + 1 sums multiplied out
        std::vector<std::vector<int>> absorbed;  // products dropped, as one holds another
    };
    std::vector<TLine> lines;              // lines[0]: the first sum's primes, each a product
    std::vector<int> literals;             // of each product of the last line
    std::vector<std::vector<int>> fewest;  // its products with the fewest literals
};
struct TMinimizeWorking {
    bool dnf = true;
    std::vector<int64_t> rows;      // the rows to cover: F = 1 (dnf) or F = 0 (cnf)
    std::vector<int64_t> dontCare;  // the free rows
    // stages[0]: the rows to cover and the free rows as terms; stages[k]:
    // the terms with k dashes, each once. A stage is grouped by the number
    // of 1 digits, and within a group ordered by its digits, 0 before 1
    // before a dash. Only stages[0] can be empty, when there is no row.
    std::vector<std::vector<TImplicantTerm>> stages;
    // The unmerged terms, those covering only free rows left out, in table
    // order as the minimal ДНФ orders its terms (for a КНФ, its clauses).
    std::vector<TPrimeTerm> primes;
    struct TEssential {
        int prime = 0;              // index into primes
        int64_t row = 0;            // the smallest row only it covers
        std::vector<int64_t> rows;  // every row only it covers
    };
    std::vector<TEssential> essential;  // by prime
    std::vector<int64_t> leftByCore;    // rows the essential primes leave
    std::optional<TPetrick> petrick;    // set when the core leaves rows
    struct TMinimal {
        std::vector<int> primes;  // indices into primes, ascending; empty past the working
        std::string formula;      // "FALSE" / "TRUE" for the empty form
        int literals = 0;
    };
    std::vector<TMinimal> minimal;  // at most kMaxListedForms
    bool more = false;
    bool workingShown = true;  // false: stages, primes, chart and core are empty
};

// Quine–McCluskey on the rows where F = 1 (dnf) or F = 0 (cnf), the free
// rows free: its stages, primes, chart, core and every minimal form, the
// working left out past kSolutionMinimizeWorkingVars. Unset past
// kMaxMinimizeVars.
std::optional<TMinimizeWorking> MinimizeWorking(const TPartialFunction& pf, bool dnf);

}  // namespace tavrel::analysis
