// Minimal two-level forms, exact in the number of literal occurrences.
//
// Some shortest form is made of prime implicants only, since widening a term
// to a prime never adds a literal; and every shortest form is, since a term
// that is not prime could be widened to a shorter form. So the primes are
// found first (over the 3^n cubes, a cube being an implicant when both its
// halves are), and then the cheapest sets of primes that cover every row of
// 1 are searched for (Cover.h). The КНФ is the ДНФ of the negation with
// every literal negated back.

#include <algorithm>
#include <bit>

#include "analysis/Cover.h"
#include "analysis/Internal.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

using namespace detail;

std::vector<TPrime> detail::Primes(int n, const TRows& ones) {
    int cubes = 1;
    for (int k = 0; k < n; ++k) cubes *= 3;
    std::vector<char> implicant(static_cast<size_t>(cubes));
    std::vector<int> pow3(static_cast<size_t>(n) + 1, 1);
    for (int k = 1; k <= n; ++k)
        pow3[static_cast<size_t>(k)] = pow3[static_cast<size_t>(k - 1)] * 3;
    for (int c = 0; c < cubes; ++c) {
        int freeDigit = -1, row = 0;
        for (int k = 0, x = c; k < n; ++k, x /= 3) {
            if (x % 3 == 2) {
                freeDigit = k;
                break;
            }
            row |= (x % 3) << k;
        }
        if (freeDigit < 0) {
            implicant[static_cast<size_t>(c)] = ones.Has(row);
        } else {
            const int stride = 2 * pow3[static_cast<size_t>(freeDigit)];
            implicant[static_cast<size_t>(c)] =
                implicant[static_cast<size_t>(c - stride)] &&
                implicant[static_cast<size_t>(c - stride + pow3[static_cast<size_t>(freeDigit)])];
        }
    }
    std::vector<TPrime> primes;
    for (int c = 0; c < cubes; ++c) {
        if (!implicant[static_cast<size_t>(c)]) continue;
        bool prime = true;
        TCube cube;
        for (int k = 0, x = c; k < n && prime; ++k, x /= 3) {
            const int digit = x % 3;
            if (digit == 2) continue;
            cube.care |= 1u << k;
            cube.value |= static_cast<uint32_t>(digit) << k;
            prime = !implicant[static_cast<size_t>(c + (2 - digit) * pow3[static_cast<size_t>(k)])];
        }
        if (!prime) continue;
        TPrime p{cube, {}, std::popcount(cube.care)};
        const uint32_t freeBits = ~cube.care & ((1u << n) - 1);
        // Every row of the cube: the free bits run through their subsets.
        for (uint32_t sub = freeBits;; sub = (sub - 1) & freeBits) {
            p.rows.Set(static_cast<int>(cube.value | sub));
            if (!sub) break;
        }
        primes.push_back(p);
    }
    return primes;
}

std::vector<TPrime> detail::CoveringPrimes(int n, const TRows& rows, const TRows& free) {
    std::vector<TPrime> primes = Primes(n, rows | free);
    std::erase_if(primes, [&](const TPrime& p) { return (p.rows & rows).Empty(); });
    // The cover search sees only the rows it has to cover.
    for (TPrime& p : primes) p.rows = p.rows & rows;
    return primes;
}

namespace {

std::string FormText(const TFunction& f, const std::vector<TCube>& terms, bool dnf) {
    std::string text;
    for (size_t i = 0; i < terms.size(); ++i) {
        if (i) text += dnf ? " OR " : " AND ";
        AppendTerm(text, f, terms[i], dnf, terms.size() > 1);
    }
    return text;
}

}  // namespace

bool detail::TermBefore(int n, TCube a, TCube b, bool dnf) {
    const uint32_t flip = dnf ? 0 : ~0u;
    for (int k = n - 1; k >= 0; --k) {
        const uint32_t ca = a.care >> k & 1, cb = b.care >> k & 1;
        if (ca != cb) return ca > cb;
        const uint32_t va = (a.value ^ flip) >> k & 1, vb = (b.value ^ flip) >> k & 1;
        if (ca && va != vb) return va < vb;
    }
    return false;
}

namespace {

// The rows a ДНФ covers: a КНФ is the negation's ДНФ read back through De
// Morgan.
TRows RowsOf(const TFunction& f, bool dnf) {
    TRows rows;
    for (int r = 0; r < (1 << f.n); ++r)
        if (BitAt(f.bits, r) == dnf) rows.Set(r);
    return rows;
}

TRows FreeRowsOf(const TFunction& f, const TBitWords* free) {
    TRows rows;
    if (!free) return rows;
    for (int r = 0; r < (1 << f.n); ++r)
        if (BitAt(*free, r)) rows.Set(r);
    return rows;
}

TMinimalForm FormOf(const TFunction& f, const std::vector<TPrime>& primes,
                    const std::vector<int>& cover, bool dnf) {
    TMinimalForm form;
    for (int i : cover) {
        TCube cube = primes[static_cast<size_t>(i)].cube;
        if (!dnf) cube.value = ~cube.value & cube.care;
        form.terms.push_back(cube);
        form.literals += std::popcount(cube.care);
    }
    std::sort(form.terms.begin(), form.terms.end(),
              [&](TCube a, TCube b) { return TermBefore(f.n, a, b, dnf); });
    form.text = FormText(f, form.terms, dnf);
    return form;
}

std::optional<TMinimalForms> AllMinimal(const TFunction& f, const TBitWords* free, bool dnf,
                                        bool listAll) {
    if (f.n > kMaxMinimizeVars) return std::nullopt;
    TMinimalForms all;
    const TRows freeRows = FreeRowsOf(f, free);
    const TRows rows = RowsOf(f, dnf).Minus(freeRows);
    // The empty form: nothing to cover gives the constant of that form's
    // empty join, and rows to cover with no row against them the other one.
    if (rows.Empty() || (rows | freeRows).Count() == (1 << f.n)) {
        all.forms.emplace_back().text = rows.Empty() == dnf ? "FALSE" : "TRUE";
        return all;
    }
    const std::vector<TPrime> primes = CoveringPrimes(f.n, rows, freeRows);
    bool proven = true;
    std::vector<int> cover = CheapestCover(primes, rows, proven);
    all.forms.push_back(FormOf(f, primes, cover, dnf));
    all.forms[0].proven = proven;
    // An unproven length is no length to list forms of.
    if (!listAll || !proven) {
        all.complete = proven;
        return all;
    }
    std::sort(cover.begin(), cover.end());
    std::vector<std::vector<int>> others =
        CoversOfCost(primes, rows, all.forms[0].literals, kMaxListedForms + 1, all.complete);
    std::erase(others, cover);
    std::vector<TMinimalForm> forms;
    for (const auto& other : others) forms.push_back(FormOf(f, primes, other, dnf));
    std::sort(forms.begin(), forms.end(), [&](const TMinimalForm& a, const TMinimalForm& b) {
        return std::lexicographical_compare(
            a.terms.begin(), a.terms.end(), b.terms.begin(), b.terms.end(),
            [&](TCube x, TCube y) { return TermBefore(f.n, x, y, dnf); });
    });
    for (auto& form : forms) all.forms.push_back(std::move(form));
    all.more = all.forms.size() > static_cast<size_t>(kMaxListedForms);
    if (all.more) all.forms.resize(static_cast<size_t>(kMaxListedForms));
    return all;
}

std::optional<TMinimalForm> Minimal(const TFunction& f, const TBitWords* free, bool dnf) {
    auto all = AllMinimal(f, free, dnf, false);
    if (!all) return std::nullopt;
    return std::move(all->forms[0]);
}

}  // namespace

std::optional<TMinimalForm> MinimalDnf(const TFunction& f) { return Minimal(f, nullptr, true); }
std::optional<TMinimalForm> MinimalCnf(const TFunction& f) { return Minimal(f, nullptr, false); }
std::optional<TMinimalForms> AllMinimalDnf(const TFunction& f) {
    return AllMinimal(f, nullptr, true, true);
}
std::optional<TMinimalForms> AllMinimalCnf(const TFunction& f) {
    return AllMinimal(f, nullptr, false, true);
}
std::optional<TMinimalForm> MinimalDnf(const TFunction& f, const TBitWords& free) {
    return Minimal(f, &free, true);
}
std::optional<TMinimalForm> MinimalCnf(const TFunction& f, const TBitWords& free) {
    return Minimal(f, &free, false);
}
std::optional<TMinimalForms> AllMinimalDnf(const TFunction& f, const TBitWords& free) {
    return AllMinimal(f, &free, true, true);
}
std::optional<TMinimalForms> AllMinimalCnf(const TFunction& f, const TBitWords& free) {
    return AllMinimal(f, &free, false, true);
}

std::optional<std::vector<TCube>> PrimeImplicants(const TFunction& f) {
    if (f.n > kMaxMinimizeVars) return std::nullopt;
    if (Classify(f) == TClass::Tautology) return std::vector<TCube>{TCube{}};
    std::vector<TCube> cubes;
    for (const TPrime& p : Primes(f.n, RowsOf(f, true))) cubes.push_back(p.cube);
    std::sort(cubes.begin(), cubes.end(),
              [&](TCube a, TCube b) { return TermBefore(f.n, a, b, true); });
    return cubes;
}

std::optional<std::vector<TCube>> PrimeImplicants(const TFunction& f, const TBitWords& free) {
    if (f.n > kMaxMinimizeVars) return std::nullopt;
    const TRows freeRows = FreeRowsOf(f, &free);
    std::vector<TCube> cubes;
    for (const TPrime& p : CoveringPrimes(f.n, RowsOf(f, true).Minus(freeRows), freeRows))
        cubes.push_back(p.cube);
    std::sort(cubes.begin(), cubes.end(),
              [&](TCube a, TCube b) { return TermBefore(f.n, a, b, true); });
    return cubes;
}

std::string TermText(const TFunction& f, TCube cube, bool bracket) {
    if (cube.care == 0) return "TRUE";
    std::string text;
    AppendTerm(text, f, cube, true, bracket);
    return text;
}

}  // namespace tavrel::analysis
