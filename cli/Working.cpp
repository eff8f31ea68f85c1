/*
 * Writes the working outputs: the --vars names, a table with part columns, one worked row, and the
 * stream of every difference between two tables. Each function reports its own refusal on standard
 * error and returns the exit status. Size limits are checked from a byte estimate before any large
 * text is built.
 */
#include "cli/Working.h"

#include <algorithm>
#include <iostream>

#include "analysis/Equivalence.h"
#include "analysis/FunctionInput.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Parts.h"
#include "engine/Utf8.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"
#include "writers/Json.h"
#include "writers/TableWriter.h"
#include "writers/WorkingText.h"

namespace tavrel::cli {
namespace {

// Said when a text the engine computes does not read as a formula, so it
// has no parts to show.
int NotAFormula(const char* what) {
    std::cerr << "tavrel-cli: " << writers::NotAFormulaReason(what) << "\n";
    return 1;
}

int TooLarge(const char* subject, uint64_t bytes) {
    std::cerr << "tavrel-cli: " << writers::WorkingTooLarge(subject, bytes) << "\n";
    return 1;
}

}  // namespace

std::optional<std::vector<std::string>> VariableOrder(const std::string& utf8, int& status) {
    // "--vars" labels the errors. On failure the usage error is reported, its status is stored
    // through status, and nothing is returned.
    analysis::TNamesInput read = analysis::ReadVariableNames(utf8, {"--vars", {}, {}, {}});
    if (!read.names) status = UsageError(read.error);
    return std::move(read.names);
}

int WriteChosenTable(const TSource& source, const TOptions& options, writers::TOutput& out) {
    std::optional<TPartColumns> parts;
    if (options.showParts) {
        if (!source.formula) return NotAFormula("промежуточные столбцы");
        // HeaderBytes estimates the size before the columns are built, so an oversized request is
        // refused without building them.
        if (const uint64_t bytes = TPartColumns::HeaderBytes(*source.formula);
            bytes > kWorkingTextLimit)
            return TooLarge("промежуточные столбцы заняли", bytes);
        parts.emplace(*source.formula);
    }
    // A null parts pointer tells the writer to leave out the part columns.
    writers::WriteTable(*source.table, options.format, out,
                        {parts ? &*parts : nullptr, options.only, NotationOf(options)});
    return 0;
}

int WriteWorkedRow(const TSource& source, const std::string& row, writers::TNotation notation,
                   writers::TOutput& out) {
    const int64_t rows = source.table->RowCount();
    int64_t n = 0;
    // Only 1 to 12 plain decimal digits pass, which keeps stoll from overflowing and refuses "",
    // "+3" and "-1". With 8 rows, "0" and "9" are refused.
    const bool number =
        !row.empty() && row.size() <= 12 &&
        std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) n = std::stoll(row);
    if (!number || n < 1 || n > rows)
        return UsageError("номер строки в --explain — от 1 до " + std::to_string(rows) +
                          ", а не «" + TerminalText(row) + "»");
    if (!source.formula) return NotAFormula("шаги вычисления");
    if (const uint64_t bytes = WorkedRowBytes(*source.formula); bytes > kWorkingTextLimit)
        return TooLarge("шаги вычисления заняли", bytes);
    // WorkRow takes the 0-based row, so --explain 1 is row 0.
    const auto worked = WorkRow(*source.formula, n - 1);
    if (!worked) return NotAFormula("шаги вычисления");
    out.Write(writers::WorkedRowText(*worked, notation));
    return 0;
}

int WriteAllDifferences(const TTruthTable& first, const TTruthTable& second,
                        const std::vector<std::string>& names, const TOptions& options,
                        writers::TOutput& out) {
    // The head names the first difference, so it waits for the first row.
    analysis::TDifference head;
    const auto writeHead = [&] {
        if (options.json) {
            out.Write(writers::EquivalenceJsonOpen(names, head));
        } else {
            out.Write(writers::ComparisonHead(names, head.row == 0));
        }
    };
    // The callback returns false once the output fails, which stops the walk over the rows early.
    analysis::ForEachDifference(first, second, [&](int64_t row, char a, char b) {
        const bool firstRow = head.row == 0;
        if (firstRow) {
            head = {row, a, b};
            writeHead();
        }
        if (options.json) {
            // Every JSON row after the first is preceded by a comma, inside the array left open by
            // the head.
            out.Write((firstRow ? "" : ",") + writers::DifferenceJson({row, a, b}).dump());
        } else {
            out.Write(writers::DifferenceLine(names, row, a, b, writers::kArgumentSides));
        }
        return out.state() == writers::TOutput::State::Ok;
    });
    // With no difference, the head is written after the walk, telling the reader the two are
    // equal.
    if (head.row == 0) writeHead();
    if (options.json) out.Write("]}\n");
    // Status 4 whenever any row differed.
    return head.row == 0 ? 0 : 4;
}

}  // namespace tavrel::cli
