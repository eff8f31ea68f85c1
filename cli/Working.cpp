#include "cli/Working.h"

#include <algorithm>
#include <bit>
#include <iostream>

#include "analysis/Equivalence.h"
#include "cli/SummaryJson.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Steps.h"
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

}  // namespace

std::optional<std::vector<std::string>> VariableOrder(const std::string& utf8, int& status) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(utf8.find(',', start), utf8.size());
        const std::string word = utf8.substr(start, end - start);
        std::string name;
        TCodecError error;
        if (!Utf8ToCp1251(word, name, error) || !IsVariableName(name = UpperCaseCyr(name))) {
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
    std::optional<TStepColumns> steps;
    if (options.steps) {
        if (!source.formula) return NotAFormula("столбцы подвыражений");
        steps.emplace(*source.formula);
    }
    writers::WriteTable(*source.table, options.format, out,
                        {steps ? &*steps : nullptr, options.only});
    return 0;
}

int WriteWorkedRow(const TSource& source, const std::string& row, writers::TOutput& out) {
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
    const auto worked = WorkRow(*source.formula, n - 1);
    if (!worked) return NotAFormula("шаги вычисления");
    out.Write(writers::WorkedRowText(*worked));
    return 0;
}

int WriteAllDifferences(const TTruthTable& first, const TSource& secondSource,
                        const std::vector<std::string>& names, const TOptions& options,
                        writers::TOutput& out) {
    // The union is the first's names, then the second's new ones: the
    // first's row r is every union row r << extra onwards, while the second
    // is built again in the union's order.
    TSource rebuilt;
    const TTruthTable* second = secondSource.table.get();
    if (second->VarNames() != names) {
        rebuilt = TableOfExpression(*options.second, {&names, false});
        if (!rebuilt.table) return rebuilt.status;
        second = rebuilt.table.get();
    }
    const int extra = static_cast<int>(names.size()) - first.VarCount();
    const int64_t rows = int64_t{1} << names.size();

    const analysis::TDifference firstDifference = analysis::FirstDifference(first, *second);
    if (options.json) {
        out.Write(EquivalenceJsonOpen(names, firstDifference));
    } else {
        out.Write(writers::ComparisonHead(names, firstDifference.row == 0));
    }
    bool firstRow = true;
    const auto report = [&](int64_t row, char a, char b) {
        if (options.json) {
            out.Write((firstRow ? "" : ",") + DifferenceJson({row, a, b}));
        } else {
            out.Write(writers::DifferenceLine(names, row, a, b));
        }
        firstRow = false;
    };
    if (!first.Bits().empty() && !second->Bits().empty()) {
        const auto& y = second->Bits();
        for (size_t w = 0; w < y.size() && out.state() == writers::TOutput::State::Ok; ++w) {
            uint64_t x = extra == 0 ? first.Bits()[w] : 0;
            if (extra >= 6)
                x = first.Value(static_cast<int32_t>(w >> (extra - 6))) == '1' ? ~uint64_t{0} : 0;
            for (int r = 0; r < 64 && extra > 0 && extra < 6; ++r) {
                const int64_t row = static_cast<int64_t>(w) * 64 + r;
                if (row < rows && first.Value(static_cast<int32_t>(row >> extra)) == '1')
                    x |= uint64_t{1} << r;
            }
            uint64_t d = x ^ y[w];
            if (rows < 64) d &= (uint64_t{1} << rows) - 1;
            for (; d != 0; d &= d - 1) {
                const int r = std::countr_zero(d);
                const bool one = (x >> r) & 1;
                report(static_cast<int64_t>(w) * 64 + r + 1, one ? '1' : '0', one ? '0' : '1');
            }
        }
    } else {
        for (int64_t row = 0; row < rows && out.state() == writers::TOutput::State::Ok; ++row) {
            const char a = first.Value(static_cast<int32_t>(row >> extra));
            const char b = second->Value(static_cast<int32_t>(row));
            if (a != b) report(row + 1, a, b);
        }
    }
    if (options.json) out.Write("]}\n");
    return firstDifference.row == 0 ? 0 : 4;
}

}  // namespace tavrel::cli
