#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/Solution.h"
#include "engine/Formula.h"
#include "engine/TruthTable.h"
#include "writers/SolutionText.h"

namespace tavrel {

// What a solution is worked out from: the function of the table the window
// built, the table itself, and the expression's tree when the table comes
// from one (for the parts' columns of the table section). Uses no widget.
struct TSolutionSource {
    std::shared_ptr<const TTruthTable> Table;
    analysis::TPartialFunction Function;
    std::optional<TFormula> Formula;
    // The expression as the engine reads it, for the chain of laws, and the
    // column order chosen, which orders the chain's last form as --vars does.
    std::string Text;
    std::vector<std::string> Order;
    // The sections `tavrel-cli --solve` shows for it when none is asked for.
    std::vector<analysis::TSection> Applicable;
};

// Unset when the tool gives no solution for the table: values other than 0
// and 1, or more than kMaxSolutionVars variables. `expression` is the text
// the table was built from, or empty; `order` the column order chosen for
// it (upper-case Windows-1251 names), or empty.
std::optional<TSolutionSource> SolutionSourceOf(std::shared_ptr<const TTruthTable> table,
                                                const QString& expression,
                                                const std::vector<std::string>& order = {});

// The working of some sections and the HTML page that shows it, its
// formulas in the notation.
struct TSolutionDocument {
    std::vector<analysis::TSection> Sections;
    analysis::TSolution Solution;
    writers::TNotation Notation = writers::TNotation::Words;
    QString Html;
};
TSolutionDocument BuildSolution(const TSolutionSource& source,
                                std::vector<analysis::TSection> sections,
                                writers::TNotation notation = writers::TNotation::Words);

// The bytes `tavrel-cli --solve=SECTIONS --format=...` writes for the same
// function, with --symbols when the document is in symbols.
QByteArray SolutionBytes(const TSolutionSource& source, const TSolutionDocument& document,
                         writers::TDocumentFormat format);

// A file format the solution can be saved in, as the save dialog offers it.
struct TSolutionFormat {
    writers::TDocumentFormat Format;
    QString Filter;
    QString Suffix;
};
const std::vector<TSolutionFormat>& SolutionFormats();

// Writes the document whole or not at all; on failure false, with a Russian
// sentence naming the file and the reason.
bool SaveSolution(const TSolutionSource& source, const TSolutionDocument& document,
                  writers::TDocumentFormat format, const QString& path, QString& error);

}  // namespace tavrel
