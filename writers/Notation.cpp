#include "writers/Notation.h"

#include <algorithm>
#include <cctype>

#include "engine/BuildState.h"
#include "engine/Operators.h"
#include "writers/Document.h"

namespace tavrel::writers {
namespace {

// The polynomial's signs, which the report writes in both notations.
constexpr std::string_view kTimes = "·";
constexpr std::string_view kPlus = "⊕";

// The code of a token that is one of the language's words, in either case;
// 0 for any other token.
char WordCode(std::string_view token) {
    if (token.size() > 5) return 0;
    const auto same = [](char a, char b) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        return upper(a) == upper(b);
    };
    for (const auto& word : kOperatorWords)
        if (std::equal(token.begin(), token.end(), word.word.begin(), word.word.end(), same))
            return word.code;
    return 0;
}

struct TSymbol {
    char code;
    std::string_view text, latex;
};
constexpr TSymbol kSymbols[] = {
    {'!', OperatorSymbol('!'), "\\neg"},
    {'&', OperatorSymbol('&'), "\\wedge"},
    {'|', OperatorSymbol('|'), "\\vee"},
    {'>', OperatorSymbol('>'), "\\to"},
    {'?', OperatorSymbol('?'), "\\leftrightarrow"},
    {'1', "1", "1"},
    {'0', "0", "0"},
    {'*', kTimes, "\\cdot"},
    {'+', kPlus, "\\oplus"},
    // The student's Sheffer stroke and Peirce arrow, kept from textbook
    // notation; ⊕ is the polynomial's sign.
    {'/', "|", "\\mid"},
    {'_', "↓", "\\downarrow"},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What a reader of symbols takes for an operator or a grouping: the signs
// of this notation and of the books, their keyboard stand-ins, an overline
// over a letter, square and curly brackets. A name holding one would read
// as two names and a sign once its "*" is gone. Round brackets, "⊕" and "·"
// end a token before a name could hold them.
constexpr std::string_view kMisleadingSigns[] = {
    "¬", "∧", "∨", "→", "↔", "|", "↓", "↑",  "⋅",  "∙",      "⇒",      "⇔", "⊃", "≡", "≢",
    "!", "&", "*", "+", "~", "'", "′", "->", "=>", "\u0304", "\u0305", "[", "]", "{", "}",
};

// Whether a name, without its "*", could be read as something else: a
// constant or a number (it starts with a digit) or a formula (it holds a
// sign). Such a name keeps its "*". The language refuses a name holding
// one of its words, so none is met here.
bool MisleadsBare(std::string_view name) {
    if (name[0] >= '0' && name[0] <= '9') return true;
    // The common name, letters and digits, is judged by one pass.
    if (std::all_of(name.begin(), name.end(),
                    [](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }))
        return false;
    return std::any_of(
        std::begin(kMisleadingSigns), std::end(kMisleadingSigns),
        [name](std::string_view sign) { return name.find(sign) != std::string_view::npos; });
}

// The digits that end a name of letters then digits, which LaTeX sets as
// an index; 0 for any other name. A letter is a Latin or a Cyrillic one.
size_t IndexDigits(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    if (end == 0 || end == name.size()) return 0;
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsLetter(name[i])) continue;
        if ((c == 0xD0 || c == 0xD1) && i + 1 < end) {
            ++i;
            continue;
        }
        return 0;
    }
    return name.size() - end;
}

class TWriter {
public:
    TWriter(TMarkup markup, size_t size) : markup_(markup) { out_.reserve(size); }

    // The spaces after a NOT are dropped, and in markup the NOT waits to
    // see whether a name follows.
    void Space() {
        if (!negated_) out_ += ' ';
    }
    void Symbol(char code) {
        if (code == '!') {
            Pending();
            negated_ = true;
            return;
        }
        Pending();
        const auto& symbol = *std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                           [code](const TSymbol& s) { return s.code == code; });
        Put(markup_ == TMarkup::Latex ? symbol.latex : symbol.text);
    }
    void Name(std::string_view name) {
        const bool overline = negated_ && markup_ != TMarkup::Text;
        if (!overline) Pending();
        negated_ = false;
        switch (markup_) {
            case TMarkup::Text:
                Put(name);
                return;
            case TMarkup::Latex: {
                // x1 is x with the index 1, as the books print it.
                const size_t digits = IndexDigits(name);
                std::string letters(name.substr(0, name.size() - digits));
                // The language spells names in capitals; a book's x1 is
                // a small x.
                if (digits && letters.size() == 1 && IsLetter(letters[0]))
                    letters[0] =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(letters[0])));
                const std::string italic =
                    "\\textit{" + LatexText(letters) + "}" +
                    (digits ? "_{" + std::string(name.substr(name.size() - digits)) + "}" : "");
                Put(overline ? "\\overline{" + italic + "}" : italic);
                return;
            }
            case TMarkup::Html: {
                const std::string text = HtmlText(name);
                Put(overline ? "<span style=\"text-decoration:overline\">" + text + "</span>"
                             : text);
                return;
            }
        }
    }
    void Bracket(std::string_view bracket) {
        Pending();
        Put(bracket);
    }
    void Other(std::string_view token) {
        Pending();
        switch (markup_) {
            case TMarkup::Text:
                Put(token);
                return;
            case TMarkup::Latex:
                Put("\\mbox{" + LatexText(token) + "}");
                return;
            case TMarkup::Html:
                Put(HtmlText(token));
                return;
        }
    }

    std::string Finish() {
        Pending();
        return markup_ == TMarkup::Latex && !out_.empty() ? "$" + out_ + "$" : out_;
    }

private:
    void Pending() {
        if (!negated_) return;
        negated_ = false;
        Put(markup_ == TMarkup::Latex ? "\\neg" : OperatorSymbol('!'));
    }
    // A LaTeX control word ends at the first character that is not a letter.
    void Put(std::string_view piece) {
        if (markup_ == TMarkup::Latex && !piece.empty() && IsLetter(piece[0])) {
            const size_t slash = out_.find_last_of('\\');
            if (slash != std::string::npos &&
                std::all_of(out_.begin() + static_cast<std::ptrdiff_t>(slash) + 1, out_.end(),
                            IsLetter))
                out_ += ' ';
        }
        out_ += piece;
    }

    TMarkup markup_;
    std::string out_;
    bool negated_ = false;
};

}  // namespace

std::string SymbolText(std::string_view text, TMarkup markup) {
    TWriter writer(markup, text.size());
    size_t i = 0;
    // A report's forms run to gigabytes, so most bytes are judged by one test.
    const auto separator = [&](size_t at) -> size_t {  // its length, 0 for none
        const char c = text[at];
        if (c == ' ' || c == '(' || c == ')') return 1;
        if (c != kTimes[0] && c != kPlus[0]) return 0;
        for (std::string_view sign : {kTimes, kPlus})
            if (text.substr(at, sign.size()) == sign) return sign.size();
        return 0;
    };
    while (i < text.size()) {
        if (const size_t length = separator(i)) {
            const std::string_view sign = text.substr(i, length);
            if (sign == " ")
                writer.Space();
            else if (sign == kTimes)
                writer.Symbol('*');
            else if (sign == kPlus)
                writer.Symbol('+');
            else
                writer.Bracket(sign);
            i += length;
            continue;
        }
        size_t end = i;
        while (end < text.size() && separator(end) == 0) ++end;
        const std::string_view token = text.substr(i, end - i);
        if (token.size() > 1 && token[0] == '*')
            writer.Name(MisleadsBare(token.substr(1)) ? token : token.substr(1));
        else if (const char code = WordCode(token))
            writer.Symbol(code);
        else if (token == "|" || token == "↓")
            writer.Symbol(token == "|" ? '/' : '_');
        else
            writer.Other(token);
        i = end;
    }
    return writer.Finish();
}

std::string InNotation(std::string_view language, TNotation notation) {
    return notation == TNotation::Words ? std::string(language) : SymbolText(language);
}

}  // namespace tavrel::writers
