#pragma once

// An expression as a tree, read by the language's own rules, and its
// canonical text. Kept apart from the row evaluation, which never builds a
// tree: only the texts written about an expression need one.
//
// The rules: NOT binds tightest, then AND, OR, -> and <->; a chain of one
// operator groups to the right, as the evaluation reduces a group right to
// left. Text is the engine's (Windows-1251, CR LF line breaks).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class TFormulaOp : uint8_t { Var, True, False, Not, And, Or, Imp, Eqv };

struct TFormula {
    struct TNode {
        TFormulaOp op = TFormulaOp::Var;
        int32_t a = -1, b = -1;  // operands: NOT has a, the two-place operations a and b
        std::string name;        // Var: upper-cased, as the table's header names it
    };
    // Operands stand before the nodes that use them, so any pass in index
    // order sees them first; nothing walks the tree by recursion, as a
    // pasted expression may nest a hundred thousand deep.
    std::vector<TNode> nodes;
    int32_t root = -1;

    int32_t Add(TFormulaOp op, int32_t a = -1, int32_t b = -1, std::string name = {}) {
        nodes.push_back({op, a, b, std::move(name)});
        return static_cast<int32_t>(nodes.size()) - 1;
    }
};

// The tree of an expression, or nullopt when the text is not one by the
// rules above. The engine builds a few contrived texts that the rules do
// not read (a name that runs into a bracket, for one); they have no tree.
std::optional<TFormula> ParseFormula(std::string_view text);

// Names as they are, words single-spaced, and brackets only where the
// grouping needs them: round an operand of a two-place operation that binds
// more loosely, or that is the same operation standing on the left, and
// round a two-place operand of NOT.
std::string CanonicalText(const TFormula& formula);

}  // namespace tavrel
