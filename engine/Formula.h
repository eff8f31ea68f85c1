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

namespace tavrel {

struct TFormula {
    struct TNode {
        // "!&|>?" for an operator, 'v' for a variable, '0' or '1' for a constant.
        char code = 'v';
        int32_t left = -1, right = -1;  // NOT has only left
        int32_t var = -1;               // a variable's number, from 0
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

    bool IsOperator(int32_t node) const;
};

// Reads a checked expression: state as CheckExpression leaves it on success
// (WorkExpr compact), text as the field shows it. Unset when the grammar does
// not read the text as a formula.
std::optional<TFormula> ReadFormula(const TBuildState& state, std::string_view tidiedText);

// The tree of an expression as the input field holds it, for a caller that
// holds only the text; unset when the checks refuse it or the grammar does
// not read it.
std::optional<TFormula> FormulaOf(std::string_view expression);

// How tightly an operator code binds: "!" 5 down to "?" 1; 0 for the rest.
int Precedence(char code);

// The canonical text of a part: upper-case names, single spaces, and only
// the brackets that its reading needs. A node with a digit in `digits`
// (indexed by node, 0 for none) is shown as that digit.
std::string CanonicalText(const TFormula& formula, int32_t node,
                          const std::vector<char>* digits = nullptr);

}  // namespace tavrel
