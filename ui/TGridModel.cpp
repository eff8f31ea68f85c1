#include "ui/TGridModel.h"

#include <algorithm>

#include "engine/Cp1251.h"

namespace tavrel {

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TGridModel::SetColCount(int count) {
    count = std::max(count, 1);
    if (count > GridColCount) {
        beginInsertColumns({}, GridColCount - 1, count - 2);
        GridColCount = count;
        endInsertColumns();
    } else if (count < GridColCount) {
        beginRemoveColumns({}, count - 1, GridColCount - 2);
        GridColCount = count;
        endRemoveColumns();
    }
    Trim();
}

void TGridModel::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count > GridRowCount) {
        beginInsertRows({}, GridRowCount - 1, count - 2);
        GridRowCount = count;
        endInsertRows();
    } else if (count < GridRowCount) {
        beginRemoveRows({}, count - 1, GridRowCount - 2);
        GridRowCount = count;
        endRemoveRows();
    }
    Trim();
}

void TGridModel::Trim() {
    Table.reset();
    std::erase_if(Cells, [this](const auto& cell) {
        return cell.first.first >= GridColCount || cell.first.second >= GridRowCount;
    });
    BodyChanged();
}

void TGridModel::BodyChanged() {
    if (GridRowCount > 1 && GridColCount > 1)
        emit dataChanged(index(0, 0), index(GridRowCount - 2, GridColCount - 2));
    if (GridColCount > 1) emit headerDataChanged(Qt::Horizontal, 0, GridColCount - 2);
    emit FixedCellsChanged();
}

QString TGridModel::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= GridColCount || row >= GridRowCount) return {};
    const auto it = Cells.find({col, row});
    if (it != Cells.end()) return it->second;
    if (Table && row >= 1 && row <= Table->RowCount() && col <= Table->VarCount() + 1)
        return QString::fromStdString(Cp1251ToUtf8(Table->CellText(col, row)));
    return {};
}

void TGridModel::SetCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= GridColCount || row >= GridRowCount) return;
    Cells[{col, row}] = text;
    if (col == 0 && row == 0)
        emit FixedCellsChanged();
    else if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
}

void TGridModel::SetRows(std::shared_ptr<const TTruthTable> table) {
    std::erase_if(Cells, [](const auto& cell) { return cell.first.second >= 1; });
    Table = std::move(table);
    BodyChanged();
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridRowCount - 1;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridColCount - 1;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Cell(index.column() + 1, index.row() + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tavrel
