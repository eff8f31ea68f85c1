#pragma once

// The columns of a formula's parts: one column for each operator
// application but the whole expression, headed by the part as the user
// wrote it, each after the columns of its parts. A chain of AND, or of OR,
// or of the student's ⊕, written without brackets inside it is one part;
// parts written alike are one column. The student's ⊕, | and ↓ are one
// operator each, their definitions' inner <->, AND and OR no part. Their values are made for a
// range of rows at a time, so a table of any size never holds a column per part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Formula.h"

namespace tavrel {

// The parts' headers and a worked row's lines are whole texts made before
// any is shown: past this many bytes either is refused before it is made,
// as a pasted text can ask for far more than it is long.
inline constexpr uint64_t kWorkingTextLimit = uint64_t{64} << 20;

class TPartColumns {
public:
    explicit TPartColumns(const TFormula& formula);
    // The bytes the headers take, found without making them: never fewer,
    // and at most a byte a token more.
    static uint64_t HeaderBytes(const TFormula& formula);

    size_t Count() const { return columns_.size(); }
    // The part as written, Windows-1251.
    const std::string& Header(size_t column) const { return headers_[column]; }
    // Whether the formula keeps the student's own ⊕ | ↓ (KeepSigns).
    bool HasSigns() const { return signs_; }
    // The part with those signs, UTF-8 (SignedText); only when HasSigns.
    const std::string& SignedHeader(size_t column) const { return signedHeaders_[column]; }

    // The most words of 64 rows one call of Evaluate makes.
    size_t BlockWords() const { return blockWords_; }
    // Makes words [firstWord, firstWord + count) of every column, count at
    // most BlockWords(); word w holds rows 64w to 64w + 63, bit r row 64w + r.
    // Bits past the table's last row are undefined.
    void Evaluate(int64_t firstWord, size_t count);
    const uint64_t* Words(size_t column) const { return Unique(columns_[column]); }
    // The whole expression's words of the same range.
    const uint64_t* ValueWords() const { return Unique(root_); }

    // The digits of one column for rows [firstRow, firstRow + count), from 0.
    std::string Digits(size_t column, int64_t firstRow, int64_t count);

private:
    struct TUnique {
        char code;
        int32_t a, b;  // operands (unique parts), or a variable's number
    };
    const uint64_t* Unique(size_t u) const { return words_.data() + u * blockWords_; }

    std::vector<TUnique> unique_;             // each after its operands
    std::vector<size_t> columns_;             // unique parts shown, in column order
    std::vector<std::string> headers_;        // per column
    std::vector<std::string> signedHeaders_;  // per column, when the formula keeps signs
    bool signs_ = false;
    size_t root_ = 0;
    int32_t varCount_ = 0;
    size_t blockWords_ = 64;
    std::vector<uint64_t> words_;  // per unique part, blockWords_ words
};

}  // namespace tavrel
