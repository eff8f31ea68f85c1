#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    // --zhegalkin=…: how the solution finds the polynomial; unset for the triangle.
    std::optional<analysis::TZhegalkinMethod> zhegalkin;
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
    bool showParts = false;              // --steps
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

// What the command line gave, as the rules for combining options see it.
struct TCommandLine {
    TOptions options;
    std::optional<std::string> format;  // --format as written, before its mode is known
    // Two modes that cannot go together, in the order the refusal names them.
    std::optional<std::pair<TMode, TMode>> clash;
    // Where --help and --version write: standard output when unset.
    writers::TOutput::TWrite write;
};

// A way of combining options that is refused. In the message, {mode} stands
// for the mode's option, {given} for the option of the row numbers that give
// the function, {format} for --format's value and {clash} for the two modes.
struct TCombinationRule {
    bool (*holds)(const TCommandLine&);
    std::string_view message;
};

// In the order they are checked: the first that holds is the usage error.
std::span<const TCombinationRule> CombinationRules();

// Fills options from the command line, or returns the exit status when the
// command line ends the run (--help, --version, a usage error, which it has
// reported).
std::optional<int> ParseOptions(int argc, char** argv, TOptions& options,
                                writers::TOutput::TWrite write = nullptr);

// Reports a usage error on standard error; returns its exit status, 2.
int UsageError(const std::string& problem);

}  // namespace tavrel::cli
