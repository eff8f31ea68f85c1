/*
 * Gathers expressions from the arguments or from standard input, builds each one's truth table,
 * and turns it into a mask of the Post classes it lies outside, with bit k for class k.
 * SystemAnswer drives the run: Expressions collects the texts, Judge gives each mask, and the
 * masks are ORed so that Missing can name the classes no function leaves. SmallestBasis and
 * AllBases work from the per-function masks, and the text or JSON writer formats the result. The
 * first expression that fails stops the run with its status, and the answer is left unset.
 */
#include "cli/System.h"

#include <unistd.h>

#include <bit>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analysis/Analysis.h"
#include "analysis/Post.h"
#include "cli/Source.h"
#include "cli/Working.h"
#include "engine/Cp1251.h"
#include "engine/Utf8.h"
#include "writers/Notation.h"

namespace tavrel::cli {
namespace {

using analysis::kPostClassCount;
using analysis::PostClassName;
using nlohmann::ordered_json;

// One row of the answer: the text shown for a function, and its class mask, where a set bit k
// means the function lies outside class k.
struct TJudged {
    std::string expression;  // as typed
    unsigned outside = 0;
};

// The expressions given, or nullopt once the refusal to read standard
// input is written.
std::optional<std::vector<std::string>> Expressions(const TOptions& options) {
    std::vector<std::string> list;
    // An expression on the command line means standard input is never read, and the other
    // arguments follow it in their given order.
    if (options.expression) {
        list.push_back(*options.expression);
        list.insert(list.end(), options.others.begin(), options.others.end());
        return list;
    }
    // When reading fails, the reason is reported here and nullopt makes SystemAnswer return 2.
    const TInput input = ReadInput(STDIN_FILENO);
    if (!input.text) {
        std::cerr << "tavrel-cli: " << input.error << "\n";
        return std::nullopt;
    }
    std::istringstream lines(*input.text);
    for (std::string line; std::getline(lines, line);) {
        // Drops the CR of a CR LF line end, so "a & b\r" is judged as "a & b"; lines of only
        // spaces and tabs are skipped, not refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) list.push_back(line);
    }
    return list;
}

// Each over its own variables, one table at a time: only the five answers
// are kept.
int Judge(const std::string& expression, size_t position, unsigned& outside) {
    // A refused expression passes up its own status and error, headed by its 1-based position in
    // the list.
    const TSource source = TableOfExpression(expression);
    if (!source.table) {
        std::cerr << "Выражение " << position << ":\n" << source.error;
        return source.status;
    }
    const auto f = analysis::FunctionOf(*source.table);
    // FunctionOf gives nothing when the F column has digits other than 0 and 1, and Post's classes
    // are not defined for such a table.
    if (!f) {
        std::cerr << "Выражение " << position
                  << ":\ntavrel-cli: классы Поста определены для функции со значениями 0 и 1, "
                     "а в столбце F есть другие цифры\n";
        return 1;
    }
    outside =
        analysis::ClassesOutside(analysis::PostClasses(*f, analysis::ZhegalkinCoefficients(*f)));
    return 0;
}

// The classes that hold every function.
std::vector<std::string> Missing(unsigned outsideAny) {
    std::vector<std::string> names;
    // A clear bit in the OR of all masks means no function lies outside that class. With
    // outsideAny = 0b10110, classes 0 and 3 are named.
    for (int k = 0; k < kPostClassCount; ++k)
        if (!(outsideAny >> k & 1)) names.emplace_back(PostClassName(k));
    return names;
}

std::string Text(const std::vector<TJudged>& judged, unsigned outsideAny,
                 const std::optional<std::vector<size_t>>& basis, const analysis::TBases& bases) {
    // The number column is the digit count of the list size plus 2, and at least 4: 9 expressions
    // give 4, and 150 give 5.
    const size_t width = std::max<size_t>(std::to_string(judged.size()).size() + 2, 4);
    const auto pad = [](std::string s, size_t to) {
        // Pads by terminal columns, not bytes, so the two-byte "№" counts as one. A text that is
        // already as wide as the column still gets one space.
        const size_t columns = Utf8Columns(s);
        return s.append(columns < to ? to - columns : 1, ' ');
    };
    std::string text = pad("№", width) + "T0  T1  S   M   L   Выражение\n";
    for (size_t i = 0; i < judged.size(); ++i) {
        text += pad(std::to_string(i + 1), width);
        for (int k = 0; k < kPostClassCount; ++k)
            text += judged[i].outside >> k & 1 ? "−   " : "+   ";
        text += TerminalText(judged[i].expression) + "\n";
    }
    // With no basis the system is incomplete, and the classes that hold every function are named.
    if (!basis) {
        std::string list;
        for (const auto& name : Missing(outsideAny)) list += (list.empty() ? "" : ", ") + name;
        return text + "Система не полна: все функции входят в " + list + "\n";
    }
    text += "Система полна\n";
    std::string list;
    for (size_t i = 0; i < basis->size(); ++i)
        list += (i == 0                   ? ""
                 : i + 1 == basis->size() ? " и "
                                          : ", ") +
                std::to_string((*basis)[i] + 1);
    text += "Базис: " + std::string(basis->size() == 1 ? "функция " : "функции ") + list + "\n";
    std::string all;
    for (const auto& b : bases.bases) {
        all += all.empty() ? "{" : ", {";
        for (size_t i = 0; i < b.size(); ++i) all += (i ? ", " : "") + std::to_string(b[i] + 1);
        all += "}";
    }
    text += "Базисы: " + all + "\n";
    // When the list of bases is cut short, its length is reported as both the count exceeded and
    // the count shown.
    if (bases.more)
        text += "Базисов больше " + std::to_string(bases.bases.size()) + ", показаны первые " +
                std::to_string(bases.bases.size()) + "\n";
    return text;
}

std::string Json(const std::vector<TJudged>& judged, unsigned outsideAny,
                 const std::optional<std::vector<size_t>>& basis, const analysis::TBases& bases) {
    ordered_json functions = ordered_json::array();
    for (const auto& j : judged) {
        ordered_json row = {{"expression", j.expression}};
        for (int k = 0; k < kPostClassCount; ++k)
            row[std::string(PostClassName(k))] = !(j.outside >> k & 1);
        functions.push_back(std::move(row));
    }
    ordered_json j;
    j["functions"] = std::move(functions);
    j["complete"] = basis.has_value();
    j["missing"] = Missing(outsideAny);
    // "basis" is null, not an empty array, when the system is incomplete. Positions are 1-based in
    // both "basis" and "bases".
    if (basis) {
        std::vector<size_t> positions;
        for (size_t i : *basis) positions.push_back(i + 1);
        j["basis"] = positions;
    } else {
        j["basis"] = nullptr;
    }
    ordered_json all = ordered_json::array();
    for (const auto& b : bases.bases) {
        std::vector<size_t> positions;
        for (size_t i : b) positions.push_back(i + 1);
        all.push_back(positions);
    }
    j["bases"] = std::move(all);
    j["bases_more"] = bases.more;
    // Compact output with non-ASCII kept as UTF-8. Invalid UTF-8 is replaced rather than thrown
    // on.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

int SystemAnswer(const TOptions& options, std::string& answer) {
    // As for one expression: nobody types a list at a prompt never shown.
    if (!options.expression && isatty(STDIN_FILENO))
        return UsageError("не заданы выражения: дайте их аргументами или на стандартный ввод");
    const auto given = Expressions(options);
    // Expressions has already reported the read failure.
    if (!given) return 2;
    const std::vector<std::string>& expressions = *given;
    if (expressions.empty()) return UsageError("для --system нужно хотя бы одно выражение");
    std::vector<TJudged> judged;
    std::vector<unsigned> outside;
    unsigned outsideAny = 0;
    for (size_t i = 0; i < expressions.size(); ++i) {
        TJudged j{expressions[i], 0};
        // Shown in symbols with the student's own ⊕ | ↓, as typed.
        std::string shown = j.expression;
        if (options.textbook) {
            // Judged and shown in the language, as every other output is.
            TConverted converted = FromTextbook(j.expression);
            if (!converted.text) {
                std::cerr << "Выражение " << i + 1 << ":\n" << converted.error;
                return converted.status;
            }
            j.expression = std::move(*converted.text);
            shown = std::move(converted.signedText);
        }
        if (const int status = Judge(j.expression, i + 1, j.outside)) return status;
        // Under symbols, the shown text (the typed one, or the converted one from textbook
        // notation) is rewritten in symbols. Otherwise the judged text stays.
        if (options.symbols) j.expression = writers::SymbolText(shown);
        outsideAny |= j.outside;
        outside.push_back(j.outside);
        judged.push_back(std::move(j));
    }
    // Both searches use the per-function masks in input order. Their indices are 0-based, and the
    // writers add 1.
    const auto basis = analysis::SmallestBasis(outside);
    const analysis::TBases bases = analysis::AllBases(outside);
    answer = options.json ? Json(judged, outsideAny, basis, bases)
                          : Text(judged, outsideAny, basis, bases);
    return 0;
}

}  // namespace tavrel::cli
