#pragma once

// Word-level helpers shared by the analysis sources; not part of the interface.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Analysis.h"

namespace tavrel::analysis::detail {

// The rows of the first word that exist: all 64 from six variables up.
inline uint64_t UsedMask(int n) { return n >= 6 ? ~uint64_t{0} : (uint64_t{1} << (1u << n)) - 1; }

inline int64_t RowCount(int n) { return int64_t{1} << n; }

inline uint64_t BitReverse(uint64_t x) {
    x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
    x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(x);
}

// Gathers text and hands it on a few kilobytes at a time, each piece ending
// where a Put ended, so that what one Put gave is never split.
class TChunkWriter {
public:
    explicit TChunkWriter(const TSink& out) : out_(out) { buffer_.reserve(kChunk + 256); }
    // A writing ends with Flush, where the sink may throw as anywhere else.
    // Here what is left is dropped while an exception unwinds (memory ran
    // out, the output stopped): the sink may allocate or throw again, and a
    // second exception would end the process.
    ~TChunkWriter() noexcept {
        if (std::uncaught_exceptions() > unwinding_) return;
        try {
            Flush();
        } catch (...) {  // a writing that forgot its Flush must not abort either
        }
    }
    TChunkWriter(const TChunkWriter&) = delete;
    TChunkWriter& operator=(const TChunkWriter&) = delete;

    void Put(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kChunk) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) out_(buffer_);
        buffer_.clear();
    }

private:
    static constexpr size_t kChunk = 8192;
    const TSink& out_;
    std::string buffer_;
    const int unwinding_ = std::uncaught_exceptions();
};

// A product (" AND ") or a sum (" OR ") in the expression language, in table
// order; bracketed when it has several literals and shares the form with
// other terms.
void AppendTerm(std::string& out, const TFunction& f, TCube cube, bool product, bool bracket);

// Table order of terms, as the minimal forms list them: compared variable
// by variable, a term naming a variable before one that does not, and the
// term of the rows where it is 0 first (for a sum, where it is 1).
bool TermBefore(int n, TCube a, TCube b, bool dnf);

// The cube's rows, from 1, ascending: the rows a term of the working and a
// group of the map list.
inline std::vector<int64_t> CubeRows(int n, TCube c) {
    std::vector<int64_t> rows;
    const uint32_t freeBits = ~c.care & ((1u << n) - 1);
    for (uint32_t sub = freeBits;; sub = (sub - 1) & freeBits) {
        rows.push_back(int64_t{c.value | sub} + 1);
        if (!sub) break;
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// A monomial of the polynomial, its variables joined by "·"; "1" for the
// empty one.
void AppendMonomial(std::string& out, const TFunction& f, uint32_t m);

}  // namespace tavrel::analysis::detail
