#include "cli/Working.h"

#include <algorithm>
#include <iostream>

#include "analysis/Equivalence.h"
#include "cli/SummaryJson.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Parts.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"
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

bool IsNameLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 ||
           c == 0xB8;  // А…я, Ё, ё
}

}  // namespace

std::optional<std::vector<std::string>> VariableOrder(const std::string& utf8, int& status) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(utf8.find(',', start), utf8.size());
        // Spaces after a comma only set the names apart; "*" may be left out
        // before a name that begins with a letter.
        const size_t first = std::min(utf8.find_first_not_of(" \t", start), end);
        const size_t last = utf8.find_last_not_of(" \t", end - 1);
        const std::string word =
            utf8.substr(first, last == std::string::npos || last < first ? 0 : last + 1 - first);
        std::string name;
        TCodecError error;
        const bool read = Utf8ToCp1251(word, name, error);
        if (read && !name.empty() && IsNameLetter(static_cast<unsigned char>(name[0])))
            name.insert(0, 1, '*');
        if (!read || !IsVariableName(name = UpperCaseCyr(name))) {
            status = UsageError("в --vars «" + word + "» — не имя переменной");
            return std::nullopt;
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            status = UsageError("в --vars переменная " + word + " названа дважды");
            return std::nullopt;
        }
        names.push_back(name);
        if (end == utf8.size()) break;
        start = end + 1;
    }
    if (static_cast<int>(names.size()) > kEngineMaxVarCount) {
        status = UsageError("в --vars " + std::to_string(names.size()) +
                            " имён, а таблица строится не более чем для " +
                            std::to_string(kEngineMaxVarCount) + " переменных");
        return std::nullopt;
    }
    return names;
}

int WriteChosenTable(const TSource& source, const TOptions& options, writers::TOutput& out) {
    std::optional<TPartColumns> parts;
    if (options.parts) {
        if (!source.formula) return NotAFormula("промежуточные столбцы");
        if (const uint64_t bytes = TPartColumns::HeaderBytes(*source.formula);
            bytes > kWorkingTextLimit)
            return TooLarge("промежуточные столбцы заняли", bytes);
        parts.emplace(*source.formula);
    }
    writers::WriteTable(*source.table, options.format, out,
                        {parts ? &*parts : nullptr, options.only, NotationOf(options)});
    return 0;
}

int WriteWorkedRow(const TSource& source, const std::string& row, writers::TNotation notation,
                   writers::TOutput& out) {
    const int64_t rows = source.table->RowCount();
    int64_t n = 0;
    const bool number =
        !row.empty() && row.size() <= 12 &&
        std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) n = std::stoll(row);
    if (!number || n < 1 || n > rows)
        return UsageError("номер строки в --explain — от 1 до " + std::to_string(rows) +
                          ", а не «" + row + "»");
    if (!source.formula) return NotAFormula("шаги вычисления");
    if (const uint64_t bytes = WorkedRowBytes(*source.formula); bytes > kWorkingTextLimit)
        return TooLarge("шаги вычисления заняли", bytes);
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
            out.Write(EquivalenceJsonOpen(names, head));
        } else {
            out.Write(writers::ComparisonHead(names, head.row == 0));
        }
    };
    analysis::ForEachDifference(first, second, [&](int64_t row, char a, char b) {
        const bool firstRow = head.row == 0;
        if (firstRow) {
            head = {row, a, b};
            writeHead();
        }
        if (options.json) {
            out.Write((firstRow ? "" : ",") + DifferenceJson({row, a, b}));
        } else {
            out.Write(writers::DifferenceLine(names, row, a, b, writers::kArgumentSides));
        }
        return out.state() == writers::TOutput::State::Ok;
    });
    if (head.row == 0) writeHead();
    if (options.json) out.Write("]}\n");
    return head.row == 0 ? 0 : 4;
}

}  // namespace tavrel::cli
