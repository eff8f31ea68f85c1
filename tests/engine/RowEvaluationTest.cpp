/*
 * Tests the steps of the literal row reduction one at a time: EvaluateGroup on a bracket-free
 * group, ExtractGroup cutting one group out, RowBit giving a variable's digit on a row,
 * CompactExpression turning words into one-character codes, and SubstituteRow putting a row's
 * digits in place of the variables. Each test sets only the TBuildState fields its step reads.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/BuildState.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

// The cases fix how precedence and right grouping reduce a group to one digit. Operands left side
// by side, as "01" and "1X", pass through unchanged. Digits outside 0 and 1 give the results
// listed, as they stand.
TEST(EvaluateGroup, AppliesPrecedenceAndGroupsToTheRight) {
    const struct {
        const char* group;
        bool ok;
        const char* after;
    } cases[] = {
        {"1&0|1", true, "1"}, {"0>1?0", true, "0"}, {"!1&1", true, "0"},    {"0>0>0", true, "1"},
        {"!!1", true, "1"},   {"1", true, "1"},     {"01", true, "01"},     {"1?1?0", true, "0"},
        {"1!", false, ""},    {"&1", false, ""},    {"1&", false, ""},      {"1&&1", false, ""},
        {"1&*", false, ""},   {"1X", true, "1X"},   {"5&1", true, "5"},     {"!5", true, "2"},
        {"9&9", true, "8"},   {"3?0", true, "2"},   {"0|1&1>0", true, "0"},
    };
    for (const auto& c : cases) {
        TBuildState state;
        state.GroupText = c.group;
        // GroupText is compared only when evaluation succeeds; a failed group's text is not
        // checked.
        EXPECT_EQ(EvaluateGroup(state), c.ok) << c.group;
        if (c.ok) {
            EXPECT_EQ(state.GroupText, c.after) << c.group;
        }
    }
}

// Positions are 1-based. In "((1&0)|(0))" the inner group opens at 2 and closes at 6, and removing
// "(1&0)" leaves "(|(0))". With no complete group, GroupClose is 0 and the text is left alone.
TEST(ExtractGroup, CutsTheLeftmostInnermostGroup) {
    const struct {
        const char* text;
        const char* group;
        int open, close;
        const char* rest;
    } cases[] = {
        {"((1&0)|(0))", "1&0", 2, 6, "(|(0))"},
        {"01", "", 0, 0, "01"},
        {")(", "", 2, 0, ")("},
        {"()1", "", 1, 2, "1"},
        {")(1)", "1", 2, 4, ")"},
        {"(1(0", "", 3, 0, "(1(0"},
    };
    for (const auto& c : cases) {
        TBuildState state;
        state.WorkExpr = c.text;
        // The stale value shows that ExtractGroup clears GroupText when it finds no group.
        state.GroupText = "stale";
        ExtractGroup(state);
        EXPECT_EQ(state.GroupText, c.group) << c.text;
        EXPECT_EQ(state.GroupOpen, c.open) << c.text;
        EXPECT_EQ(state.GroupClose, c.close) << c.text;
        EXPECT_EQ(state.WorkExpr, c.rest) << c.text;
    }
}

// Variable 1 is the highest bit, so row 5 (binary 101) gives 1, 0, 1 for variables 1 to 3.
TEST(RowBit, CountsUpInBinaryFirstVariableHighest) {
    TBuildState state;
    state.VarCount = 3;
    const auto row = [&](int index) {
        state.RowIndex = index;
        return std::string{RowBit(state, 1), RowBit(state, 2), RowBit(state, 3)};
    };
    EXPECT_EQ(row(0), "000");
    EXPECT_EQ(row(5), "101");
    EXPECT_EQ(row(7), "111");
}

// Checked text as the builder makes it, with its variables collected.
TBuildState Checked(const std::string& input) {
    TBuildState state;
    state.WorkExpr = UpperCaseCyr("(" + input + ")");
    std::string message;
    CollectVariables(state, message);
    return state;
}

TEST(CompactExpression, RewritesWordsAsCodes) {
    TBuildState state = Checked("(*A and NOT *B) -> TRUE <-> FALSE OR *A");
    CompactExpression(state);
    // AND, NOT, ->, TRUE, <->, FALSE and OR become &, !, >, 1, ?, 0 and |, and spaces go. VarWords
    // positions are 1-based in the compact text: the first *A at 3, the last at 15. The middle
    // word, *B, is variable 2.
    EXPECT_EQ(state.WorkExpr, "((*A&!*B)>1?0|*A)");
    ASSERT_EQ(state.VarWords.size(), 3u);
    EXPECT_EQ(state.VarWords[0].Pos, 3);
    EXPECT_EQ(state.VarWords[1].Var, 2);
    EXPECT_EQ(state.VarWords[2].Pos, 15);
}

TEST(CompactExpression, GivesWhatRepeatedFirstReplacementGivesOnRandomText) {
    std::mt19937 rng(11);
    // Random strings over letters, signs and spaces that make up the words, so words overlap and
    // run into each other.
    const std::string alphabet = "-<>NOTADRUEFLS ()";
    for (int n = 0; n < 20000; ++n) {
        std::string s(rng() % 14, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        std::string expected = s;
        // The reference replaces the first occurrence of each token over and over, token by token
        // in CompactTokens order, then drops spaces. CompactExpression must give the same text.
        for (size_t t = 0; t < CompactTokens.size(); ++t) {
            const std::string word(CompactTokens[t]);
            for (size_t p; (p = expected.find(word)) != std::string::npos;)
                expected.replace(p, word.size(), 1, CompactCodes[t]);
        }
        std::erase(expected, ' ');
        TBuildState state;
        state.WorkExpr = s;
        CompactExpression(state);
        ASSERT_EQ(state.WorkExpr, expected) << s;
    }
}

TEST(SubstituteRow, ReplacesWholeVariableWordsOnly) {
    for (const char* input : {"*AB OR *A AND *AB", "*A OR *AB AND *A"}) {
        TBuildState state = Checked(input);
        CompactExpression(state);
        const std::string compact = state.WorkExpr;
        // Which name comes first is up to CollectVariables; the expected text is built for either
        // order.
        const bool abFirst = state.VarNames[0] == "*AB";
        for (int row = 0; row < 4; ++row) {
            state.RowIndex = row;
            state.WorkExpr = compact;
            SubstituteRow(state);
            const char ab = RowBit(state, abFirst ? 1 : 2), a = RowBit(state, abFirst ? 2 : 1);
            const std::string expected = abFirst ? std::string("(") + ab + "|" + a + "&" + ab + ")"
                                                 : std::string("(") + a + "|" + ab + "&" + a + ")";
            EXPECT_EQ(state.WorkExpr, expected) << input << " row " << row;
        }
    }
}

TEST(SubstituteRow, TellsANameWithACodeFromWordsAroundTheCode) {
    // *A&*B the name and *A AND *B the words compact to the same letters.
    TBuildState state = Checked("*A AND *B OR *A&*B");
    // *A&*B is a name of its own, so there are three variables.
    ASSERT_EQ(state.VarCount, 3);
    CompactExpression(state);
    ASSERT_EQ(state.WorkExpr, "(*A&*B|*A&*B)");
    // With variable 1 highest, 0b001 sets only variable 3, the name *A&*B.
    state.RowIndex = 0b001;  // *A = 0, *B = 0, *A&*B = 1
    SubstituteRow(state);
    EXPECT_EQ(state.WorkExpr, "(0&0|1)");
}

}  // namespace
}  // namespace tavrel
