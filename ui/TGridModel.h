#pragma once

#include <QAbstractTableModel>
#include <map>
#include <memory>
#include <utility>

#include "engine/TruthTable.h"

namespace tavrel {

// The cells of the grid, addressed as the builder addresses them: column
// first, row 0 and column 0 being the fixed header row and column. The model
// itself holds only the body (row and column 1 on); the view's headers show
// row 0 and column 0, so they stay put while the body scrolls.
//
// Rows come lazily from the finished table; only cells written one by one
// are stored.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    int ColCount() const { return GridColCount; }
    int RowCount() const { return GridRowCount; }
    // Counts change by insert and remove notifications, never a reset, so
    // the header keeps the widths of the columns that stay.
    void SetColCount(int count);
    void SetRowCount(int count);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Rows 1 to RowCount of a grid already sized for the table.
    void SetRows(std::shared_ptr<const TTruthTable> table);
    const std::shared_ptr<const TTruthTable>& BuiltTable() const { return Table; }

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

    int GridColCount = 2;
    int GridRowCount = 2;
    std::map<std::pair<int, int>, QString> Cells;
    std::shared_ptr<const TTruthTable> Table;
};

}  // namespace tavrel
