#pragma once

// Every property of a function computed once, and the Russian report a
// student reads, one property to a line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Analysis.h"
#include "engine/Formula.h"

namespace tavrel::analysis {

// Above this many variables the vector, the perfect forms and the polynomial
// run to megabytes, so they are left out unless asked for.
inline constexpr int kMaxLongFormVars = 10;

struct TSummary {
    int64_t rows = 0;
    int64_t ones = 0;
    TClass kind = TClass::Satisfiable;
    bool longForms = false;  // the vector, the perfect forms and the polynomial are shown
    TBitWords zhegalkin;     // coefficients, as ZhegalkinCoefficients gives them
    int degree = 0;
    TPostClasses post;
    std::vector<TVariableRole> roles;                   // one per variable, in table order
    std::optional<TMinimalForm> minDnf, minCnf;         // up to kMaxMinimizeVars variables
    std::optional<TMinimalForms> minDnfAll, minCnfAll;  // the first of each is minDnf, minCnf
    std::optional<std::vector<TCube>> primes;           // the сокращённая ДНФ
    std::optional<TFunction> dual;                      // with the long forms
    // The dual's formula, UTF-8, built from the expression when there is one;
    // unset too when the grammar does not read the expression (ReadFormula).
    bool fromExpression = false;
    std::optional<std::string> dualFormula;
};

// full asks for the long forms at any number of variables. expression is
// the tree of the expression the table was built from, null when the
// grammar does not read it; a function given by its vector has none.
TSummary Summarize(const TFunction& f, bool full,
                   std::optional<const TFormula*> expression = std::nullopt);

// Where the report goes. Its text arrives in pieces through `text`. Each
// row of a witness (the sets that show a Post class not to hold, the two
// sets that show a variable essential) arrives alone through `row`, in its
// place in the text: the row from 1 and the set's name to show for it
// (SetText), a link to the row perhaps; without `row` the name arrives as
// text.
//
// Each formula and each name of the report, a text in the expression
// language, goes through `formula` when it is set, for the receiver to write
// in another notation; it rewrites token by token, as a long form arrives in
// pieces split between its terms. The Russian prose around them never does.
struct TReportSink {
    TSink text;
    std::function<void(int64_t row, std::string_view set)> row;
    std::function<std::string(std::string_view language)> formula = nullptr;
};

// The report, handed over in pieces: a perfect form of 26 variables is
// gigabytes and is never held whole. Where the long forms are left out, the
// caller's hint says how its reader gets them.
void WriteSummary(const TFunction& f, const TSummary& summary, const TReportSink& out,
                  std::string_view longFormsHint = {});
// The same report as plain text.
void WriteSummary(const TFunction& f, const TSummary& summary, const TSink& out,
                  std::string_view longFormsHint = {});

}  // namespace tavrel::analysis
