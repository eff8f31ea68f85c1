/*
 * Tests the truth-table analysis layer: turning expressions and digit strings into functions,
 * printing the value vector, the perfect DNF and CNF and the Zhegalkin polynomial, and judging
 * Post's five classes and each variable's role with witness rows. Fixed textbook cases pin the
 * exact text. Every function of up to four variables, and shaped larger ones, are checked against
 * a brute-force oracle defined here. The transform is also checked against a step-by-step one, and
 * printed perfect forms are evaluated again to confirm they give back the column. Witness rows
 * count from 1, and variable 1 is the highest bit of a row index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "Oracle.h"

namespace tavrel::analysis {
namespace {

using test::Build;
using test::FromValues;
using test::Value;

// Each helper gathers the pieces a writer sends to its sink into one string through Collect, so
// the tests compare whole texts.
std::string Vector(const TFunction& f) {
    return Collect([&](const TSink& out) { WriteVector(f, out); });
}
std::string Dnf(const TFunction& f) {
    bool exists = false;
    std::string text = Collect([&](const TSink& out) { exists = WritePerfectDnf(f, out); });
    // The writer's return value says whether the form exists; when it does not, "-" is returned
    // instead of the text, as for the DNF of FALSE and the CNF of TRUE below.
    return exists ? text : "-";
}
std::string Cnf(const TFunction& f) {
    bool exists = false;
    std::string text = Collect([&](const TSink& out) { exists = WritePerfectCnf(f, out); });
    return exists ? text : "-";
}
std::string Anf(const TFunction& f) {
    // The coefficients are computed separately and passed in, so the writer only formats them.
    return Collect([&](const TSink& out) { WriteZhegalkin(f, ZhegalkinCoefficients(f), out); });
}
// "T0 T1 S M L" as + for a class that holds, - for one that does not.
std::string ClassSigns(const TPostClasses& c) {
    std::string s;
    // The order matches the expected strings in the table, e.g. implication gives "-+---" because
    // only T1 holds.
    for (const TPostClass* k : {&c.T0, &c.T1, &c.S, &c.M, &c.L}) s += k->holds ? '+' : '-';
    return s;
}

// One row of expected results for a single expression, each checked by the EveryProperty test.
struct TTextbook {
    const char* expression;
    const char* vector;
    const char* dnf;  // "-" when the form does not exist
    const char* cnf;
    const char* anf;
    const char* classes;
    // Expected result of Complete(); in the table only the row whose signs are all '-' expects
    // true.
    bool complete;
};

class Textbook : public ::testing::TestWithParam<TTextbook> {};

TEST_P(Textbook, EveryProperty) {
    const TTextbook& c = GetParam();
    const auto f = Build(c.expression);
    // ASSERT stops the test before a failed build is dereferenced.
    ASSERT_TRUE(f);
    EXPECT_EQ(Vector(*f), c.vector);
    EXPECT_EQ(Dnf(*f), c.dnf);
    EXPECT_EQ(Cnf(*f), c.cnf);
    EXPECT_EQ(Anf(*f), c.anf);
    // The classes take the coefficients because linearity is judged from the polynomial.
    const TPostClasses classes = PostClasses(*f, ZhegalkinCoefficients(*f));
    EXPECT_EQ(ClassSigns(classes), c.classes);
    EXPECT_EQ(classes.Complete(), c.complete);
}

// Worked row: for "*A -> *B", rows 00,01,10,11 give 1101; the coefficients are f(00)=1 for 1,
// f(00)^f(10)=1 for *A, f(00)^f(01)=0 for *B, and the XOR of all four, 1, for *A·*B.
INSTANTIATE_TEST_SUITE_P(
    Functions, Textbook,
    ::testing::Values(
        TTextbook{"*A -> *B", "1101", "(NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND *B)",
                  "NOT *A OR *B", "1 ⊕ *A ⊕ *A·*B", "-+---", false},
        TTextbook{"(*A AND *B) OR (*A AND *C) OR (*B AND *C)", "00010111",
                  "(NOT *A AND *B AND *C) OR (*A AND NOT *B AND *C) OR (*A AND *B AND NOT *C) OR "
                  "(*A AND *B AND *C)",
                  "(*A OR *B OR *C) AND (*A OR *B OR NOT *C) AND (*A OR NOT *B OR *C) AND "
                  "(NOT *A OR *B OR *C)",
                  "*A·*B ⊕ *A·*C ⊕ *B·*C", "++++-", false},
        TTextbook{"NOT (*A <-> *B)", "0110", "(NOT *A AND *B) OR (*A AND NOT *B)",
                  "(*A OR *B) AND (NOT *A OR NOT *B)", "*A ⊕ *B", "+---+", false},
        TTextbook{"NOT (*A AND *B)", "1110",
                  "(NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND NOT *B)", "NOT *A OR NOT *B",
                  "1 ⊕ *A·*B", "-----", true},
        TTextbook{"*A", "01", "*A", "*A", "*A", "+++++", false},
        TTextbook{"NOT *A", "10", "NOT *A", "NOT *A", "1 ⊕ *A", "--+-+", false},
        TTextbook{"*A AND NOT *A", "00", "-", "*A AND NOT *A", "0", "+--++", false},
        TTextbook{"TRUE", "1", "TRUE", "-", "1", "-+-++", false},
        TTextbook{"FALSE", "0", "-", "FALSE", "0", "+--++", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Witnesses, TextbookRows) {
    const auto xorF = Build("NOT (*A <-> *B)");
    const TPostClasses c = PostClasses(*xorF, ZhegalkinCoefficients(*xorF));
    // For 0110: the last row, 4, is 0, so T1 fails there. Rows 1 and 4 are complements with equal
    // values, so S fails. Row 2 (01) is 1, but setting variable 1 gives row 4 (11), which is 0, so
    // M fails.
    EXPECT_EQ(c.T1.rows, (std::vector<int64_t>{4}));
    EXPECT_EQ(c.S.rows, (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(c.M.rows, (std::vector<int64_t>{2, 4}));

    const auto majority = Build("(*A AND *B) OR (*A AND *C) OR (*B AND *C)");
    const TPostClasses m = PostClasses(*majority, ZhegalkinCoefficients(*majority));
    EXPECT_EQ(m.L.monomial, 0b110u);  // *A·*B: variable 1 is the highest row bit

    const auto constant = Build("TRUE");
    const TPostClasses t = PostClasses(*constant, ZhegalkinCoefficients(*constant));
    // A constant has zero variables and one row. T0 fails at row 1, and the S witness pairs that
    // row with itself.
    EXPECT_EQ(t.T0.rows, (std::vector<int64_t>{1}));
    EXPECT_EQ(t.S.rows, (std::vector<int64_t>{1, 1}));
}

TEST(FunctionOf, NamesAreUtf8AndContrivedDigitsHaveNoFunction) {
    const auto f = Build("*Я OR *B");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->names, (std::vector<std::string>{"*Я", "*B"}));
    // OR is 1 on three of its four rows.
    EXPECT_EQ(CountOnes(*f), 3);
    EXPECT_EQ(Classify(*f), TClass::Satisfiable);

    // A digit other than '0' or '1' in the column yields no function.
    EXPECT_FALSE(FunctionOf(TTruthTable({"*A"}, std::vector<char>{'1', '2'})));
    const auto packed = FunctionOf(TTruthTable({"*A"}, std::vector<char>{'1', '0'}));
    ASSERT_TRUE(packed);
    // Row r is stored as bit r of a word, so the column '1','0' packs to the word 1.
    EXPECT_EQ(std::vector<uint64_t>(packed->bits.begin(), packed->bits.end()),
              (std::vector<uint64_t>{1}));
}

TEST(FunctionOfVector, AcceptsOnlyPowersOfTwoOfBinaryDigits) {
    // Rejected are the empty string, a length that is not a power of two, a digit other than 0 or
    // 1, a space and a trailing letter.
    for (const char* bad : {"", "011", "0121", "01 1", "1101x"}) {
        EXPECT_FALSE(FunctionOfVector(bad)) << bad;
    }
    const auto f = FunctionOfVector("1101");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->n, 2);
    EXPECT_EQ(f->names, (std::vector<std::string>{"*X1", "*X2"}));
    EXPECT_EQ(Vector(*f), "1101");
    // A single digit is a function of zero variables.
    EXPECT_EQ(FunctionOfVector("1")->n, 0);
}

TEST(Counts, ClassesAndOnesAcrossWords) {
    // 1024 digits are ten variables, or sixteen 64-bit words. The zero at 700 falls in word 10, so
    // classifying and counting must read past the first word.
    std::string digits(1024, '1');
    EXPECT_EQ(Classify(*FunctionOfVector(digits)), TClass::Tautology);
    digits[700] = '0';
    EXPECT_EQ(Classify(*FunctionOfVector(digits)), TClass::Satisfiable);
    EXPECT_EQ(CountOnes(*FunctionOfVector(digits)), 1023);
    EXPECT_EQ(Classify(*FunctionOfVector(std::string(1024, '0'))), TClass::Contradiction);
    EXPECT_EQ(Vector(*FunctionOfVector(digits)), digits);
}

TEST(Sink, LongFormsArriveInBoundedPieces) {
    std::mt19937_64 rng(5);
    const TFunction f = test::Random(14, rng);
    size_t largest = 0, total = 0;
    // The sink only records piece sizes, so the output of a 14-variable DNF is never held whole.
    const TSink sink = [&](std::string_view piece) {
        largest = std::max(largest, piece.size());
        total += piece.size();
    };
    WritePerfectDnf(f, sink);
    EXPECT_GT(total, 100000u);
    // A large total with every piece under the bound shows the writer streams its output in
    // pieces.
    EXPECT_LT(largest, 16384u);
}

// ---- Every function of up to four variables against a plain oracle ----

struct TOracle {
    // anf is indexed by monomial mask, and s and m hold 1-based witness row pairs.
    std::vector<int> anf;  // coefficient per monomial mask
    bool t0, t1;
    std::vector<int64_t> s, m;        // empty when the class holds
    std::vector<uint32_t> monomials;  // polynomial order
    std::vector<TVariableRole> roles;
};

// Monomials compared as the lists of their variables' numbers.
std::vector<int> VariablesOf(int n, uint32_t m) {
    // Variable v is bit n - v of the mask, so with n = 3 the mask 0b110 gives {1, 2}.
    std::vector<int> vars;
    for (int v = 1; v <= n; ++v)
        if (m >> (n - v) & 1) vars.push_back(v);
    return vars;
}

TOracle Oracle(const TFunction& f, bool polynomial = true) {
    const int n = f.n;
    const int64_t rows = int64_t{1} << n;
    TOracle o;
    // The coefficient of monomial m is the XOR of f over every submask s of m. The loop is skipped
    // when polynomial is false, which leaves anf and monomials empty.
    for (uint32_t m = 0; m < rows && polynomial; ++m) {
        int c = 0;
        for (uint32_t s = 0; s < rows; ++s)
            if ((s & m) == s) c ^= Value(f, s);
        o.anf.push_back(c);
        if (c) o.monomials.push_back(m);
    }
    // Fewer variables come first, then variable lists compare lexicographically, so *A·*B precedes
    // *A·*C, which precedes *B·*C.
    std::sort(o.monomials.begin(), o.monomials.end(), [&](uint32_t a, uint32_t b) {
        const auto va = VariablesOf(n, a), vb = VariablesOf(n, b);
        return va.size() != vb.size() ? va.size() < vb.size() : va < vb;
    });
    o.t0 = !Value(f, 0);
    o.t1 = Value(f, rows - 1);
    // Self-duality fails at the first row whose value equals that of its complement, rows - 1 - r;
    // the witness is that pair numbered from 1.
    for (int64_t r = 0; r < rows && o.s.empty(); ++r)
        if (Value(f, r) == Value(f, rows - 1 - r)) o.s = {r + 1, rows - r};
    // Rows are scanned upward and, within a row, variables from last to first, i.e. lowest bit
    // first; the first 1 that turns to 0 when a clear bit is set is the witness.
    for (int64_t r1 = 0; r1 < rows && o.m.empty(); ++r1)
        for (int v = n; v >= 1 && o.m.empty(); --v) {
            const int64_t bit = int64_t{1} << (n - v);
            if (!(r1 & bit) && Value(f, r1) && !Value(f, r1 | bit)) o.m = {r1 + 1, (r1 | bit) + 1};
        }
    for (int v = 1; v <= n; ++v) {
        TVariableRole role;
        role.var = v;
        const int64_t bit = int64_t{1} << (n - v);
        // A variable is essential at the first row pair that differs only in its bit and has
        // different values.
        for (int64_t r = 0; r < rows && !role.essential; ++r)
            if (!(r & bit) && Value(f, r) != Value(f, r | bit)) {
                role.essential = true;
                role.row1 = r + 1;
                role.row2 = (r | bit) + 1;
            }
        o.roles.push_back(role);
    }
    return o;
}

// Without the polynomial's oracle, which costs 3^n, only the classes and
// roles are compared, and L is left out.
void ExpectAgreesWithOracle(const TFunction& f, bool polynomial = true) {
    const TOracle o = Oracle(f, polynomial);
    const TBitWords coeffs = ZhegalkinCoefficients(f);
    // Coefficient m is bit m & 63 of word m >> 6.
    for (size_t m = 0; m < o.anf.size(); ++m)
        ASSERT_EQ(coeffs[m >> 6] >> (m & 63) & 1, static_cast<uint64_t>(o.anf[m]))
            << "monomial " << m;
    if (polynomial) {
        ASSERT_EQ(ZhegalkinMonomials(f, coeffs), o.monomials);
    }
    // With the polynomial skipped there are no monomials, so degree stays 0 and L is not checked.
    int degree = 0;
    for (uint32_t m : o.monomials) degree = std::max(degree, std::popcount(m));
    if (polynomial) {
        ASSERT_EQ(ZhegalkinDegree(f, coeffs), degree);
    }

    TPostClasses c;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, coeffs, c, roles);
    ASSERT_EQ(c.T0.holds, o.t0);
    ASSERT_EQ(c.T1.holds, o.t1);
    // A failing T0 is expected to be witnessed at row 1 and a failing T1 at the last row, 2^n.
    if (!o.t0) {
        ASSERT_EQ(c.T0.rows, (std::vector<int64_t>{1}));
    }
    if (!o.t1) {
        ASSERT_EQ(c.T1.rows, (std::vector<int64_t>{int64_t{1} << f.n}));
    }
    ASSERT_EQ(c.S.holds, o.s.empty());
    ASSERT_EQ(c.S.rows, o.s);
    ASSERT_EQ(c.M.holds, o.m.empty());
    ASSERT_EQ(c.M.rows, o.m);
    if (polynomial) {
        ASSERT_EQ(c.L.holds, degree <= 1);
    }
    // The nonlinearity witness must be the first monomial of degree two or more in polynomial
    // order.
    if (polynomial && degree > 1) {
        const auto first = std::find_if(o.monomials.begin(), o.monomials.end(),
                                        [](uint32_t m) { return std::popcount(m) >= 2; });
        ASSERT_EQ(c.L.monomial, *first);
    }
    ASSERT_EQ(roles.size(), o.roles.size());
    for (size_t i = 0; i < roles.size(); ++i) {
        ASSERT_EQ(roles[i].var, o.roles[i].var);
        ASSERT_EQ(roles[i].essential, o.roles[i].essential) << "variable " << i + 1;
        ASSERT_EQ(roles[i].row1, o.roles[i].row1);
        ASSERT_EQ(roles[i].row2, o.roles[i].row2);
    }
}

TEST(EveryFunction, UpToFourVariablesAgreeWithTheOracle) {
    for (int n = 0; n <= 4; ++n) {
        const int rows = 1 << n;
        // Bit r of table is the value of row r; for n = 4 this covers all 65536 functions.
        for (uint32_t table = 0; table < (uint64_t{1} << rows); ++table) {
            std::vector<int> values(static_cast<size_t>(rows));
            for (int r = 0; r < rows; ++r) values[static_cast<size_t>(r)] = table >> r & 1;
            const TFunction f = FromValues(n, values);
            SCOPED_TRACE(Vector(f));
            ExpectAgreesWithOracle(f);
            // ASSERT inside the helper returns only from the helper, so this stops the loops at
            // the first failure.
            if (HasFatalFailure()) return;
        }
    }
}

// Functions spanning many words, shaped so that the scans must go far: a
// fictitious variable, a monotone function, a self-dual one, a linear one.
// Past 18 variables some pairs of rows lie further apart than the block the
// scan keeps in cache, and are scanned separately.
TEST(LargerFunctions, ShapedFunctionsAgreeWithTheOracle) {
    std::mt19937_64 rng(11);
    for (int n : {6, 7, 9, 12, 20}) {
        const int64_t rows = int64_t{1} << n;
        std::vector<std::vector<int>> shaped(5, std::vector<int>(static_cast<size_t>(rows)));
        std::vector<uint64_t> clauses(6);
        // Each clause is a random mask of variables, reused below as a conjunction and as a parity
        // set.
        for (auto& c : clauses) c = rng() & static_cast<uint64_t>(rows - 1);
        const int64_t fictitious = int64_t{1} << (rng() % static_cast<unsigned>(n));
        std::vector<int> random(static_cast<size_t>(rows));
        for (int& v : random) v = static_cast<int>(rng() & 1);
        for (int64_t r = 0; r < rows; ++r) {
            const auto i = static_cast<size_t>(r);
            shaped[0][i] = random[i];
            // Each row copies the row with the chosen bit cleared, so that variable never changes
            // the value.
            shaped[1][i] = random[static_cast<size_t>(r & ~fictitious)];
            // An OR of conjunctions of non-empty masks, which makes the function monotone.
            for (uint64_t c : clauses) shaped[2][i] |= (static_cast<uint64_t>(r) & c) == c && c;
            const int64_t top = rows / 2;
            // The upper half is the negation of the mirrored lower half, so f(r) differs from
            // f(rows - 1 - r) for every r and the function is self-dual.
            shaped[3][i] = r < top ? random[i] : !random[static_cast<size_t>(rows - 1 - r)];
            // The parity of the variables in one mask is a linear function.
            shaped[4][i] = std::popcount(static_cast<uint64_t>(r) & clauses[0]) & 1;
        }
        for (const auto& values : shaped) {
            SCOPED_TRACE(n);
            // The polynomial oracle runs only up to 12 variables; at 20 only the classes and roles
            // are compared.
            ExpectAgreesWithOracle(FromValues(n, values), n <= 12);
            if (HasFatalFailure()) return;
        }
    }
}

// The word-range steps of the transform are taken in blocks and groups whose
// sizes depend on n; each size is checked against one step per variable.
TEST(LargerFunctions, TransformMatchesTheStepByStepOne) {
    std::mt19937_64 rng(3);
    for (int n : {7, 13, 18, 19, 20, 21}) {
        const TFunction f = test::Random(n, rng);
        // One byte per row, filled from the function under test.
        std::vector<uint8_t> a = [&] {
            std::vector<uint8_t> v;
            for (int64_t r = 0; r < (int64_t{1} << n); ++r) v.push_back(Value(f, r));
            return v;
        }();
        // In-place Möbius transform: step j XORs, into each mask with bit j set, the entry for the
        // same mask without it. That entry has bit j clear and so does not change during step j.
        for (int j = 0; j < n; ++j)
            for (size_t m = 0; m < a.size(); ++m)
                if (m >> j & 1) a[m] ^= a[m ^ (size_t{1} << j)];
        const TBitWords coeffs = ZhegalkinCoefficients(f);
        size_t wrong = 0;
        // Counting mismatches gives one number per size instead of up to millions of failures.
        for (size_t m = 0; m < a.size(); ++m) wrong += (coeffs[m >> 6] >> (m & 63) & 1) != a[m];
        EXPECT_EQ(wrong, 0u) << n << " variables";
    }
}

// ---- Formulas pasted back through the engine ----

TEST(PastedBack, PerfectFormsRebuildTheColumn) {
    std::mt19937_64 rng(7);
    for (int n = 1; n <= 7; ++n) {
        for (int trial = 0; trial < 4; ++trial) {
            const TFunction f = test::Random(n, rng);
            const std::vector<int> values = test::Values(f);
            SCOPED_TRACE(Vector(f));
            // Each printed form, evaluated over the same variables, must reproduce the original
            // column; forms that do not exist are skipped.
            const std::string dnf = Dnf(f), cnf = Cnf(f);
            if (dnf != "-") {
                EXPECT_EQ(test::ValuesOfText(f, dnf), values) << dnf;
            }
            if (cnf != "-") {
                EXPECT_EQ(test::ValuesOfText(f, cnf), values) << cnf;
            }
        }
    }
}

}  // namespace
}  // namespace tavrel::analysis
