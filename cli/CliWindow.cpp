/*
 * Turns what a TCliWindow recorded during a refused build into terminal text: CR LF pairs become
 * LF, and after an unknown operator the expression is echoed with carets under the selection.
 */
#include "cli/CliWindow.h"

#include "engine/Cp1251.h"

namespace tavrel::cli {

std::string WithUnixLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Drops a CR only when an LF follows it, so "a\r\nb" becomes "a\nb" while a lone CR in "a\rb"
    // is kept.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string RefusalText(const TCliWindow& window) {
    std::string text = WithUnixLineBreaks(Cp1251ToUtf8(window.Message())) + '\n';
    if (window.Message() == msg::UnknownOperator()) {
        text += "    " + Cp1251ToUtf8(window.Text()) + '\n';
        // One Windows-1251 byte is one character, so positions are columns.
        if (window.SelStart() >= 0)
            text += "    " + std::string(static_cast<size_t>(window.SelStart()), ' ') +
                    std::string(static_cast<size_t>(window.SelLength()), '^') + '\n';
    }
    return text;
}

}  // namespace tavrel::cli
