#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Solution.h"
#include "engine/Formula.h"
#include "engine/TruthTable.h"

namespace tavrel::cli {

// The table a run works on, or why there is none: status 1 for a refused
// expression, 2 for unusable input, with the text for standard error.
struct TSource {
    std::shared_ptr<const TTruthTable> table;
    int status = 0;
    std::string error;
    // Asked for with TSourceRequest::formula; unset when the grammar does
    // not read the expression as a formula.
    std::shared_ptr<const TFormula> formula;
    // The rows left free ("-" in a vector), a set bit each, laid out as
    // analysis::TFunction's bits; empty when every row is defined. The
    // table shows them as "-".
    TBitWords free;
};

struct TSourceRequest {
    // The variable columns in this order (engine bytes, upper-case), not in
    // the order of first appearance; a variable it lacks is status 2.
    const std::vector<std::string>* order = nullptr;
    bool formula = false;
    // A solution is refused past its variables before 2^n rows are built
    // for it: more variables than this are status 1, TooManyToSolve's text.
    int solvableUpTo = kEngineMaxVarCount;
    // The student's own operators, from textbook notation, for the formula
    // to keep (KeepSigns).
    const std::vector<TStudentSign>* signs = nullptr;
};

// Why --solve refuses a function of n variables, for standard error.
std::string TooManyToSolve(int n);

// The expression as typed, in UTF-8; its line breaks become the field's.
TSource TableOfExpression(const std::string& utf8, const TSourceRequest& request = {});

// A value vector: 2^n digits 0 and 1, or "-" for a free row, row 1 first,
// over *X1 to *Xn or the names given, which must be n. Spaces and
// underscores between digits only group them.
TSource TableOfVector(std::string_view digits, const std::vector<std::string>* names = nullptr,
                      int solvableUpTo = kEngineMaxVarCount);

// A function by the numbers of its rows, counted from 0 (the row's digits
// read in binary): the rows where F = 1 (minterms) or where F = 0
// (maxterms), exactly one of the two given, and the free rows (dontCare).
// Each list holds numbers separated by commas, and may be empty. There are
// as many variables as the names given, or else the fewest, at least one,
// that have a row for the largest number. The same source as the vector
// that says the same; a bad list is status 2.
struct TRowNumbers {
    const std::string* minterms = nullptr;
    const std::string* maxterms = nullptr;
    const std::string* dontCare = nullptr;
};
TSource TableOfNumbers(const TRowNumbers& numbers, const std::vector<std::string>* names = nullptr,
                       int solvableUpTo = kEngineMaxVarCount);

// Standard input, or any descriptor, read whole with read(2): a pipe or a
// file of text, not a device that never ends. Past kMaxInputBytes, or when
// it cannot be read (a directory, a closed descriptor), there is no text
// and `error` says why, for standard error with status 2.
inline constexpr size_t kMaxInputBytes = size_t{16} << 20;
struct TInput {
    std::optional<std::string> text;
    std::string error;
};
TInput ReadInput(int fd);

// What ran out when memory did: the table's column, with what it needed,
// when one could not be had; else the plain fact, with the cap on the
// address space when one is set.
std::string OutOfMemoryText();

// The function with its free rows, for the analysis; nullopt when there is
// no table or its values are not 0, 1 and "-".
std::optional<analysis::TPartialFunction> PartialFunctionOf(const TSource& source);

// Why an answer that needs every row defined is refused for a source with
// free rows; `option` names what was asked for.
std::string FreeRowsRefusal(std::string_view option, const TSource& source);

// An expression in textbook notation read into the language's text, or the
// refusal for standard error, its symbol marked, with status 1 (2 for text
// that is not UTF-8). A text read puts its hints, "Подсказка: ..." lines, on
// standard error at once.
struct TConverted {
    std::optional<std::string> text;  // UTF-8
    int status = 0;
    std::string error;
    // Where text has the student's ⊕ | ↓ as definitions, and the text with
    // those signs (TTextbookReading).
    std::vector<TStudentSign> signs;
    std::string signedText;
};
TConverted FromTextbook(const std::string& utf8);

}  // namespace tavrel::cli
