#pragma once

// Formulas as books print them, read into the language's text: ¬ ∧ ∨ → ↔,
// their keyboard stand-ins, ⊕ | ↑ ↓, overlines, subscripts and letters side
// by side. UTF-8 in and out, so that the tool and the window can both offer
// it; the language's own checks still judge the result.
//
// The binding is the language's, from kOperators (negation, conjunction,
// disjunction, implication, equivalence; chains of one operator group to
// the right), so the text keeps the user's brackets and adds only those an
// expansion of ⊕, |, ↑ or ↓ needs. Books rank those four differently, so
// next to another binary operator without brackets they are refused, never
// guessed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

struct TTextbookRefusal {
    std::string message;  // one Russian sentence, UTF-8
    // The symbol the message names: its byte offset in the input and the
    // symbol as typed; at the end of the text, the input's size and "".
    size_t offset = 0;
    std::string symbol;
    bool invalidUtf8 = false;  // the input is not UTF-8 at offset
};

// An operator of the books that the language lacks, where the student wrote
// it: the language's text has its definition there, NOT over a bracketed
// <-> (⊕), AND (|) or OR (↓), and `token` counts the tokens of the text
// before that NOT, as the language splits it (at spaces and brackets).
struct TStudentSign {
    size_t token = 0;
    char sign = 0;  // '+' ⊕, '/' |, '_' ↓
};

// The sign as printed (UTF-8): ⊕, | or ↓.
constexpr std::string_view SignText(char sign) {
    return sign == '+' ? "⊕" : sign == '/' ? "|" : "↓";
}

struct TTextbookReading {
    std::string text;  // the language's text, one line; empty on refusal
    // Each ⊕, | (↑) and ↓ of the input, in the order of their NOTs in text.
    std::vector<TStudentSign> signs;
    // The text with those as the signs ⊕ | ↓ between their operands, not
    // their definitions (UTF-8): for a notation of symbols to write.
    std::string signedText;
    std::optional<TTextbookRefusal> refusal;
    // Two names that differ only by a Latin and a Cyrillic letter that look
    // alike ("x" and "х") are two variables, which the eye does not tell
    // apart: a Russian sentence for each such pair, in the order the first
    // of the two appears, naming both as first typed; to follow a lead
    // such as "Подсказка: ". The reading itself is not changed by them.
    std::vector<std::string> hints;
};

// Nesting of brackets deeper than this is refused: no book needs it, and
// the reading recurses once a level.
inline constexpr int kTextbookMaxNesting = 200;

TTextbookReading ReadTextbook(std::string_view utf8);

}  // namespace tavrel
