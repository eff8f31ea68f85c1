#pragma once

// The two-level forms a minimisation course asks for: one shortest ДНФ and
// КНФ, every one of them, and the prime implicants they are made of.

#include <optional>
#include <string>
#include <vector>

#include "analysis/Analysis.h"

namespace tavrel::analysis {

inline constexpr int kMaxMinimizeVars = 8;
struct TMinimalForm {
    std::vector<TCube> terms;  // products for a ДНФ, sums for a КНФ; empty for a constant
    int literals = 0;
    std::string text;  // "TRUE" or "FALSE" for a constant
    // False only when the search hit its bound before it could show that no
    // shorter form exists; the form is still right, just perhaps not shortest.
    bool proven = true;
};
// One form with the fewest literal occurrences; nullopt above
// kMaxMinimizeVars variables.
std::optional<TMinimalForm> MinimalDnf(const TFunction& f);
std::optional<TMinimalForm> MinimalCnf(const TFunction& f);

// Every form with the fewest literals, up to kMaxListedForms of them: the
// first is the one MinimalDnf or MinimalCnf gives, the others in table
// order of their terms. All share its length and its proven flag; when that
// length is unproven only the one form is listed.
inline constexpr int kMaxListedForms = 20;
struct TMinimalForms {
    std::vector<TMinimalForm> forms;
    bool more = false;     // more forms of that length exist than are listed
    bool complete = true;  // false: the search hit its bound, and there may be more
};
std::optional<TMinimalForms> AllMinimalDnf(const TFunction& f);
std::optional<TMinimalForms> AllMinimalCnf(const TFunction& f);

// The same with rows left free: a row whose bit is set in `free` (the
// layout of f.bits; f reads it as 0) may be covered or not, whichever gives
// fewer literals. With no free row they give what the overloads above give.
std::optional<TMinimalForm> MinimalDnf(const TFunction& f, const TBitWords& free);
std::optional<TMinimalForm> MinimalCnf(const TFunction& f, const TBitWords& free);
std::optional<TMinimalForms> AllMinimalDnf(const TFunction& f, const TBitWords& free);
std::optional<TMinimalForms> AllMinimalCnf(const TFunction& f, const TBitWords& free);

// The prime implicants in table order, as the minimal ДНФ orders its terms:
// the one empty cube for the constant 1, none for the constant 0; nullopt
// above kMaxMinimizeVars variables.
std::optional<std::vector<TCube>> PrimeImplicants(const TFunction& f);
// With free rows: the largest cubes inside the rows of 1 and the free rows
// that cover at least one row of 1.
std::optional<std::vector<TCube>> PrimeImplicants(const TFunction& f, const TBitWords& free);

// A prime implicant as the forms write it, "TRUE" for the empty cube of the
// constant 1, which as a term would otherwise read as nothing at all.
std::string TermText(const TFunction& f, TCube cube, bool bracket = false);

}  // namespace tavrel::analysis
