// The solution's working held to the definitions it shows, row by row on
// the table: the perfect forms' rows and terms (pasted back through the
// engine), the triangle by its closed form, the polynomial evaluated, and
// every Post witness read off the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "Oracle.h"
#include "analysis/Solution.h"

namespace tavrel::analysis::test {
namespace {

const std::vector<TSection> kEvery = {TSection::Sdnf, TSection::Sknf, TSection::Zhegalkin,
                                      TSection::Post};

std::string DigitsOf(int n, int64_t row) {
    std::string digits;
    for (int v = 1; v <= n; ++v) digits += (row >> (n - v) & 1) ? '1' : '0';
    return digits;
}

void CheckPerfect(const TFunction& f, const TPerfectWorking& w, bool dnf, bool throughEngine) {
    const std::vector<int> values = Values(f);
    std::vector<int64_t> expected;
    for (size_t r = 0; r < values.size(); ++r)
        if (values[r] == dnf) expected.push_back(static_cast<int64_t>(r) + 1);
    std::vector<int64_t> rows;
    for (const auto& t : w.rows) {
        rows.push_back(t.row);
        EXPECT_EQ(t.digits, DigitsOf(f.n, t.row - 1));
        if (!throughEngine || f.n == 0) continue;
        // A row's term is 1 (product) or 0 (sum) on its own row alone.
        const std::vector<int> column = ValuesOfText(f, t.term);
        ASSERT_EQ(column.size(), values.size()) << t.term;
        for (size_t r = 0; r < column.size(); ++r)
            EXPECT_EQ(column[r] == dnf, static_cast<int64_t>(r) + 1 == t.row) << t.term;
    }
    EXPECT_EQ(rows, expected);
    const std::string perfect = Collect([&](const TSink& out) {
        if (!(dnf ? WritePerfectDnf(f, out) : WritePerfectCnf(f, out))) out(dnf ? "FALSE" : "TRUE");
    });
    EXPECT_EQ(w.formula, perfect);
}

void CheckZhegalkin(const TFunction& f, const TZhegalkinWorking& w) {
    const std::vector<int> values = Values(f);
    const size_t rows = values.size();
    ASSERT_EQ(w.triangle.size(), rows);
    // Line k, place i: the XOR of f over i + j for every j whose bits lie in k.
    for (size_t k = 0; k < rows; ++k) {
        ASSERT_EQ(w.triangle[k].size(), rows - k);
        for (size_t i = 0; i + k < rows; ++i) {
            int x = 0;
            for (size_t j = 0; j <= k; ++j)
                if ((j & k) == j) x ^= values[i + j];
            EXPECT_EQ(w.triangle[k][i], x ? '1' : '0') << "line " << k << " place " << i;
        }
    }
    // The monomials: one per row whose line starts with 1, evaluated back to F.
    std::vector<int> sum(rows, 0);
    size_t listed = 0;
    for (size_t k = 0; k < rows; ++k) {
        if (w.triangle[k][0] != '1') continue;
        ASSERT_LT(listed, w.monomials.size());
        const auto& m = w.monomials[listed++];
        EXPECT_EQ(m.row, static_cast<int64_t>(k) + 1);
        EXPECT_EQ(m.digits, DigitsOf(f.n, static_cast<int64_t>(k)));
        std::string names;
        for (int v = 1; v <= f.n; ++v)
            if (m.digits[static_cast<size_t>(v - 1)] == '1')
                names += (names.empty() ? "" : "·") + f.names[static_cast<size_t>(v - 1)];
        EXPECT_EQ(m.monomial, names.empty() ? "1" : names);
        for (size_t r = 0; r < rows; ++r)
            if ((r & k) == k) sum[r] ^= 1;
    }
    EXPECT_EQ(listed, w.monomials.size());
    EXPECT_EQ(sum, values);
    // The polynomial names the same monomials.
    std::vector<std::string> terms, listedTerms;
    for (size_t at = 0; at <= w.polynomial.size();) {
        const size_t end = std::min(w.polynomial.find(" ⊕ ", at), w.polynomial.size());
        terms.push_back(w.polynomial.substr(at, end - at));
        at = end + std::string(" ⊕ ").size();
    }
    for (const auto& m : w.monomials) listedTerms.push_back(m.monomial);
    if (listedTerms.empty()) listedTerms.push_back("0");
    std::sort(terms.begin(), terms.end());
    std::sort(listedTerms.begin(), listedTerms.end());
    EXPECT_EQ(terms, listedTerms) << w.polynomial;
}

void CheckPost(const TFunction& f, const TPostWorking& w, const TZhegalkinWorking& z) {
    const std::vector<int> v = Values(f);
    const auto rows = static_cast<int64_t>(v.size());
    const auto at = [&](int64_t row) { return v[static_cast<size_t>(row - 1)] ? '1' : '0'; };
    EXPECT_EQ(w.t0Row.row, 1);
    EXPECT_EQ(w.t0Row.value, at(1));
    EXPECT_EQ(w.t0, v.front() == 0);
    EXPECT_EQ(w.t1Row.row, rows);
    EXPECT_EQ(w.t1Row.value, at(rows));
    EXPECT_EQ(w.t1, v.back() == 1);

    bool selfDual = true;
    ASSERT_EQ(w.pairs.size(), static_cast<size_t>(std::max<int64_t>(rows / 2, 1)));
    for (size_t i = 0; i < w.pairs.size(); ++i) {
        const auto& p = w.pairs[i];
        EXPECT_EQ(p.rows[0], static_cast<int64_t>(i) + 1);
        EXPECT_EQ(p.rows[1], rows - static_cast<int64_t>(i));
        EXPECT_EQ(p.values[0], at(p.rows[0]));
        EXPECT_EQ(p.values[1], at(p.rows[1]));
        selfDual = selfDual && p.values[0] != p.values[1];
    }
    EXPECT_EQ(w.s, selfDual);
    EXPECT_EQ(w.sWitness.has_value(), !selfDual);
    if (w.sWitness) {
        EXPECT_EQ(w.sWitness->rows[0] + w.sWitness->rows[1], rows + 1);
        EXPECT_EQ(at(w.sWitness->rows[0]), at(w.sWitness->rows[1]));
        EXPECT_EQ(w.sWitness->values[0], at(w.sWitness->rows[0]));
    }

    bool monotone = true;
    for (int64_t a = 0; a < rows; ++a)
        for (int64_t b = 0; b < rows; ++b)
            if ((a & b) == a && v[static_cast<size_t>(a)] > v[static_cast<size_t>(b)])
                monotone = false;
    EXPECT_EQ(w.m, monotone);
    EXPECT_EQ(w.mWitness.has_value(), !monotone);
    if (w.mWitness) {
        const int64_t a = w.mWitness->rows[0] - 1, b = w.mWitness->rows[1] - 1;
        ASSERT_EQ(std::popcount(static_cast<uint64_t>(a ^ b)), 1);
        EXPECT_LT(a, b);  // the variable goes from 0 to 1
        const int var = f.n - std::countr_zero(static_cast<uint64_t>(a ^ b));
        EXPECT_EQ(w.mVariable, f.names[static_cast<size_t>(var - 1)]);
        EXPECT_EQ(at(a + 1), '1');
        EXPECT_EQ(at(b + 1), '0');
        EXPECT_EQ(w.mWitness->values[0], '1');
        EXPECT_EQ(w.mWitness->values[1], '0');
    }

    bool linear = true;
    for (const auto& m : z.monomials)
        if (std::count(m.digits.begin(), m.digits.end(), '1') >= 2) linear = false;
    EXPECT_EQ(w.l, linear);
    EXPECT_EQ(w.lWitness.has_value(), !linear);
    if (w.lWitness) {
        const auto m = std::find_if(z.monomials.begin(), z.monomials.end(),
                                    [&](const auto& m) { return m.monomial == *w.lWitness; });
        ASSERT_NE(m, z.monomials.end()) << *w.lWitness;
        EXPECT_GE(std::count(m->digits.begin(), m->digits.end(), '1'), 2);
    }
    EXPECT_EQ(w.complete, !w.t0 && !w.t1 && !w.s && !w.m && !w.l);
}

void CheckAll(const TFunction& f, bool throughEngine) {
    SCOPED_TRACE(Collect([&](const TSink& out) { WriteVector(f, out); }));
    const TSolution s = Solve({f, {}}, kEvery);
    EXPECT_EQ(s.variables, f.names);
    std::string vector;
    for (int x : Values(f)) vector += x ? '1' : '0';
    EXPECT_EQ(s.vector, vector);
    EXPECT_TRUE(s.needDefined.empty());
    ASSERT_TRUE(s.sdnf && s.sknf && s.zhegalkin && s.post);
    CheckPerfect(f, *s.sdnf, true, throughEngine);
    CheckPerfect(f, *s.sknf, false, throughEngine);
    CheckZhegalkin(f, *s.zhegalkin);
    CheckPost(f, *s.post, *s.zhegalkin);
}

TEST(Solve, EveryFunctionOfUpToThreeVariables) {
    for (int n = 0; n <= 3; ++n)
        for (uint32_t code = 0; code < (1u << (1u << n)); ++code) {
            std::vector<int> values;
            for (int r = 0; r < (1 << n); ++r) values.push_back(code >> r & 1);
            CheckAll(FromValues(n, values), true);
        }
}

TEST(Solve, RandomFunctionsUpToTheWorkingLimit) {
    std::mt19937_64 rng(20261215);
    for (int n = 4; n <= kSolutionWorkingVars; ++n)
        for (int i = 0; i < 12; ++i) CheckAll(Random(n, rng), n == 4);
}

TEST(Solve, PastTheWorkingLimitGivesResultsAlone) {
    std::mt19937_64 rng(7);
    const TFunction f = Random(kSolutionWorkingVars + 1, rng);
    const TSolution s = Solve({f, {}}, kEvery);
    ASSERT_TRUE(s.sdnf && s.zhegalkin && s.post);
    EXPECT_FALSE(s.sdnf->workingShown);
    EXPECT_TRUE(s.sdnf->rows.empty());
    EXPECT_EQ(s.sdnf->formula, Collect([&](const TSink& out) { WritePerfectDnf(f, out); }));
    EXPECT_FALSE(s.zhegalkin->workingShown);
    EXPECT_TRUE(s.zhegalkin->triangle.empty());
    EXPECT_EQ(s.zhegalkin->polynomial,
              Collect([&](const TSink& out) { WriteZhegalkin(f, ZhegalkinCoefficients(f), out); }));
    EXPECT_TRUE(s.post->pairs.empty());
    const TPostClasses c = PostClasses(f, ZhegalkinCoefficients(f));
    EXPECT_EQ(s.post->complete, c.Complete());
    EXPECT_EQ(s.post->sWitness.has_value(), !c.S.holds);
}

TEST(Solve, APartialFunctionLeavesTheSectionsThatNeedEveryRow) {
    TFunction f = *FunctionOfVector("0110");
    TBitWords free{0b0100};
    const TSolution s = Solve({f, free}, {TSection::Table, TSection::Sdnf, TSection::Post});
    EXPECT_EQ(s.vector, "01-0");
    EXPECT_EQ(s.needDefined, (std::vector<TSection>{TSection::Sdnf, TSection::Post}));
    EXPECT_FALSE(s.sdnf || s.sknf || s.zhegalkin || s.post);
}

}  // namespace
}  // namespace tavrel::analysis::test
