#pragma once

// An expression read as a formula by the language's grammar: a tree with one
// node per word, so that its parts can be named, shown and evaluated on
// their own. The row reduction takes a few texts the grammar does not
// (words let through by quotes in names, such as "5" or "&"); those have a
// table but no tree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BuildState.h"
#include "engine/Operators.h"
#include "engine/Textbook.h"

namespace tavrel {

struct TFormula {
    struct TNode {
        // An operator's code (kOperators), 'v' for a variable, '0' or '1' for
        // a constant.
        char code = 'v';
        int32_t left = -1, right = -1;  // NOT has only left
        int32_t var = -1;               // a variable's number, from 0
        // The tokens the node was written with, first to last, without the
        // brackets around it; whether the user put brackets around it.
        int32_t first = -1, last = -1;
        bool bracketed = false;
        // The student's own operator, which the language writes as its
        // definition (KeepSigns): on the NOT that gives its value, the sign's
        // code, '+' for ⊕, '/' for |, '_' for ↓; on the <->, AND or OR under
        // that NOT, inSign, as it is a piece of the sign and no part itself.
        char sign = 0;
        bool inSign = false;
    };
    std::vector<TNode> nodes;  // every part after its parts
    int32_t root = -1;
    std::vector<std::string> varNames;  // upper-case, Windows-1251

    // The compact text the row reduction starts from, its variable words, and
    // for each of its characters the node whose word it is (-1: a bracket).
    // Every word of a formula is one character of the compact text.
    std::string compact;
    std::vector<TBuildState::TVarWord> varWords;
    std::vector<int32_t> symbolNode;
    // The tokens of the text as checked: upper-cased, in the brackets that
    // wrap the whole (so the first and the last token are those brackets).
    std::vector<std::string> tokens;
    // tokenBytes[t]: the bytes of the tokens before t, each with a space.
    std::vector<uint64_t> tokenBytes;
    // With the student's own operators kept, per token: 0 as it is, '-' a
    // token of a definition that the sign stands for, else the sign's code
    // in place of the token. Empty when there are none.
    std::vector<char> tokenSigns;
    std::vector<TStudentSign> signs;  // those KeepSigns kept

    bool HasSigns() const { return !tokenSigns.empty(); }

    bool IsOperator(int32_t node) const;
    // The node whose operator applies to this one's value, -1 for the root.
    std::vector<int32_t> Parents() const;
    // Whether the node is a link inside a chain of AND, or of OR, that the
    // user wrote without brackets: then the chain, not the link, is a part.
    bool InsideChain(int32_t node, const std::vector<int32_t>& parents) const;
};

// Marks each sign on the formula of the text it was given with, so that the
// parts, the worked row and the chain of laws show it as one operator; a
// sign whose definition is not found where it says is passed over. Only
// what is shown changes: the nodes, and so every value, stay as they are.
void KeepSigns(TFormula& formula, const std::vector<TStudentSign>& signs);

// Reads a checked expression: state as CheckExpression leaves it on success
// (WorkExpr compact), text as the field shows it. Unset when the grammar does
// not read the text as a formula.
std::optional<TFormula> ReadFormula(const TBuildState& state, std::string_view tidiedText);

// The tree of an expression as the input field holds it, for a caller that
// holds only the text; unset when the checks refuse it or the grammar does
// not read it.
std::optional<TFormula> FormulaOf(std::string_view expression);

// A part as the user wrote it: its tokens with single spaces, brackets that
// hug what they enclose, and the brackets around the whole part dropped.
// With `digits` (indexed by node, 0 for none), each outermost node that has
// a digit is shown as that digit; with dropDigitBrackets, brackets around a
// lone digit go too.
std::string WrittenText(const TFormula& formula, int32_t node,
                        const std::vector<char>* digits = nullptr, bool dropDigitBrackets = false);
// The bytes WrittenText of the node takes, found without making it: never
// fewer, and at most a byte a token more.
uint64_t WrittenBytes(const TFormula& formula, int32_t node);

// The whole text as written, with the brackets the user put around it.
std::string WrittenWhole(const TFormula& formula, const std::vector<char>* digits = nullptr,
                         bool dropDigitBrackets = false);

// WrittenText and WrittenWhole with the student's own operators as their
// signs between their operands, the definitions' NOT and brackets gone, in
// UTF-8: the language's words and the books' ⊕ | ↓, for a notation of
// symbols to write, as the language itself has no word for them.
std::string SignedText(const TFormula& formula, int32_t node,
                       const std::vector<char>* digits = nullptr, bool dropDigitBrackets = false);
std::string SignedWhole(const TFormula& formula, const std::vector<char>* digits = nullptr,
                        bool dropDigitBrackets = false);

// The canonical text of a part: upper-case names, single spaces, and only
// the brackets that its reading needs. A node with a digit in `digits`
// (indexed by node, 0 for none) is shown as that digit.
std::string CanonicalText(const TFormula& formula, int32_t node,
                          const std::vector<char>* digits = nullptr);

}  // namespace tavrel
