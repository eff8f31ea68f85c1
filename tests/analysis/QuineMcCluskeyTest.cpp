#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "Oracle.h"
#include "analysis/Solution.h"

namespace tavrel::analysis {
namespace {

constexpr int kFree = 2;  // a row's value in the tests' vectors when it is free

TPartialFunction Partial(int n, const std::vector<int>& values) {
    std::string digits;
    for (int v : values) digits += v == 1 ? '1' : '0';
    TPartialFunction pf{*FunctionOfVector(digits), {}};
    pf.free.assign(pf.f.bits.size(), 0);
    for (size_t r = 0; r < values.size(); ++r)
        if (values[r] == kFree) pf.free[r >> 6] |= uint64_t{1} << (r & 63);
    EXPECT_EQ(pf.f.n, n);
    return pf;
}

std::vector<int> FromText(const std::string& vector) {
    std::vector<int> values;
    for (char c : vector) values.push_back(c == '-' ? kFree : c - '0');
    return values;
}

// A cube by its digits, variable 1 first, as the working writes it.
std::string DigitsOf(int n, uint32_t care, uint32_t value) {
    std::string digits;
    for (int v = 1; v <= n; ++v) {
        const uint32_t bit = 1u << (n - v);
        digits += !(care & bit) ? '-' : (value & bit) ? '1' : '0';
    }
    return digits;
}

std::vector<int64_t> RowsOfCube(int n, uint32_t care, uint32_t value) {
    std::vector<int64_t> rows;
    for (uint32_t r = 0; r < (1u << n); ++r)
        if ((r & care) == value) rows.push_back(r + 1);
    return rows;
}

// The working by definition, from every one of the 3^n cubes: stage k is
// every cube with k dashes whose rows all are to be covered or free; it
// merged when a cube with one more dash around it is in the next stage; a
// prime is an unmerged one that covers a row to be covered.
struct TReference {
    struct TTerm {
        std::vector<int64_t> rows;
        bool merged = false;
    };
    std::vector<std::map<std::string, TTerm>> stages;
    std::map<std::string, std::vector<int64_t>> primes;  // digits, the rows to cover in it
    std::vector<int64_t> cover;
    std::vector<std::pair<uint32_t, uint32_t>> primeCubes;
};

TReference Reference(int n, const std::vector<int>& values, bool dnf) {
    TReference ref;
    const int target = dnf ? 1 : 0;
    auto inside = [&](uint32_t care, uint32_t value) {
        for (uint32_t r = 0; r < (1u << n); ++r)
            if ((r & care) == value && values[r] != target && values[r] != kFree) return false;
        return true;
    };
    for (uint32_t r = 0; r < (1u << n); ++r)
        if (values[r] == target) ref.cover.push_back(r + 1);
    ref.stages.resize(1);
    const uint32_t all = (1u << n) - 1;
    for (uint32_t care = 0; care <= all; ++care)
        for (uint32_t value = care;; value = (value - 1) & care) {
            if (inside(care, value)) {
                const int dashes = n - std::popcount(care);
                if (static_cast<int>(ref.stages.size()) <= dashes) ref.stages.resize(dashes + 1);
                TReference::TTerm term{RowsOfCube(n, care, value), false};
                for (uint32_t bits = care; bits; bits &= bits - 1) {
                    const uint32_t bit = bits & (~bits + 1);
                    if (inside(care & ~bit, value & ~bit)) term.merged = true;
                }
                bool coversOne = false;
                for (int64_t row : term.rows) coversOne |= values[row - 1] == target;
                const std::string digits = DigitsOf(n, care, value);
                if (!term.merged && coversOne) {
                    auto& rows = ref.primes[digits];
                    for (int64_t row : term.rows)
                        if (values[row - 1] == target) rows.push_back(row);
                    ref.primeCubes.push_back({care, value});
                }
                ref.stages[static_cast<size_t>(dashes)][digits] = term;
            }
            if (!value) break;
        }
    return ref;
}

// The fewest literals of any set of the reference primes covering every row
// to cover: the first row left must be covered by one of its primes.
int FewestLiterals(int n, const TReference& ref) {
    int best = INT_MAX;
    std::vector<int> covered(size_t{1} << n, 0);
    std::function<void(size_t, int)> search = [&](size_t from, int cost) {
        if (cost >= best) return;
        while (from < ref.cover.size() && covered[static_cast<size_t>(ref.cover[from] - 1)]) ++from;
        if (from == ref.cover.size()) {
            best = cost;
            return;
        }
        const auto row = static_cast<uint32_t>(ref.cover[from] - 1);
        for (auto [care, value] : ref.primeCubes) {
            if ((row & care) != value) continue;
            const std::vector<int64_t> rows = RowsOfCube(n, care, value);
            for (int64_t r : rows) ++covered[static_cast<size_t>(r - 1)];
            search(from + 1, cost + std::popcount(care));
            for (int64_t r : rows) --covered[static_cast<size_t>(r - 1)];
        }
    };
    search(0, 0);
    return best;
}

// Every set of the reference primes that covers the rows to cover with
// that fewest count of literals, each as its primes' digits.
std::set<std::set<std::string>> MinimalCovers(int n, const TReference& ref) {
    std::set<std::set<std::string>> covers;
    int best = INT_MAX;
    std::vector<int> covered(size_t{1} << n, 0);
    std::vector<size_t> chosen;
    std::function<void(size_t, int)> search = [&](size_t from, int cost) {
        if (cost > best) return;
        while (from < ref.cover.size() && covered[static_cast<size_t>(ref.cover[from] - 1)]) ++from;
        if (from == ref.cover.size()) {
            if (cost < best) covers.clear(), best = cost;
            std::set<std::string> cover;
            for (size_t i : chosen) {
                const auto [care, value] = ref.primeCubes[i];
                cover.insert(DigitsOf(n, care, value));
            }
            covers.insert(cover);
            return;
        }
        const auto row = static_cast<uint32_t>(ref.cover[from] - 1);
        for (size_t i = 0; i < ref.primeCubes.size(); ++i) {
            const auto [care, value] = ref.primeCubes[i];
            if ((row & care) != value) continue;
            const std::vector<int64_t> rows = RowsOfCube(n, care, value);
            for (int64_t r : rows) ++covered[static_cast<size_t>(r - 1)];
            chosen.push_back(i);
            search(from + 1, cost + std::popcount(care));
            chosen.pop_back();
            for (int64_t r : rows) --covered[static_cast<size_t>(r - 1)];
        }
    };
    search(0, 0);
    return covers;
}

// Petrick's lines by definition: the products of line k are the smallest
// sets of primes meeting each of the first k + 1 sums, found among every
// set of the primes in those sums; and the cheapest of the last, each with
// the core, are every minimal cover the brute force finds.
void CheckPetrick(int n, const TReference& ref, const TMinimizeWorking& w) {
    if (w.leftByCore.empty()) {
        EXPECT_FALSE(w.petrick);
        return;
    }
    ASSERT_TRUE(w.petrick);
    const TPetrick& p = *w.petrick;
    // Past the bounds: counted by the callers that need it multiplied out.
    if (!p.shown) return;
    ASSERT_EQ(p.sums.size(), w.leftByCore.size());
    for (size_t j = 0; j < p.sums.size(); ++j) {
        const auto row = static_cast<uint32_t>(w.leftByCore[j] - 1);
        std::vector<int> covering;
        for (size_t i = 0; i < w.primes.size(); ++i) {
            const TCube c = w.primes[i].cube;
            const uint32_t value = w.dnf ? c.value : ~c.value & c.care;
            if ((row & c.care) == value) covering.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(p.sums[j], covering) << "row " << row + 1;
    }
    ASSERT_EQ(p.lines.size(), p.sums.size());
    for (size_t k = 0; k < p.lines.size(); ++k) {
        std::vector<int> used;
        for (size_t j = 0; j <= k; ++j) used.insert(used.end(), p.sums[j].begin(), p.sums[j].end());
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        if (used.size() > 16) continue;
        std::vector<uint32_t> meeting;
        for (uint32_t mask = 0; mask < (1u << used.size()); ++mask) {
            bool meets = true;
            for (size_t j = 0; j <= k && meets; ++j) {
                bool hit = false;
                for (size_t b = 0; b < used.size(); ++b)
                    hit |=
                        (mask >> b & 1) && std::count(p.sums[j].begin(), p.sums[j].end(), used[b]);
                meets = hit;
            }
            if (meets) meeting.push_back(mask);
        }
        std::set<std::vector<int>> smallest,
            got(p.lines[k].products.begin(), p.lines[k].products.end());
        for (uint32_t mask : meeting) {
            bool least = true;
            for (uint32_t other : meeting) least &= other == mask || (other & ~mask) != 0;
            if (!least) continue;
            std::vector<int> product;
            for (size_t b = 0; b < used.size(); ++b)
                if (mask >> b & 1) product.push_back(used[b]);
            smallest.insert(product);
        }
        EXPECT_EQ(got, smallest) << "line " << k;
        EXPECT_EQ(got.size(), p.lines[k].products.size()) << "line " << k;
        // What was absorbed holds one of the line's products.
        for (const auto& gone : p.lines[k].absorbed)
            EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::vector<int>& kept) {
                return std::includes(gone.begin(), gone.end(), kept.begin(), kept.end());
            }));
    }
    std::set<std::set<std::string>> fromPetrick;
    for (const auto& product : p.fewest) {
        std::set<std::string> cover;
        for (int i : product) cover.insert(w.primes[static_cast<size_t>(i)].digits);
        for (const auto& e : w.essential)
            cover.insert(w.primes[static_cast<size_t>(e.prime)].digits);
        fromPetrick.insert(cover);
    }
    EXPECT_EQ(fromPetrick, MinimalCovers(n, ref));
}

std::string VectorText(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += v == kFree ? '-' : static_cast<char>('0' + v);
    return text;
}

// Everything the working says, held to the reference. `evaluate` also
// builds each minimal formula and each prime's text through the engine,
// which is slow, so only the smaller sweeps ask for it.
// Past six variables the search for the fewest literals takes too long;
// there the caller gives the count worked by hand.
void CheckWorking(int n, const std::vector<int>& values, bool dnf, bool evaluate,
                  int handFewest = -1) {
    SCOPED_TRACE(testing::Message() << (dnf ? "dnf " : "cnf ") << VectorText(values));
    const TPartialFunction pf = Partial(n, values);
    const auto w = MinimizeWorking(pf, dnf);
    ASSERT_TRUE(w);
    const TReference ref = Reference(n, values, dnf);
    const int target = dnf ? 1 : 0;
    EXPECT_EQ(w->dnf, dnf);
    EXPECT_TRUE(w->workingShown);
    EXPECT_EQ(w->rows, ref.cover);
    std::vector<int64_t> dontCare;
    for (size_t r = 0; r < values.size(); ++r)
        if (values[r] == kFree) dontCare.push_back(static_cast<int64_t>(r) + 1);
    EXPECT_EQ(w->dontCare, dontCare);

    // The stages: the same terms, each once, with their rows and merges.
    ASSERT_EQ(w->stages.size(), ref.stages.size());
    for (size_t k = 0; k < ref.stages.size(); ++k) {
        std::map<std::string, TReference::TTerm> got;
        int lastOnes = -1;
        for (const TImplicantTerm& t : w->stages[k]) {
            EXPECT_TRUE(got.insert({t.digits, {t.rows, t.merged}}).second) << t.digits;
            // The paper table's groups: by the number of 1 digits.
            const int ones = static_cast<int>(std::count(t.digits.begin(), t.digits.end(), '1'));
            EXPECT_GE(ones, lastOnes) << t.digits;
            lastOnes = ones;
        }
        ASSERT_EQ(got.size(), ref.stages[k].size()) << "stage " << k;
        for (const auto& [digits, term] : ref.stages[k]) {
            const auto it = got.find(digits);
            ASSERT_NE(it, got.end()) << "stage " << k << " lacks " << digits;
            EXPECT_EQ(it->second.rows, term.rows) << digits;
            EXPECT_EQ(it->second.merged, term.merged) << digits;
        }
    }

    // The primes, once each.
    std::map<std::string, size_t> primeAt;
    for (size_t i = 0; i < w->primes.size(); ++i) {
        const TPrimeTerm& p = w->primes[i];
        EXPECT_TRUE(primeAt.insert({p.digits, i}).second) << p.digits;
        ASSERT_TRUE(ref.primes.count(p.digits)) << "not a prime: " << p.digits;
        // The cube as the form writes it: a sum is 0 exactly on its digits.
        const uint32_t value = dnf ? p.cube.value : ~p.cube.value & p.cube.care;
        EXPECT_EQ(DigitsOf(n, p.cube.care, value), p.digits);
        EXPECT_EQ(p.rows, RowsOfCube(n, p.cube.care, value)) << p.digits;
        // The chart's crosses: a row to cover whose digits the cube matches.
        std::vector<int64_t> crosses;
        for (int64_t row : ref.cover)
            if (((static_cast<uint32_t>(row - 1) & p.cube.care) == value)) crosses.push_back(row);
        EXPECT_EQ(p.covers, crosses) << p.digits;
        EXPECT_EQ(p.literals, std::popcount(p.cube.care)) << p.digits;
    }
    EXPECT_EQ(primeAt.size(), ref.primes.size());

    // The core: a prime is essential when it alone covers some row; each
    // with every such row.
    std::map<int, std::vector<int64_t>> essential;
    std::set<int64_t> byCore;
    for (const auto& [digits, rows] : ref.primes) {
        for (int64_t row : rows) {
            int covering = 0;
            for (const auto& [other, otherRows] : ref.primes)
                covering += std::count(otherRows.begin(), otherRows.end(), row) ? 1 : 0;
            if (covering == 1) {
                essential[static_cast<int>(primeAt[digits])].push_back(row);
                byCore.insert(rows.begin(), rows.end());
            }
        }
    }
    std::map<int, std::vector<int64_t>> gotEssential;
    for (const auto& e : w->essential) {
        EXPECT_EQ(e.row, e.rows.front());
        gotEssential[e.prime] = e.rows;
    }
    EXPECT_EQ(gotEssential, essential);
    std::vector<int64_t> left;
    for (int64_t row : ref.cover)
        if (!byCore.count(row)) left.push_back(row);
    EXPECT_EQ(w->leftByCore, left);

    // Every minimal form covers the rows, stays off the others, has the
    // fewest literals, and is listed once.
    ASSERT_TRUE(n <= 6 || handFewest >= 0);
    const int fewest = handFewest >= 0     ? handFewest
                       : ref.cover.empty() ? 0
                                           : FewestLiterals(n, ref);
    ASSERT_FALSE(w->minimal.empty());
    EXPECT_LE(w->minimal.size(), static_cast<size_t>(kMaxListedForms));
    std::set<std::vector<int>> seen;
    for (const auto& m : w->minimal) {
        SCOPED_TRACE(m.formula);
        EXPECT_TRUE(seen.insert(m.primes).second);
        std::set<int64_t> covered;
        int literals = 0;
        for (size_t j = 0; j < m.primes.size(); ++j) {
            ASSERT_LT(static_cast<size_t>(m.primes[j]), w->primes.size());
            // In table order, as the form writes its terms.
            if (j) {
                EXPECT_LT(m.primes[j - 1], m.primes[j]);
            }
            const TPrimeTerm& p = w->primes[static_cast<size_t>(m.primes[j])];
            covered.insert(p.rows.begin(), p.rows.end());
            literals += static_cast<int>(n - std::count(p.digits.begin(), p.digits.end(), '-'));
        }
        for (int64_t row : ref.cover) EXPECT_TRUE(covered.count(row)) << "row " << row;
        for (int64_t row : covered) EXPECT_NE(values[static_cast<size_t>(row - 1)], 1 - target);
        EXPECT_EQ(m.literals, literals);
        EXPECT_EQ(m.literals, fewest);
        if (ref.cover.empty()) {
            EXPECT_EQ(m.formula, dnf ? "FALSE" : "TRUE");
        }
        if (evaluate) {
            const std::vector<int> column = test::ValuesOfText(pf.f, m.formula);
            ASSERT_EQ(column.size(), values.size());
            for (size_t r = 0; r < values.size(); ++r)
                if (values[r] != kFree) {
                    EXPECT_EQ(column[r], values[r]) << "row " << r + 1;
                }
        }
    }

    // The library's own entry points with the free rows agree.
    const auto one = dnf ? MinimalDnf(pf.f, pf.free) : MinimalCnf(pf.f, pf.free);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->literals, fewest);
    if (dnf) {
        std::set<std::pair<uint32_t, uint32_t>> primes,
            expected(ref.primeCubes.begin(), ref.primeCubes.end());
        const auto cubes = PrimeImplicants(pf.f, pf.free);
        for (TCube c : *cubes) primes.insert({c.care, c.value});
        EXPECT_EQ(primes, expected);
    }
    EXPECT_EQ(pf.Defined(), std::find(values.begin(), values.end(), kFree) == values.end());
    if (n <= 4) CheckPetrick(n, ref, *w);
    // And the list is every form of that length, or as many as are listed.
    if (n <= 4) {
        const auto covers = MinimalCovers(n, ref);
        std::set<std::set<std::string>> listed;
        for (const auto& m : w->minimal) {
            std::set<std::string> cover;
            for (int i : m.primes) cover.insert(w->primes[static_cast<size_t>(i)].digits);
            listed.insert(cover);
        }
        if (covers.size() <= static_cast<size_t>(kMaxListedForms)) {
            EXPECT_EQ(listed, covers);
            EXPECT_FALSE(w->more);
        } else {
            EXPECT_EQ(listed.size(), static_cast<size_t>(kMaxListedForms));
            for (const auto& cover : listed) EXPECT_TRUE(covers.count(cover));
            EXPECT_TRUE(w->more);
        }
    }
    if (evaluate)
        for (const TPrimeTerm& p : w->primes) {
            const std::vector<int> column = test::ValuesOfText(pf.f, p.term);
            ASSERT_EQ(column.size(), values.size()) << p.term;
            for (uint32_t r = 0; r < values.size(); ++r) {
                const bool in = std::count(p.rows.begin(), p.rows.end(), int64_t{r} + 1) > 0;
                EXPECT_EQ(column[r], dnf ? in : !in) << p.term << " row " << r + 1;
            }
        }
}

void CheckBoth(int n, const std::vector<int>& values, bool evaluate) {
    CheckWorking(n, values, true, evaluate);
    CheckWorking(n, values, false, evaluate);
}

TEST(QuineMcCluskey, EveryVectorUpToTwoVariables) {
    for (int n = 0; n <= 2; ++n) {
        const int rows = 1 << n;
        int count = 1;
        for (int r = 0; r < rows; ++r) count *= 3;
        for (int code = 0; code < count; ++code) {
            std::vector<int> values;
            for (int r = 0, x = code; r < rows; ++r, x /= 3) values.push_back(x % 3);
            CheckBoth(n, values, n <= 1);
        }
    }
}

TEST(QuineMcCluskey, EveryFunctionOfThreeVariablesWithAndWithoutFreeRows) {
    std::mt19937_64 rng(3);
    for (int code = 0; code < 256; ++code) {
        std::vector<int> values;
        for (int r = 0; r < 8; ++r) values.push_back(code >> r & 1);
        CheckBoth(3, values, code % 16 == 0);
        for (int& v : values)
            if (rng() % 4 == 0) v = kFree;
        CheckBoth(3, values, code % 16 == 1);
    }
}

TEST(QuineMcCluskey, RandomFunctionsOfFourToSixVariables) {
    std::mt19937_64 rng(46);
    for (int n = 4; n <= 6; ++n)
        for (int i = 0; i < 12; ++i) {
            std::vector<int> values(size_t{1} << n);
            const int freeShare = i % 3 == 0 ? 0 : static_cast<int>(rng() % 5);
            for (int& v : values)
                v = freeShare && static_cast<int>(rng() % 8) < freeShare ? kFree : int(rng() & 1);
            CheckBoth(n, values, i == 0);
        }
}

// Functions of seven and eight variables whose shortest forms are known:
// every prime of a majority or a parity is essential, and a function free
// wherever it is not its first variable is that variable.
TEST(QuineMcCluskey, SevenAndEightVariablesWorkedByHand) {
    const struct {
        int n;
        std::function<int(uint32_t)> value;
        int dnfFewest, cnfFewest;
    } cases[] = {
        // At least four of seven: the 35 products of four, and the 35 sums.
        {7, [](uint32_t r) { return int(std::popcount(r) >= 4); }, 140, 140},
        // Parity: each of 128 rows its own term of eight literals.
        {8, [](uint32_t r) { return std::popcount(r) & 1; }, 1024, 1024},
        {7, [](uint32_t r) { return r >= 64   ? 1
                                    : r >= 32 ? kFree
                                              : 0; }, 1, 1},
        {8, [](uint32_t r) { return r >= 128 ? kFree : int(std::popcount(r) >= 4); }, 140, 140},
    };
    for (const auto& c : cases) {
        std::vector<int> values;
        for (uint32_t r = 0; r < (1u << c.n); ++r) values.push_back(c.value(r));
        CheckWorking(c.n, values, true, false, c.dnfFewest);
        CheckWorking(c.n, values, false, false, c.cnfFewest);
    }
}

// Free rows only ever help: the fewest literals with them free is never
// above the count with them all read as 0 or all as 1.
TEST(QuineMcCluskey, FreeRowsNeverLengthenTheForm) {
    std::mt19937_64 rng(7);
    for (int n = 2; n <= 6; ++n)
        for (int i = 0; i < 20; ++i) {
            std::vector<int> values(size_t{1} << n);
            for (int& v : values) v = rng() % 3 == 0 ? kFree : int(rng() & 1);
            for (bool dnf : {true, false}) {
                const int literals = MinimizeWorking(Partial(n, values), dnf)->minimal[0].literals;
                for (int asValue : {0, 1}) {
                    std::vector<int> read = values;
                    std::replace(read.begin(), read.end(), kFree, asValue);
                    EXPECT_LE(literals,
                              MinimizeWorking(Partial(n, read), dnf)->minimal[0].literals);
                }
            }
        }
}

std::vector<std::string> StageDigits(const TMinimizeWorking& w, size_t k) {
    std::vector<std::string> digits;
    for (const auto& t : w.stages[k]) digits.push_back(t.digits);
    return digits;
}

std::set<std::vector<int>> FormPrimes(const TMinimizeWorking& w) {
    std::set<std::vector<int>> forms;
    for (const auto& m : w.minimal) forms.insert(m.primes);
    return forms;
}

// The cyclic chart of Σ(0, 1, 2, 5, 6, 7): six primes, none essential, two
// forms of three terms each.
TEST(QuineMcCluskey, CyclicChartHasNoCore) {
    const auto f = test::Build("(NOT *A AND NOT *B) OR (*B AND NOT *C) OR (*A AND *C)");
    ASSERT_TRUE(f);
    const auto w = MinimizeWorking({*f, {}}, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->rows, (std::vector<int64_t>{1, 2, 3, 6, 7, 8}));
    ASSERT_EQ(w->stages.size(), 2u);
    EXPECT_EQ(StageDigits(*w, 0),
              (std::vector<std::string>{"000", "001", "010", "101", "110", "111"}));
    EXPECT_EQ(StageDigits(*w, 1),
              (std::vector<std::string>{"00-", "0-0", "-01", "-10", "11-", "1-1"}));
    EXPECT_EQ(w->stages[1][0].rows, (std::vector<int64_t>{1, 2}));
    std::vector<std::string> primes, terms;
    for (const auto& p : w->primes) primes.push_back(p.digits), terms.push_back(p.term);
    EXPECT_EQ(primes, (std::vector<std::string>{"00-", "0-0", "11-", "1-1", "-01", "-10"}));
    EXPECT_EQ(terms,
              (std::vector<std::string>{"NOT *A AND NOT *B", "NOT *A AND NOT *C", "*A AND *B",
                                        "*A AND *C", "NOT *B AND *C", "*B AND NOT *C"}));
    EXPECT_TRUE(w->essential.empty());
    EXPECT_EQ(w->leftByCore, w->rows);
    EXPECT_EQ(FormPrimes(*w), (std::set<std::vector<int>>{{0, 3, 5}, {1, 2, 4}}));
    EXPECT_EQ(w->minimal[0].literals, 6);
    EXPECT_FALSE(w->more);
    // By hand: (P1 + P2)(P1 + P5) = P1 + P2P5, P1P2 and P1P5 absorbed by P1;
    // at the end P1P4P6 and P2P3P5 of six literals, three more of eight.
    ASSERT_TRUE(w->petrick && w->petrick->shown);
    const TPetrick& p = *w->petrick;
    EXPECT_EQ(p.sums,
              (std::vector<std::vector<int>>{{0, 1}, {0, 4}, {1, 5}, {3, 4}, {2, 5}, {2, 3}}));
    ASSERT_EQ(p.lines.size(), 6u);
    EXPECT_EQ(p.lines[1].products, (std::vector<std::vector<int>>{{0}, {1, 4}}));
    EXPECT_EQ(p.lines[1].absorbed, (std::vector<std::vector<int>>{{0, 1}, {0, 4}}));
    EXPECT_EQ(p.lines.back().products.size(), 5u);
    EXPECT_EQ(p.literals, (std::vector<int>{6, 6, 8, 8, 8}));
    EXPECT_EQ(p.fewest, (std::vector<std::vector<int>>{{0, 3, 5}, {1, 2, 4}}));
}

// Petrick's method against the brute force on functions of four and five
// variables with free rows, where charts run to a dozen rows and more.
TEST(QuineMcCluskey, PetrickGivesEveryMinimalCover) {
    std::mt19937_64 rng(11);
    int multiplied = 0;
    for (int n = 4; n <= 5; ++n)
        for (int i = 0; i < 40; ++i) {
            std::vector<int> values(size_t{1} << n);
            for (int& v : values) v = rng() % 5 == 0 ? kFree : int(rng() & 1);
            for (bool dnf : {true, false}) {
                SCOPED_TRACE(testing::Message() << (dnf ? "dnf " : "cnf ") << VectorText(values));
                const auto w = MinimizeWorking(Partial(n, values), dnf);
                ASSERT_TRUE(w);
                if (w->petrick && w->petrick->shown) multiplied += w->petrick->sums.size() > 1;
                if (w->petrick && !w->petrick->shown) continue;
                CheckPetrick(n, Reference(n, values, dnf), *w);
            }
        }
    // Most of them open brackets, not just read one sum.
    EXPECT_GT(multiplied, 40);
}

// Past the bound the working says the search chose; a dozen rows is still
// multiplied out.
TEST(QuineMcCluskey, PetrickPastItsBoundIsLeftToTheSearch) {
    // Σ(0, 1, 2, 5, 6, 7) of three variables, copied into each of the 2^k
    // blocks of k more variables held free of one another: 6 · 2^k rows
    // left by the empty core.
    for (int extra : {1, 2}) {
        const int n = 3 + extra;
        std::vector<int> values(size_t{1} << n, 0);
        for (uint32_t block = 0; block < (1u << extra); ++block)
            for (int r : {0, 1, 2, 5, 6, 7}) values[block * 8 + static_cast<uint32_t>(r)] = 1;
        const auto w = MinimizeWorking(Partial(n, values), true);
        ASSERT_TRUE(w && w->petrick);
        EXPECT_EQ(w->leftByCore.size(), 6u << extra);
        EXPECT_EQ(w->petrick->shown, w->leftByCore.size() <= size_t{kPetrickRows});
        if (w->petrick->shown) CheckPetrick(n, Reference(n, values, true), *w);
    }
}

// Σ(1, 3, 7, 11, 15) with 0, 2 and 5 free: *C AND *D is essential, and the
// free rows give two ways to cover row 2.
TEST(QuineMcCluskey, FreeRowsWidenThePrimes) {
    const TPartialFunction pf = Partial(4, FromText("-1-10-0100010001"));
    const auto w = MinimizeWorking(pf, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->rows, (std::vector<int64_t>{2, 4, 8, 12, 16}));
    EXPECT_EQ(w->dontCare, (std::vector<int64_t>{1, 3, 6}));
    ASSERT_EQ(w->stages.size(), 3u);
    EXPECT_EQ(StageDigits(*w, 0), (std::vector<std::string>{"0000", "0001", "0010", "0011", "0101",
                                                            "0111", "1011", "1111"}));
    EXPECT_EQ(StageDigits(*w, 2), (std::vector<std::string>{"00--", "0--1", "--11"}));
    std::vector<std::string> terms;
    for (const auto& p : w->primes) terms.push_back(p.term);
    EXPECT_EQ(terms,
              (std::vector<std::string>{"NOT *X1 AND NOT *X2", "NOT *X1 AND *X4", "*X3 AND *X4"}));
    ASSERT_EQ(w->essential.size(), 1u);
    EXPECT_EQ(w->essential[0].prime, 2);
    EXPECT_EQ(w->essential[0].row, 12);
    EXPECT_EQ(w->leftByCore, (std::vector<int64_t>{2}));
    EXPECT_EQ(FormPrimes(*w), (std::set<std::vector<int>>{{0, 2}, {1, 2}}));
}

// A term over free rows alone is no prime, however large; the КНФ writes
// its clauses as sums that are 0 on their cubes.
TEST(QuineMcCluskey, TermsOverFreeRowsAloneAreLeftOut) {
    const TPartialFunction pf = Partial(2, FromText("1-0-"));
    const auto dnf = MinimizeWorking(pf, true);
    ASSERT_TRUE(dnf);
    EXPECT_EQ(StageDigits(*dnf, 1), (std::vector<std::string>{"0-", "-1"}));
    ASSERT_EQ(dnf->primes.size(), 1u);
    EXPECT_EQ(dnf->primes[0].term, "NOT *X1");
    EXPECT_EQ(dnf->minimal[0].formula, "NOT *X1");

    const auto cnf = MinimizeWorking(Partial(3, FromText("10101011")), false);
    ASSERT_TRUE(cnf);
    std::vector<std::string> primes, terms;
    for (const auto& p : cnf->primes) primes.push_back(p.digits), terms.push_back(p.term);
    EXPECT_EQ(primes, (std::vector<std::string>{"0-1", "-01"}));
    EXPECT_EQ(terms, (std::vector<std::string>{"*X1 OR NOT *X3", "*X2 OR NOT *X3"}));
    EXPECT_EQ(cnf->minimal[0].formula, "(*X1 OR NOT *X3) AND (*X2 OR NOT *X3)");
}

TEST(QuineMcCluskey, ConstantsAndLimits) {
    struct TCase {
        const char* vector;
        bool dnf;
        const char* formula;
        int primes;  // the one spanning every row, or none
    };
    for (const TCase& c : {
             TCase{"1", true, "TRUE", 1},
             TCase{"1", false, "TRUE", 0},
             TCase{"0", true, "FALSE", 0},
             TCase{"0", false, "FALSE", 1},
             TCase{"-", true, "FALSE", 0},
             TCase{"-", false, "TRUE", 0},
             TCase{"1-11", true, "TRUE", 1},
             TCase{"0--0", false, "FALSE", 1},
             TCase{"----", true, "FALSE", 0},
         }) {
        SCOPED_TRACE(c.vector);
        const std::vector<int> values = FromText(c.vector);
        const int n = std::countr_zero(values.size());
        const auto w = MinimizeWorking(Partial(n, values), c.dnf);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->minimal.size(), 1u);
        EXPECT_EQ(w->minimal[0].formula, c.formula);
        EXPECT_EQ(w->minimal[0].literals, 0);
        ASSERT_EQ(w->primes.size(), static_cast<size_t>(c.primes));
        if (c.primes) {
            EXPECT_EQ(w->primes[0].term, c.dnf ? "TRUE" : "FALSE");
            EXPECT_EQ(w->minimal[0].primes, std::vector<int>{0});
        }
    }
    const auto nine = FunctionOfVector(std::string(512, '1'));
    EXPECT_FALSE(MinimizeWorking({*nine, {}}, true));
    const auto eight = FunctionOfVector(std::string(256, '1'));
    const auto w = MinimizeWorking({*eight, {}}, false);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->workingShown);
    EXPECT_EQ(w->minimal[0].formula, "TRUE");
}

// The map's cells against its labels: a cell's row is the submap's digits,
// the row digits and the column digits read together. The marks of each
// group are the cells its term is true on, read through the engine; the
// groups are a shortest ДНФ, the first listed; and the listed forms are
// every cover with the fewest literals the brute force finds.
TEST(KarnaughWorkingMap, CellsFollowTheLabels) {
    std::mt19937_64 rng(5);
    for (int n = 2; n <= 6; ++n)
        for (int i = 0; i < (n < 6 ? 30 : 8); ++i) {
            std::vector<int> values(size_t{1} << n);
            // Sparse ones above 4 variables, so that groups span submaps
            // and wrap without the function being all ones.
            for (int& v : values) v = rng() % 4 == 0 ? kFree : int(rng() % (n > 4 ? 3 : 2) == 1);
            const TPartialFunction pf = Partial(n, values);
            const TKarnaughWorking k = KarnaughWorking(pf);
            ASSERT_TRUE(k.shown);
            const size_t maps = size_t{1} << std::max(0, n - 4);
            ASSERT_EQ(k.maps.size(), maps);
            ASSERT_EQ(k.mapVars.size(), static_cast<size_t>(std::max(0, n - 4)));
            for (const auto* labels : {&k.rowLabels, &k.colLabels})
                for (size_t j = 0; j < labels->size(); ++j) {
                    const std::string& a = (*labels)[j];
                    const std::string& b = (*labels)[(j + 1) % labels->size()];
                    int differ = 0;
                    for (size_t d = 0; d < a.size(); ++d) differ += a[d] != b[d];
                    EXPECT_EQ(differ, 1) << a << " " << b;
                }
            const size_t cols = k.colLabels.size();
            // Each group's cells as table rows (from 1), from the marks.
            std::map<int, std::set<int64_t>> marked;
            std::set<std::string> seen;
            for (const auto& submap : k.maps) {
                ASSERT_EQ(submap.values.size(), k.mapVars.size());
                EXPECT_TRUE(seen.insert(submap.values).second) << submap.values;
                ASSERT_EQ(submap.cells.size(), k.rowLabels.size() * cols);
                ASSERT_EQ(submap.marks.size(), submap.cells.size());
                for (size_t r = 0; r < k.rowLabels.size(); ++r)
                    for (size_t c = 0; c < cols; ++c) {
                        const auto row =
                            std::stoul(submap.values + k.rowLabels[r] + k.colLabels[c], nullptr, 2);
                        const int v = values[row];
                        EXPECT_EQ(submap.cells[r * cols + c], v == kFree ? "-" : v ? "1" : "0");
                        for (int g : submap.marks[r * cols + c])
                            marked[g].insert(static_cast<int64_t>(row) + 1);
                    }
            }
            // The groups are a shortest ДНФ: they cover every 1, no 0.
            std::set<int64_t> covered;
            int literals = 0;
            for (size_t g = 0; g < k.groups.size(); ++g) {
                const auto& group = k.groups[g];
                const std::vector<int> column = test::ValuesOfText(pf.f, group.term);
                ASSERT_EQ(column.size(), values.size()) << group.term;
                std::set<int64_t> rows;
                for (size_t r = 0; r < column.size(); ++r)
                    if (column[r]) rows.insert(static_cast<int64_t>(r) + 1);
                EXPECT_EQ(marked[static_cast<int>(g) + 1], rows) << group.term;
                EXPECT_EQ(std::vector<int64_t>(rows.begin(), rows.end()), group.rows);
                // The outlines' pieces hold the same cells, an open side
                // only at an edge of the submap.
                std::set<int64_t> outlined;
                for (const auto& p : group.pieces) {
                    EXPECT_TRUE(!p.OpenLeft || p.Col == 0);
                    EXPECT_TRUE(!p.OpenTop || p.Row == 0);
                    EXPECT_TRUE(!p.OpenRight || p.Col + p.Cols == static_cast<int>(cols));
                    EXPECT_TRUE(!p.OpenBottom ||
                                p.Row + p.Rows == static_cast<int>(k.rowLabels.size()));
                    for (int r = p.Row; r < p.Row + p.Rows; ++r)
                        for (int c = p.Col; c < p.Col + p.Cols; ++c)
                            outlined.insert(static_cast<int64_t>(std::stoul(
                                                k.maps[static_cast<size_t>(p.Map)].values +
                                                    k.rowLabels[static_cast<size_t>(r)] +
                                                    k.colLabels[static_cast<size_t>(c)],
                                                nullptr, 2)) +
                                            1);
                }
                EXPECT_EQ(outlined, rows) << group.term;
                covered.insert(rows.begin(), rows.end());
                if (group.term != "TRUE") literals += n - std::countr_zero(rows.size());
            }
            EXPECT_EQ(marked.size(), k.groups.size());
            for (size_t r = 0; r < values.size(); ++r) {
                if (values[r] != kFree) {
                    EXPECT_EQ(covered.count(int64_t(r) + 1), static_cast<size_t>(values[r]));
                }
            }
            const TReference ref = Reference(n, values, true);
            const int fewest = ref.cover.empty() ? 0 : FewestLiterals(n, ref);
            EXPECT_EQ(literals, fewest);
            ASSERT_FALSE(k.forms.empty());
            std::vector<std::string> first;
            for (const auto& group : k.groups) first.push_back(group.digits);
            EXPECT_EQ(k.forms[0].digits, first);
            for (const auto& form : k.forms) EXPECT_EQ(form.literals, fewest) << form.formula;
            if (n <= 5 && !ref.cover.empty()) {
                std::set<std::set<std::string>> listed;
                for (const auto& form : k.forms)
                    listed.insert(std::set<std::string>(form.digits.begin(), form.digits.end()));
                EXPECT_EQ(listed.size(), k.forms.size());
                const auto covers = MinimalCovers(n, ref);
                if (k.more)
                    EXPECT_TRUE(
                        std::includes(covers.begin(), covers.end(), listed.begin(), listed.end()));
                else
                    EXPECT_EQ(listed, covers);
            }
        }
}

TEST(KarnaughWorkingMap, NamesAlongTheSides) {
    const auto f = test::Build("*A AND (*B OR *C)");
    ASSERT_TRUE(f);
    const TKarnaughWorking k = KarnaughWorking({*f, {}});
    ASSERT_TRUE(k.shown);
    EXPECT_EQ(k.rowVars, "*A");
    EXPECT_EQ(k.colVars, "*B *C");
    EXPECT_EQ(k.rowLabels, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(k.colLabels, (std::vector<std::string>{"00", "01", "11", "10"}));
    ASSERT_EQ(k.maps.size(), 1u);
    EXPECT_EQ(k.maps[0].cells, (std::vector<std::string>{"0", "0", "0", "0", "0", "1", "1", "1"}));
    ASSERT_EQ(k.groups.size(), 2u);
    EXPECT_EQ(k.groups[0].term, "*A AND *B");
    EXPECT_EQ(k.groups[0].rows, (std::vector<int64_t>{7, 8}));
    EXPECT_EQ(k.groups[1].term, "*A AND *C");
    EXPECT_EQ(k.groups[1].rows, (std::vector<int64_t>{6, 8}));

    const TKarnaughWorking all = KarnaughWorking(Partial(2, FromText("1-11")));
    ASSERT_EQ(all.groups.size(), 1u);
    EXPECT_EQ(all.groups[0].term, "TRUE");
    EXPECT_EQ(all.groups[0].rows, (std::vector<int64_t>{1, 2, 3, 4}));
    for (const std::string& vector : {std::string("1"), std::string("10"), std::string(128, '1')})
        EXPECT_FALSE(
            KarnaughWorking(Partial(std::countr_zero(vector.size()), FromText(vector))).shown);
}

}  // namespace
}  // namespace tavrel::analysis
