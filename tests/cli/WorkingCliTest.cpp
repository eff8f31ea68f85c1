// The options that show the working, as a script sees them.

#include <gtest/gtest.h>

#include "RunTool.h"

namespace {

using namespace tavrel::test;

// Each case gives the options, the expected exit status and the whole standard output, and every
// case must leave standard error empty. With --only=1 on *A AND *B OR *C the rows kept are 2, 4,
// 6, 7 and 8, each under its number in the full table.
TEST(WorkingCli, PrintsWhatEachOptionAsksFor) {
    const struct {
        // Printed with every failure to tell the cases apart.
        const char* name;
        // In "vars in another order" the names *b, *Z, *a are written upper case as *B, *Z, *A,
        // and the fictitious *Z doubles the table to 8 rows. F = *A AND NOT *B is 1 only in rows 2
        // and 4, where *A = 1 and *B = 0.
        std::vector<std::string> args;
        // 0 for a finished run, 4 when --equiv finds the expressions not equivalent. In "every
        // difference over the union" the variables are *A, *C, and row 3 (*A = 1, *C = 0) is the
        // only row where *A and *C AND *A differ.
        int status;
        // Expected standard output byte for byte; CSV rows end in CR LF. A null here would skip
        // the comparison, though every case sets it.
        const char* out;
    } cases[] = {
        {"steps as a table",
         {"--steps", "*A -> NOT *B"},
         0,
         "№  *A *B NOT *B F\n1) 0  0  1      1\n2) 0  1  0      1\n3) 1  0  1      1\n"
         "4) 1  1  0      0\n"},
        {"steps as csv",
         {"--steps", "--format=csv", "(*A OR *B) -> NOT *C"},
         0,
         "№,*A,*B,*C,*A OR *B,NOT *C,F\r\n1),0,0,0,0,1,1\r\n2),0,0,1,0,0,1\r\n3),0,1,0,1,1,1\r\n"
         "4),0,1,1,1,0,0\r\n5),1,0,0,1,1,1\r\n6),1,0,1,1,0,0\r\n7),1,1,0,1,1,1\r\n"
         "8),1,1,1,1,0,0\r\n"},
        {"steps as markdown",
         {"--steps", "--format=markdown", "NOT *A"},
         0,
         "| № | *A | F |\n| --- | --- | --- |\n| 1) | 0 | 1 |\n| 2) | 1 | 0 |\n"},
        {"steps as tsv",
         {"--steps", "--format=tsv", "NOT TRUE OR *A"},
         0,
         "№\t*A\tNOT TRUE\tF\n1)\t0\t0\t0\n2)\t1\t0\t1\n"},
        {"steps as html, the arrow escaped",
         {"--steps", "--format=html", "(*A -> *B) -> *A"},
         0,
         "<table>\n<tr><th>№</th><th>*A</th><th>*B</th><th>*A -&gt; *B</th><th>F</th></tr>\n"
         "<tr><td>1)</td><td>0</td><td>0</td><td>1</td><td>0</td></tr>\n"
         "<tr><td>2)</td><td>0</td><td>1</td><td>1</td><td>0</td></tr>\n"
         "<tr><td>3)</td><td>1</td><td>0</td><td>0</td><td>1</td></tr>\n"
         "<tr><td>4)</td><td>1</td><td>1</td><td>1</td><td>1</td></tr>\n</table>\n"},
        {"steps as latex, a column group of their own",
         {"--steps", "--format=latex", "NOT *A AND *A"},
         0,
         "\\begin{longtable}{r|c|c|c}\n\\textnumero{} & *A & NOT *A & F \\\\\n\\hline\n\\endhead\n"
         "1) & 0 & 1 & 0 \\\\\n2) & 1 & 0 & 0 \\\\\n\\end{longtable}\n"},
        {"only ones keep their numbers",
         {"--only=1", "--format=csv", "*A AND *B OR *C"},
         0,
         "№,*A,*B,*C,F\r\n2),0,0,1,1\r\n4),0,1,1,1\r\n6),1,0,1,1\r\n7),1,1,0,1\r\n"
         "8),1,1,1,1\r\n"},
        {"only zeros with steps",
         {"--only=0", "--steps", "--format=csv", "*A AND *B OR *C"},
         0,
         "№,*A,*B,*C,*A AND *B,F\r\n1),0,0,0,0,0\r\n3),0,1,0,0,0\r\n5),1,0,0,0,0\r\n"},
        {"only, and no row has it", {"--only=0", "--format=csv", "TRUE"}, 0, "№,F\r\n"},
        {"only, labels grown past a power of ten",
         {"--only=1", "--format=csv", "*A AND *B AND *C AND *D"},
         0,
         "№,*A,*B,*C,*D,F\r\n16),1,1,1,1,1\r\n"},
        {"vars in another order, with a fictitious one",
         {"--vars=*b,*Z,*a", "--format=csv", "*A AND NOT *B"},
         0,
         "№,*B,*Z,*A,F\r\n1),0,0,0,0\r\n2),0,0,1,1\r\n3),0,1,0,0\r\n4),0,1,1,1\r\n"
         "5),1,0,0,0\r\n6),1,0,1,0\r\n7),1,1,0,0\r\n8),1,1,1,0\r\n"},
        // Spaces only set the names apart, and a name that begins with a
        // letter may go without its "*".
        {"vars with spaces and names without a star",
         {"--vars=b, *Z ,\ta", "--format=csv", "*A AND NOT *B"},
         0,
         "№,*B,*Z,*A,F\r\n1),0,0,0,0\r\n2),0,0,1,1\r\n3),0,1,0,0\r\n4),0,1,1,1\r\n"
         "5),1,0,0,0\r\n6),1,0,1,0\r\n7),1,1,0,0\r\n8),1,1,1,0\r\n"},
        {"vars in Russian without stars",
         {"--vars=б, а", "--format=csv", "*а -> *Б"},
         0,
         "№,*Б,*А,F\r\n1),0,0,1\r\n2),0,1,0\r\n3),1,0,1\r\n4),1,1,1\r\n"},
        {"vars in Russian, case ignored",
         {"--vars=*б,*А", "--format=csv", "*а -> *Б"},
         0,
         "№,*Б,*А,F\r\n1),0,0,1\r\n2),0,1,0\r\n3),1,0,1\r\n4),1,1,1\r\n"},
        {"vars name the vector's columns",
         {"--vars=*P,*Q", "--vector=0001", "--format=csv"},
         0,
         "№,*P,*Q,F\r\n1),0,0,0\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,1\r\n"},
        // Over *B, *A the column is 0100: row 2 alone is 1, so T0 holds; T1
        // fails in row 4, S in the opposite rows 1 and 4, M from row 2 to 4
        // as *B grows; F = *A ⊕ *B·*A; the dual ¬F(¬x) is 1101.
        {"vars with the summary",
         {"--vars=*B,*A", "--summary", "--format=json", "*A AND NOT *B"},
         0,
         "{\"variables\":[\"*B\",\"*A\"],\"rows\":4,\"ones\":1,\"class\":\"satisfiable\","
         "\"vector\":\"0100\",\"sdnf\":\"NOT *B AND *A\",\"sknf\":\"(*B OR *A) AND (NOT *B OR *A) "
         "AND (NOT *B OR NOT "
         "*A)\",\"zhegalkin\":[[\"*A\"],[\"*B\",\"*A\"]],\"zhegalkin_degree\":2,\"dual_vector\":"
         "\"1101\",\"dual_formula\":\"*A OR NOT "
         "*B\",\"post\":{\"T0\":{\"holds\":true},\"T1\":{\"holds\":false,\"witness\":[4],\"witness_"
         "sets\":[3]},\"S\":{\"holds\":false,\"witness\":[1,4],\"witness_sets\":[0,3]},\"M\":{"
         "\"holds\":false,\"witness\":[2,4],\"witness_sets\":[1,3]},\"L\":{\"holds\":false,"
         "\"witness\":[\"*B\",\"*A\"]}},\"complete\":false,\"essential\":[{\"variable\":\"*B\","
         "\"witness\":[2,4],\"witness_sets\":[1,3]},{\"variable\":\"*A\",\"witness\":[1,2],"
         "\"witness_sets\":[0,1]}],\"fictitious\":[],\"prime_implicants\":[\"NOT *B AND "
         "*A\"],\"min_dnf\":\"NOT *B AND *A\",\"min_cnf\":\"NOT *B AND *A\",\"min_dnf_all\":[\"NOT "
         "*B AND *A\"],\"min_dnf_more\":false,\"min_cnf_all\":[\"NOT *B AND "
         "*A\"],\"min_cnf_more\":false}\n"},
        {"explain",
         {"--explain=6", "(*A OR *B) -> NOT *c"},
         0,
         "Строка 6: *A = 1, *B = 0, *C = 1\n(*A OR *B) -> NOT *C\n(1 OR 0) -> NOT 1\n1 -> NOT 1\n"
         "1 -> 0\n0\n"},
        {"explain in the order of vars",
         {"--explain=2", "--vars=*B,*A", "*A AND NOT *B"},
         0,
         "Строка 2: *B = 0, *A = 1\n*A AND NOT *B\n1 AND NOT 0\n1 AND 1\n1\n"},
        {"explain without variables",
         {"--explain=1", "NOT FALSE"},
         0,
         "Строка 1: переменных нет\nNOT FALSE\nNOT 0\n1\n"},
        {"every difference",
         {"--equiv=*A OR *B", "--all", "*A <-> *B"},
         4,
         "Выражения не равносильны.\nПеременные: *A, *B\n"
         "Различие — строка 1 (*A = 0, *B = 0): ВЫРАЖЕНИЕ = 1, ВЫРАЖЕНИЕ2 = 0\n"
         "Различие — строка 2 (*A = 0, *B = 1): ВЫРАЖЕНИЕ = 0, ВЫРАЖЕНИЕ2 = 1\n"
         "Различие — строка 3 (*A = 1, *B = 0): ВЫРАЖЕНИЕ = 0, ВЫРАЖЕНИЕ2 = 1\n"},
        {"every difference over the union, the second in its order",
         {"--equiv=*C AND *A", "--all", "--format=json", "*A"},
         4,
         "{\"equivalent\":false,\"variables\":[\"*A\",\"*C\"],\"row\":3,\"first\":1,"
         "\"second\":0,\"rows\":[{\"row\":3,\"first\":1,\"second\":0}]}\n"},
        {"no difference",
         {"--equiv=NOT *A OR *B", "--all", "--format=json", "*A -> *B"},
         0,
         "{\"equivalent\":true,\"variables\":[\"*A\",\"*B\"],\"rows\":[]}\n"},
        {"every difference in the order of vars",
         {"--equiv=*B", "--all", "--vars=*B,*A", "*A"},
         4,
         "Выражения не равносильны.\nПеременные: *B, *A\n"
         "Различие — строка 2 (*B = 0, *A = 1): ВЫРАЖЕНИЕ = 1, ВЫРАЖЕНИЕ2 = 0\n"
         "Различие — строка 3 (*B = 1, *A = 0): ВЫРАЖЕНИЕ = 0, ВЫРАЖЕНИЕ2 = 1\n"},
    };
    // With --steps each inner operation gets a column between the variables and F. For *A -> NOT
    // *B the NOT *B column reads 1, 0, 1, 0 over rows 1 to 4, and F is 0 only in row 4.
    for (const auto& c : cases) {
        // --explain=6 over *A, *B, *C takes row 6, that is *A = 1, *B = 0, *C = 1, and rewrites
        // the expression one operation at a time down to 0; the lower-case *c is shown as *C.
        const TRun r = RunTool(c.args);
        // Standard error is printed with a wrong status to show why the run ended.
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        if (c.out) {
            EXPECT_EQ(r.out, c.out) << c.name;
        }
        // No case here writes to standard error, not even the ones that exit with 4.
        EXPECT_EQ(r.err, "") << c.name;
    }
}

// Each case must fail with nothing on standard output: status 1 when the text does not read as a
// formula, 2 when the options are misused. For --explain=5 on *A AND *B the table has 4 rows, so
// the message names the range 1 to 4.
TEST(WorkingCli, RefusesWithTheRightStatus) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        // A fragment searched for in standard error, so the wording around it may change without
        // breaking the case.
        const char* why;
    } cases[] = {
        {"steps of a text that is no formula",
         {"--steps", "*\"5\" AND 5"},
         1,
         "не читается как формула"},
        {"explain of a text that is no formula",
         {"--explain=1", "*\"&\" OR *A & *B"},
         1,
         "не читается как формула"},
        {"explain row 0", {"--explain=0", "*A"}, 2, "от 1 до 2, а не «0»"},
        {"explain past the last row", {"--explain=5", "*A AND *B"}, 2, "от 1 до 4, а не «5»"},
        {"explain of no number", {"--explain=two", "*A"}, 2, "от 1 до 2, а не «two»"},
        {"explain with a vector", {"--explain=1", "--vector=01"}, 2, "с --vector выражения нет"},
        {"explain with a format", {"--explain=1", "--format=csv", "*A"}, 2, "без --summary"},
        {"explain with steps", {"--explain=1", "--steps", "*A"}, 2, "без --summary"},
        {"steps with a vector", {"--steps", "--vector=01"}, 2, "с --vector выражения нет"},
        {"steps with the summary", {"--steps", "--summary", "*A"}, 2, "только для таблицы"},
        {"only with equiv", {"--only=1", "--equiv=*A", "*A"}, 2, "только для таблицы"},
        {"only of another digit", {"--only=2", "*A"}, 2, "--only бывает =0 или =1, а не «2»"},
        {"all without equiv", {"--all", "*A"}, 2, "--all действует только вместе с --equiv"},
        {"explain without its number", {"--explain", "*A"}, 2, "пишется через знак «=»"},
        {"vars lacking a variable", {"--vars=*A", "*A OR *B"}, 2, "нет переменной *B"},
        {"vars lacking one of the second",
         {"--vars=*A", "--equiv=*B", "*A"},
         2,
         "нет переменной *B"},
        {"vars repeating a name", {"--vars=*A,*a", "*A"}, 2, "*a названа дважды"},
        {"vars with a word that is no variable", {"--vars=*A,1B", "*A"}, 2, "«1B» — не имя"},
        {"vars with a name left empty",
         {"--vars=*A, ,*B", "*A"},
         2,
         "между запятыми пропущено имя"},
        {"vars with an operator word", {"--vars=*NOTE", "*A"}, 2, "«*NOTE» — не имя"},
        {"vars empty", {"--vars=", "*A"}, 2, "не названо ни одной переменной"},
        {"vars for a vector of another length",
         {"--vars=*A", "--vector=0110"},
         2,
         "в --vars 1 имён, а вектор длины 4"},
    };
    // The vars cases check several rules. --vars must cover every variable of both expressions and
    // name none twice, with case ignored as *A and *a show. It must also match a vector's length:
    // one name gives 2 rows, but a vector of length 4 needs 2 names.
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        // A refusal must print no table and no answer.
        EXPECT_EQ(r.out, "") << c.name;
        // find returns npos when the fragment is absent, which fails the EXPECT_NE.
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.name << "\n" << r.err;
    }
}

}  // namespace
