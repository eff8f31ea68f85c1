// The command-line contract, as scripts see it: run the real tool, look at
// its exit status and both output streams.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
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
        {{"--format=markdown", "*a\tb"},
         "| № | *A^IB | F |\n| --- | --- | --- |\n| 1) | 0 | 0 |\n| 2) | 1 | 1 |\n"},
        {{"--format=csv", "*\"a,b\" AND *c"},
         "№,\"*\"\"A,B\"\"\",*C,F\r\n1),0,0,0\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,1\r\n"},
        // A lone CR in a name would end the row in a reader and move a
        // terminal's cursor: it is shown as the terminal's escape.
        {{"--format=csv", "*a\rb"}, "№,*A\\x0dB,F\r\n1),0,0\r\n2),1,1\r\n"},
        {{"TRUE"}, "№  F\n1) 1\n"},
        {{"--format=csv", "*\"5\" AND 5"}, "№,\"*\"\"5\"\"\",F\r\n1),0,0\r\n2),1,5\r\n"},
        {{"--format=tsv", "*A -> NOT *B"},
         "№\t*A\t*B\tF\n1)\t0\t0\t1\n2)\t0\t1\t1\n3)\t1\t0\t1\n4)\t1\t1\t0\n"},
        // A tab inside a name would split the cell.
        {{"--format=tsv", "*a\tb"}, "№\t*A\\x09B\tF\n1)\t0\t0\n2)\t1\t1\n"},
        {{"--format=html", "*\"<&>\" OR *A"},
         "<table>\n<tr><th>№</th><th>*&quot;&lt;&amp;&gt;&quot;</th><th>*A</th><th>F</th></tr>\n"
         "<tr><td>1)</td><td>0</td><td>0</td><td>0</td></tr>\n"
         "<tr><td>2)</td><td>0</td><td>1</td><td>1</td></tr>\n"
         "<tr><td>3)</td><td>1</td><td>0</td><td>1</td></tr>\n"
         "<tr><td>4)</td><td>1</td><td>1</td><td>1</td></tr>\n</table>\n"},
        {{"--format=latex", "*a#$%&_{}~^\\<>|z"},
         "\\begin{longtable}{r|c|c}\n"
         "\\textnumero{} & *A\\#\\$\\%\\&\\_\\{\\}\\textasciitilde{}\\textasciicircum{}"
         "\\textbackslash{}\\textless{}\\textgreater{}\\textbar{}Z & F \\\\\n"
         "\\hline\n\\endhead\n1) & 0 & 0 \\\\\n2) & 1 & 1 \\\\\n\\end{longtable}\n"},
        // A control character is shown as ^ and its letter, which may itself need escaping.
        {{"--format=latex", "*a\x1c"},
         "\\begin{longtable}{r|c|c}\n\\textnumero{} & *A\\textasciicircum{}\\textbackslash{} & F "
         "\\\\\n"
         "\\hline\n\\endhead\n1) & 0 & 0 \\\\\n2) & 1 & 1 \\\\\n\\end{longtable}\n"},
        {{"--format=latex", "FALSE"},
         "\\begin{longtable}{r|c}\n\\textnumero{} & F \\\\\n\\hline\n\\endhead\n1) & 0 "
         "\\\\\n\\end{longtable}\n"},
        {{"--vector=0110", "--format=csv"},
         "№,*X1,*X2,F\r\n1),0,0,0\r\n2),0,1,1\r\n3),1,0,1\r\n4),1,1,0\r\n"},
        {{"--vector=1"}, "№  F\n1) 1\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// --bom puts the UTF-8 mark before the CSV and changes nothing else.
TEST(Cli, WritesTheByteOrderMarkOnlyWhenAsked) {
    const std::vector<std::vector<std::string>> tables = {
        {"--format=csv", "*Ёж -> NOT *B"},
        {"--format=csv", "--steps", "--only=1", "*A OR NOT *B"},
        {"--vector=0110", "--format=csv"},
    };
    for (const auto& args : tables) {
        const TRun plain = RunTool(args);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out.rfind("№,", 0), 0u) << plain.out;
        auto marked = args;
        marked.insert(marked.begin() + 1, "--bom");
        const TRun r = RunTool(marked);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "\xEF\xBB\xBF" + plain.out);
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

// Nobody is going to type an expression at a prompt the tool never shows.
TEST(Cli, ShowsHowToCallItWhenTheInputIsATerminal) {
    const char* const one =
        "tavrel-cli: не задано ВЫРАЖЕНИЕ: дайте его аргументом или на стандартный ввод\n"
        "Подробнее: tavrel-cli --help\n";
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{}, one},
        {{"--summary"}, one},
        {{"--convert"}, one},
        {{"--system"},
         "tavrel-cli: не заданы выражения: дайте их аргументами или на стандартный ввод\n"
         "Подробнее: tavrel-cli --help\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args, std::nullopt, TSink::Capture, TSource::Terminal);
        EXPECT_FALSE(r.hung);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // An expression on the command line needs no input at all.
    EXPECT_EQ(RunTool({"TRUE"}, std::nullopt, TSink::Capture, TSource::Terminal).status, 0);
}

TEST(Cli, RefusesWithTheMessageAndMarksTheUnknownWord) {
    const struct {
        std::vector<std::string> args;
        const char* input;
        const char* err;
    } cases[] = {
        {{"( *a  & *b )"},
         "",
         "Неизвестный оператор.\n    (*a & *b)\n        ^\n"
         "Подсказка: вместо «&» пишите AND или задайте --notation=textbook.\n"},
        {{"*Б  или *В"}, "", "Неизвестный оператор.\n    *Б или *В\n       ^^^\n"},
        {{"xor *a"}, "", "Неизвестный оператор.\n    xor *a\n    ^^^\n"},  // the first column
        {{"--", "-> *A"}, "", "Выражение составленно неверно.\n"},
        {{}, "*A\n AND\n", "Выражение составленно неверно.\n"},
        {{"(*A"}, "", "Количество открывающих скобок не равно количеству закрывающих.\n"},
        {{}, "", "Пустое выражение.\n"},
        {{"*COLOR"},
         "",
         "Логическая переменная имеет не допустимое имя.\nДля устранения ошибки измените имя "
         "переменной,\nсодержащей строку \"OR\".\n"},
        {{"*A AND 😀"},
         "",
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
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"--format=json", "TRUE"},
         "формат «json» бывает только с --summary, --equiv или --system"},
        {{"--format=text", "TRUE"},
         "формат «text» бывает только с --summary, --equiv или --system"},
        {{"--summary", "--format=csv", "TRUE"},
         "с --summary формат бывает text или json, а не «csv»"},
        {{"--equiv=*A", "--format=html", "*A"}, "с --equiv формат бывает text или json"},
        {{"--format=xml", "TRUE"}, "неизвестный формат «xml»"},
        {{"--full", "TRUE"}, "--full действует только вместе с --summary"},
        {{"--summary", "--equiv=*A", "*A"}, "--summary и --equiv нельзя задать вместе"},
        {{"--equiv=*A", "--summary", "*A"}, "--summary и --equiv нельзя задать вместе"},
        {{"--vector=01", "*A"}, "выражение не нужно"},
        {{"--equiv", "*A"}, "значение --equiv пишется через знак «=»"},
        {{"--verbose"}, "неизвестный параметр «--verbose»"},
        {{"*A", "*B"}, "выражение должно быть одним аргументом"},
        {{"--vector="}, "длина вектора значений (0) должна быть степенью двойки"},
        {{"--vector=011"}, "длина вектора значений (3) должна быть степенью двойки"},
        {{"--vector=0120"}, "на месте 3 стоит «2»"},
        {{"--vector=01 "}, "на месте 3 стоит « »"},
        {{"--vector=_0110"}, "на месте 1 стоит «_»"},
        {{"--vector=01 x0"}, "на месте 4 стоит «x»"},
        {{"--vector=01ё1"}, "на месте 3 стоит «ё»"},
        {{"--summary", "--vector=10x"}, "на месте 3 стоит «x»"},
        // The mark is for spreadsheets: no other format and no report takes it.
        {{"--bom", "TRUE"}, "--bom действует только с --format=csv"},
        {{"--bom", "--format=tsv", "TRUE"}, "--bom действует только с --format=csv"},
        {{"--summary", "--bom", "--format=json", "TRUE"}, "--bom действует только с --format=csv"},
        {{"--explain=1", "--bom", "TRUE"}, "--bom действует только с --format=csv"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, 2) << c.why;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("tavrel-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        // One line of the problem and where to read more, not the synopsis.
        EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Подробнее: tavrel-cli --help\n") << r.err;
    }
}

TEST(Cli, PrintsHelpAndVersion) {
    const TRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Использование: tavrel-cli", 0), 0u);
    const TRun version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavrel-cli " TAVREL_VERSION "\n");
}

// Every option --help names is documented in the manual page, and the other
// way round, so that neither falls behind the other.
TEST(Cli, HelpAndManualPageNameTheSameOptions) {
    const auto options = [](std::string text) {
        text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
        std::set<std::string> found;
        const std::regex option(R"(--[a-z]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    std::ifstream page(TAVREL_MAN_PAGE);
    ASSERT_TRUE(page);
    const std::string manual((std::istreambuf_iterator<char>(page)), {});
    EXPECT_EQ(options(RunTool({"--help"}).out), options(manual));
}

TEST(Cli, ReadsTheVectorFromStandardInput) {
    // A file saved on Windows ends its line in CR LF.
    for (const char* input : {"1000\n", "1000\r\n"}) {
        const TRun r = RunTool({"--vector=-", "--format=csv"}, input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "№,*X1,*X2,F\r\n1),0,0,1\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,0\r\n");
    }
}

TEST(Cli, ReportsAFullDevice) {
    const TRun r = RunTool({"*A OR *B"}, "", TSink::DevFull);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("не удалось записать таблицу"), std::string::npos);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--summary", "*A OR *B"},
                                               {"--summary", "--format=json", "*A"},
                                               {"--equiv=*B", "*A"}}) {
        const TRun report = RunTool(args, "", TSink::DevFull);
        EXPECT_EQ(report.status, 3);
        EXPECT_NE(report.err.find("не удалось записать ответ"), std::string::npos) << report.err;
    }
}

// A reader that goes stops the making of the perfect forms by unwinding
// through the analysis: the run still ends quietly. The report here is two
// forms of 2^25 terms of 26 names of a kilobyte, nearly two terabytes,
// which no run finishes within the hang guard unless it stops at the
// closed pipe.
TEST(Cli, StopsALongReportWhenThePipeCloses) {
    const auto name = [](int v) { return "*V" + std::to_string(v) + std::string(1000, '_'); };
    std::string expr = name(1);
    for (int v = 2; v <= 26; ++v) expr += " <-> " + name(v);
    const TRun r = RunTool({"--summary", "--full", expr}, {}, TSink::ClosedPipe);
    EXPECT_FALSE(r.hung);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
