/*
 * Tests the checks that run before evaluation. NormalizeExpression tidies spaces and rejects empty
 * or unbalanced input. CollectVariables gathers names into TBuildState and refuses names that hold
 * an operator word, or more than 32 names. CheckTokens then refuses any word that is neither an
 * operator nor a name CollectVariables left in the state. Helpers run each stage on a fresh state
 * and convert results back to UTF-8, and a randomized test holds normalization to a pass-by-pass
 * oracle.
 */
#include <gtest/gtest.h>

#include <random>

#include "FakeWindow.h"
#include "engine/MyFunc.h"

namespace tavrel {
namespace {

using test::TFakeWindow;

struct TChecked {
    std::string normalized;
    std::string message;
    bool focused;
};

TChecked Normalize(const std::string& utf8) {
    TBuildState state;
    TFakeWindow window;
    state.WorkExpr = Cp1251FromUtf8(utf8);
    std::string message;
    NormalizeExpression(state, window, message);
    return {Cp1251ToUtf8(state.WorkExpr), Cp1251ToUtf8(message), window.focused};
}

// Only CR LF pairs become one space. Spaces are dropped at the start, after "(" and before ")",
// and runs collapse, with a trailing one kept. Brackets are only counted, so ")(" passes. Focus is
// asked for exactly when the result is empty.
TEST(NormalizeExpression, TidiesSpacesAndCountsBrackets) {
    const struct {
        const char* in;
        const char* out;
        const char* message;
    } cases[] = {
        {"( *A  AND   *B )", "(*A AND *B)", ""},
        {"*A\r\nAND\r\n\r\n*B", "*A AND *B", ""},
        {"  *A   ", "*A ", ""},                  // trailing spaces collapse but stay
        {"*A\rAND\n*B\t", "*A\rAND\n*B\t", ""},  // only CR LF joins lines
        {"\r\r\n\n", "\r \n", ""},
        {"( ( *A ) )", "((*A))", ""},
        {"( )", "()", ""},
        {")(", ")(", ""},
        {"(", "(", "Количество открывающих скобок не равно количеству закрывающих."},
        {"*A)) AND ((*B", "*A)) AND ((*B", ""},
        {"", "", "Пустое выражение."},
        {"  \r\n  \r\n", "", "Пустое выражение."},
    };
    for (const auto& c : cases) {
        const auto r = Normalize(c.in);
        EXPECT_EQ(r.normalized, c.out) << c.in;
        EXPECT_EQ(r.message, c.message) << c.in;
        EXPECT_EQ(r.focused, r.normalized.empty()) << c.in;
    }
}

// The pass-by-pass rewriting, exactly as first written down, as an oracle.
std::string NormalizeByPasses(std::string s) {
    // Each pass is repeated until it deletes nothing. The i < s.size() guards are needed because
    // erasing shortens s mid-loop.
    for (size_t p; (p = s.find("\r\n")) != std::string::npos;) s.replace(p, 2, " ");
    while (!s.empty() && s[0] == ' ') s.erase(0, 1);
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (size_t i = s.size(); i-- > 1;)
            if (i < s.size() && s[i] == ' ' && s[i - 1] == ' ') s.erase(i, 1), deleted = true;
    }
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (size_t i = s.size(); i-- > 0;) {
            if (i < s.size() && s[i] == ')' && i >= 1 && s[i - 1] == ' ')
                s.erase(i - 1, 1), deleted = true;
            if (i < s.size() && s[i] == '(' && i + 1 < s.size() && s[i + 1] == ' ')
                s.erase(i + 1, 1), deleted = true;
        }
    }
    return s;
}

TEST(NormalizeExpression, GivesWhatThePassesGiveOnRandomText) {
    std::mt19937 rng(7);
    // Space appears three times, so random text is mostly spaces. Lengths run 0 to 15, with a
    // fixed seed for repeatable runs.
    const std::string alphabet = "   ()\r\nA*";
    for (int n = 0; n < 20000; ++n) {
        std::string s(rng() % 16, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        TBuildState state;
        TFakeWindow window;
        state.WorkExpr = s;
        std::string message;
        NormalizeExpression(state, window, message);
        ASSERT_EQ(state.WorkExpr, NormalizeByPasses(s)) << testing::PrintToString(s);
    }
}

struct TCollected {
    std::vector<std::string> names;
    std::string message;
};

// Collects from input as the builder hands it over: bracketed, upper-cased.
TCollected Collect(const std::string& utf8, TBuildState& state) {
    // Names are folded to upper case before collection, so *a and *A count as one name.
    state.WorkExpr = UpperCaseCyr(Cp1251FromUtf8("(" + utf8 + ")"));
    std::string message;
    CollectVariables(state, message);
    TCollected r{{}, Cp1251ToUtf8(message)};
    for (int i = 0; i < state.VarCount; ++i) r.names.push_back(Cp1251ToUtf8(state.VarNames[i]));
    return r;
}

// A name runs until a space or ")", so "*A*B" is one name and "(*)" yields "*". Names that merely
// share a start, such as *AB and *A, stay distinct.
TEST(CollectVariables, FindsNamesInOrderOfFirstAppearance) {
    const struct {
        const char* in;
        std::vector<std::string> names;
    } cases[] = {
        {"TRUE", {}},
        {"*A AND *B", {"*A", "*B"}},
        {"*AB OR *A", {"*AB", "*A"}},
        {"*A OR *AB", {"*A", "*AB"}},
        {"*a and *A", {"*A"}},
        {"*я -> *Я", {"*Я"}},
        {"*A*B", {"*A*B"}},
        {"* AND (*)", {"*"}},
        {"NOT(*X1) AND *x1", {"*X1"}},
    };
    for (const auto& c : cases) {
        TBuildState state;
        const auto r = Collect(c.in, state);
        EXPECT_EQ(r.names, c.names) << c.in;
        EXPECT_EQ(r.message, "") << c.in;
    }
    TBuildState state;
    Collect("*A AND *B", state);
    EXPECT_EQ(state.VarList, " \"*A\"  \"*B\" ");
}

TEST(CollectVariables, RefusesNamesHoldingAnOperatorWord) {
    const std::string head =
        "Логическая переменная имеет не допустимое имя.\r\n"
        "Для устранения ошибки измените имя переменной,\r\nсодержащей строку ";
    const struct {
        const char* in;
        const char* word;
    } cases[] = {
        {"*COLOR", "OR"},           {"*note", "NOT"},
        {"*NOTE AND *COLOR", "OR"},  // the table's order decides, not the names'
        {"*ORAND", "AND"},          {"*A(NOT *B)", "NOT"},  // a name does not end at "("
        {"*COLOR &", "OR"},         {"*x<->", "<->"},
        {"*untrue", "TRUE"},
    };
    // "*COLOR &" shows that the name refusal comes before the unknown "&" is ever checked.
    for (const auto& c : cases) {
        TBuildState state;
        EXPECT_EQ(Collect(c.in, state).message, head + "\"" + c.word + "\".") << c.in;
    }
}

// The 33rd distinct name is refused without raising VarCount past 32. Repeated names do not count,
// and reusing the state shows the count starts over on each call.
TEST(CollectVariables, RefusesAThirtyThirdNameWithoutOverrunning) {
    std::string in;
    for (int i = 1; i <= 33; ++i) in += "*V" + std::to_string(i) + " ";
    TBuildState state;
    EXPECT_EQ(Collect(in, state).message,
              "Слишком много логических переменных.\r\n"
              "Выражение может содержать не более 32 разных переменных.");
    EXPECT_EQ(state.VarCount, 32);
    in.resize(in.rfind("*V33"));
    EXPECT_EQ(Collect(in + "*V1 *V32", state).message, "");
    EXPECT_EQ(state.VarCount, 32);
}

// Tokens split on spaces only, so "OR\tNOT" and "AND*B" are single unknown tokens. The first
// unknown token is the one reported, and WorkExpr is left as it was.
TEST(CheckTokens, AcceptsOperatorsAndCollectedNamesOnly) {
    const struct {
        const char* in;
        const char* message;
        const char* badToken;
    } cases[] = {
        {"*A AND NOT *B -> TRUE <-> FALSE OR *A", "", ""},
        {"NOT(*A)", "", ""},
        {"()", "Выражение составленно неверно.", ""},
        {")(", "Выражение составленно неверно.", ""},
        {"*A & *B", "Неизвестный оператор.", "&"},
        {"*A AND 1", "Неизвестный оператор.", "1"},
        {"*A AND*B", "Неизвестный оператор.", "AND*B"},
        {"*A & *B | *C", "Неизвестный оператор.", "&"},
        {"*A xor *b", "Неизвестный оператор.", "XOR"},
        {"*A OR\tNOT *B", "Неизвестный оператор.", "OR\tNOT"},
    };
    for (const auto& c : cases) {
        TBuildState state;
        ASSERT_EQ(Collect(c.in, state).message, "") << c.in;
        std::string message;
        const std::string before = state.WorkExpr;
        CheckTokens(state, message);
        EXPECT_EQ(Cp1251ToUtf8(message), c.message) << c.in;
        EXPECT_EQ(Cp1251ToUtf8(state.BadToken), c.badToken) << c.in;
        EXPECT_EQ(state.WorkExpr, before);
    }
}

TEST(CheckTokens, JudgesQuotedListMembershipAsTheListSearchDoes) {
    // A name with quotes of its own makes stretches of the list count as
    // names: "*X" is inside the list entry *"*X".
    TBuildState state;
    ASSERT_EQ(Collect("*\"*X\" *X", state).message, "");
    // One name means the same list search made CollectVariables treat *X as already present.
    EXPECT_EQ(state.VarCount, 1);
    std::string message;
    CheckTokens(state, message);
    EXPECT_EQ(message, "");
}

}  // namespace
}  // namespace tavrel
