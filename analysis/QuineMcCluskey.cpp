// Quine–McCluskey as worked on paper, for the solution's minimisation
// sections.
//
// The stages are built by merging, not read off the 3^n cubes, since the
// working shows what merging gives; but the minimal forms are the library's
// own search, so the section shows the same outcome as the summary. Terms
// stay packed cubes until the texts are written: an eight-variable function
// can have thousands of terms across its stages.

#include "analysis/QuineMcCluskey.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "analysis/Cover.h"
#include "analysis/Internal.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

uint64_t Key(TCube c) { return uint64_t{c.care} << 32 | c.value; }

std::string Digits(int n, TCube c) {
    std::string digits;
    for (int k = n - 1; k >= 0; --k)
        digits += !(c.care >> k & 1) ? '-' : (c.value >> k & 1) ? '1' : '0';
    return digits;
}

TRows CubeRowSet(int n, TCube c) {
    TRows rows;
    const uint32_t freeBits = ~c.care & ((1u << n) - 1);
    for (uint32_t sub = freeBits;; sub = (sub - 1) & freeBits) {
        rows.Set(static_cast<int>(c.value | sub));
        if (!sub) break;
    }
    return rows;
}

// A stage lists its terms as the paper table groups them: by the number of
// 1 digits, and within a group by the digits, 0 before 1 before a dash.
bool StageBefore(int n, TCube a, TCube b) {
    const int ones = std::popcount(a.value), onesB = std::popcount(b.value);
    if (ones != onesB) return ones < onesB;
    for (int k = n - 1; k >= 0; --k) {
        const int da = !(a.care >> k & 1) ? 2 : static_cast<int>(a.value >> k & 1);
        const int db = !(b.care >> k & 1) ? 2 : static_cast<int>(b.value >> k & 1);
        if (da != db) return da < db;
    }
    return false;
}

// The prime as its form writes it: the product of a ДНФ, or for a КНФ the
// sum that is 0 exactly on the cube's rows.
TCube FormCube(TCube c, bool dnf) { return dnf ? c : TCube{c.care, ~c.value & c.care}; }

std::string FormTermText(const TFunction& f, TCube formCube, bool dnf) {
    if (formCube.care == 0) return dnf ? "TRUE" : "FALSE";
    std::string text;
    AppendTerm(text, f, formCube, dnf, false);
    return text;
}

using TProduct = std::vector<int>;

bool ProductBefore(const TProduct& a, const TProduct& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Petrick's method on the rows the core leaves, as written out on paper;
// unshown once a line would not fit a page.
TPetrick Petrick(const TMinimizeWorking& w) {
    TPetrick p;
    if (w.leftByCore.size() > static_cast<size_t>(kPetrickRows)) return p;
    for (int64_t row : w.leftByCore) {
        auto& sum = p.sums.emplace_back();
        for (size_t i = 0; i < w.primes.size(); ++i) {
            const auto& covers = w.primes[i].covers;
            if (std::find(covers.begin(), covers.end(), row) != covers.end())
                sum.push_back(static_cast<int>(i));
        }
    }
    auto& first = p.lines.emplace_back();
    for (int prime : p.sums[0]) first.products.push_back({prime});
    if (first.products.size() > static_cast<size_t>(kPetrickProducts)) return TPetrick{};
    for (size_t k = 1; k < p.sums.size(); ++k) {
        // XX = X and X + X = X as the brackets open; then X + XY = X.
        std::vector<TProduct> raw;
        for (const TProduct& product : p.lines.back().products)
            for (int prime : p.sums[k]) {
                TProduct joined = product;
                if (!std::binary_search(joined.begin(), joined.end(), prime))
                    joined.insert(std::upper_bound(joined.begin(), joined.end(), prime), prime);
                raw.push_back(std::move(joined));
            }
        std::sort(raw.begin(), raw.end(), ProductBefore);
        raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
        if (raw.size() > static_cast<size_t>(kPetrickProducts)) return TPetrick{};
        TPetrick::TLine line;
        for (const TProduct& product : raw) {
            const bool held =
                std::any_of(line.products.begin(), line.products.end(), [&](const TProduct& kept) {
                    return std::includes(product.begin(), product.end(), kept.begin(), kept.end());
                });
            (held ? line.absorbed : line.products).push_back(product);
        }
        p.lines.push_back(std::move(line));
    }
    int fewest = INT_MAX;
    for (const TProduct& product : p.lines.back().products) {
        int literals = 0;
        for (int prime : product) literals += w.primes[static_cast<size_t>(prime)].literals;
        p.literals.push_back(literals);
        fewest = std::min(fewest, literals);
    }
    for (size_t i = 0; i < p.literals.size(); ++i)
        if (p.literals[i] == fewest) p.fewest.push_back(p.lines.back().products[i]);
    p.shown = true;
    return p;
}

// Whether Petrick's cheapest products, each with the core, are the forms
// listed: all of them, or when there are more, a part of them.
bool AgreesWithForms(const TPetrick& p, const TMinimizeWorking& w) {
    std::set<TProduct> covers, listed;
    for (const TProduct& product : p.fewest) {
        TProduct cover = product;
        for (const auto& e : w.essential) cover.push_back(e.prime);
        std::sort(cover.begin(), cover.end());
        covers.insert(std::move(cover));
    }
    for (const auto& m : w.minimal) listed.insert(m.primes);
    if (w.more) return std::includes(covers.begin(), covers.end(), listed.begin(), listed.end());
    return covers == listed;
}

}  // namespace

std::optional<TMinimizeWorking> MinimizeWorking(const TPartialFunction& pf, bool dnf) {
    const TFunction& f = pf.f;
    const int n = f.n;
    if (n > kMaxMinimizeVars) return std::nullopt;
    TMinimizeWorking w;
    w.dnf = dnf;
    const int64_t rowCount = int64_t{1} << n;
    TRows cover, freeRows;
    for (int64_t r = 0; r < rowCount; ++r) {
        if (BitAt(pf.free, r)) {
            freeRows.Set(static_cast<int>(r));
            w.dontCare.push_back(r + 1);
        } else if (BitAt(f.bits, r) == dnf) {
            cover.Set(static_cast<int>(r));
            w.rows.push_back(r + 1);
        }
    }

    const auto forms = dnf ? AllMinimalDnf(f, pf.free) : AllMinimalCnf(f, pf.free);
    w.more = forms->more;

    w.workingShown = n <= kSolutionMinimizeWorkingVars;
    const uint32_t all = (1u << n) - 1;
    // Stage 0 is the rows to cover and the free rows; each next stage merges
    // pairs of the one before that differ in one digit. Each pair is met
    // once, from the term with 0 in that digit.
    std::vector<std::vector<TCube>> stages(1);
    std::vector<std::vector<char>> merged;
    for (int64_t r = 0; r < rowCount; ++r)
        if (cover.Has(static_cast<int>(r)) || freeRows.Has(static_cast<int>(r)))
            stages[0].push_back(TCube{all, static_cast<uint32_t>(r)});
    std::sort(stages[0].begin(), stages[0].end(),
              [&](TCube a, TCube b) { return StageBefore(n, a, b); });
    for (;;) {
        const std::vector<TCube>& cur = stages.back();
        std::vector<char>& curMerged = merged.emplace_back(cur.size(), 0);
        std::unordered_map<uint64_t, size_t> index;
        index.reserve(cur.size() * 2);
        for (size_t i = 0; i < cur.size(); ++i) index.emplace(Key(cur[i]), i);
        std::vector<TCube> next;
        std::unordered_set<uint64_t> seen;
        for (size_t i = 0; i < cur.size(); ++i) {
            for (uint32_t bits = cur[i].care & ~cur[i].value; bits; bits &= bits - 1) {
                const uint32_t bit = bits & (~bits + 1);
                const auto partner = index.find(Key(TCube{cur[i].care, cur[i].value | bit}));
                if (partner == index.end()) continue;
                curMerged[i] = curMerged[partner->second] = 1;
                const TCube joined{cur[i].care & ~bit, cur[i].value};
                if (seen.insert(Key(joined)).second) next.push_back(joined);
            }
        }
        if (next.empty()) break;
        std::sort(next.begin(), next.end(), [&](TCube a, TCube b) { return StageBefore(n, a, b); });
        stages.push_back(std::move(next));
    }

    struct TPrimeCube {
        TCube cube;
        TRows rows;  // the rows to cover only
    };
    std::vector<TPrimeCube> primes;
    for (size_t k = 0; k < stages.size(); ++k)
        for (size_t i = 0; i < stages[k].size(); ++i) {
            if (merged[k][i]) continue;
            const TRows rows = CubeRowSet(n, stages[k][i]) & cover;
            if (!rows.Empty()) primes.push_back({stages[k][i], rows});
        }
    std::sort(primes.begin(), primes.end(), [&](const TPrimeCube& a, const TPrimeCube& b) {
        return TermBefore(n, a.cube, b.cube, true);
    });

    for (const auto& form : forms->forms) {
        TMinimizeWorking::TMinimal m;
        m.formula = form.text;
        m.literals = form.literals;
        for (TCube term : form.terms)
            for (size_t i = 0; i < primes.size(); ++i)
                if (Key(FormCube(primes[i].cube, dnf)) == Key(term))
                    m.primes.push_back(static_cast<int>(i));
        // The form with no literals at all still covers its rows, by the
        // prime that spans the whole table.
        if (form.terms.empty() && !cover.Empty())
            for (size_t i = 0; i < primes.size(); ++i)
                if (primes[i].cube.care == 0) m.primes.push_back(static_cast<int>(i));
        w.minimal.push_back(std::move(m));
    }

    if (!w.workingShown) {
        for (auto& m : w.minimal) m.primes.clear();
        return w;
    }

    for (size_t k = 0; k < stages.size(); ++k) {
        auto& stage = w.stages.emplace_back();
        stage.reserve(stages[k].size());
        for (size_t i = 0; i < stages[k].size(); ++i)
            stage.push_back(
                {Digits(n, stages[k][i]), CubeRows(n, stages[k][i]), merged[k][i] != 0});
    }
    for (const TPrimeCube& p : primes) {
        const TCube formCube = FormCube(p.cube, dnf);
        std::vector<int64_t> covers;
        p.rows.ForEach([&](int r) { covers.push_back(r + 1); });
        w.primes.push_back({Digits(n, p.cube), CubeRows(n, p.cube), FormTermText(f, formCube, dnf),
                            formCube, std::move(covers), std::popcount(p.cube.care)});
    }

    TRows core;
    std::vector<std::vector<int64_t>> essentialRows(primes.size());
    cover.ForEach([&](int r) {
        int only = -1, count = 0;
        for (size_t i = 0; i < primes.size() && count < 2; ++i)
            if (primes[i].rows.Has(r)) only = static_cast<int>(i), ++count;
        if (count == 1) essentialRows[static_cast<size_t>(only)].push_back(r + 1);
    });
    for (size_t i = 0; i < primes.size(); ++i)
        if (!essentialRows[i].empty()) {
            w.essential.push_back({static_cast<int>(i), essentialRows[i][0], essentialRows[i]});
            core = core | primes[i].rows;
        }
    cover.Minus(core).ForEach([&](int r) { w.leftByCore.push_back(r + 1); });
    if (!w.leftByCore.empty()) {
        w.petrick = Petrick(w);
        // The search behind the forms stops at a bound; should it ever list
        // other forms than the products give, the working says it searched.
        if (w.petrick->shown && !AgreesWithForms(*w.petrick, w)) w.petrick = TPetrick{};
    }
    return w;
}

}  // namespace tavrel::analysis
