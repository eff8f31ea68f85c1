#include "cli/Source.h"

#include "cli/CliWindow.h"
#include "engine/Cp1251.h"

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

}  // namespace

TSource TableOfExpression(const std::string& utf8) {
    std::string text;
    TCodecError codecError;
    if (!Utf8ToCp1251(utf8, text, codecError))
        return {nullptr, codecError.kind == TCodecError::InvalidUtf8 ? 2 : 1,
                WithUnixLineBreaks(CodecErrorMessage(codecError, utf8)) + "\n"};

    TCliWindow window(WithFieldLineBreaks(text));
    TBuildState state;
    BuildTruthTable(state, window);
    if (!window.Table()) return {nullptr, 1, RefusalText(window)};
    return {window.Table(), 0, {}};
}

TSource TableOfVector(std::string_view digits) {
    const auto bad = [](const std::string& why) { return TSource{nullptr, 2, why}; };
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

    std::vector<std::string> names;
    for (int v = 1; v <= n; ++v) names.push_back("*X" + std::to_string(v));
    TBitWords bits((length + 63) / 64, 0);
    for (size_t r = 0; r < length; ++r)
        if (digits[r] == '1') bits[r >> 6] |= uint64_t{1} << (r & 63);
    return {std::make_shared<TTruthTable>(std::move(names), std::move(bits)), 0, {}};
}

}  // namespace tavrel::cli
