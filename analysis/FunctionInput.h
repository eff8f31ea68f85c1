#pragma once

// A function typed by its values rather than by an expression: a value
// vector, or the numbers of its rows, with the variables' names. Both the
// command-line tool and the window read them here, so that the same text
// gives the same table and the same refusal.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Solution.h"
#include "engine/TruthTable.h"

namespace tavrel::analysis {

// How a refusal names the place each piece was typed in: "в " + label
// starts the sentence ("в --minterms номер 5 повторён").
struct TInputLabels {
    std::string_view names;     // the list of variable names
    std::string_view minterms;  // the rows where F = 1
    std::string_view maxterms;  // the rows where F = 0
    std::string_view dontCare;  // the free rows
};

// Which piece of the input a refusal is about.
enum class TInputPiece { None, Vector, Names, Values, DontCare };

// The table read, or the Russian sentence saying why there is none.
struct TFunctionInput {
    std::shared_ptr<const TTruthTable> table;
    // The rows left free ("-"), a set bit each, laid out as TFunction's
    // bits; empty when every row is defined. The table shows them as "-".
    TBitWords free;
    std::string error;  // UTF-8; empty when there is a table
    // The vector's character the refusal names, from 0, when it names one;
    // what comes before it is ASCII, so bytes and characters agree.
    std::optional<size_t> errorAt;
    TInputPiece refused = TInputPiece::None;
    // How many variables the function has, once that is known. Asked to
    // build only up to fewer, a reader stops there: no table and no error.
    int varCount = 0;
};

// A value vector: 2^n digits 0 and 1, or "-" for a free row, row 1 first,
// over *X1 to *Xn or the names given (engine bytes), which must be n.
// Spaces and underscores between digits only group them; a refusal names
// the place of the first character that is not a digit, counted from 1.
TFunctionInput ReadVector(std::string_view typed, const std::vector<std::string>* names,
                          const TInputLabels& labels, int buildUpTo = kEngineMaxVarCount);

// A function by the numbers of its rows, counted from 0: the rows where
// F = 1 (minterms) or where F = 0 (maxterms), exactly one of the two given,
// and the free rows (dontCare). Each list holds numbers separated by
// commas, and may be empty. There are as many variables as the names
// given, or else the fewest, at least one, that have a row for the largest
// number. The same table as the vector that says the same.
struct TRowNumbers {
    const std::string* minterms = nullptr;
    const std::string* maxterms = nullptr;
    const std::string* dontCare = nullptr;
};
TFunctionInput ReadRowNumbers(const TRowNumbers& numbers, const std::vector<std::string>* names,
                              const TInputLabels& labels, int buildUpTo = kEngineMaxVarCount);

// Variable names separated by commas, in UTF-8; "*" may be left out before
// a name that begins with a letter. The names come back as the engine
// writes them (Windows-1251, upper-case), or an error.
struct TNamesInput {
    std::optional<std::vector<std::string>> names;
    std::string error;
};
TNamesInput ReadVariableNames(const std::string& utf8, const TInputLabels& labels);

// The function with its free rows; nullopt when its values are not 0, 1
// and "-".
std::optional<TPartialFunction> PartialFunctionOf(const TTruthTable& table, const TBitWords& free);

}  // namespace tavrel::analysis
