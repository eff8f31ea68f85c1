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
// they stay in view while the body scrolls. Rows have a fixed height and are
// never measured, which keeps a table of millions of rows instant.
class TTableGrid : public QTableView {
    Q_OBJECT
public:
    // Every column the builder does not size, the "№" column included,
    // starts this wide, though it shows only three characters of a label:
    // deliberate (pinned by TForm1BuildTest::columnWidthsAcrossBuilds).
    static constexpr int kDefaultSize = 25;
    // A screen can show no wider column; without a cap a name of ten
    // thousand characters would ask for a column of 100,000 pixels.
    static constexpr int kMaxColWidth = 480;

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

    // Rows of the table are numbered as the "№" column numbers them, from 1.
    // Scrolls to the row and makes its F cell the current one.
    void GoToRow(int64_t row);
    // The table row of the current cell; 0 when no body cell is current.
    int64_t CurrentRow() const;
    // The formula the table's parts come from; nullptr when the expression
    // does not read as one, and the parts' columns cannot be shown.
    void SetFormula(std::shared_ptr<const TFormula> formula);
    const std::shared_ptr<const TFormula>& Formula() const { return ShownFormula; }
    // The parts' columns between the variables and F, while a formula is set.
    void SetStepsShown(bool shown);
    bool StepsShown() const { return StepsOn; }
    // The table row at a point of the viewport, as the "№" column numbers
    // it; 0 when the point is on no body row.
    int64_t RowAt(const QPoint& viewportPos) const;

signals:
    // A right click, the menu key or Shift+F10, at the point to open a
    // context menu.
    void ContextMenuWanted(const QPoint& globalPos);
    // New rows were filled in from a table.
    void RowsSet();
    // Table() may have changed: rows were filled in, or the grid resized.
    void TableChanged();
    // A body row was double-clicked.
    void RowActivated(int64_t row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Paints the corner cell and lets the user drag column 0's width there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CornerMouse(QEvent* event);
    QPoint KeyboardMenuPos() const;

    TGridModel* GridModel;
    QWidget* Corner = nullptr;
    int Col0Width = kDefaultSize;
    int DragStartX = -1;
    int DragStartWidth = 0;
    std::shared_ptr<const TFormula> ShownFormula;
    bool StepsOn = false;
};

}  // namespace tavrel
