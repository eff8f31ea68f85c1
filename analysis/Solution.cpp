/*
 * Works out each section's working from a partial function. Solve fills a TSolution section by
 * section, and SolutionOf picks the sections, calls Solve, then adds what needs the source
 * expression: its own dual, the chain of laws and the table's part columns. Sections that need
 * every row defined (perfect forms, dual, Zhegalkin, Post) run only when no row is free. The
 * minimal forms and the Karnaugh map take the partial function as it is. Rows are indexed from 0
 * internally and become 1-based numbers as they enter the working.
 */
#include "analysis/Solution.h"

#include <algorithm>
#include <bit>

#include "analysis/Dual.h"
#include "analysis/Internal.h"
#include "analysis/Minimal.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

namespace {

using detail::RowCount;

// Builds a mask with one bit per variable. For n of 32 or more it is every bit, because shifting a
// 32-bit 1 by 32 is undefined. For example, n = 3 gives 0b111.
uint32_t AllVars(int n) { return n >= 32 ? ~0u : (1u << n) - 1; }

// The formula is always written; the per-row terms only up to kSolutionWorkingVars. A row enters
// when its value equals dnf: the 1-rows for the СДНФ, the 0-rows for the СКНФ. For the СКНФ the
// cube's value is the row negated within the mask: n = 2, r = 2 gives ~2 & 3 = 1.
TPerfectWorking Perfect(const TFunction& f, bool dnf) {
    TPerfectWorking w;
    w.workingShown = f.n <= kSolutionWorkingVars;
    const bool exists = dnf ? WritePerfectDnf(f, [&](std::string_view s) { w.formula += s; })
                            : WritePerfectCnf(f, [&](std::string_view s) { w.formula += s; });
    // The writer reports whether any row was written; with none, the СДНФ of constant 0 becomes
    // FALSE and the СКНФ of constant 1 becomes TRUE.
    if (!exists) w.formula = dnf ? "FALSE" : "TRUE";
    if (!w.workingShown) return w;
    const uint32_t all = AllVars(f.n);
    for (int64_t r = 0; r < RowCount(f.n); ++r) {
        if (BitAt(f.bits, r) != dnf) continue;
        TRowTerm t{r + 1, RowDigits(f.n, r), {}};
        const auto row = static_cast<uint32_t>(r);
        // With no variables the single row's term has no literal, so it is written as the constant
        // itself.
        if (f.n == 0)
            t.term = dnf ? "TRUE" : "FALSE";
        else
            detail::AppendTerm(t.term, f, TCube{all, dnf ? row : ~row & all}, dnf, false);
        w.rows.push_back(std::move(t));
    }
    return w;
}

// The rows are named from 1 in every section, as the table's "№" column.
int64_t RowNumber(int64_t r) { return r + 1; }

char Digit(const TFunction& f, int64_t row) { return BitAt(f.bits, row) ? '1' : '0'; }

std::string Monomial(const TFunction& f, uint32_t m) {
    std::string text;
    detail::AppendMonomial(text, f, m);
    return text;
}

// The coefficients of the monomials found, as the transform gives them.
TBitWords CoefficientWords(const TFunction& f, const std::vector<char>& odd) {
    TBitWords words(f.bits.size(), 0);
    for (size_t m = 0; m < odd.size(); ++m)
        if (odd[m]) words[m >> 6] |= uint64_t{1} << (m & 63);
    return words;
}

std::string PolynomialText(const TFunction& f, const TBitWords& coeffs) {
    std::string text;
    WriteZhegalkin(f, coeffs, [&](std::string_view s) { text += s; });
    return text;
}

// The set's equation holds the coefficients of the monomials within it:
// those of its subsets, each found before it in table order.
void ByCoefficients(const TFunction& f, TZhegalkinWorking& w) {
    const int64_t rows = RowCount(f.n);
    const auto name = [&](int64_t r) {
        std::string text = "a";
        text += RowDigits(f.n, r);
        return text;
    };
    std::vector<char> a(static_cast<size_t>(rows), 0);
    for (int64_t r = 0; r < rows; ++r) {
        // Row 0's coefficient is the free term, so its monomial text stays empty.
        w.unknowns.push_back({name(r), r ? Monomial(f, static_cast<uint32_t>(r)) : std::string()});
        TZhegalkinWorking::TEquation e{RowNumber(r), RowDigits(f.n, r), Digit(f, r), {}, {}, '0'};
        char sum = e.value == '1';
        // A row m is a subset of r when m & r == m, and every such m is below r, so its
        // coefficient is already solved. Then a_r = F(r) XOR those coefficients. For n = 2 and F =
        // 0110: a00 = 0, a01 = 1, a10 = 1, a11 = 0⊕0⊕1⊕1 = 0.
        for (int64_t m = 0; m < r; ++m) {
            if ((m & r) != m) continue;
            e.coefficients.push_back(name(m));
            e.known += a[static_cast<size_t>(m)] ? '1' : '0';
            sum ^= a[static_cast<size_t>(m)];
        }
        // The row's own coefficient goes last, and known holds only the earlier ones, so known is
        // one entry shorter than coefficients.
        e.coefficients.push_back(name(r));
        a[static_cast<size_t>(r)] = sum;
        e.result = sum ? '1' : '0';
        w.equations.push_back(std::move(e));
    }
    w.polynomial = PolynomialText(f, CoefficientWords(f, a));
}

// The СДНФ's terms are disjoint, so its OR is XOR; each NOT x is x XOR 1,
// and the brackets multiplied out leave each monomial as often as it came.
void FromSdnf(const TFunction& f, TZhegalkinWorking& w) {
    const int64_t rows = RowCount(f.n);
    const uint32_t all = AllVars(f.n);
    std::string sdnf;
    if (!WritePerfectDnf(f, [&](std::string_view s) { sdnf += s; })) sdnf = "FALSE";
    w.expansion.push_back({sdnf, TZhegalkinWorking::TMove::Sdnf});
    std::string products, brackets, expanded;
    std::vector<char> odd(static_cast<size_t>(rows), 0);
    // odd keeps each monomial's parity, which is its coefficient, since equal monomials cancel in
    // pairs. seen counts the occurrences for the repeated list.
    std::vector<int> seen(static_cast<size_t>(rows), 0);
    for (int64_t r = 0; r < rows; ++r) {
        if (!BitAt(f.bits, r)) continue;
        const auto row = static_cast<uint32_t>(r);
        const std::string plus = products.empty() ? "" : " ⊕ ";
        products += plus;
        brackets += plus;
        if (f.n == 0) {
            products += "1";
            brackets += "1";
        }
        for (int v = 1; v <= f.n; ++v) {
            const std::string times = v > 1 ? "·" : "";
            const std::string& x = f.names[static_cast<size_t>(v - 1)];
            const bool one = VarBit(f.n, r, v);
            products += times + (one ? x : "NOT " + x);
            brackets += times + (one ? x : "(" + x + " ⊕ 1)");
        }
        const uint32_t negated = ~row & all;
        // Walks every subset of the row's 0-variables, from all of them down to none. Opening each
        // (x ⊕ 1) gives the row's 1-variables times any such subset. The break after sub = 0 is
        // needed because (0 - 1) & negated would start over. For row 01: negated = 10, giving
        // monomials 11 then 01.
        for (uint32_t sub = negated;; sub = (sub - 1) & negated) {
            const uint32_t m = row | sub;
            expanded += (expanded.empty() ? "" : " ⊕ ") + Monomial(f, m);
            odd[m] ^= 1;
            ++seen[m];
            if (!sub) break;
        }
    }
    using TMove = TZhegalkinWorking::TMove;
    // A step is added only when its text differs from the last one. For example, a function whose
    // only 1-row is 11 has no NOT, so its Negations step is skipped.
    const auto step = [&](std::string formula, TMove move) {
        if (formula != w.expansion.back().formula)
            w.expansion.push_back({std::move(formula), move});
    };
    // No 1-row: the СДНФ was FALSE and the polynomial is 0.
    if (products.empty()) {
        w.polynomial = "0";
        step("0", TMove::Empty);
        return;
    }
    step(products, TMove::Xor);
    step(brackets, TMove::Negations);
    step(expanded, TMove::Brackets);
    const TBitWords coeffs = CoefficientWords(f, odd);
    for (int64_t m = 0; m < rows; ++m)
        if (const int count = seen[static_cast<size_t>(m)]; count > 1)
            w.repeated.push_back({Monomial(f, static_cast<uint32_t>(m)), count});
    w.polynomial = PolynomialText(f, coeffs);
    // The last move is Cancelled when some monomial came more than once, and Ordered when the sum
    // was only reordered.
    step(w.polynomial, w.repeated.empty() ? TMove::Ordered : TMove::Cancelled);
}

// The polynomial always comes from the coefficients passed in. The method's own working is added
// only up to kZhegalkinMethodVars, and never for Triangle. The triangle is built only for
// Triangle, within kSolutionWorkingVars.
TZhegalkinWorking Zhegalkin(const TFunction& f, const TBitWords& coeffs, TZhegalkinMethod method) {
    TZhegalkinWorking w;
    w.method = method;
    w.workingShown = f.n <= kSolutionWorkingVars;
    w.methodShown = method != TZhegalkinMethod::Triangle && f.n <= kZhegalkinMethodVars;
    w.polynomial = PolynomialText(f, coeffs);
    if (w.methodShown) {
        if (method == TZhegalkinMethod::Coefficients)
            ByCoefficients(f, w);
        else
            FromSdnf(f, w);
    }
    if (!w.workingShown || method != TZhegalkinMethod::Triangle) return w;
    const int64_t rows = RowCount(f.n);
    std::string line(static_cast<size_t>(rows), '0');
    for (int64_t r = 0; r < rows; ++r)
        if (BitAt(f.bits, r)) line[static_cast<size_t>(r)] = '1';
    // Each line holds the previous line's neighbouring XORs and is one digit shorter. Line k's
    // first digit is the coefficient of row k's monomial. For the vector 0110 the lines are 0110,
    // 101, 11, 0, so the monomials of rows 2 and 3 are listed.
    for (int64_t k = 0; k < rows; ++k) {
        if (line[0] == '1') {
            TZhegalkinWorking::TMonomial m{RowNumber(k), RowDigits(f.n, k), {}};
            detail::AppendMonomial(m.monomial, f, static_cast<uint32_t>(k));
            w.monomials.push_back(std::move(m));
        }
        w.triangle.push_back(line);
        for (size_t i = 0; i + 1 < line.size(); ++i) line[i] = line[i] == line[i + 1] ? '0' : '1';
        line.pop_back();
    }
    return w;
}

TDualWorking Dual(const TFunction& f) {
    TDualWorking w;
    const TFunction dual = DualFunction(f);
    const int64_t rows = RowCount(f.n);
    w.vector.resize(static_cast<size_t>(rows));
    for (int64_t r = 0; r < rows; ++r) w.vector[static_cast<size_t>(r)] = Digit(dual, r);
    w.selfDual = true;
    // The first row where F* differs from F becomes the witness and ends the loop, so selfDual
    // stays true only when no row differs.
    for (int64_t r = 0; r < rows && w.selfDual; ++r)
        if (Digit(dual, r) != Digit(f, r)) {
            w.selfDual = false;
            w.row = RowNumber(r);
            w.values[0] = Digit(f, r);
            w.values[1] = Digit(dual, r);
        }
    if (f.n > kSolutionWorkingVars) return w;
    for (int64_t r = rows; r-- > 0;) w.reversed += Digit(f, r);
    // The СДНФ's dual: each product a sum of the same literals, the sums
    // joined by AND.
    const uint32_t all = AllVars(f.n);
    // ones is used only to tell AppendTerm, through its last argument, whether more than one sum
    // is joined by AND.
    int64_t ones = 0;
    for (int64_t r = 0; r < rows; ++r) ones += BitAt(f.bits, r);
    for (int64_t r = 0; r < rows; ++r) {
        if (!BitAt(f.bits, r)) continue;
        if (!w.formula.empty()) w.formula += " AND ";
        // With no variables the one 1-row's sum has no literal: FALSE.
        if (f.n == 0)
            w.formula += "FALSE";
        else
            detail::AppendTerm(w.formula, f, TCube{all, static_cast<uint32_t>(r)}, false, ones > 1);
    }
    // F has no 1-row, so the AND is empty and the dual is TRUE.
    if (w.formula.empty()) w.formula = "TRUE";
    return w;
}

TPostWorking::TPair Pair(const TFunction& f, int64_t a, int64_t b) {
    // a and b are 1-based row numbers, so the digits are read at a - 1 and b - 1.
    return {{a, b}, {Digit(f, a - 1), Digit(f, b - 1)}};
}

TPostWorking Post(const TFunction& f, const TBitWords& coeffs) {
    TPostClasses c = PostClasses(f, coeffs);
    TPostWorking w;
    w.t0 = c.T0.holds;
    w.t1 = c.T1.holds;
    w.s = c.S.holds;
    w.m = c.M.holds;
    w.l = c.L.holds;
    w.complete = c.Complete();
    w.workingShown = f.n <= kSolutionWorkingVars;
    const int64_t rows = RowCount(f.n);
    w.t0Row = {1, Digit(f, 0)};
    w.t1Row = {rows, Digit(f, rows - 1)};
    if (!c.S.holds) w.sWitness = Pair(f, c.S.rows[0], c.S.rows[1]);
    if (!c.M.holds) {
        w.mWitness = Pair(f, c.M.rows[0], c.M.rows[1]);
        // The two witness rows differ in one variable, so their XOR has a single bit. Bit k counts
        // from the last variable, hence the index n - 1 - k. For n = 3 and rows 1 and 3: XOR 2, k
        // = 1, the second variable.
        const auto bit = static_cast<uint32_t>((c.M.rows[0] - 1) ^ (c.M.rows[1] - 1));
        w.mVariable = f.names[static_cast<size_t>(f.n - 1 - std::countr_zero(bit))];
    }
    if (!c.L.holds) {
        std::string monomial;
        detail::AppendMonomial(monomial, f, c.L.monomial);
        w.lWitness = std::move(monomial);
    }
    // A pair of neighbouring sets: the smaller has 0 where the larger has 1.
    w.pairsShown = f.n >= 1 && f.n <= kMonotonePairsVars;
    if (w.pairsShown)
        for (int64_t r = 0; r < rows; ++r)
            for (int v = 1; v <= f.n; ++v) {
                if (VarBit(f.n, r, v)) continue;
                // Setting variable v's bit, which sits n - v places from the right, gives the
                // neighbour above. Each 0 digit yields one pair, n·2^(n-1) pairs in all (n = 2
                // gives 4). A fall is a 1-row whose upper neighbour is 0.
                const int64_t up = r | int64_t{1} << (f.n - v);
                ++w.neighbourPairs;
                if (BitAt(f.bits, r) && !BitAt(f.bits, up))
                    w.falls.push_back({Pair(f, RowNumber(r), RowNumber(up)),
                                       f.names[static_cast<size_t>(v - 1)]});
            }
    // Pairs row i with row 2^n + 1 - i. With n = 0, rows / 2 is 0, so max keeps the single pair of
    // row 1 with itself.
    if (w.workingShown)
        for (int64_t i = 1; i <= std::max<int64_t>(rows / 2, 1); ++i)
            w.pairs.push_back(Pair(f, i, rows + 1 - i));
    return w;
}

}  // namespace

// The vector shows '-' on a free row and F's digit elsewhere. A needsDefined section asked for on
// a partial function is skipped and listed in needDefined instead.
TSolution Solve(const TPartialFunction& pf, const std::vector<TSection>& sections,
                TZhegalkinMethod method) {
    const TFunction& f = pf.f;
    TSolution s;
    s.variables = f.names;
    s.vector.resize(static_cast<size_t>(RowCount(f.n)));
    for (int64_t r = 0; r < RowCount(f.n); ++r)
        s.vector[static_cast<size_t>(r)] = BitAt(pf.free, r) ? '-' : Digit(f, r);
    const bool defined = pf.Defined();
    const auto asked = [&](TSection section) {
        return std::find(sections.begin(), sections.end(), section) != sections.end();
    };
    for (const TSectionInfo& section : Sections())
        if (section.needsDefined && asked(section.id) && !defined)
            s.needDefined.push_back(section.id);
    if (defined) {
        if (asked(TSection::Sdnf)) s.sdnf = Perfect(f, true);
        if (asked(TSection::Sknf)) s.sknf = Perfect(f, false);
        if (asked(TSection::Dual)) s.dual = Dual(f);
        // Zhegalkin and Post share a single computation of the coefficients.
        if (asked(TSection::Zhegalkin) || asked(TSection::Post)) {
            const TBitWords coeffs = ZhegalkinCoefficients(f);
            if (asked(TSection::Zhegalkin)) s.zhegalkin = Zhegalkin(f, coeffs, method);
            if (asked(TSection::Post)) s.post = Post(f, coeffs);
        }
    }
    // The minimal forms and the map keep the free rows free, so they run whether or not the
    // function is defined.
    if (asked(TSection::Dnf)) s.dnf = MinimizeWorking(pf, true);
    if (asked(TSection::Cnf)) s.cnf = MinimizeWorking(pf, false);
    if (asked(TSection::Karnaugh)) s.karnaugh = KarnaughWorking(pf);
    return s;
}

std::vector<TSection> ApplicableSections(const TPartialFunction& pf, bool fromExpression) {
    return ApplicableSections(TSectionFit{pf.f.n, pf.Defined(), fromExpression});
}

TWorkedSolution SolutionOf(const TSolutionSource& source,
                           std::optional<std::vector<TSection>> asked, TZhegalkinMethod method) {
    TWorkedSolution worked;
    // An unset request takes every section that applies, with fromExpression set when the source
    // has a formula. A set request is used as given, and only the needsDefined check in Solve
    // filters it.
    const std::vector<TSection> sections =
        asked ? std::move(*asked) : ApplicableSections(source.function, source.formula != nullptr);
    worked.solution = Solve(source.function, sections, method);
    // The expression's own dual reads closer to what was written than the
    // СДНФ's.
    if (auto& dual = worked.solution.dual; dual && source.formula) {
        dual->fromExpression = true;
        dual->formula = DualFormulaText(*source.formula, true);
    }
    const auto has = [&](TSection section) {
        return std::find(sections.begin(), sections.end(), section) != sections.end();
    };
    if (has(TSection::Laws) && source.formula) {
        // The chain reads one line, as the tool reads its argument.
        std::string text = source.expression;
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        worked.solution.laws =
            LawChain(text, TLawTarget::MinimalDnf, source.order.empty() ? nullptr : &source.order,
                     source.formula->signs);
    }
    // The table is shown only for a few variables, and a huge header is
    // left out.
    if (has(TSection::Table) && source.formula && source.function.f.n <= kSolutionTableVars &&
        TPartColumns::HeaderBytes(*source.formula) <= kWorkingTextLimit)
        worked.parts = std::make_shared<TPartColumns>(*source.formula);
    // The list recorded here is the one Solve worked from, whether it was asked for or chosen.
    worked.sections = sections;
    worked.table = source.table;
    return worked;
}

}  // namespace tavrel::analysis
