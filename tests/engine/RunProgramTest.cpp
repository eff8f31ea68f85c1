// The evaluation of tables large enough to run in whole blocks and on two
// threads, where a variable's words are written only when they change,
// against a plain evaluation of the same expression a word at a time. The
// literal reduction is too slow to check every row of such tables, and the
// differential tests already hold the small ones to it.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "engine/Reduction.h"

namespace tavrel {
namespace {

// A random expression over *V1 .. *Vn, first appearing in that order, as
// text and as a tree that gives any word of its value column.
struct TExpression {
    struct TNode {
        int op;  // -1: a variable; else AND, OR, ->, <->
        int var;
        bool negate;
        int left, right;
    };
    int vars = 0;
    std::string text;
    std::vector<TNode> nodes;

    uint64_t Word(size_t w, int node = 0) const {
        constexpr uint64_t kLow[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                      0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                      0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
        const TNode& n = nodes[static_cast<size_t>(node)];
        if (n.op < 0) {
            const int bit = vars - n.var;
            const uint64_t v = bit < 6 ? kLow[bit] : ((w >> (bit - 6)) & 1) ? ~uint64_t{0} : 0;
            return n.negate ? ~v : v;
        }
        const uint64_t a = Word(w, n.left), b = Word(w, n.right);
        return std::array{a & b, a | b, ~a | b, ~(a ^ b)}[static_cast<size_t>(n.op)];
    }
};

TExpression MakeExpression(int vars, int ops, uint32_t seed) {
    std::mt19937 rng(seed);
    TExpression e;
    e.vars = vars;
    int leaves = 0;
    std::function<int(int)> make = [&](int n) {
        const int at = static_cast<int>(e.nodes.size());
        e.nodes.push_back({});
        if (n == 0) {
            const int var = leaves < vars ? ++leaves : 1 + static_cast<int>(rng() % vars);
            const bool negate = rng() % 4 == 0;
            e.text += (negate ? "NOT *V" : "*V") + std::to_string(var);
            e.nodes[static_cast<size_t>(at)] = {-1, var, negate, 0, 0};
            return at;
        }
        const int left = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int op = static_cast<int>(rng() % 4);
        e.text += '(';
        const int a = make(left);
        e.text += std::array{" AND ", " OR ", " -> ", " <-> "}[static_cast<size_t>(op)];
        const int b = make(n - 1 - left);
        e.text += ')';
        e.nodes[static_cast<size_t>(at)] = {op, 0, false, a, b};
        return at;
    };
    make(ops);
    return e;
}

TEST(RunProgram, LargeTablesMatchAPlainEvaluation) {
    // 13 variables: one above the bits a block repeats; 20: the smallest
    // table shared by two threads; 22: each thread many blocks, and
    // variables that change every block, every few and once per half; 24:
    // a column large enough for huge pages.
    const struct {
        int vars, ops;
        uint32_t seed;
    } cases[] = {{13, 40, 1}, {13, 40, 2}, {20, 60, 3}, {22, 50, 4}, {22, 90, 5}, {24, 23, 6}};
    for (const auto& c : cases) {
        const TExpression expr = MakeExpression(c.vars, c.ops, c.seed);
        TBuildState state;
        state.WorkExpr = "(" + expr.text + ")";
        std::string message;
        CollectVariables(state, message);
        CompactExpression(state);
        TProgram program;
        ASSERT_TRUE(RecordReduction(state, state.WorkExpr, program)) << expr.text;
        ASSERT_EQ(program.varCount, c.vars);
        const auto table = RunProgram(program, std::vector<std::string>(size_t(c.vars), "*V"));
        const auto& bits = table->Bits();
        ASSERT_EQ(bits.size(), size_t{1} << (c.vars - 6)) << expr.text;
        for (size_t w = 0; w < bits.size(); ++w)
            ASSERT_EQ(bits[w], expr.Word(w)) << "word " << w << " of " << expr.text;
    }
}

// Expressions that repeat themselves, which the evaluation computes once
// each: a chain of the same few clauses, written left to right and right to
// left, NOT NOT, an operand ANDed with itself, and chains whose links are
// also used elsewhere, which must not be taken apart. Each against a plain
// evaluation of its text, a clause at a time.
TEST(RunProgram, RepeatedOperandsMatchAPlainEvaluation) {
    constexpr int kVars = 14;
    const auto var = [](int v) { return "*V" + std::to_string(v % kVars + 1); };
    constexpr uint64_t kLow[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                  0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                  0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
    const auto word = [&](int v, size_t w) {
        const int bit = kVars - 1 - v % kVars;
        return bit < 6 ? kLow[bit] : ((w >> (bit - 6)) & 1) ? ~uint64_t{0} : 0;
    };
    // Every variable first, so that the engine numbers them in order.
    std::string head = "(" + var(0);
    for (int v = 1; v < kVars; ++v) head += " OR " + var(v);
    head += ")";
    const auto headWord = [&](size_t w) {
        uint64_t x = 0;
        for (int v = 0; v < kVars; ++v) x |= word(v, w);
        return x;
    };

    struct TCase {
        std::string text;
        std::function<uint64_t(size_t)> word;
    };
    std::vector<TCase> cases;
    {
        // 3000 clauses, 15 distinct, each as (*Va OR NOT *Vb).
        std::string text = head;
        for (int k = 0; k < 3000; ++k)
            text += " AND (" + var(k % 5) + " OR NOT " + var(5 + k % 3) + ")";
        cases.push_back({text, [&](size_t w) {
                             uint64_t x = headWord(w);
                             for (int k = 0; k < 15; ++k) x &= word(k % 5, w) | ~word(5 + k % 3, w);
                             return x;
                         }});
    }
    {
        // The same, bracketed to the left, OR of ANDs, with NOT NOT.
        std::string text = head;
        for (int k = 0; k < 2000; ++k)
            text = "(" + text + " OR (" + var(k % 4) + " AND NOT (NOT " + var(4 + k % 2) + ")))";
        text = "NOT " + text;
        cases.push_back({text, [&](size_t w) {
                             uint64_t x = headWord(w);
                             for (int k = 0; k < 4; ++k) x |= word(k, w) & word(4 + k % 2, w);
                             return ~x;
                         }});
    }
    {
        // A chain's links used elsewhere: (a AND b) twice, once inside a
        // bigger chain and once under ->; x AND x; and <-> repeated, which
        // is not idempotent.
        const std::string ab = "(" + var(1) + " AND " + var(2) + ")";
        const std::string text = "(" + head + " AND " + ab + " AND " + var(3) + " AND " + var(3) +
                                 ") OR (" + ab + " -> " + var(4) + ") AND (" + var(5) + " <-> " +
                                 var(5) + " <-> " + var(5) + " <-> " + var(5) + ")";
        cases.push_back({text, [&](size_t w) {
                             const uint64_t a = word(1, w) & word(2, w);
                             const uint64_t eq = ~uint64_t{0};  // x <-> x, twice
                             return (headWord(w) & a & word(3, w)) | ((~a | word(4, w)) & eq);
                         }});
    }
    for (const auto& c : cases) {
        TBuildState state;
        state.WorkExpr = "(" + c.text + ")";
        std::string message;
        CollectVariables(state, message);
        CompactExpression(state);
        TProgram program;
        ASSERT_TRUE(RecordReduction(state, state.WorkExpr, program)) << c.text.substr(0, 200);
        ASSERT_EQ(program.varCount, kVars);
        const auto table = RunProgram(program, std::vector<std::string>(size_t{kVars}, "*V"));
        const auto& bits = table->Bits();
        ASSERT_EQ(bits.size(), size_t{1} << (kVars - 6));
        for (size_t w = 0; w < bits.size(); ++w)
            ASSERT_EQ(bits[w], c.word(w)) << "word " << w << " of " << c.text.substr(0, 200);
    }
}

}  // namespace
}  // namespace tavrel
