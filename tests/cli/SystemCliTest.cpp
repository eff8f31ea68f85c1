// --system against the textbook systems and their known answers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

// Each case runs the tool once in JSON form with the functions as arguments, then checks for each
// function the echoed expression and the Post classes it lies in, and after that the system's
// verdict. In the last case functions 3 and 4 repeat 1 and 2, and the basis names the first
// occurrences, {1, 2}.
TEST(SystemCli, JudgesTheTextbookSystems) {
    const struct {
        const char* name;
        std::vector<std::string> functions;
        // Class names are joined by single spaces in the order of names below; an empty string
        // means the function lies in none of the five, as NAND and NOR do.
        std::vector<std::string> classes;  // per function: the classes it lies in
        // These are the classes that every function lies in, in the same order. Any one of them
        // keeps the system from being complete, so the list is empty whenever basis is set.
        std::vector<std::string> missing;
        // Numbers of the basis functions, counted from 1; nullopt, written {} in a case, marks an
        // incomplete system. In the "first smallest basis" case NOR alone, function 3, is chosen,
        // since it lies in no class.
        std::optional<std::vector<int>> basis;
    } cases[] = {
        {"NAND", {"NOT (*A AND *B)"}, {""}, {}, std::vector<int>{1}},
        {"AND, OR", {"*A AND *B", "*A OR *B"}, {"T0 T1 M", "T0 T1 M"}, {"T0", "T1", "M"}, {}},
        {"NOT, AND", {"NOT *A", "*A AND *B"}, {"S L", "T0 T1 M"}, {}, std::vector<int>{1, 2}},
        {"->, FALSE", {"*A -> *B", "FALSE"}, {"T1", "T0 M L"}, {}, std::vector<int>{1, 2}},
        {"XOR, AND, TRUE",
         {"NOT (*A <-> *B)", "*A AND *B", "TRUE"},
         {"T0 L", "T0 T1 M", "T1 M L"},
         {},
         std::vector<int>{1, 2, 3}},
        {"majority, NOT",
         {"(*A AND *B) OR (*A AND *C) OR (*B AND *C)", "NOT *A"},
         {"T0 T1 S M", "S L"},
         {"S"},
         {}},
        {"the first smallest basis",
         {"*A AND *B", "NOT *A", "NOT (*A OR *B)", "*A -> *B"},
         {"T0 T1 M", "S L", "", "T1"},
         {},
         std::vector<int>{3}},
        {"a repeated function gives way to the first",
         {"*A -> *B", "FALSE", "*A -> *B", "FALSE"},
         {"T1", "T0 M L", "T1", "T0 M L"},
         {},
         std::vector<int>{1, 2}},
    };
    // This order fixes how the expected class strings are written: for FALSE the flags T0, M and L
    // give "T0 M L".
    const char* const names[] = {"T0", "T1", "S", "M", "L"};
    for (const auto& c : cases) {
        std::vector<std::string> args{"--system", "--format=json", "--"};
        args.insert(args.end(), c.functions.begin(), c.functions.end());
        const TRun r = RunTool(args);
        // ASSERT rather than EXPECT, since after a failed run the output may not be JSON and
        // json::parse would throw.
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        const json j = json::parse(r.out);
        // Stops the case before the loop below indexes past the end of the functions array.
        ASSERT_EQ(j["functions"].size(), c.functions.size()) << c.name;
        for (size_t i = 0; i < c.functions.size(); ++i) {
            EXPECT_EQ(j["functions"][i]["expression"], c.functions[i]);
            std::string inside;
            for (const char* name : names)
                if (j["functions"][i][name])
                    inside += (inside.empty() ? "" : " ") + std::string(name);
            EXPECT_EQ(inside, c.classes[i]) << c.name << ": " << c.functions[i];
        }
        // The system is expected to be complete exactly when the case gives a basis.
        EXPECT_EQ(j["complete"], c.basis.has_value()) << c.name;
        // An empty missing list must come out as an empty array, since json of an empty vector is
        // [].
        EXPECT_EQ(j["missing"], json(c.missing)) << c.name;
        // An incomplete system must report basis as null, not as an empty array.
        EXPECT_EQ(j["basis"], c.basis ? json(*c.basis) : json(nullptr)) << c.name;
    }
}

// In text form each function gets one row with + or − per class, then the verdict, the basis and
// all bases; the output is compared whole.
TEST(SystemCli, WritesPostsTableInRussian) {
    const TRun complete = RunTool({"--system", "*A -> *B", "FALSE"});
    EXPECT_EQ(complete.status, 0);
    EXPECT_EQ(complete.out,
              "№   T0  T1  S   M   L   Выражение\n"
              "1   −   +   −   −   −   *A -> *B\n"
              "2   +   −   −   +   +   FALSE\n"
              "Система полна\n"
              "Базис: функции 1 и 2\n"
              "Базисы: {1, 2}\n");
    const TRun single = RunTool({"--system", "NOT (*A OR *B)"});
    EXPECT_NE(single.out.find("Система полна\nБазис: функция 1\n"), std::string::npos);
    const TRun three = RunTool({"--system", "NOT (*A <-> *B)", "*A AND *B", "TRUE"});
    EXPECT_NE(three.out.find("Базис: функции 1, 2 и 3\n"), std::string::npos);
    const TRun incomplete = RunTool({"--system", "*A AND *B", "*A OR *B"});
    EXPECT_NE(incomplete.out.find("Система не полна: все функции входят в T0, T1, M\n"),
              std::string::npos)
        << incomplete.out;
}

// One expression a line, blank lines skipped and CR LF taken; each function
// over its own variables, so a constant counts as a constant.
TEST(SystemCli, ReadsOneExpressionALine) {
    const TRun r = RunTool({"--system", "--format=json"}, "*A -> *B\r\n\n   \nFALSE\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["functions"].size(), 2u);
    EXPECT_EQ(j["functions"][1]["expression"], "FALSE");
    EXPECT_EQ(j["basis"], json::parse("[1, 2]"));
}

TEST(SystemCli, RefusesWhatItCannotJudge) {
    // Only the second expression fails, so standard error holds its message alone, naming it by
    // its number from 1.
    const TRun refused = RunTool({"--system", "*A", "*A AND", "*B"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Выражение 2:\nВыражение составленно неверно.\n");
    const TRun contrived = RunTool({"--system", "*\"5\" AND 5"});
    EXPECT_EQ(contrived.status, 1);
    EXPECT_NE(contrived.err.find("другие цифры"), std::string::npos);

    const struct {
        std::vector<std::string> args;
        const char* why;
    } usage[] = {
        {{"--system"}, "нужно хотя бы одно выражение"},
        {{"--system", "--summary", "*A"}, "--summary и --system нельзя задать вместе"},
        {{"--equiv=*A", "--system", "*A"}, "--equiv и --system нельзя задать вместе"},
        {{"--system", "--format=csv", "*A"}, "с --system формат бывает text или json"},
        {{"--system", "--vector=01"}, "--vector не нужен"},
        {{"--system", "--full", "*A"}, "--full действует только вместе с --summary"},
    };
    // Usage errors give status 2 and nothing on standard output. Standard input is empty, so
    // --system alone has no expression to read.
    for (const auto& c : usage) {
        const TRun r = RunTool(c.args, "");
        EXPECT_EQ(r.status, 2) << c.why;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
}

}  // namespace
