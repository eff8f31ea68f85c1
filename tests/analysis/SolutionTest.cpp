// The solution's working held to the definitions it shows, row by row on
// the table: the perfect forms' rows and terms (pasted back through the
// engine, and written out plainly), the triangle by its closed form, the
// polynomial against the coefficients summed over subsets, and every Post
// class and witness read off the table; past the working limits the
// results alone, held to the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>

#include "Oracle.h"
#include "analysis/Solution.h"
#include "engine/Formula.h"

namespace tavrel::analysis::test {
namespace {

const std::vector<TSection> kEvery = {TSection::Sdnf, TSection::Sknf, TSection::Zhegalkin,
                                      TSection::Dual, TSection::Post};

std::string DigitsOf(int n, int64_t row) {
    std::string digits;
    for (int v = 1; v <= n; ++v) digits += (row >> (n - v) & 1) ? '1' : '0';
    return digits;
}

// A row's product (dnf) or sum, written plainly: a variable as it is where
// the product needs it 1 (the sum 0), negated elsewhere.
std::string PlainTerm(const TFunction& f, int64_t row, bool dnf) {
    if (f.n == 0) return dnf ? "TRUE" : "FALSE";
    std::string term;
    for (int v = 1; v <= f.n; ++v) {
        const bool one = row >> (f.n - v) & 1;
        term += std::string(v > 1 ? (dnf ? " AND " : " OR ") : "") + (one == dnf ? "" : "NOT ") +
                f.names[static_cast<size_t>(v - 1)];
    }
    return term;
}

// The perfect form: the terms of its rows in order, bracketed when there
// are several of several literals.
std::string PlainPerfect(const TFunction& f, bool dnf) {
    const std::vector<int> values = Values(f);
    std::vector<std::string> terms;
    for (size_t r = 0; r < values.size(); ++r)
        if (values[r] == dnf) terms.push_back(PlainTerm(f, static_cast<int64_t>(r), dnf));
    if (terms.empty()) return dnf ? "FALSE" : "TRUE";
    const bool bracket = terms.size() > 1 && f.n > 1;
    std::string form;
    for (const std::string& term : terms)
        form += (form.empty() ? "" : dnf ? " OR " : " AND ") + (bracket ? "(" + term + ")" : term);
    return form;
}

// The polynomial's coefficients by their definition: that of monomial k is
// the sum mod 2 of F over the rows inside k.
std::vector<int> Coefficients(const std::vector<int>& values) {
    std::vector<int> c(values.size(), 0);
    for (size_t k = 0; k < values.size(); ++k)
        for (size_t j = 0; j <= k; ++j)
            if ((j & k) == j) c[k] ^= values[j];
    return c;
}

// A monomial's variables as a row's bits: "*A·*C" of (*A, *B, *C) is 101.
std::optional<size_t> MonomialBits(const TFunction& f, const std::string& monomial) {
    if (monomial == "1") return 0;
    size_t bits = 0;
    for (size_t at = 0; at <= monomial.size();) {
        const size_t end = std::min(monomial.find("·", at), monomial.size());
        const auto name = std::find(f.names.begin(), f.names.end(), monomial.substr(at, end - at));
        if (name == f.names.end()) return std::nullopt;
        bits |= size_t{1} << (f.n - 1 - (name - f.names.begin()));
        at = end + std::string("·").size();
    }
    return bits;
}

void CheckPerfect(const TFunction& f, const TPerfectWorking& w, bool dnf, bool throughEngine) {
    const std::vector<int> values = Values(f);
    EXPECT_EQ(w.workingShown, f.n <= kSolutionWorkingVars);
    EXPECT_EQ(w.formula, PlainPerfect(f, dnf));
    std::vector<int64_t> expected;
    for (size_t r = 0; r < values.size() && w.workingShown; ++r)
        if (values[r] == dnf) expected.push_back(static_cast<int64_t>(r) + 1);
    std::vector<int64_t> rows;
    for (const auto& t : w.rows) {
        rows.push_back(t.row);
        EXPECT_EQ(t.digits, DigitsOf(f.n, t.row - 1));
        EXPECT_EQ(t.term, PlainTerm(f, t.row - 1, dnf));
        if (!throughEngine || f.n == 0) continue;
        // A row's term is 1 (product) or 0 (sum) on its own row alone.
        const std::vector<int> column = ValuesOfText(f, t.term);
        ASSERT_EQ(column.size(), values.size()) << t.term;
        for (size_t r = 0; r < column.size(); ++r)
            EXPECT_EQ(column[r] == dnf, static_cast<int64_t>(r) + 1 == t.row) << t.term;
    }
    EXPECT_EQ(rows, expected);
}

void CheckZhegalkin(const TFunction& f, const TZhegalkinWorking& w) {
    const std::vector<int> values = Values(f);
    const size_t rows = values.size();
    // The polynomial names the monomials of coefficient 1, each once,
    // lowest degree first.
    const std::vector<int> coefficients = Coefficients(values);
    std::vector<size_t> named;
    for (size_t at = 0; at <= w.polynomial.size();) {
        const size_t end = std::min(w.polynomial.find(" ⊕ ", at), w.polynomial.size());
        const std::string monomial = w.polynomial.substr(at, end - at);
        at = end + std::string(" ⊕ ").size();
        if (monomial == "0" && w.polynomial == "0") break;
        const auto bits = MonomialBits(f, monomial);
        ASSERT_TRUE(bits) << monomial;
        if (!named.empty()) {
            EXPECT_LE(std::popcount(named.back()), std::popcount(*bits)) << w.polynomial;
        }
        named.push_back(*bits);
    }
    std::vector<size_t> expected;
    for (size_t k = 0; k < rows; ++k)
        if (coefficients[k]) expected.push_back(k);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, expected) << w.polynomial;

    EXPECT_EQ(w.workingShown, f.n <= kSolutionWorkingVars);
    if (!w.workingShown) {
        EXPECT_TRUE(w.triangle.empty());
        EXPECT_TRUE(w.monomials.empty());
        return;
    }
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
}

// The polynomial's value on every set, by its monomials, equals F's.
void CheckPolynomialValues(const TFunction& f, const std::string& polynomial) {
    const std::vector<int> values = Values(f);
    std::vector<size_t> monomials;
    for (size_t at = 0; at <= polynomial.size() && polynomial != "0";) {
        const size_t end = std::min(polynomial.find(" ⊕ ", at), polynomial.size());
        const auto bits = MonomialBits(f, polynomial.substr(at, end - at));
        ASSERT_TRUE(bits) << polynomial;
        monomials.push_back(*bits);
        at = end + std::string(" ⊕ ").size();
    }
    for (size_t r = 0; r < values.size(); ++r) {
        int sum = 0;
        for (size_t m : monomials) sum ^= (m & r) == m;
        ASSERT_EQ(sum, values[r]) << polynomial << " on row " << r + 1;
    }
}

// The other two ways end at the triangle's polynomial, and their working
// holds to its definition: each equation's coefficients are those of the
// set's subsets, solved to the sum of F over them; each monomial of the
// СДНФ multiplied out comes once from every row of 1 inside it.
void CheckMethods(const TFunction& f, const std::string& triangle) {
    const std::vector<int> values = Values(f);
    const std::vector<int> coefficients = Coefficients(values);
    const bool shown = f.n <= kZhegalkinMethodVars;
    const auto name = [&](size_t k) { return "a" + DigitsOf(f.n, static_cast<int64_t>(k)); };

    const TSolution byCoefficients =
        Solve({f, {}}, {TSection::Zhegalkin}, TZhegalkinMethod::Coefficients);
    const TZhegalkinWorking& c = *byCoefficients.zhegalkin;
    EXPECT_EQ(c.polynomial, triangle);
    EXPECT_EQ(c.methodShown, shown);
    ASSERT_EQ(c.equations.size(), shown ? values.size() : 0u);
    ASSERT_EQ(c.unknowns.size(), shown ? values.size() : 0u);
    for (size_t k = 0; k < c.equations.size(); ++k) {
        const auto& e = c.equations[k];
        EXPECT_EQ(e.row, static_cast<int64_t>(k) + 1);
        EXPECT_EQ(e.value, values[k] ? '1' : '0');
        std::vector<std::string> names;
        std::string known;
        for (size_t j = 0; j <= k; ++j)
            if ((j & k) == j) {
                names.push_back(name(j));
                if (j != k) known += coefficients[j] ? '1' : '0';
            }
        EXPECT_EQ(e.coefficients, names) << k;
        EXPECT_EQ(e.known, known) << k;
        EXPECT_EQ(e.result, coefficients[k] ? '1' : '0') << k;
        EXPECT_EQ(c.unknowns[k].coefficient, name(k));
    }
    if (shown) CheckPolynomialValues(f, c.polynomial);

    const TSolution fromSdnf = Solve({f, {}}, {TSection::Zhegalkin}, TZhegalkinMethod::Sdnf);
    const TZhegalkinWorking& d = *fromSdnf.zhegalkin;
    EXPECT_EQ(d.polynomial, triangle);
    EXPECT_EQ(d.methodShown, shown);
    if (!shown) {
        EXPECT_TRUE(d.expansion.empty());
        return;
    }
    CheckPolynomialValues(f, d.polynomial);
    ASSERT_FALSE(d.expansion.empty());
    EXPECT_EQ(d.expansion.front().formula, PlainPerfect(f, true));
    EXPECT_EQ(d.expansion.back().formula, triangle);
    std::vector<std::pair<std::string, int>> repeated;
    for (size_t m = 0; m < values.size(); ++m) {
        int count = 0;
        for (size_t r = 0; r < values.size(); ++r) count += values[r] && (r & m) == r;
        if (count > 1) {
            std::string names;
            for (int v = 1; v <= f.n; ++v)
                if (m >> (f.n - v) & 1)
                    names += (names.empty() ? "" : "·") + f.names[static_cast<size_t>(v - 1)];
            repeated.emplace_back(names.empty() ? "1" : names, count);
        }
    }
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : d.repeated) got.emplace_back(r.monomial, r.count);
    EXPECT_EQ(got, repeated);
}

// F*(x) = NOT F(NOT x), the row of NOT x being the last row but x's.
void CheckDual(const TFunction& f, const TDualWorking& w, bool throughEngine) {
    const std::vector<int> values = Values(f);
    const size_t rows = values.size();
    std::string dual;
    for (size_t r = 0; r < rows; ++r) dual += values[rows - 1 - r] ? '0' : '1';
    EXPECT_EQ(w.vector, dual);
    int64_t first = 0;
    for (size_t r = 0; r < rows && !first; ++r)
        if ((dual[r] == '1') != (values[r] == 1)) first = static_cast<int64_t>(r) + 1;
    EXPECT_EQ(w.selfDual, first == 0);
    EXPECT_EQ(w.row, first);
    if (first) {
        EXPECT_EQ(w.values[0], values[static_cast<size_t>(first - 1)] ? '1' : '0');
        EXPECT_EQ(w.values[1], dual[static_cast<size_t>(first - 1)]);
    }
    EXPECT_FALSE(w.fromExpression);
    EXPECT_EQ(w.formula.empty(), f.n > kSolutionWorkingVars);
    if (!throughEngine || w.formula.empty()) return;
    std::string message;
    const std::vector<int> column = ValuesOfText(f, w.formula, &message);
    std::string built;
    for (int x : column) built += x ? '1' : '0';
    EXPECT_EQ(built, dual) << w.formula << "\n" << message;
}

void CheckPost(const TFunction& f, const TPostWorking& w) {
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
    for (int64_t r = 1; r <= rows; ++r) selfDual = selfDual && at(r) != at(rows + 1 - r);
    EXPECT_EQ(w.workingShown, f.n <= kSolutionWorkingVars);
    ASSERT_EQ(w.pairs.size(),
              w.workingShown ? static_cast<size_t>(std::max<int64_t>(rows / 2, 1)) : 0u);
    for (size_t i = 0; i < w.pairs.size(); ++i) {
        const auto& p = w.pairs[i];
        EXPECT_EQ(p.rows[0], static_cast<int64_t>(i) + 1);
        EXPECT_EQ(p.rows[1], rows - static_cast<int64_t>(i));
        EXPECT_EQ(p.values[0], at(p.rows[0]));
        EXPECT_EQ(p.values[1], at(p.rows[1]));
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

    // Every neighbouring pair where F falls, up to the pairs' limit.
    EXPECT_EQ(w.pairsShown, f.n >= 1 && f.n <= kMonotonePairsVars);
    std::vector<std::pair<int64_t, int64_t>> falls;
    int64_t neighbours = 0;
    for (int64_t a = 0; a < rows && w.pairsShown; ++a)
        for (int64_t b = a + 1; b < rows; ++b)
            if (std::popcount(static_cast<uint64_t>(a ^ b)) == 1 && (a & b) == a) {
                ++neighbours;
                if (at(a + 1) == '1' && at(b + 1) == '0') falls.emplace_back(a + 1, b + 1);
            }
    std::vector<std::pair<int64_t, int64_t>> shown;
    for (const auto& fall : w.falls) {
        shown.emplace_back(fall.pair.rows[0], fall.pair.rows[1]);
        const auto bit = static_cast<uint64_t>((fall.pair.rows[0] - 1) ^ (fall.pair.rows[1] - 1));
        EXPECT_EQ(fall.variable, f.names[static_cast<size_t>(f.n - 1 - std::countr_zero(bit))]);
        EXPECT_EQ(fall.pair.values[0], '1');
        EXPECT_EQ(fall.pair.values[1], '0');
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, falls);
    EXPECT_EQ(w.neighbourPairs, neighbours);
    if (w.pairsShown) {
        EXPECT_EQ(falls.empty(), monotone);
    }

    const std::vector<int> coefficients = Coefficients(v);
    bool linear = true;
    for (size_t k = 0; k < coefficients.size(); ++k)
        if (coefficients[k] && std::popcount(k) >= 2) linear = false;
    EXPECT_EQ(w.l, linear);
    EXPECT_EQ(w.lWitness.has_value(), !linear);
    if (w.lWitness) {
        const auto bits = MonomialBits(f, *w.lWitness);
        ASSERT_TRUE(bits) << *w.lWitness;
        EXPECT_EQ(coefficients[*bits], 1) << *w.lWitness;
        EXPECT_GE(std::popcount(*bits), 2) << *w.lWitness;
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
    ASSERT_TRUE(s.sdnf && s.sknf && s.zhegalkin && s.dual && s.post);
    CheckPerfect(f, *s.sdnf, true, throughEngine);
    CheckPerfect(f, *s.sknf, false, throughEngine);
    CheckZhegalkin(f, *s.zhegalkin);
    CheckMethods(f, s.zhegalkin->polynomial);
    CheckDual(f, *s.dual, throughEngine);
    CheckPost(f, *s.post);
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

// Each section's working is shown up to its limit and left out past it,
// the results still right: the rows, triangle and pairs up to six
// variables, the stages and chart up to eight, the map up to four; past
// eight the minimal forms are no section at all.
TEST(Solve, WorkingLimits) {
    const std::vector<TSection> minimize = {TSection::Dnf, TSection::Cnf, TSection::Karnaugh};
    for (int n : {4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(testing::Message() << n << " variables");
        // At least half of the variables are 1: the primes are every product
        // of that many variables, and the stages run several deep.
        std::vector<int> values;
        for (int r = 0; r < (1 << n); ++r) values.push_back(2 * std::popcount(unsigned(r)) >= n);
        const TFunction f = FromValues(n, values);
        CheckAll(f, false);

        const TSolution s = Solve({f, {}}, minimize);
        const bool minimized = n <= kMaxMinimizeVars;
        ASSERT_EQ(s.dnf.has_value(), minimized);
        ASSERT_EQ(s.cnf.has_value(), minimized);
        if (minimized) {
            const int half = (n + 1) / 2;
            for (const auto* w : {&*s.dnf, &*s.cnf}) {
                EXPECT_EQ(w->workingShown, n <= kSolutionMinimizeWorkingVars);
                // Stage k holds the products of n - k variables inside the
                // rows to cover: for the ДНФ those of at least `half` ones.
                ASSERT_EQ(w->stages.size(), static_cast<size_t>(w->dnf ? n - half + 1 : half));
                for (size_t k = 0; k < w->stages.size(); ++k)
                    for (const TImplicantTerm& t : w->stages[k]) {
                        ASSERT_EQ(std::count(t.digits.begin(), t.digits.end(), '-'),
                                  static_cast<long>(k))
                            << t.digits;
                        for (int64_t row : t.rows)
                            ASSERT_EQ(values[static_cast<size_t>(row - 1)], w->dnf ? 1 : 0)
                                << t.digits;
                    }
                EXPECT_FALSE(w->primes.empty());
                EXPECT_EQ(w->essential.size(), w->primes.size());
                EXPECT_TRUE(w->leftByCore.empty());
            }
        }
        EXPECT_EQ(s.karnaugh->shown, n <= kSolutionMapVars);

        const std::vector<TSection> applicable = ApplicableSections({f, {}});
        const auto has = [&](TSection section) {
            return std::count(applicable.begin(), applicable.end(), section) == 1;
        };
        EXPECT_EQ(has(TSection::Table), n <= kSolutionTableVars);
        EXPECT_EQ(has(TSection::Dnf), minimized);
        EXPECT_EQ(has(TSection::Cnf), minimized);
        EXPECT_EQ(has(TSection::Karnaugh), n <= kSolutionMapVars);
    }
}

TEST(Solve, APartialFunctionLeavesTheSectionsThatNeedEveryRow) {
    TFunction f = *FunctionOfVector("0110");
    TBitWords free{0b0100};
    const TSolution s = Solve({f, free}, {TSection::Table, TSection::Sdnf, TSection::Post});
    EXPECT_EQ(s.vector, "01-0");
    EXPECT_EQ(s.needDefined, (std::vector<TSection>{TSection::Sdnf, TSection::Post}));
    EXPECT_FALSE(s.sdnf || s.sknf || s.zhegalkin || s.post);
}

// From an expression the dual is its own, by the duality principle, with
// no NOT left over a NOT; it builds the dual column through the engine.
TEST(Solve, TheDualOfAnExpression) {
    const struct {
        const char* expression;
        const char* dual;
    } cases[] = {
        {"NOT NOT *A -> *B", "NOT *A AND *B"},
        {"NOT *A -> (*B <-> TRUE)", "*A AND NOT (*B <-> FALSE)"},
        {"NOT (NOT (*A OR FALSE)) AND *C", "*A AND TRUE OR *C"},
        {"*A AND NOT *B OR *C", "(*A OR NOT *B) AND *C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const auto f = Build(c.expression);
        auto formula = FormulaOf(Cp1251FromUtf8(c.expression));
        ASSERT_TRUE(f && formula);
        TSolutionSource source{{*f, {}},
                               nullptr,
                               std::make_shared<const TFormula>(std::move(*formula)),
                               c.expression,
                               {}};
        const TWorkedSolution worked = SolutionOf(source, std::vector{TSection::Dual});
        const auto& dual = worked.solution.dual;
        ASSERT_TRUE(dual);
        EXPECT_TRUE(dual->fromExpression);
        EXPECT_EQ(dual->formula, c.dual);
        EXPECT_EQ(dual->formula.find("NOT NOT"), std::string::npos);
        std::string column;
        for (int x : ValuesOfText(*f, dual->formula)) column += x ? '1' : '0';
        EXPECT_EQ(column, dual->vector);
    }
}

}  // namespace
}  // namespace tavrel::analysis::test
