#pragma once

// A finished truth table and the storage of its value column.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/Bits.h"
#include "engine/Words.h"

namespace tavrel {

// 2^30 rows still fit the 32-bit RowCount and a bit-packed table of 128 MiB.
inline constexpr int kEngineMaxVarCount = 30;

// Storage for a table's value column. Its words are not zeroed when it is
// sized: a large column is written whole by the threads that compute it,
// and zeroing it first would fault every page in on one thread before they
// start. A large column is also asked for in huge pages, as a fault costs
// far more than the words it brings in.
void* AllocateColumn(size_t bytes);
void FreeColumn(void* p, size_t bytes) noexcept;
// The most bytes one column has asked for in this process: when memory runs
// out, what the table needed.
size_t LargestColumnBytes();
// The bytes of the last column that could not be had, or 0 when every one
// asked for was given: whether running out of memory was the table's doing.
size_t RefusedColumnBytes();

template <class T>
struct TColumnAllocator {
    using value_type = T;
    TColumnAllocator() = default;
    template <class U>
    TColumnAllocator(const TColumnAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateColumn(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeColumn(p, n * sizeof(T)); }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const TColumnAllocator<U>&) const noexcept {
        return true;
    }
};
using TBitWords = std::vector<uint64_t, TColumnAllocator<uint64_t>>;

// A finished table: the header names and the packed value column. Every
// other cell is derived from the row number, so millions of rows can be
// shown or written without ever holding their text. Text is Windows-1251.
class TTruthTable {
public:
    TTruthTable(std::vector<std::string> varNames, TBitWords bits);
    TTruthTable(std::vector<std::string> varNames, const std::vector<uint64_t>& bits);
    TTruthTable(std::vector<std::string> varNames, std::vector<char> values);
    // With rows left free ("-"), a set bit each in `free`, laid out as
    // `bits`; a free row's bit in `bits` is 0.
    TTruthTable(std::vector<std::string> varNames, TBitWords bits, TBitWords free);

    int32_t VarCount() const { return static_cast<int32_t>(varNames_.size()); }
    int32_t RowCount() const { return int32_t{1} << VarCount(); }
    const std::vector<std::string>& VarNames() const { return varNames_; }

    // row counts from 0; var from 1, as RowBit counts.
    char VarDigit(int32_t row, int var) const { return VarBit(VarCount(), row, var) ? '1' : '0'; }
    char Value(int32_t row) const {
        if (!values_.empty()) return values_[static_cast<size_t>(row)];
        if (!free_.empty() && BitAt(free_, row)) return '-';
        return BitAt(bits_, row) ? '1' : '0';
    }
    // The text of cell (col, row) of the table laid out with its header:
    // row 0 is "№", the names and "F"; row r from 1 is table row r - 1.
    std::string CellText(int col, int32_t row) const;

    // Set when the value column holds only '0' and '1', packed 64 rows a word.
    const TBitWords& Bits() const { return free_.empty() ? bits_ : kNoWords; }
    // Set when the value column holds only '0', '1' and '-': the rows that
    // are 1, and the free rows (empty when there are none), packed so.
    const TBitWords& OneRows() const { return bits_; }
    const TBitWords& FreeRows() const { return free_; }

private:
    static const TBitWords kNoWords;
    std::vector<std::string> varNames_;
    TBitWords bits_;
    TBitWords free_;
    std::vector<char> values_;
};

}  // namespace tavrel
