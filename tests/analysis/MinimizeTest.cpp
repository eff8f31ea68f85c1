/*
 * Tests MinimalDnf and MinimalCnf four ways: fixed formulas with known textbook answers, literal
 * counts matched against an exhaustive search over every function of up to three variables and
 * random four-variable ones, texts pasted back through the engine to rebuild the column, and
 * 8-variable functions that are hard to cover. BruteForceLiterals is the reference count. Negated
 * turns the CNF question into a DNF one. ExpectShortest combines both with a row-by-row check of
 * the returned terms.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>

#include "Oracle.h"

namespace tavrel::analysis {
namespace {

using test::Build;
using test::FromValues;
using test::Value;

TEST(MinimalForms, TextbookTexts) {
    struct TCase {
        const char* expression;
        const char* dnf;
        const char* cnf;
    };
    for (const TCase& c : {
             TCase{"*A -> *B", "NOT *A OR *B", "NOT *A OR *B"},
             TCase{"(*A AND *B) OR (*A AND *C) OR (*B AND *C)",
                   "(*A AND *B) OR (*A AND *C) OR (*B AND *C)",
                   "(*A OR *B) AND (*A OR *C) AND (*B OR *C)"},
             TCase{"*A AND NOT *B", "*A AND NOT *B", "*A AND NOT *B"},
             TCase{"NOT (*A <-> *B)", "(NOT *A AND *B) OR (*A AND NOT *B)",
                   "(*A OR *B) AND (NOT *A OR NOT *B)"},
             TCase{"*A OR NOT *A", "TRUE", "TRUE"},
             TCase{"FALSE", "FALSE", "FALSE"},
         }) {
        const auto f = Build(c.expression);
        ASSERT_TRUE(f) << c.expression;
        const auto dnf = MinimalDnf(*f), cnf = MinimalCnf(*f);
        ASSERT_TRUE(dnf && cnf);
        EXPECT_EQ(dnf->text, c.dnf) << c.expression;
        EXPECT_EQ(cnf->text, c.cnf) << c.expression;
        EXPECT_TRUE(dnf->proven && cnf->proven);
        // The constants come back with no terms and zero literals.
        if (std::string_view(c.dnf) == "TRUE" || std::string_view(c.dnf) == "FALSE") {
            EXPECT_TRUE(dnf->terms.empty() && cnf->terms.empty() && dnf->literals == 0);
        }
    }
    // A 512-digit vector has nine variables, and the test expects MinimalDnf to give no form for
    // it.
    EXPECT_FALSE(MinimalDnf(*FunctionOfVector(std::string(512, '1'))));
}

// The shortest cover by plain search: the first row still uncovered must be
// covered by some implicant, so try each, cutting off at the best so far.
int BruteForceLiterals(int n, const std::vector<int>& values) {
    // Each pair is a cube that matches row r when (r & care) == value, and it is an implicant when
    // every row it matches is 1.
    const auto implicants = test::Implicants(n, values);  // care, value
    const uint32_t all = (1u << n) - 1;
    int best = INT_MAX;
    // These are counts, not flags, so overlapping cubes can be undone by subtraction without
    // uncovering a row that another chosen cube still covers.
    std::vector<int> covered(values.size(), 0);
    std::function<void(int)> search = [&](int cost) {
        // Cost only grows, so this branch cannot beat the best cover found so far.
        if (cost >= best) return;
        uint32_t row = 0;
        while (row <= all && (!values[row] || covered[row])) ++row;
        // Every 1-row is covered, and the earlier check guarantees cost < best here.
        if (row > all) {
            best = cost;
            return;
        }
        for (auto [care, value] : implicants) {
            // Any cover must include a cube containing this row, so branching only on those still
            // reaches the optimum.
            if ((row & care) != value) continue;
            for (uint32_t r = 0; r <= all; ++r) covered[r] += (r & care) == value;
            // A cube's literal count is the number of cared bits.
            search(cost + std::popcount(care));
            for (uint32_t r = 0; r <= all; ++r) covered[r] -= (r & care) == value;
        }
    };
    search(0);
    return best == INT_MAX ? 0 : best;
}

std::vector<int> Negated(std::vector<int> values) {
    // A minimal CNF of f mirrors a minimal DNF of not f, with the same literal count.
    for (int& v : values) v = !v;
    return values;
}

void ExpectShortest(int n, const std::vector<int>& values) {
    const TFunction f = FromValues(n, values);
    const auto dnf = MinimalDnf(f), cnf = MinimalCnf(f);
    ASSERT_TRUE(dnf && cnf);
    ASSERT_TRUE(dnf->proven && cnf->proven);
    ASSERT_EQ(dnf->literals, BruteForceLiterals(n, values));
    ASSERT_EQ(cnf->literals, BruteForceLiterals(n, Negated(values)));
    // The terms themselves must give the function back.
    for (uint32_t r = 0; r < values.size(); ++r) {
        bool anyTerm = false, allClauses = true;
        for (TCube t : dnf->terms) anyTerm = anyTerm || (r & t.care) == t.value;
        // A set bit in t.value means a positive literal, and a row breaks the clause only when it
        // takes the opposite of t.value on every cared bit.
        for (TCube t : cnf->terms) allClauses = allClauses && (r & t.care) != (~t.value & t.care);
        // Constants have empty term lists, so the row check is skipped for them.
        if (!dnf->terms.empty()) {
            ASSERT_EQ(anyTerm, values[r] != 0) << r;
        }
        if (!cnf->terms.empty()) {
            ASSERT_EQ(allClauses, values[r] != 0) << r;
        }
    }
}

TEST(MinimalForms, AsShortAsBruteForce) {
    // This covers all 2^(2^n) tables: 2, 4, 16 and 256 for n = 0..3.
    for (int n = 0; n <= 3; ++n)
        for (uint32_t table = 0; table < (1u << (1 << n)); ++table) {
            std::vector<int> values(size_t{1} << n);
            // Bit r of table is the value of row r.
            for (size_t r = 0; r < values.size(); ++r) values[r] = table >> r & 1;
            SCOPED_TRACE(table);
            ExpectShortest(n, values);
            // Stop at the first failing table rather than reporting hundreds.
            if (HasFatalFailure()) return;
        }
    // A fixed seed keeps the 600 random 16-row tables the same on every run.
    std::mt19937_64 rng(17);
    for (int trial = 0; trial < 600; ++trial) {
        const auto table = static_cast<uint32_t>(rng() & 0xFFFF);
        std::vector<int> values(16);
        for (size_t r = 0; r < 16; ++r) values[r] = table >> r & 1;
        SCOPED_TRACE(table);
        ExpectShortest(4, values);
        if (HasFatalFailure()) return;
    }
}

TEST(MinimalForms, PastedBackRebuildTheColumn) {
    std::mt19937_64 rng(23);
    for (int n = 1; n <= 8; ++n) {
        for (int trial = 0; trial < 3; ++trial) {
            const TFunction f = test::Random(n, rng);
            for (const auto& form : {MinimalDnf(f), MinimalCnf(f)}) {
                ASSERT_TRUE(form);
                int literals = 0;
                // The reported literal count must equal the total of cared bits over the terms.
                for (TCube t : form->terms) literals += std::popcount(t.care);
                EXPECT_EQ(form->literals, literals);
                std::string message;
                EXPECT_EQ(test::ValuesOfText(f, form->text, &message), test::Values(f))
                    << form->text << "\n"
                    << message;
            }
        }
    }
}

// Functions known to be hard for covering: every prime essential (parity),
// many overlapping primes (thresholds), and cyclic cores with no essential
// prime at all. Each must be solved to proof within the search's bound.
TEST(MinimalForms, HardFunctionsAreProven) {
    struct TCase {
        const char* name;
        std::function<bool(uint32_t)> f;
        int dnfLiterals;  // -1: not checked
    };
    const auto weight = [](uint32_t r) { return std::popcount(r); };
    for (const TCase& c : {
             // For parity, each of the 128 odd-weight rows is its own prime with 8 literals. For
             // majority, each of the C(8,4) = 70 four-variable all-true cubes is a 4-literal
             // prime.
             TCase{"parity", [&](uint32_t r) { return weight(r) % 2 == 1; }, 128 * 8},
             TCase{"majority of 8", [&](uint32_t r) { return weight(r) >= 4; }, 70 * 4},
             TCase{"not all equal", [&](uint32_t r) { return weight(r) % 8 != 0; }, 16},
             TCase{"weight 2 to 6", [&](uint32_t r) { return weight(r) >= 2 && weight(r) <= 6; },
                   -1},
             TCase{"weight 3 to 5", [&](uint32_t r) { return weight(r) >= 3 && weight(r) <= 5; },
                   -1},
         }) {
        std::vector<int> values(256);
        for (uint32_t r = 0; r < 256; ++r) values[r] = c.f(r);
        const TFunction f = FromValues(8, values);
        const auto dnf = MinimalDnf(f), cnf = MinimalCnf(f);
        for (const auto& form : {dnf, cnf}) {
            ASSERT_TRUE(form);
            // Both forms must be proven optimal, not just found.
            EXPECT_TRUE(form->proven) << c.name;
        }
        if (c.dnfLiterals >= 0) {
            EXPECT_EQ(dnf->literals, c.dnfLiterals) << c.name;
        }
    }
}

}  // namespace
}  // namespace tavrel::analysis
