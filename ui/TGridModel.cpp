/*
 * Backs a Qt table view of the truth-table grid with a model that exposes only a sliding window of
 * body rows. Builder row 0 and column 0 become the view's headers. Cells written one by one in
 * Cells override text read lazily from the shared TTruthTable. An optional TShownRows filter maps
 * view rows to table rows, and optional TPartColumns add computed columns just before the last
 * column. After a change of table, filter or window, the code refilters where needed, clamps
 * First, runs ResizeWindow and then EvaluateParts before emitting change signals, so the stored
 * part bits match the window the view sees.
 */
#include "ui/TGridModel.h"

#include <algorithm>

#include "ui/TEngineText.h"

namespace tavrel {

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Parts are dropped first, because their insertion point PartsAt depends on the column count.
void TGridModel::SetColCount(int count) {
    SetParts(nullptr);
    // Builder column 0 is the vertical header, so model columns number count - 1. Growing from 2
    // to 3 inserts model column 1 (first GridColCount - 1 = 1, last count - 2 = 1).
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
    SetParts(nullptr);
    GridRowCount = std::max(count, 1);
    // Clamped so that First stays a valid body row, or 0 when the body is empty.
    First = std::clamp<int64_t>(First, 0, std::max<int64_t>(0, BodyRows() - 1));
    ResizeWindow();
    Trim();
}

void TGridModel::Trim() {
    Filter.reset();
    Table.reset();
    // Cells is keyed by (column, row), so first.first is the column and first.second the row.
    std::erase_if(Cells, [this](const auto& cell) {
        return cell.first.first >= GridColCount || cell.first.second >= GridRowCount;
    });
    BodyChanged();
}

void TGridModel::BodyChanged() {
    RowsChanged();
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit FixedCellsChanged();
}

void TGridModel::RowsChanged() {
    // An empty window has no valid index range, so nothing is signalled for it.
    if (ShownRows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(ShownRows - 1, columnCount() - 1));
    if (ShownRows > 0) emit headerDataChanged(Qt::Vertical, 0, ShownRows - 1);
}

// These are the body rows left after First, capped at the window size. With 100 body rows, First
// 95 and Size 20, this gives 5.
int TGridModel::WindowRows() const { return int(std::clamp<int64_t>(BodyRows() - First, 0, Size)); }

void TGridModel::ResizeWindow() {
    const int rows = WindowRows();
    // Rows are added or removed at the end only; rows that stay keep their index and get new data
    // from RowsChanged.
    if (rows > ShownRows) {
        beginInsertRows({}, ShownRows, rows - 1);
        ShownRows = rows;
        endInsertRows();
    } else if (rows < ShownRows) {
        beginRemoveRows({}, rows, ShownRows - 1);
        ShownRows = rows;
        endRemoveRows();
    }
}

void TGridModel::SetOnly(char only) {
    OnlyDigit = only;
    Refilter();
    // A new filter changes which rows exist, so the window goes back to the top.
    First = 0;
    ResizeWindow();
    EvaluateParts();
    RowsChanged();
}

void TGridModel::Refilter() {
    Filter.reset();
    // A filter exists only when a digit is chosen and the table has packed bits; otherwise every
    // row shows.
    if (OnlyDigit != 0 && CanFilter()) Filter = std::make_unique<TShownRows>(*Table, OnlyDigit);
}

void TGridModel::SetWindow(int64_t firstRow, int size) {
    Size = std::max(size, 1);
    First = std::clamp<int64_t>(firstRow, 0, std::max<int64_t>(0, BodyRows() - 1));
    ResizeWindow();
    EvaluateParts();
    RowsChanged();
}

void TGridModel::SetParts(std::unique_ptr<TPartColumns> parts) {
    const int at = PartsAt();
    if (PartCount() > 0) {
        beginRemoveColumns({}, at, at + PartCount() - 1);
        Parts.reset();
        PartBits.clear();
        endRemoveColumns();
    }
    // With a single builder column, PartsAt is -1 and there is no F column to put parts before.
    if (!parts || parts->Count() == 0 || at < 0) return;
    beginInsertColumns({}, at, at + int(parts->Count()) - 1);
    Parts = std::move(parts);
    // Evaluated inside the insert bracket, so the new columns already have data when the view
    // learns of them.
    EvaluateParts();
    endInsertColumns();
}

void TGridModel::EvaluateParts() {
    PartBits.clear();
    PartSpan = 0;
    // Shown rows may lie far apart; each is then made on its own.
    if (!Parts || ShownRows == 0 || Filter) return;
    // Rows pack 64 to a word. With First 100 and 30 shown rows, rows 100 to 129 fall in words 1
    // and 2, so PartSpan is 2.
    PartFirstWord = First / 64;
    PartSpan = size_t((First + ShownRows - 1) / 64 - PartFirstWord + 1);
    const size_t count = Parts->Count();
    PartBits.resize(count * PartSpan);
    // Evaluated in chunks of at most BlockWords. Each chunk is copied into every part's slice at
    // offset done before the next Evaluate.
    for (size_t done = 0; done < PartSpan;) {
        const size_t n = std::min(Parts->BlockWords(), PartSpan - done);
        Parts->Evaluate(PartFirstWord + int64_t(done), n);
        for (size_t c = 0; c < count; ++c)
            std::copy_n(Parts->Words(c), n, PartBits.begin() + ptrdiff_t(c * PartSpan + done));
        done += n;
    }
}

char TGridModel::PartDigit(int part, int64_t row) const {
    const int64_t word = row / 64;
    uint64_t bits = 0;
    // The word's offset inside the window's span picks the stored copy for this part.
    if (word >= PartFirstWord && word < PartFirstWord + int64_t(PartSpan)) {
        bits = PartBits[size_t(part) * PartSpan + size_t(word - PartFirstWord)];
    } else {
        // Outside the window: one word, made on its own; the window's copy
        // is untouched.
        Parts->Evaluate(word, 1);
        bits = Parts->Words(size_t(part))[0];
    }
    // The row's bit within its word: row 130 is bit 2 of word 2.
    return ((bits >> (row & 63)) & 1) ? '1' : '0';
}

int TGridModel::ModelColumn(int col) const {
    // Builder column col becomes model column col - 1, shifted right by PartCount from PartsAt on.
    // With builder columns label, a, b, F and two parts, PartsAt is 2 and F maps to model column
    // 4.
    return col - 1 < PartsAt() ? col - 1 : col - 1 + PartCount();
}

QString TGridModel::ShownText(int column, int64_t row) const {
    // row is a table row from 0, and there are GridRowCount - 1 body rows, so valid rows are 0 to
    // GridRowCount - 2.
    if (row < 0 || row >= int64_t{GridRowCount} - 1 || column < 0 || column >= columnCount())
        return {};
    const int at = PartsAt();
    // Before the parts, model column c is builder column c + 1, and table row r is builder row r +
    // 1.
    if (column < at) return Cell(column + 1, int(row + 1));
    if (column < at + PartCount()) return QString(QChar::fromLatin1(PartDigit(column - at, row)));
    return Cell(column + 1 - PartCount(), int(row + 1));
}

QString TGridModel::ShownHeader(int column) const {
    const int at = PartsAt();
    if (column < at) return Cell(column + 1, 0);
    if (column < at + PartCount()) return FromEngine(Parts->Header(size_t(column - at)));
    return Cell(column + 1 - PartCount(), 0);
}

QString TGridModel::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= GridColCount || row >= GridRowCount) return {};
    // A cell written with SetCell wins over the table's text.
    const auto it = Cells.find({col, row});
    if (it != Cells.end()) return it->second;
    // Text comes from the table only within its rows and its first VarCount() + 1 builder columns;
    // other cells are blank.
    if (Table && row >= 1 && row <= Table->RowCount() && col <= Table->VarCount() + 1)
        return FromEngine(Table->CellText(col, row));
    return {};
}

void TGridModel::SetCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= GridColCount || row >= GridRowCount) return;
    Cells[{col, row}] = text;
    // This is the row's place in the window. A hidden row (ViewRow -1) or a row outside the window
    // falls out of range, so no signal goes out for it.
    const int64_t shown = row >= 1 ? ViewRow(int64_t{row} - 1) - First : -1;
    if (col == 0 && row == 0) {
        emit FixedCellsChanged();
    } else if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, ModelColumn(col), ModelColumn(col));
    } else if (shown >= 0 && shown < ShownRows) {
        if (col == 0)
            emit headerDataChanged(Qt::Vertical, int(shown), int(shown));
        else
            emit dataChanged(index(int(shown), ModelColumn(col)),
                             index(int(shown), ModelColumn(col)));
    }
}

void TGridModel::SetRows(std::shared_ptr<const TTruthTable> table) {
    // Every body cell written earlier is dropped; only row 0, the header row, is kept.
    std::erase_if(Cells, [](const auto& cell) { return cell.first.second >= 1; });
    Filter.reset();  // it reads the old table's words
    Table = std::move(table);
    // The filter is rebuilt for the new table, and the chosen digit is kept.
    Refilter();
    First = std::clamp<int64_t>(First, 0, std::max<int64_t>(0, BodyRows() - 1));
    ResizeWindow();
    EvaluateParts();
    BodyChanged();
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ShownRows;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridColCount - 1 + PartCount();
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The model row counts from First in view rows, and TableRow turns that into the table row to
    // show.
    if (role == Qt::DisplayRole) return ShownText(index.column(), TableRow(First + index.row()));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? Cell(0, int(TableRow(First + section) + 1)) : QVariant();
    const bool part = section >= PartsAt() && section < PartsAt() + PartCount();
    // A part's header may be cut by its column; the tip shows it whole.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && part)) return ShownHeader(section);
    return {};
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tavrel
