#pragma once

#include <cstdint>
#include <vector>

#include "engine/TruthTable.h"

namespace tavrel {

// The rows of a table where F is one digit, as `tavrel-cli --only` picks
// them, found without a pass over the rows: the count of shown rows before
// each block of kBlockRows rows is kept, so the k-th shown row is a search
// among the blocks and then a count through at most one block's words.
// Rows count from 0. The table must have its value column packed.
class TShownRows {
public:
    static constexpr int kBlockWords = 1024;  // 2^16 rows
    TShownRows(const TTruthTable& table, char only);

    char Only() const { return Digit; }
    int64_t Count() const { return Before.back(); }
    // The table row of the k-th shown row, k from 0 below Count().
    int64_t TableRow(int64_t k) const;
    // How many shown rows come before table row `row`; -1 when it is hidden.
    int64_t ShownIndex(int64_t row) const;

private:
    // The word's rows that are shown.
    uint64_t Shown(size_t word) const;

    const TBitWords& Bits;
    char Digit;
    int64_t Rows;
    std::vector<int64_t> Before;  // per block, and the total last
};

}  // namespace tavrel
