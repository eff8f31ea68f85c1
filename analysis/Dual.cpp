/*
 * Builds the dual of a function in two ways. For a packed column, the dual's row r takes the
 * negated value of row 2^n−1−r, the row with every variable flipped. For a formula tree, nodes are
 * rewritten in order: the constants swap, AND and OR swap, '>' becomes NOT a AND b, and '?' is
 * wrapped in NOT. DualFormulaText renders the rewritten tree canonically and converts it to UTF-8.
 */
#include "analysis/Dual.h"

#include "analysis/Internal.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"

namespace tavrel::analysis {

using namespace detail;

TFunction DualFunction(const TFunction& f) {
    TFunction dual;
    dual.n = f.n;
    dual.names = f.names;
    const size_t words = f.bits.size();
    dual.bits.assign(words, 0);
    if (f.n < 6) {
        // Reversing the 64-bit word sends row r to bit 63−r. Shifting right by 64 − 2^n brings it
        // to 2^n−1−r; for two variables, row 0 lands on bit 3. The used mask clears the inverted
        // bits past the last row.
        dual.bits[0] = ~(BitReverse(f.bits[0]) >> (64 - RowCount(f.n))) & UsedMask(f.n);
        return dual;
    }
    // From six variables on, the rows fill whole words. Reversing the word order and the bits
    // within each word sends row r to 2^n−1−r, and no mask is needed.
    for (size_t w = 0; w < words; ++w) dual.bits[w] = ~BitReverse(f.bits[words - 1 - w]);
    return dual;
}

TFormula DualFormula(const TFormula& formula, bool bare) {
    TFormula dual;
    dual.varNames = formula.varNames;
    // Each call appends a node and returns its index. With bare set, a NOT placed over a NOT
    // returns the inner operand instead, so double negations vanish.
    const auto add = [&](char code, int32_t left = -1, int32_t right = -1, int32_t var = -1) {
        // The inner NOT stays behind as a node no one reads.
        if (bare && code == '!' && dual.nodes[static_cast<size_t>(left)].code == '!')
            return dual.nodes[static_cast<size_t>(left)].left;
        dual.nodes.push_back({code, left, right, var});
        return static_cast<int32_t>(dual.nodes.size()) - 1;
    };
    // Where each node went; parts come before the nodes made of them, so
    // theirs are known by the time a node is reached.
    std::vector<int32_t> at(formula.nodes.size(), -1);
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const TFormula::TNode& node = formula.nodes[i];
        const int32_t a = node.left < 0 ? -1 : at[static_cast<size_t>(node.left)];
        const int32_t b = node.right < 0 ? -1 : at[static_cast<size_t>(node.right)];
        switch (node.code) {
            case '0':
            case '1':
                // A constant 1 becomes 0, and 0 becomes 1.
                at[i] = add(node.code == '1' ? '0' : '1');
                break;
            case '!':
                at[i] = add('!', a);
                break;
            case '&':
            case '|':
                at[i] = add(node.code == '&' ? '|' : '&', a, b);
                break;
            case '>':
                at[i] = add('&', add('!', a), b);
                break;
            case '?':
                at[i] = add('!', add('?', a, b));
                break;
            default:  // a variable
                at[i] = add(node.code, -1, -1, node.var);
                break;
        }
    }
    // The dual's root is wherever the original root's node was placed.
    dual.root = at[static_cast<size_t>(formula.root)];
    return dual;
}

std::string DualFormulaText(const TFormula& formula, bool bare) {
    const TFormula dual = DualFormula(formula, bare);
    return Cp1251ToUtf8(CanonicalText(dual, dual.root));
}

}  // namespace tavrel::analysis
