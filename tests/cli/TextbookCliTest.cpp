// What the tool forgives in its input: textbook notation read into the
// language, hints after a refusal written as a book writes it, lists and
// vectors spaced for reading, and a refused line cut to a terminal's width.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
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

// The cells of a CSV table, a line a row; no cell here needs quotes.
std::vector<std::vector<std::string>> CsvCells(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    return rows;
}

using TValues = std::map<std::string, bool>;  // "X" → its value on a row
using TTruth = std::function<bool(const TValues&)>;

// The F column of a formula's own table (`args` ask for it), row by row
// against `f`; the names come with or without their "*".
void ExpectReadsBack(const std::vector<std::string>& args, const TTruth& f) {
    const TRun r = RunTool(args);
    ASSERT_EQ(r.status, 0) << args.back() << "\n" << r.err;
    const auto rows = CsvCells(r.out);
    for (size_t row = 1; row < rows.size(); ++row) {
        TValues v;
        for (size_t c = 1; c + 1 < rows[0].size(); ++c)
            v[rows[0][c].substr(rows[0][c][0] == '*' ? 1 : 0)] = rows[row][c] == "1";
        EXPECT_EQ(rows[row].back(), f(v) ? "1" : "0") << args.back() << ", row " << row;
    }
}

// The student's ⊕, | and ↓ are one operator each: a part a sign, no column
// for its definition's inside, each headed in symbols by the student's own
// sign and in the language's words by the definition; the values as
// worked out here; each heading read back, the symbols by the textbook
// reader and the words by the language's, giving its column again.
TEST(TextbookCli, KeepsTheStudentsOwnOperatorsAsParts) {
    struct TPart {
        std::string symbols, words;
        TTruth f;
    };
    struct TSigned {
        std::string typed;
        std::vector<TPart> parts;
        TTruth whole;
    };
    const auto var = [](const char* name) {
        return [name](const TValues& v) { return v.at(name); };
    };
    const TTruth x = var("X"), y = var("Y"), z = var("Z");
    const auto nor = [](const TValues& v, const char* a, const char* b) {
        return !(v.at(a) || v.at(b));
    };
    const std::vector<TSigned> cases = {
        {"(x → y) ⊕ (y ↓ z)",
         {{"X → Y", "*X -> *Y", [&](const TValues& v) { return !x(v) || y(v); }},
          {"Y ↓ Z", "NOT (*Y OR *Z)", [&](const TValues& v) { return nor(v, "Y", "Z"); }}},
         [&](const TValues& v) { return (!x(v) || y(v)) != nor(v, "Y", "Z"); }},
        // A chain of ⊕ is one part, as a chain of AND is; brackets make two.
        {"x ⊕ y ⊕ z", {}, [&](const TValues& v) { return (x(v) != y(v)) != z(v); }},
        {"(x ⊕ y) ⊕ z",
         {{"X ⊕ Y", "NOT (*X <-> *Y)", [&](const TValues& v) { return x(v) != y(v); }}},
         [&](const TValues& v) { return (x(v) != y(v)) != z(v); }},
        {"xy ⊕ z",
         {{"X ∧ Y", "*X AND *Y", [&](const TValues& v) { return x(v) && y(v); }}},
         [&](const TValues& v) { return (x(v) && y(v)) != z(v); }},
        {"¬(x ↓ y) ∧ (x | z)",
         {{"X ↓ Y", "NOT (*X OR *Y)", [&](const TValues& v) { return nor(v, "X", "Y"); }},
          {"¬(X ↓ Y)", "NOT (NOT (*X OR *Y))", [&](const TValues& v) { return x(v) || y(v); }},
          {"X | Z", "NOT (*X AND *Z)", [&](const TValues& v) { return !(x(v) && z(v)); }}},
         [&](const TValues& v) { return (x(v) || y(v)) && !(x(v) && z(v)); }},
        {"(x ↑ y) ⊕ (z ⊕ x̄)",
         {{"X | Y", "NOT (*X AND *Y)", [&](const TValues& v) { return !(x(v) && y(v)); }},
          {"¬X", "NOT *X", [&](const TValues& v) { return !x(v); }},
          {"Z ⊕ ¬X", "NOT (*Z <-> NOT *X)", [&](const TValues& v) { return z(v) == x(v); }}},
         [&](const TValues& v) { return !(x(v) && y(v)) != (z(v) == x(v)); }},
    };
    for (const auto& c : cases) {
        for (const bool symbols : {true, false}) {
            std::vector<std::string> args{"--notation=textbook", "--steps", "--format=csv"};
            if (symbols) args.push_back("--symbols");
            args.push_back(c.typed);
            const TRun r = RunTool(args);
            ASSERT_EQ(r.status, 0) << c.typed << "\n" << r.err;
            const auto rows = CsvCells(r.out);
            ASSERT_EQ(rows.size(), 9u) << c.typed;
            const std::vector<std::string> names = symbols
                                                       ? std::vector<std::string>{"X", "Y", "Z"}
                                                       : std::vector<std::string>{"*X", "*Y", "*Z"};
            ASSERT_EQ(rows[0].size(), 5 + c.parts.size()) << c.typed << "\n" << r.out;
            for (size_t row = 1; row < rows.size(); ++row) {
                TValues v;
                for (size_t n = 0; n < 3; ++n)
                    v[names[n].substr(symbols ? 0 : 1)] = rows[row][n + 1] == "1";
                for (size_t p = 0; p < c.parts.size(); ++p)
                    EXPECT_EQ(rows[row][4 + p], c.parts[p].f(v) ? "1" : "0")
                        << c.typed << ": " << rows[0][4 + p] << ", row " << row;
                EXPECT_EQ(rows[row].back(), c.whole(v) ? "1" : "0") << c.typed << ", row " << row;
            }
            for (size_t p = 0; p < c.parts.size(); ++p) {
                const std::string& heading = rows[0][4 + p];
                EXPECT_EQ(heading, symbols ? c.parts[p].symbols : c.parts[p].words) << c.typed;
                // The words never show a sign they have no word for.
                for (const char* sign : {"⊕", "|", "↓"})
                    EXPECT_TRUE(symbols || heading.find(sign) == std::string::npos) << heading;
                std::vector<std::string> back{"--format=csv", heading};
                if (symbols) back.insert(back.begin(), "--notation=textbook");
                ExpectReadsBack(back, c.parts[p].f);
            }
        }
    }
}

// A worked row takes the student's sign in one step, the digits of its
// operands beside it, and a chain of laws starts from the expression as
// typed, its signs then written by their definitions; the language's words
// write the definitions from the first line and have no such step.
TEST(TextbookCli, WorksTheStudentsOwnOperatorsInOneStep) {
    ExpectRuns({
        {{"--notation=textbook", "--explain=2", "--symbols", "x ⊕ (y ↓ z)"},
         nullptr,
         0,
         "Строка 2: X = 0, Y = 0, Z = 1\nX ⊕ (Y ↓ Z)\n0 ⊕ (0 ↓ 1)\n0 ⊕ 0\n0\n",
         ""},
        {{"--notation=textbook", "--explain=2", "x ⊕ (y ↓ z)"},
         nullptr,
         0,
         "Строка 2: *X = 0, *Y = 0, *Z = 1\nNOT (*X <-> (NOT (*Y OR *Z)))\n"
         "NOT (0 <-> (NOT (0 OR 1)))\nNOT (0 <-> 0)\n0\n",
         ""},
        {{"--notation=textbook", "--laws", "--symbols", "x | y"},
         nullptr,
         0,
         "X | Y\n= ¬(X ∧ Y)   (по определению штриха Шеффера)\n= ¬X ∨ ¬Y   (закон де Моргана)\n"
         "Получена минимальная ДНФ, литералов в ней: 2.\n",
         ""},
        {{"--notation=textbook", "--laws", "x | y"},
         nullptr,
         0,
         "NOT (*X AND *Y)\n= NOT *X OR NOT *Y   (закон де Моргана)\n"
         "Получена минимальная ДНФ, литералов в ней: 2.\n",
         ""},
        {{"--notation=textbook", "--system", "--symbols", "x ↓ y", "x ⊕ y ⊕ 1"},
         nullptr,
         0,
         "№   T0  T1  S   M   L   Выражение\n"
         "1   −   −   −   −   −   X ↓ Y\n"
         "2   −   +   −   −   +   X ⊕ Y ⊕ 1\n"
         "Система полна\nБазис: функция 1\nБазисы: {1}\n",
         ""},
        {{"--convert", "--symbols", "(x ↑ y) ⊕ z"}, nullptr, 0, "(X | Y) ⊕ Z\n", ""},
    });
}

}  // namespace
