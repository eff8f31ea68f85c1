// Functions not defined everywhere, functions by their row numbers, and
// every basis of a system, as scripts see them. Expected texts are worked
// out by hand from the definitions.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

// Every usage error in these tests ends with this help line, so each expected stderr is the
// refusal message, a newline, and then this text.
const std::string kMore = "Подробнее: tavrel-cli --help\n";

// A "-" is a row of its own in every format; --only keeps the defined rows
// of its value.
TEST(FreeRowsCli, ShowDashInEveryFormat) {
    // Each case gives the arguments, an optional standard input and the exact stdout. "1-01" holds
    // four values, which makes two variables *X1 and *X2, and row k+1 carries the digits of k. Row
    // 2 (01) is free and appears as "-" in every format. With --only=0 only row 3 stays. The
    // vector "--" has two values, so one variable, and no row equals 1, which leaves just the
    // header.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> input;
        const char* out;
    } cases[] = {
        {{"--vector=1-01"},
         {},
         "№  *X1 *X2 F\n1) 0   0   1\n2) 0   1   -\n3) 1   0   0\n4) 1   1   1\n"},
        {{"--vector=1-01", "--format=csv"},
         {},
         "№,*X1,*X2,F\r\n1),0,0,1\r\n2),0,1,-\r\n3),1,0,0\r\n4),1,1,1\r\n"},
        {{"--vector=1-01", "--format=tsv"},
         {},
         "№\t*X1\t*X2\tF\n1)\t0\t0\t1\n2)\t0\t1\t-\n3)\t1\t0\t0\n4)\t1\t1\t1\n"},
        {{"--vector=1-01", "--format=markdown"},
         {},
         "| № | *X1 | *X2 | F |\n| --- | --- | --- | --- |\n| 1) | 0 | 0 | 1 |\n"
         "| 2) | 0 | 1 | - |\n| 3) | 1 | 0 | 0 |\n| 4) | 1 | 1 | 1 |\n"},
        {{"--vector=1-01", "--format=html"},
         {},
         "<table>\n<tr><th>№</th><th>*X1</th><th>*X2</th><th>F</th></tr>\n"
         "<tr><td>1)</td><td>0</td><td>0</td><td>1</td></tr>\n"
         "<tr><td>2)</td><td>0</td><td>1</td><td>-</td></tr>\n"
         "<tr><td>3)</td><td>1</td><td>0</td><td>0</td></tr>\n"
         "<tr><td>4)</td><td>1</td><td>1</td><td>1</td></tr>\n</table>\n"},
        {{"--vector=1-01", "--format=latex"},
         {},
         "\\begin{longtable}{r|cc|c}\n\\textnumero{} & *X1 & *X2 & F \\\\\n\\hline\n\\endhead\n"
         "1) & 0 & 0 & 1 \\\\\n2) & 0 & 1 & - \\\\\n3) & 1 & 0 & 0 \\\\\n4) & 1 & 1 & 1 \\\\\n"
         "\\end{longtable}\n"},
        {{"--vector=1-01", "--only=1"}, {}, "№  *X1 *X2 F\n1) 0   0   1\n4) 1   1   1\n"},
        {{"--vector=1-01", "--only=0"}, {}, "№  *X1 *X2 F\n3) 1   0   0\n"},
        {{"--vector=--", "--only=1"}, {}, "№  *X1 F\n"},
        {{"--vector=1-01", "--vars=*P,*Q", "--symbols"},
         {},
         "№  P Q F\n1) 0 0 1\n2) 0 1 -\n3) 1 0 0\n4) 1 1 1\n"},
        {{"--vector=-"},
         "-1_0 -\n",
         "№  *X1 *X2 F\n1) 0   0   -\n2) 0   1   1\n3) 1   0   0\n4) 1   1   -\n"},
        {{"--vector=-"}, "-", "№  F\n1) -\n"},
    };
    // Every case must succeed with status 0 and empty stderr. With --vector=- the vector comes
    // from standard input: in "-1_0 -\n" the underscore, space and newline are passed over, giving
    // -10-. A lone "-" has one value, so the table has no variable columns and one row.
    for (const auto& c : cases) {
        // A case with no input runs with empty standard input.
        const TRun r = RunTool(c.args, c.input.value_or(""));
        EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
        EXPECT_EQ(r.out, c.out) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err, "");
    }
}

// Only the table takes free rows; the answers that need every row say so
// and point to what does take them.
TEST(FreeRowsCli, AnswersThatNeedEveryRowRefuse) {
    // The shared tail of each refusal names row 2 because that is the first free row in every
    // case. "1-01" and the stdin "1--1" have "-" at place 2, and --dont-care=1 is row number 1,
    // which is table row 2.
    const std::string why =
        " нужны значения во всех строках, а строка 2 свободна («-»); со свободными строками "
        "строится таблица, а --solve минимизирует dnf, cnf и karnaugh, доопределяя их как "
        "выгоднее\n";
    // Cases carry a plain input string and the full expected stderr. A refusal must give status 2
    // and print nothing to stdout.
    const struct {
        std::vector<std::string> args;
        std::string input, err;
    } cases[] = {
        {{"--vector=1-01", "--summary"}, "", "tavrel-cli: для --summary" + why + kMore},
        {{"--vector=-", "--summary", "--format=json"},
         "1--1\n",
         "tavrel-cli: для --summary" + why + kMore},
        {{"--vector=1-01", "--equiv=*X1"}, "", "tavrel-cli: для --equiv" + why + kMore},
        {{"--minterms=0", "--dont-care=1", "--summary"},
         "",
         "tavrel-cli: для --summary" + why + kMore},
        {{"--system", "--vector=1-01"},
         "",
         "tavrel-cli: с --system функции задаются выражениями и определены во всех строках; "
         "вектор со свободными строками («-») строит таблицу, а --solve минимизирует dnf, cnf и "
         "karnaugh, доопределяя их\n" +
             kMore},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // A character other than 0, 1 or "-" is refused with its 1-based place: in "1x01" the "x"
    // stands at place 2.
    const TRun x = RunTool({"--vector=1x01"});
    EXPECT_EQ(x.status, 2);
    EXPECT_EQ(x.err,
              "tavrel-cli: в векторе значений допустимы только цифры 0 и 1 и «-» для свободной "
              "строки, а на месте 2 стоит «x»\n" +
                  kMore);
}

// Row number k is row k + 1 of the table: its digits read in binary.
TEST(NumbersCli, MakeTheVectorTheySay) {
    // The largest number, 7, needs three digits, so there are 8 rows, and number k fills row k+1.
    // For example, don't-care 3 (011) becomes "-" on row 4, and minterm 5 (101) becomes 1 on row
    // 6.
    const TRun sigma = RunTool({"--minterms=0,1,2,5,6,7", "--dont-care=3,4"});
    EXPECT_EQ(sigma.status, 0) << sigma.err;
    EXPECT_EQ(sigma.out,
              "№  *X1 *X2 *X3 F\n1) 0   0   0   1\n2) 0   0   1   1\n3) 0   1   0   1\n"
              "4) 0   1   1   -\n5) 1   0   0   -\n6) 1   0   1   1\n7) 1   1   0   1\n"
              "8) 1   1   1   1\n");

    // Each the same run as the vector written out by hand.
    const struct {
        // Each pair must produce identical output. --maxterms=3,4: the 4 needs three digits, so 8
        // rows with zeros at places 3 and 4, giving 11100111. "--maxterms= 0 , 3" allows spaces
        // around numbers; 3 needs two digits, and with don't-care 1 the result is 0-10. An empty
        // list still makes one variable, all zeros, for --minterms.
        std::vector<std::string> numbers;
        std::vector<std::string> vector;
    } cases[] = {
        {{"--maxterms=3,4"}, {"--vector=11100111"}},
        {{"--maxterms= 0 , 3", "--dont-care=1"}, {"--vector=0-10"}},
        {{"--minterms=4"}, {"--vector=00001000"}},  // 4 needs three digits
        {{"--minterms=3"}, {"--vector=0001"}},
        {{"--minterms=0"}, {"--vector=10"}},  // at least one variable
        {{"--minterms="}, {"--vector=00"}},
        {{"--maxterms=", "--dont-care=2"}, {"--vector=11-1"}},
        {{"--minterms=1", "--vars=*A,*B,*C"}, {"--vector=01000000", "--vars=*A,*B,*C"}},
        {{"--minterms=0,3", "--vars=*A,*B", "--format=csv", "--only=0"},
         {"--vector=1001", "--vars=*A,*B", "--format=csv", "--only=0"}},
        {{"--minterms=1,2", "--summary"}, {"--vector=0110", "--summary"}},
        {{"--maxterms=0,7", "--summary", "--format=json"},
         {"--vector=01111110", "--summary", "--format=json"}},
        {{"--minterms=1,2", "--equiv=NOT (*X1 <-> *X2)"},
         {"--vector=0110", "--equiv=NOT (*X1 <-> *X2)"}},
    };
    // Only the numbers run's status is checked. Its stdout and stderr must equal the vector run's,
    // so summary, JSON and --equiv outputs are compared as well as tables.
    for (const auto& c : cases) {
        const TRun numbers = RunTool(c.numbers), vector = RunTool(c.vector);
        EXPECT_EQ(numbers.status, 0) << c.numbers[0] << numbers.err;
        EXPECT_EQ(numbers.out, vector.out) << ::testing::PrintToString(c.numbers);
        EXPECT_EQ(numbers.err, vector.err);
    }
}

// Each case gives only the message between "tavrel-cli: " and the help line. For three variables
// the last set is 2^3 − 1 = 7, so 8 is refused. 1073741824 is 2^30, the first number past the
// 30-variable limit. A bare --minterms without "=" is refused before any list is read.
TEST(NumbersCli, RefuseBadLists) {
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"--minterms=1,3,1"}, "в --minterms номер 1 повторён"},
        {{"--minterms=1", "--dont-care=2,2"}, "в --dont-care номер 2 повторён"},
        {{"--minterms=1,3", "--dont-care=3"}, "номер 3 есть и в --minterms, и в --dont-care"},
        {{"--maxterms=0", "--dont-care=0"}, "номер 0 есть и в --maxterms, и в --dont-care"},
        {{"--minterms=8", "--vars=*A,*B,*C"},
         "в --minterms номер 8 больше 7, номера последнего набора для 3 переменных"},
        {{"--minterms=0", "--dont-care=2", "--vars=*A"},
         "в --dont-care номер 2 больше 1, номера последнего набора для 1 переменной"},
        {{"--minterms=1073741824"},
         "в --minterms номер 1073741824 больше 2^30 − 1: таблица строится не более чем для 30 "
         "переменных"},
        {{"--maxterms=99999999999"},
         "в --maxterms «99999999999» — не номер набора: номера — целые числа от 0, через запятую"},
        {{"--minterms=1,-2"},
         "в --minterms «-2» — не номер набора: номера — целые числа от 0, через запятую"},
        {{"--minterms=1,,2"}, "в --minterms между запятыми пропущен номер"},
        {{"--minterms=1", "--maxterms=2"},
         "--minterms и --maxterms нельзя задать вместе: одни задают функцию целиком"},
        {{"--dont-care=1"}, "--dont-care задаётся вместе с --minterms или --maxterms"},
        {{"--minterms=1", "--vector=01"},
         "функция задаётся одним способом: --vector или --minterms"},
        {{"--maxterms=1", "*A"}, "с --maxterms функция задана номерами строк: выражение не нужно"},
        {{"--minterms=1", "--steps"},
         "--steps показывает части выражения, а с --minterms выражения нет"},
        {{"--minterms=1", "--explain=1"},
         "--explain вычисляет строку выражения, а с --minterms выражения нет"},
        {{"--system", "--minterms=1"},
         "с --system функции задаются выражениями: --minterms не нужен"},
        {{"--minterms"}, "значение --minterms пишется через знак «=»: --minterms=…"},
    };
    // The stdin is empty for every case. The expected stderr is assembled the same way
    // ExpectUsageError builds it in the options tests.
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args, "");
        EXPECT_EQ(r.status, 2) << c.why;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tavrel-cli: " + std::string(c.why) + "\n" + kMore);
    }
}

// AND is outside S and L; NOT outside T0, T1 and M; NOR outside every
// class; -> outside T0, S, M and L. So {3}; {1, 2}; {2, 4}, and {1, 4}
// lacks T1; no other set is irredundant.
TEST(SystemBasesCli, ListsEveryBasis) {
    // Four functions of *A and *B are given as separate arguments after "--".
    const std::vector<std::string> system{"*A AND *B", "NOT *A", "NOT (*A OR *B)", "*A -> *B"};
    std::vector<std::string> args{"--system", "--"};
    args.insert(args.end(), system.begin(), system.end());
    const TRun text = RunTool(args);
    EXPECT_EQ(text.status, 0) << text.err;
    // Each function's row marks membership in T0, T1, S, M and L with + or −. The single "Базис"
    // line names {3}, the first basis of the full list.
    EXPECT_EQ(text.out,
              "№   T0  T1  S   M   L   Выражение\n"
              "1   +   +   −   +   −   *A AND *B\n"
              "2   −   −   +   −   +   NOT *A\n"
              "3   −   −   −   −   −   NOT (*A OR *B)\n"
              "4   −   +   −   −   −   *A -> *B\n"
              "Система полна\n"
              "Базис: функция 3\n"
              "Базисы: {3}, {1, 2}, {2, 4}\n");
    // "--format=json" goes in at index 1, just after --system and before "--", so it is still read
    // as an option.
    args.insert(args.begin() + 1, "--format=json");
    // The JSON gives the first basis as "basis" and all of them as "bases". bases_more is false
    // because only three were found.
    const json j = json::parse(RunTool(args).out);
    EXPECT_EQ(j["basis"], json::parse("[3]"));
    EXPECT_EQ(j["bases"], json::parse("[[3], [1, 2], [2, 4]]"));
    EXPECT_EQ(j["bases_more"], false);

    // XOR, AND, TRUE: only all three together.
    const TRun three =
        RunTool({"--system", "--format=json", "NOT (*A <-> *B)", "*A AND *B", "TRUE"});
    // TRUE is the only one outside T0, XOR the only one outside M, and AND the only one outside L.
    // So no proper subset is complete.
    EXPECT_EQ(json::parse(three.out)["bases"], json::parse("[[1, 2, 3]]"));

    // AND and OR both lie in T0, T1 and M, so the system is incomplete. JSON then lists no bases,
    // and text output omits the "Базисы" line entirely.
    const TRun incomplete = RunTool({"--system", "--format=json", "*A AND *B", "*A OR *B"});
    const json none = json::parse(incomplete.out);
    EXPECT_EQ(none["bases"], json::array());
    EXPECT_EQ(none["bases_more"], false);
    EXPECT_EQ(RunTool({"--system", "*A AND *B", "*A OR *B"}).out.find("Базисы"), std::string::npos);
}

// NOT and AND in turn, twelve of each: every pair of one NOT and one AND is
// a basis, 144 of them; the first hundred in order, then the note.
TEST(SystemBasesCli, StopsAtAHundred) {
    // Twelve repeats give 24 functions. NOT sits at odd positions and AND at even ones.
    std::string input;
    for (int i = 0; i < 12; ++i) input += "NOT *A\n*A AND *B\n";
    std::vector<std::pair<int, int>> pairs;  // odd positions are NOT, even AND
    // a + b is odd exactly when one position is odd and the other even, so each pair holds one NOT
    // and one AND: 12 × 12 = 144. Pairs come ordered by first member, then second, which is the
    // order the tool is expected to list them.
    for (int a = 1; a <= 24; ++a)
        for (int b = a + 1; b <= 24; ++b)
            if ((a + b) % 2 == 1) pairs.emplace_back(a, b);
    // ASSERT stops here, because the loop below indexes the first 100 pairs.
    ASSERT_EQ(pairs.size(), 144u);
    std::string line = "Базисы: ";
    json bases = json::array();
    // The same first hundred pairs are built twice: as the text line "{1, 2}, {1, 4}, …" and as a
    // JSON array of pairs.
    for (size_t i = 0; i < 100; ++i) {
        line += (i ? ", {" : "{") + std::to_string(pairs[i].first) + ", " +
                std::to_string(pairs[i].second) + "}";
        bases.push_back({pairs[i].first, pairs[i].second});
    }
    const TRun text = RunTool({"--system"}, input);
    EXPECT_EQ(text.status, 0) << text.err;
    // The block must appear somewhere in stdout, after the class table. The first basis is
    // functions 1 and 2, followed by the hundred and the note that more exist.
    EXPECT_NE(text.out.find("Базис: функции 1 и 2\n" + line +
                            "\nБазисов больше 100, показаны первые 100\n"),
              std::string::npos)
        << text.out;
    // JSON carries exactly the hundred bases and sets bases_more to true instead of printing the
    // note.
    const json j = json::parse(RunTool({"--system", "--format=json"}, input).out);
    EXPECT_EQ(j["bases"], bases);
    EXPECT_EQ(j["bases_more"], true);
}

}  // namespace
