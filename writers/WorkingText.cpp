/*
 * Builds the Russian UTF-8 texts of the working: a worked row's lines, a comparison's head and
 * verdict with the first differing row, and refusals that state sizes. Every name arrives as the
 * engine's CP1251 bytes and goes through Cp1251ToUtf8, then TerminalText. ComparisonVerdict builds
 * on ComparisonHead and RowLine, and RowLine builds on RowOfNames.
 */
#include "writers/WorkingText.h"

#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "engine/Utf8.h"

namespace tavrel::writers {
namespace {

// One line: the lead, the row number, its variables' digits, then each side's name with its value
// for that row.
std::string RowLine(const char* lead, const std::vector<std::string>& names, int64_t row,
                    char first, char second, const TSides& sides) {
    return lead + std::to_string(row) + RowOfNames(names, row) + ": " + std::string(sides.first) +
           " = " + first + ", " + std::string(sides.second) + " = " + second + "\n";
}

}  // namespace

std::string WorkedRowText(const TWorkedRow& worked, TNotation notation) {
    std::string text;
    // The student's own ⊕ | ↓ show in symbols; the words write them by
    // their definitions.
    if (notation == TNotation::Symbols && !worked.signedLines.empty()) {
        for (const auto& line : worked.signedLines) text += TerminalText(SymbolText(line)) + "\n";
        return text;
    }
    for (const auto& line : worked.lines)
        text += TerminalText(InNotation(Cp1251ToUtf8(line), notation)) + "\n";
    return text;
}

std::string RowOfNames(const std::vector<std::string>& names, int64_t row) {
    std::string text;
    for (size_t v = 0; v < names.size(); ++v)
        text += (v ? ", " : " (") + TerminalText(Cp1251ToUtf8(names[v])) + " = " +
                std::to_string(((row - 1) >> (names.size() - 1 - v)) & 1) +
                (v + 1 == names.size() ? ")" : "");
    return text;
}

std::string ComparisonHead(const std::vector<std::string>& names, bool equivalent) {
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + TerminalText(Cp1251ToUtf8(name));
    return std::string(equivalent ? "Выражения равносильны.\n" : "Выражения не равносильны.\n") +
           "Переменные: " + (names.empty() ? std::string("нет") : list) + "\n";
}

std::string ComparisonVerdict(const std::vector<std::string>& names, int64_t row, char first,
                              char second, const TSides& sides) {
    // A row of 0 means no difference, so the head says the expressions are equivalent and no row
    // line follows.
    std::string verdict = ComparisonHead(names, row == 0);
    if (row != 0) verdict += RowLine("Первое различие — строка ", names, row, first, second, sides);
    return verdict;
}

std::string DifferenceLine(const std::vector<std::string>& names, int64_t row, char first,
                           char second, const TSides& sides) {
    return RowLine("Различие — строка ", names, row, first, second, sides);
}

namespace {

// A size as a reader takes it in: whole KiB or MiB, or GiB to a tenth.
std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kKiB = 1024, kMiB = kKiB * 1024, kGiB = kMiB * 1024;
    // Each unit rounds up, so 1025 bytes shows as 2 КиБ.
    if (bytes < kMiB) return std::to_string((bytes + kKiB - 1) / kKiB) + " КиБ";
    if (bytes < kGiB) return std::to_string((bytes + kMiB - 1) / kMiB) + " МиБ";
    // Tenths also round up, with a comma as the decimal sign: exactly 1.5 GiB gives 15 tenths,
    // "1,5 ГиБ".
    const uint64_t tenths = (bytes * 10 + kGiB - 1) / kGiB;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " ГиБ";
}

}  // namespace

std::string WorkingTooLarge(std::string_view subject, uint64_t bytes) {
    return std::string(subject) + " бы " + SizeText(bytes) + " текста, а можно не больше " +
           SizeText(kWorkingTextLimit);
}

std::string OutOfMemory(uint64_t columnBytes) {
    return "не хватает памяти: одному столбцу таблицы нужно " + SizeText(columnBytes);
}

std::string NotAFormulaReason(std::string_view what) {
    return "выражение вычисляется, но не читается как формула по правилам языка, поэтому " +
           std::string(what) + " не строятся";
}

}  // namespace tavrel::writers
