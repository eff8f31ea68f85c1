#pragma once

// The options that show the working: the parts' columns, a worked row, the
// variables' order, the rows of one value and every difference.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Source.h"
#include "writers/Notation.h"
#include "writers/Output.h"

namespace tavrel::cli {

// How the formulas and names are written.
inline writers::TNotation NotationOf(const TOptions& options) {
    return options.symbols ? writers::TNotation::Symbols : writers::TNotation::Words;
}

// The names of --vars in the engine's bytes and spelling, or the usage
// error's status once it has been reported.
std::optional<std::vector<std::string>> VariableOrder(const std::string& utf8, int& status);

// The table with --steps, --only and --symbols; the status before the output
// is flushed.
int WriteChosenTable(const TSource& source, const TOptions& options, writers::TOutput& out);

// --explain: the worked row; the status before the output is flushed.
int WriteWorkedRow(const TSource& source, const std::string& row, writers::TNotation notation,
                   writers::TOutput& out);

// --equiv --all: every row where the two differ, over `names`, the union in
// its order.
int WriteAllDifferences(const TTruthTable& first, const TTruthTable& second,
                        const std::vector<std::string>& names, const TOptions& options,
                        writers::TOutput& out);

}  // namespace tavrel::cli
