// The table writers against the plain writer of tests/support: every format,
// the chosen rows and the parts' columns, on tables long enough that each
// way the writers mend a line instead of making it anew gets its turn.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PlainTable.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Formula.h"
#include "engine/Parts.h"
#include "writers/Output.h"
#include "writers/TableWriter.h"

namespace tavrel {
namespace {

using test::PlainTable;
using test::TPlainRequest;
using writers::TFormat;

constexpr TFormat kFormats[] = {TFormat::Table, TFormat::Csv,  TFormat::Markdown,
                                TFormat::Tsv,   TFormat::Html, TFormat::Latex};

const char* NameOf(TFormat format) {
    switch (format) {
        case TFormat::Table:
            return "table";
        case TFormat::Csv:
            return "csv";
        case TFormat::Markdown:
            return "markdown";
        case TFormat::Tsv:
            return "tsv";
        case TFormat::Html:
            return "html";
        case TFormat::Latex:
            return "latex";
    }
    return "?";
}

struct TBuilt {
    std::shared_ptr<const TTruthTable> table;
    std::shared_ptr<const TFormula> formula;
};

// A table and its tree, as the tool builds them from the text it is given.
TBuilt Build(const std::string& utf8) {
    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, Cp1251FromUtf8(utf8));
    if (outcome.Status != TBuildOutcome::TStatus::Checked) return {};
    auto formula = ReadFormula(state, *outcome.TidiedText);
    EvaluateRows(state, outcome);
    if (!formula || outcome.Status != TBuildOutcome::TStatus::Built) return {};
    return {outcome.Table, std::make_shared<const TFormula>(std::move(*formula))};
}

// What the writer under test sends to its output, through a buffer of the
// given size.
std::string Written(const TTruthTable& table, TFormat format, const writers::TRowChoice& choice,
                    size_t capacity = size_t{1} << 20) {
    std::string text;
    {
        writers::TOutput out(
            [&](const char* data, size_t size) {
                text.append(data, size);
                return static_cast<ssize_t>(size);
            },
            capacity);
        writers::WriteTable(table, format, out, choice);
    }
    return text;
}

// Empty when the texts agree; else the first line where they part, so that
// a failure on a table of megabytes still reads in one line.
std::string FirstDifference(const std::string& got, const std::string& want) {
    if (got == want) return {};
    size_t at = 0, line = 1;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        if (got[at++] == '\n') ++line;
    const auto lineAt = [&](const std::string& s) {
        const size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
        return s.substr(from, std::min<size_t>(s.find('\n', at) - from, 300));
    };
    return "line " + std::to_string(line) + ": got [" + lineAt(got) + "], want [" + lineAt(want) +
           "]";
}

// Every format and every choice of rows and columns against the plain writer.
void ExpectEveryWayAgrees(const TBuilt& built, const std::string& what) {
    ASSERT_TRUE(built.table) << what;
    for (const TFormat format : kFormats)
        for (const bool parts : {false, true})
            for (const char only : {'\0', '1', '0'}) {
                std::optional<TPartColumns> steps;
                if (parts) steps.emplace(*built.formula);
                const std::string got =
                    Written(*built.table, format, {steps ? &*steps : nullptr, only});
                const std::string want = PlainTable(
                    *built.table, format, TPlainRequest{built.formula.get(), parts, only});
                EXPECT_EQ(FirstDifference(got, want), "")
                    << what << ", " << NameOf(format) << (parts ? ", parts" : "")
                    << (only ? std::string(", only ") + only : "");
            }
}

// Formulas of 7 to 12 variables, and a few tables of less than a word.
TEST(TableWriter, AgreesWithThePlainWriter) {
    const char* const formulas[] = {
        // Its parts' columns reach the whole-word path first at row 129.
        "*A AND *B OR *C OR *D OR *E OR *F OR *G OR *H",
        // Every operator and constant, a part written twice, names to escape.
        "NOT (*A -> *B) <-> (*C OR TRUE) AND (*a -> *b) OR NOT NOT *D AND (*E <-> FALSE) -> "
        "*\"x,y|<&>_%\" OR *Ёж",
        // A part wider than a terminal column keeps, beside narrow ones.
        "(*alpha OR *beta) AND (*gamma OR *delta) AND (*epsilon OR *zeta) AND (*eta OR *theta) "
        "-> *iota <-> *kappa",
        "(*A <-> *B) OR NOT (*C -> *D) AND *E OR *F AND NOT *G OR *H <-> *I OR *J -> *K AND *L",
        // Mostly one value, so the chosen rows come in long gaps and short runs.
        "*A AND *B AND (*C OR *D) AND NOT (*E AND *F) AND *G -> *H AND *I AND *J AND *K",
        "*A",
        "NOT *A OR *B",
        "FALSE",
    };
    for (const char* text : formulas) ExpectEveryWayAgrees(Build(text), text);
}

// 14 variables: rows 1000 to 9999 share a label width, the rows go past one
// block of the parts' words, and a quarter of them is one value. A line
// mended from row to row, a row reached by a jump, and a word of 64 rows
// written whole all run for thousands of rows.
TEST(TableWriter, AgreesOverLongRunsOfOneLabelWidth) {
    ExpectEveryWayAgrees(
        Build("*A AND *B OR (*C <-> *D) AND NOT (*E -> *F) OR *G AND *H AND *I OR *J AND NOT *K "
              "-> *L OR *M AND *N"),
        "14 variables");
}

// A formula of thousands of parts makes their words in blocks of fewer than
// 64 words that do not divide the table.
TEST(TableWriter, AgreesWhenThePartsComeInSmallBlocks) {
    const char* const ops[] = {" AND ", " OR ", " -> ", " <-> "};
    std::mt19937 rng(3);
    const auto var = [&] { return "*V" + std::to_string(rng() % 12 + 1); };
    std::vector<std::string> terms;
    for (int i = 0; i < 2048; ++i) {
        // One draw at a time: the order of a sum's operands is the compiler's.
        const std::string a = var(), b = var(), c = var();
        const char* const first = ops[rng() % 4];
        const char* const second = ops[rng() % 4];
        terms.push_back("(" + a + first + b + ")" + second + c);
    }
    // Joined as a balanced tree, so that no part's text is the length of the whole.
    for (int level = 0; terms.size() > 1; ++level) {
        std::vector<std::string> joined;
        for (size_t i = 0; i < terms.size(); i += 2)
            joined.push_back("(" + terms[i] + ")" + ops[level % 4] + "(" + terms[i + 1] + ")");
        terms = std::move(joined);
    }
    const TBuilt built = Build(terms[0]);
    ASSERT_TRUE(built.table);
    for (const char only : {'\0', '1'}) {
        TPartColumns steps(*built.formula);
        const size_t words = built.table->Bits().size();
        ASSERT_LT(steps.BlockWords(), words);
        ASSERT_NE(words % steps.BlockWords(), 0u);
        EXPECT_EQ(FirstDifference(Written(*built.table, TFormat::Csv, {&steps, only}),
                                  PlainTable(*built.table, TFormat::Csv,
                                             TPlainRequest{built.formula.get(), true, only})),
                  "")
            << "only " << (only ? only : '-');
    }
}

// Tables with no formula behind them: a value vector's random digits, whose
// chosen rows fall anywhere; bits set past the last row, which are no rows;
// digits other than 0 and 1, which only contrived names give; and names
// that no expression has.
TEST(TableWriter, AgreesOnTablesWithoutAFormula) {
    std::mt19937_64 rng(7);
    std::vector<uint64_t> random(256);
    for (auto& w : random) w = rng() & rng();  // a quarter of the rows are 1
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i) names.push_back("*X" + std::to_string(i));
    const struct {
        const char* what;
        TTruthTable table;
    } cases[] = {
        {"random 14", TTruthTable(names, random)},
        {"bits past the last row", TTruthTable({"*A", "*B"}, std::vector<uint64_t>{0xF6})},
        {"other digits", TTruthTable({"*A", "*\"5\""}, std::vector<char>{'0', '5', '1', '0'})},
        // A comma with no quote, and control characters each format shows its own way.
        {"bare names", TTruthTable({"*X,Y", "*\x1c\x1f\t\x7f"}, std::vector<uint64_t>{0x6})},
    };
    for (const auto& c : cases)
        for (const TFormat format : kFormats)
            for (const char only : {'\0', '1', '0'})
                EXPECT_EQ(FirstDifference(
                              Written(c.table, format, {nullptr, only}),
                              PlainTable(c.table, format, TPlainRequest{nullptr, false, only})),
                          "")
                    << c.what << ", " << NameOf(format)
                    << (only ? std::string(", only ") + only : "");
}

// A table with free rows ("-") is packed, a bit column for the 1s and one
// for the free rows, and written by the same path as any other: it must
// read as the table that keeps a character a row, which the plain writer
// writes. Words with no free row, with only free rows, and a table of less
// than a word.
TEST(TableWriter, WritesFreeRowsAsTheTableOfCharacters) {
    std::mt19937_64 rng(11);
    const auto table = [&](int n, std::vector<char> digits) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) names.push_back("*X" + std::to_string(i));
        TBitWords ones((digits.size() + 63) / 64, 0), free(ones.size(), 0);
        for (size_t r = 0; r < digits.size(); ++r) {
            if (digits[r] == '1') ones[r / 64] |= uint64_t{1} << (r % 64);
            if (digits[r] == '-') free[r / 64] |= uint64_t{1} << (r % 64);
        }
        return std::pair{TTruthTable(names, std::move(ones), std::move(free)),
                         TTruthTable(names, std::move(digits))};
    };
    std::vector<char> random(size_t{1} << 12);
    for (size_t r = 0; r < random.size(); ++r) {
        const uint64_t x = rng() % 3;
        // Rows 64 to 127 all defined, rows 128 to 191 all free.
        random[r] = r >= 64 && r < 128 ? "01"[x & 1] : r >= 128 && r < 192 ? '-' : "01-"[x];
    }
    const struct {
        const char* what;
        std::pair<TTruthTable, TTruthTable> tables;
    } cases[] = {
        {"random 12", table(12, random)},
        {"two variables", table(2, {'1', '-', '0', '-'})},
        {"all free", table(7, std::vector<char>(128, '-'))},
    };
    for (const auto& c : cases)
        for (const TFormat format : kFormats)
            for (const char only : {'\0', '1', '0'})
                EXPECT_EQ(FirstDifference(Written(c.tables.first, format, {nullptr, only}),
                                          PlainTable(c.tables.second, format,
                                                     TPlainRequest{nullptr, false, only})),
                          "")
                    << c.what << ", " << NameOf(format)
                    << (only ? std::string(", only ") + only : "");
}

// The bytes are the same whatever the output's buffer: one that must grow
// for every word of rows, and one that drains a few times per block.
TEST(TableWriter, DoesNotDependOnTheBufferSize) {
    const TBuilt built = Build("*A AND *B OR *C -> *D <-> *E OR *F AND NOT *G OR *H AND *I AND *J");
    ASSERT_TRUE(built.table);
    for (const size_t capacity : {size_t{1}, size_t{4096}})
        for (const char only : {'\0', '1'}) {
            const std::string want = PlainTable(*built.table, TFormat::Html,
                                                TPlainRequest{built.formula.get(), true, only});
            TPartColumns steps(*built.formula);
            EXPECT_EQ(FirstDifference(
                          Written(*built.table, TFormat::Html, {&steps, only}, capacity), want),
                      "")
                << capacity;
            EXPECT_EQ(
                FirstDifference(Written(*built.table, TFormat::Html, {nullptr, only}, capacity),
                                PlainTable(*built.table, TFormat::Html,
                                           TPlainRequest{built.formula.get(), false, only})),
                "")
                << capacity;
        }
}

}  // namespace
}  // namespace tavrel
