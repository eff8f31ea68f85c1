#include "engine/Formula.h"

#include "engine/Build.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

// A word of the checked text: a bracket, an operator, a constant or a
// variable, with what it becomes in the compact text.
struct TToken {
    char code;  // '(' ')' "!&|>?" '0' '1', or 'v'
    int32_t var = -1;
};

std::optional<std::vector<TToken>> Tokens(const TBuildState& state, std::string_view text) {
    std::vector<TToken> words;
    size_t start = 0;
    const auto finish = [&](size_t end) {
        if (end == start) return true;
        const std::string_view word = text.substr(start, end - start);
        for (size_t t = 0; t < CompactTokens.size(); ++t)
            if (word == CompactTokens[t]) return words.push_back({CompactCodes[t]}), true;
        for (int32_t v = 0; v < state.VarCount; ++v)
            if (word == state.VarNames[static_cast<size_t>(v)])
                return words.push_back({'v', v}), true;
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '(' && c != ')') continue;
        if (!finish(i)) return std::nullopt;
        if (c != ' ') words.push_back({c});
        start = i + 1;
    }
    if (!finish(text.size())) return std::nullopt;
    return words;
}

// The compact text read back into the same kinds of word, so that a formula
// is only taken where each of its words is exactly one symbol the reduction
// sees.
bool MatchesCompact(const TBuildState& state, const std::vector<TToken>& words) {
    const std::string& compact = state.WorkExpr;
    auto varWord = state.VarWords.begin();
    size_t w = 0;
    for (size_t i = 0; i < compact.size(); ++w) {
        if (w == words.size()) return false;
        if (varWord != state.VarWords.end() && static_cast<size_t>(varWord->Pos) == i + 1) {
            if (words[w].code != 'v' || words[w].var != varWord->Var - 1) return false;
            i += state.VarNames[static_cast<size_t>(varWord->Var - 1)].size();
            ++varWord;
        } else if (words[w].code != compact[i++]) {
            return false;
        }
    }
    return w == words.size();
}

}  // namespace

int Precedence(char code) {
    const size_t pass = OperatorPasses.find(code);
    return code != 0 && pass != std::string_view::npos ? int(OperatorPasses.size() - pass) : 0;
}

bool TFormula::IsOperator(int32_t node) const {
    return Precedence(nodes[static_cast<size_t>(node)].code) > 0;
}

std::optional<TFormula> ReadFormula(const TBuildState& state, std::string_view tidiedText) {
    const std::string checked = UpperCaseCyr("(" + std::string(tidiedText) + ")");
    const auto words = Tokens(state, checked);
    if (!words || !MatchesCompact(state, *words)) return std::nullopt;

    TFormula f;
    f.varNames.assign(state.VarNames.begin(), state.VarNames.begin() + state.VarCount);
    f.compact = state.WorkExpr;
    f.varWords = state.VarWords;
    f.symbolNode.assign(words->size(), -1);

    // Operator precedence without recursion, so that brackets nested a
    // hundred thousand deep cost no stack. Chains group to the right: an
    // operator only takes what binds strictly tighter off the stack.
    std::vector<int32_t> operands;
    std::vector<size_t> pending;  // words: brackets and operators not yet applied
    const auto apply = [&] {
        const size_t at = pending.back();
        pending.pop_back();
        TFormula::TNode node{(*words)[at].code};
        const size_t needed = node.code == '!' ? 1 : 2;
        if (operands.size() < needed) return false;
        if (node.code == '!') {
            node.left = operands.back();
        } else {
            node.right = operands.back();
            operands.pop_back();
            node.left = operands.back();
        }
        operands.back() = static_cast<int32_t>(f.nodes.size());
        f.symbolNode[at] = operands.back();
        f.nodes.push_back(node);
        return true;
    };
    bool expectOperand = true;
    for (size_t at = 0; at < words->size(); ++at) {
        const TToken& word = (*words)[at];
        if (word.code == 'v' || word.code == '0' || word.code == '1') {
            if (!expectOperand) return std::nullopt;
            f.symbolNode[at] = static_cast<int32_t>(f.nodes.size());
            operands.push_back(f.symbolNode[at]);
            f.nodes.push_back({word.code, -1, -1, word.var});
            expectOperand = false;
        } else if (word.code == '(' || word.code == '!') {
            if (!expectOperand) return std::nullopt;
            pending.push_back(at);
        } else if (word.code == ')') {
            if (expectOperand) return std::nullopt;
            while (!pending.empty() && (*words)[pending.back()].code != '(')
                if (!apply()) return std::nullopt;
            if (pending.empty()) return std::nullopt;
            pending.pop_back();
        } else {
            if (expectOperand) return std::nullopt;
            const int p = Precedence(word.code);
            while (!pending.empty() && Precedence((*words)[pending.back()].code) > p)
                if (!apply()) return std::nullopt;
            pending.push_back(at);
            expectOperand = true;
        }
    }
    // The text came wrapped in brackets, so a formula leaves nothing pending.
    if (expectOperand || !pending.empty() || operands.size() != 1) return std::nullopt;
    f.root = operands.back();
    return f;
}

std::string CanonicalText(const TFormula& formula, int32_t node, const std::vector<char>* digits) {
    // Pieces still to write, last first: a node, or a fixed text.
    struct TPiece {
        int32_t node;
        std::string_view text;
    };
    std::vector<TPiece> todo{{node, {}}};
    std::string out;
    while (!todo.empty()) {
        const TPiece piece = todo.back();
        todo.pop_back();
        if (piece.node < 0) {
            out += piece.text;
            continue;
        }
        const auto& n = formula.nodes[static_cast<size_t>(piece.node)];
        const char digit = digits ? (*digits)[static_cast<size_t>(piece.node)] : 0;
        if (digit != 0) {
            out += digit;
        } else if (n.code == 'v') {
            out += formula.varNames[static_cast<size_t>(n.var)];
        } else if (n.code == '0' || n.code == '1') {
            out += OperatorWord(n.code);
        } else {
            const int p = Precedence(n.code);
            // A reduced operand is a lone digit and needs no brackets.
            const auto operand = [&](int32_t child, bool bracket) {
                const char shown = digits ? (*digits)[static_cast<size_t>(child)] : 0;
                if (bracket && shown == 0) {
                    todo.push_back({-1, ")"});
                    todo.push_back({child, {}});
                    todo.push_back({-1, "("});
                } else {
                    todo.push_back({child, {}});
                }
            };
            const auto& left = formula.nodes[static_cast<size_t>(n.left)];
            if (n.code == '!') {
                operand(n.left, Precedence(left.code) > 0 && left.code != '!');
                todo.push_back({-1, " "});
                todo.push_back({-1, OperatorWord(n.code)});
                continue;
            }
            const auto& right = formula.nodes[static_cast<size_t>(n.right)];
            const int lp = Precedence(left.code), rp = Precedence(right.code);
            operand(n.right, rp > 0 && rp < p);
            todo.push_back({-1, " "});
            todo.push_back({-1, OperatorWord(n.code)});
            todo.push_back({-1, " "});
            operand(n.left, lp > 0 && (lp < p || left.code == n.code));
        }
    }
    return out;
}

std::optional<TFormula> FormulaOf(std::string_view expression) {
    TBuildState state;
    const TBuildOutcome outcome = CheckExpression(state, expression);
    if (outcome.Status != TBuildOutcome::TStatus::Checked) return std::nullopt;
    return ReadFormula(state, *outcome.TidiedText);
}

}  // namespace tavrel
