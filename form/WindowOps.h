#pragma once

// The window operations the builder drives, and the builder itself: the
// routine behind "=", which applies a build's outcome to the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BuildState.h"
#include "engine/TruthTable.h"

namespace tavrel {

inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONINFORMATION = 64;

enum TSearchType : unsigned { stWholeWord = 1, stMatchCase = 2 };
using TSearchTypes = unsigned;

// Named after the controls that provide them. Positions are 0-based here,
// counted in Windows-1251 characters of the CR LF text.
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

// The variable columns a user chose for a table, kept for the builds that
// follow while their expression names the same variables.
struct TColumnOrder {
    // Every column, the expression's variables and the ones it ignores;
    // empty for the order of first appearance.
    std::vector<std::string> Columns;
    // The variables the expression names, as the last text built in this
    // order first names them.
    std::vector<std::string> Own;

    bool Chosen() const { return !Columns.empty(); }
    // Whether a build whose expression names `names` keeps the order: the
    // same variables, in any order.
    bool Fits(const std::vector<std::string>& names) const;
    void Clear() { *this = {}; }
};

// NormalizeExpression, giving the input field the focus when the text is empty.
void NormalizeExpression(TBuildState& state, TWindowOps& window, std::string& message);

// Builds the table of the input field's expression. A window that cannot
// show as many rows as the engine can passes its own variable limit. With
// an order, the columns follow it while it fits the expression's variables,
// and it is dropped as soon as a checked expression names others.
void BuildTruthTable(TBuildState& state, TWindowOps& window, int maxVarCount = kEngineMaxVarCount,
                     TColumnOrder* order = nullptr);
void ClearTable(TWindowOps& window);

}  // namespace tavrel
