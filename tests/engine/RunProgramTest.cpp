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

}  // namespace
}  // namespace tavrel
