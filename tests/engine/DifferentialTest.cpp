// The builder's recorded reduction against the literal row-by-row one, on
// expressions made at random, well-formed and broken, contrived names too.

#include <gtest/gtest.h>

#include <random>

#include "FakeWindow.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

// The result both builds are compared on. A refusal carries its message and empty values. A table
// carries an empty message and its value column, one character per row.
struct TOutcome {
    std::string message;
    std::string values;
    bool operator==(const TOutcome&) const = default;
};

// Reduces the expression row by row, the slow way: normalize, bracket and upper-case, collect
// variables, check tokens, then compact and evaluate each row. The first non-empty message ends
// the chain and becomes the refusal. It is converted to UTF-8 so it compares with what the fake
// window recorded.
TOutcome BuildLiterally(const std::string& input) {
    TBuildState state;
    test::TFakeWindow window;
    std::string message;
    state.WorkExpr = input;
    NormalizeExpression(state, window, message);
    if (message.empty()) {
        // The text is bracketed whole and upper-cased before variables are collected, the same
        // preparation Checked in the row tests uses.
        state.WorkExpr = UpperCaseCyr("(" + state.WorkExpr + ")");
        CollectVariables(state, message);
    }
    if (message.empty()) CheckTokens(state, message);
    if (!message.empty()) return {Cp1251ToUtf8(message), ""};

    CompactExpression(state);
    // The compact text is kept aside and handed to every row's evaluation, so each row starts from
    // the same text.
    const std::string compact = state.WorkExpr;
    TOutcome outcome;
    // Rows run from 0 to 2^VarCount - 1. With three variables that is eight rows, and values ends
    // eight characters long.
    for (state.RowIndex = 0; state.RowIndex < (1 << state.VarCount); ++state.RowIndex) {
        char value;
        // One row that fails to reduce turns the whole outcome into the badly-formed refusal and
        // discards the rows already done.
        if (!EvaluateRowLiteral(state, compact, value))
            return {Cp1251ToUtf8(msg::BadlyFormed()), ""};
        outcome.values += value;
    }
    return outcome;
}

// The builder proper, run against the fake window. The outcome is the first message shown if there
// was one, otherwise the value column as the grid shows it.
TOutcome BuildFast(const std::string& input) {
    TBuildState state;
    test::TFakeWindow window;
    // Assigned directly rather than through the constructor, which converts from UTF-8: the input
    // here is already Windows-1251.
    window.text = input;
    BuildTruthTable(state, window);
    // With no message, Values reads the last grid column from row 1 down, so the string lines up
    // with the literal build's values.
    return {window.messages.empty() ? "" : window.messages[0],
            window.messages.empty() ? window.Values() : ""};
}

// Builds random token lists from a small grammar of variables, constants, NOT, brackets and binary
// words in mixed case. One list in three is then broken, so refusals are tested as well as tables.
class TExpressionMaker {
public:
    explicit TExpressionMaker(uint32_t seed) : rng_(seed) {}

    std::string Make() {
        std::vector<std::string> tokens;
        Expr(tokens, 0);
        // Chance(3) is true one time in three.
        if (Chance(3)) Mutate(tokens);
        std::string out;
        for (const auto& t : tokens) {
            // Mostly single spaces, sometimes none, two, or a line break, so words and names also
            // meet with no gap between them.
            const char* gaps[] = {" ", " ", " ", "", "  ", "\r\n"};
            if (!out.empty()) out += gaps[rng_() % 6];
            out += t;
        }
        // Tokens are written in UTF-8 here, Cyrillic names included, and converted for the engine.
        return Cp1251FromUtf8(out);
    }

private:
    bool Chance(int oneIn) { return rng_() % oneIn == 0; }
    const std::string& Pick(const std::vector<std::string>& from) {
        return from[rng_() % from.size()];
    }

    void Expr(std::vector<std::string>& t, int depth) {
        static const std::vector<std::string> vars = {"*A", "*b", "*AB", "*x1",
                                                      "*я", "*Ё", "*B",  "*Q"};
        static const std::vector<std::string> ops = {"AND", "OR", "->", "<->", "and", "Or"};
        // Past depth 5 only kinds 0 and 1 occur, variables and constants, so the recursion ends.
        // Above it, kinds 4 and 5 both fall to the binary default, making a binary operation one
        // pick in three.
        const int kind = depth > 5 ? static_cast<int>(rng_() % 2) : static_cast<int>(rng_() % 6);
        switch (kind) {
            case 0:
                t.push_back(Pick(vars));
                break;
            case 1:
                t.push_back(Chance(2) ? "TRUE" : "false");
                break;
            case 2:
                t.push_back("NOT");
                Expr(t, depth + 1);
                break;
            case 3:
                t.push_back("(");
                Expr(t, depth + 1);
                t.push_back(")");
                break;
            default:
                Expr(t, depth + 1);
                t.push_back(Pick(ops));
                Expr(t, depth + 1);
        }
    }

    // Breaks the expression the ways users do, and with words that pass the
    // checks only through quotes in a variable's name.
    void Mutate(std::vector<std::string>& t) {
        static const std::vector<std::string> extra = {
            "(",        ")",        "NOT",      "AND",   "*A",    "TRUE",    "()",   ")(",
            "*\"1\" 1", "*\"5\" 5", "*\"X\" X", "*A&*B", "*A(*B", "*\"*A\"", "NOT(", "&"};
        // One to three edits. Each either erases the token at a random place or inserts one from
        // extra there.
        const int edits = 1 + static_cast<int>(rng_() % 3);
        for (int e = 0; e < edits; ++e) {
            // at may equal t.size(), the end of the list; only an insert can use that position.
            const size_t at = rng_() % (t.size() + 1);
            if (Chance(2) && at < t.size())
                t.erase(t.begin() + static_cast<std::ptrdiff_t>(at));
            else
                t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), Pick(extra));
        }
    }

    std::mt19937 rng_;
};

// 20000 expressions from a fixed seed, so a failure repeats. The first disagreement stops the run
// and prints the input in UTF-8.
TEST(RecordedReduction, AgreesWithTheLiteralReductionOnRandomExpressions) {
    TExpressionMaker maker(2026);
    int tables = 0, refusals = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string input = maker.Make();
        const TOutcome literal = BuildLiterally(input);
        ASSERT_EQ(BuildFast(input), literal) << Cp1251ToUtf8(input);
        (literal.message.empty() ? tables : refusals)++;
    }
    // Both kinds of outcome must be well represented for the run to mean much.
    EXPECT_GT(tables, 5000);
    // The tallies guard the generator itself: a change that made nearly every expression fail, or
    // nearly none, would pass the comparison yet prove little.
    EXPECT_GT(refusals, 2000);
}

// Fixed cases: quoted names whose quoted text is a digit or a word, a name containing an operator
// code, and misplaced brackets around constants.
TEST(RecordedReduction, AgreesOnHandMadeCornerCases) {
    for (const char* input : {"TRUE",
                              "*A",
                              "(*A)",
                              "((((*A))))",
                              "NOT NOT NOT *A",
                              "*A -> *B -> *C -> *A",
                              "*A <-> *B <-> *C",
                              "NOT *A AND *B OR *C -> *A <-> *B",
                              "*\"5\" AND 5",
                              "*\"5\" 5",
                              "*\"X\" (X)",
                              "(X) *\"X\"",
                              "*\"1\" OR (1 AND *\"1\")",
                              "*A AND *B OR *A&*B",
                              "*A(*B) *A *B",
                              "*A)(*B",
                              ")TRUE(",
                              "*A *B",
                              "TRUE)(",
                              "((TRUE) AND (FALSE)) OR (*A)",
                              "*\"!\" ! TRUE",
                              "*\"0\" (0 -> 0) <-> *\"0\""}) {
        // Written in UTF-8 and converted, since the engine reads Windows-1251.
        const std::string in = Cp1251FromUtf8(input);
        EXPECT_EQ(BuildFast(in), BuildLiterally(in)) << input;
    }
}

}  // namespace
}  // namespace tavrel
