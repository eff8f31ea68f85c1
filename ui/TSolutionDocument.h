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

// What a solution is worked out from, as the tool takes it, and the
// sections `tavrel-cli --solve` shows for it when none is asked for. Uses
// no widget.
struct TSolutionSource {
    analysis::TSolutionSource From;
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
    analysis::TWorkedSolution Worked;
    writers::TNotation Notation = writers::TNotation::Words;
    QString Html;
};
TSolutionDocument BuildSolution(
    const TSolutionSource& source, std::vector<analysis::TSection> sections,
    writers::TNotation notation = writers::TNotation::Words,
    analysis::TZhegalkinMethod method = analysis::TZhegalkinMethod::Triangle);

// The bytes `tavrel-cli --solve=SECTIONS --format=...` writes for the same
// function, with --symbols when the document is in symbols.
QByteArray SolutionBytes(const TSolutionDocument& document, writers::TDocumentFormat format);

// A file format the solution can be saved in, as the save dialog offers it.
struct TSolutionFormat {
    writers::TDocumentFormat Format;
    QString Filter;
    QString Suffix;
};
const std::vector<TSolutionFormat>& SolutionFormats();

// Writes the document whole or not at all; on failure false, with a Russian
// sentence naming the file and the reason.
bool SaveSolution(const TSolutionDocument& document, writers::TDocumentFormat format,
                  const QString& path, QString& error);

}  // namespace tavrel
