#pragma once

// How the formulas Tavrel prints are written: in the language's words, as
// typed into the field, or in the symbols of a logic textbook. The one place
// that knows the symbols; every text that shows a formula or a name goes
// through it when symbols are asked for.

#include <string>
#include <string_view>

namespace tavrel::writers {

enum class TNotation {
    Words,    // the language as it is: *A AND NOT *B
    Symbols,  // A ∧ ¬B
};

// Where a text in symbols goes.
enum class TMarkup {
    // Plain UTF-8, to be escaped by its format like any other text.
    Text,
    // A LaTeX math formula, $...$, ready for a tabular cell: \neg \wedge \vee
    // \to \leftrightarrow \oplus \cdot, names in \textit{} so that they keep
    // the text escapes and the font setup of the rest of the table; a name
    // of letters then digits has the digits as an index, x1 as x_{1}.
    Latex,
    // HTML text ready for a cell: the symbols as UTF-8 characters, names
    // escaped.
    Html,
};

// Rewrites a text in the expression language, UTF-8, token by token; it does
// not parse, so any text the language splits into tokens will do: a part's
// header with redundant brackets, a worked row's line with its digits, a
// report's list of names. Tokens are split at spaces and round brackets, as
// the language splits them, and at the polynomial's "·" and "⊕", which are
// no characters of a name the report writes. A token is rewritten as
//   NOT ¬, AND ∧, OR ∨, -> →, <-> ↔ (the words in either case),
//   TRUE 1, FALSE 0,
//   | and ↓ (the student's own operators, kept from textbook notation, as
//          is ⊕) as themselves, in LaTeX \mid and \downarrow,
//   *name  the name without its "*", letters as they are, unless bare it
//          could be read as something else: one that starts with a digit
//          or holds an operator's sign or a bracket ("*1", "*¬A", "*A|B")
//          keeps its "*",
// and every other token and every space stays as it is, but the spaces after
// NOT, which the symbol does without: "NOT (*A)" is "¬(A)". In LaTeX and
// HTML a NOT right before a name is an overline over the name instead.
std::string SymbolText(std::string_view language, TMarkup markup = TMarkup::Text);

// The text as the notation writes it: unchanged in words, else SymbolText.
std::string InNotation(std::string_view language, TNotation notation);

}  // namespace tavrel::writers
