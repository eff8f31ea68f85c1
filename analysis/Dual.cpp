#include "analysis/Dual.h"

#include "analysis/Internal.h"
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
        dual.bits[0] = ~(BitReverse(f.bits[0]) >> (64 - RowCount(f.n))) & UsedMask(f.n);
        return dual;
    }
    for (size_t w = 0; w < words; ++w) dual.bits[w] = ~BitReverse(f.bits[words - 1 - w]);
    return dual;
}

TFormula DualFormula(const TFormula& formula) {
    using TOp = TFormulaOp;
    TFormula dual;
    // Where each node of the formula went; operands come first, so theirs
    // are known by the time a node is reached.
    std::vector<int32_t> at(formula.nodes.size(), -1);
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const TFormula::TNode& node = formula.nodes[i];
        const int32_t a = node.a < 0 ? -1 : at[static_cast<size_t>(node.a)];
        const int32_t b = node.b < 0 ? -1 : at[static_cast<size_t>(node.b)];
        switch (node.op) {
            case TOp::Var:
                at[i] = dual.Add(TOp::Var, -1, -1, node.name);
                break;
            case TOp::True:
            case TOp::False:
                at[i] = dual.Add(node.op == TOp::True ? TOp::False : TOp::True);
                break;
            case TOp::Not:
                at[i] = dual.Add(TOp::Not, a);
                break;
            case TOp::And:
            case TOp::Or:
                at[i] = dual.Add(node.op == TOp::And ? TOp::Or : TOp::And, a, b);
                break;
            case TOp::Imp:
                at[i] = dual.Add(TOp::And, dual.Add(TOp::Not, a), b);
                break;
            case TOp::Eqv:
                at[i] = dual.Add(TOp::Not, dual.Add(TOp::Eqv, a, b));
                break;
        }
    }
    dual.root = at[static_cast<size_t>(formula.root)];
    return dual;
}

std::optional<std::string> DualFormulaText(std::string_view expression) {
    const std::optional<TFormula> formula = ParseFormula(expression);
    if (!formula) return std::nullopt;
    return Cp1251ToUtf8(CanonicalText(DualFormula(*formula)));
}

}  // namespace tavrel::analysis
