#include "engine/Formula.h"

#include <variant>

#include "engine/MyFunc.h"

namespace tavrel {
namespace {

using TOp = TFormulaOp;

// Binding strength; the atoms bind tightest of all.
int Strength(TOp op) {
    switch (op) {
        case TOp::Eqv:
            return 1;
        case TOp::Imp:
            return 2;
        case TOp::Or:
            return 3;
        case TOp::And:
            return 4;
        case TOp::Not:
            return 5;
        default:
            return 6;
    }
}

bool TwoPlace(TOp op) { return Strength(op) <= 4; }

const char* Word(TOp op) {
    switch (op) {
        case TOp::True:
            return "TRUE";
        case TOp::False:
            return "FALSE";
        case TOp::Not:
            return "NOT ";
        case TOp::And:
            return " AND ";
        case TOp::Or:
            return " OR ";
        case TOp::Imp:
            return " -> ";
        case TOp::Eqv:
            return " <-> ";
        case TOp::Var:
            break;
    }
    return "";
}

std::optional<TOp> TwoPlaceOp(std::string_view word) {
    if (word == "AND") return TOp::And;
    if (word == "OR") return TOp::Or;
    if (word == "->") return TOp::Imp;
    if (word == "<->") return TOp::Eqv;
    return std::nullopt;
}

// Operator precedence with an explicit stack of pending operators; an open
// bracket is kept there as Var.
class TParser {
public:
    bool Operand(int32_t node) {
        if (!expectOperand_) return false;
        operands_.push_back(node);
        expectOperand_ = false;
        return true;
    }
    bool Prefix(TOp op) {  // NOT and the open bracket
        if (!expectOperand_) return false;
        pending_.push_back(op);
        return true;
    }
    bool Close() {
        if (expectOperand_) return false;
        while (!pending_.empty() && pending_.back() != TOp::Var) Apply();
        if (pending_.empty()) return false;
        pending_.pop_back();
        return true;
    }
    bool Infix(TOp op) {
        if (expectOperand_) return false;
        // Only tighter operators are applied first: equal ones wait, so a
        // chain groups to the right.
        while (!pending_.empty() && pending_.back() != TOp::Var &&
               Strength(pending_.back()) > Strength(op))
            Apply();
        pending_.push_back(op);
        expectOperand_ = true;
        return true;
    }
    std::optional<TFormula> Finish() {
        if (expectOperand_) return std::nullopt;
        while (!pending_.empty()) {
            if (pending_.back() == TOp::Var) return std::nullopt;
            Apply();
        }
        formula_.root = operands_.back();
        return std::move(formula_);
    }
    TFormula& formula() { return formula_; }

private:
    void Apply() {
        const TOp op = pending_.back();
        pending_.pop_back();
        const int32_t b = operands_.back();
        if (op == TOp::Not) {
            operands_.back() = formula_.Add(op, b);
            return;
        }
        operands_.pop_back();
        operands_.back() = formula_.Add(op, operands_.back(), b);
    }

    TFormula formula_;
    std::vector<int32_t> operands_;
    std::vector<TOp> pending_;
    bool expectOperand_ = true;
};

}  // namespace

std::optional<TFormula> ParseFormula(std::string_view raw) {
    const std::string text = UpperCaseCyr(raw);
    TParser parser;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == ' ' ? 1 : 2;
            continue;
        }
        if (c == '(' || c == ')') {
            if (!(c == '(' ? parser.Prefix(TOp::Var) : parser.Close())) return std::nullopt;
            ++i;
            continue;
        }
        // A name runs to a space or a closing bracket, as the engine reads
        // it; any other word to a space or either bracket.
        const size_t end =
            std::min(text.find_first_of(c == '*' ? " )\r" : " ()\r", i + 1), text.size());
        const std::string_view word(text.data() + i, end - i);
        i = end;
        bool ok = false;
        if (c == '*')
            ok = parser.Operand(parser.formula().Add(TOp::Var, -1, -1, std::string(word)));
        else if (word == "TRUE" || word == "FALSE")
            ok = parser.Operand(parser.formula().Add(word == "TRUE" ? TOp::True : TOp::False));
        else if (word == "NOT")
            ok = parser.Prefix(TOp::Not);
        else if (const auto op = TwoPlaceOp(word))
            ok = parser.Infix(*op);
        if (!ok) return std::nullopt;
    }
    return parser.Finish();
}

std::string CanonicalText(const TFormula& formula) {
    std::string out;
    // Work left to do, last first: a node to write, or text to put.
    std::vector<std::variant<int32_t, const char*>> work{formula.root};
    while (!work.empty()) {
        const auto item = work.back();
        work.pop_back();
        if (const auto* text = std::get_if<const char*>(&item)) {
            out += *text;
            continue;
        }
        const TFormula::TNode& node = formula.nodes[static_cast<size_t>(std::get<int32_t>(item))];
        const auto push = [&](int32_t operand, bool bracket) {
            if (bracket) work.emplace_back(")");
            work.emplace_back(operand);
            if (bracket) work.emplace_back("(");
        };
        const auto opOf = [&](int32_t i) { return formula.nodes[static_cast<size_t>(i)].op; };
        if (node.op == TOp::Var) {
            out += node.name;
        } else if (node.op == TOp::True || node.op == TOp::False) {
            out += Word(node.op);
        } else if (node.op == TOp::Not) {
            out += Word(node.op);
            push(node.a, TwoPlace(opOf(node.a)));
        } else {
            const int strength = Strength(node.op);
            push(node.b, Strength(opOf(node.b)) < strength);
            work.emplace_back(Word(node.op));
            push(node.a, Strength(opOf(node.a)) < strength || opOf(node.a) == node.op);
        }
    }
    return out;
}

}  // namespace tavrel
