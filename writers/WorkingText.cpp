#include "writers/WorkingText.h"

#include "engine/Cp1251.h"

namespace tavrel::writers {
namespace {

std::string RowLine(const char* lead, const std::vector<std::string>& names, int64_t row,
                    char first, char second, const TSides& sides) {
    return lead + std::to_string(row) + RowOfNames(names, row) + ": " + std::string(sides.first) +
           " = " + first + ", " + std::string(sides.second) + " = " + second + "\n";
}

}  // namespace

std::string WorkedRowText(const TWorkedRow& worked) {
    std::string text;
    for (const auto& line : worked.lines) text += Cp1251ToUtf8(line) + "\n";
    return text;
}

std::string RowOfNames(const std::vector<std::string>& names, int64_t row) {
    std::string text;
    for (size_t v = 0; v < names.size(); ++v)
        text += (v ? ", " : " (") + Cp1251ToUtf8(names[v]) + " = " +
                std::to_string(((row - 1) >> (names.size() - 1 - v)) & 1) +
                (v + 1 == names.size() ? ")" : "");
    return text;
}

std::string ComparisonHead(const std::vector<std::string>& names, bool equivalent) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + Cp1251ToUtf8(name);
    return std::string(equivalent ? "Выражения равносильны.\n" : "Выражения не равносильны.\n") +
           "Переменные: " + (names.empty() ? std::string("нет") : list) + "\n";
}

std::string ComparisonVerdict(const std::vector<std::string>& names, int64_t row, char first,
                              char second, const TSides& sides) {
    std::string verdict = ComparisonHead(names, row == 0);
    if (row != 0) verdict += RowLine("Первое различие — строка ", names, row, first, second, sides);
    return verdict;
}

std::string DifferenceLine(const std::vector<std::string>& names, int64_t row, char first,
                           char second, const TSides& sides) {
    return RowLine("Различие — строка ", names, row, first, second, sides);
}

std::string NotAFormulaReason(std::string_view what) {
    return "выражение вычисляется, но не читается как формула по правилам языка, поэтому " +
           std::string(what) + " не строятся";
}

}  // namespace tavrel::writers
