#include "analysis/Laws.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "analysis/Analysis.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Formula.h"
#include "engine/Operators.h"

namespace tavrel::analysis {

namespace {

// A formula whose chains (AND, OR) take any number of operands, never one
// directly inside another of the same operator: regrouping a chain is not a
// step. Made apart from the engine's TFormula, whose nodes are bound to the
// tokens the user typed, because a law rewrites whole subtrees by value and
// compares operands up to their order. op: an operator's code (kOperators),
// 'v' a variable, '0' '1' constants.
struct TNode {
    char op = 'v';
    int var = -1;
    std::vector<TNode> kids;
    // Key's number once asked for, -1 before; whoever changes a node in
    // place forgets it.
    mutable int key = -1;
};

TNode Leaf(int var) { return TNode{'v', var, {}}; }
TNode Constant(bool value) { return TNode{value ? '1' : '0', -1, {}}; }
TNode Not(TNode x) {
    TNode n{'!', -1, {}};
    n.kids.push_back(std::move(x));
    return n;
}
char Dual(char op) { return op == '&' ? '|' : '&'; }

// Joins operands under op, merging those of the same operator into the chain.
TNode Join(char op, std::vector<TNode> kids) {
    if (kids.size() == 1) return std::move(kids[0]);
    TNode n{op, -1, {}};
    for (auto& k : kids) {
        if (k.op == op)
            for (auto& g : k.kids) n.kids.push_back(std::move(g));
        else
            n.kids.push_back(std::move(k));
    }
    return n;
}

void Flatten(TNode& n) {
    n.key = -1;
    for (auto& k : n.kids) Flatten(k);
    if (IsChain(n.op)) n = Join(n.op, std::move(n.kids));
}

// Equal keys for formulas equal up to the order of a chain's operands. A
// key is a number given to the node's operator and its operands' keys, so
// that a deep formula's key costs no more than a shallow one's: a text of
// the whole subtree at every node would grow with the square of its depth.
// The numbers hold for one chain at a time (TKeyScope).
class TKeys {
public:
    static TKeys& Current() {
        thread_local TKeys keys;
        return keys;
    }
    int Of(const TNode& n);
    void Clear() { numbers_ = {}; }

private:
    std::unordered_map<std::string, int> numbers_;
};

// The numbers given while a chain is made, forgotten after it.
struct TKeyScope {
    TKeyScope() { TKeys::Current().Clear(); }
    ~TKeyScope() { TKeys::Current().Clear(); }
    TKeyScope(const TKeyScope&) = delete;
    TKeyScope& operator=(const TKeyScope&) = delete;
};

int Key(const TNode& n) {
    if (n.key < 0) n.key = TKeys::Current().Of(n);
    return n.key;
}

int TKeys::Of(const TNode& n) {
    std::string s(1, n.op);
    if (n.op == 'v') {
        s += std::to_string(n.var);
    } else {
        std::vector<int> keys;
        for (auto& k : n.kids) keys.push_back(Key(k));
        if (IsChain(n.op)) std::sort(keys.begin(), keys.end());
        for (int k : keys) s += std::to_string(k) + ",";
    }
    return numbers_.emplace(std::move(s), static_cast<int>(numbers_.size())).first->second;
}

int Literals(const TNode& n) {
    if (n.op == 'v') return 1;
    int s = 0;
    for (auto& k : n.kids) s += Literals(k);
    return s;
}

// How tightly a node binds: an operator by the table, a variable or a
// constant tighter than any.
int Binding(char op) {
    return FindOperator(op) ? Precedence(op) : static_cast<int>(kOperators.size()) + 1;
}

void Print(const TNode& n, const std::vector<std::string>& names, std::string& out);
void PrintKid(const TNode& k, bool bracket, const std::vector<std::string>& names,
              std::string& out) {
    if (bracket) out += '(';
    Print(k, names, out);
    if (bracket) out += ')';
}
void Print(const TNode& n, const std::vector<std::string>& names, std::string& out) {
    if (n.op == 'v') {
        out += names[n.var];
        return;
    }
    const TOperator* op = FindOperator(n.op);
    if (!op) {
        out += OperatorWord(n.op);
        return;
    }
    if (op->grouping == TGrouping::Prefix) {
        out += op->word;
        out += ' ';
        PrintKid(n.kids[0], Binding(n.kids[0].op) < op->precedence, names, out);
        return;
    }
    for (size_t i = 0; i < n.kids.size(); ++i) {
        if (i) {
            out += ' ';
            out += op->word;
            out += ' ';
        }
        // An operand at the operator's own level needs brackets, but for
        // the last of a run that groups to the right.
        const bool bareAtOwnLevel = op->grouping == TGrouping::Right && i + 1 == n.kids.size();
        const int binding = Binding(n.kids[i].op);
        PrintKid(n.kids[i], bareAtOwnLevel ? binding < op->precedence : binding <= op->precedence,
                 names, out);
    }
}

// ---- The laws on the tree, each tried at one node. ----

// A law tried at one node; `places` starts at 1 and may be raised when the
// law applies at several disjoint places inside the node at once.
using TLawAt = std::optional<TNode> (*)(const TNode&, char outer, int& places);

std::optional<TNode> ConstantsAt(const TNode& n, char, int& places) {
    if (n.op == '!' && (n.kids[0].op == '0' || n.kids[0].op == '1'))
        return Constant(n.kids[0].op == '0');
    if (n.op != '&' && n.op != '|') return std::nullopt;
    const char zero = n.op == '&' ? '0' : '1';  // the constant that decides the chain
    int any = 0;
    for (auto& k : n.kids) {
        if (k.op == zero) return Constant(zero == '1');
        if (k.op == '0' || k.op == '1') ++any;
    }
    // Asked at every node of every step: copy nothing where the law is idle.
    if (!any) return std::nullopt;
    std::vector<TNode> rest;
    for (auto& k : n.kids)
        if (k.op != '0' && k.op != '1') rest.push_back(k);
    places = rest.empty() ? 1 : any;
    if (rest.empty()) return Constant(zero == '0');
    return Join(n.op, std::move(rest));
}

bool HasComplement(const TNode& n) {
    std::set<int> keys;
    for (auto& k : n.kids) keys.insert(Key(k));
    return std::any_of(n.kids.begin(), n.kids.end(),
                       [&](const TNode& k) { return k.op == '!' && keys.count(Key(k.kids[0])); });
}

// X OR NOT X = 1 over Op '|' (the excluded middle), X AND NOT X = 0 over
// '&' (contradiction), as a hand solution writes them: the chain goes to its
// constant at once (X OR NOT X OR Y = 1), and in a chain of the other
// operator such operands go at once (A OR X NOT X = A), the constant
// deciding or dropping out either way.
template <char Op>
std::optional<TNode> ComplementAt(const TNode& n, char, int& places) {
    if (n.op == Op) {
        if (HasComplement(n)) return Constant(Op == '|');
        return std::nullopt;
    }
    if (n.op != Dual(Op)) return std::nullopt;
    std::vector<TNode> rest;
    for (auto& k : n.kids)
        if (k.op != Op || !HasComplement(k)) rest.push_back(k);
    if (rest.size() == n.kids.size()) return std::nullopt;
    places = static_cast<int>(n.kids.size() - rest.size());
    if (rest.empty()) return Constant(Op == '|');
    return Join(n.op, std::move(rest));
}

std::optional<TNode> IdempotentAt(const TNode& n, char, int& places) {
    if (n.op != '&' && n.op != '|') return std::nullopt;
    std::set<int> seen;
    std::vector<bool> first(n.kids.size());
    for (size_t i = 0; i < n.kids.size(); ++i) first[i] = seen.insert(Key(n.kids[i])).second;
    if (seen.size() == n.kids.size()) return std::nullopt;
    std::vector<TNode> rest;
    for (size_t i = 0; i < n.kids.size(); ++i)
        if (first[i]) rest.push_back(n.kids[i]);
    places = static_cast<int>(n.kids.size() - rest.size());
    return Join(n.op, std::move(rest));
}

std::optional<TNode> DoubleNegationAt(const TNode& n, char, int&) {
    if (n.op == '!' && n.kids[0].op == '!') return n.kids[0].kids[0];
    return std::nullopt;
}

// Every implication of the part, those inside another's operands too: a
// hand solution replaces them all in one line. The formula keeps its size
// but for a NOT an implication.
int ReplaceImplications(TNode& n) {
    int count = 0;
    for (auto& k : n.kids) count += ReplaceImplications(k);
    if (n.op == '>') {
        n = Join('|', {Not(std::move(n.kids[0])), std::move(n.kids[1])});
        ++count;
    }
    if (count) n.key = -1;
    return count;
}

std::optional<TNode> ImplicationAt(const TNode& n, char, int& places) {
    if (n.op != '>') return std::nullopt;
    TNode r = n;
    places = ReplaceImplications(r);
    return r;
}

std::optional<TNode> EquivalenceAt(const TNode& n, char outer, int&) {
    if (n.op != '?') return std::nullopt;
    const TNode& x = n.kids[0];
    const TNode& y = n.kids[1];
    if (outer == '|') return Join('|', {Join('&', {x, y}), Join('&', {Not(x), Not(y)})});
    return Join('&', {Join('|', {Not(x), y}), Join('|', {x, Not(y)})});
}

// NOT x as De Morgan's law leaves it: a negated chain carried on to its
// operands, the chains among them too, and a double negation that this
// makes taken off at once, as a hand solution does in the same line.
TNode Negated(const TNode& x, int& places) {
    if (x.op == '!') return x.kids[0];
    if (x.op != '&' && x.op != '|') return Not(x);
    ++places;
    std::vector<TNode> kids;
    for (auto& k : x.kids) kids.push_back(Negated(k, places));
    return Join(Dual(x.op), std::move(kids));
}

std::optional<TNode> DeMorganAt(const TNode& n, char, int& places) {
    if (n.op != '!' || (n.kids[0].op != '&' && n.kids[0].op != '|')) return std::nullopt;
    places = 0;
    return Negated(n.kids[0], places);
}

// The operands of a chain as a set: a part of the dual operator by its
// operands, anything else as itself.
std::set<int> Operands(const TNode& k, char dual) {
    std::set<int> s;
    if (k.op == dual)
        for (auto& g : k.kids) s.insert(Key(g));
    else
        s.insert(Key(k));
    return s;
}

std::optional<TNode> AbsorptionAt(const TNode& n, char, int& places) {
    if (n.op != '&' && n.op != '|') return std::nullopt;
    const char dual = Dual(n.op);
    std::vector<std::set<int>> sets;
    for (auto& k : n.kids) sets.push_back(Operands(k, dual));
    std::vector<bool> gone(n.kids.size(), false);
    int any = 0;
    for (size_t b = 0; b < n.kids.size(); ++b) {
        if (n.kids[b].op != dual) continue;
        for (size_t a = 0; a < n.kids.size(); ++a) {
            if (a == b || gone[a] || sets[a] == sets[b]) continue;
            if (std::includes(sets[b].begin(), sets[b].end(), sets[a].begin(), sets[a].end())) {
                gone[b] = true;
                ++any;
                break;
            }
        }
    }
    if (!any) return std::nullopt;
    places = any;
    std::vector<TNode> rest;
    for (size_t i = 0; i < n.kids.size(); ++i)
        if (!gone[i]) rest.push_back(n.kids[i]);
    return Join(n.op, std::move(rest));
}

int Leaves(const TNode& n) {
    if (n.kids.empty()) return 1;
    int s = 0;
    for (auto& k : n.kids) s += Leaves(k);
    return s;
}

// The leaves (variables and constants) of the chain multiplied out over its
// operands `sums`, found before anything is made; past the bound of
// literals, kMaxLawLiterals + 1.
long ExpandedLeaves(const TNode& n, const std::vector<size_t>& sums) {
    long products = 1;
    for (size_t i : sums) {
        products *= static_cast<long>(n.kids[i].kids.size());
        // Every product holds a leaf at least.
        if (products > kMaxLawLiterals) return kMaxLawLiterals + 1;
    }
    long leaves = 0;
    size_t s = 0;
    for (size_t m = 0; m < n.kids.size(); ++m) {
        const long own = Leaves(n.kids[m]);
        if (s < sums.size() && sums[s] == m) {
            ++s;
            // Each operand of the sum is in products / its size of the products.
            leaves += own * (products / static_cast<long>(n.kids[m].kids.size()));
        } else {
            leaves += own * products;
        }
        if (leaves > kMaxLawLiterals) return kMaxLawLiterals + 1;
    }
    return leaves;
}

// Distributes the chain's operator (the inner one of the target form) over
// its operands of the outer operator, all at once as a hand solution
// multiplies out (A OR B) AND (C OR D); over the first of them alone when
// the whole product would pass the bound of literals.
std::optional<TNode> DistributiveAt(const TNode& n, char outer, int&) {
    const char inner = Dual(outer);
    if (n.op != inner) return std::nullopt;
    std::vector<size_t> sums;
    for (size_t i = 0; i < n.kids.size(); ++i)
        if (n.kids[i].op == outer) sums.push_back(i);
    if (sums.empty()) return std::nullopt;
    if (sums.size() > 1 && ExpandedLeaves(n, sums) > kMaxLawLiterals)
        sums.erase(sums.begin() + 1, sums.end());
    // The operands picked from each sum, the last turning fastest: A C, A D,
    // B C, B D, in the order a hand solution writes them.
    std::vector<size_t> pick(sums.size(), 0);
    std::vector<TNode> terms;
    for (bool more = true; more;) {
        std::vector<TNode> parts;
        size_t s = 0;
        for (size_t m = 0; m < n.kids.size(); ++m) {
            if (s < sums.size() && sums[s] == m)
                parts.push_back(n.kids[m].kids[pick[s++]]);
            else
                parts.push_back(n.kids[m]);
        }
        terms.push_back(Join(inner, std::move(parts)));
        more = false;
        for (size_t t = sums.size(); t-- > 0;) {
            if (++pick[t] < n.kids[sums[t]].kids.size()) {
                more = true;
                break;
            }
            pick[t] = 0;
        }
    }
    return Join(outer, std::move(terms));
}

// The distributive law read backwards where it shortens at once: a chain of
// the inner operator whose operands all share operands of the outer one,
// (X OR Y) AND (X OR Z) = X OR Y AND Z on the way to a ДНФ.
std::optional<TNode> FactorAt(const TNode& n, char outer, int&) {
    if (n.op != Dual(outer) || n.kids.size() < 2) return std::nullopt;
    for (auto& k : n.kids)
        if (k.op != outer) return std::nullopt;
    std::vector<TNode> common;
    for (auto& g : n.kids[0].kids) {
        const bool everywhere = std::all_of(n.kids.begin() + 1, n.kids.end(), [&](const TNode& k) {
            return std::any_of(k.kids.begin(), k.kids.end(),
                               [&](const TNode& h) { return Key(h) == Key(g); });
        });
        if (everywhere) common.push_back(g);
    }
    if (common.empty()) return std::nullopt;
    std::vector<TNode> rests;
    for (auto& k : n.kids) {
        std::vector<TNode> rest;
        for (auto& h : k.kids)
            if (std::none_of(common.begin(), common.end(),
                             [&](const TNode& c) { return Key(c) == Key(h); }))
                rest.push_back(h);
        if (rest.empty()) return std::nullopt;  // absorption's case
        rests.push_back(Join(outer, std::move(rest)));
        // A rest that would merge into the new chain hides the law's shape.
        if (rests.back().op == n.op) return std::nullopt;
    }
    common.push_back(Join(n.op, std::move(rests)));
    return Join(outer, std::move(common));
}

// Applies the law at every outermost node where it applies.
int ApplyEverywhere(TNode& n, TLawAt law, char outer) {
    int places = 1;
    if (auto r = law(n, outer, places)) {
        n = std::move(*r);
        return places;
    }
    int count = 0;
    for (auto& k : n.kids) count += ApplyEverywhere(k, law, outer);
    if (count) n.key = -1;
    return count;
}

// ---- The normal form as a set of terms: a term is a set of literals
// (2 * var + 1 for a negated one), a product in a ДНФ, a sum in a КНФ. ----

using TTerm = std::vector<int>;  // sorted
using TTerms = std::vector<TTerm>;

bool IsLiteral(const TNode& n) { return n.op == 'v' || (n.op == '!' && n.kids[0].op == 'v'); }
int LiteralOf(const TNode& n) { return n.op == 'v' ? 2 * n.var : 2 * n.kids[0].var + 1; }

// Whether the formula is a normal form of the target's shape, and its terms.
std::optional<TTerms> TermsOf(const TNode& n, char outer) {
    const char inner = Dual(outer);
    auto term = [&](const TNode& t) -> std::optional<TTerm> {
        if (IsLiteral(t)) return TTerm{LiteralOf(t)};
        if (t.op != inner) return std::nullopt;
        TTerm s;
        for (auto& k : t.kids) {
            if (!IsLiteral(k)) return std::nullopt;
            s.push_back(LiteralOf(k));
        }
        std::sort(s.begin(), s.end());
        return s;
    };
    TTerms terms;
    if (n.op == outer) {
        for (auto& k : n.kids) {
            auto t = term(k);
            if (!t) return std::nullopt;
            terms.push_back(*t);
        }
    } else {
        auto t = term(n);
        if (!t) return std::nullopt;
        terms.push_back(*t);
    }
    return terms;
}

TNode NodeOf(const TTerms& terms, char outer) {
    std::vector<TNode> ts;
    for (auto& t : terms) {
        std::vector<TNode> ls;
        for (int l : t) ls.push_back(l & 1 ? Not(Leaf(l / 2)) : Leaf(l / 2));
        ts.push_back(Join(Dual(outer), std::move(ls)));
    }
    return Join(outer, std::move(ts));
}

bool Subset(const TTerm& a, const TTerm& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}
TTerm Without(const TTerm& t, int l) {
    TTerm r;
    for (int x : t)
        if (x != l) r.push_back(x);
    return r;
}
TTerm With(TTerm t, int l) {
    t.insert(std::upper_bound(t.begin(), t.end(), l), l);
    return t;
}
// The one literal of a whose negation is in b, when there is exactly one.
std::optional<int> Clash(const TTerm& a, const TTerm& b) {
    std::optional<int> c;
    for (int l : a) {
        if (std::binary_search(b.begin(), b.end(), l ^ 1)) {
            if (c) return std::nullopt;
            c = l;
        }
    }
    return c;
}
TTerm Union(const TTerm& a, const TTerm& b) {
    TTerm r;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r;
}

// Gluing: P x and P NOT x become P, at pairs that share no term.
int Gluing(TTerms& terms) {
    std::vector<bool> used(terms.size(), false);
    TTerms out;
    std::vector<std::optional<TTerm>> repl(terms.size());
    std::vector<bool> drop(terms.size(), false);
    int count = 0;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (used[i]) continue;
        for (size_t j = i + 1; j < terms.size(); ++j) {
            if (used[j] || terms[i].size() != terms[j].size()) continue;
            auto c = Clash(terms[i], terms[j]);
            if (!c || Without(terms[i], *c) != Without(terms[j], *c ^ 1)) continue;
            used[i] = used[j] = true;
            repl[i] = Without(terms[i], *c);
            drop[j] = true;
            ++count;
            break;
        }
    }
    for (size_t i = 0; i < terms.size(); ++i)
        if (!drop[i]) out.push_back(repl[i] ? *repl[i] : terms[i]);
    terms = std::move(out);
    return count;
}

// X OR NOT X AND Y = X OR Y, on terms: with a = P x kept, b holding P and
// NOT x loses NOT x.
int AbsorptionNegation(TTerms& terms) {
    std::vector<bool> changed(terms.size(), false);
    int count = 0;
    for (size_t b = 0; b < terms.size(); ++b) {
        for (size_t a = 0; a < terms.size(); ++a) {
            if (a == b || changed[a]) continue;
            auto c = Clash(terms[a], terms[b]);
            if (!c || !Subset(Without(terms[a], *c), Without(terms[b], *c ^ 1))) continue;
            terms[b] = Without(terms[b], *c ^ 1);
            changed[b] = true;
            ++count;
            break;
        }
    }
    return count;
}

// Adds the consensus of pairs whose consensus no term absorbs.
// Only terms of `wanted` when it is given.
int ConsensusForward(TTerms& terms, const std::set<TTerm>* wanted) {
    TTerms added;
    std::vector<bool> used(terms.size(), false);
    for (size_t i = 0; i < terms.size(); ++i) {
        if (used[i]) continue;
        for (size_t j = i + 1; j < terms.size(); ++j) {
            if (used[j]) continue;
            auto c = Clash(terms[i], terms[j]);
            if (!c) continue;
            TTerm k = Union(Without(terms[i], *c), Without(terms[j], *c ^ 1));
            auto absorbs = [&](const TTerm& t) { return Subset(t, k); };
            if ((wanted && !wanted->count(k)) || std::any_of(terms.begin(), terms.end(), absorbs) ||
                std::any_of(added.begin(), added.end(), absorbs))
                continue;
            added.push_back(k);
            used[i] = used[j] = true;
            break;
        }
    }
    for (auto& k : added) terms.push_back(k);
    return static_cast<int>(added.size());
}

// The node as a normal form with its own operator outside, when it is one.
std::optional<TTerms> TermsOf(const TNode& n, char outer);

// Gluing and X OR NOT X AND Y = X OR Y wherever a chain's operands are
// literals or chains of literals: on a part already in either normal form.
template <int (*Law)(TTerms&)>
std::optional<TNode> OnTermsAt(const TNode& n, char, int& places) {
    if (n.op != '&' && n.op != '|') return std::nullopt;
    auto terms = TermsOf(n, n.op);
    if (!terms) return std::nullopt;
    places = Law(*terms);
    if (!places) return std::nullopt;
    return NodeOf(*terms, n.op);
}

std::optional<TTerm> TermOfCube(TCube c, const TFunction& f, const std::vector<int>& varOfColumn) {
    TTerm t;
    for (int v = 1; v <= f.n; ++v) {
        const uint32_t bit = 1u << (f.n - v);
        if (!(c.care & bit)) continue;
        const int var = varOfColumn[v - 1];
        if (var < 0) return std::nullopt;
        t.push_back(2 * var + ((c.value & bit) ? 0 : 1));
    }
    std::sort(t.begin(), t.end());
    return t;
}

// The forms a chain may end at, as the function's solvers find them.
struct TGoals {
    std::vector<TTerms> forms;  // each with its terms sorted
    int literals = 0;           // of a minimal form; unused for the сокращённая ДНФ
    bool constant = false;      // the function is 0 or 1 throughout
};

// The goals of the target for the expression's function, its variables
// numbered as in `names`; unset, with the message, when its table is not
// made of 0 and 1.
std::optional<TGoals> GoalsOf(std::string_view expression, TLawTarget target,
                              const std::vector<std::string>& names, std::string& message) {
    const auto built = ComputeTruthTable(expression);
    if (built.Status != TBuildOutcome::TStatus::Built || !built.Table) {
        message = built.Message;
        return std::nullopt;
    }
    const auto f = FunctionOf(*built.Table);
    if (!f) {
        message = "Таблица этого выражения не из одних 0 и 1.";
        return std::nullopt;
    }
    std::vector<int> varOfColumn(f->n, -1);
    for (int v = 0; v < f->n; ++v)
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == f->names[v]) varOfColumn[v] = static_cast<int>(i);
    auto termsOf = [&](const std::vector<TCube>& cubes) {
        TTerms ts;
        for (auto c : cubes) {
            auto t = TermOfCube(c, *f, varOfColumn);
            if (t) ts.push_back(*t);
        }
        std::sort(ts.begin(), ts.end());
        return ts;
    };
    TGoals goals;
    if (target == TLawTarget::ReducedDnf) {
        auto primes = PrimeImplicants(*f);
        if (primes) goals.forms.push_back(termsOf(*primes));
    } else {
        auto all = target == TLawTarget::MinimalDnf ? AllMinimalDnf(*f) : AllMinimalCnf(*f);
        if (all)
            for (auto& form : all->forms) goals.forms.push_back(termsOf(form.terms));
        auto one = target == TLawTarget::MinimalDnf ? MinimalDnf(*f) : MinimalCnf(*f);
        if (one) goals.literals = one->literals;
    }
    goals.constant = f->n == 0 || Classify(*f) != TClass::Satisfiable;
    return goals;
}

// The expression as the user wrote it, in the canonical words, with the
// brackets the user put, needed or not: the first line of a hand solution
// copies the exercise.
// With `signs`, the student's own ⊕ | ↓ stand as themselves.
void PrintWritten(const TFormula& formula, int32_t node, const std::vector<std::string>& names,
                  std::string& out, bool signs = false) {
    const auto& n = formula.nodes[static_cast<size_t>(node)];
    // The node's tokens leave out the brackets around it, which match each
    // other outwards for as long as they stand right beside it. Every
    // checked text comes wrapped in brackets of its own around the root.
    int brackets = 0;
    const auto& tokens = formula.tokens;
    for (auto before = static_cast<size_t>(n.first), after = static_cast<size_t>(n.last) + 1;
         before > 0 && after < tokens.size() && tokens[before - 1] == "(" && tokens[after] == ")";
         --before, ++after)
        ++brackets;
    if (node == formula.root) --brackets;
    out.append(static_cast<size_t>(std::max(brackets, 0)), '(');
    if (n.code == 'v') {
        out += names[static_cast<size_t>(n.var)];
    } else if (signs && n.sign) {
        // NOT (left op right) was written left sign right.
        const auto& inner = formula.nodes[static_cast<size_t>(n.left)];
        PrintWritten(formula, inner.left, names, out, signs);
        out += ' ';
        out += SignText(n.sign);
        out += ' ';
        PrintWritten(formula, inner.right, names, out, signs);
    } else if (IsPrefix(n.code)) {
        out += OperatorWord(n.code);
        out += ' ';
        PrintWritten(formula, n.left, names, out, signs);
    } else if (n.left >= 0) {
        PrintWritten(formula, n.left, names, out, signs);
        out += ' ';
        out += OperatorWord(n.code);
        out += ' ';
        PrintWritten(formula, n.right, names, out, signs);
    } else {
        out += OperatorWord(n.code);
    }
    out.append(static_cast<size_t>(std::max(brackets, 0)), ')');
}

// The expression as the laws take it, its chains of AND and OR as chains.
// Each node of the engine's tree is the operand of one node only, so its
// formula moves into the one above it: a copy would cost the square of a
// deep formula's size.
TNode FirstFormula(const TFormula& formula) {
    std::vector<TNode> nodes(formula.nodes.size());
    for (size_t i = 0; i < formula.nodes.size(); ++i) {
        const auto& src = formula.nodes[i];
        TNode& n = nodes[i];
        if (src.code == 'v') {
            n = Leaf(src.var);
        } else if (src.code == '0' || src.code == '1') {
            n = Constant(src.code == '1');
        } else {
            n.op = src.code;
            for (const int32_t k : {src.left, src.right}) {
                if (k < 0) continue;
                TNode& kid = nodes[static_cast<size_t>(k)];
                // A chain inside a chain of its operator joins it, as Join does.
                if (IsChain(n.op) && kid.op == n.op) {
                    if (n.kids.empty())
                        n.kids = std::move(kid.kids);
                    else
                        std::move(kid.kids.begin(), kid.kids.end(), std::back_inserter(n.kids));
                } else {
                    n.kids.push_back(std::move(kid));
                }
            }
        }
    }
    return std::move(nodes[static_cast<size_t>(formula.root)]);
}

// What the chain's bounds count in the expression, from the engine's tree
// before any formula of the chain is made.
struct TExpressionSize {
    int literals = 0;   // variables and constants
    int negations = 0;  // NOT
};

TExpressionSize SizeOf(const TFormula& formula) {
    TExpressionSize size;
    for (auto& n : formula.nodes) {
        if (n.code == 'v' || n.code == '0' || n.code == '1') ++size.literals;
        if (n.code == '!') ++size.negations;
    }
    return size;
}

// How many terms of `terms` a set holds.
long Hits(const TTerms& terms, const std::set<TTerm>& have) {
    return std::count_if(terms.begin(), terms.end(),
                         [&](const TTerm& t) { return have.count(t) > 0; });
}

// What a phase of the chain did.
enum class TMove {
    Stepped,  // it wrote steps: the phases start over from the first
    Idle,     // nothing of its kind applies: the next phase is tried
    Ended,    // the chain goes no further and ends where it is
    Refused,  // the chain is given up; the refusal says why
};

// A chain as it is made: the formula reached and the steps to it.
class TChainMaker {
public:
    TChainMaker(TLawTarget target, std::vector<std::string> names, TGoals goals)
        : target_(target),
          outer_(target == TLawTarget::MinimalCnf ? '&' : '|'),
          names_(std::move(names)),
          goals_(std::move(goals)) {}

    // Steps from the expression to the target form; false, with the
    // refusal, when the chain is given up.
    bool Run(TNode first, std::string written, std::string signedWritten = {},
             std::string defined = {}, int definitions = 0) {
        current_ = std::move(first);
        // LawChain has refused an expression past the bound of literals.
        steps_.push_back({std::move(written), "", 0});
        if (definitions > 0) {
            steps_.back().signedFormula = std::move(signedWritten);
            Record(current_, kDefinitionLaw.data(), definitions);
            steps_.back().defined = std::move(defined);
        }
        for (int guard = 0; guard < 10000 && !Reached(); ++guard) {
            TMove move = TreeLaws();
            if (move == TMove::Idle) {
                auto terms = TermsOf(current_, outer_);
                // Cannot happen: every tree law is exhausted only on a normal form.
                if (!terms) break;
                if (!removing_) move = GatherPrimes(*terms);
                if (move == TMove::Idle) {
                    removing_ = true;
                    move = DropRedundantTerm(*terms);
                }
            }
            if (move == TMove::Refused) return false;
            if (move == TMove::Ended) break;
        }
        return true;
    }

    // The form reached, its literals and terms put in the order of `rank`
    // (by variable) and then of the names, so that two chains to one form
    // end at one text.
    void OrderLastForm(const std::vector<size_t>& rank) {
        if (steps_.size() < 2) return;
        auto terms = TermsOf(current_, outer_);
        if (!terms) return;
        auto nameOrder = [&](int x, int y) {
            return std::tuple(rank[x / 2], names_[x / 2], x & 1) <
                   std::tuple(rank[y / 2], names_[y / 2], y & 1);
        };
        for (auto& t : *terms) std::sort(t.begin(), t.end(), nameOrder);
        std::sort(terms->begin(), terms->end(), [&](const TTerm& x, const TTerm& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), nameOrder);
        });
        steps_.back().formula.clear();
        Print(NodeOf(*terms, outer_), names_, steps_.back().formula);
    }

    std::vector<TLawStep> TakeSteps() { return std::move(steps_); }
    int LiteralCount() const { return Literals(current_); }
    int ConstantReached() const { return current_.op == '1' ? 1 : current_.op == '0' ? 0 : -1; }
    const std::string& Refusal() const { return refusal_; }

private:
    bool Reached() const {
        if (current_.op == '0' || current_.op == '1') return goals_.constant;
        if (goals_.constant) return false;
        auto terms = TermsOf(current_, outer_);
        if (!terms) return false;
        for (auto& t : *terms)
            for (size_t i = 1; i < t.size(); ++i)
                if (t[i] / 2 == t[i - 1] / 2) return false;
        if (target_ == TLawTarget::ReducedDnf) {
            std::sort(terms->begin(), terms->end());
            return !goals_.forms.empty() && *terms == goals_.forms[0];
        }
        return Literals(current_) == goals_.literals;
    }

    // The first law, in the order of the table, that applies somewhere on
    // the tree, at every outermost place it applies. The laws that shorten
    // come before those that rewrite, so that a part is absorbed before its
    // implications are replaced or its negations carried inside.
    TMove TreeLaws() {
        static const struct {
            TLawAt at;
            const char* name;
            bool contradiction;
        } laws[] = {
            {ConstantsAt, "constants", false},
            {ComplementAt<'|'>, "complement", false},
            {ComplementAt<'&'>, "complement", true},
            {IdempotentAt, "idempotent", false},
            {AbsorptionAt, "absorption", false},
            {DoubleNegationAt, "double_negation", false},
            {ImplicationAt, "implication", false},
            {EquivalenceAt, "equivalence", false},
            {DeMorganAt, "de_morgan", false},
            {OnTermsAt<Gluing>, "gluing", false},
            {OnTermsAt<AbsorptionNegation>, "absorption_negation", false},
            {FactorAt, "distributive", false},
            {DistributiveAt, "distributive", false},
        };
        for (auto& law : laws) {
            // A law that applies nowhere leaves the tree as it was, so no
            // copy is needed to try it.
            const int count = ApplyEverywhere(current_, law.at, outer_);
            if (!count) continue;
            Flatten(current_);
            return Record(current_, law.name, count, law.contradiction) ? TMove::Stepped
                                                                        : TMove::Refused;
        }
        return TMove::Idle;
    }

    // On a normal form: gluing, then a negation absorbed, then a consensus,
    // the moves that bring in the terms of a goal; idle once some goal has
    // all its terms there (every prime, for the сокращённая ДНФ).
    TMove GatherPrimes(TTerms& terms) {
        if (const int c = Gluing(terms)) return RecordTerms(terms, "gluing", c);
        if (const int c = AbsorptionNegation(terms))
            return RecordTerms(terms, "absorption_negation", c);
        const std::set<TTerm> have(terms.begin(), terms.end());
        const bool complete = std::any_of(
            goals_.forms.begin(), goals_.forms.end(),
            [&](const TTerms& g) { return Hits(g, have) == static_cast<long>(g.size()); });
        if (complete) return TMove::Idle;
        // A consensus that is a term of the goal nearest to the terms there
        // are is worth more than any other.
        const TTerms* nearest = nullptr;
        long nearestHits = -1;
        for (auto& g : goals_.forms) {
            const long hits = Hits(g, have);
            if (hits > nearestHits) nearest = &g, nearestHits = hits;
        }
        std::set<TTerm> wanted;
        if (nearest) wanted.insert(nearest->begin(), nearest->end());
        int c = ConsensusForward(terms, &wanted);
        if (c == 0) c = ConsensusForward(terms, nullptr);
        return c ? RecordTerms(terms, "consensus", c) : TMove::Idle;
    }

    // With every term of some goal there, the first term outside the goal
    // that keeps the most of them goes: as a consensus of two others, or
    // split and absorbed.
    TMove DropRedundantTerm(TTerms& terms) {
        if (goals_.forms.empty()) return TMove::Ended;
        const std::set<TTerm> have(terms.begin(), terms.end());
        const TTerms* goal = nullptr;
        for (auto& g : goals_.forms) {
            if (Hits(g, have) != static_cast<long>(g.size())) continue;
            if (!goal) goal = &g;
            if (Hits(g, have) > Hits(*goal, have)) goal = &g;
        }
        if (!goal) return TMove::Ended;
        const std::set<TTerm> keep(goal->begin(), goal->end());
        size_t r = 0;
        while (r < terms.size() && keep.count(terms[r])) ++r;
        if (r == terms.size()) return TMove::Ended;
        TTerms others = terms;
        others.erase(others.begin() + static_cast<long>(r));
        if (IsConsensusOf(terms[r], others)) {
            terms = others;
            return RecordTerms(terms, "consensus", 1);
        }
        return SplitAndAbsorb(terms, r, others);
    }

    static bool IsConsensusOf(const TTerm& term, const TTerms& others) {
        for (size_t i = 0; i < others.size(); ++i)
            for (size_t j = i + 1; j < others.size(); ++j) {
                auto c = Clash(others[i], others[j]);
                if (c && Union(Without(others[i], *c), Without(others[j], *c ^ 1)) == term)
                    return true;
            }
        return false;
    }

    // Splits terms[r] by gluing read backwards until another term absorbs
    // each piece, then absorbs them all.
    TMove SplitAndAbsorb(TTerms& terms, size_t r, const TTerms& others) {
        auto absorbed = [&](const TTerm& q) {
            return std::any_of(others.begin(), others.end(),
                               [&](const TTerm& t) { return Subset(t, q); });
        };
        std::vector<TTerm> pieces{terms[r]};
        for (int depth = 0; depth < 64; ++depth) {
            std::vector<TTerm> next;
            int splits = 0;
            for (auto& q : pieces) {
                if (absorbed(q)) {
                    next.push_back(q);
                    continue;
                }
                const TTerm* best = NearestConsistentTerm(q, others);
                // Every piece of a redundant term lies inside some other
                // term's rows, so a term to split towards always exists; a
                // chain that lost its way ends in a refusal, never a crash.
                if (!best) {
                    refusal_ =
                        "цепочка законов не построена: выражение упрощается "
                        "через --solve=dnf";
                    return TMove::Refused;
                }
                int l = -1;
                for (int x : *best)
                    if (!std::binary_search(q.begin(), q.end(), x)) {
                        l = x;
                        break;
                    }
                next.push_back(With(q, l & ~1));
                next.push_back(With(q, l | 1));
                ++splits;
            }
            if (!splits) break;
            pieces = std::move(next);
            TTerms split = others;
            split.insert(split.begin() + static_cast<long>(r), pieces.begin(), pieces.end());
            terms = split;
            if (RecordTerms(terms, "gluing", splits) == TMove::Refused) return TMove::Refused;
        }
        terms = others;
        return RecordTerms(terms, "absorption", static_cast<int>(pieces.size()));
    }

    // Of the terms that do not clash with the piece, the one that lacks
    // fewest of its literals: it names the variable to split on.
    static const TTerm* NearestConsistentTerm(const TTerm& q, const TTerms& others) {
        const TTerm* best = nullptr;
        size_t bestMissing = 0;
        for (auto& t : others) {
            bool clash = false;
            size_t missing = 0;
            for (int l : t) {
                if (std::binary_search(q.begin(), q.end(), l ^ 1)) clash = true;
                if (!std::binary_search(q.begin(), q.end(), l)) ++missing;
            }
            if (!clash && (!best || missing < bestMissing)) best = &t, bestMissing = missing;
        }
        return best;
    }

    TMove RecordTerms(const TTerms& terms, const char* law, int count) {
        current_ = NodeOf(terms, outer_);
        return Record(current_, law, count) ? TMove::Stepped : TMove::Refused;
    }

    bool Record(const TNode& n, const char* law, int count, bool contradiction = false) {
        if (Literals(n) > kMaxLawLiterals) {
            refusal_ =
                "Цепочка преобразований по законам здесь слишком длинна: формула в ней "
                "превысила бы " +
                std::to_string(kMaxLawLiterals) + " литералов. Минимальную форму даст --solve=dnf.";
            return false;
        }
        std::string text;
        Print(n, names_, text);
        steps_.push_back({std::move(text), law, count, contradiction});
        return true;
    }

    TLawTarget target_;
    char outer_;                      // the operator between the terms of the target form
    std::vector<std::string> names_;  // UTF-8
    TGoals goals_;
    TNode current_;
    std::vector<TLawStep> steps_;
    std::string refusal_;
    bool removing_ = false;  // every prime is there: only the redundant ones go now
};

// For each variable, its place in `order` (its size when missing, or 0 for
// all without an order): the first key the form reached is sorted by.
std::vector<size_t> NameRanks(const std::vector<std::string>& varNames,
                              const std::vector<std::string>* order) {
    std::vector<size_t> rank(varNames.size(), 0);
    if (order)
        for (size_t i = 0; i < varNames.size(); ++i)
            rank[i] = static_cast<size_t>(std::find(order->begin(), order->end(), varNames[i]) -
                                          order->begin());
    return rank;
}

std::string TooManyVariables() {
    return "Цепочка преобразований по законам строится не более чем для " +
           std::to_string(kMaxLawVars) +
           " переменных, а здесь их больше. Минимальную форму даст --solve=dnf.";
}

// The operators a definition step defines, as its note names them.
std::string DefinedNames(const TFormula& formula) {
    static constexpr std::pair<char, const char*> kNames[] = {
        {'+', "суммы по модулю 2"}, {'/', "штриха Шеффера"}, {'_', "стрелки Пирса"}};
    std::vector<std::string> names;
    for (const auto& entry : kNames) {
        const char sign = entry.first;
        if (std::any_of(formula.signs.begin(), formula.signs.end(),
                        [sign](const TStudentSign& s) { return s.sign == sign; }))
            names.emplace_back(entry.second);
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " и " : ", ") + names[i];
    return list;
}

}  // namespace

TLawChain LawChainOfFunction(const TFunction& f, TLawTarget target,
                             const std::vector<std::string>* order) {
    // Past the bound the СДНФ alone could be gigabytes: refused before it is written.
    if (f.n > kMaxLawVars) {
        TLawChain chain;
        chain.message = TooManyVariables();
        return chain;
    }
    std::string sdnf;
    if (!WritePerfectDnf(f, [&](std::string_view piece) { sdnf += piece; })) sdnf = "FALSE";
    return LawChain(Cp1251FromUtf8(sdnf), target, order);
}

TLawChain LawChain(std::string_view expression, TLawTarget target,
                   const std::vector<std::string>* order, const std::vector<TStudentSign>& signs) {
    TLawChain chain;
    const TKeyScope keys;
    auto formula = FormulaOf(expression);
    if (formula) KeepSigns(*formula, signs);
    if (!formula) {
        chain.message = "Выражение не читается как формула, и преобразовать его по законам нельзя.";
        return chain;
    }
    std::vector<std::string> names;
    for (auto& name : formula->varNames) names.push_back(Cp1251ToUtf8(name));
    if (static_cast<int>(names.size()) > kMaxLawVars) {
        chain.message = TooManyVariables();
        return chain;
    }
    // Checked on the expression before anything is built: a formula of the
    // chain costs memory and time with its size, and every step copies it.
    const TExpressionSize size = SizeOf(*formula);
    if (size.literals > kMaxLawLiterals || size.negations > kMaxLawNegations) {
        const bool literals = size.literals > kMaxLawLiterals;
        chain.message = "Цепочка преобразований по законам строится не более чем для " +
                        std::to_string(literals ? kMaxLawLiterals : kMaxLawNegations) +
                        (literals ? " литералов" : " отрицаний") +
                        ", а здесь их больше. Минимальную форму даст --solve=dnf.";
        return chain;
    }
    auto goals = GoalsOf(expression, target, names, chain.message);
    if (!goals) return chain;

    std::string written, signedWritten;
    PrintWritten(*formula, formula->root, names, written);
    if (formula->HasSigns()) PrintWritten(*formula, formula->root, names, signedWritten, true);
    TChainMaker maker(target, std::move(names), std::move(*goals));
    if (!maker.Run(FirstFormula(*formula), std::move(written), std::move(signedWritten),
                   DefinedNames(*formula), static_cast<int>(formula->signs.size()))) {
        chain.message = maker.Refusal();
        return chain;
    }
    maker.OrderLastForm(NameRanks(formula->varNames, order));
    chain.ok = true;
    chain.steps = maker.TakeSteps();
    chain.literals = maker.LiteralCount();
    chain.constant = maker.ConstantReached();
    return chain;
}

const std::vector<std::string>& LawNames() {
    static const std::vector<std::string> names{std::string(kDefinitionLaw),
                                                "implication",
                                                "equivalence",
                                                "double_negation",
                                                "de_morgan",
                                                "distributive",
                                                "idempotent",
                                                "complement",
                                                "constants",
                                                "absorption",
                                                "gluing",
                                                "consensus",
                                                "absorption_negation"};
    return names;
}

std::string LawName(std::string_view law, bool contradiction) {
    static const std::map<std::string, std::string, std::less<>> names{
        {std::string(kDefinitionLaw), "по определению"},
        {"implication", "замена импликации"},
        {"equivalence", "замена эквивалентности"},
        {"double_negation", "закон двойного отрицания"},
        {"de_morgan", "закон де Моргана"},
        {"distributive", "дистрибутивный закон"},
        {"idempotent", "закон идемпотентности"},
        {"complement", "закон исключённого третьего"},
        {"constants", "свойства констант"},
        {"absorption", "закон поглощения"},
        {"gluing", "закон склеивания"},
        {"consensus", "закон обобщённого склеивания"},
        {"absorption_negation", "закон Блейка — Порецкого"},
    };
    if (contradiction && law == "complement") return "закон противоречия";
    auto it = names.find(law);
    return it == names.end() ? std::string() : it->second;
}

}  // namespace tavrel::analysis
