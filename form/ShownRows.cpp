/*
 * Counts, over a table's packed value column, the rows whose value is the chosen digit, keeping a
 * running total at the start of each block of kBlockWords words and the grand total last. TableRow
 * finds the k-th such row by a binary search over those totals and a word scan within one block;
 * ShownIndex inverts it the same way.
 */
#include "form/ShownRows.h"

#include <algorithm>
#include <bit>

namespace tavrel {

TShownRows::TShownRows(const TTruthTable& table, char only)
    : Bits(table.Bits()), Digit(only), Rows(table.RowCount()) {
    // Before gets one entry per block plus the total, so an empty table leaves just {0} and
    // Count() is 0.
    const size_t words = size_t((Rows + 63) / 64);
    Before.reserve(words / kBlockWords + 2);
    int64_t count = 0;
    for (size_t w = 0; w < words; ++w) {
        if (w % kBlockWords == 0) Before.push_back(count);
        count += std::popcount(Shown(w));
    }
    Before.push_back(count);
}

uint64_t TShownRows::Shown(size_t word) const {
    const uint64_t bits = Digit == '1' ? Bits[word] : ~Bits[word];
    // A table of fewer than 64 rows leaves the top of its only word unused.
    const int64_t left = Rows - int64_t(word) * 64;
    // For example Rows = 5 on word 0 gives left = 5 and the mask 0b11111, so complemented bits
    // above row 4 are not counted as rows showing '0'.
    return left >= 64 ? bits : bits & ((uint64_t{1} << left) - 1);
}

int64_t TShownRows::TableRow(int64_t k) const {
    // The last block that starts at or before the k-th shown row.
    const auto block = std::upper_bound(Before.begin(), Before.end() - 1, k) - Before.begin() - 1;
    int64_t left = k - Before[size_t(block)];
    for (size_t w = size_t(block) * kBlockWords;; ++w) {
        uint64_t bits = Shown(w);
        const int count = std::popcount(bits);
        if (left < count) {
            // Clearing the lowest set bit `left` times leaves the wanted row's bit lowest.
            for (; left > 0; --left) bits &= bits - 1;
            return int64_t(w) * 64 + std::countr_zero(bits);
        }
        left -= count;
    }
}

int64_t TShownRows::ShownIndex(int64_t row) const {
    if (row < 0 || row >= Rows) return -1;
    const size_t word = size_t(row / 64);
    const uint64_t bits = Shown(word);
    if (!((bits >> (row & 63)) & 1)) return -1;
    int64_t count = Before[word / kBlockWords];
    for (size_t w = word / kBlockWords * kBlockWords; w < word; ++w)
        count += std::popcount(Shown(w));
    return count + std::popcount(bits & ((uint64_t{1} << (row & 63)) - 1));
}

}  // namespace tavrel
