#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/Laws.h"
#include "analysis/Minimal.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Formula.h"

namespace tavrel::analysis {
namespace {

// ---- A checker of each step, written apart from the rewriting: it reads
// both formulas with the engine's grammar, finds where they differ and
// matches each difference against the named law. ----

struct TTree {
    char op = 'v';  // 'v' '0' '1' '!' '&' '|' '>' '='
    std::string name;
    std::vector<TTree> kids;
};

std::string Key(const TTree& t) {
    if (t.op == 'v') return t.name;
    if (t.op == '0' || t.op == '1') return std::string(1, t.op);
    std::vector<std::string> ks;
    for (auto& k : t.kids) ks.push_back(Key(k));
    if (t.op == '&' || t.op == '|') std::sort(ks.begin(), ks.end());
    std::string s = std::string(1, t.op) + "(";
    for (auto& k : ks) s += k + ",";
    return s + ")";
}

TTree Chain(char op, const std::vector<TTree>& kids) {
    if (kids.size() == 1) return kids[0];
    TTree t{op, "", {}};
    for (auto& k : kids) {
        if (k.op == op)
            t.kids.insert(t.kids.end(), k.kids.begin(), k.kids.end());
        else
            t.kids.push_back(k);
    }
    return t;
}
TTree Neg(const TTree& x) { return TTree{'!', "", {x}}; }
char Other(char op) { return op == '&' ? '|' : '&'; }

TTree Read(const std::string& utf8) {
    const auto f = FormulaOf(Cp1251FromUtf8(utf8));
    if (!f) {
        ADD_FAILURE() << "not a formula: " << utf8;
        return TTree{'0', "", {}};
    }
    std::function<TTree(int32_t)> conv = [&](int32_t i) -> TTree {
        const auto& n = f->nodes[i];
        switch (n.code) {
            case 'v':
                return TTree{'v', f->varNames[n.var], {}};
            case '0':
            case '1':
                return TTree{n.code, "", {}};
            case '!':
                return Neg(conv(n.left));
            case '&':
            case '|':
                return Chain(n.code, {conv(n.left), conv(n.right)});
            default:
                return TTree{n.code == '?' ? '=' : '>', "", {conv(n.left), conv(n.right)}};
        }
    };
    return conv(f->root);
}

std::vector<TTree> KidsIn(const TTree& t, char op) {
    return t.op == op ? t.kids : std::vector<TTree>{t};
}

// What is taken out of a chain and what is put in, up to order.
void Split(const std::vector<TTree>& a, const std::vector<TTree>& b, std::vector<TTree>& removed,
           std::vector<TTree>& added) {
    std::multiset<std::string> bk;
    for (auto& k : b) bk.insert(Key(k));
    std::multiset<std::string> ak;
    for (auto& k : a) {
        auto it = bk.find(Key(k));
        if (it != bk.end())
            bk.erase(it);
        else
            removed.push_back(k);
        ak.insert(Key(k));
    }
    for (auto& k : b) {
        auto it = ak.find(Key(k));
        if (it != ak.end())
            ak.erase(it);
        else
            added.push_back(k);
    }
}

void Differences(const TTree& a, const TTree& b, std::vector<std::pair<TTree, TTree>>& out) {
    if (Key(a) == Key(b)) return;
    // A chain is one difference: the law may be read on the chain as a
    // whole (absorption, gluing) or inside the one operand it changed.
    if (a.op != '&' && a.op != '|' && a.op == b.op && a.kids.size() == b.kids.size() &&
        !a.kids.empty()) {
        for (size_t i = 0; i < a.kids.size(); ++i) Differences(a.kids[i], b.kids[i], out);
        return;
    }
    out.push_back({a, b});
}

// x with every implication in it, nested ones too, as NOT A OR B; counts
// them.
TTree NoImplications(const TTree& x, int& count) {
    TTree y = x;
    for (auto& k : y.kids) k = NoImplications(k, count);
    if (y.op != '>') return y.op == '&' || y.op == '|' ? Chain(y.op, y.kids) : y;
    ++count;
    return Chain('|', {Neg(y.kids[0]), y.kids[1]});
}

// NOT x by De Morgan's law down through every chain below it, NOT NOT y
// written as y; counts the chains it goes through.
TTree PushedNot(const TTree& x, int& count) {
    if (x.op == '!') return x.kids[0];
    if (x.op != '&' && x.op != '|') return Neg(x);
    ++count;
    std::vector<TTree> ks;
    for (auto& k : x.kids) ks.push_back(PushedNot(k, count));
    return Chain(Other(x.op), ks);
}

// The law's rewrites of one part, each as the new part with the number of
// places it counts for.
std::vector<std::pair<TTree, int>> CountedRewrites(const std::string& law, const TTree& x);

std::vector<TTree> Rewrites(const std::string& law, const TTree& x) {
    std::vector<TTree> r;
    for (auto& [w, n] : CountedRewrites(law, x)) r.push_back(w);
    return r;
}

std::vector<std::pair<TTree, int>> CountedRewrites(const std::string& law, const TTree& x) {
    std::vector<std::pair<TTree, int>> r;
    if (law == "implication" && x.op == '>') {
        int count = 0;
        TTree w = NoImplications(x, count);
        r.push_back({w, count});
    }
    if (law == "equivalence" && x.op == '=') {
        const TTree &p = x.kids[0], &q = x.kids[1];
        r.push_back({Chain('|', {Chain('&', {p, q}), Chain('&', {Neg(p), Neg(q)})}), 1});
        r.push_back({Chain('&', {Chain('|', {Neg(p), q}), Chain('|', {p, Neg(q)})}), 1});
    }
    if (law == "double_negation" && x.op == '!' && x.kids[0].op == '!')
        r.push_back({x.kids[0].kids[0], 1});
    if (law == "de_morgan" && x.op == '!' && (x.kids[0].op == '&' || x.kids[0].op == '|')) {
        int count = 0;
        TTree w = PushedNot(x.kids[0], count);
        r.push_back({w, count});
    }
    if (law == "constants" && x.op == '!' && (x.kids[0].op == '0' || x.kids[0].op == '1'))
        r.push_back({TTree{x.kids[0].op == '0' ? '1' : '0', "", {}}, 1});
    if (law == "distributive" && (x.op == '&' || x.op == '|')) {
        for (size_t i = 0; i < x.kids.size(); ++i) {
            if (x.kids[i].op != Other(x.op)) continue;
            std::vector<TTree> terms;
            for (auto& d : x.kids[i].kids) {
                std::vector<TTree> ks = x.kids;
                ks[i] = d;
                terms.push_back(Chain(x.op, ks));
            }
            r.push_back({Chain(Other(x.op), terms), 1});
        }
        // Multiplied out over every operand of the other operator at once:
        // each product takes one operand of each. A chain stays within
        // 1000 literals, so a product of more parts is no step of it.
        size_t count = 1;
        for (auto& k : x.kids)
            if (k.op == Other(x.op)) count = std::min<size_t>(count * k.kids.size(), 2000);
        if (count >= 2000) return r;
        std::vector<std::vector<TTree>> products{{}};
        for (auto& k : x.kids) {
            std::vector<std::vector<TTree>> next;
            for (auto& p : products)
                for (auto& d : k.op == Other(x.op) ? k.kids : std::vector<TTree>{k}) {
                    next.push_back(p);
                    next.back().push_back(d);
                }
            products = std::move(next);
        }
        std::vector<TTree> terms;
        for (auto& p : products) terms.push_back(Chain(x.op, p));
        r.push_back({Chain(Other(x.op), terms), 1});
    }
    return r;
}

using TSet = std::set<std::string>;  // a term's operands by their keys
TSet SetOf(const TTree& t, char inner) {
    TSet s;
    for (auto& k : KidsIn(t, inner)) s.insert(Key(k));
    return s;
}
bool Sub(const TSet& a, const TSet& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}
std::string NegKey(const std::string& k) { return "!(" + k + ",)"; }
// Whether a chain holds some operand and its negation.
bool HasComplement(const TTree& t) {
    std::set<std::string> ks;
    for (auto& k : t.kids) ks.insert(Key(k));
    return std::any_of(ks.begin(), ks.end(),
                       [&](const std::string& k) { return ks.count(NegKey(k)); });
}
// a and b clash in exactly one operand: x in a, NOT x in b (or the other way).
std::optional<std::string> ClashOf(const TSet& a, const TSet& b) {
    std::optional<std::string> c;
    int n = 0;
    for (auto& k : a)
        if (b.count(NegKey(k)) || (k.rfind("!(", 0) == 0 && b.count(k.substr(2, k.size() - 4)))) {
            c = k;
            ++n;
        }
    return n == 1 ? c : std::nullopt;
}
std::string Opposite(const std::string& k) {
    return k.rfind("!(", 0) == 0 ? k.substr(2, k.size() - 4) : NegKey(k);
}
TSet Minus(TSet s, const std::string& k) {
    s.erase(k);
    return s;
}
TSet Plus(TSet a, const TSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

int Places(const std::string& law, const TTree& x, const TTree& y);

// At how many places the law turns the chain's operands `removed` into
// `added`, the chain keeping `kept`; 0 when it does not.
int ChainPlaces(const std::string& law, char op, const std::vector<TTree>& removed,
                const std::vector<TTree>& added, const std::vector<TTree>& after) {
    const char inner = Other(op);
    std::vector<TSet> rs, as, ys;
    for (auto& k : removed) rs.push_back(SetOf(k, inner));
    for (auto& k : added) as.push_back(SetOf(k, inner));
    for (auto& k : after) ys.push_back(SetOf(k, inner));
    const std::string decider = op == '&' ? "0" : "1", neutral = op == '&' ? "1" : "0";
    // The law on the chain as a whole.
    const int whole = [&]() -> int {
        if (law == "constants" && added.empty() &&
            std::all_of(removed.begin(), removed.end(), [&](auto& k) { return Key(k) == neutral; }))
            return static_cast<int>(removed.size());
        // Operands that are the other constant by X AND NOT X = 0 (in a
        // chain of OR) or X OR NOT X = 1 (of AND) drop out of the chain.
        if (law == (op == '|' ? "contradiction" : "excluded_middle") && added.empty() &&
            std::all_of(removed.begin(), removed.end(),
                        [&](const TTree& k) { return k.op == inner && HasComplement(k); }))
            return static_cast<int>(removed.size());
        if (law == "idempotent" && added.empty()) {
            std::set<std::string> left;
            for (auto& k : after) left.insert(Key(k));
            for (auto& k : removed)
                if (!left.count(Key(k))) return 0;
            return static_cast<int>(removed.size());
        }
        if (law == "absorption" && added.empty()) {
            for (auto& r : rs)
                if (std::none_of(ys.begin(), ys.end(), [&](auto& y) { return Sub(y, r); }))
                    return 0;
            return static_cast<int>(rs.size());
        }
        if (law == "gluing") {
            // P x, P NOT x on one side for each P on the other.
            auto glued = [&](std::vector<TSet> two, const std::vector<TSet>& one) {
                if (two.size() != 2 * one.size()) return 0;
                for (auto& p : one) {
                    bool found = false;
                    for (size_t i = 0; i < two.size() && !found; ++i)
                        for (size_t j = 0; j < two.size() && !found; ++j) {
                            auto c = ClashOf(two[i], two[j]);
                            if (i == j || !c || Minus(two[i], *c) != p ||
                                Minus(two[j], Opposite(*c)) != p)
                                continue;
                            two.erase(two.begin() + static_cast<long>(std::max(i, j)));
                            two.erase(two.begin() + static_cast<long>(std::min(i, j)));
                            found = true;
                        }
                    if (!found) return 0;
                }
                return static_cast<int>(one.size());
            };
            return std::max(glued(rs, as), glued(as, rs));
        }
        if (law == "absorption_negation" && rs.size() == as.size()) {
            std::vector<bool> used(as.size(), false);
            for (auto& r : rs) {
                bool found = false;
                for (size_t i = 0; i < as.size() && !found; ++i) {
                    if (used[i] || as[i].size() + 1 != r.size() || !Sub(as[i], r)) continue;
                    const std::string gone =
                        *std::find_if(r.begin(), r.end(), [&](auto& k) { return !as[i].count(k); });
                    for (auto& y : ys)
                        if (y.count(Opposite(gone)) && Sub(Minus(y, Opposite(gone)), as[i]))
                            found = true;
                    if (found) used[i] = true;
                }
                if (!found) return 0;
            }
            return static_cast<int>(rs.size());
        }
        if (law == "consensus") {
            // Each term added or removed is the consensus of two terms kept.
            auto consensus = [&](const std::vector<TSet>& terms, const std::vector<TSet>& pool) {
                for (auto& t : terms) {
                    bool found = false;
                    for (auto& a : pool)
                        for (auto& b : pool) {
                            auto c = ClashOf(a, b);
                            if (c && Plus(Minus(a, *c), Minus(b, Opposite(*c))) == t && a != t &&
                                b != t)
                                found = true;
                        }
                    if (!found) return 0;
                }
                return static_cast<int>(terms.size());
            };
            if (rs.empty()) return consensus(as, ys);
            if (as.empty()) {
                std::vector<TSet> before = ys;
                return consensus(rs, before);
            }
        }
        return 0;
    }();
    if (whole) return whole;
    // A law of one part, at each operand taken out: the operand rewritten,
    // or changed deeper inside, into some of the operands put in (several
    // when its result merged into the chain).
    std::vector<TTree> want;
    for (auto& k : added)
        for (auto& g : KidsIn(k, op)) want.push_back(g);
    int places = 0;
    for (auto& r : removed) {
        // Taking the operands `mask` (bits into want, or a list when want is
        // long) from what was put in.
        auto take = [&](const std::vector<size_t>& chosen) {
            std::vector<TTree> picked, rest;
            for (size_t i = 0; i < want.size(); ++i)
                (std::find(chosen.begin(), chosen.end(), i) != chosen.end() ? picked : rest)
                    .push_back(want[i]);
            const TTree candidate = Chain(op, picked);
            int found = 0;
            for (auto& [w, n] : CountedRewrites(law, r))
                if (Key(w) == Key(candidate)) found = n;
            if (law == "distributive")
                for (auto& w : Rewrites(law, candidate))
                    if (Key(w) == Key(r)) found = 1;
            if (!found && Key(r) != Key(candidate)) {
                std::vector<std::pair<TTree, TTree>> inner;
                Differences(r, candidate, inner);
                for (auto& [x, y] : inner) {
                    const int q = Places(law, x, y);
                    if (!q) return 0;
                    found += q;
                }
            }
            if (found) want = rest;
            return found;
        };
        int found = 0;
        // The rewritten operand merged into the chain.
        for (auto& w : Rewrites(law, r)) {
            std::vector<size_t> chosen;
            for (auto& g : KidsIn(w, op))
                for (size_t i = 0; i < want.size(); ++i)
                    if (Key(want[i]) == Key(g) &&
                        std::find(chosen.begin(), chosen.end(), i) == chosen.end()) {
                        chosen.push_back(i);
                        break;
                    }
            if (!found && chosen.size() == KidsIn(w, op).size()) found = take(chosen);
        }
        // Changed deeper inside: into one operand, or a few merged.
        for (size_t i = 0; i < want.size() && !found; ++i) found = take({i});
        if (want.size() <= 12)
            for (uint32_t mask = 1; mask < (1u << want.size()) && !found; ++mask) {
                std::vector<size_t> chosen;
                for (size_t i = 0; i < want.size(); ++i)
                    if (mask >> i & 1) chosen.push_back(i);
                if (chosen.size() > 1) found = take(chosen);
            }
        if (!found) return 0;
        places += found;
    }
    return want.empty() ? places : 0;
}

// At how many places the law turns x into y; 0 when it does not.
int Places(const std::string& law, const TTree& x, const TTree& y) {
    for (auto& [w, n] : CountedRewrites(law, x))
        if (Key(w) == Key(y)) return n;
    if (law == "distributive")  // either way
        for (auto& w : Rewrites(law, y))
            if (Key(w) == Key(x)) return 1;
    if (x.op != '&' && x.op != '|') return 0;
    const char op = x.op;
    // A chain decided by a constant, by X AND NOT X or by X OR NOT X, is
    // that constant.
    const std::string complement = op == '&' ? "contradiction" : "excluded_middle";
    if ((law == "constants" || law == complement) && (y.op == '0' || y.op == '1') &&
        y.op == (op == '&' ? '0' : '1')) {
        if (law == "constants")
            return std::any_of(x.kids.begin(), x.kids.end(),
                               [&](const TTree& k) { return k.op == y.op; });
        return HasComplement(x) ? 1 : 0;
    }
    // A chain whose operands all drop out as the other constant.
    if (law == (op == '|' ? "contradiction" : "excluded_middle") &&
        y.op == (op == '|' ? '0' : '1') &&
        std::all_of(x.kids.begin(), x.kids.end(),
                    [&](const TTree& k) { return k.op == Other(op) && HasComplement(k); }))
        return static_cast<int>(x.kids.size());
    if (law == "constants" && (y.op == '0' || y.op == '1') && y.op == (op == '&' ? '1' : '0')) {
        for (auto& k : x.kids)
            if (k.op != y.op) return 0;
        return 1;
    }
    std::vector<TTree> removed, added;
    const auto after = KidsIn(y, op);
    Split(x.kids, after, removed, added);
    if (const int places = ChainPlaces(law, op, removed, added, after)) return places;
    // An operand found on both sides may still have been rewritten, when one
    // of another operand's results happens to equal it: try the operands
    // kept as taken out and put back in too.
    std::vector<TTree> kept;
    for (auto& k : x.kids)
        if (std::none_of(removed.begin(), removed.end(),
                         [&](const TTree& r) { return Key(r) == Key(k); }))
            kept.push_back(k);
    if (kept.size() > 8) return 0;
    for (uint32_t mask = 1; mask < (1u << kept.size()); ++mask) {
        std::vector<TTree> out = removed, in = added;
        for (size_t i = 0; i < kept.size(); ++i)
            if (mask >> i & 1) {
                out.push_back(kept[i]);
                in.push_back(kept[i]);
            }
        if (const int places = ChainPlaces(law, op, out, in, after)) return places;
    }
    return 0;
}

// Checks every step of the chain: equivalent to the expression by the
// engine's table, one named law at as many places as it says.
void CheckChain(const std::string& expression, const TLawChain& chain) {
    ASSERT_TRUE(chain.ok) << expression << ": " << chain.message;
    ASSERT_FALSE(chain.steps.empty());
    const auto table = [](const std::string& utf8) {
        const auto built = ComputeTruthTable(Cp1251FromUtf8(utf8));
        EXPECT_EQ(built.Status, TBuildOutcome::TStatus::Built) << utf8;
        return built.Table ? FunctionOf(*built.Table) : std::nullopt;
    };
    const auto f = table(expression);
    ASSERT_TRUE(f);
    for (size_t i = 1; i < chain.steps.size(); ++i) {
        const auto& s = chain.steps[i];
        const std::string where = expression + ", step " + std::to_string(i) + ": " +
                                  chain.steps[i - 1].formula + "  =>  " + s.formula + " (" + s.law +
                                  ")";
        // The step's own variables may be fewer; compare on the expression's.
        const auto g = table(s.formula);
        ASSERT_TRUE(g) << where;
        if (g->names == f->names)
            EXPECT_EQ(g->bits, f->bits) << where;
        else {
            // Variables gone from the formula: compare through the joined text.
            const auto both = table("(" + expression + ") <-> (" + s.formula + ")");
            ASSERT_TRUE(both) << where;
            EXPECT_EQ(Classify(*both), TClass::Tautology) << where;
        }
        std::vector<std::pair<TTree, TTree>> diffs;
        Differences(Read(chain.steps[i - 1].formula), Read(s.formula), diffs);
        // The complement law is checked as the one of its two cases that
        // its name says.
        const std::string law = s.law != "complement" ? s.law
                                : s.contradiction     ? "contradiction"
                                                      : "excluded_middle";
        int places = 0;
        for (auto& [x, y] : diffs) {
            const int p = Places(law, x, y);
            EXPECT_GT(p, 0) << where << "\n  part " << Key(x) << " -> " << Key(y);
            places += p;
        }
        EXPECT_FALSE(diffs.empty()) << where;
        EXPECT_EQ(places, s.count) << where;
        EXPECT_TRUE(s.law == "complement" || !s.contradiction) << where;
    }
}

int MinimalLiterals(const std::string& expression, TLawTarget target) {
    const auto built = ComputeTruthTable(Cp1251FromUtf8(expression));
    const auto f = FunctionOf(*built.Table);
    if (target == TLawTarget::ReducedDnf) {
        const auto primes = PrimeImplicants(*f);
        int n = 0;
        for (const auto& c : *primes) n += std::popcount(c.care);
        return n;
    }
    return (target == TLawTarget::MinimalDnf ? MinimalDnf(*f) : MinimalCnf(*f))->literals;
}

void CheckEverything(const std::string& expression) {
    for (auto target : {TLawTarget::MinimalDnf, TLawTarget::MinimalCnf, TLawTarget::ReducedDnf}) {
        const auto chain = LawChain(Cp1251FromUtf8(expression), target);
        CheckChain(expression, chain);
        EXPECT_EQ(chain.literals, MinimalLiterals(expression, target))
            << expression << " to " << static_cast<int>(target) << ": "
            << chain.steps.back().formula;
    }
}

// Worksheet exercises, each with the most steps its chains may take to the
// minimal ДНФ and КНФ: a chain that grows past them has taken a detour.
TEST(Laws, TextbookExercisesStayShort) {
    struct TCase {
        const char* name;
        const char* expression;
        size_t dnfSteps, cnfSteps;
    };
    for (const TCase& c : {
             TCase{"поглощение после де Моргана", "NOT (*A OR *B) OR *A", 2, 2},
             TCase{"склеивание", "*A AND *B OR *A AND NOT *B", 1, 1},
             TCase{"склеивание в КНФ", "(*A OR *B) AND (*A OR NOT *B)", 1, 1},
             TCase{"поглощение отрицания", "*A OR NOT *A AND *B", 1, 1},
             TCase{"поглощение отрицания в КНФ", "*A AND (NOT *A OR *B)", 1, 1},
             TCase{"двойной де Морган", "NOT (NOT *A AND NOT *B)", 2, 2},
             TCase{"тавтология с импликацией", "*A -> (*B -> *A)", 4, 4},
             TCase{"эквивалентность через импликации", "(*A -> *B) AND (*B -> *A)", 3, 1},
             TCase{"отрицание импликации", "NOT (*A -> *B)", 3, 3},
             TCase{"modus ponens", "(*A -> *B) AND *A", 2, 2},
             TCase{"импликация в посылке", "(*A -> *B) -> *B", 5, 5},
             TCase{"консенсус", "*A AND *B OR NOT *A AND *C OR *B AND *C", 1, 6},
             TCase{"консенсус в КНФ", "(*A OR *B) AND (NOT *A OR *C) AND (*B OR *C)", 6, 1},
             TCase{"де Морган и поглощение", "NOT (*A AND *B) OR *A AND NOT *B", 2, 2},
             TCase{"три минтерма", "*X AND *Y OR *X AND NOT *Y OR NOT *X AND *Y", 2, 2},
             TCase{"эквивалентность и де Морган", "NOT (*A OR NOT *B) OR (*A <-> *B)", 5, 10},
             TCase{"вынесение за скобки", "(*A OR *B) AND (*A OR *C)", 1, 0},
             TCase{"склеивание трёх переменных",
                   "*A AND *B AND *C OR *A AND *B AND NOT *C OR *A AND NOT *B", 2, 2},
             TCase{"де Морган в КНФ", "NOT (*A AND NOT *B) AND (*A OR *B)", 3, 3},
             TCase{"мультиплексор", "(*A -> *B) AND (NOT *A -> *C)", 6, 2},
             TCase{"общий множитель", "*A AND NOT (*B OR *C) OR *A AND *B OR *A AND *C", 4, 4},
             TCase{"эквивалентность или разность", "(*A <-> *B) OR (*A AND NOT *B)", 3, 7},
             TCase{"три минтерма двух переменных",
                   "NOT *A AND NOT *B OR *A AND *B OR NOT *A AND *B", 2, 2},
             TCase{"не все три равны", "NOT ((*A <-> *B) AND (*B <-> *C))", 10, 9},
             TCase{"три макстерма", "(*A OR NOT *B) AND (NOT *A OR *B) AND (*A OR *B)", 2, 2},
         }) {
        SCOPED_TRACE(c.name);
        const auto dnf = LawChain(Cp1251FromUtf8(c.expression), TLawTarget::MinimalDnf);
        const auto cnf = LawChain(Cp1251FromUtf8(c.expression), TLawTarget::MinimalCnf);
        CheckChain(c.expression, dnf);
        CheckChain(c.expression, cnf);
        EXPECT_LE(dnf.steps.size() - 1, c.dnfSteps) << dnf.steps.back().formula;
        EXPECT_LE(cnf.steps.size() - 1, c.cnfSteps) << cnf.steps.back().formula;
        EXPECT_EQ(dnf.literals, MinimalLiterals(c.expression, TLawTarget::MinimalDnf));
        EXPECT_EQ(cnf.literals, MinimalLiterals(c.expression, TLawTarget::MinimalCnf));
    }
}

// Exercises of a textbook, each with the steps of its hand solution worked
// here; a chain may take one step more, never two.
TEST(Laws, NoLongerThanAHandSolution) {
    struct TCase {
        const char* expression;
        // The hand solution to the minimal ДНФ and to the minimal КНФ, in steps.
        size_t dnf, cnf;
    };
    for (const TCase& c : {
             // = NOT (NOT X OR Y) OR NOT (NOT Y OR Z) OR NOT X OR Z   (implications)
             // = X NOT Y OR Y NOT Z OR NOT X OR Z                    (De Morgan, twice)
             // = NOT Y OR Y OR NOT X OR Z                            (Blake–Poretsky, twice)
             // = 1                                                   (excluded middle)
             TCase{"(*X -> *Y) -> ((*Y -> *Z) -> (*X -> *Z))", 4, 4},
             // = NOT X OR NOT Y OR X = 1
             TCase{"NOT (*X AND *Y) OR *X", 2, 2},
             // = X   (gluing)
             TCase{"(*X OR *Y) AND (*X OR NOT *Y)", 1, 1},
             // = X OR Y   (Blake–Poretsky)
             TCase{"*X OR NOT *X AND *Y", 1, 1},
             // = X Y   (De Morgan with its double negations)
             TCase{"NOT (NOT *X OR NOT *Y)", 1, 1},
             // = (NOT X OR Y)(NOT Y OR X)                      (implications; the КНФ)
             // = NOT X NOT Y OR NOT X X OR Y NOT Y OR Y X      (multiplied out)
             // = NOT X NOT Y OR X Y                            (X NOT X = 0, dropped)
             TCase{"(*X -> *Y) AND (*Y -> *X)", 3, 1},
             // = X OR NOT X Y = X OR Y   (gluing, Blake–Poretsky)
             TCase{"*X AND *Y OR *X AND NOT *Y OR NOT *X AND *Y", 2, 2},
             // = NOT ((NOT X OR Y) AND X) OR Y   (implications)
             // = X NOT Y OR NOT X OR Y           (De Morgan, twice)
             // = NOT Y OR NOT X OR Y = 1         (Blake–Poretsky, excluded middle)
             TCase{"((*X -> *Y) AND *X) -> *Y", 4, 4},
             // = (X OR Y)(NOT X OR NOT Y)                     (De Morgan; the КНФ)
             // = X NOT X OR X NOT Y OR Y NOT X OR Y NOT Y     (multiplied out)
             // = X NOT Y OR NOT X Y                           (X NOT X = 0, dropped)
             TCase{"(*X OR *Y) AND NOT (*X AND *Y)", 3, 1},
             // = NOT NOT X OR Y = X OR Y   (implication, double negation)
             TCase{"NOT *X -> *Y", 2, 2},
             // = NOT X OR NOT Y OR Z   (implication, De Morgan)
             TCase{"*X AND *Y -> *Z", 2, 2},
             // = X (X OR Y) = X   (absorption before anything is multiplied out)
             TCase{"*X AND (*X OR *Y)", 1, 1},
             // = X   (absorption before the implication is replaced)
             TCase{"*X OR *X AND (*Y -> *Z)", 1, 1},
             // = X OR Y Z   (the distributive law read back); already the КНФ
             TCase{"(*X OR *Y) AND (*X OR *Z)", 1, 0},
         }) {
        SCOPED_TRACE(c.expression);
        for (auto [target, hand] :
             {std::pair{TLawTarget::MinimalDnf, c.dnf}, std::pair{TLawTarget::MinimalCnf, c.cnf}}) {
            const auto chain = LawChain(Cp1251FromUtf8(c.expression), target);
            CheckChain(c.expression, chain);
            std::string all;
            for (auto& s : chain.steps) all += s.formula + "  (" + s.law + ")\n";
            EXPECT_LE(chain.steps.size() - 1, hand + 1) << all;
            EXPECT_EQ(chain.literals, MinimalLiterals(c.expression, target)) << all;
        }
    }
}

// Every function of up to three variables, and one in 331 of four (where a
// redundant prime is at times no consensus of two others), each as its
// СДНФ and its СКНФ.
TEST(Laws, PerfectFormsOfFunctions) {
    const char* names[] = {"*A", "*B", "*C", "*D"};
    for (int n = 0; n <= 4; ++n) {
        for (uint32_t v = 0; v < (1u << (1u << n)); v += n == 4 ? 331 : 1) {
            // The СДНФ, and a shuffled СКНФ for the other direction.
            std::string dnf, cnf;
            for (uint32_t r = 0; r < (1u << n); ++r) {
                std::string term, sum;
                for (int i = 0; i < n; ++i) {
                    const bool one = (r >> (n - 1 - i)) & 1;
                    term +=
                        std::string(term.empty() ? "" : " AND ") + (one ? "" : "NOT ") + names[i];
                    sum += std::string(sum.empty() ? "" : " OR ") + (one ? "NOT " : "") + names[i];
                }
                if ((v >> r) & 1)
                    dnf += (dnf.empty() ? "" : " OR ") +
                           (term.empty() ? std::string("TRUE") : "(" + term + ")");
                else
                    cnf += (cnf.empty() ? "" : " AND ") +
                           (sum.empty() ? std::string("FALSE") : "(" + sum + ")");
            }
            SCOPED_TRACE(std::to_string(n) + " variables, function " + std::to_string(v));
            CheckEverything(dnf.empty() ? "FALSE" : dnf);
            CheckEverything(cnf.empty() ? "TRUE" : cnf);
        }
    }
}

// Either operand may be drawn first: compilers differ in the order they
// evaluate the operands of +, and each order once found its own faults.
std::string RandomFormula(std::mt19937_64& rng, int vars, int ops, bool rightFirst) {
    std::uniform_int_distribution<int> pick(0, 99);
    if (ops == 0) {
        const int v = pick(rng) % vars;
        return std::string(pick(rng) < 25 ? "NOT " : "") + "*" +
               std::string(1, static_cast<char>('A' + v));
    }
    const int k = pick(rng);
    if (k < 10) return "NOT (" + RandomFormula(rng, vars, ops - 1, rightFirst) + ")";
    const int left = pick(rng) % ops;
    const char* op = k < 40 ? " AND " : k < 70 ? " OR " : k < 87 ? " -> " : " <-> ";
    std::string leftText, right;
    if (rightFirst) {
        right = RandomFormula(rng, vars, ops - 1 - left, rightFirst);
        leftText = RandomFormula(rng, vars, left, rightFirst);
    } else {
        leftText = RandomFormula(rng, vars, left, rightFirst);
        right = RandomFormula(rng, vars, ops - 1 - left, rightFirst);
    }
    return "(" + leftText + op + right + ")";
}

TEST(Laws, RandomExpressions) {
    // Where one of the distributive law's results equals an operand the
    // step keeps, so the two sides seem to share it.
    CheckEverything(
        "(((*B AND ((NOT *B OR *D) <-> *C)) OR NOT ((*B OR ((*C OR *A) <-> *B)))) OR *C)");
    for (const bool rightFirst : {true, false}) {
        std::mt19937_64 rng(20261215);
        for (int i = 0; i < 300; ++i) {
            const int vars = 2 + i % 5;
            const std::string e =
                RandomFormula(rng, vars, 1 + static_cast<int>(rng() % 9), rightFirst);
            SCOPED_TRACE(e);
            CheckEverything(e);
        }
    }
}

TEST(Laws, RefusesPastItsLimits) {
    const auto wide = LawChain("*A AND *B AND *C AND *D AND *E AND *F AND *G AND *H AND *I",
                               TLawTarget::MinimalDnf);
    EXPECT_FALSE(wide.ok);
    EXPECT_NE(wide.message.find("--solve=dnf"), std::string::npos);
    EXPECT_NE(wide.message.find("8"), std::string::npos);
    // The parity of eight variables: its minimal ДНФ alone has 1024 literals.
    const auto big =
        LawChain("*A <-> *B <-> *C <-> *D <-> *E <-> *F <-> *G <-> *H", TLawTarget::MinimalDnf);
    EXPECT_FALSE(big.ok);
    EXPECT_NE(big.message.find("1000"), std::string::npos);
    EXPECT_NE(big.message.find("--solve=dnf"), std::string::npos);
}

std::string Repeated(const std::string& first, const std::string& more, int times) {
    std::string e = first;
    for (int i = 1; i < times; ++i) e += more;
    return e;
}

// The bounds on the expression, counted on it before anything is built:
// one past a bound is refused with the bound named, the bound itself is
// worked from the expression as written. A stack of 2k negations is worked
// by hand: k steps of the double negation, each taking off the outer pair.
TEST(Laws, BoundsOnTheExpression) {
    const struct {
        std::string expression;
        const char* refusal;  // nullptr: worked
        size_t steps;         // with the expression
        const char* last;
    } cases[] = {
        {Repeated("*A", " OR *A", 1000), nullptr, 2, "*A"},
        {Repeated("*A", " OR *A", 1001), "1000 литералов", 0, ""},
        // Constants are counted with the variables.
        {Repeated("*A", " AND *A", 999) + " AND TRUE", nullptr, 3, "*A"},
        {Repeated("*A", " AND *A", 999) + " AND TRUE AND TRUE", "1000 литералов", 0, ""},
        {Repeated("NOT ", "NOT ", 2000) + "*A", nullptr, 1001, "*A"},
        {Repeated("NOT ", "NOT ", 2001) + "*A", "2000 отрицаний", 0, ""},
        {Repeated("NOT ", "NOT ", 100000) + "*A", "2000 отрицаний", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression.substr(0, 40));
        const auto chain = LawChain(c.expression, TLawTarget::MinimalDnf);
        if (c.refusal) {
            EXPECT_FALSE(chain.ok);
            EXPECT_TRUE(chain.steps.empty());
            EXPECT_NE(chain.message.find(c.refusal), std::string::npos) << chain.message;
            EXPECT_NE(chain.message.find("--solve=dnf"), std::string::npos) << chain.message;
            continue;
        }
        ASSERT_TRUE(chain.ok) << chain.message;
        ASSERT_EQ(chain.steps.size(), c.steps);
        EXPECT_EQ(chain.steps.front().formula, c.expression);
        EXPECT_EQ(chain.steps.back().formula, c.last);
        if (c.expression.starts_with("NOT"))
            for (size_t i = 1; i < c.steps; ++i) {
                EXPECT_EQ(chain.steps[i].law, "double_negation");
                ASSERT_EQ(chain.steps[i].formula, c.expression.substr(2 * 4 * i)) << i;
            }
    }
    // The СДНФ of the parity of eight variables: 128 terms of 8 literals.
    std::string sdnf;
    for (unsigned row = 0; row < 256; ++row) {
        if (std::popcount(row) % 2 == 0) continue;
        std::string term;
        for (int v = 0; v < 8; ++v)
            term += std::string(term.empty() ? "" : " AND ") +
                    ((row >> (7 - v)) & 1 ? "" : "NOT ") + "*" +
                    std::string(1, static_cast<char>('A' + v));
        sdnf += (sdnf.empty() ? "" : " OR ") + term;
    }
    const auto parity = LawChain(sdnf, TLawTarget::MinimalDnf);
    EXPECT_FALSE(parity.ok);
    EXPECT_NE(parity.message.find("1000 литералов"), std::string::npos) << parity.message;
}

// Every law's name as a chain shows it, against the name a Russian
// textbook of discrete mathematics gives the law.
TEST(Laws, NamesAsTextbooksGiveThem) {
    const struct {
        const char* law;
        bool contradiction;
        const char* book;
    } cases[] = {
        // Books replace an implication, or an equivalence, by its expression
        // through AND, OR and NOT: X -> Y = NOT X OR Y.
        {"implication", false, "замена импликации"},
        {"equivalence", false, "замена эквивалентности"},
        // The student's ⊕, | and ↓ written by their definitions; the note
        // adds which of them.
        {"definition", false, "по определению"},
        {"double_negation", false, "закон двойного отрицания"},
        {"de_morgan", false, "закон де Моргана"},
        {"distributive", false, "дистрибутивный закон"},
        {"idempotent", false, "закон идемпотентности"},
        // X OR NOT X = 1 and X AND NOT X = 0: one law in the JSON, two in books.
        {"complement", false, "закон исключённого третьего"},
        {"complement", true, "закон противоречия"},
        {"constants", false, "свойства констант"},
        {"absorption", false, "закон поглощения"},
        {"gluing", false, "закон склеивания"},
        {"consensus", false, "закон обобщённого склеивания"},
        // X OR NOT X AND Y = X OR Y.
        {"absorption_negation", false, "закон Блейка — Порецкого"},
    };
    std::set<std::string> listed(LawNames().begin(), LawNames().end());
    EXPECT_EQ(listed.size(), LawNames().size()) << "a law listed twice";
    for (const auto& c : cases) {
        EXPECT_EQ(LawName(c.law, c.contradiction), c.book) << c.law;
        listed.erase(c.law);
        EXPECT_NE(std::find(LawNames().begin(), LawNames().end(), c.law), LawNames().end())
            << c.law << " is not in LawNames()";
    }
    EXPECT_TRUE(listed.empty()) << "a law without a row here: " << *listed.begin();
    EXPECT_EQ(LawName("commutative"), "");
}

}  // namespace
}  // namespace tavrel::analysis
