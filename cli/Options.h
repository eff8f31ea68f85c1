#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/Laws.h"
#include "analysis/Solution.h"
#include "writers/SolutionText.h"
#include "writers/TableWriter.h"

namespace tavrel::cli {

using writers::TFormat;

enum class TMode { Table, Summary, Equiv, System, Convert, Solve, Laws };

struct TOptions {
    TMode mode = TMode::Table;
    TFormat format = TFormat::Table;  // for TMode::Table
    bool json = false;                // for the summary and the comparison
    writers::TDocumentFormat document = writers::TDocumentFormat::Text;  // for --solve
    // --solve=…: the sections asked for; empty for every one that applies.
    std::vector<analysis::TSection> sections;
    bool full = false;
    bool bom = false;      // --bom: CSV for a spreadsheet program
    bool symbols = false;  // --symbols: formulas and names in writers::TNotation::Symbols
    // --notation=textbook: every expression is read from the books' symbols
    // into the language before anything else sees it.
    bool textbook = false;
    std::optional<std::string> expression;
    std::vector<std::string> others;    // --system: the expressions after the first
    std::optional<std::string> second;  // --equiv
    std::optional<std::string> vector;  // --vector; "-" reads standard input
    // --minterms, --maxterms, --dont-care: row numbers from 0.
    std::optional<std::string> minterms, maxterms, dontCare;

    // Showing the working.
    bool parts = false;                  // --steps
    std::optional<std::string> explain;  // --explain=N, checked once the rows are known
    std::optional<std::string> vars;     // --vars=NAME,...
    char only = 0;                       // --only=0 or --only=1
    bool all = false;                    // --equiv --all
    // --laws[=dnf|cnf]: the chain of laws; with --equiv, to the сокращённая ДНФ.
    std::optional<analysis::TLawTarget> laws;
};

// The function is given by its values (--vector or row numbers), not by an
// expression.
inline bool GivenByValues(const TOptions& options) {
    return options.vector || options.minterms || options.maxterms;
}

extern const std::string kUsage;

// Fills options from the command line, or returns the exit status when the
// command line ends the run (--help, --version, a usage error, which it has
// reported).
std::optional<int> ParseOptions(int argc, char** argv, TOptions& options);

// Reports a usage error on standard error; returns its exit status, 2.
int UsageError(const std::string& problem);

}  // namespace tavrel::cli
