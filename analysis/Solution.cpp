#include "analysis/Solution.h"

#include <algorithm>
#include <bit>

#include "analysis/Internal.h"
#include "analysis/Minimal.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

namespace {

using detail::RowCount;

uint32_t AllVars(int n) { return n >= 32 ? ~0u : (1u << n) - 1; }

TPerfectWorking Perfect(const TFunction& f, bool dnf) {
    TPerfectWorking w;
    w.workingShown = f.n <= kSolutionWorkingVars;
    const bool exists = dnf ? WritePerfectDnf(f, [&](std::string_view s) { w.formula += s; })
                            : WritePerfectCnf(f, [&](std::string_view s) { w.formula += s; });
    if (!exists) w.formula = dnf ? "FALSE" : "TRUE";
    if (!w.workingShown) return w;
    const uint32_t all = AllVars(f.n);
    for (int64_t r = 0; r < RowCount(f.n); ++r) {
        if (BitAt(f.bits, r) != dnf) continue;
        TRowTerm t{r + 1, RowDigits(f.n, r), {}};
        const auto row = static_cast<uint32_t>(r);
        if (f.n == 0)
            t.term = dnf ? "TRUE" : "FALSE";
        else
            detail::AppendTerm(t.term, f, TCube{all, dnf ? row : ~row & all}, dnf, false);
        w.rows.push_back(std::move(t));
    }
    return w;
}

TZhegalkinWorking Zhegalkin(const TFunction& f, const TBitWords& coeffs) {
    TZhegalkinWorking w;
    w.workingShown = f.n <= kSolutionWorkingVars;
    WriteZhegalkin(f, coeffs, [&](std::string_view s) { w.polynomial += s; });
    if (!w.workingShown) return w;
    const int64_t rows = RowCount(f.n);
    std::string line(static_cast<size_t>(rows), '0');
    for (int64_t r = 0; r < rows; ++r)
        if (BitAt(f.bits, r)) line[static_cast<size_t>(r)] = '1';
    for (int64_t k = 0; k < rows; ++k) {
        if (line[0] == '1') {
            TZhegalkinWorking::TMonomial m{k + 1, RowDigits(f.n, k), {}};
            detail::AppendMonomial(m.monomial, f, static_cast<uint32_t>(k));
            w.monomials.push_back(std::move(m));
        }
        w.triangle.push_back(line);
        for (size_t i = 0; i + 1 < line.size(); ++i) line[i] = line[i] == line[i + 1] ? '0' : '1';
        line.pop_back();
    }
    return w;
}

char Digit(const TFunction& f, int64_t row) { return BitAt(f.bits, row) ? '1' : '0'; }

TPostWorking::TPair Pair(const TFunction& f, int64_t a, int64_t b) {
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
        const auto bit = static_cast<uint32_t>((c.M.rows[0] - 1) ^ (c.M.rows[1] - 1));
        w.mVariable = f.names[static_cast<size_t>(f.n - 1 - std::countr_zero(bit))];
    }
    if (!c.L.holds) {
        std::string monomial;
        detail::AppendMonomial(monomial, f, c.L.monomial);
        w.lWitness = std::move(monomial);
    }
    if (w.workingShown)
        for (int64_t i = 1; i <= std::max<int64_t>(rows / 2, 1); ++i)
            w.pairs.push_back(Pair(f, i, rows + 1 - i));
    return w;
}

}  // namespace

TSolution Solve(const TPartialFunction& pf, const std::vector<TSection>& sections) {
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
        if (asked(TSection::Zhegalkin) || asked(TSection::Post)) {
            const TBitWords coeffs = ZhegalkinCoefficients(f);
            if (asked(TSection::Zhegalkin)) s.zhegalkin = Zhegalkin(f, coeffs);
            if (asked(TSection::Post)) s.post = Post(f, coeffs);
        }
    }
    if (asked(TSection::Dnf)) s.dnf = MinimizeWorking(pf, true);
    if (asked(TSection::Cnf)) s.cnf = MinimizeWorking(pf, false);
    if (asked(TSection::Karnaugh)) s.karnaugh = KarnaughWorking(pf);
    return s;
}

std::vector<TSection> ApplicableSections(const TPartialFunction& pf, bool fromExpression) {
    return ApplicableSections(TSectionFit{pf.f.n, pf.Defined(), fromExpression});
}

TWorkedSolution SolutionOf(const TSolutionSource& source,
                           std::optional<std::vector<TSection>> asked) {
    TWorkedSolution worked;
    const std::vector<TSection> sections =
        asked ? std::move(*asked) : ApplicableSections(source.function, source.formula != nullptr);
    worked.solution = Solve(source.function, sections);
    const auto has = [&](TSection section) {
        return std::find(sections.begin(), sections.end(), section) != sections.end();
    };
    if (has(TSection::Laws) && source.formula) {
        // The chain reads one line, as the tool reads its argument.
        std::string text = source.expression;
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        worked.solution.laws =
            LawChain(text, TLawTarget::MinimalDnf, source.order.empty() ? nullptr : &source.order);
    }
    // The table is shown only for a few variables, and a huge header is
    // left out.
    if (has(TSection::Table) && source.formula && source.function.f.n <= kSolutionTableVars &&
        TPartColumns::HeaderBytes(*source.formula) <= kWorkingTextLimit)
        worked.parts = std::make_shared<TPartColumns>(*source.formula);
    worked.sections = sections;
    worked.table = source.table;
    return worked;
}

}  // namespace tavrel::analysis
