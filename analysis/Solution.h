#pragma once

// The working behind each answer, as a student writes it down: the rows of
// the perfect forms, the Zhegalkin triangle, Post's checks on the table,
// and the minimal forms by Quine–McCluskey with their chart, core and
// cover, and the Karnaugh map's groups. Data only: the writers lay it out
// in each format. Rows count from 1, as the table's "№" column does;
// digits follow the variables' order; texts are UTF-8 in the language.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Karnaugh.h"
#include "analysis/Laws.h"
#include "analysis/QuineMcCluskey.h"
#include "analysis/Sections.h"
#include "engine/Formula.h"
#include "engine/Parts.h"
#include "engine/TruthTable.h"

namespace tavrel::analysis {

struct TRowTerm {
    int64_t row = 0;     // from 1
    std::string digits;  // the variables' digits in that row
    std::string term;    // the row's product (sdnf) or sum (sknf)
};
struct TPerfectWorking {
    std::vector<TRowTerm> rows;  // empty past the working limit
    bool workingShown = true;
    std::string formula;  // "FALSE" for the СДНФ of 0, "TRUE" for the СКНФ of 1
};

struct TZhegalkinWorking {
    // Line 0 the vector, each next the XOR of neighbouring digits above.
    std::vector<std::string> triangle;
    struct TMonomial {
        int64_t row = 0;
        std::string digits;
        std::string monomial;  // "1" for row 1
    };
    std::vector<TMonomial> monomials;  // the rows whose line starts with 1
    bool workingShown = true;
    std::string polynomial;  // "0" for the constant 0

    TZhegalkinMethod method = TZhegalkinMethod::Triangle;
    // By undetermined coefficients: the polynomial with a coefficient for
    // each set's monomial, then the set's equation, solved in table order.
    struct TUnknownTerm {
        std::string coefficient;  // "a" and the set's digits
        std::string monomial;     // empty for the free term
    };
    std::vector<TUnknownTerm> unknowns;
    struct TEquation {
        int64_t row = 0;
        std::string digits;
        char value = '0';                       // F on the set
        std::vector<std::string> coefficients;  // the set's, the one it finds last
        std::string known;                      // the values of all but the last
        char result = '0';
    };
    std::vector<TEquation> equations;
    // From the СДНФ: each formula equal to the one before by its move.
    enum class TMove { Sdnf, Xor, Negations, Brackets, Cancelled, Ordered, Empty };
    struct TStep {
        std::string formula;
        TMove move = TMove::Sdnf;
    };
    std::vector<TStep> expansion;
    struct TRepeat {
        std::string monomial;
        int count = 0;
    };
    std::vector<TRepeat> repeated;  // the monomials met more than once, in table order
    bool methodShown = false;       // the method's working is within its limit
};

struct TDualWorking {
    std::string vector;    // F*: F's read backwards, each digit negated
    std::string reversed;  // F's read backwards; empty past the working limit
    bool fromExpression = false;
    // The expression's dual, or for a function given by values the dual of
    // its СДНФ (empty past the working limit).
    std::string formula;
    bool selfDual = false;
    int64_t row = 0;              // the first row where F* and F differ
    char values[2] = {'0', '0'};  // F and F* there
};

struct TPostWorking {
    struct TRowValue {
        int64_t row = 0;
        char value = '0';
    };
    struct TPair {
        int64_t rows[2] = {0, 0};
        char values[2] = {'0', '0'};
    };
    bool t0 = false, t1 = false, s = false, m = false, l = false;
    TRowValue t0Row, t1Row;         // row 1, the last row
    std::vector<TPair> pairs;       // row i against row 2^n + 1 - i, i up to half
    std::optional<TPair> sWitness;  // a pair with equal values
    // A pair differing in one variable, which goes 0 to 1 while F goes 1 to 0.
    std::optional<TPair> mWitness;
    std::string mVariable;
    // Up to kMonotonePairsVars variables: every pair of neighbouring sets
    // where F goes from 1 to 0, and how many pairs were checked.
    struct TFall {
        TPair pair;
        std::string variable;
    };
    std::vector<TFall> falls;
    int64_t neighbourPairs = 0;
    bool pairsShown = false;
    std::optional<std::string> lWitness;  // a monomial of degree 2 or more
    bool complete = false;                // the function alone is a complete system
    bool workingShown = true;
};

struct TSolution {
    std::vector<std::string> variables;
    std::string vector;  // "0", "1" and "-" per row
    // Each is set when asked for and applicable; a section that needs every
    // row defined is unset for a partial function, and `undefined` says so.
    std::optional<TPerfectWorking> sdnf, sknf;
    std::optional<TZhegalkinWorking> zhegalkin;
    std::optional<TDualWorking> dual;
    std::optional<TPostWorking> post;
    std::optional<TMinimizeWorking> dnf, cnf;
    std::optional<TKarnaughWorking> karnaugh;
    // The expression's chain of laws to a minimal ДНФ: the caller's, since
    // only it holds the expression; unset for a function given by values.
    std::optional<TLawChain> laws;
    std::vector<TSection> needDefined;  // asked for, but the function has "-" rows
};

// Past this the perfect forms and the vector alone run to megabytes, and a
// document is held whole before it is written.
inline constexpr int kMaxSolutionVars = 16;

// The sections that apply to the function, in the document's order: what
// a solution shows when no section is asked for. The chain of laws needs
// the expression the function comes from.
std::vector<TSection> ApplicableSections(const TPartialFunction& pf, bool fromExpression = false);

// What a solution is worked out from: a function, and when it comes from
// an expression, that expression's table, tree and text.
struct TSolutionSource {
    TPartialFunction function;
    // The table section's table, its "-" rows written as values.
    std::shared_ptr<const TTruthTable> table;
    // Set when the function comes from an expression the grammar reads.
    std::shared_ptr<const TFormula> formula;
    std::string expression;  // engine bytes, for the chain of laws
    // The column order chosen (upper-case engine names), which orders the
    // chain's last form; empty for the names' own order.
    std::vector<std::string> order;
};

// A solution as every front end shows it: the sections asked for (those
// that apply when the request is unset), their working, the chain of laws when the
// function comes from an expression, and the parts' columns of the table
// section when they are cheap to show.
struct TWorkedSolution {
    std::vector<TSection> sections;
    TSolution solution;
    std::shared_ptr<const TTruthTable> table;  // the source's
    std::shared_ptr<TPartColumns> parts;
};
TWorkedSolution SolutionOf(const TSolutionSource& source,
                           std::optional<std::vector<TSection>> sections = std::nullopt,
                           TZhegalkinMethod method = TZhegalkinMethod::Triangle);

// The working of the sections asked for (Table is the writers' own).
TSolution Solve(const TPartialFunction& pf, const std::vector<TSection>& sections,
                TZhegalkinMethod method = TZhegalkinMethod::Triangle);

}  // namespace tavrel::analysis
