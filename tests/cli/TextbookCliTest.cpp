// What the tool forgives in its input: textbook notation read into the
// language, hints after a refusal written as a book writes it, lists and
// vectors spaced for reading, and a refused line cut to a terminal's width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTool.h"

namespace {

using namespace tavrel::test;

struct TCase {
    std::vector<std::string> args;
    const char* input;  // standard input, or nullptr for none
    int status;
    std::string out, err;
};

void ExpectRuns(const std::vector<TCase>& cases) {
    for (const auto& c : cases) {
        std::string call;
        for (const auto& a : c.args) call += a + " ";
        const TRun r = c.input ? RunTool(c.args, std::string(c.input)) : RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << call << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << call;
        EXPECT_EQ(r.err, c.err) << call;
    }
}

const std::string kMore = "Подробнее: tavrel-cli --help\n";
const std::string kTable2 = "№  *X *Y F\n1) 0  0  %\n2) 0  1  %\n3) 1  0  %\n4) 1  1  %\n";

// The table over *X, *Y with the value column `f`, row 1 first.
std::string TableXY(const char* f) {
    std::string t = kTable2;
    for (const char* d = f; *d; ++d) t[t.find('%')] = *d;
    return t;
}

const char* const kUnranked =
    "» стоит рядом с другой операцией без скобок, а книги связывают такую запись по-разному: "
    "поставьте скобки.\n";

TEST(TextbookCli, ConvertsAndBuildsFromTheBooksSymbols) {
    ExpectRuns({
        {{"--convert", "(x ⊕ y) ∨ x̄z → y₁ | z"},
         nullptr,
         1,
         "",
         std::string("Знак «|") + kUnranked + "    (x ⊕ y) ∨ x̄z → y₁ | z\n" +
             "                      ^\n"},
        {{"--convert", "(x ⊕ y) ∨ x̄z → (y₁ | z)"},
         nullptr,
         0,
         "(NOT (*X <-> *Y)) OR NOT *X AND *Z -> (NOT (*Y1 AND *Z))\n",
         ""},
        {{"--convert"}, "¬(x1x2)\n∨ 0\n", 0, "NOT (*X1 AND *X2) OR FALSE\n", ""},
        {{"--convert", "--", "x ∧"}, nullptr, 1, "", "После «∧» нет операнда.\n    x ∧\n      ^\n"},
        {{"--convert", "x ∧ \xff"}, nullptr, 2, "", "Текст не в кодировке UTF-8.\n"},
        // The table, the comparison and the system see the language's text.
        {{"--notation=textbook", "x → y"}, nullptr, 0, TableXY("1101"), ""},
        {{"--notation=textbook", "--format=csv"},
         "x ↓ y",
         0,
         "№,*X,*Y,F\r\n1),0,0,1\r\n2),0,1,0\r\n3),1,0,0\r\n4),1,1,0\r\n",
         ""},
        {{"--notation=textbook", "--equiv=x' ∨ y", "x ⇒ y"},
         nullptr,
         0,
         "Выражения равносильны.\nПеременные: *X, *Y\n",
         ""},
        {{"--notation=textbook", "--equiv=x ~ y", "x ⊕ y"},
         nullptr,
         4,
         "Выражения не равносильны.\nПеременные: *X, *Y\n"
         "Первое различие — строка 1 (*X = 0, *Y = 0): ВЫРАЖЕНИЕ = 0, ВЫРАЖЕНИЕ2 = 1\n",
         ""},
        {{"--notation=textbook", "--equiv=x ∨ y ⊕ x", "x"},
         nullptr,
         1,
         "",
         std::string("ВЫРАЖЕНИЕ2 (--equiv):\nЗнак «⊕") + kUnranked +
             "    x ∨ y ⊕ x\n          ^\n"},
        // Every polynomial the tool prints reads back.
        {{"--notation=textbook", "--equiv=1 ⊕ A ⊕ A·B", "A → B"},
         nullptr,
         0,
         "Выражения равносильны.\nПеременные: *A, *B\n",
         ""},
        {{"--notation=textbook", "--equiv=x", "x +"},
         nullptr,
         1,
         "",
         "ВЫРАЖЕНИЕ:\nПосле «+» нет операнда.\n    x +\n      ^\n"},
        {{"--notation=textbook", "--system", "x | y", "xy"},
         nullptr,
         0,
         "№   T0  T1  S   M   L   Выражение\n"
         "1   −   −   −   −   −   NOT (*X AND *Y)\n"
         "2   +   +   −   +   −   *X AND *Y\n"
         "Система полна\nБазис: функция 1\nБазисы: {1}\n",
         ""},
        {{"--notation=textbook", "--system"},
         "x\nx ⊕\n",
         1,
         "",
         "Выражение 2:\nПосле «⊕» нет операнда.\n    x ⊕\n      ^\n"},
        // The language's own text is no textbook formula.
        {{"--notation=textbook", "*A AND *B"},
         nullptr,
         1,
         "",
         "В книжной записи «*» — знак «и»: имя переменной пишется без звёздочки.\n"
         "    *A AND *B\n    ^\n"},
        {{"--convert", "--summary", "x"},
         nullptr,
         2,
         "",
         "tavrel-cli: --summary и --convert нельзя задать вместе\n" + kMore},
        {{"--convert", "--vars=x", "x"},
         nullptr,
         2,
         "",
         "tavrel-cli: --convert только переводит выражение: другие параметры с ним не нужны\n" +
             kMore},
        {{"--notation=books", "x"},
         nullptr,
         2,
         "",
         "tavrel-cli: запись бывает только --notation=textbook, а не «books»\n" + kMore},
        {{"--notation", "x"},
         nullptr,
         2,
         "",
         "tavrel-cli: значение --notation пишется через знак «=»: --notation=…\n" + kMore},
        {{"--notation=textbook", "--vector=0110"},
         nullptr,
         2,
         "",
         "tavrel-cli: --notation=textbook читает выражение, а с --vector выражения нет\n" + kMore},
    });
}

// A word the language does not know, written as a book would write it:
// one more line names the fix.
TEST(TextbookCli, HintsAtTheFixForABooksSymbolOrABareName) {
    const std::string unknown = "Неизвестный оператор.\n";
    const std::string tail = " или задайте --notation=textbook.\n";
    const std::string badChar =
        "В выражении можно использовать только символы кодировки Windows-1251.\n";
    ExpectRuns({
        {{"*A → *B"},
         nullptr,
         1,
         "",
         "Выражение содержит недопустимый символ «→» (U+2192).\n" + badChar +
             "Подсказка: вместо «→» пишите ->" + tail},
        {{"*A ⊕ *B"},
         nullptr,
         1,
         "",
         "Выражение содержит недопустимый символ «⊕» (U+2295).\n" + badChar +
             "Подсказка: x ⊕ y пишется NOT (*X <-> *Y)" + tail},
        {{"*A + *B"},
         nullptr,
         1,
         "",
         unknown + "    *A + *B\n       ^\nПодсказка: вместо «+» пишите OR" + tail},
        {{"*A => *B"},
         nullptr,
         1,
         "",
         unknown + "    *A => *B\n       ^^\nПодсказка: вместо «=>» пишите ->" + tail},
        {{"*A | *B"},
         nullptr,
         1,
         "",
         unknown + "    *A | *B\n       ^\nПодсказка: x | y пишется NOT (*X AND *Y)" + tail},
        {{"¬*A"},
         nullptr,
         1,
         "",
         unknown + "    ¬*A\n    ^^^\nПодсказка: вместо «¬» пишите NOT" + tail},
        {{"*A ~ *B"},
         nullptr,
         1,
         "",
         unknown + "    *A ~ *B\n       ^\nПодсказка: вместо «~» пишите <->" + tail},
        {{"~ *B"},
         nullptr,
         1,
         "",
         unknown + "    ~ *B\n    ^\nПодсказка: вместо «~» пишите NOT" + tail},
        {{"*A OR 1"},
         nullptr,
         1,
         "",
         unknown + "    *A OR 1\n          ^\nПодсказка: вместо «1» пишите TRUE" + tail},
        {{"x AND *Y"},
         nullptr,
         1,
         "",
         unknown + "    x AND *Y\n    ^\nПодсказка: имя переменной начинается с «*»: *X вместо x, "
                   "или задайте --notation=textbook.\n"},
        {{"NOT (ж1)"},
         nullptr,
         1,
         "",
         unknown + "    NOT (ж1)\n         ^^\nПодсказка: имя переменной начинается с «*»: *Ж1 "
                   "вместо ж1, или задайте --notation=textbook.\n"},
        {{"x̄ AND *Y"},
         nullptr,
         1,
         "",
         "Выражение содержит недопустимый символ «̄» (U+0304).\n" + badChar +
             "Подсказка: x̄ (черта над буквой) пишется NOT *X" + tail},
        {{"(*A OR *B)'"},
         nullptr,
         1,
         "",
         unknown + "    (*A OR *B)'\n              ^\nПодсказка: x' пишется NOT *X" + tail},
        // Where no variable stands, or where "*" would not make a name, no hint.
        {{"*A v *B"}, nullptr, 1, "", unknown + "    *A v *B\n       ^\n"},
        {{"xor *B"}, nullptr, 1, "", unknown + "    xor *B\n    ^^^\n"},
        {{"*A AND 😀"},
         nullptr,
         1,
         "",
         "Выражение содержит недопустимый символ «😀» (U+1F600).\n" + badChar},
    });
}

// Every way a book writes an operator that the textbook reader takes: typed
// without --notation=textbook, each is refused with a line that points there.
TEST(TextbookCli, EveryBooksSymbolRefusedPointsToTheNotation) {
    for (const std::string expression :
         {"¬x ∨ y", "!x",    "~x",    "x̄y",    "x̅ ∨ y", "x' ∨ y", "(x ∨ y)'", "x ∧ y", "x & y",
          "x · y",  "x ∨ y", "x + y", "x → y", "x ⇒ y", "x ⊃ y",  "x ↔ y",    "x ⇔ y", "x ≡ y",
          "x ~ y",  "x ⊕ y", "x | y", "x ↑ y", "x ↓ y", "1 ⊕ x",  "x ∨ 0",    "xy",    "x1 x2"}) {
        SCOPED_TRACE(expression);
        ASSERT_EQ(RunTool({"--notation=textbook", expression}).status, 0);
        const auto plain = RunTool({expression});
        EXPECT_EQ(plain.status, 1);
        EXPECT_NE(plain.err.find("Подсказка:"), std::string::npos) << plain.err;
        EXPECT_NE(plain.err.find("--notation=textbook"), std::string::npos) << plain.err;
    }
}

// Latin x and Cyrillic х name two variables: a line on standard error says
// so, and the answer is the one the same names give in the language.
TEST(TextbookCli, HintsAtNamesThatOnlyLookAlike) {
    const std::string cx = "\u0445", ca = "\u0430";  // Cyrillic х, а
    const auto hint = [](const std::string& first, const std::string& second) {
        return "Подсказка: имена «" + first + "» и «" + second +
               "» различаются только латинской и русской буквой; это две разные переменные.\n";
    };
    const std::string table = "№  *X *\u0425 F\n1) 0  0  0\n2) 0  1  0\n3) 1  0  0\n4) 1  1  1\n";
    ExpectRuns({
        {{"--notation=textbook", "x ∧ " + cx}, nullptr, 0, table, hint("x", cx)},
        {{"--notation=textbook", "--convert", "a ∨ " + ca + " ∨ x ∨ " + cx},
         nullptr,
         0,
         "*A OR *\u0410 OR *X OR *\u0425\n",
         hint("a", ca) + hint("x", cx)},
        {{"--notation=textbook", "--convert", "x ∧ X"}, nullptr, 0, "*X AND *X\n", ""},
        // Each expression of a system for itself.
        {{"--notation=textbook", "--system", "--format=json", "x ∧ " + cx, "x → x"},
         nullptr,
         0,
         RunTool({"--system", "--format=json", "*X AND *\u0425", "*X -> *X"}).out,
         hint("x", cx)},
        // A refused text has its refusal alone.
        {{"--notation=textbook", "x ∧ " + cx + " ∧"},
         nullptr,
         1,
         "",
         "После «∧» нет операнда.\n    x ∧ " + cx + " ∧\n          ^\n"},
    });
}

TEST(TextbookCli, ForgivesSpacedVectorsAndCutsLongEchoes) {
    const std::string table =
        "№,*X1,*X2,*X3,F\r\n1),0,0,0,0\r\n2),0,0,1,1\r\n3),0,1,0,1\r\n4),0,1,1,1\r\n"
        "5),1,0,0,1\r\n6),1,0,1,1\r\n7),1,1,0,1\r\n8),1,1,1,0\r\n";
    std::string many;  // 30 "*A AND " ahead of the unknown word, 30 after it
    for (int i = 0; i < 30; ++i) many += "*A AND ";
    many += "& ";
    for (int i = 0; i < 30; ++i) many += "AND *A ";
    many.pop_back();
    ExpectRuns({
        {{"--vector=0111 1110", "--format=csv"}, nullptr, 0, table, ""},
        {{"--vector=0111_1110", "--format=csv"}, nullptr, 0, table, ""},
        {{"--vector=01 1_1  _11_10", "--format=csv"}, nullptr, 0, table, ""},
        {{"--vector=-", "--format=csv"}, "0111 1110\n", 0, table, ""},
        {{"--vector=0111 111"},
         nullptr,
         2,
         "",
         "tavrel-cli: длина вектора значений (7) должна быть степенью двойки: 1, 2, 4, 8, 16…\n" +
             kMore},
        // 80 columns around the word, an ellipsis where the line goes on.
        {{many},
         nullptr,
         1,
         "",
         "Неизвестный оператор.\n"
         "    …AND *A AND *A AND *A AND *A AND *A AND & AND *A AND *A AND *A AND *A AND *A AND "
         "…\n" +
             std::string(4 + 1 + 39, ' ') + "^\n" +
             "Подсказка: вместо «&» пишите AND или задайте --notation=textbook.\n"},
    });
}

}  // namespace
