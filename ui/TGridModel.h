#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Parts.h"
#include "engine/TruthTable.h"
#include "form/ShownRows.h"

namespace tavrel {

// The cells of the grid, addressed as the builder addresses them: column
// first, row 0 and column 0 being the fixed header row and column. The
// view's headers show row 0 and column 0, so they stay put while the body
// scrolls.
//
// As a Qt model it holds only a window of the body: the rows from FirstRow
// that fit the view. A view of a million rows then keeps what a view of
// twenty keeps; the view moves the window as it scrolls. Rows come lazily
// from the finished table; only cells written one by one are stored.
//
// The body may show only the rows where F is one digit. Its rows are then
// the view's rows: the window, FirstRow and BodyRows count them, and
// TableRow names the table's own row each of them shows.
//
// The columns of the formula's parts, when set, are shown between the
// variables and the last column (F). They are an overlay: the builder's
// column numbers keep meaning its own columns.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    int ColCount() const { return GridColCount; }
    int RowCount() const { return GridRowCount; }
    // The body rows the view shows.
    int64_t BodyRows() const { return Filter ? Filter->Count() : int64_t{GridRowCount} - 1; }
    // Counts change by insert and remove notifications, never a reset, so
    // the header keeps the widths of the columns that stay.
    void SetColCount(int count);
    void SetRowCount(int count);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Rows 1 to RowCount of a grid already sized for the table.
    void SetRows(std::shared_ptr<const TTruthTable> table);
    const std::shared_ptr<const TTruthTable>& BuiltTable() const { return Table; }

    // The body row (from 0) the window's first model row shows, and how many
    // rows the window holds at most.
    int64_t FirstRow() const { return First; }
    int WindowSize() const { return Size; }
    void SetWindow(int64_t firstRow, int size);

    // Shows only the table's rows where F is `only` ('0' or '1'), or every
    // row (0). A choice is kept for the tables set after it; it shows every
    // row while the table's value column is not packed 0 and 1.
    void SetOnly(char only);
    char Only() const { return OnlyDigit; }
    bool CanFilter() const { return Table && !Table->Bits().empty(); }
    // The table row (from 0) that view row `row` shows, and the view row
    // of a table row, -1 when it is hidden.
    int64_t TableRow(int64_t row) const { return Filter ? Filter->TableRow(row) : row; }
    int64_t ViewRow(int64_t tableRow) const {
        return Filter ? Filter->ShownIndex(tableRow) : tableRow;
    }

    // The parts' columns; nullptr, or a formula with no parts, shows none.
    void SetParts(std::unique_ptr<TPartColumns> parts);
    int PartCount() const { return Parts ? int(Parts->Count()) : 0; }
    // The model column of the first part, where F stands without them.
    int PartsAt() const { return GridColCount - 2; }
    const TPartColumns* StepColumns() const { return Parts.get(); }
    // The model column of the builder's column col (from 1).
    int ModelColumn(int col) const;

    // What model column `column` shows in table row `row` (from 0), wherever
    // the window is and whichever rows are shown.
    QString ShownText(int column, int64_t row) const;
    QString ShownHeader(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The corner cell, or many cells of the fixed column, changed: a
    // section-by-section notice would walk millions of rows.
    void FixedCellsChanged();

private:
    // A resized grid no longer shows the last table, and forgets the
    // cells it lost.
    void Trim();
    void BodyChanged();
    // The window's rows and their labels, as after a move.
    void RowsChanged();
    int WindowRows() const;
    void ResizeWindow();
    // The parts' digits of the window's rows, made once per move.
    void EvaluateParts();
    char PartDigit(int part, int64_t row) const;

    // The shown rows for the table and the choice, after any change of either.
    void Refilter();

    int GridColCount = 2;
    int GridRowCount = 2;
    std::map<std::pair<int, int>, QString> Cells;
    std::shared_ptr<const TTruthTable> Table;
    char OnlyDigit = 0;
    std::unique_ptr<TShownRows> Filter;  // holds a reference into *Table

    int64_t First = 0;
    int Size = 1;
    int ShownRows = 1;  // model rows now

    std::unique_ptr<TPartColumns> Parts;
    int64_t PartFirstWord = 0;
    size_t PartSpan = 0;             // words per part
    std::vector<uint64_t> PartBits;  // part by part, PartSpan words each
};

}  // namespace tavrel
