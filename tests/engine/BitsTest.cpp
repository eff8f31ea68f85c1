// The packed column and a row's digits, held to a plain list of rows and to
// the standard library's own binary digits.

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <set>
#include <vector>

#include "engine/Bits.h"

namespace tavrel {
namespace {

TEST(Bits, ARowIsItsBitOfItsWord) {
    // Rows 0, 63 and 64: the ends of the first word and the start of the next.
    std::vector<uint64_t> words(2, 0);
    for (int64_t row : {0, 63, 64}) SetBitAt(words, row);
    EXPECT_EQ(words, (std::vector<uint64_t>{0x8000000000000001ull, 1}));

    std::mt19937_64 rng(11);
    std::vector<uint64_t> column(4, 0);
    std::set<int64_t> set;
    for (int i = 0; i < 120; ++i) {
        const auto row = static_cast<int64_t>(rng() % 256);
        SetBitAt(column, row);
        set.insert(row);
    }
    for (int64_t row = 0; row < 256; ++row)
        EXPECT_EQ(BitAt(column, row), set.count(row) == 1) << row;
    // Past the words, and in an empty column, every row reads 0.
    const std::vector<uint64_t> full(1, ~uint64_t{0});
    EXPECT_TRUE(BitAt(full, 63));
    EXPECT_FALSE(BitAt(full, 64));
    EXPECT_FALSE(BitAt(std::vector<uint64_t>{}, 0));
}

TEST(Bits, RowDigitsPutVariableOneFirst) {
    EXPECT_EQ(RowDigits(3, 5), "101");
    EXPECT_EQ(RowDigits(4, 1), "0001");
    EXPECT_EQ(RowDigits(0, 0), "");
    for (int n : {1, 2, 5, 9})
        for (int64_t row = 0; row < (int64_t{1} << n); ++row) {
            const std::string expected = std::bitset<9>(static_cast<unsigned long long>(row))
                                             .to_string()
                                             .substr(static_cast<size_t>(9 - n));
            EXPECT_EQ(RowDigits(n, row), expected) << n << " " << row;
            for (int v = 1; v <= n; ++v)
                EXPECT_EQ(VarBit(n, row, v), expected[static_cast<size_t>(v - 1)] == '1');
        }
}

}  // namespace
}  // namespace tavrel
