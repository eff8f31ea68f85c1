#include "cli/Source.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "analysis/Analysis.h"
#include "analysis/FunctionInput.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"
#include "engine/Textbook.h"
#include "engine/Utf8.h"
#include "engine/VarOrder.h"
#include "writers/WorkingText.h"

namespace tavrel::cli {
namespace {

// Lines typed on a terminal or kept in a file end in LF; in the input field
// every line break is CR LF.
std::string WithFieldLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// A message's CR LF line breaks as a terminal's LF.
std::string WithUnixLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// A refused line is echoed with its marked characters under a row of "^";
// a long line is cut to about this many columns around the mark, as one
// line of a terminal shows.
constexpr size_t kEchoColumns = 80;

// The columns a character of the echo takes: a combining mark sits on the
// character before it.
size_t EchoWidth(std::string_view column) {
    size_t width = 0;
    for (size_t i = 0; i < column.size(); i = Utf8CharEnd(column, i)) {
        const auto lead = static_cast<unsigned char>(column[i]);
        const bool combining = i + 1 < column.size() && (lead == 0xCC || lead == 0xCD) &&
                               (lead == 0xCC || static_cast<unsigned char>(column[i + 1]) < 0xB0);
        width += !combining;
    }
    return width;
}

// `columns` holds one character of the text each, as the terminal's escaper
// shows it, which may take several columns; the mark covers `length` of
// them from `at`.
std::string MarkedEcho(const std::vector<std::string>& columns, size_t at, size_t length) {
    size_t start = 0, end = columns.size();
    if (end > kEchoColumns) {
        const size_t room = kEchoColumns > length ? (kEchoColumns - length) / 2 : 0;
        start = at > room ? at - room : 0;
        end = std::min(columns.size(), start + kEchoColumns);
        start = end - std::min(end, kEchoColumns);
    }
    const bool cutBefore = start > 0, cutAfter = end < columns.size();
    std::string text = std::string("    ") + (cutBefore ? "…" : "");
    for (size_t i = start; i < end; ++i) text += columns[i];
    text += std::string(cutAfter ? "…" : "") + '\n';
    if (at < start || at > end) return text;
    size_t before = cutBefore, marked = 0;
    for (size_t i = start; i < at; ++i) before += EchoWidth(columns[i]);
    for (size_t i = at; i < std::min(at + length, end); ++i) marked += EchoWidth(columns[i]);
    return text + "    " + std::string(before, ' ') +
           std::string(std::max<size_t>(marked, 1), '^') + '\n';
}

// Whether the word at `at` of the tidied text stands where an operand
// belongs: at the start, after a bracket or after an operator word.
bool OperandPlace(std::string_view shown, size_t at) {
    size_t end = at;
    while (end > 0 && (shown[end - 1] == ' ' || shown[end - 1] == '\r' || shown[end - 1] == '\n'))
        --end;
    if (end == 0 || shown[end - 1] == '(') return true;
    size_t begin = end;
    while (begin > 0 && shown[begin - 1] != ' ' && shown[begin - 1] != '\n' &&
           shown[begin - 1] != '(' && shown[begin - 1] != ')')
        --begin;
    const std::string before = UpperCaseCyr(shown.substr(begin, end - begin));
    return before == "NOT" || before == "AND" || before == "OR" || before == "->" ||
           before == "<->";
}

// The line that names the fix for a refused word written as a book writes
// it, in UTF-8; empty when the word holds nothing a book would write.
std::string TextbookHint(std::string_view utf8Word, bool operandPlace) {
    const std::string tail = " или задайте --notation=textbook.\n";
    static const struct {
        std::string_view symbol, word;
    } kWords[] = {
        {"<=>", "<->"}, {"=>", "->"}, {"→", "->"},  {"⇒", "->"},  {"⊃", "->"},
        {"↔", "<->"},   {"⇔", "<->"}, {"≡", "<->"}, {"¬", "NOT"}, {"!", "NOT"},
        {"∧", "AND"},   {"&", "AND"}, {"·", "AND"}, {"∨", "OR"},  {"+", "OR"},
    };
    for (const auto& w : kWords)
        if (utf8Word.find(w.symbol) != std::string_view::npos)
            return "Подсказка: вместо «" + std::string(w.symbol) + "» пишите " +
                   std::string(w.word) + tail;
    static const struct {
        std::string_view symbol, expansion;
    } kExpansions[] = {
        {"⊕", "NOT (*X <-> *Y)"}, {"≢", "NOT (*X <-> *Y)"}, {"|", "NOT (*X AND *Y)"},
        {"↑", "NOT (*X AND *Y)"}, {"↓", "NOT (*X OR *Y)"},
    };
    for (const auto& e : kExpansions)
        if (utf8Word.find(e.symbol) != std::string_view::npos)
            return "Подсказка: x " + std::string(e.symbol) + " y пишется " +
                   std::string(e.expansion) + tail;
    // A bar over a letter comes as a combining mark, refused as a character
    // of its own; a stroke after an operand is a word the engine does not know.
    if (utf8Word.find("\u0304") != std::string_view::npos ||
        utf8Word.find("\u0305") != std::string_view::npos)
        return "Подсказка: x̄ (черта над буквой) пишется NOT *X" + tail;
    if (utf8Word.find('\'') != std::string_view::npos && !utf8Word.starts_with("*"))
        return "Подсказка: x' пишется NOT *X" + tail;
    // A word of its own: what it means depends on where it stands.
    if (utf8Word == "~" || (utf8Word.starts_with("~") && operandPlace))
        return std::string("Подсказка: вместо «~» пишите ") + (operandPlace ? "NOT" : "<->") + tail;
    if (utf8Word == "*") return "Подсказка: вместо «*» пишите AND" + tail;
    if (utf8Word == "1" || utf8Word == "0")
        return "Подсказка: вместо «" + std::string(utf8Word) + "» пишите " +
               (utf8Word == "1" ? "TRUE" : "FALSE") + tail;
    return {};
}

// The same for a word of letters and digits with no "*", where a variable
// would stand.
std::string NameHint(std::string_view word, bool operandPlace) {
    if (!operandPlace || word.empty() || !IsNameLetter(static_cast<unsigned char>(word[0])))
        return {};
    for (const char c : word)
        if (!IsNameLetter(static_cast<unsigned char>(c)) && !(c >= '0' && c <= '9')) return {};
    // Not where the name would hold an operator word, as *XOR would.
    const std::string name = "*" + UpperCaseCyr(word);
    if (!IsVariableName(name)) return {};
    return "Подсказка: имя переменной начинается с «*»: " + Cp1251ToUtf8(name) + " вместо " +
           Cp1251ToUtf8(word) + ", или задайте --notation=textbook.\n";
}

// What the tool prints on refusal, in UTF-8: the message line by line and,
// after an unknown word, the expression with the word marked under it and,
// for a word as a book would write it, a hint.
std::string RefusalText(const TBuildOutcome& outcome) {
    std::string text = WithUnixLineBreaks(Cp1251ToUtf8(outcome.Message)) + '\n';
    if (outcome.Message == msg::UnknownOperator()) {
        const std::string& shown = *outcome.TidiedText;
        const std::string& word = *outcome.TokenToSelect;
        std::vector<std::string> columns;
        for (const char c : shown)
            columns.push_back(TerminalText(Cp1251ToUtf8(std::string_view(&c, 1))));
        // One Windows-1251 byte is one character, so positions are columns.
        const int at = FindWholeWord(shown, word, 0, static_cast<int>(shown.size()));
        text += MarkedEcho(columns, at >= 0 ? static_cast<size_t>(at) : columns.size() + 1,
                           word.size());
        const bool operand = at >= 0 && OperandPlace(shown, static_cast<size_t>(at));
        std::string hint = TextbookHint(Cp1251ToUtf8(word), operand);
        // The engine upper-cases the word it names; the hint quotes it as typed.
        if (hint.empty() && at >= 0)
            hint = NameHint(std::string_view(shown).substr(static_cast<size_t>(at), word.size()),
                            operand);
        text += hint;
    }
    return text;
}

}  // namespace

std::string TooManyToSolve(int n) {
    return "tavrel-cli: решение строится для функций не более чем " +
           std::to_string(analysis::kMaxSolutionVars) + " переменных (здесь " + std::to_string(n) +
           ")\n";
}

TSource TableOfExpression(const std::string& utf8, const TSourceRequest& request) {
    std::string text;
    TCodecError codecError;
    if (!Utf8ToCp1251(utf8, text, codecError)) {
        std::string error = WithUnixLineBreaks(CodecErrorMessage(codecError, utf8)) + "\n";
        if (codecError.kind == TCodecError::Unmappable) {
            const size_t end = Utf8CharEnd(utf8, codecError.offset);
            const std::string symbol = utf8.substr(codecError.offset, end - codecError.offset);
            error += TextbookHint(symbol, false);
        }
        return {nullptr, codecError.kind == TCodecError::InvalidUtf8 ? 2 : 1, error, nullptr, {}};
    }

    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, WithFieldLineBreaks(text));
    if (outcome.Status == TBuildOutcome::TStatus::Checked && request.order) {
        if (const auto missing = OrderVariables(state, outcome, *request.order))
            return {nullptr,
                    2,
                    "tavrel-cli: в списке --vars нет переменной " +
                        TerminalText(Cp1251ToUtf8(*missing)) + " из выражения\n",
                    nullptr,
                    {}};
    }
    if (outcome.Status == TBuildOutcome::TStatus::Checked &&
        static_cast<int>(outcome.VarNames.size()) > request.solvableUpTo)
        return {nullptr, 1, TooManyToSolve(static_cast<int>(outcome.VarNames.size())), nullptr, {}};
    std::shared_ptr<const TFormula> formula;
    if (outcome.Status == TBuildOutcome::TStatus::Checked && request.formula)
        if (auto read = ReadFormula(state, *outcome.TidiedText)) {
            if (request.signs) KeepSigns(*read, *request.signs);
            formula = std::make_shared<const TFormula>(std::move(*read));
        }
    EvaluateRows(state, outcome);
    if (outcome.Status != TBuildOutcome::TStatus::Built)
        return {nullptr, 1, RefusalText(outcome), nullptr, {}};
    return {std::move(outcome.Table), 0, {}, std::move(formula), {}};
}

namespace {

// The tool's refusals name its options.
constexpr analysis::TInputLabels kOptionLabels{"--vars", "--minterms", "--maxterms", "--dont-care"};

TSource SourceOf(analysis::TFunctionInput input) {
    if (!input.table && input.error.empty())  // more variables than asked to build for
        return {nullptr, 1, TooManyToSolve(input.varCount), nullptr, {}};
    if (!input.table) return {nullptr, 2, std::move(input.error), nullptr, {}};
    return {std::move(input.table), 0, {}, nullptr, std::move(input.free)};
}

}  // namespace

TSource TableOfVector(std::string_view typed, const std::vector<std::string>* names,
                      int solvableUpTo) {
    return SourceOf(analysis::ReadVector(typed, names, kOptionLabels, solvableUpTo));
}

TSource TableOfNumbers(const TRowNumbers& given, const std::vector<std::string>* names,
                       int solvableUpTo) {
    return SourceOf(analysis::ReadRowNumbers({given.minterms, given.maxterms, given.dontCare},
                                             names, kOptionLabels, solvableUpTo));
}

TInput ReadInput(int fd) {
    std::string text;
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n == 0) return {std::move(text), {}};
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = errno == EISDIR  ? "это каталог"
                                    : errno == EBADF ? "он закрыт"
                                                     : std::string(std::strerror(errno));
            return {std::nullopt, "стандартный ввод не читается: " + why};
        }
        // A device such as /dev/zero never ends: the cap stops it early.
        if (text.size() + static_cast<size_t>(n) > kMaxInputBytes)
            return {std::nullopt, "на стандартном вводе больше " +
                                      std::to_string(kMaxInputBytes >> 20) +
                                      " МиБ, а tavrel-cli читает не больше"};
        text.append(chunk, static_cast<size_t>(n));
    }
}

std::string OutOfMemoryText() {
    if (const size_t column = RefusedColumnBytes()) return writers::OutOfMemory(column);
    std::string text = "не хватило памяти";
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        text += ": процессу дано не больше " + std::to_string(limit.rlim_cur >> 20) +
                " МиБ адресного пространства (ulimit -v)";
    return text;
}

std::optional<analysis::TPartialFunction> PartialFunctionOf(const TSource& source) {
    if (!source.table) return std::nullopt;
    return analysis::PartialFunctionOf(*source.table, source.free);
}

std::string FreeRowsRefusal(std::string_view option, const TSource& source) {
    size_t row = 0;
    for (size_t w = 0; w < source.free.size() && row == 0; ++w)
        if (source.free[w])
            row = w * 64 + static_cast<size_t>(std::countr_zero(source.free[w])) + 1;
    return "для " + std::string(option) + " нужны значения во всех строках, а строка " +
           std::to_string(row) +
           " свободна («-»); со свободными строками строится таблица, а --solve "
           "минимизирует dnf, cnf и karnaugh, доопределяя их как выгоднее";
}

TConverted FromTextbook(const std::string& utf8) {
    TTextbookReading reading = ReadTextbook(utf8);
    if (!reading.refusal) {
        // A hint, not a refusal: the answer on standard output stays the same.
        for (const std::string& hint : reading.hints) std::cerr << "Подсказка: " << hint << '\n';
        return {std::move(reading.text),
                0,
                {},
                std::move(reading.signs),
                std::move(reading.signedText)};
    }
    const TTextbookRefusal& refusal = *reading.refusal;
    std::string error = refusal.message + '\n';
    if (refusal.invalidUtf8) return {std::nullopt, 2, error, {}, {}};
    // The text on one line, a column a character, so that the mark lines up.
    std::vector<std::string> columns;
    size_t at = 0, length = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t end = Utf8CharEnd(utf8, i);
        // A combining mark (U+0300 to U+036F, an overline among them) sits
        // on the character before it.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const bool combining = end - i == 2 && (lead == 0xCC || lead == 0xCD) &&
                               (lead == 0xCC || static_cast<unsigned char>(utf8[i + 1]) < 0xB0);
        const bool joins = combining && !columns.empty();
        if (joins)
            columns.back() += utf8.substr(i, end - i);
        else
            columns.push_back(TerminalText(utf8.substr(i, end - i)));
        if (i == refusal.offset) at = columns.size() - 1;
        if (!joins && i >= refusal.offset && i < refusal.offset + refusal.symbol.size()) ++length;
        i = end;
    }
    if (refusal.offset >= utf8.size()) at = columns.size();
    return {std::nullopt, 1, error + MarkedEcho(columns, at, length), {}, {}};
}

}  // namespace tavrel::cli
