/*
 * Tests BuildTruthTable by running it against a fake window that records every call. Each test
 * then checks the grid, the messages, the selection and the build state left behind. Inputs are
 * written in UTF-8 and converted to CP1251 before they reach the engine, and results are converted
 * back to compare. Many tests build a valid expression first, so a second, failing build can be
 * seen either keeping or resetting the earlier grid. ComputeTruthTable is checked on its outcome
 * alone, and ClearTable and FindWholeWord on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWindow.h"
#include "engine/Build.h"

namespace tavrel {
namespace {

using test::TFakeWindow;

const char* const kBadlyFormed = "Выражение составленно неверно.";

// Keeps the window and the state together, so a later BuildTruthTable call can run on the state an
// earlier build left.
struct TBuilt {
    TFakeWindow window;
    TBuildState state;
};

// Builds once with the given variable limit; the default is the engine's maximum, and tests pass a
// lower one to reach the refusal.
std::unique_ptr<TBuilt> Build(const std::string& input, int maxVarCount = kEngineMaxVarCount) {
    auto b = std::make_unique<TBuilt>();
    b->window.text = Cp1251FromUtf8(input);
    BuildTruthTable(b->state, b->window, maxVarCount);
    return b;
}

// Headers list variables upper-cased in order of first appearance. Values read down the rows,
// counted in binary with the first variable most significant. For *A -> *B the rows 00, 01, 10, 11
// give "1101". A chain groups to the right: *A -> *B -> *C is false only on row 110, the seventh
// value.
TEST(BuildTruthTable, FillsTheGridAsAUserReadsIt) {
    const struct {
        const char* in;
        const char* header;
        const char* values;
    } cases[] = {
        {"TRUE", "№ F", "1"},
        {"NOT FALSE AND TRUE", "№ F", "1"},
        {"*A AND NOT *A", "№ *A F", "00"},
        {"*A -> *B", "№ *A *B F", "1101"},
        {"*A <-> *B", "№ *A *B F", "1001"},
        {"*A -> *B -> *C", "№ *A *B *C F", "11111101"},
        {"(*a OR *b) and not *C", "№ *A *B *C F", "00101010"},
        {"*я OR NOT *Ё", "№ *Я *Ё F", "1011"},
        {"*A\r\nAND\r\n*B", "№ *A *B F", "0001"},
    };
    for (const auto& c : cases) {
        const auto b = Build(c.in);
        // A successful build shows no message at all.
        EXPECT_EQ(b->window.messages, std::vector<std::string>{}) << c.in;
        EXPECT_EQ(b->window.Header(), c.header) << c.in;
        EXPECT_EQ(b->window.Values(), c.values) << c.in;
    }
}

// The text is rewritten first, then the grid is sized: four columns, and five rows counting the
// header. Each variable's header cell is followed by its width, while the F column gets no width.
// The corner cell comes last, before the rows. Here the widths come to ten per character of the
// name (*A is 20, *BC is 30).
TEST(BuildTruthTable, WritesCellsAndWidthsInOrder) {
    const auto b = Build("*A -> *Bc");
    EXPECT_EQ(b->window.calls,
              (std::vector<std::string>{"Text *A -> *Bc", "ColCount 4", "RowCount 5", "Cell 1 0 *A",
                                        "Width 1 20", "Cell 2 0 *BC", "Width 2 30", "Cell 3 0 F",
                                        "Cell 0 0 №", "Rows"}));
    const auto& w = b->window;
    // Grid row 0 is the header, so table row r sits at grid row r + 1 with the label "r+1)".
    const std::vector<std::string> rows[] = {
        {"1)", "0", "0", "1"}, {"2)", "0", "1", "1"}, {"3)", "1", "0", "0"}, {"4)", "1", "1", "1"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(w.Cell(c, r + 1), rows[r][c]);
    // RowCount counts table rows only, without the header.
    EXPECT_EQ(b->state.RowCount, 4);
    // Each name is quoted with a space on either side, so neighbouring entries are parted by two
    // spaces.
    EXPECT_EQ(b->state.VarList, " \"*A\"  \"*BC\" ");
}

TEST(BuildTruthTable, ResetsTheGridWhenEveryRowFails) {
    // Each of these gets past the earlier checks but still ends in the badly formed message.
    // Unlike the check failures in the next test, it shrinks the grid back to 2 by 2.
    for (const char* in : {"*A AND", ")TRUE(", "*A *B", "NOT", "*A)(*B", "() AND TRUE"}) {
        // A TRUE build first leaves a grid to reset, and clearing calls keeps only the second
        // build's record.
        auto b = Build("TRUE");
        b->window.calls.clear();
        b->window.text = Cp1251FromUtf8(in);
        BuildTruthTable(b->state, b->window);
        EXPECT_EQ(b->window.messages, std::vector<std::string>{kBadlyFormed}) << in;
        // The message is the last call recorded, so nothing touches the grid after it.
        EXPECT_EQ(b->window.calls.back(), std::string("Message Ошибка 16 ") + kBadlyFormed);
        EXPECT_EQ(b->window.colCount, 2);
        EXPECT_EQ(b->window.rowCount, 2);
        EXPECT_EQ(b->window.Header() + "|" + b->window.Values(), " |") << in;
    }
    // The header went up before the rows failed, so the first column keeps
    // the width the name gave it.
    const auto b = Build("*Long AND");
    EXPECT_EQ(b->window.widths, (std::map<int, int>{{1, 50}}));
}

// Failures at a check stage keep the table from *A OR *B ("0111"). Refusals at normalization leave
// the text as typed ("  "); later refusals show the tidied text ("*COLOR OR *A").
TEST(BuildTruthTable, LeavesTheGridWhenAChecksFails) {
    const struct {
        const char* in;
        const char* message;
        const char* shown;
    } cases[] = {
        {"(*A", "Количество открывающих скобок не равно количеству закрывающих.", "(*A"},
        {"  ", "Пустое выражение.", "  "},
        {"*COLOR  OR *A",
         "Логическая переменная имеет не допустимое имя.\r\nДля устранения ошибки "
         "измените имя переменной,\r\nсодержащей строку \"OR\".",
         "*COLOR OR *A"},
        {"( *A & *B )", "Неизвестный оператор.", "(*A & *B)"},
    };
    for (const auto& c : cases) {
        auto b = Build("*A OR *B");
        b->window.text = Cp1251FromUtf8(c.in);
        BuildTruthTable(b->state, b->window);
        EXPECT_EQ(b->window.messages, std::vector<std::string>{c.message}) << c.in;
        EXPECT_EQ(b->window.Text(), c.shown) << c.in;
        EXPECT_EQ(b->window.Values(), "0111") << c.in;
    }
}

// The selection indexes the tidied text in CP1251 bytes. In "*A  &  *B" the "&" lands at 3 once
// the spaces collapse, and "ИЛИ" is three bytes long. A refused token also leaves WorkExpr empty.
TEST(BuildTruthTable, SelectsTheUnknownWord) {
    const struct {
        const char* in;
        const char* badToken;
        int selStart, selLength;
    } cases[] = {
        {"*A  &  *B", "&", 3, 1},
        {"*a and*b", "AND*B", 3, 5},  // found whatever its case
        {"*A OR xor OR Xor", "XOR", 6, 3},
        {"*Б ИЛИ *Б", "ИЛИ", 3, 3},
    };
    for (const auto& c : cases) {
        const auto b = Build(c.in);
        EXPECT_EQ(b->window.messages, std::vector<std::string>{"Неизвестный оператор."}) << c.in;
        EXPECT_EQ(Cp1251ToUtf8(b->state.BadToken), c.badToken) << c.in;
        EXPECT_EQ(b->window.selStart, c.selStart) << c.in;
        EXPECT_EQ(b->window.selLength, c.selLength) << c.in;
        EXPECT_TRUE(b->window.focused);
        EXPECT_EQ(b->state.WorkExpr, "");
        // Focus first: a field given the focus may move its selection.
        EXPECT_EQ(std::vector<std::string>(b->window.calls.end() - 3, b->window.calls.end()),
                  (std::vector<std::string>{"Focus", "SelStart " + std::to_string(c.selStart),
                                            "SelLength " + std::to_string(c.selLength)}))
            << c.in;
    }
}

// The first build leaves BadToken "&". "()" fails with no word of its own, so the search looks for
// "&" across the two characters of "()". It finds nothing: start -1 and the old word's length 1.
// The Find call comes just before the focus and the two selection calls.
TEST(BuildTruthTable, SearchesTheLastRejectedWordWhenOnlyBracketsAreLeft) {
    auto b = Build("*A & *B");
    b->window.text = "()";
    BuildTruthTable(b->state, b->window);
    EXPECT_EQ(b->window.messages.back(), kBadlyFormed);
    EXPECT_EQ(b->window.calls[b->window.calls.size() - 4], "Find & 0 2");
    EXPECT_EQ(b->window.selStart, -1);
    EXPECT_EQ(b->window.selLength, 1);
}

// Twenty-seven variables against a limit of 26 are refused, the message names the limit, and the
// grid keeps TRUE's single value.
TEST(BuildTruthTable, RefusesMoreVariablesThanTheCallerCanShow) {
    std::string in = "*V1";
    for (int i = 2; i <= 27; ++i) in += " OR *V" + std::to_string(i);
    auto b = Build("TRUE");
    b->window.text = in;
    BuildTruthTable(b->state, b->window, 26);
    EXPECT_EQ(b->window.messages,
              std::vector<std::string>{"Слишком много логических переменных.\r\n"
                                       "Таблица строится не более чем для 26 переменных."});
    EXPECT_EQ(b->window.Values(), "1");
}

// Twenty-two variables mean 4,194,304 rows. Once the build is abandoned, the text rewrite is the
// only call recorded and the old grid stays.
TEST(BuildTruthTable, AbandonedBuildLeavesTheGridAsItWas) {
    std::string in = "*V1";
    for (int i = 2; i <= 22; ++i) in += " -> *V" + std::to_string(i);
    auto b = Build("*A OR *B");
    b->window.calls.clear();
    b->window.text = in;
    b->window.cancelAfterRows = 1 << 20;
    BuildTruthTable(b->state, b->window);
    EXPECT_EQ(b->window.calls, std::vector<std::string>{"Text " + in});
    EXPECT_EQ(b->window.Values(), "0111");
}

// Twenty variables give 1,048,576 rows plus the header, packed 64 to a word: 2^20 / 64 = 2^14
// words. Column 20 is the last variable, which is 1 on the final, all-ones row.
TEST(BuildTruthTable, PacksLargeTables) {
    std::string in = "*V1";
    // Odd i joins with <->, even i with ->.
    for (int i = 2; i <= 20; ++i) in += (i % 2 ? " <-> *V" : " -> *V") + std::to_string(i);
    const auto b = Build(in);
    ASSERT_TRUE(b->window.table);
    EXPECT_EQ(b->window.rowCount, (1 << 20) + 1);
    EXPECT_EQ(b->window.table->Bits().size(), size_t{1} << 14);
    EXPECT_EQ(b->window.Cell(0, 1 << 20), "1048576)");
    EXPECT_EQ(b->window.Cell(20, 1 << 20), "1");
}

// The outcome alone, as the command-line tool reads it: what a window would
// show, with no window.
TEST(ComputeTruthTable, TellsEachOutcomeWithoutAWindow) {
    using TStatus = TBuildOutcome::TStatus;
    using TStage = TBuildOutcome::TStage;
    // Normalization refusals carry no tidied text. Only token refusals name a word to select, and
    // focus is asked for by the empty text and by token refusals.
    const struct {
        const char* in;
        TStatus status;
        TStage stage;
        const char* message;
        const char* tidied;  // nullptr: refused before tidying
        const char* word;    // nullptr: no word to select
        bool focus;
    } cases[] = {
        {" ( *a ->\r\n*B )", TStatus::Built, TStage::None, "", "(*a -> *B)", nullptr, false},
        {"   ", TStatus::Refused, TStage::Normalize, "Пустое выражение.", nullptr, nullptr, true},
        {"(*A", TStatus::Refused, TStage::Normalize,
         "Количество открывающих скобок не равно количеству закрывающих.", nullptr, nullptr, false},
        {"*ANDY", TStatus::Refused, TStage::Names, "Логическая переменная имеет не допустимое имя.",
         "*ANDY", nullptr, false},
        {"*a  xor *b", TStatus::Refused, TStage::Tokens, "Неизвестный оператор.", "*a xor *b",
         "XOR", true},
        // With no earlier build, the word left to select is empty.
        {"( )", TStatus::Refused, TStage::Tokens, kBadlyFormed, "()", "", true},
        {"*A AND", TStatus::Refused, TStage::Evaluation, kBadlyFormed, "*A AND", nullptr, false},
    };
    for (const auto& c : cases) {
        const TBuildOutcome o = ComputeTruthTable(Cp1251FromUtf8(c.in));
        EXPECT_EQ(o.Status, c.status) << c.in;
        EXPECT_EQ(o.Stage, c.stage) << c.in;
        // Messages are compared by prefix only, so the first line of a longer message such as the
        // name refusal is enough.
        EXPECT_EQ(Cp1251ToUtf8(o.Message).substr(0, std::string(c.message).size()), c.message)
            << c.in;
        EXPECT_EQ(o.TidiedText.has_value(), c.tidied != nullptr) << c.in;
        if (o.TidiedText && c.tidied) {
            EXPECT_EQ(Cp1251ToUtf8(*o.TidiedText), c.tidied) << c.in;
        }
        EXPECT_EQ(o.TokenToSelect.has_value(), c.word != nullptr) << c.in;
        if (o.TokenToSelect && c.word) {
            EXPECT_EQ(Cp1251ToUtf8(*o.TokenToSelect), c.word) << c.in;
        }
        EXPECT_EQ(o.FocusField, c.focus) << c.in;
        EXPECT_EQ(o.Table != nullptr, c.status == TStatus::Built) << c.in;
    }

    const TBuildOutcome built = ComputeTruthTable("*A -> *B");
    ASSERT_TRUE(built.Program && built.Table);
    EXPECT_EQ(built.VarNames, (std::vector<std::string>{"*A", "*B"}));
    // Row 2, counting from 0, is *A = 1, *B = 0, where the implication is false.
    EXPECT_EQ(built.Table->Value(2), '0');
    // Two variables against a limit of 1 stop at the Limit stage.
    EXPECT_EQ(ComputeTruthTable("*A OR *B", 1).Stage, TStage::Limit);
    // As many variables as the caller can show is not too many.
    EXPECT_EQ(ComputeTruthTable("*A OR *B", 2).Status, TStatus::Built);
    // The callback is asked only on tables large enough to take a while.
    std::string large = "*V1";
    for (int i = 2; i <= 22; ++i) large += " -> *V" + std::to_string(i);
    // A callback that answers false abandons the build and leaves no table.
    const TBuildOutcome given =
        ComputeTruthTable(large, kEngineMaxVarCount, [](int64_t, int64_t) { return false; });
    EXPECT_EQ(given.Status, TStatus::Abandoned);
    EXPECT_EQ(given.Table, nullptr);
    // Each report counts the rows of the whole table, though a second thread
    // does half of them, so a progress bar does not stall at a quarter.
    std::vector<int64_t> reports;
    ComputeTruthTable(large, kEngineMaxVarCount, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, int64_t{1} << 22);
        reports.push_back(done);
        return true;
    });
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GT(reports.front(), 0);
    // Reports only rise, pass half the rows, and never reach the full total.
    EXPECT_GE(reports.back(), int64_t{1} << 21);
    EXPECT_LT(reports.back(), int64_t{1} << 22);
}

TEST(ClearTable, LeavesTwoByTwoEmptyCells) {
    auto b = Build("*A -> *B");
    ClearTable(b->window);
    EXPECT_EQ(b->window.colCount, 2);
    EXPECT_EQ(b->window.rowCount, 2);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_EQ(b->window.Cell(c, r), "");
}

// A match counts only when the characters around it are not letters or digits, Cyrillic included.
// "x*abc" and "abc1" spoil a match, while "*" or "-" next to it do not. Case is ignored, Ё
// included. An empty needle finds nothing, and after a partial match the search does not skip the
// true start ("aaaaaaab aaab" finds 9).
TEST(FindWholeWord, MatchesWholeWordsIgnoringCase) {
    const struct {
        const char* text;
        const char* needle;
        int found;
    } cases[] = {
        {"x *abc y", "*ABC", 2},
        {"x*abc y", "*abc", -1},
        {"x **abc y", "*abc", 3},
        {"x *abcd y", "*abc", -1},
        {"a & b", "&", 2},
        {"a&b", "&", -1},
        {"a -> b", "->", 2},
        {"a --> b", "->", 3},
        {"x&&& y", "&&", 2},  // overlaps a match that a letter spoils
        {"Ёлка ёлка", "ЁЛКА", 0},
        {"подтаблица таблица", "ТАБЛИЦА", 11},
        {"abc1 abc", "abc", 5},
        {"ab", "", -1},
        {"aaaaaaab aaab", "AAAB", 9},
    };
    for (const auto& c : cases) {
        const std::string text = Cp1251FromUtf8(c.text);
        EXPECT_EQ(FindWholeWord(text, Cp1251FromUtf8(c.needle), 0, static_cast<int>(text.size())),
                  c.found)
            << c.text << " / " << c.needle;
    }
    // The last two arguments bound the search, and the result is still an index into the whole
    // text: "a" at 4 is found from start 1 but not in the first range.
    EXPECT_EQ(FindWholeWord("a b a", "a", 1, 4), 4);
    EXPECT_EQ(FindWholeWord("a b a", "a", 0, 3), 0);
    EXPECT_EQ(FindWholeWord("b b a", "a", 0, 3), -1);
}

}  // namespace
}  // namespace tavrel
