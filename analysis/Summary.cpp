/*
 * Summarize computes every property of a function once into a TSummary, and WriteSummary then
 * walks it in a fixed order, writing one Russian line per property through a TReportSink. Output
 * passes through TReport, which sends prose straight to the text sink. It also sends each formula
 * or name through the receiver's optional rewriter and then TerminalText, and each witness row to
 * the row sink or as its set's name. Labels are padded to a shared column, and counts take the
 * Russian noun form chosen by Counted. The TSink overload is the same report with no row or
 * formula handler.
 */
#include "analysis/Summary.h"

#include <bit>
#include <concepts>
#include <string>

#include "analysis/Dual.h"
#include "analysis/Internal.h"
#include "analysis/Post.h"
#include "engine/Bits.h"
#include "engine/Cp1251.h"
#include "engine/Utf8.h"

namespace tavrel::analysis {
namespace {

// Labels are padded to one column so that the answers line up in a
// terminal; the count is of characters, not UTF-8 bytes.
constexpr size_t kLabelColumns = 26;

std::string Label(std::string_view label) {
    std::string text(label);
    const size_t columns = Utf8Columns(label);
    // Utf8Columns counts characters, so Cyrillic labels pad correctly: "Функция:" is 8 columns and
    // gets 18 spaces. A label of 26 columns or more still gets one space, so the value never
    // touches it.
    text.append(columns < kLabelColumns ? kLabelColumns - columns : 1, ' ');
    return text;
}

// 1 строка, 2 строки, 5 строк.
std::string Counted(int64_t n, const char* one, const char* few, const char* many) {
    // Russian plural choice: 11 to 14 in the last two digits always take `many` (11, 112 → строк),
    // otherwise a last digit of 1 takes `one` (21 → строка), 2 to 4 takes `few` (23 → строки), and
    // the rest take `many` (25 → строк).
    const int64_t tens = n % 100, units = n % 10;
    const char* word = (tens >= 11 && tens <= 14)   ? many
                       : units == 1                 ? one
                       : (units >= 2 && units <= 4) ? few
                                                    : many;
    return std::to_string(n) + " " + word;
}

char ValueAt(const TFunction& f, int64_t row) {  // row from 1
    // Rows are numbered from 1 in the report, while the bit column is indexed from 0.
    return BitAt(f.bits, row - 1) ? '1' : '0';
}

const std::string& NameOf(const TFunction& f, int var) {
    return f.names[static_cast<size_t>(var - 1)];
}

// The variable in which two rows differ, when they differ in one.
int DifferingVariable(const TFunction& f, int64_t row1, int64_t row2) {
    // Rows become 0-based, and the lowest set bit of their XOR is the differing bit. Variable 1
    // owns the highest bit (bit n-1), so the variable is n minus that bit. For n = 3, rows 1 and 2
    // give 0 ^ 1 = 1, bit 0, variable 3. The rows must differ.
    const auto diff = static_cast<uint64_t>((row1 - 1) ^ (row2 - 1));
    return f.n - std::countr_zero(diff);
}

// A witness row, handed to the report's receiver as a row and named as
// the set it is.
struct TRow {
    int64_t number;  // from 1
};

// The report's receiver, with a row written as its set's name where the
// receiver takes no rows apart.
class TReport {
public:
    // formulas_ captures `this`, so every piece written to Formulas() is rewritten by Formula
    // before it reaches the text sink.
    TReport(const TReportSink& sink, int vars)
        : sink_(sink),
          vars_(vars),
          formulas_([this](std::string_view piece) { sink_.text(Formula(piece)); }) {}
    // Copying is deleted because a copy's formulas_ would still call back into the object it was
    // copied from.
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    const TSink& Text() const { return sink_.text; }
    // Where the formulas go, in pieces of whole terms.
    const TSink& Formulas() const { return formulas_; }
    // A formula or a name, as the receiver writes it; what a name holds
    // must not act on the terminal the report is shown in.
    std::string Formula(std::string_view language) const {
        // TerminalText is applied whether or not the receiver rewrites the formula, so names from
        // the input always pass through it.
        return TerminalText(sink_.formula ? sink_.formula(language) : std::string(language));
    }

    const TReport& operator<<(std::string_view text) const {
        sink_.text(text);
        return *this;
    }
    // Only a char, never an integer that would convert to one.
    template <std::same_as<char> C>
    const TReport& operator<<(C c) const {
        return *this << std::string_view(&c, 1);
    }
    const TReport& operator<<(TRow row) const {
        // The set's name is built once and goes either to the row sink along with its number, or
        // straight into the text when there is no row sink.
        const std::string set = SetText(vars_, row.number);
        if (sink_.row)
            sink_.row(row.number, set);
        else
            sink_.text(set);
        return *this;
    }

private:
    // Only a reference is held, so the TReportSink must outlive the TReport.
    const TReportSink& sink_;
    int vars_;
    TSink formulas_;
};

// Class k in the order of PostClassName: whether it holds and, when not, why.
void WriteVerdict(const TReport& out, const TFunction& f, const TPostClass& c, int k) {
    if (c.holds) {
        out << "да";
        return;
    }
    // k follows the classes array in WriteSummary: 0 T0, 1 T1, 2 S, 3 M, 4 L. Each case reads the
    // witness rows its class stored in c.rows.
    switch (k) {
        case 0:
            out << "нет: на наборе " << TRow{c.rows[0]} << " F = 1";
            return;
        case 1:
            out << "нет: на наборе " << TRow{c.rows[0]} << " F = 0";
            return;
        case 2:
            if (c.rows[0] == c.rows[1]) {  // no variables: the one set is its own opposite
                out << "нет: набор " << TRow{c.rows[0]}
                    << " противоположен самому себе, а F = " << ValueAt(f, c.rows[0]) << " на нём";
                return;
            }
            out << "нет: на противоположных наборах " << TRow{c.rows[0]} << " и " << TRow{c.rows[1]}
                << " F = " << ValueAt(f, c.rows[0]) << " на обоих";
            return;
        case 3:
            // The two monotonicity witness rows differ in one variable, which DifferingVariable
            // recovers to name the variable that rises.
            out << "нет: от набора " << TRow{c.rows[0]} << " к набору " << TRow{c.rows[1]} << " "
                << out.Formula(NameOf(f, DifferingVariable(f, c.rows[0], c.rows[1])))
                << " растёт с 0 до 1, а F падает с 1 до 0";
            return;
        default:
            break;
    }
    // Any other k is linearity, whose witness is a monomial of degree two or more, spelled out by
    // AppendMonomial.
    std::string monomial;
    detail::AppendMonomial(monomial, f, c.monomial);
    out << "нет: в полиноме есть моном " << out.Formula(monomial);
}

void WriteMinimal(const TReport& report, const char* label,
                  const std::optional<TMinimalForm>& form) {
    // form is dereferenced unchecked, so callers must pass an engaged optional. WriteSummary calls
    // this only when both minimal forms are present.
    const TSink& out = report.Text();
    out(Label(label));
    out(report.Formula(form->text));
    // A form with no literals is a constant, so no count is printed for it.
    if (form->literals > 0)
        out("  (" + Counted(form->literals, "литерал", "литерала", "литералов") + ")");
    if (!form->proven) out("  — поиск ограничен, форма может быть не кратчайшей");
    out("\n");
}

// Every minimal form of one kind: a line of how many and how long, and a
// line each.
void WriteAllMinimal(const TReport& report, const char* label, const TMinimalForms& all) {
    const TSink& out = report.Text();
    // forms must hold at least one entry, and the head line reports the length of the first.
    const TMinimalForm& first = all.forms[0];
    std::string head =
        all.more ? "больше " + std::to_string(kMaxListedForms) + " форм"
                 : Counted(static_cast<int64_t>(all.forms.size()), "форма", "формы", "форм");
    head += first.literals > 0
                ? " по " + Counted(first.literals, "литералу", "литерала", "литералов")
                : " без литералов";
    if (!first.proven) head += "  — поиск ограничен, другие формы не искались";
    out(Label(label) + head + "\n");
    for (size_t i = 0; i < all.forms.size(); ++i)
        out(Label("  " + std::to_string(i + 1) + ".") + report.Formula(all.forms[i].text) + "\n");
    // The closing note covers two cases: the listing was cut at kMaxListedForms, or the search
    // stopped early even though the shortest length was proven.
    if (all.more)
        out("  показаны первые " + std::to_string(kMaxListedForms) +
            ", есть и другие той же длины\n");
    else if (!all.complete && first.proven)
        out("  поиск ограничен: могут быть и другие формы той же длины\n");
}

void WritePrimes(const TFunction& f, const TReport& report, const std::vector<TCube>& primes) {
    const TSink& out = report.Text();
    // An empty prime set happens only for the constant 0, so that line is written instead of an
    // empty formula.
    if (primes.empty()) {
        out(Label("Сокращённая ДНФ:") + "нет простых импликант: F = 0 во всех строках\n");
        return;
    }
    std::string text;
    for (size_t i = 0; i < primes.size(); ++i) {
        if (i) text += " OR ";
        // TermText is told whether the formula has more than one term.
        text += TermText(f, primes[i], primes.size() > 1);
    }
    out(Label("Сокращённая ДНФ:") + report.Formula(text) + "  (" +
        Counted(static_cast<int64_t>(primes.size()), "простая импликанта", "простые импликанты",
                "простых импликант") +
        ")\n");
}

}  // namespace

TSummary Summarize(const TFunction& f, bool full, std::optional<const TFormula*> expression) {
    TSummary s;
    // The table has 2^n rows, so n = 0 gives one row.
    s.rows = int64_t{1} << f.n;
    s.ones = CountOnes(f);
    s.kind = Classify(f);
    s.longForms = full || f.n <= kMaxLongFormVars;
    // The coefficients are computed once and reused for the degree, the Post classes and the
    // written polynomial.
    s.zhegalkin = ZhegalkinCoefficients(f);
    s.degree = ZhegalkinDegree(f, s.zhegalkin);
    PostClassesAndRoles(f, s.zhegalkin, s.post, s.roles);
    // The single minimal forms are copied from the first of each listing, so minDnf is set exactly
    // when minDnfAll is set.
    s.minDnfAll = AllMinimalDnf(f);
    s.minCnfAll = AllMinimalCnf(f);
    if (s.minDnfAll) s.minDnf = s.minDnfAll->forms[0];
    if (s.minCnfAll) s.minCnf = s.minCnfAll->forms[0];
    s.primes = PrimeImplicants(f);
    // The dual is kept only with the long forms, since its vector is as long as the function's
    // own.
    if (s.longForms) s.dual = DualFunction(f);
    // fromExpression is true even when the pointer is null, so the report still writes a
    // dual-formula line saying the expression was not read.
    s.fromExpression = expression.has_value();
    if (expression && *expression) s.dualFormula = DualFormulaText(**expression);
    return s;
}

void WriteSummary(const TFunction& f, const TSummary& s, const TReportSink& sink,
                  std::string_view longFormsHint) {
    // One TReport serves the whole call, and every write below goes through it.
    const TReport out(sink, f.n);
    const TSink& text = out.Text();
    std::string names;
    for (const auto& name : f.names) names += (names.empty() ? "" : ", ") + out.Formula(name);
    out << Label("Переменные:") << (f.n == 0 ? "нет" : std::to_string(f.n) + ": " + names) << "\n";
    out << Label("Строк в таблице:") << std::to_string(s.rows) << "\n";
    out << Label("Строк, где F = 1:") << std::to_string(s.ones) << "\n";
    out << Label("Функция:")
        << (s.kind == TClass::Tautology       ? "тождественно истинна"
            : s.kind == TClass::Contradiction ? "тождественно ложна"
                                              : "выполнима")
        << "\n";

    // Above kMaxLongFormVars, unless `full` was asked for, one explanatory line replaces the
    // vector, both perfect forms and the polynomial. The caller's hint follows it.
    if (!s.longForms) {
        std::string line = "Вектор значений, СДНФ, СКНФ и полином Жегалкина функции " +
                           Counted(f.n, "переменной", "переменных", "переменных") +
                           " не показаны:\nих длина растёт как 2^n.";
        if (!longFormsHint.empty()) line.append(" ").append(longFormsHint);
        out << line.append("\n");
    } else {
        out << Label("Вектор значений:");
        WriteVector(f, text);
        out << "\n" << Label("СДНФ:");
        // These writers stream the form in pieces through Formulas() and return false when the
        // form does not exist.
        if (!WritePerfectDnf(f, out.Formulas())) out << "не существует: F = 0 во всех строках";
        out << "\n" << Label("СКНФ:");
        if (!WritePerfectCnf(f, out.Formulas())) out << "не существует: F = 1 во всех строках";
        out << "\n" << Label("Полином Жегалкина:");
        WriteZhegalkin(f, s.zhegalkin, out.Formulas());
        out << "\n";
    }
    out << Label("Степень полинома:") << std::to_string(s.degree) << "\n";
    if (s.dual) {
        out << Label("Двойственная функция:");
        WriteVector(*s.dual, text);
        out << "\n";
    }
    if (s.fromExpression)
        out << Label("Формула двойственной:")
            << (s.dualFormula
                    ? out.Formula(*s.dualFormula)
                    : std::string("не построена: выражение не читается по правилам языка"))
            << "\n";

    out << "Классы Поста:\n";
    // The order of these two arrays must match PostClassName(k) and the cases in WriteVerdict.
    const TPostClass* classes[kPostClassCount] = {&s.post.T0, &s.post.T1, &s.post.S, &s.post.M,
                                                  &s.post.L};
    const char* labels[kPostClassCount] = {"  T0 (сохраняет 0)", "  T1 (сохраняет 1)",
                                           "  S  (самодвойственна)", "  M  (монотонна)",
                                           "  L  (линейна)"};
    std::string inside;
    for (int k = 0; k < kPostClassCount; ++k) {
        const TPostClass& c = *classes[k];
        out << Label(labels[k]);
        WriteVerdict(out, f, c, k);
        out << "\n";
        // inside collects the names of the classes that hold and is shown only when the system is
        // not complete.
        if (c.holds) inside.append(inside.empty() ? "" : ", ").append(PostClassName(k));
    }
    out << Label("Полная система:")
        << (s.post.Complete() ? "да, одна эта функция: она не входит ни в один из пяти классов"
                              : "нет: функция входит в " + inside)
        << "\n";

    std::string fictitious;
    int essential = 0;
    // Each role is a variable. Essential ones are counted, and the names of fictitious ones are
    // joined for a separate line.
    for (const auto& role : s.roles) {
        if (role.essential)
            ++essential;
        else
            fictitious += (fictitious.empty() ? "" : ", ") + out.Formula(NameOf(f, role.var));
    }
    out << Label("Существенные переменные:") << (essential == 0 ? "нет" : std::to_string(essential))
        << "\n";
    // Each essential variable is shown with its two witness rows, which differ only in it, and the
    // two values F takes there.
    for (const auto& role : s.roles) {
        if (!role.essential) continue;
        out << Label("  " + out.Formula(NameOf(f, role.var))) << "наборы " << TRow{role.row1}
            << " и " << TRow{role.row2} << " различаются только ею, а F = " << ValueAt(f, role.row1)
            << " и " << ValueAt(f, role.row2) << "\n";
    }
    out << Label("Фиктивные переменные:") << (fictitious.empty() ? "нет" : fictitious) << "\n";

    // primes is unset above kMaxMinimizeVars, and then a line giving the bound replaces the
    // reduced form.
    if (s.primes)
        WritePrimes(f, out, *s.primes);
    else
        out << Label("Сокращённая ДНФ:") << "строится только для функций не более чем "
            << std::to_string(kMaxMinimizeVars) << " переменных\n";
    // Both forms must be present, and each listing is then dereferenced because it is set together
    // with its form.
    if (s.minDnf && s.minCnf) {
        WriteMinimal(out, "Минимальная ДНФ:", s.minDnf);
        WriteMinimal(out, "Минимальная КНФ:", s.minCnf);
        WriteAllMinimal(out, "Минимальные ДНФ:", *s.minDnfAll);
        WriteAllMinimal(out, "Минимальные КНФ:", *s.minCnfAll);
    } else {
        out << Label("Минимальные ДНФ и КНФ:") << "ищутся только для функций не более чем "
            << std::to_string(kMaxMinimizeVars) << " переменных\n";
    }
}

void WriteSummary(const TFunction& f, const TSummary& s, const TSink& out,
                  std::string_view longFormsHint) {
    // With no row or formula handler, witness rows arrive as set names in the text, and formulas
    // pass only through TerminalText.
    WriteSummary(f, s, TReportSink{out, {}}, longFormsHint);
}

}  // namespace tavrel::analysis
