#pragma once

// An expression brought to a minimal ДНФ or КНФ, or to its сокращённая ДНФ,
// by the laws of the algebra of logic: a chain of equivalent formulas, each
// from the one before by one law applied at one or more places, as a hand
// solution writes it: every implication replaced at once, a negation carried
// by De Morgan's law through every bracket below it with the double
// negations that makes gone, a product of sums multiplied out whole.
// Reordering terms or literals and regrouping a chain of AND or OR are never
// steps of their own.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Textbook.h"

namespace tavrel::analysis {

struct TFunction;

enum class TLawTarget { MinimalDnf, MinimalCnf, ReducedDnf };

// Above any bound no chain is made. The literals (variables and constants)
// and the negations are counted in the expression first, and the literals
// again in every formula of the chain. A stack of negations, however long,
// holds one literal, yet each pair of it is a step of its own.
inline constexpr int kMaxLawVars = 8;
inline constexpr int kMaxLawLiterals = 1000;
inline constexpr int kMaxLawNegations = 2 * kMaxLawLiterals;

struct TLawStep {
    std::string formula;  // UTF-8, canonical text
    std::string law;      // the law's JSON name; empty for the expression itself
    int count = 0;        // at how many places the law applies; 0 for the expression
    // The complement law as x AND NOT x = 0 (the law of contradiction) rather
    // than x OR NOT x = 1 (of the excluded middle): one JSON name, two book
    // names.
    bool contradiction = false;
    // The first formula with the student's own ⊕ | ↓ as signs (UTF-8, the
    // language's words and those signs), when the expression has any; the
    // next step, law "definition", writes them by their definitions, which
    // the first formula in the language's words already is.
    std::string signedFormula{};
    // The definition step: which operators it defined, in Russian ("суммы
    // по модулю 2 и стрелки Пирса").
    std::string defined{};
};

// The law of the step that writes the student's ⊕ | ↓ by their definitions.
inline constexpr std::string_view kDefinitionLaw = "definition";

struct TLawChain {
    bool ok = false;
    // Why there is no chain (UTF-8, Russian) when ok is false.
    std::string message;
    // The first is the expression with the brackets the user wrote; the
    // others keep only the brackets their reading needs.
    std::vector<TLawStep> steps;
    int literals = 0;  // of the last formula
    // The chain ends at a constant: the expression is identically true
    // (1) or false (0); -1 otherwise.
    int constant = -1;
};

// `expression` as the input field holds it (Windows-1251). Refused when the
// grammar does not read it as a formula, past kMaxLawVars variables, past
// kMaxLawLiterals literals or kMaxLawNegations negations, or once a formula
// of the chain would pass kMaxLawLiterals literals. The form
// reached lists its literals in the order of `order` (upper-case
// Windows-1251 names, as a table's column order takes them) when given, by
// name otherwise; names the expression lacks are passed over.
// `signs`: where the student's own ⊕ | ↓ stand in the expression, from
// textbook notation (TTextbookReading), for the first formula to show.
TLawChain LawChain(std::string_view expression, TLawTarget target,
                   const std::vector<std::string>* order = nullptr,
                   const std::vector<TStudentSign>& signs = {});

// The chain of a function given by its values: it starts from the СДНФ
// ("FALSE" when F = 0 in every row), as a hand solution does.
TLawChain LawChainOfFunction(const TFunction& f, TLawTarget target,
                             const std::vector<std::string>* order = nullptr);

// The law's Russian name as a chain shows it ("закон де Моргана"); empty
// for an unknown name. `contradiction` picks the complement law's name for
// x AND NOT x = 0.
std::string LawName(std::string_view law, bool contradiction = false);
// The names of every law, in the order a textbook lists them.
const std::vector<std::string>& LawNames();

}  // namespace tavrel::analysis
