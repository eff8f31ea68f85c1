// Post's classes by name and the smallest basis, each against the plain
// definitions: membership from the class's own definition over every
// function, and a basis from every subset of the system.

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "Oracle.h"
#include "analysis/Post.h"

namespace tavrel::analysis {
namespace {

using test::FromValues;

// Which classes hold, by name, straight from the definitions.
std::map<std::string, bool> ClassesByDefinition(int n, const std::vector<int>& v) {
    const uint32_t all = (1u << n) - 1;
    bool selfDual = true, monotone = true, linear = false;
    for (uint32_t x = 0; x <= all; ++x) {
        if (v[x ^ all] == v[x]) selfDual = false;
        for (uint32_t y = 0; y <= all; ++y)
            if ((x & y) == x && v[x] > v[y]) monotone = false;  // x below y
    }
    // Linear: equal to a0 ⊕ a1·x1 ⊕ … ⊕ an·xn for some coefficients.
    for (uint32_t a = 0; a < 2u << n && !linear; ++a) {
        bool same = true;
        for (uint32_t x = 0; x <= all && same; ++x)
            same = v[x] == static_cast<int>((a & 1) ^ (std::popcount(x & (a >> 1)) & 1));
        linear = same;
    }
    return {
        {"T0", v[0] == 0}, {"T1", v[all] == 1}, {"S", selfDual}, {"M", monotone}, {"L", linear}};
}

TEST(PostClassNames, NameTheClassesTheirBitsStandFor) {
    std::set<std::string> names;
    for (int k = 0; k < kPostClassCount; ++k) names.emplace(PostClassName(k));
    EXPECT_EQ(names, (std::set<std::string>{"T0", "T1", "S", "M", "L"}));

    // The number of functions of n variables in each class, a textbook count
    // that holds the definitions above to account as well.
    const std::map<int, std::map<std::string, int>> sizes = {
        {2, {{"T0", 8}, {"T1", 8}, {"S", 4}, {"M", 6}, {"L", 8}}},
        {3, {{"T0", 128}, {"T1", 128}, {"S", 16}, {"M", 20}, {"L", 16}}}};
    for (const auto& [n, expectedSizes] : sizes) {
        std::map<std::string, int> counted;
        for (uint32_t table = 0; table < (1u << (1 << n)); ++table) {
            std::vector<int> values(size_t{1} << n);
            for (size_t r = 0; r < values.size(); ++r) values[r] = table >> r & 1;
            const TFunction f = FromValues(n, values);
            const std::map<std::string, bool> holds = ClassesByDefinition(n, values);
            const unsigned outside = ClassesOutside(PostClasses(f, ZhegalkinCoefficients(f)));
            for (int k = 0; k < kPostClassCount; ++k) {
                const std::string name(PostClassName(k));
                ASSERT_TRUE(holds.count(name)) << name;
                EXPECT_EQ(!(outside >> k & 1), holds.at(name))
                    << name << " of " << n << " variables, table " << table;
                counted[name] += holds.at(name);
            }
            EXPECT_EQ(outside == kAllPostClasses,
                      PostClasses(f, ZhegalkinCoefficients(f)).Complete());
        }
        EXPECT_EQ(counted, expectedSizes) << n << " variables";
    }
}

// Every subset tried: the fewest functions, then the first positions.
std::optional<std::vector<size_t>> BasisByEverySubset(const std::vector<unsigned>& outside) {
    std::optional<std::vector<size_t>> best;
    for (uint32_t subset = 1; subset < (1u << outside.size()); ++subset) {
        std::vector<size_t> picked;
        unsigned covered = 0;
        for (size_t i = 0; i < outside.size(); ++i)
            if (subset >> i & 1) {
                picked.push_back(i);
                covered |= outside[i];
            }
        if (covered != kAllPostClasses) continue;
        if (!best || picked.size() < best->size() ||
            (picked.size() == best->size() && picked < *best))
            best = picked;
    }
    return best;
}

// Every system of up to three functions, and longer random ones.
std::vector<std::vector<unsigned>> TestSystems() {
    std::vector<std::vector<unsigned>> systems;
    // Every system of up to three functions, each any of the 32 kinds.
    for (size_t size = 0; size <= 3; ++size)
        for (uint32_t code = 0; code < 1u << (5 * size); ++code) {
            std::vector<unsigned>& system = systems.emplace_back();
            for (size_t i = 0; i < size; ++i) system.push_back(code >> (5 * i) & kAllPostClasses);
        }
    // Longer ones: in every other, each function lies outside one class
    // alone, so a basis takes all five whenever it exists; in the others
    // mostly outside one or two, so a basis takes several and kinds repeat.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<unsigned>& system = systems.emplace_back(4 + rng() % 9);
        for (unsigned& outside : system)
            outside = round % 2   ? 1u << rng() % 5
                      : rng() % 4 ? (1u << rng() % 5) | (1u << rng() % 5)
                                  : rng() % 32;
    }
    return systems;
}

TEST(SmallestBasis, AgreesWithEverySubset) {
    for (const auto& system : TestSystems())
        ASSERT_EQ(SmallestBasis(system), BasisByEverySubset(system))
            << ::testing::PrintToString(system);
}

// Every subset of up to five positions that is complete and stops being complete without any one
// of its functions, by size and then lexicographically.
std::vector<std::vector<size_t>> BasesByEverySubset(const std::vector<unsigned>& outside) {
    std::vector<std::vector<size_t>> bases;
    std::vector<size_t> picked;
    const auto covers = [&](size_t without) {
        unsigned covered = 0;
        for (size_t i = 0; i < picked.size(); ++i)
            if (i != without) covered |= outside[picked[i]];
        return covered == kAllPostClasses;
    };
    const auto walk = [&](auto&& self, size_t from) -> void {
        if (!picked.empty() && covers(picked.size())) {
            bool least = true;
            for (size_t i = 0; i < picked.size() && least; ++i) least = !covers(i);
            if (least) bases.push_back(picked);
        }
        if (picked.size() == kPostClassCount) return;
        for (size_t i = from; i < outside.size(); ++i) {
            picked.push_back(i);
            self(self, i + 1);
            picked.pop_back();
        }
    };
    walk(walk, 0);
    std::stable_sort(bases.begin(), bases.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return bases;
}

TEST(AllBases, AgreesWithEverySubset) {
    auto systems = TestSystems();
    // Long systems with many bases, past the limit.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        std::vector<unsigned>& system = systems.emplace_back(15 + rng() % 20);
        for (unsigned& outside : system) outside = rng() % 32;
    }
    for (const auto& system : systems) {
        const auto expected = BasesByEverySubset(system);
        const size_t limit = system.size() > 12 ? kListedBases : 5;
        const TBases found = AllBases(system, limit);
        const std::vector<std::vector<size_t>> head(
            expected.begin(), expected.begin() + std::min(limit, expected.size()));
        ASSERT_EQ(found.bases, head) << ::testing::PrintToString(system);
        ASSERT_EQ(found.more, expected.size() > limit) << ::testing::PrintToString(system);
        if (!expected.empty()) {
            ASSERT_EQ(found.bases.front(), SmallestBasis(system));
        }
    }
}

}  // namespace
}  // namespace tavrel::analysis
