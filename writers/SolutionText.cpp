/*
 * Builds the worked solution for one Boolean function as a TDocument of Russian headings,
 * paragraphs, tables, preformatted text and maps, then hands it to WriteDocument. Every section
 * writer reads a working already stored in TSolution and only lays it out; nothing here computes a
 * result. WriteSolution opens with a title line and then writes the sections in a fixed order:
 * truth table, СДНФ, СКНФ, Zhegalkin polynomial, dual, Post's classes, minimal ДНФ and КНФ,
 * Karnaugh map and the chain of laws. Each section is gated either by the request list in
 * TWorkedSolution or by whether its working is present. Table rows arrive numbered from 1 and are
 * always shown numbered from 0.
 */
#include "writers/SolutionText.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "writers/Document.h"
#include "writers/LawsText.h"

namespace tavrel::writers {

// The style block passed to WriteDocument in the TFrame built at the end of WriteSolution:
// collapsed borders and a grey one-pixel line around every header and data cell.
const char* const kSolutionStyleSheet =
    "<style>\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #808080; padding: 1px 6px; }\n"
    "</style>\n";

namespace {

using namespace tavrel::analysis;

// Copies the section's heading from its SectionInfo entry, so every section header reads the same
// as that table has it.
std::string Title(TSection section) { return std::string(SectionInfo(section).heading); }

std::string Number(int64_t n) { return std::to_string(n); }

// The rows are the table's, from 1; a reader reads them as the sets they
// are, numbered from 0 by their digits in binary. A list gives the numbers
// alone, a set named by itself its digits too.
std::string RowList(const std::vector<int64_t>& rows) {
    // Each row is shown one less than stored, joined by ", " with nothing before the first. For
    // example, {3, 5} gives "2, 4". An empty vector gives an empty string.
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += (i > 0 ? ", " : "") + Number(rows[i] - 1);
    return text;
}

std::string SetName(const TSolution& s, int64_t row) {
    // Passes the function's variable count, narrowed to int, together with the row, on to SetText.
    return SetText(static_cast<int>(s.variables.size()), row);
}

// Sets as the object of a verb: "набор 2", "наборы 6, 8".
std::string SetsObject(const std::vector<int64_t>& rows) {
    // The singular noun is used for exactly one row. Every other size, including zero, takes the
    // plural. For example, {3} gives "набор 2" and {7, 9} gives "наборы 6, 8".
    return (rows.size() == 1 ? "набор " : "наборы ") + RowList(rows);
}

// Two sets of a pair, each with its digits.
std::string PairText(const TSolution& s, const int64_t (&rows)[2]) {
    // Names the first row of the pair, then the second, each through SetName.
    return SetName(s, rows[0]) + " и " + SetName(s, rows[1]);
}

std::string VarCountPhrase(size_t n) {
    // Russian agreement after a number: the genitive singular goes with a last digit of 1 unless
    // the last two digits are 11. For example, 1, 21 and 101 take "переменной", while 11, 111 and
    // 5 take "переменных".
    const size_t last = n % 10, lastTwo = n % 100;
    const char* word = (last == 1 && lastTwo != 11) ? "переменной" : "переменных";
    return Number(static_cast<int64_t>(n)) + " " + word;
}

// Builds a sentence that gives the variable limit `vars` and the actual count `n`. For example,
// Limit("Таблица выводится", 6, 8) gives "Таблица выводится для функций не более чем 6 переменных
// (здесь 8).".
std::string Limit(const char* what, int vars, size_t n) {
    return std::string(what) + " для функций не более чем " +
           VarCountPhrase(static_cast<size_t>(vars)) + " (здесь " +
           Number(static_cast<int64_t>(n)) + ").";
}

// The header cell over the digits: the variables' names, or "набор" for
// none.
std::string DigitsHeader(const TSolution&) { return "Набор"; }

// The header of a column of sets' numbers from 0.
constexpr const char* kSetNumber = "№ набора";

// Writes the СДНФ section when dnf is true and the СКНФ section otherwise; the flag picks the
// heading, the wording and the last column's header. The working is either a note that no term
// exists, a table of rows, or a limit note. The final formula is printed in every case.
void Perfect(TDocument& doc, const TSolution& s, const TPerfectWorking& w, bool dnf) {
    doc.Heading(Title(dnf ? TSection::Sdnf : TSection::Sknf));
    if (w.workingShown) {
        if (w.rows.empty()) {
            doc.Paragraph(dnf ? "F нигде не равна 1: в СДНФ нет ни одной конъюнкции."
                              : "F нигде не равна 0: в СКНФ нет ни одной дизъюнкции.");
        } else {
            doc.Paragraph(dnf ? "Наборы, где F = 1; в конъюнкцию набора переменная со значением 1 "
                                "входит сама, со значением 0 — с отрицанием:"
                              : "Наборы, где F = 0; в дизъюнкцию набора переменная со значением 0 "
                                "входит сама, со значением 1 — с отрицанием:");
            std::vector<TLine> rows;
            // One table row per set: its number from 0, its digits as plain text, and its
            // conjunction or disjunction as a formula.
            for (const auto& r : w.rows)
                rows.push_back({Plain(Number(r.row - 1)), Plain(r.digits), Formula(r.term)});
            doc.Table({kSetNumber, DigitsHeader(s), dnf ? "Конъюнкция" : "Дизъюнкция"}, rows);
        }
    } else {
        // The working is left out above the kSolutionWorkingVars limit, but the formula below is
        // still printed.
        doc.Paragraph(Limit("Наборы выводятся", kSolutionWorkingVars, s.variables.size()));
    }
    doc.Paragraph({Plain(dnf ? "СДНФ: " : "СКНФ: "), Formula(w.formula)});
}

// The triangle spaced out while it fits the terminal, else packed.
std::vector<std::string> TriangleLines(const std::vector<std::string>& triangle) {
    // Row 0 alone decides for every row: spacing doubles its width, so it is used only when twice
    // its length fits kSolutionTextColumns. An empty triangle counts as unspaced and yields no
    // lines.
    const bool spaced = !triangle.empty() && triangle[0].size() * 2 <= kSolutionTextColumns;
    std::vector<std::string> lines;
    for (size_t k = 0; k < triangle.size(); ++k) {
        if (!spaced) {
            lines.push_back(triangle[k]);
            continue;
        }
        // Row k is indented by k spaces and its digits are separated by spaces, so each digit sits
        // under the gap between the two digits above it. For example, "0110", "101", "11", "0"
        // become "0 1 1 0", " 1 0 1", "  1 1", "   0".
        std::string line(k, ' ');
        for (size_t i = 0; i < triangle[k].size(); ++i) {
            if (i > 0) line += ' ';
            line += triangle[k][i];
        }
        lines.push_back(line);
    }
    return lines;
}

// Writes the triangle method's working under the caller's heading: the triangle as preformatted
// lines, then a table of the sets that give monomials. Above kSolutionWorkingVars it writes a
// limit note instead.
void Triangle(TDocument& doc, const TSolution& s, const TZhegalkinWorking& w) {
    if (w.workingShown) {
        doc.Paragraph(
            "Треугольник: первая строка — вектор значений, каждая следующая — суммы по модулю 2 "
            "соседних цифр строки над ней.");
        // Preformatted, so the spaces laid in by TriangleLines survive in the output.
        doc.Add(TPreformatted{TriangleLines(w.triangle)});
        if (w.monomials.empty()) {
            doc.Paragraph("Ни одна строка треугольника не начинается с 1.");
        } else {
            doc.Paragraph(
                "Набор, чья строка треугольника начинается с 1, даёт одночлен из переменных, "
                "равных в нём 1:");
            std::vector<TLine> rows;
            // Rows are shown from 0, next to their digits and the monomial they contribute.
            for (const auto& m : w.monomials)
                rows.push_back({Plain(Number(m.row - 1)), Plain(m.digits), Formula(m.monomial)});
            doc.Table({kSetNumber, DigitsHeader(s), "Одночлен"}, rows);
        }
    } else {
        doc.Paragraph(Limit("Треугольник выводится", kSolutionWorkingVars, s.variables.size()));
    }
}

// Puts the separator only between items. An empty vector gives an empty string and a single item
// comes back alone.
std::string Joined(const std::vector<std::string>& items, std::string_view between) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? std::string(between) : "") + items[i];
    return text;
}

// The coefficients' names and the equations are formulas: their ⊕ and ·
// are the notation's, which a LaTeX text could not set.
void Coefficients(TDocument& doc, const TZhegalkinWorking& w) {
    // Each unknown is its coefficient, followed by "·" and its monomial unless the monomial is
    // empty, joined by " ⊕ ". For example, coefficients a0 with an empty monomial and a1 with "x"
    // give "a0 ⊕ a1·x".
    std::string unknowns;
    for (const auto& u : w.unknowns)
        unknowns += (unknowns.empty() ? "" : " ⊕ ") + u.coefficient +
                    (u.monomial.empty() ? "" : "·" + u.monomial);
    doc.Paragraph({Plain("Полином с неизвестными коэффициентами: P = "), Formula(unknowns)});
    doc.Paragraph(
        "На каждом наборе P равен F; уравнение набора содержит коэффициенты наборов, единицы "
        "которых входят в его единицы, и все они, кроме последнего, уже найдены:");
    std::vector<std::string> ones;
    // A paragraph an equation: one of many variables is longer than a line.
    for (const auto& e : w.equations) {
        // The last coefficient of the equation is the one it solves for. This relies on every
        // equation carrying at least one coefficient.
        const std::string& found = e.coefficients.back();
        // The digits in brackets are added only when the equation has them, so an equation with
        // none shows just "Набор k: ".
        TLine line{Plain("Набор " + Number(e.row - 1) +
                         (e.digits.empty() ? "" : " (" + e.digits + ")") + ": "),
                   Formula(Joined(e.coefficients, " ⊕ ") + " = " + e.value)};
        // With known values, the equation is rewritten as the sought coefficient equal to the
        // right side ⊕ each known digit, then equal to e.result. For example, found "a3", value 0
        // and known "01" give "a3 = 0 ⊕ 0 ⊕ 1 = " followed by the stored result.
        if (!e.known.empty()) {
            std::string solved = found + " = " + e.value;
            for (char k : e.known) solved += std::string(" ⊕ ") + k;
            line.push_back(Plain(", откуда "));
            line.push_back(Formula(solved + " = " + e.result));
        }
        line.push_back(Plain("."));
        doc.Paragraph(line);
        // Collects the coefficients solved to 1 for the closing sentence. When none is 1, that
        // sentence says all are 0.
        if (e.result == '1') ones.push_back(found);
    }
    doc.Paragraph(ones.empty() ? std::string("Все коэффициенты равны 0.")
                               : "Коэффициенты, равные 1: " + Joined(ones, ", ") + ".");
}

// What each move of the СДНФ's working did, its signs as formulas.
TLine MoveNote(TZhegalkinWorking::TMove move) {
    using TMove = TZhegalkinWorking::TMove;
    // Gives the bracketed note for each expansion step. Sdnf returns an empty line, and so does
    // any value without a case, so FromSdnf appends nothing to that step.
    switch (move) {
        case TMove::Xor:
            return {Plain(" (слагаемые СДНФ не пересекаются, поэтому "), Formula("OR"),
                    Plain(" заменяется на "), Formula("⊕"), Plain(")")};
        case TMove::Negations:
            return {Plain(" ("), Formula("NOT x = x ⊕ 1"), Plain(")")};
        case TMove::Brackets:
            return {Plain(" (скобки раскрыты)")};
        case TMove::Cancelled:
            return {Plain(" ("), Formula("x ⊕ x = 0"),
                    Plain(": одинаковые одночлены сокращаются парами)")};
        case TMove::Ordered:
            return {Plain(" (одночлены записаны по степеням)")};
        case TMove::Empty:
            return {Plain(" (в СДНФ нет слагаемых)")};
        case TMove::Sdnf:
            break;
    }
    return {};
}

// Opens with a sentence describing all the moves. It then writes one paragraph per expansion step:
// "F = " before the first and "= " before the others, each followed by that step's note.
void FromSdnf(TDocument& doc, const TZhegalkinWorking& w) {
    doc.Paragraph({Plain("Из СДНФ: её слагаемые не пересекаются, поэтому "), Formula("OR"),
                   Plain(" заменяется на "), Formula("⊕"), Plain("; каждое "), Formula("NOT x"),
                   Plain(" заменяется на "), Formula("(x ⊕ 1)"),
                   Plain(", скобки раскрываются, и одинаковые одночлены сокращаются парами ("),
                   Formula("x ⊕ x = 0"), Plain(").")});
    for (size_t i = 0; i < w.expansion.size(); ++i) {
        const auto& step = w.expansion[i];
        TLine line{Plain(i == 0 ? "F = " : "= "), Formula(step.formula)};
        for (auto& piece : MoveNote(step.move)) line.push_back(std::move(piece));
        doc.Paragraph(line);
    }
    // Lists the monomials that occur more than once, each with its count in brackets. A monomial
    // seen three times leaves one copy and one seen twice leaves none, as the closing clause says.
    if (!w.repeated.empty()) {
        TLine line{Plain("Одночлены, встреченные не раз (сколько — в скобках): ")};
        for (size_t i = 0; i < w.repeated.size(); ++i) {
            if (i) line.push_back(Plain(", "));
            line.push_back(Formula(w.repeated[i].monomial));
            line.push_back(Plain(" (" + Number(w.repeated[i].count) + ")"));
        }
        line.push_back(
            Plain("; пары сокращаются, и остаются те, что встречены нечётное число раз."));
        doc.Paragraph(line);
    }
}

// Dispatches on the stored method. The triangle branch checks its own working flag. The other two
// branches check methodShown against the kZhegalkinMethodVars limit. The polynomial is printed
// after every branch.
void Zhegalkin(TDocument& doc, const TSolution& s, const TZhegalkinWorking& w) {
    doc.Heading(Title(TSection::Zhegalkin));
    switch (w.method) {
        case TZhegalkinMethod::Triangle:
            Triangle(doc, s, w);
            break;
        case TZhegalkinMethod::Coefficients:
            if (w.methodShown)
                Coefficients(doc, w);
            else
                doc.Paragraph(
                    Limit("Уравнения выводятся", kZhegalkinMethodVars, s.variables.size()));
            break;
        case TZhegalkinMethod::Sdnf:
            if (w.methodShown)
                FromSdnf(doc, w);
            else
                doc.Paragraph(
                    Limit("Преобразования выводятся", kZhegalkinMethodVars, s.variables.size()));
            break;
    }
    doc.Paragraph({Plain("Полином Жегалкина: "), Formula(w.polynomial)});
}

// A vector as the title shows it: cut after 64 digits.
std::string VectorText(const std::string& vector) {
    // Keeps at most 64 characters and marks the cut with an ellipsis. WriteSolution's title cuts
    // the vector the same way.
    return vector.size() <= 64 ? vector : vector.substr(0, 64) + "…";
}

// The swapped words are formulas, so that the notation writes them as
// the dual beside them.
TLine Swapped() {
    // The four words are Formula pieces, so the chosen notation renders them as its own symbols.
    return {Formula("AND"),  Plain(" и "), Formula("OR"),    Plain(", "),
            Formula("TRUE"), Plain(" и "), Formula("FALSE"), Plain(" меняются местами")};
}

// Writes the dual section. `last` is the number of the last set, one less than the vector's
// length; a vector of 8 gives "7", so set 2 pairs with set 5.
void Dual(TDocument& doc, const TSolution& s, const TDualWorking& w) {
    doc.Heading(Title(TSection::Dual));
    const std::string last = Number(static_cast<int64_t>(s.vector.size()) - 1);
    doc.Paragraph("Значение F* на наборе i — отрицание значения F на противоположном наборе " +
                  last +
                  " - i, поэтому вектор F читается с конца и каждая цифра заменяется "
                  "противоположной.");
    // With the reversed vector stored, all three stages are shown in full. Without it, only F*'s
    // vector is shown, cut at 64 digits.
    if (!w.reversed.empty())
        doc.Paragraph("Вектор F: " + s.vector + "; с конца: " + w.reversed +
                      "; с заменой цифр — вектор F*: " + w.vector + ".");
    else
        doc.Paragraph("Вектор F*: " + VectorText(w.vector) + ".");
    // The formula is optional. fromExpression chooses between dualising the given expression and
    // dualising the СДНФ, and the two wordings differ only in the bracket.
    if (!w.formula.empty()) {
        TLine line{Plain(w.fromExpression ? "По принципу двойственности в выражении "
                                          : "Двойственная к СДНФ функции F (")};
        for (auto& piece : Swapped()) line.push_back(std::move(piece));
        line.push_back(Plain(w.fromExpression ? ": F* = " : "): F* = "));
        line.push_back(Formula(w.formula));
        doc.Paragraph(line);
    }
    if (w.selfDual)
        doc.Paragraph("F* = F на всех наборах — F самодвойственна.");
    else
        doc.Paragraph("F* и F различаются: на наборе " + SetName(s, w.row) + " F = " + w.values[0] +
                      ", а F* = " + w.values[1] + " — F не самодвойственна.");
}

// The line of + and − a course writes under the five classes.
std::string Verdict(bool in) { return in ? "+" : "−"; }

// Writes the Post section: a paragraph per class T0, T1, S, M and L, with witnesses or tables
// where stored. It ends with a one-row table of "+" or "−" per class and the verdict on
// completeness taken from w.complete.
void Post(TDocument& doc, const TSolution& s, const TPostWorking& w) {
    doc.Heading(Title(TSection::Post));
    doc.Paragraph("T0: на наборе " + SetName(s, w.t0Row.row) +
                  ", где все переменные равны 0, F = " + std::string(1, w.t0Row.value) +
                  (w.t0 ? " — F сохраняет 0." : " — F не сохраняет 0."));
    doc.Paragraph("T1: на наборе " + SetName(s, w.t1Row.row) +
                  ", где все переменные равны 1, F = " + std::string(1, w.t1Row.value) +
                  (w.t1 ? " — F сохраняет 1." : " — F не сохраняет 1."));
    // Pairs set i with the last set's number minus i, the same pairing Dual uses.
    doc.Paragraph("S: F самодвойственна, когда на противоположных наборах i и " +
                  Number(static_cast<int64_t>(s.vector.size()) - 1) + " - i её значения различны.");
    // The table of opposite pairs appears only under kSolutionWorkingVars. The verdict on S below
    // is written either way, from sWitness.
    if (w.workingShown) {
        std::vector<TLine> rows;
        for (const auto& p : w.pairs)
            rows.push_back({Plain(PairText(s, p.rows)),
                            Plain(std::string(1, p.values[0]) + " и " + p.values[1])});
        doc.Table({"Наборы", "Значения F"}, rows);
    } else {
        doc.Paragraph(Limit("Пары наборов выводятся", kSolutionWorkingVars, s.variables.size()));
    }
    if (w.sWitness)
        doc.Paragraph("На наборах " + PairText(s, w.sWitness->rows) + " значения равны (" +
                      w.sWitness->values[0] + ") — F не самодвойственна.");
    else
        doc.Paragraph("Во всех парах значения различны — F самодвойственна.");
    // The table of falls appears only when pairs are shown and a witness exists. Each row gives
    // the pair, the variable that rises, and F's two values.
    if (w.pairsShown && w.mWitness) {
        doc.Paragraph(
            "M: пары соседних наборов (различаются одной переменной, в меньшем она "
            "равна 0), где F падает с 1 до 0:");
        std::vector<TLine> rows;
        for (const auto& fall : w.falls)
            rows.push_back(
                {Plain(PairText(s, fall.pair.rows)), Formula(fall.variable),
                 Plain(std::string(1, fall.pair.values[0]) + " и " + fall.pair.values[1])});
        doc.Table({"Наборы", "Переменная", "Значения F"}, rows);
    }
    // Three cases. With pairs shown and no witness, the sentence cites the number of neighbour
    // pairs checked. A witness names the pair and the variable. Otherwise, with no witness and
    // pairs not shown, the sentence declares F monotone without a count.
    if (w.pairsShown && !w.mWitness)
        doc.Paragraph(
            "M: пар соседних наборов (различаются одной переменной, в меньшем она "
            "равна 0) — " +
            Number(w.neighbourPairs) +
            ", и все проверены: ни в одной F не падает с 1 до 0 — F монотонна.");
    else if (w.mWitness)
        doc.Paragraph({Plain("M: наборы " + PairText(s, w.mWitness->rows) +
                             " различаются только переменной "),
                       Formula(w.mVariable),
                       Plain(", она растёт с 0 до 1, а F падает с 1 до 0 — F не монотонна.")});
    else
        doc.Paragraph(
            "M: нет двух наборов, различающихся одной переменной, где она растёт с 0 до 1, а F "
            "падает с 1 до 0 — F монотонна.");
    // L is read from the polynomial: one stored monomial of degree 2 or more is enough to show the
    // function is not linear.
    if (w.lWitness)
        doc.Paragraph({Plain("L: в полиноме Жегалкина есть одночлен "), Formula(*w.lWitness),
                       Plain(" степени 2 и выше — F нелинейна.")});
    else
        doc.Paragraph("L: в полиноме Жегалкина нет одночленов степени 2 и выше — F линейна.");
    // A single row under the five class names, with "+" where F is in the class.
    doc.Table({"T0", "T1", "S", "M", "L"},
              {{Plain(Verdict(w.t0)), Plain(Verdict(w.t1)), Plain(Verdict(w.s)),
                Plain(Verdict(w.m)), Plain(Verdict(w.l))}});
    doc.Paragraph(w.complete ? "F не входит ни в один из пяти классов: одна она образует полную "
                               "систему."
                             : "F входит хотя бы в один из классов: одна она полной системы не "
                               "образует.");
}

// Counts only '1' characters, so other characters in merged digits are ignored. For example,
// "1-01" gives "2".
std::string Ones(const std::string& digits) {
    return Number(std::count(digits.begin(), digits.end(), '1'));
}

// The words of a section: a ДНФ is made of implicants (feminine), a КНФ of
// implicates (masculine).
struct TTermWords {
    const char* one;       // a prime, in the nominative
    const char* many;      // primes, in the nominative
    const char* ofMany;    // primes, in the genitive
    const char* alone;     // "only it covers", agreeing with one, as a header
    const char* twoCover;  // "at least two of them cover"
    const char* form;      // the form's name
};

// The ДНФ words are feminine and the КНФ words masculine, because implicant and implicate differ
// in gender in Russian.
TTermWords Words(bool dnf) {
    if (dnf)
        return {"импликанта",
                "импликанты",
                "импликант",
                "Только она покрывает",
                "хотя бы две импликанты",
                "ДНФ"};
    return {"импликат", "импликаты", "импликатов", "Только он покрывает", "хотя бы два импликата",
            "КНФ"};
}

// A prime by its place in the chart, as Petrick's method names it.
std::string PrimeName(int prime) { return "P" + Number(prime + 1); }

// Numbers primes from 1 and separates them with commas. For example, {0, 2} gives "P1, P3".
std::string PrimeNames(const std::vector<int>& primes) {
    std::string text;
    for (int p : primes) text += (text.empty() ? "" : ", ") + PrimeName(p);
    return text;
}

// A product is written with its names run together and no sign between them. For example, {0, 2}
// gives "P1P3".
std::string ProductText(const std::vector<int>& product) {
    std::string text;
    for (int p : product) text += PrimeName(p);
    return text;
}

// Joins the products with " + ". An empty vector gives an empty string.
std::string SumOfProducts(const std::vector<std::vector<int>>& products) {
    std::string text;
    for (const auto& product : products) text += (text.empty() ? "" : " + ") + ProductText(product);
    return text;
}

// A factor of the product of sums: a sum in brackets, a lone term bare.
std::string Factor(const std::vector<std::vector<int>>& products) {
    // A sum of several products is bracketed and a lone product is left bare. For example,
    // {{0},{1}} gives "(P1 + P2)" and {{2}} gives "P3".
    return products.size() == 1 ? SumOfProducts(products) : "(" + SumOfProducts(products) + ")";
}

// Uses ", " between items and `last` before the final one. For example, {{0},{1,2},{3}} with " и "
// gives "P1, P2P3 и P4".
std::string ProductList(const std::vector<std::vector<int>>& products, const char* last) {
    std::string text;
    for (size_t i = 0; i < products.size(); ++i)
        text += (i == 0 ? "" : i + 1 == products.size() ? last : ", ") + ProductText(products[i]);
    return text;
}

// The chart's columns, a block of them to a table, so that each fits a
// terminal's line and a page's.
void Chart(TDocument& doc, const TMinimizeWorking& w) {
    // Each table takes 16 columns while the last row, shown from 0, stays below 100, and 12 once
    // headers reach three digits. This reads rows.back(), so rows must not be empty; Minimize
    // calls Chart only when they are not.
    const size_t perTable = w.rows.back() - 1 < 100 ? 16 : 12;
    // Essential primes are flagged once, so that every block of columns can star them in its row
    // label.
    std::vector<bool> core(w.primes.size(), false);
    for (const auto& e : w.essential) core[static_cast<size_t>(e.prime)] = true;
    // Each block covers columns [from, to): all prime rows are repeated in each block, but only
    // that block's columns are shown.
    for (size_t from = 0; from < w.rows.size(); from += perTable) {
        const size_t to = std::min(w.rows.size(), from + perTable);
        std::vector<std::string> header{""};
        for (size_t c = from; c < to; ++c) header.push_back(RowList({w.rows[c]}));
        std::vector<TLine> lines;
        for (size_t i = 0; i < w.primes.size(); ++i) {
            TLine line{Plain(PrimeName(static_cast<int>(i)) + (core[i] ? "*" : ""))};
            const auto& covers = w.primes[i].covers;
            // A cell gets "×" when the prime's cover list holds that column's row, and stays empty
            // otherwise.
            for (size_t c = from; c < to; ++c)
                line.push_back(Plain(
                    std::find(covers.begin(), covers.end(), w.rows[c]) != covers.end() ? "×" : ""));
            lines.push_back(std::move(line));
        }
        doc.Table(std::move(header), std::move(lines), true);
    }
}

// Petrick's method on the rows the core leaves: the product of sums, each
// bracket opened in turn, down to the products with the fewest literals.
void Petrick(TDocument& doc, const TMinimizeWorking& w, const TTermWords& words) {
    // Dereferences the stored Petrick working. Minimize calls this only when the core leaves rows
    // uncovered.
    const TPetrick& p = *w.petrick;
    const std::string left = "Ядро не покрывает " + SetsObject(w.leftByCore);
    // When the expansion is too long to show, a single sentence stands in for it, and the forms
    // are still listed by Minimize afterwards.
    if (!p.shown) {
        doc.Paragraph(left + "; выкладки метода Петрика не поместились бы на страницу, поэтому " +
                      "покрытие с наименьшим числом литералов найдено перебором — формы ниже.");
        return;
    }
    // With one uncovered row there is only one sum, so there is nothing to multiply or open, and
    // the wording drops the product.
    const bool oneRow = p.sums.size() == 1;
    doc.Paragraph(left + ". Метод Петрика: для " +
                  (oneRow ? std::string("него — сумма покрывающих его ") + words.ofMany
                          : std::string("каждого из них — сумма покрывающих его ") + words.ofMany +
                                ", покрытие — произведение этих сумм. Скобки раскрываются по "
                                "одной, с XX = X и поглощением X + XY = X") +
                  ":");
    // Each prime becomes a product of its own, so the opening line can be written with the same
    // Factor and SumOfProducts helpers as the later lines.
    std::vector<std::vector<std::vector<int>>> sums;
    for (const auto& sum : p.sums) {
        auto& products = sums.emplace_back();
        for (int prime : sum) products.push_back({prime});
    }
    std::string line = "P = ";
    // The opening line multiplies all the sums, for example "P = (P1 + P2)(P2 + P3)". With a
    // single row it is just "P = P1 + P2".
    for (const auto& sum : sums) line += oneRow ? SumOfProducts(sum) : Factor(sum);
    doc.Paragraph(line);
    for (size_t k = 1; k < p.lines.size(); ++k) {
        line = "= ";
        const auto& products = p.lines[k].products;
        line += k + 1 < p.lines.size() ? Factor(products) : SumOfProducts(products);
        for (size_t j = k + 1; j < sums.size(); ++j) line += Factor(sums[j]);
        const auto& absorbed = p.lines[k].absorbed;
        // Products dropped by absorption are named in brackets on the line that dropped them, with
        // the verb agreeing with their number.
        if (!absorbed.empty())
            line += std::string(absorbed.size() == 1 ? " (поглощено " : " (поглощены ") +
                    ProductList(absorbed, ", ") + ")";
        doc.Paragraph(line);
    }
    // The literal counts in p.literals run parallel to the last line's products.
    const auto& last = p.lines.back().products;
    std::string counts = "Литералов: ";
    for (size_t i = 0; i < last.size(); ++i)
        counts += (i ? ", " : "") + ProductText(last[i]) + " — " + Number(p.literals[i]);
    const bool one = p.fewest.size() == 1;
    // The smallest count is read from the first of the fewest products, matched against the last
    // line. It stays 0 if no product matches, and p.fewest must not be empty.
    int fewest = 0;
    for (size_t i = 0; i < last.size(); ++i)
        if (last[i] == p.fewest[0]) fewest = p.literals[i];
    std::string core;
    for (const auto& e : w.essential) core += (core.empty() ? "" : ", ") + PrimeName(e.prime);
    const std::string forms =
        one ? std::string("минимальную ") + words.form : std::string("минимальные ") + words.form;
    // Without a core, the fewest products are themselves the minimal forms. With a core, they are
    // joined to it, and the verb agrees with whether there is one form or several.
    counts +=
        ". Меньше всего литералов (" + Number(fewest) + ") — у " + ProductList(p.fewest, " и ") +
        "; " +
        (core.empty() ? "это и есть " + forms
                      : "вместе с ядром (" + core + (one ? ") оно даёт " : ") они дают ") + forms) +
        " ниже.";
    doc.Paragraph(counts);
}

// Writes the minimal ДНФ section when dnf is true and the КНФ section otherwise. An absent working
// yields a kMaxMinimizeVars limit note and nothing else. An unshown working yields a limit note
// but still lists the forms.
void Minimize(TDocument& doc, const TSolution& s, const std::optional<TMinimizeWorking>& w,
              bool dnf) {
    doc.Heading(Title(dnf ? TSection::Dnf : TSection::Cnf));
    if (!w) {
        doc.Paragraph(Limit("Минимальные формы ищутся", kMaxMinimizeVars, s.variables.size()));
        return;
    }
    const TTermWords words = Words(dnf);
    // The value being covered: rows where F = 1 for a ДНФ and F = 0 for a КНФ.
    const std::string value = dnf ? "1" : "0";
    if (!w->workingShown) {
        doc.Paragraph(
            Limit("Ход решения выводится", kSolutionMinimizeWorkingVars, s.variables.size()));
    } else {
        // Names the covered rows and the free rows, each in singular or plural by count. No
        // covered rows gives a "нет" sentence, and no free rows adds nothing.
        doc.Paragraph(
            (w->rows.empty()       ? "Наборов, где F = " + value + ", нет."
             : w->rows.size() == 1 ? "Набор, где F = " + value + ": " + RowList(w->rows) + "."
                                   : "Наборы, где F = " + value + ": " + RowList(w->rows) + ".") +
            (w->dontCare.empty()       ? ""
             : w->dontCare.size() == 1 ? " Свободный набор: " + RowList(w->dontCare) + "."
                                       : " Свободные наборы: " + RowList(w->dontCare) + "."));
        // With neither a row to cover nor a free row there is nothing to merge.
        for (size_t k = 0; k < w->stages.size() && !w->stages[0].empty(); ++k) {
            // Stage 0 lists the sets grouped by their count of ones. Each later stage lists the
            // results of merging sets that differ in one digit.
            doc.Paragraph(k == 0 ? std::string("Этап 0: наборы по числу единиц.")
                                 : "Этап " + Number(static_cast<int64_t>(k)) +
                                       ": склейка наборов, различающихся одной цифрой.");
            std::vector<TLine> rows;
            // A row per term: its count of ones, its digits, the rows it covers from 0, and
            // "склеен" if it merged further.
            for (const auto& t : w->stages[k])
                rows.push_back({Plain(Ones(t.digits)), Plain(t.digits), Plain(RowList(t.rows)),
                                Plain(t.merged ? "склеен" : "")});
            doc.Table({"Единиц", "Набор", "№ наборов", "Склейка"}, rows);
        }
        // With nothing to cover there are no primes, chart or core, so all three are replaced by
        // one sentence.
        if (w->rows.empty()) {
            doc.Paragraph("Покрывать нечего: наборов, где F = " + value + ", нет, поэтому нет ни " +
                          "простых " + words.ofMany + ", ни таблицы покрытия, а ядро пусто.");
        } else {
            // Primes are numbered P1, P2 and so on in their stored order. Chart, the core table,
            // Petrick's lines and the form list all use these names.
            std::vector<TLine> primes;
            for (size_t i = 0; i < w->primes.size(); ++i)
                primes.push_back({Plain(PrimeName(static_cast<int>(i))), Plain(w->primes[i].digits),
                                  Plain(RowList(w->primes[i].rows)), Formula(w->primes[i].term)});
            doc.Paragraph(std::string("Простые ") + words.many +
                          " (наборы, которые больше не склеиваются):");
            doc.Table({"№", "Набор", "№ наборов", dnf ? "Конъюнкция" : "Дизъюнкция"}, primes);
            doc.Paragraph(std::string("Таблица покрытия: по строкам — простые ") + words.many +
                          ", по столбцам — номера наборов, где F = " + value + "; «×» — " +
                          words.one + " покрывает набор, «*» — " + words.one + " ядра.");
            Chart(doc, *w);
            // The core table gives each essential prime, the rows only it covers, and its term.
            if (w->essential.empty()) {
                doc.Paragraph(std::string("Ядро пусто: каждый набор покрывают ") + words.twoCover +
                              ".");
            } else {
                std::vector<TLine> core;
                for (const auto& e : w->essential)
                    core.push_back({Plain(PrimeName(e.prime)), Plain(SetsObject(e.rows)),
                                    Formula(w->primes[static_cast<size_t>(e.prime)].term)});
                doc.Paragraph(std::string("Ядро: ") + words.many +
                              ", которые одни покрывают какой-то набор (в его столбце один «×»).");
                doc.Table({dnf ? "Импликанта" : "Импликат", words.alone, "Терм"}, core);
            }
            // A core that covers every row is already the minimal form, so Petrick's method runs
            // only on the rows the core leaves.
            if (w->leftByCore.empty())
                doc.Paragraph("Ядро покрывает все наборы, поэтому минимальная форма — само ядро.");
            else
                Petrick(doc, *w, words);
        }
    }
    // A paragraph each: a form may be longer than any table's line.
    doc.Paragraph(std::string("Минимальные ") + words.form + ":");
    // Forms are numbered from 1. Their P names are added only when the working is shown, since
    // only then has the chart defined those names.
    for (size_t i = 0; i < w->minimal.size(); ++i) {
        const auto& m = w->minimal[i];
        std::string primes;
        if (w->workingShown)
            primes = m.primes.empty() ? std::string("; ") + words.ofMany + " в ней нет"
                     : m.primes.size() == 1
                         ? std::string("; ") + words.one + ": " + PrimeNames(m.primes)
                         : std::string("; ") + words.many + ": " + PrimeNames(m.primes);
        doc.Paragraph({Plain(Number(static_cast<int64_t>(i) + 1) + ") "), Formula(m.formula),
                       Plain(" — литералов: " + Number(m.literals) + primes)});
    }
    // Set when more forms of the same length exist than were listed; the sentence gives how many
    // were shown.
    if (w->more)
        doc.Paragraph("Есть и другие формы той же длины; выведены первые " +
                      Number(static_cast<int64_t>(w->minimal.size())) + ".");
}

// Writes the Karnaugh section. When the map is not shown, it gives the 2 to kSolutionMapVars range
// and the actual count instead.
void Karnaugh(TDocument& doc, const TSolution& s, const TKarnaughWorking& w) {
    doc.Heading(Title(TSection::Karnaugh));
    if (!w.shown) {
        doc.Paragraph("Карта Карно строится для функций от 2 до " +
                      VarCountPhrase(static_cast<size_t>(kSolutionMapVars)) + " (здесь " +
                      Number(static_cast<int64_t>(s.variables.size())) + ").");
        return;
    }
    TLine sides{Plain("Строки карты — "), Formula(w.rowVars), Plain(", столбцы — "),
                Formula(w.colVars), Plain(", оба в коде Грея.")};
    // Extra variables split the map into submaps. One extra variable gives two maps, and any other
    // nonzero number gives the four-map wording.
    if (!w.mapVars.empty()) {
        sides.push_back(Plain(w.mapVars.size() == 1 ? " Две карты — по значению "
                                                    : " Четыре карты — по значениям "));
        for (size_t v = 0; v < w.mapVars.size(); ++v) {
            if (v) sides.push_back(Plain(" и "));
            sides.push_back(Formula(w.mapVars[v]));
        }
        sides.push_back(
            Plain("; клетки с одним набором остальных переменных на соседних "
                  "картах соседние."));
    }
    if (!w.groups.empty())
        sides.push_back(
            Plain(" Число у значения — номер группы первой минимальной ДНФ, которая его "
                  "покрывает."));
    doc.Paragraph(sides);
    // Starts from the row and column labels; the other four members begin empty and are filled by
    // the loops below.
    TMap map{w.rowLabels, w.colLabels, {}, {}, {}, {}};
    for (const auto& submap : w.maps) {
        TLine title;
        // Each submap's caption pairs the extra variables with that submap's values, stopping at
        // the shorter of the two lists.
        for (size_t v = 0; v < w.mapVars.size() && v < submap.values.size(); ++v) {
            if (v) title.push_back(Plain(", "));
            title.push_back(Formula(w.mapVars[v]));
            title.push_back(Plain(std::string(" = ") + submap.values[v]));
        }
        map.maps.push_back({std::move(title), submap.cells, submap.marks});
    }
    // Groups are numbered from 1. A group may consist of several pieces, each outlined with the
    // group's number and its open-side flags. Every group also gets one legend row with its term,
    // its digits and its rows from 0.
    for (size_t g = 0; g < w.groups.size(); ++g) {
        const auto& group = w.groups[g];
        for (const auto& p : group.pieces)
            map.outlines.push_back({static_cast<int>(g) + 1, p.Map, p.Row, p.Col, p.Rows, p.Cols,
                                    p.OpenTop, p.OpenBottom, p.OpenLeft, p.OpenRight});
        map.legend.push_back({Plain(Number(static_cast<int64_t>(g) + 1)), Formula(group.term),
                              Plain(group.digits), Plain(RowList(group.rows))});
    }
    if (!w.groups.empty()) map.legendHeader = {"№", "Терм", "Набор", "№ наборов"};
    doc.Add(std::move(map));
    // No groups means F has no 1 to cover, as the sentence states.
    if (w.groups.empty()) doc.Paragraph("Групп нет: F нигде не равна 1.");
    // Every shortest form, since a map often has more than one way to cover
    // its ones and a student's may be any of them.
    doc.Paragraph(w.forms.size() == 1 ? std::string("Минимальная ДНФ — одна:")
                                      : "Минимальные ДНФ (группы на карте — первой из них):");
    // Lists every stored shortest form, numbered from 1 with its literal count. The groups drawn
    // on the map belong to the first form.
    for (size_t i = 0; i < w.forms.size(); ++i)
        doc.Paragraph({Plain(Number(static_cast<int64_t>(i) + 1) + ") "),
                       Formula(w.forms[i].formula),
                       Plain(" — литералов: " + Number(w.forms[i].literals))});
    if (w.more)
        doc.Paragraph("Есть и другие формы той же длины; выведены первые " +
                      Number(static_cast<int64_t>(w.forms.size())) + ".");
}

// A section counts as requested when it appears in worked.sections.
bool Asked(const TWorkedSolution& worked, TSection section) {
    return std::find(worked.sections.begin(), worked.sections.end(), section) !=
           worked.sections.end();
}

}  // namespace

// Writes the title, then the sections in fixed order. Table, ДНФ, КНФ, Karnaugh and laws are gated
// by the request list. The sections from СДНФ to Post are gated by needsDefined and by whether
// their working is present. Finally the document is rendered in the given format and notation.
void WriteSolution(const TWorkedSolution& worked, TNotation notation, TDocumentFormat format,
                   TOutput& out) {
    const TSolution& s = worked.solution;
    TDocument doc;
    TLine title{Plain("Функция F(")};
    for (size_t i = 0; i < s.variables.size(); ++i) {
        if (i > 0) title.push_back(Plain(", "));
        title.push_back(Formula(s.variables[i]));
    }
    // The title's vector is cut after 64 digits, the same as VectorText.
    title.push_back(Plain(") от " + VarCountPhrase(s.variables.size()) + ", вектор значений " +
                          (s.vector.size() <= 64 ? s.vector : s.vector.substr(0, 64) + "…") + "."));
    doc.Paragraph(title);
    if (Asked(worked, TSection::Table)) {
        doc.Heading(Title(TSection::Table));
        // The table is replaced by a limit note when the variable count exceeds
        // kSolutionTableVars, or when no table was built.
        if (s.variables.size() > static_cast<size_t>(kSolutionTableVars) || !worked.table)
            doc.Paragraph(Limit("Таблица выводится", kSolutionTableVars, s.variables.size()));
        else
            doc.Add(TTruthTableBlock{worked.table.get(), worked.parts.get()});
    }
    // For a section that needs a fully defined function while the vector holds "-", writes its
    // heading and an explanatory note, then returns true so that the section's writer is skipped.
    // It runs before the working check, so the heading and note appear even when no working is
    // stored.
    const auto needsDefined = [&](TSection section) {
        if (std::find(s.needDefined.begin(), s.needDefined.end(), section) == s.needDefined.end())
            return false;
        doc.Heading(Title(section));
        doc.Paragraph(
            "Раздел строится для функции, определённой на всех наборах, а в векторе есть «-».");
        return true;
    };
    if (!needsDefined(TSection::Sdnf) && s.sdnf) Perfect(doc, s, *s.sdnf, true);
    if (!needsDefined(TSection::Sknf) && s.sknf) Perfect(doc, s, *s.sknf, false);
    if (!needsDefined(TSection::Zhegalkin) && s.zhegalkin) Zhegalkin(doc, s, *s.zhegalkin);
    if (!needsDefined(TSection::Dual) && s.dual) Dual(doc, s, *s.dual);
    if (!needsDefined(TSection::Post) && s.post) Post(doc, s, *s.post);
    // Gated only by the request list, because Minimize writes its own limit note when the working
    // is absent.
    if (Asked(worked, TSection::Dnf)) Minimize(doc, s, s.dnf, true);
    if (Asked(worked, TSection::Cnf)) Minimize(doc, s, s.cnf, false);
    if (Asked(worked, TSection::Karnaugh) && s.karnaugh) Karnaugh(doc, s, *s.karnaugh);
    if (Asked(worked, TSection::Laws)) {
        doc.Heading(Title(TSection::Laws));
        // Three outcomes: no expression to start from, a chain that failed with its stored
        // message, or the chain of steps itself.
        if (!s.laws)
            doc.Paragraph("Цепочка законов строится от выражения, а функция задана без него.");
        else if (!s.laws->ok)
            doc.Paragraph(s.laws->message);
        else {
            // A paragraph a step: a formula of the chain may run to many
            // lines, which a table column could not wrap.
            const auto steps = ShownSteps(*s.laws, ShowsSigns(format, notation));
            // The first step stands alone. Each later step begins with "= " and ends with the law
            // it applied in brackets.
            for (size_t i = 0; i < steps.size(); ++i) {
                if (i == 0)
                    doc.Paragraph(TLine{Formula(steps[i].formula)});
                else
                    doc.Paragraph(TLine{Plain("= "), Formula(steps[i].formula),
                                        Plain(" (" + steps[i].note + ")")});
            }
            // Closes the chain with the sentence LawClosing gives for the minimal ДНФ target.
            doc.Paragraph(LawClosing(*s.laws, analysis::TLawTarget::MinimalDnf));
        }
    }
    // True when a requested minimization section shows its working; these are the only sections
    // that can write a coverage chart. The flag is passed to the frame.
    const bool chart = (Asked(worked, TSection::Dnf) && s.dnf && s.dnf->workingShown) ||
                       (Asked(worked, TSection::Cnf) && s.cnf && s.cnf->workingShown);
    const TFrame frame{"Решение", "РЕШЕНИЕ", kSolutionStyleSheet, true, chart};
    WriteDocument(doc, format, notation, out, &frame);
}

}  // namespace tavrel::writers
