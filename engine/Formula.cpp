#include "engine/Formula.h"

#include <deque>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

// A token of the checked text: a bracket, an operator, a constant or a
// variable, with what it becomes in the compact text.
struct TToken {
    char code;  // '(' ')' "!&|>?" '0' '1', or 'v'
    int32_t var = -1;
};

std::optional<std::vector<TToken>> Tokens(const TBuildState& state, std::string_view text,
                                          std::vector<std::string>& spelled) {
    std::vector<TToken> tokens;
    size_t start = 0;
    const auto finish = [&](size_t end) {
        if (end == start) return true;
        const std::string_view token = text.substr(start, end - start);
        spelled.emplace_back(token);
        for (size_t t = 0; t < CompactTokens.size(); ++t)
            if (token == CompactTokens[t]) return tokens.push_back({CompactCodes[t]}), true;
        for (int32_t v = 0; v < state.VarCount; ++v)
            if (token == state.VarNames[static_cast<size_t>(v)])
                return tokens.push_back({'v', v}), true;
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '(' && c != ')') continue;
        if (!finish(i)) return std::nullopt;
        if (c != ' ') {
            tokens.push_back({c});
            spelled.emplace_back(1, c);
        }
        start = i + 1;
    }
    if (!finish(text.size())) return std::nullopt;
    return tokens;
}

// The compact text read back into the same kinds of token, so that a
// formula is only taken where each of its tokens is exactly one symbol the
// reduction sees.
bool MatchesCompact(const TBuildState& state, const std::vector<TToken>& tokens) {
    const std::string& compact = state.WorkExpr;
    auto varWord = state.VarWords.begin();
    size_t t = 0;
    for (size_t i = 0; i < compact.size(); ++t) {
        if (t == tokens.size()) return false;
        if (varWord != state.VarWords.end() && static_cast<size_t>(varWord->Pos) == i + 1) {
            if (tokens[t].code != 'v' || tokens[t].var != varWord->Var - 1) return false;
            i += state.VarNames[static_cast<size_t>(varWord->Var - 1)].size();
            ++varWord;
        } else if (tokens[t].code != compact[i++]) {
            return false;
        }
    }
    return t == tokens.size();
}

}  // namespace

bool TFormula::IsOperator(int32_t node) const {
    return FindOperator(nodes[static_cast<size_t>(node)].code) != nullptr;
}

std::optional<TFormula> ReadFormula(const TBuildState& state, std::string_view tidiedText) {
    const std::string checked = UpperCaseCyr("(" + std::string(tidiedText) + ")");
    TFormula f;
    const auto tokens = Tokens(state, checked, f.tokens);
    if (!tokens || !MatchesCompact(state, *tokens)) return std::nullopt;
    f.tokenBytes.reserve(f.tokens.size() + 1);
    f.tokenBytes.push_back(0);
    for (const std::string& token : f.tokens)
        f.tokenBytes.push_back(f.tokenBytes.back() + token.size() + 1);

    f.varNames.assign(state.VarNames.begin(), state.VarNames.begin() + state.VarCount);
    f.compact = state.WorkExpr;
    f.varWords = state.VarWords;
    f.symbolNode.assign(tokens->size(), -1);

    // Operator precedence without recursion, so that brackets nested a
    // hundred thousand deep cost no stack. Chains group to the right: an
    // operator only takes what binds strictly tighter off the stack. An
    // operand keeps the tokens it covers, its brackets included.
    struct TOperand {
        int32_t node, first, last;
    };
    std::vector<TOperand> operands;
    std::vector<size_t> pending;  // tokens: brackets and operators not yet applied
    const auto apply = [&] {
        const size_t at = pending.back();
        pending.pop_back();
        TFormula::TNode node{(*tokens)[at].code};
        const size_t needed = IsPrefix(node.code) ? 1 : 2;
        if (operands.size() < needed) return false;
        node.last = operands.back().last;
        if (IsPrefix(node.code)) {
            node.left = operands.back().node;
            node.first = static_cast<int32_t>(at);
        } else {
            node.right = operands.back().node;
            operands.pop_back();
            node.left = operands.back().node;
            node.first = operands.back().first;
        }
        operands.back() = {static_cast<int32_t>(f.nodes.size()), node.first, node.last};
        f.symbolNode[at] = operands.back().node;
        f.nodes.push_back(node);
        return true;
    };
    bool expectOperand = true;
    for (size_t at = 0; at < tokens->size(); ++at) {
        const TToken& token = (*tokens)[at];
        const auto here = static_cast<int32_t>(at);
        if (token.code == 'v' || token.code == '0' || token.code == '1') {
            if (!expectOperand) return std::nullopt;
            f.symbolNode[at] = static_cast<int32_t>(f.nodes.size());
            operands.push_back({f.symbolNode[at], here, here});
            f.nodes.push_back({token.code, -1, -1, token.var, here, here});
            expectOperand = false;
        } else if (token.code == '(' || IsPrefix(token.code)) {
            if (!expectOperand) return std::nullopt;
            pending.push_back(at);
        } else if (token.code == ')') {
            if (expectOperand) return std::nullopt;
            while (!pending.empty() && (*tokens)[pending.back()].code != '(')
                if (!apply()) return std::nullopt;
            if (pending.empty()) return std::nullopt;
            TOperand& group = operands.back();
            group.first = static_cast<int32_t>(pending.back());
            group.last = here;
            f.nodes[static_cast<size_t>(group.node)].bracketed = true;
            pending.pop_back();
        } else {
            if (expectOperand) return std::nullopt;
            const int p = Precedence(token.code);
            while (!pending.empty() && Precedence((*tokens)[pending.back()].code) > p)
                if (!apply()) return std::nullopt;
            pending.push_back(at);
            expectOperand = true;
        }
    }
    // The text came wrapped in brackets, so a formula leaves nothing pending.
    if (expectOperand || !pending.empty() || operands.size() != 1) return std::nullopt;
    f.root = operands.back().node;
    return f;
}

std::vector<int32_t> TFormula::Parents() const {
    std::vector<int32_t> parents(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].left >= 0) parents[static_cast<size_t>(nodes[i].left)] = int32_t(i);
        if (nodes[i].right >= 0) parents[static_cast<size_t>(nodes[i].right)] = int32_t(i);
    }
    return parents;
}

bool TFormula::InsideChain(int32_t node, const std::vector<int32_t>& parents) const {
    const TNode& n = nodes[static_cast<size_t>(node)];
    const int32_t parent = parents[static_cast<size_t>(node)];
    if (n.bracketed || parent < 0) return false;
    const TNode& p = nodes[static_cast<size_t>(parent)];
    // x ⊕ y ⊕ z unbracketed is a chain as x AND y AND z is: the left ⊕ is
    // the left operand of the definition under the right one's NOT.
    if (n.sign == '+')
        return p.inSign && p.left == node &&
               nodes[static_cast<size_t>(parents[static_cast<size_t>(parent)])].sign == '+';
    return IsChain(n.code) && !n.sign && p.code == n.code && !p.inSign;
}

void KeepSigns(TFormula& f, const std::vector<TStudentSign>& signs) {
    if (signs.empty()) return;
    // The token of each operator, found once for all the signs.
    std::vector<int32_t> tokenOf(f.nodes.size(), -1);
    for (size_t t = 0; t < f.symbolNode.size(); ++t)
        if (f.symbolNode[t] >= 0) tokenOf[static_cast<size_t>(f.symbolNode[t])] = int32_t(t);
    std::vector<char> tokenSigns(f.tokens.size(), 0);
    for (const TStudentSign& s : signs) {
        const size_t at = s.token + 1;  // past the bracket that wraps every checked text
        const char definition = s.sign == '+' ? '?' : s.sign == '/' ? '&' : s.sign == '_' ? '|' : 0;
        if (definition == 0 || at + 2 >= f.tokens.size() || f.symbolNode[at] < 0) continue;
        const auto node = static_cast<size_t>(f.symbolNode[at]);
        TFormula::TNode& n = f.nodes[node];
        if (n.code != '!' || n.sign != 0) continue;
        TFormula::TNode& inner = f.nodes[static_cast<size_t>(n.left)];
        // Exactly NOT ( left op right ), as the textbook reader writes it.
        if (inner.code != definition || !inner.bracketed || inner.inSign ||
            inner.first != static_cast<int32_t>(at) + 2 || n.last != inner.last + 1)
            continue;
        n.sign = s.sign;
        inner.inSign = true;
        tokenSigns[at] = tokenSigns[at + 1] = tokenSigns[static_cast<size_t>(n.last)] = '-';
        tokenSigns[static_cast<size_t>(tokenOf[static_cast<size_t>(n.left)])] = s.sign;
        f.signs.push_back(s);
    }
    if (!f.signs.empty()) f.tokenSigns = std::move(tokenSigns);
}

namespace {

// Tokens [first, last] as written, the outermost node with a digit shown as
// that digit.
std::string Written(const TFormula& f, int32_t first, int32_t last, const std::vector<char>* digits,
                    bool dropDigitBrackets, bool dropOwnBrackets, bool signs = false) {
    signs = signs && f.HasSigns();
    // For each token, the end of the widest node with a digit that starts
    // there, and that digit.
    std::vector<std::pair<int32_t, char>> shown;
    if (digits) {
        shown.assign(f.tokens.size(), {-1, 0});
        for (size_t i = 0; i < f.nodes.size(); ++i) {
            const char digit = (*digits)[i];
            const auto& n = f.nodes[i];
            if (digit != 0 && n.last > shown[static_cast<size_t>(n.first)].first)
                shown[static_cast<size_t>(n.first)] = {n.last, digit};
        }
    }
    // Items as they will be written; a digit is its own item, so that
    // brackets around a lone one can be found at the top of the list.
    std::vector<std::string_view> items;
    std::deque<std::string> converted;  // kept in place while items point into it
    static constexpr std::string_view kDigits[] = {"0", "1"};
    for (int32_t t = first; t <= last; ++t) {
        if (digits && shown[static_cast<size_t>(t)].first >= 0) {
            const char digit = shown[static_cast<size_t>(t)].second;
            const std::string_view item =
                digit == '0' || digit == '1' ? kDigits[digit - '0'] : std::string_view("?");
            items.push_back(item);
            t = shown[static_cast<size_t>(t)].first;
        } else if (signs && f.tokenSigns[static_cast<size_t>(t)] == '-') {
            continue;
        } else if (signs && f.tokenSigns[static_cast<size_t>(t)] != 0) {
            items.push_back(SignText(f.tokenSigns[static_cast<size_t>(t)]));
        } else if (signs) {
            // The signs are UTF-8, so the words and names around them are too.
            items.push_back(converted.emplace_back(Cp1251ToUtf8(f.tokens[static_cast<size_t>(t)])));
        } else {
            items.push_back(f.tokens[static_cast<size_t>(t)]);
        }
        const size_t n = items.size();
        if (dropDigitBrackets && n >= 3 && items[n - 1] == ")" && items[n - 3] == "(" &&
            (items[n - 2] == "0" || items[n - 2] == "1")) {
            items[n - 3] = items[n - 2];
            items.resize(n - 2);
        }
    }
    // The part's own enclosing brackets, when its tokens are exactly them.
    size_t from = 0, to = items.size();
    while (dropOwnBrackets && to - from >= 2 && items[from] == "(" && items[to - 1] == ")") {
        int depth = 0;
        size_t i = from;
        for (; i < to; ++i) {
            depth += items[i] == "(" ? 1 : items[i] == ")" ? -1 : 0;
            if (depth == 0) break;
        }
        if (i != to - 1) break;
        ++from;
        --to;
    }
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from && items[i - 1] != "(" && items[i] != ")") out += ' ';
        out += items[i];
    }
    return out;
}

}  // namespace

std::string WrittenText(const TFormula& formula, int32_t node, const std::vector<char>* digits,
                        bool dropDigitBrackets) {
    const auto& n = formula.nodes[static_cast<size_t>(node)];
    return Written(formula, n.first, n.last, digits, dropDigitBrackets, true);
}

uint64_t WrittenBytes(const TFormula& formula, int32_t node) {
    const auto& n = formula.nodes[static_cast<size_t>(node)];
    return formula.tokenBytes[static_cast<size_t>(n.last) + 1] -
           formula.tokenBytes[static_cast<size_t>(n.first)];
}

std::string WrittenWhole(const TFormula& formula, const std::vector<char>* digits,
                         bool dropDigitBrackets) {
    // Inside the brackets that wrap every checked text, whatever the user
    // typed around the whole is kept.
    const auto last = static_cast<int32_t>(formula.tokens.size()) - 2;
    return Written(formula, 1, last, digits, dropDigitBrackets, false);
}

std::string SignedText(const TFormula& formula, int32_t node, const std::vector<char>* digits,
                       bool dropDigitBrackets) {
    const auto& n = formula.nodes[static_cast<size_t>(node)];
    if (!formula.HasSigns())
        return Cp1251ToUtf8(WrittenText(formula, node, digits, dropDigitBrackets));
    return Written(formula, n.first, n.last, digits, dropDigitBrackets, true, true);
}

std::string SignedWhole(const TFormula& formula, const std::vector<char>* digits,
                        bool dropDigitBrackets) {
    if (!formula.HasSigns()) return Cp1251ToUtf8(WrittenWhole(formula, digits, dropDigitBrackets));
    const auto last = static_cast<int32_t>(formula.tokens.size()) - 2;
    return Written(formula, 1, last, digits, dropDigitBrackets, false, true);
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
            if (IsPrefix(n.code)) {
                operand(n.left, Precedence(left.code) > 0 && !IsPrefix(left.code));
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
