/*
 * Supplies the memory behind a table's value column and the few table methods that are not inline.
 * A request of 2 MiB or more is rounded up to whole 2 MiB, aligned to 2 MiB and hinted toward huge
 * pages, while a smaller one comes from plain operator new. Each request also feeds two
 * process-wide counters that the memory-failure report reads. The constructors only move their
 * parts in, and CellText builds each cell's text from the row number when it is asked for.
 */
#include "engine/TruthTable.h"

#include <sys/mman.h>

#include <array>
#include <atomic>

namespace tavrel {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
std::atomic<size_t> largestColumn{0};
std::atomic<size_t> refusedColumn{0};

}  // namespace

size_t LargestColumnBytes() { return largestColumn.load(); }
size_t RefusedColumnBytes() { return refusedColumn.load(); }

void* AllocateColumn(size_t bytes) {
    // Raises largestColumn only when bytes is larger. A failed exchange reloads seen, so the loop
    // retries only while another thread's value is still smaller.
    for (size_t seen = largestColumn.load(); seen < bytes;)
        if (largestColumn.compare_exchange_weak(seen, bytes)) break;
    const bool huge = bytes >= kHugePage;
    // A request of 3 MiB becomes (3 + 2 - 1) / 2 * 2 = 4 MiB, so that madvise covers whole huge
    // pages.
    const size_t rounded = huge ? (bytes + kHugePage - 1) / kHugePage * kHugePage : bytes;
    void* p = huge ? ::operator new (rounded, std::align_val_t{kHugePage}, std::nothrow)
                   : ::operator new(bytes, std::nothrow);
    if (!p) {
        // Each refusal overwrites the last one, and nothing in this file sets it back to 0.
        refusedColumn.store(bytes);
        throw std::bad_alloc();
    }
    if (!huge) return p;
#ifdef MADV_HUGEPAGE
    // Only a hint: where the system refuses, the pages come 4 KiB at a time.
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

// The test mirrors bytes >= kHugePage in AllocateColumn, so the caller must pass the size it asked
// for or the wrong delete is chosen.
void FreeColumn(void* p, size_t bytes) noexcept {
    if (bytes < kHugePage)
        ::operator delete(p);
    else
        ::operator delete (p, std::align_val_t{kHugePage});
}

TTruthTable::TTruthTable(std::vector<std::string> varNames, TBitWords bits)
    : varNames_(std::move(varNames)), bits_(std::move(bits)) {}

TTruthTable::TTruthTable(std::vector<std::string> varNames, const std::vector<uint64_t>& bits)
    : varNames_(std::move(varNames)), bits_(bits.begin(), bits.end()) {}

TTruthTable::TTruthTable(std::vector<std::string> varNames, std::vector<char> values)
    : varNames_(std::move(varNames)), values_(std::move(values)) {}

TTruthTable::TTruthTable(std::vector<std::string> varNames, TBitWords bits, TBitWords free)
    : varNames_(std::move(varNames)), bits_(std::move(bits)), free_(std::move(free)) {}

const TBitWords TTruthTable::kNoWords;

std::string TTruthTable::CellText(int col, int32_t row) const {
    // With two variables, the value column is 3, and cell (3, 1) is Value(0).
    const int valueCol = VarCount() + 1;
    if (row == 0) {
        if (col == 0) return "\xB9";  // "№"
        return col == valueCol ? "F" : varNames_[static_cast<size_t>(col - 1)];
    }
    if (col == 0) return std::to_string(row) + ')';
    return std::string(1, col == valueCol ? Value(row - 1) : VarDigit(row - 1, col));
}

}  // namespace tavrel
