#include "cli/Source.h"

#include "analysis/Analysis.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/VarOrder.h"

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

// What the tool prints on refusal, in UTF-8: the message line by line and,
// after an unknown word, the expression with the word marked under it.
std::string RefusalText(const TBuildOutcome& outcome) {
    std::string text = WithUnixLineBreaks(Cp1251ToUtf8(outcome.Message)) + '\n';
    if (outcome.Message == msg::UnknownOperator()) {
        const std::string& shown = *outcome.TidiedText;
        const std::string& word = *outcome.TokenToSelect;
        text += "    " + Cp1251ToUtf8(shown) + '\n';
        // One Windows-1251 byte is one character, so positions are columns.
        const int at = FindWholeWord(shown, word, 0, static_cast<int>(shown.size()));
        if (at >= 0)
            text += "    " + std::string(static_cast<size_t>(at), ' ') +
                    std::string(word.size(), '^') + '\n';
    }
    return text;
}

}  // namespace

TSource TableOfExpression(const std::string& utf8, const TSourceRequest& request) {
    std::string text;
    TCodecError codecError;
    if (!Utf8ToCp1251(utf8, text, codecError))
        return {nullptr, codecError.kind == TCodecError::InvalidUtf8 ? 2 : 1,
                WithUnixLineBreaks(CodecErrorMessage(codecError, utf8)) + "\n", nullptr};

    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, WithFieldLineBreaks(text));
    if (outcome.Status == TBuildOutcome::TStatus::Checked && request.order) {
        if (const auto missing = OrderVariables(state, outcome, *request.order))
            return {nullptr, 2,
                    "tavrel-cli: в списке --vars нет переменной " + Cp1251ToUtf8(*missing) +
                        " из выражения\n",
                    nullptr};
    }
    std::shared_ptr<const TFormula> formula;
    if (outcome.Status == TBuildOutcome::TStatus::Checked && request.formula)
        if (auto read = ReadFormula(state, *outcome.TidiedText))
            formula = std::make_shared<const TFormula>(std::move(*read));
    EvaluateRows(state, outcome);
    if (outcome.Status != TBuildOutcome::TStatus::Built)
        return {nullptr, 1, RefusalText(outcome), nullptr};
    return {std::move(outcome.Table), 0, {}, std::move(formula)};
}

TSource TableOfVector(std::string_view digits, const std::vector<std::string>* names) {
    const auto bad = [](const std::string& why) { return TSource{nullptr, 2, why, nullptr}; };
    if (const size_t at = digits.find_first_not_of("01"); at != std::string_view::npos) {
        // Name the character whole, even when it is several UTF-8 bytes.
        size_t end = at + 1;
        while (end < digits.size() && (static_cast<unsigned char>(digits[end]) & 0xC0) == 0x80)
            ++end;
        return bad("в векторе значений допустимы только цифры 0 и 1, а на месте " +
                   std::to_string(at + 1) + " стоит «" + std::string(digits.substr(at, end - at)) +
                   "»");
    }
    const size_t length = digits.size();
    if (length == 0 || (length & (length - 1)) != 0)
        return bad("длина вектора значений (" + std::to_string(length) +
                   ") должна быть степенью двойки: 1, 2, 4, 8, 16…");
    int n = 0;
    while ((size_t{1} << n) < length) ++n;
    if (n > kEngineMaxVarCount)
        return bad("вектор значений длиннее 2^" + std::to_string(kEngineMaxVarCount) + " (" +
                   std::to_string(kEngineMaxVarCount) + " переменных)");

    // The names *X1 to *Xn read the same in UTF-8 and in the engine's bytes.
    analysis::TFunction f = *analysis::FunctionOfVector(digits);
    if (names) {
        if (names->size() != static_cast<size_t>(n))
            return bad("в --vars " + std::to_string(names->size()) + " имён, а вектор длины " +
                       std::to_string(length) + " задаёт функцию " + std::to_string(n) +
                       " переменных");
        f.names = *names;
    }
    return {std::make_shared<TTruthTable>(std::move(f.names), std::move(f.bits)), 0, {}, nullptr};
}

}  // namespace tavrel::cli
