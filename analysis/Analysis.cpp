// The function itself: reading it from a table or a vector, counting it, and
// writing it out digit by digit or as its perfect forms.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "analysis/Internal.h"
#include "engine/Bits.h"
#include "engine/Clones.h"
#include "engine/Cp1251.h"

namespace tavrel::analysis {

using namespace detail;

namespace {

// A word holds 64 rows, and fewer than six variables still take one whole word; eight variables
// give 256 rows in four words.
size_t WordCount(int n) { return n >= 6 ? size_t{1} << (n - 6) : 1; }

std::vector<std::string> Utf8Names(const std::vector<std::string>& cp1251) {
    std::vector<std::string> names;
    names.reserve(cp1251.size());
    for (const auto& name : cp1251) names.push_back(Cp1251ToUtf8(name));
    return names;
}

// Counts the set bits over all words. The total equals the rows of 1 only because the unused high
// bits of a TFunction are kept 0.
TAVREL_CLONES("popcnt", "default") int64_t PopCount(const uint64_t* words, size_t count) {
    int64_t ones = 0;
    for (size_t i = 0; i < count; ++i) ones += std::popcount(words[i]);
    return ones;
}

// One term per row whose value is `one`; TRUE or FALSE stands for the single
// empty term of a function without variables.
bool WritePerfect(const TFunction& f, const TSink& out, bool dnf) {
    // The СКНФ has one term per row of 0, which is all rows minus the rows of 1. No such rows
    // means the form does not exist, and nothing is written.
    const int64_t count = dnf ? CountOnes(f) : RowCount(f.n) - CountOnes(f);
    if (count == 0) return false;
    if (f.n == 0) {
        out(dnf ? "TRUE" : "FALSE");
        return true;
    }

    const uint64_t used = UsedMask(f.n);
    // For the СКНФ every word is inverted so that rows of 0 become set bits. The used mask then
    // clears the inverted unused bits past the last row.
    const uint64_t flip = dnf ? 0 : ~uint64_t{0};
    // A single term is written without brackets, since nothing surrounds it.
    const bool bracket = count > 1;
    // Every variable takes part in each perfect term. For three variables this is 0b111; at 32 or
    // more the mask is built without the shift, since 1u << 32 would overflow.
    const uint32_t all = f.n >= 32 ? ~0u : (1u << f.n) - 1;
    TChunkWriter writer(out);
    std::string term;
    bool first = true;
    for (size_t w = 0; w < f.bits.size(); ++w) {
        for (uint64_t rows = (f.bits[w] ^ flip) & used; rows; rows &= rows - 1) {
            // Row number is word × 64 plus the bit index: bit 3 of word 1 is row 67. With three
            // variables, row 5 (101) gives value 101 for the DNF, that is a AND NOT b AND c, and
            // value 010 for the CNF, that is NOT a OR b OR NOT c.
            const auto row =
                static_cast<uint32_t>((w << 6) + static_cast<size_t>(std::countr_zero(rows)));
            term.clear();
            if (!first) term += dnf ? " OR " : " AND ";
            first = false;
            // A sum excludes its row: each variable appears as it is not there.
            AppendTerm(term, f, TCube{all, dnf ? row : ~row & all}, dnf, bracket);
            writer.Put(term);
        }
    }
    writer.Flush();
    return true;
}

}  // namespace

void detail::AppendTerm(std::string& out, const TFunction& f, TCube cube, bool product,
                        bool bracket) {
    // Brackets go only around terms of two or more variables; a single literal stands bare.
    bracket = bracket && std::popcount(cube.care) > 1;
    if (bracket) out += '(';
    bool first = true;
    for (int v = 1; v <= f.n; ++v) {
        // Variable 1 is the most significant row bit; with three variables it is bit 2 (mask 4),
        // and variable 3 is bit 0.
        const uint32_t bit = 1u << (f.n - v);
        if (!(cube.care & bit)) continue;
        if (!first) out += product ? " AND " : " OR ";
        first = false;
        if (!(cube.value & bit)) out += "NOT ";
        out += f.names[static_cast<size_t>(v - 1)];
    }
    if (bracket) out += ')';
}

std::optional<TFunction> FunctionOf(const TTruthTable& table) {
    TFunction f;
    f.n = table.VarCount();
    f.names = Utf8Names(table.VarNames());
    // A table that already holds its packed column is copied word for word; otherwise its values
    // are read row by row.
    if (!table.Bits().empty()) {
        f.bits.assign(table.Bits().begin(), table.Bits().end());
        // Padding fills the full word count. Only word 0 can hold rows past the end, because a
        // table of fewer than 64 rows has just one word.
        f.bits.resize(WordCount(f.n), 0);
        f.bits[0] &= UsedMask(f.n);
        return f;
    }
    f.bits.assign(WordCount(f.n), 0);
    const int32_t rows = table.RowCount();
    for (int32_t r = 0; r < rows; ++r) {
        const char value = table.Value(r);
        // Any digit other than 0 or 1 means the table has no function, so the whole result is
        // dropped.
        if (value != '0' && value != '1') return std::nullopt;
        if (value == '1') SetBitAt(f.bits, r);
    }
    return f;
}

bool TPartialFunction::Defined() const {
    // An empty free vector also counts as defined, since all_of holds on an empty range.
    return std::all_of(free.begin(), free.end(), [](uint64_t w) { return w == 0; });
}

std::string SetText(int n, int64_t row) {
    // The row arrives counted from 1 and is shown as the set counted from 0. Row 1 of two
    // variables is "0 (00)".
    const std::string number = std::to_string(row - 1);
    return n == 0 ? number : number + " (" + RowDigits(n, row - 1) + ")";
}

std::optional<TFunction> FunctionOfVector(std::string_view digits) {
    const size_t length = digits.size();
    // The vector length must be 2^n: "0110" has length 4 and gives n = 2, while "0" alone gives n
    // = 0.
    if (length == 0 || !std::has_single_bit(length)) return std::nullopt;
    const int n = std::countr_zero(length);
    if (n > kEngineMaxVarCount) return std::nullopt;
    TFunction f;
    f.n = n;
    f.bits.assign(WordCount(n), 0);
    for (size_t r = 0; r < length; ++r) {
        const char c = digits[r];
        if (c != '0' && c != '1') return std::nullopt;
        if (c == '1') SetBitAt(f.bits, static_cast<int64_t>(r));
    }
    for (int v = 1; v <= n; ++v) f.names.push_back("*X" + std::to_string(v));
    return f;
}

int64_t CountOnes(const TFunction& f) { return PopCount(f.bits.data(), f.bits.size()); }

// Stops at the first word that holds both values, as nearly every function
// has one at the start.
TClass Classify(const TFunction& f) {
    const uint64_t used = UsedMask(f.n);
    bool zero = false, one = false;
    for (uint64_t word : f.bits) {
        zero = zero || (~word & used);
        one = one || (word & used);
        if (zero && one) return TClass::Satisfiable;
    }
    // Reaching the end means no word had both values, so only one was seen: all 1 gives Tautology,
    // otherwise Contradiction.
    return one ? TClass::Tautology : TClass::Contradiction;
}

void WriteVector(const TFunction& f, const TSink& out) {
    const int64_t rows = RowCount(f.n);
    // The eight digits of each byte value, row order first.
    static const auto kDigits = [] {
        std::array<std::array<char, 8>, 256> digits{};
        for (size_t byte = 0; byte < 256; ++byte)
            for (size_t b = 0; b < 8; ++b)
                digits[byte][b] = static_cast<char>('0' + (byte >> b & 1));
        return digits;
    }();
    TChunkWriter writer(out);
    char digits[64];
    for (size_t w = 0; w < f.bits.size(); ++w) {
        // Only the last word can hold fewer than 64 rows. With three variables there are 8 rows,
        // so count is 8 and only the first 8 of the 64 digits are written.
        const auto count =
            static_cast<size_t>(std::min<int64_t>(64, rows - static_cast<int64_t>(w << 6)));
        // Byte b of a word fills digits 8b to 8b+7, low bit first, so the digits come out in row
        // order.
        for (size_t b = 0; b < 8; ++b)
            std::memcpy(digits + 8 * b, kDigits[f.bits[w] >> (8 * b) & 0xFF].data(), 8);
        writer.Put(std::string_view(digits, count));
    }
    writer.Flush();
}

bool WritePerfectDnf(const TFunction& f, const TSink& out) { return WritePerfect(f, out, true); }
bool WritePerfectCnf(const TFunction& f, const TSink& out) { return WritePerfect(f, out, false); }

std::string Collect(const std::function<void(const TSink&)>& write) {
    std::string text;
    // The whole text is held in memory, so this suits only small outputs.
    write([&](std::string_view piece) { text.append(piece); });
    return text;
}

}  // namespace tavrel::analysis
