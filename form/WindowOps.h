#pragma once

// The window operations the builder drives, and the builder itself: the
// routine behind "=", which applies a build's outcome to the window.

#include <cstdint>
#include <memory>
#include <string>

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

// NormalizeExpression, giving the input field the focus when the text is empty.
void NormalizeExpression(TBuildState& state, TWindowOps& window, std::string& message);

// Builds the table of the input field's expression. A window that cannot
// show as many rows as the engine can passes its own variable limit.
void BuildTruthTable(TBuildState& state, TWindowOps& window, int maxVarCount = kEngineMaxVarCount);
void ClearTable(TWindowOps& window);

}  // namespace tavrel
