#pragma once

#include <QTableView>
#include <cstdint>
#include <memory>

#include "engine/Formula.h"
#include "engine/TruthTable.h"
#include "ui/TGridModel.h"

namespace tavrel {

// The truth-table grid. Row 0 and column 0 are its fixed header row and
// column: the view's own headers show them (the corner cell included), so
// they stay in view while the body scrolls.
//
// The view holds only the rows that fit it: its model is a window of the
// table, and the vertical scroll bar is the grid's own, counted in table
// rows. A table of 2^30 rows then costs what one of twenty does, and no
// pixel height has to fit an int. The keys, the wheel and the scroll bar
// move the window; the current cell stays with its table row.
class TTableGrid : public QTableView {
    Q_OBJECT
public:
    // Rows are this high, and every column the builder does not size starts
    // this wide; the "№" column is never narrower.
    static constexpr int kDefaultSize = 25;
    // A screen can show no wider column; without a cap a name of ten
    // thousand characters would ask for a column of 100,000 pixels.
    static constexpr int kMaxColWidth = 480;
    // A part's column is as wide as its header up to this; the tip shows
    // the rest.
    static constexpr int kMaxPartColWidth = 240;
    // What a fixed cell's text needs beside the text itself: the margins
    // PaintFixedCell leaves.
    static constexpr int kTextMargins = 3;
    // Beside a part's header: the margins and a little air, as the parts
    // stand side by side and would otherwise run into each other.
    static constexpr int kPartColSpace = kTextMargins + 4;

    explicit TTableGrid(QWidget* parent = nullptr);

    TGridModel* Model() const { return GridModel; }
    int ColCount() const { return GridModel->ColCount(); }
    int RowCount() const { return GridModel->RowCount(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    // The text a user sees in cell (col, row); row 0 and column 0 are the
    // fixed cells.
    QString Cell(int col, int row) const { return GridModel->Cell(col, row); }
    void SetCell(int col, int row, const QString& text) { GridModel->SetCell(col, row, text); }
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    void SetRows(std::shared_ptr<const TTruthTable> table);
    // The table the rows show; nullptr once the grid was cleared or resized.
    std::shared_ptr<const TTruthTable> Table() const { return GridModel->BuiltTable(); }

    // Shows only the rows where F is `only` ('0' or '1'), each under its own
    // number, or every row (0). The current cell stays on its table row
    // while that row is shown.
    void SetOnly(char only);
    char Only() const { return GridModel->Only(); }

    // Rows of the table are numbered as the "№" column numbers them, from 1.
    // Scrolls to the row and makes its F cell the current one; a row the
    // view hides brings every row back.
    void GoToRow(int64_t row);
    // The table row of the current cell; 0 when no body cell is current.
    int64_t CurrentRow() const;
    // The formula the table's parts come from; nullptr when the expression
    // does not read as one, and the parts' columns cannot be shown.
    void SetFormula(std::shared_ptr<const TFormula> formula);
    const std::shared_ptr<const TFormula>& Formula() const { return ShownFormula; }
    // The parts' columns between the variables and F, while a formula is set.
    void SetPartsShown(bool shown);
    bool PartsShown() const { return PartsOn; }
    // The table row at a point of the viewport, as the "№" column numbers
    // it; 0 when the point is on no body row.
    int64_t RowAt(const QPoint& viewportPos) const;

    // The grid as it shows: column 0 the labels, then the variables, the
    // parts' columns when shown, and F; rows as the builder numbers them.
    int ShownColCount() const { return GridModel->columnCount() + 1; }
    QString ShownCell(int col, int64_t row) const;
    // The body row shown at the top, from 0, and the rows fully in view.
    int64_t FirstRow() const { return GridModel->FirstRow(); }
    int FullRows() const;
    // How wide the "№" column must be for a label to show whole.
    int LabelWidth(const QString& label) const;

    // Shows the rows `other` shows from its top one, with its current cell:
    // the two views of one table scroll in step.
    void Follow(const TTableGrid& other);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A right click, the menu key or Shift+F10, at the point to open a
    // context menu, with the table row it is about: the one under the
    // pointer for a click, the current cell's from the keyboard; 0 for none.
    void ContextMenuWanted(const QPoint& globalPos, int64_t row);
    // New rows were filled in from a table.
    void RowsSet();
    // Table() may have changed: rows were filled in, or the grid resized.
    void TableChanged();
    // A body row was double-clicked.
    void RowActivated(int64_t row);
    // The top row or the current cell changed.
    void Moved();
    // The formula, its parts' columns or the rows shown changed.
    void ShownChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // Paints the corner cell and lets the user drag column 0's width there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CornerMouse(QEvent* event);
    QPoint KeyboardMenuPos() const;
    int64_t MaxFirstRow() const;
    // Puts the window at `first` (clamped), sized for the viewport.
    void MoveWindow(int64_t first);
    void ShowRow(int64_t row, ScrollHint hint);
    void SyncScrollBar();
    // Gives the view the current cell of its table row, or none while
    // that row is outside the window.
    void SyncCurrent();
    void SetCurrent(int64_t row, int col);
    void ApplyCol0Width();
    void NoteMoved();
    void UpdateParts();
    void SetFormulaParts(const TFormula* formula);
    // Runs a change that moves Qt's own current cell, then puts back ours.
    template <class F>
    void KeepingCurrent(F change);

    TGridModel* GridModel;
    QWidget* Corner = nullptr;
    int Col0Width = kDefaultSize;
    int Col0UserWidth = kDefaultSize;
    // The current cell: a body row from 0 and a model column; -1 for none.
    int64_t CurRow = -1;
    int CurCol = -1;
    // Set while the grid itself moves Qt's current cell or scroll bar.
    bool Syncing = false;
    int InBase = 0;
    const TFormula* PartsFormula = nullptr;
    int DragStartX = -1;
    int DragStartWidth = 0;
    std::shared_ptr<const TFormula> ShownFormula;
    bool PartsOn = false;
    // Where the grid stood when Moved was last emitted.
    int64_t NotedFirst = 0;
    int64_t NotedRow = -1;
    int NotedCol = -1;
};

}  // namespace tavrel
