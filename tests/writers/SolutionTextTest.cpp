// The document's layout of the working that only a full minimisation
// fills: Quine–McCluskey's stages, primes, chart and core, and the map's
// groups, for *A -> *B worked by hand.

#include <gtest/gtest.h>

#include <string>

#include "writers/SolutionText.h"

namespace tavrel::writers {
namespace {

using namespace tavrel::analysis;

// Builds by hand the solution of *A -> *B, vector 1101: F = 1 at rows 1, 2, 4 (counted from 1),
// which the document prints as sets 0, 1, 3, one less each. Rows 1 and 2 merge into 0- (NOT *A)
// and rows 2 and 4 into -1 (*B), one literal each.
TSolution Implication() {
    TSolution s;
    s.variables = {"*A", "*B"};
    s.vector = "1101";
    TMinimizeWorking w;
    w.rows = {1, 2, 4};
    // The first stage's three cubes all merge and the second stage's two do not, so those two
    // become the primes listed as P1 and P2.
    w.stages = {{{"00", {1}, true}, {"01", {2}, true}, {"11", {4}, true}},
                {{"0-", {1, 2}, false}, {"-1", {2, 4}, false}}};
    w.primes = {{"0-", {1, 2}, "NOT *A", {}, {1, 2}, 1}, {"-1", {2, 4}, "*B", {}, {2, 4}, 1}};
    // Each core entry names a prime by its index from 0 and the row only it covers: prime 0 alone
    // covers row 1 (set 0), prime 1 alone covers row 4 (set 3). The text prints them as P1 and P2.
    w.essential = {{0, 1, {1}}, {1, 4, {4}}};
    // The one minimal form uses primes 0 and 1, with 1 + 1 = 2 literals. Since the core already
    // covers every row, the text says the core is the minimal form.
    w.minimal = {{{0, 1}, "NOT *A OR *B", 2}};
    s.dnf = w;
    TKarnaughWorking k;
    k.shown = true;
    k.rowLabels = {"0", "1"};
    k.colLabels = {"0", "1"};
    k.rowVars = "*A";
    k.colVars = "*B";
    // The cells run row by row: A = 0 gives 1 1 and A = 1 gives 0 1. Each cell's list holds the
    // groups, numbered from 1, that cover it, so the second cell prints as "1 (1,2)" and the zero
    // as a bare "0".
    k.maps = {{"", {"1", "1", "0", "1"}, {{1}, {1, 2}, {}, {2}}}};
    k.groups = {{"NOT *A", "0-", {1, 2}, {{0, 0, 0, 1, 2}}},
                {"*B", "-1", {2, 4}, {{0, 0, 1, 2, 1}}}};
    k.forms = {{"NOT *A OR *B", 2, {"0-", "-1"}}};
    s.karnaugh = k;
    return s;
}

// The sink appends each chunk to text and reports the whole size as written. The flush and the
// inner scope both end before text is returned, so no buffered byte is left out.
std::string Written(const TSolution& s, const std::vector<TSection>& sections,
                    TDocumentFormat format = TDocumentFormat::Text) {
    std::string text;
    {
        TOutput out([&](const char* data, size_t size) {
            text.append(data, size);
            return static_cast<ssize_t>(size);
        });
        WriteSolution({sections, s, nullptr, nullptr}, TNotation::Words, format, out);
        out.Flush();
    }
    return text;
}

// The whole document is compared as one string, so any change to a heading, column width, blank
// line or section order fails this test.
TEST(SolutionText, LaysOutTheMinimisationAndTheMap) {
    EXPECT_EQ(
        Written(Implication(), {TSection::Dnf, TSection::Karnaugh}),
        "РЕШЕНИЕ\n\n"
        "Функция F(*A, *B) от 2 переменных, вектор значений 1101.\n\n"
        "Минимальная ДНФ (метод Квайна — Мак-Класки)\n"
        "===========================================\n\n"
        "Наборы, где F = 1: 0, 1, 3.\n\n"
        "Этап 0: наборы по числу единиц.\n\n"
        "Единиц  Набор  № наборов  Склейка\n"
        "---------------------------------\n"
        "0       00     0          склеен\n"
        "1       01     1          склеен\n"
        "2       11     3          склеен\n\n"
        "Этап 1: склейка наборов, различающихся одной цифрой.\n\n"
        "Единиц  Набор  № наборов  Склейка\n"
        "---------------------------------\n"
        "0       0-     0, 1\n"
        "1       -1     1, 3\n\n"
        "Простые импликанты (наборы, которые больше не склеиваются):\n\n"
        "№   Набор  № наборов  Конъюнкция\n"
        "--------------------------------\n"
        "P1  0-     0, 1       NOT *A\n"
        "P2  -1     1, 3       *B\n\n"
        "Таблица покрытия: по строкам — простые импликанты, по столбцам — номера наборов, где F = "
        "1; «×» —\n"
        "импликанта покрывает набор, «*» — импликанта ядра.\n\n"
        "     0  1  3\n"
        "------------\n"
        "P1*  ×  ×\n"
        "P2*     ×  ×\n\n"
        "Ядро: импликанты, которые одни покрывают какой-то набор (в его столбце один «×»).\n\n"
        "Импликанта  Только она покрывает  Терм\n"
        "----------------------------------------\n"
        "P1          набор 0               NOT *A\n"
        "P2          набор 3               *B\n\n"
        "Ядро покрывает все наборы, поэтому минимальная форма — само ядро.\n\n"
        "Минимальные ДНФ:\n\n"
        "1) NOT *A OR *B — литералов: 2; импликанты: P1, P2\n\n"
        "Карта Карно\n"
        "===========\n\n"
        "Строки карты — *A, столбцы — *B, оба в коде Грея. Число у значения — номер группы "
        "первой минимальной\nДНФ, которая его покрывает.\n\n"
        "   0      1\n"
        "-----------------\n"
        "0  1 (1)  1 (1,2)\n"
        "1  0      1 (2)\n\n"
        "№  Терм    Набор  № наборов\n"
        "---------------------------\n"
        "1  NOT *A  0-     0, 1\n"
        "2  *B      -1     1, 3\n\n"
        "Минимальная ДНФ — одна:\n\n"
        "1) NOT *A OR *B — литералов: 2\n\n");
}

// Clearing the working and the flag leaves only a limits line and the minimal form, printed
// without its "импликанты" part. The 8-variable line appears here for 2 variables, so the flag
// alone chooses it.
TEST(SolutionText, PastTheLimitsSaysSoInALine) {
    TSolution s = Implication();
    s.dnf->workingShown = false;
    s.dnf->stages.clear();
    s.dnf->primes.clear();
    s.dnf->essential.clear();
    s.dnf->minimal[0].primes.clear();
    // A default map working is not shown, so the section prints its 2-to-6-variable line instead.
    s.karnaugh = TKarnaughWorking{};
    // Listing Sdnf as needing a fully defined function makes that section print its refusal line,
    // even though this vector has no "-".
    s.needDefined = {TSection::Sdnf};
    EXPECT_EQ(Written(s, {TSection::Sdnf, TSection::Dnf, TSection::Karnaugh}),
              "РЕШЕНИЕ\n\n"
              "Функция F(*A, *B) от 2 переменных, вектор значений 1101.\n\n"
              "СДНФ\n"
              "====\n\n"
              "Раздел строится для функции, определённой на всех наборах, а в векторе есть «-».\n\n"
              "Минимальная ДНФ (метод Квайна — Мак-Класки)\n"
              "===========================================\n\n"
              "Ход решения выводится для функций не более чем 8 переменных (здесь 2).\n\n"
              "Минимальные ДНФ:\n\n"
              "1) NOT *A OR *B — литералов: 2\n\n"
              "Карта Карно\n"
              "===========\n\n"
              "Карта Карно строится для функций от 2 до 6 переменных (здесь 2).\n\n");
}

// The title names the vector whole up to 64 rows, a screen's line; past
// them its first 64 and an ellipsis.
TEST(SolutionText, TitleCutsTheVectorPast64Rows) {
    // Sixty-four digits plus one more make 65, enough to cross the cut by one row.
    const std::string digits =
        "0110100110010110100101100110100110010110011010010110100110010110"
        "1";
    const struct {
        size_t rows;
        std::string shown;
    } cases[] = {
        {63, digits.substr(0, 63)},
        {64, digits.substr(0, 64)},
        {65, digits.substr(0, 64) + "…"},
    };
    for (const auto& c : cases) {
        TSolution s;
        s.variables = {"*A", "*B"};
        // The vector is a prefix of any length while the names stay two. With no sections
        // requested, only the Markdown title is written.
        s.vector = digits.substr(0, c.rows);
        EXPECT_EQ(Written(s, {}, TDocumentFormat::Markdown),
                  "# Решение\n\nФункция F(`*A`, `*B`) от 2 переменных, вектор значений " + c.shown +
                      ".\n\n")
            << c.rows;
    }
}

}  // namespace
}  // namespace tavrel::writers
