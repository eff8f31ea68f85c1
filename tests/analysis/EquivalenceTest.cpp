// The refusal to compare, at the edge of the engine's limit.

#include <gtest/gtest.h>

#include "analysis/Equivalence.h"

namespace tavrel::analysis {
namespace {

// Makes count distinct variable names, "*X1" through "*X<count>"; a count of 0 gives an empty
// list.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int v = 1; v <= count; ++v) names.push_back("*X" + std::to_string(v));
    return names;
}

TEST(ComparisonRefusal, OnlyPastTheEnginesLimitAndSaysBothNumbers) {
    EXPECT_EQ(ComparisonRefusal(Names(0)), std::nullopt);
    // Thirty names, the limit itself, are still compared; only 31 and more are refused.
    EXPECT_EQ(ComparisonRefusal(Names(30)), std::nullopt);
    // The refusal quotes both the count given and the limit of 30.
    EXPECT_EQ(ComparisonRefusal(Names(31)),
              "в двух выражениях вместе 31 переменных, а сравнить можно не больше 30");
    EXPECT_EQ(ComparisonRefusal(Names(60)),
              "в двух выражениях вместе 60 переменных, а сравнить можно не больше 30");
}

}  // namespace
}  // namespace tavrel::analysis
