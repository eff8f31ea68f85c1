// The command-line contract, as scripts see it: run the real tool, look at
// its exit status and both output streams.

#include <gtest/gtest.h>

#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;

TEST(Cli, WritesEachFormat) {
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"*A -> NOT *B"}, "№  *A *B F\n1) 0  0  1\n2) 0  1  1\n3) 1  0  1\n4) 1  1  0\n"},
        {{"--format=csv", "*A -> NOT *B"},
         "№,*A,*B,F\r\n1),0,0,1\r\n2),0,1,1\r\n3),1,0,1\r\n4),1,1,0\r\n"},
        {{"--format=markdown", "--", "*x|y OR TRUE"},
         "| № | *X\\|Y | F |\n| --- | --- | --- |\n| 1) | 0 | 1 |\n| 2) | 1 | 1 |\n"},
        {{"--format=csv", "*\"a,b\" AND *c"},
         "№,\"*\"\"A,B\"\"\",*C,F\r\n1),0,0,0\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,1\r\n"},
        {{"TRUE"}, "№  F\n1) 1\n"},
        {{"--format=csv", "*\"5\" AND 5"}, "№,\"*\"\"5\"\"\",F\r\n1),0,0\r\n2),1,5\r\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Cli, CountsLabelsPastEachPowerOfTen) {
    std::string expr = "*A";
    for (char v = 'B'; v <= 'G'; ++v) expr += std::string(" <-> *") + v;  // 128 rows
    const TRun r = RunTool({"--format=csv", expr});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    for (int row = 1; row <= 128; ++row) {
        ASSERT_TRUE(std::getline(lines, line));
        std::string expected = std::to_string(row) + ")";
        int ones = 0;
        for (int bit = 6; bit >= 0; --bit) {
            const int b = ((row - 1) >> bit) & 1;
            ones += b;
            expected += "," + std::to_string(b);
        }
        expected += "," + std::to_string(ones % 2) + "\r";  // an odd chain of "<->" is parity
        ASSERT_EQ(line, expected);
    }
}

TEST(Cli, ReadsStandardInputWithItsLineBreaks) {
    for (const char* input : {"*A\nAND\n*B\n", "*A\r\nAND\r\n*B\r\n"}) {
        const TRun r = RunTool({"--format=csv"}, input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "№,*A,*B,F\r\n1),0,0,0\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,1\r\n");
    }
    // A lone CR joins nothing: it is part of the word, here of a name.
    EXPECT_NE(RunTool({}, "*A\rAND *B").err.find("содержащей строку \"AND\"."), std::string::npos);
}

TEST(Cli, RefusesWithTheMessageAndMarksTheUnknownWord) {
    const struct {
        std::vector<std::string> args;
        const char* input;
        const char* err;
    } cases[] = {
        {{"( *a  & *b )"}, "", "Неизвестный оператор.\n    (*a & *b)\n        ^\n"},
        {{"*Б  или *В"}, "", "Неизвестный оператор.\n    *Б или *В\n       ^^^\n"},
        {{"--", "-> *A"}, "", "Выражение составленно неверно.\n"},
        {{}, "*A\n AND\n", "Выражение составленно неверно.\n"},
        {{"(*A"}, "", "Количество открывающих скобок не равно количеству закрывающих.\n"},
        {{}, "", "Пустое выражение.\n"},
        {{"*COLOR"}, "",
         "Логическая переменная имеет не допустимое имя.\nДля устранения ошибки измените имя "
         "переменной,\nсодержащей строку \"OR\".\n"},
        {{"*A AND 😀"}, "",
         "Выражение содержит недопустимый символ «😀» (U+1F600).\n"
         "В выражении можно использовать только символы кодировки Windows-1251.\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(Cli, ReportsUsageErrorsWithStatusTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--format=json", "TRUE"}, {"--verbose"}, {"*A", "*B"}}) {
        const TRun r = RunTool(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Использование: tavrel-cli"), std::string::npos);
    }
    const TRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Использование: tavrel-cli", 0), 0u);
}

TEST(Cli, ReportsAFullDevice) {
    const TRun r = RunTool({"*A OR *B"}, "", TSink::DevFull);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("не удалось записать таблицу"), std::string::npos);
}

}  // namespace
