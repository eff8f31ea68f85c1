// The evaluation of tables large enough to run in whole blocks and on two
// threads, where a variable's words are written only when they change,
// against a plain evaluation of the same expression a word at a time. The
// literal reduction is too slow to check every row of such tables, and the
// differential tests already hold the small ones to it.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/Reduction.h"

namespace tavrel {
namespace {

// A random expression over *V1 .. *Vn, first appearing in that order, and
// its value column computed word by word.
struct TExpected {
    std::string text;
    std::vector<uint64_t> words;
};

TExpected MakeCase(int vars, int ops, uint32_t seed) {
    std::mt19937 rng(seed);
    const size_t words = size_t{1} << (vars - 6);
    const auto varWord = [&](int var, size_t w) -> uint64_t {
        constexpr uint64_t kLow[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                      0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                      0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
        const int bit = vars - var;
        return bit < 6 ? kLow[bit] : ((w >> (bit - 6)) & 1) ? ~uint64_t{0} : 0;
    };
    int leaves = 0;
    TExpected out;
    std::function<std::vector<uint64_t>(int)> make = [&](int n) {
        std::vector<uint64_t> v(words);
        if (n == 0) {
            const int var = leaves < vars ? ++leaves : 1 + static_cast<int>(rng() % vars);
            const bool negate = rng() % 4 == 0;
            out.text += (negate ? "NOT *V" : "*V") + std::to_string(var);
            for (size_t w = 0; w < words; ++w) v[w] = negate ? ~varWord(var, w) : varWord(var, w);
            return v;
        }
        const int left = static_cast<int>(rng() % static_cast<unsigned>(n));
        const unsigned op = rng() % 4;
        out.text += '(';
        const auto a = make(left);
        out.text += std::array{" AND ", " OR ", " -> ", " <-> "}[op];
        const auto b = make(n - 1 - left);
        out.text += ')';
        for (size_t w = 0; w < words; ++w)
            v[w] = std::array{a[w] & b[w], a[w] | b[w], ~a[w] | b[w], ~(a[w] ^ b[w])}[op];
        return v;
    };
    out.words = make(ops);
    return out;
}

TEST(RunProgram, LargeTablesMatchAPlainEvaluation) {
    // 13 variables: one above the bits a block repeats; 20: the smallest
    // table shared by two threads; 22: each thread many blocks, and
    // variables that change every block, every few and once per half.
    const struct {
        int vars, ops;
        uint32_t seed;
    } cases[] = {{13, 40, 1}, {13, 40, 2}, {20, 60, 3}, {22, 50, 4}, {22, 90, 5}};
    for (const auto& c : cases) {
        const TExpected expected = MakeCase(c.vars, c.ops, c.seed);
        TBuildState state;
        state.WorkExpr = "(" + expected.text + ")";
        std::string message;
        CollectVariables(state, message);
        CompactExpression(state);
        TProgram program;
        ASSERT_TRUE(RecordReduction(state, state.WorkExpr, program)) << expected.text;
        ASSERT_EQ(program.varCount, c.vars);
        const auto table = RunProgram(program, std::vector<std::string>(size_t(c.vars), "*V"));
        const auto& bits = table->Bits();
        ASSERT_EQ(bits.size(), expected.words.size()) << expected.text;
        for (size_t w = 0; w < bits.size(); ++w)
            ASSERT_EQ(bits[w], expected.words[w]) << "word " << w << " of " << expected.text;
    }
}

}  // namespace
}  // namespace tavrel
