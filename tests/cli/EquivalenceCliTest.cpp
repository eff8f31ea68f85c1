// --equiv: the union of the variables, the first differing row, the exit
// statuses, and which of the two expressions a refusal names.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

// Each case passes the second expression through --equiv and the first as the argument, so the
// report calls the argument ВЫРАЖЕНИЕ and the option ВЫРАЖЕНИЕ2. Status 0 means equivalent and 4
// means a difference was found, and stderr stays empty in both.
TEST(EquivalenceCli, AnswersBothWays) {
    const struct {
        const char* first;
        const char* second;
        int status;
        const char* out;
    } cases[] = {
        {"*A -> *B", "NOT *A OR *B", 0, "Выражения равносильны.\nПеременные: *A, *B\n"},
        // Names compared as the engine compares them; the second's new one last.
        {"*a AND *b", "*B AND (*A OR *C AND NOT *C)", 0,
         "Выражения равносильны.\nПеременные: *A, *B, *C\n"},
        {"*A -> *B", "*B -> *A", 4,
         "Выражения не равносильны.\nПеременные: *A, *B\n"
         "Первое различие — строка 2 (*A = 0, *B = 1): ВЫРАЖЕНИЕ = 1, ВЫРАЖЕНИЕ2 = 0\n"},
        {"*A", "*C AND *A", 4,
         "Выражения не равносильны.\nПеременные: *A, *C\n"
         "Первое различие — строка 3 (*A = 1, *C = 0): ВЫРАЖЕНИЕ = 1, ВЫРАЖЕНИЕ2 = 0\n"},
        // A contrived word's digit is compared as it stands.
        {"*\"5\" AND 5", "*\"5\"", 4,
         "Выражения не равносильны.\nПеременные: *\"5\"\n"
         "Первое различие — строка 2 (*\"5\" = 1): ВЫРАЖЕНИЕ = 5, ВЫРАЖЕНИЕ2 = 1\n"},
        {"TRUE", "FALSE", 4,
         "Выражения не равносильны.\nПеременные: нет\nПервое различие — строка 1: ВЫРАЖЕНИЕ = 1, "
         "ВЫРАЖЕНИЕ2 = 0\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool({std::string("--equiv=") + c.second, c.first});
        EXPECT_EQ(r.status, c.status) << c.first << " / " << c.second << "\n" << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    const TRun same = RunTool({"--equiv=NOT *A OR *B", "--format=json", "*A -> *B"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(json::parse(same.out),
              json::parse(R"({"equivalent": true, "variables": ["*A", "*B"]})"));
    // With no positional argument, "*A" is read from standard input. Row 3 of the union table over
    // *A, *C is counted from 1, so its bits are 10: *A = 1, *C = 0. There *A gives 1 and *C AND *A
    // gives 0.
    const TRun differ = RunTool({"--equiv=*C AND *A", "--format=json"}, "*A");
    EXPECT_EQ(differ.status, 4);
    EXPECT_EQ(json::parse(differ.out),
              json::parse(R"({"equivalent": false, "variables": ["*A", "*C"], "row": 3,
                              "first": 1, "second": 0})"));
}

// Each case refuses one side, and the stderr heading says which one: ВЫРАЖЕНИЕ for the argument,
// ВЫРАЖЕНИЕ2 (--equiv) for the option. The status is 1 except in the \xff case, which gives 2.
TEST(EquivalenceCli, NamesTheRefusedExpression) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"--equiv=*A", "*A AND"}, 1, "ВЫРАЖЕНИЕ:\nВыражение составленно неверно.\n"},
        {{"--equiv=*A OR", "*A"}, 1, "ВЫРАЖЕНИЕ2 (--equiv):\nВыражение составленно неверно.\n"},
        {{"--equiv=*A", "--", "*A &"},
         1,
         "ВЫРАЖЕНИЕ:\nНеизвестный оператор.\n    *A &\n       ^\n"
         "Подсказка: вместо «&» пишите AND или задайте --notation=textbook.\n"},
        {{"--equiv=*A 😀", "*A"},
         1,
         "ВЫРАЖЕНИЕ2 (--equiv):\nВыражение содержит недопустимый символ"},
        {{"--equiv=*A \xff", "*A"}, 2, "ВЫРАЖЕНИЕ2 (--equiv):\n"},
        {{"--equiv=", "*A"}, 1, "ВЫРАЖЕНИЕ2 (--equiv):\nПустое выражение.\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, "");
        // Only a prefix of stderr is compared, so the emoji and \xff cases check just the heading
        // and the start of the message.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
    // Each expression alone is within the engine's limit; together they are not.
    std::string first = "*A1", second = "*B1";
    // *A1..*A16 and *B1..*B16 share no name, so each side has 16 variables and the union has 32,
    // above the 30 the tool compares.
    for (int v = 2; v <= 16; ++v) {
        first += " AND *A" + std::to_string(v);
        second += " AND *B" + std::to_string(v);
    }
    const TRun wide = RunTool({"--equiv=" + second, first});
    EXPECT_EQ(wide.status, 1);
    EXPECT_EQ(
        wide.err,
        "tavrel-cli: в двух выражениях вместе 32 переменных, а сравнить можно не больше 30\n");
}

// One expression's truth table as the tool prints it: the variable names in header order, and the
// F column as a string of '0' and '1'.
struct TTable {
    std::vector<std::string> names;
    std::string values;  // row 1 first
};

// A nonzero status is recorded as a test failure, but parsing still goes on.
TTable TableOf(const std::string& expr) {
    const TRun r = RunTool({"--format=tsv", expr});
    EXPECT_EQ(r.status, 0) << expr << "\n" << r.err;
    TTable t;
    std::istringstream lines(r.out);
    std::string line, cell;
    std::getline(lines, line);
    std::istringstream header(line);
    while (std::getline(header, cell, '\t')) t.names.push_back(cell);
    // Drops the first header cell (№) and the last (F), leaving only the variable columns.
    t.names = std::vector<std::string>(t.names.begin() + 1, t.names.end() - 1);
    while (std::getline(lines, line)) t.values += line.back();
    return t;
}

// Every negated or binary part is wrapped in brackets, so operator precedence never shapes the
// result; depth bounds the nesting.
std::string RandomExpression(std::mt19937& rng, const std::vector<std::string>& names, int depth) {
    // One draw in four, or running out of depth, ends in a bare variable. Of the rest, one in five
    // becomes a negation and the others a binary connective.
    if (depth == 0 || rng() % 4 == 0) return names[rng() % names.size()];
    static const char* const ops[] = {" AND ", " OR ", " -> ", " <-> "};
    if (rng() % 5 == 0) return "NOT (" + RandomExpression(rng, names, depth - 1) + ")";
    return "(" + RandomExpression(rng, names, depth - 1) + ops[rng() % 4] +
           RandomExpression(rng, names, depth - 1) + ")";
}

// The second expression is the first in disguise: the union's variables in
// a shuffled order ahead of it, which change nothing, and one row of the
// union table flipped. So the first difference must be exactly that row,
// wherever the shuffle put each variable's bit.
TEST(EquivalenceCli, FindsTheOneFlippedRowUnderAnyOrderOfVariables) {
    // A fixed seed makes the forty rounds the same on every run, so a failure reproduces from the
    // printed expressions.
    std::mt19937 rng(20261215);
    const std::vector<std::string> pool = {"*P", "*Q", "*R", "*S", "*T",
                                           "*U", "*V", "*W", "*X", "*Y"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> names = pool;
        std::shuffle(names.begin(), names.end(), rng);
        // Keeps 2 to 8 distinct names. The expression may still use fewer, so the variable list is
        // taken from the tool's own table.
        names.resize(2 + rng() % 7);
        const std::string first = RandomExpression(rng, names, 5);
        const TTable table = TableOf(first);

        std::vector<std::string> extra = pool;
        std::shuffle(extra.begin(), extra.end(), rng);
        // Zero to eight extra names, which may overlap the first's.
        extra.resize(rng() % 9);
        std::vector<std::string> u = table.names;
        std::string padding;
        for (const auto& name : extra) {
            // Lower case, so that only the engine's comparison makes them one.
            std::string lower = name;
            lower[1] = static_cast<char>(lower[1] - 'A' + 'a');
            // Because the engine folds case, (*p OR NOT *P) is always true, so each term adds a
            // variable without changing the value.
            padding += "(" + lower + " OR NOT " + name + ") AND ";
            // u, the expected union, is the first's variables in table order, followed by each
            // extra not already among them, in padding order.
            if (std::find(u.begin(), u.end(), name) == u.end()) u.push_back(name);
        }
        // Skipped only when the first's table has no variables and no extras were drawn.
        if (u.empty()) continue;
        const int n = static_cast<int>(u.size());
        const int64_t row = static_cast<int64_t>(rng() % (1u << n));  // from 0
        std::string minterm;
        // The minterm is true on that row alone, with u[0] taking the highest bit: for n = 3 and
        // row 5 (binary 101) it reads u0 AND NOT u1 AND u2.
        for (int v = 0; v < n; ++v)
            minterm +=
                std::string(v ? " AND " : "") + (((row >> (n - 1 - v)) & 1) ? "" : "NOT ") + u[v];

        // same equals first everywhere, so the run must report equivalence and list the variables
        // exactly in u's order.
        const std::string same = padding + "(" + first + ")";
        const TRun equal = RunTool({"--equiv=" + same, "--format=json", first});
        ASSERT_EQ(equal.status, 0) << first << "\n" << same << "\n" << equal.out << equal.err;
        EXPECT_EQ(json::parse(equal.out)["variables"], json(u));

        // X <-> NOT M is X where the minterm M is 0 and NOT X where it is 1, so the second
        // expression differs from first on that row only.
        const TRun r =
            RunTool({"--equiv=" + same + " <-> NOT (" + minterm + ")", "--format=json", first});
        ASSERT_EQ(r.status, 4) << first << "\n" << r.err;
        const json j = json::parse(r.out);
        // The first's variables are the high bits of the union row, so shifting out the n - k
        // extra bits gives its own row. For n = 4, k = 2 and row 13 (1101), that is 13 >> 2 = 3,
        // the fourth value.
        const char value = table.values[static_cast<size_t>(row >> (n - table.names.size()))];
        // The tool numbers rows from 1.
        EXPECT_EQ(j["row"], row + 1) << first << " / " << minterm;
        EXPECT_EQ(j["first"], value - '0');
        EXPECT_EQ(j["second"], 1 - (value - '0'));

        // Every difference is that one row too: none from the words' padding
        // or from a variable put in the wrong row bit.
        const TRun all = RunTool(
            {"--equiv=" + same + " <-> NOT (" + minterm + ")", "--all", "--format=json", first});
        // With --all, "rows" lists every differing row and must hold that single row only.
        ASSERT_EQ(all.status, 4) << first << "\n" << all.err;
        EXPECT_EQ(json::parse(all.out)["rows"],
                  json::parse("[{\"row\":" + std::to_string(row + 1) + ",\"first\":" + value +
                              ",\"second\":" + std::to_string(1 - (value - '0')) + "}]"))
            << first << " / " << minterm;
    }
}

}  // namespace
