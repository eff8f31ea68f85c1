// The forms a student is asked for beside the minimal ones: the dual, the
// сокращённая ДНФ and every minimal form, against plain searches.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <functional>
#include <set>

#include "Oracle.h"
#include "RandomExpression.h"
#include "analysis/Dual.h"

namespace tavrel::analysis {
namespace {

using test::FromValues;
using test::Implicants;
using test::Values;
using TCubeSet = std::set<std::pair<uint32_t, uint32_t>>;  // care, value

// Every function of up to 3 variables and random ones of 4, each given to
// check as its values.
void ForSmallFunctions(const std::function<void(int, const std::vector<int>&)>& check) {
    for (int n = 0; n <= 3; ++n)
        for (uint32_t table = 0; table < (1u << (1 << n)); ++table) {
            std::vector<int> values(size_t{1} << n);
            for (size_t r = 0; r < values.size(); ++r) values[r] = table >> r & 1;
            check(n, values);
        }
    std::mt19937_64 rng(29);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<int> values(16);
        for (int& v : values) v = static_cast<int>(rng() & 1);
        check(4, values);
    }
}

// Prime: no literal can be dropped and leave an implicant.
TCubeSet BruteForcePrimes(int n, const std::vector<int>& values) {
    const auto implicants = Implicants(n, values);
    const std::set<std::pair<uint32_t, uint32_t>> isImplicant(implicants.begin(), implicants.end());
    TCubeSet primes;
    for (auto [care, value] : implicants) {
        bool prime = true;
        for (uint32_t bit = 1; bit <= care && prime; bit <<= 1)
            if (care & bit) prime = !isImplicant.count({care & ~bit, value & ~bit});
        if (prime) primes.insert({care, value});
    }
    return primes;
}

// Every cover by implicants with the fewest literals: the first row still
// uncovered is covered by some implicant, so try each, keeping the covers
// no longer than the best so far.
std::set<TCubeSet> BruteForceMinimalCovers(int n, const std::vector<int>& values) {
    const auto implicants = Implicants(n, values);
    const uint32_t all = (1u << n) - 1;
    int best = INT_MAX;
    std::set<TCubeSet> covers;
    TCubeSet chosen;
    std::vector<int> covered(values.size(), 0);
    std::function<void(int)> search = [&](int cost) {
        if (cost > best) return;
        uint32_t row = 0;
        while (row <= all && (!values[row] || covered[row])) ++row;
        if (row > all) {
            if (cost < best) covers.clear(), best = cost;
            covers.insert(chosen);
            return;
        }
        for (auto [care, value] : implicants) {
            if ((row & care) != value || chosen.count({care, value})) continue;
            chosen.insert({care, value});
            for (uint32_t r = 0; r <= all; ++r) covered[r] += (r & care) == value;
            search(cost + std::popcount(care));
            for (uint32_t r = 0; r <= all; ++r) covered[r] -= (r & care) == value;
            chosen.erase({care, value});
        }
    };
    search(0);
    return covers;
}

TEST(Dual, ColumnIsTheNegationReadBackwards) {
    const auto check = [](const TFunction& f) {
        const TFunction dual = DualFunction(f);
        const auto values = Values(f), dualValues = Values(dual);
        for (size_t r = 0; r < values.size(); ++r)
            ASSERT_EQ(dualValues[r], !values[values.size() - 1 - r]) << r;
        EXPECT_EQ(Values(DualFunction(dual)), values);
    };
    ForSmallFunctions([&](int n, const std::vector<int>& values) { check(FromValues(n, values)); });
    std::mt19937_64 rng(31);
    for (int n : {6, 7, 9}) check(test::Random(n, rng));
}

// The formula by the duality principle, rebuilt through the engine, is the
// dual column of the expression it was made from.
TEST(Dual, FormulaBuildsTheDualColumn) {
    std::mt19937_64 rng(37);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string expression = tavrel::test::RandomExpression(rng);
        const auto f = test::Build(expression);
        ASSERT_TRUE(f) << expression;
        const auto formula = FormulaOf(Cp1251FromUtf8(expression));
        ASSERT_TRUE(formula) << expression;
        // Bare, a NOT over a NOT is gone and the column is the same.
        for (const bool bare : {false, true}) {
            const auto dual = DualFormulaText(*formula, bare);
            std::string message;
            EXPECT_EQ(test::ValuesOfText(*f, dual, &message), Values(DualFunction(*f)))
                << expression << "\n"
                << dual << "\n"
                << message;
            if (bare) {
                EXPECT_EQ(dual.find("NOT NOT"), std::string::npos) << dual;
            }
        }
    }
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"*a -> *b", "NOT *A AND *B"},
        {"*A <-> *B", "NOT (*A <-> *B)"},
        {"(*A -> *B) -> *C", "NOT (NOT *A AND *B) AND *C"},
        {"NOT (*A AND TRUE) OR *B", "NOT (*A OR FALSE) AND *B"},
    };
    for (const auto& c : cases) {
        const auto formula = FormulaOf(c.in);
        ASSERT_TRUE(formula) << c.in;
        EXPECT_EQ(DualFormulaText(*formula), c.out) << c.in;
    }
    EXPECT_FALSE(FormulaOf("*\"1\" AND 1"));
}

TEST(PrimeImplicants, AsFoundByBruteForce) {
    ForSmallFunctions([](int n, const std::vector<int>& values) {
        const auto primes = PrimeImplicants(FromValues(n, values));
        ASSERT_TRUE(primes);
        TCubeSet ours;
        for (TCube c : *primes) ours.insert({c.care, c.value});
        ASSERT_EQ(ours.size(), primes->size());
        ASSERT_EQ(ours, BruteForcePrimes(n, values)) << n;
    });
    EXPECT_FALSE(PrimeImplicants(*FunctionOfVector(std::string(512, '1'))));
}

std::vector<int> Negated(std::vector<int> values) {
    for (int& v : values) v = !v;
    return values;
}

// A КНФ's sums as the ДНФ of the negation sees them.
TCubeSet CubesOf(const TMinimalForm& form, bool dnf) {
    TCubeSet cubes;
    for (TCube c : form.terms) cubes.insert({c.care, dnf ? c.value : ~c.value & c.care});
    return cubes;
}

void ExpectAllMinimal(const std::optional<TMinimalForms>& all, const std::set<TCubeSet>& expected,
                      bool dnf) {
    ASSERT_TRUE(all);
    ASSERT_TRUE(all->complete);
    ASSERT_TRUE(all->forms[0].proven);
    if (all->forms[0].terms.empty()) {  // a constant: its one form, TRUE or FALSE
        ASSERT_EQ(all->forms.size(), 1u);
        return;
    }
    std::set<TCubeSet> listed;
    for (const auto& form : all->forms) listed.insert(CubesOf(form, dnf));
    ASSERT_EQ(listed.size(), all->forms.size()) << "a form listed twice";
    if (expected.size() <= static_cast<size_t>(kMaxListedForms)) {
        ASSERT_EQ(listed, expected);
        ASSERT_FALSE(all->more);
    } else {
        ASSERT_EQ(listed.size(), static_cast<size_t>(kMaxListedForms));
        for (const auto& cover : listed) ASSERT_TRUE(expected.count(cover));
        ASSERT_TRUE(all->more);
    }
}

TEST(AllMinimalForms, AsFoundByBruteForce) {
    ForSmallFunctions([](int n, const std::vector<int>& values) {
        SCOPED_TRACE(testing::Message() << n << " variables, " << ::testing::PrintToString(values));
        const TFunction f = FromValues(n, values);
        const auto dnf = AllMinimalDnf(f), cnf = AllMinimalCnf(f);
        ExpectAllMinimal(dnf, BruteForceMinimalCovers(n, values), true);
        ExpectAllMinimal(cnf, BruteForceMinimalCovers(n, Negated(values)), false);
        ASSERT_EQ(dnf->forms[0].text, MinimalDnf(f)->text);
        ASSERT_EQ(cnf->forms[0].text, MinimalCnf(f)->text);
    });
}

// Pasted back, every listed form is the function, and as short as the first.
TEST(AllMinimalForms, PastedBackRebuildTheColumn) {
    std::mt19937_64 rng(41);
    std::vector<TFunction> functions{*FunctionOfVector("11100111")};
    for (int n = 5; n <= 8; ++n) functions.push_back(test::Random(n, rng));
    for (const TFunction& f : functions)
        for (const auto& all : {AllMinimalDnf(f), AllMinimalCnf(f)}) {
            ASSERT_TRUE(all);
            for (const auto& form : all->forms) {
                EXPECT_EQ(form.literals, all->forms[0].literals);
                EXPECT_EQ(test::ValuesOfText(f, form.text), Values(f)) << form.text;
            }
        }
    const auto textbook = AllMinimalDnf(*FunctionOfVector("11100111"));
    ASSERT_EQ(textbook->forms.size(), 2u);
    EXPECT_EQ(textbook->forms[0].literals, 6);
    EXPECT_EQ(textbook->forms[1].text,
              "(NOT *X1 AND NOT *X3) OR (*X1 AND *X2) OR (NOT *X2 AND *X3)");
}

// "Not all equal" of five variables: its minimal ДНФ are the (5 - 1)! cycles
// of x AND NOT y, more than are listed.
TEST(AllMinimalForms, SaysWhenThereAreMore) {
    std::string digits(32, '1');
    digits.front() = digits.back() = '0';
    const auto all = AllMinimalDnf(*FunctionOfVector(digits));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->forms.size(), static_cast<size_t>(kMaxListedForms));
    EXPECT_TRUE(all->more);
    EXPECT_EQ(all->forms[0].literals, 10);
}

}  // namespace
}  // namespace tavrel::analysis
