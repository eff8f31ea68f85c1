#pragma once

// The truth-table engine: the build state, the word tables, the routines of a
// build and the window operations the builder drives. All text here is
// Windows-1251 bytes; positions are 1-based unless a routine says otherwise.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel {

inline constexpr int kMaxVarNames = 32;
// 2^30 rows still fit the 32-bit RowCount and a bit-packed table of 128 MiB.
inline constexpr int kEngineMaxVarCount = 30;

struct TBuildState {
    // Working fields.
    std::string BadToken;
    std::string WorkExpr;
    std::string GroupText;
    int32_t GroupOpen = 0;
    int32_t GroupClose = 0;

    // Table-wide fields.
    std::array<std::string, kMaxVarNames> VarNames;
    int32_t RowIndex = 0;
    int32_t VarCount = 0;
    std::string VarList;
    int32_t RowCount = 0;

    // Where each variable word starts in the compact text (1-based), with its
    // variable number (1-based). The compact text alone cannot tell the name
    // *A&*B from the words *A AND *B, so compaction keeps the boundaries.
    struct TVarWord {
        int32_t Pos;
        int32_t Var;
    };
    std::vector<TVarWord> VarWords;
};

inline constexpr std::array<std::string_view, 7> ReservedWords = {"AND",  "OR",    "NOT", "<->",
                                                                  "TRUE", "FALSE", "->"};
inline constexpr std::array<std::string_view, 7> KnownOperators = {"AND", "OR",   "NOT",  "->",
                                                                   "<->", "TRUE", "FALSE"};
inline constexpr std::array<std::string_view, 7> CompactTokens = {"NOT", "AND",  "OR",   "<->",
                                                                  "->",  "TRUE", "FALSE"};
inline constexpr std::string_view CompactCodes = "!&|?>10";

// Messages, Windows-1251. Every check reports one of these or an empty string.
namespace msg {
const std::string& BracketCount();
const std::string& EmptyExpression();
const std::string& UnknownOperator();
const std::string& BadlyFormed();
const std::string& ErrorCaption();
std::string ReservedName(std::string_view word);
// The refusal at a 33rd distinct name, which VarNames has no room for.
const std::string& TooManyNames();
// The refusal at more variables than the caller can show.
std::string TooManyVariables(int limit);
}  // namespace msg

inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONINFORMATION = 64;

// Storage for a table's value column. Its words are not zeroed when it is
// sized: a large column is written whole by the threads that compute it,
// and zeroing it first would fault every page in on one thread before they
// start. A large column is also asked for in huge pages, as a fault costs
// far more than the words it brings in.
void* AllocateColumn(size_t bytes);
void FreeColumn(void* p, size_t bytes) noexcept;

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

// Bit p of kRowBitWords[j] is set when bit j of p is: within a word of the
// value column, the rows where the variable at row-number bit j is 1.
inline constexpr std::array<uint64_t, 6> kRowBitWords = {
    0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
    0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// A finished table: the header names and the packed value column. Every
// other cell is derived from the row number, so a window can show millions
// of rows without ever holding their text.
class TTruthTable {
public:
    TTruthTable(std::vector<std::string> varNames, TBitWords bits);
    TTruthTable(std::vector<std::string> varNames, const std::vector<uint64_t>& bits);
    TTruthTable(std::vector<std::string> varNames, std::vector<char> values);

    int32_t VarCount() const { return static_cast<int32_t>(varNames_.size()); }
    int32_t RowCount() const { return int32_t{1} << VarCount(); }
    const std::vector<std::string>& VarNames() const { return varNames_; }

    // row counts from 0; var from 1, as RowBit counts.
    char VarDigit(int32_t row, int var) const {
        return ((row >> (VarCount() - var)) & 1) ? '1' : '0';
    }
    char Value(int32_t row) const {
        if (!values_.empty()) return values_[static_cast<size_t>(row)];
        return ((bits_[static_cast<size_t>(row) >> 6] >> (row & 63)) & 1) ? '1' : '0';
    }
    // The text of grid cell (col, row) of the table's rows, row counting from
    // 1 as the grid does; row 0 is the header.
    std::string CellText(int col, int32_t row) const;

    // Set when the value column holds only '0' and '1', packed 64 rows a word.
    const TBitWords& Bits() const { return bits_; }

private:
    std::vector<std::string> varNames_;
    TBitWords bits_;
    std::vector<char> values_;
};

enum TSearchType : unsigned { stWholeWord = 1, stMatchCase = 2 };
using TSearchTypes = unsigned;

// The window operations the builder needs, named after the controls that
// provide them. Positions are 0-based here, counted in Windows-1251
// characters of the CR LF text.
class TWindowOps {
public:
    virtual ~TWindowOps() = default;

    virtual std::string LogEditText() = 0;
    virtual void SetLogEditText(const std::string& text) = 0;
    virtual void LogEditSetFocus() = 0;
    virtual int LogEditFindText(const std::string& text, int start, int length,
                                TSearchTypes options) = 0;
    virtual void SetLogEditSelStart(int pos) = 0;
    virtual void SetLogEditSelLength(int length) = 0;

    virtual void SetGridColCount(int count) = 0;
    virtual void SetGridRowCount(int count) = 0;
    virtual void SetGridCell(int col, int row, const std::string& text) = 0;
    virtual void SetGridColWidth(int col, int width) = 0;
    // Fills rows 1 to RowCount of a grid already sized for the table: the
    // labels, the digits and the values, as the table derives them.
    virtual void SetGridRows(std::shared_ptr<const TTruthTable> table) = 0;

    virtual void MessageBox(const std::string& text, const std::string& caption, int flags) = 0;

    // Asked now and then while a large table's rows are evaluated, before
    // the grid is touched. Returning false abandons the build: the grid
    // stays as it was and no message is shown.
    virtual bool KeepBuilding(int64_t /*doneRows*/, int64_t /*totalRows*/) { return true; }
};

// Checks.
void NormalizeExpression(TBuildState& state, TWindowOps& window, std::string& message);
void CollectVariables(TBuildState& state, std::string& message);
void CheckTokens(TBuildState& state, std::string& message);

// Row evaluation.
void CompactExpression(TBuildState& state);
char RowBit(const TBuildState& state, int k);
void SubstituteRow(TBuildState& state);
void ExtractGroup(TBuildState& state);
bool EvaluateGroup(TBuildState& state);

// Reduces one row of the compact text with the routines above, step by step
// as the grid once filled cell by cell: the reference every faster
// evaluation is held to. Returns false when the row cannot be reduced.
bool EvaluateRowLiteral(TBuildState& state, const std::string& compact, char& value);

// Builds the table of the input field's expression. A window that cannot
// show as many rows as the engine can passes its own variable limit.
void BuildTruthTable(TBuildState& state, TWindowOps& window,
                     int maxVarCount = kEngineMaxVarCount);
void ClearTable(TWindowOps& window);

// The search the builder relies on to find a rejected word: the first match
// of needle in text[start, start + length) that is not preceded or followed
// by a letter or digit, with letter case ignored (Russian included).
// Returns a 0-based position or -1; an empty needle is never found.
int FindWholeWord(std::string_view text, std::string_view needle, int start, int length);

}  // namespace tavrel
