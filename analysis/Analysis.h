#pragma once

// Properties of a finished truth table, computed on its packed value column:
// row r is bit (r & 63) of word (r >> 6), rows counted from 0, and variable v
// (1-based, in table order) is bit (n - v) of the row number, so variable 1
// is the most significant. Nothing here goes row by row over a large table
// or holds a byte per row.
//
// Row numbers kept in the results (witnesses) count from 1, as the table's
// "№" column does; a text for a reader names the row as the set it is
// (SetText). Every text is UTF-8 and names the variables as the table's
// header does, in the expression language, so a formula pasted back into
// the field builds the same value column.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TruthTable.h"

namespace tavrel::analysis {

// A function of n variables in packed form. Built from a table whose values
// are all 0 or 1; a table of contrived digits has none.
struct TFunction {
    int n = 0;
    TBitWords bits;                  // ceil(2^n / 64) words, unused high bits 0
    std::vector<std::string> names;  // UTF-8, table order, n of them
};
std::optional<TFunction> FunctionOf(const TTruthTable& table);

// A row of a table of n variables as textbooks name it: the set whose
// digits, read in binary, give its number from 0, and those digits — row 6
// of three variables is "5 (101)"; of no variables, "0".
std::string SetText(int n, int64_t row);
// The value vector read as digits, row 1 first; variables are *X1 to *Xn.
// Returns nullopt unless the length is a power of two (1 included) and
// every character is 0 or 1.
std::optional<TFunction> FunctionOfVector(std::string_view digits);

// A function with rows that may be left free ("-" in its vector): a free
// row may be covered by a minimal form or not, whichever is shorter.
struct TPartialFunction {
    TFunction f;     // the free rows read as 0
    TBitWords free;  // same layout as f.bits; empty when every row is defined
    bool Defined() const;
};

// A product or sum term over the row bits: variable v takes part when bit
// (n - v) of care is set, and is then positive when that bit of value is set.
struct TCube {
    uint32_t care = 0;
    uint32_t value = 0;
};

enum class TClass { Contradiction, Tautology, Satisfiable };

int64_t CountOnes(const TFunction& f);
TClass Classify(const TFunction& f);

// Text is handed over in pieces, so a form of gigabytes need not be held.
using TSink = std::function<void(std::string_view)>;

void WriteVector(const TFunction& f, const TSink& out);
// Each returns false, writing nothing, when the form does not exist (no row
// of 1 for the СДНФ, no row of 0 for the СКНФ).
bool WritePerfectDnf(const TFunction& f, const TSink& out);
bool WritePerfectCnf(const TFunction& f, const TSink& out);

// Zhegalkin polynomial: coefficient of monomial m at bit m of the packed
// column, m read as a set of row bits (the same bits as TCube::care).
TBitWords ZhegalkinCoefficients(const TFunction& f);
// The monomials present: constant first, then by degree, each degree in
// table order of its variables.
std::vector<uint32_t> ZhegalkinMonomials(const TFunction& f, const TBitWords& coeffs);
int ZhegalkinDegree(const TFunction& f, const TBitWords& coeffs);
// "1 ⊕ *A ⊕ *A·*B"; "0" for the zero polynomial.
void WriteZhegalkin(const TFunction& f, const TBitWords& coeffs, const TSink& out);

// A Post class and, when it does not hold, the reason.
struct TPostClass {
    bool holds = true;
    std::vector<int64_t> rows;  // T0, T1: one row; S, M: two rows (1-based)
    uint32_t monomial = 0;      // L: a monomial of degree 2 or more
};
struct TPostClasses {
    TPostClass T0, T1, S, M, L;
    // The function alone is a complete system: it lies in none of the five.
    bool Complete() const { return !T0.holds && !T1.holds && !S.holds && !M.holds && !L.holds; }
};
// Each witness is the first: the smallest row, then the nearer partner row;
// for L the first monomial of degree 2 or more in the polynomial's order.
TPostClasses PostClasses(const TFunction& f, const TBitWords& coeffs);

struct TVariableRole {
    int var = 0;  // 1-based
    bool essential = false;
    int64_t row1 = 0, row2 = 0;  // essential: rows differing only in var, with different values
};
// Post's classes with the essential variables: which variables are
// fictitious is read off the polynomial. Both at once: monotonicity and the essential variables
// come from the same pairs of rows, so a caller wanting both pays for one scan instead of two.
void PostClassesAndRoles(const TFunction& f, const TBitWords& coeffs, TPostClasses& classes,
                         std::vector<TVariableRole>& roles);

// Convenience for small functions and tests.
std::string Collect(const std::function<void(const TSink&)>& write);

}  // namespace tavrel::analysis

#include "analysis/Minimal.h"  // IWYU pragma: export
