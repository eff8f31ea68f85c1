#include "ui/TTableGrid.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/TColors.h"

namespace tavrel {

namespace {

constexpr int kDragMargin = 4;
constexpr int kLeftTextMargin = 2;

void PaintFixedCell(QPainter& painter, const QRect& rect, const QString& text) {
    painter.save();
    painter.fillRect(rect, clActiveBorder);
    painter.setPen(Qt::white);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QColor(105, 105, 105));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.setPen(clWindowText);
    // Clipped, never elided: the cell shows what fits of the text as set.
    const QRect textRect =
        rect.adjusted(kLeftTextMargin, 1, kLeftTextMargin - TTableGrid::kTextMargins, -1);
    painter.setClipRect(textRect);
    // No character is narrower than a pixel, so what is past the cell's
    // width never shows; a part's header may run to thousands.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text.left(std::max(0, textRect.width()) + 1));
    painter.restore();
}

class TFixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    // Both headers are fixed across their length, so the view's layout has
    // nothing to learn from measuring every header text, which a part's
    // thousands of characters make slow on every move of the window.
    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(length(), minimumHeight())
                                               : QSize(minimumWidth(), length());
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // A header scrolled past its new end asks for every section at once;
        // only what the viewport shows is worth drawing.
        if (!rect.isValid() || !rect.intersects(viewport()->rect())) return;
        painter->setFont(font());
        PaintFixedCell(*painter, rect, model()->headerData(logicalIndex, orientation()).toString());
    }
};

}  // namespace

TTableGrid::TTableGrid(QWidget* parent) : QTableView(parent), GridModel(new TGridModel(this)) {
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(12);
    setFont(gridFont);

    auto* columns = new TFixedHeader(Qt::Horizontal, this);
    auto* rows = new TFixedHeader(Qt::Vertical, this);
    QPalette white = palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        white.setColor(role, Qt::white);
    for (QHeaderView* header : {columns, rows}) {
        // Beyond the last cell the grid shows its own white, as the body does.
        header->setPalette(white);
        header->setFont(gridFont);
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(kDefaultSize);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
    }
    // A scroll area takes the mouse's menu request only from its viewport;
    // the fixed row and column, the "№" labels included, ask for themselves.
    for (QHeaderView* header : {columns, rows}) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint at) {
            const QPoint global = header->viewport()->mapToGlobal(at);
            emit ContextMenuWanted(global, RowAt(viewport()->mapFromGlobal(global)));
        });
    }
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setMaximumSectionSize(kMaxColWidth);
    columns->setFixedHeight(kDefaultSize);
    // Fixed, never ResizeToContents: the window's rows are all one height,
    // which is what lets the scroll bar count rows.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(Col0Width);
    setHorizontalHeader(columns);
    setVerticalHeader(rows);
    setModel(GridModel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setPalette(white);
    viewport()->setCursor(Qt::ArrowCursor);

    Corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (Corner) {
        Corner->installEventFilter(this);
        Corner->setMouseTracking(true);
    }
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit RowActivated(GridModel->TableRow(FirstRow() + index.row()) + 1);
    });
    connect(GridModel, &TGridModel::FixedCellsChanged, this, [this] {
        verticalHeader()->viewport()->update();
        if (Corner) Corner->update();
    });
    // A click makes a cell current; the grid keeps it by its table row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (Syncing || !current.isValid()) return;
                CurRow = FirstRow() + current.row();
                CurCol = current.column();
                NoteMoved();
            });
    // The wheel, the arrows of the bar and its dragging all end here.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (InBase == 0 && !Syncing) MoveWindow(value);
    });
}

template <class F>
void TTableGrid::KeepingCurrent(F change) {
    const bool was = Syncing;
    Syncing = true;
    change();
    Syncing = was;
    SyncCurrent();
}

void TTableGrid::SetColCount(int count) {
    SetFormulaParts(nullptr);
    KeepingCurrent([&] { GridModel->SetColCount(count); });
    if (CurCol >= GridModel->columnCount()) CurCol = -1;
    MoveWindow(FirstRow());
    ApplyCol0Width();
    emit TableChanged();
}

void TTableGrid::SetRowCount(int count) {
    const bool fewer = count < RowCount();
    SetFormulaParts(nullptr);
    KeepingCurrent([&] { GridModel->SetRowCount(count); });
    if (CurRow >= GridModel->BodyRows()) CurRow = -1;
    // A shorter table shows from its first row.
    MoveWindow(fewer ? 0 : FirstRow());
    ApplyCol0Width();
    emit TableChanged();
}

void TTableGrid::SetRows(std::shared_ptr<const TTruthTable> table) {
    // The formula of the last table is not this one's: the form sets the
    // new one when told of the rows.
    ShownFormula.reset();
    SetFormulaParts(nullptr);
    KeepingCurrent([&] { GridModel->SetRows(std::move(table)); });
    if (CurRow >= GridModel->BodyRows()) CurRow = -1;
    MoveWindow(FirstRow());
    ApplyCol0Width();
    emit RowsSet();
    emit TableChanged();
}

QString TTableGrid::ShownCell(int col, int64_t row) const {
    if (row == 0) return col == 0 ? Cell(0, 0) : GridModel->ShownHeader(col - 1);
    if (col == 0) return row < RowCount() ? Cell(0, int(row)) : QString();
    return GridModel->ShownText(col - 1, row - 1);
}

int TTableGrid::FullRows() const { return std::max(1, viewport()->height() / kDefaultSize); }

int64_t TTableGrid::MaxFirstRow() const {
    return std::max<int64_t>(0, GridModel->BodyRows() - FullRows());
}

int TTableGrid::LabelWidth(const QString& label) const {
    // The header's own metrics, as it paints on its screen, where hinting
    // may round each glyph wider than the font's design does.
    return std::max(kDefaultSize,
                    verticalHeader()->fontMetrics().horizontalAdvance(label) + kTextMargins);
}

void TTableGrid::ApplyCol0Width() {
    // The longest label is the last row's; a width the user gave the
    // column stands as long as it shows that label whole.
    int width = Col0UserWidth;
    if (Table() && RowCount() > 1)
        width = std::max(width, std::min(kMaxColWidth, LabelWidth(Cell(0, RowCount() - 1))));
    if (width == Col0Width) return;
    Col0Width = width;
    verticalHeader()->setFixedWidth(width);
    updateGeometries();
}

void TTableGrid::MoveWindow(int64_t first) {
    first = std::clamp<int64_t>(first, 0, MaxFirstRow());
    // One more row than fit whole: the one the bottom edge cuts.
    const int size = viewport()->height() / kDefaultSize + 1;
    if (first != FirstRow() || size != GridModel->WindowSize())
        KeepingCurrent([&] { GridModel->SetWindow(first, size); });
    SyncScrollBar();
    NoteMoved();
}

void TTableGrid::NoteMoved() {
    if (FirstRow() == NotedFirst && CurRow == NotedRow && CurCol == NotedCol) return;
    NotedFirst = FirstRow();
    NotedRow = CurRow;
    NotedCol = CurCol;
    emit Moved();
}

void TTableGrid::Follow(const TTableGrid& other) {
    CurRow = other.CurRow < GridModel->BodyRows() ? other.CurRow : -1;
    CurCol = other.CurCol < GridModel->columnCount() ? other.CurCol : -1;
    MoveWindow(other.FirstRow());
    SyncCurrent();
    NoteMoved();
}

void TTableGrid::SyncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker block(bar);
    const int full = FullRows();
    bar->setRange(0, int(MaxFirstRow()));
    bar->setPageStep(full);
    bar->setSingleStep(1);
    bar->setValue(int(FirstRow()));
    // The window's first row is always at the top of the viewport.
    if (verticalHeader()->offset() != 0) verticalHeader()->setOffset(0);
}

void TTableGrid::SyncCurrent() {
    QItemSelectionModel* selection = selectionModel();
    if (!selection) return;
    const bool was = Syncing;
    Syncing = true;
    const int64_t shown = CurRow - FirstRow();
    if (CurRow >= 0 && CurCol >= 0 && CurCol < GridModel->columnCount() && shown >= 0 &&
        shown < GridModel->rowCount()) {
        const QModelIndex cell = GridModel->index(int(shown), CurCol);
        if (selection->currentIndex() != cell || !selection->isSelected(cell))
            selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    } else if (selection->currentIndex().isValid() || selection->hasSelection()) {
        selection->clearCurrentIndex();
        selection->clearSelection();
    }
    Syncing = was;
}

void TTableGrid::SetCurrent(int64_t row, int col) {
    CurRow = row;
    CurCol = col;
    SyncCurrent();
    scrollTo(currentIndex());
    NoteMoved();
}

void TTableGrid::ShowRow(int64_t row, ScrollHint hint) {
    const int full = FullRows();
    int64_t first = FirstRow();
    switch (hint) {
        case PositionAtTop:
            first = row;
            break;
        case PositionAtBottom:
            first = row - full + 1;
            break;
        case PositionAtCenter:
            first = row - full / 2;
            break;
        default:
            if (row < first)
                first = row;
            else if (row >= first + full)
                first = row - full + 1;
            break;
    }
    MoveWindow(first);
}

void TTableGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (Syncing || !index.isValid() || index.model() != GridModel) return;
    const int64_t row = FirstRow() + index.row();
    // The view scrolls the columns; the rows are the window's.
    ++InBase;
    QTableView::scrollTo(GridModel->index(0, index.column()), hint);
    --InBase;
    ShowRow(row, hint);
}

void TTableGrid::scrollContentsBy(int dx, int /*dy*/) {
    // A vertical scroll moves the window, never the viewport's pixels.
    QTableView::scrollContentsBy(dx, 0);
}

void TTableGrid::updateGeometries() {
    ++InBase;
    QTableView::updateGeometries();
    --InBase;
    // The viewport may have changed height: a window sized for it.
    MoveWindow(FirstRow());
}

void TTableGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    MoveWindow(FirstRow());
}

QModelIndex TTableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int64_t rows = GridModel->BodyRows();
    const int cols = GridModel->columnCount();
    if (rows <= 0 || cols <= 0) return {};
    int64_t r = CurRow;
    int c = CurCol;
    if (r < 0 || r >= rows || c < 0 || c >= cols) {
        r = FirstRow();
        c = 0;
    } else {
        const int64_t page = FullRows();
        const bool ctrl = modifiers & Qt::ControlModifier;
        switch (cursorAction) {
            case MoveUp:
                r = std::max<int64_t>(r - 1, 0);
                break;
            case MoveDown:
                r = std::min(r + 1, rows - 1);
                break;
            case MoveLeft:
                c = std::max(c - 1, 0);
                break;
            case MoveRight:
                c = std::min(c + 1, cols - 1);
                break;
            case MovePageUp:
                r = std::max<int64_t>(r - page, 0);
                break;
            case MovePageDown:
                r = std::min(r + page, rows - 1);
                break;
            case MoveHome:
                c = 0;
                if (ctrl) r = 0;
                break;
            case MoveEnd:
                c = cols - 1;
                if (ctrl) r = rows - 1;
                break;
            case MoveNext:
                if (c + 1 < cols) {
                    ++c;
                } else if (r + 1 < rows) {
                    c = 0;
                    ++r;
                }
                break;
            case MovePrevious:
                if (c > 0) {
                    --c;
                } else if (r > 0) {
                    c = cols - 1;
                    --r;
                }
                break;
        }
    }
    ShowRow(r, EnsureVisible);
    return GridModel->index(int(r - FirstRow()), c);
}

void TTableGrid::SetOnly(char only) {
    const int64_t table =
        CurRow >= 0 && CurRow < GridModel->BodyRows() ? GridModel->TableRow(CurRow) : -1;
    KeepingCurrent([&] {
        GridModel->SetOnly(only);
        CurRow = table >= 0 ? GridModel->ViewRow(table) : -1;
    });
    MoveWindow(0);
    if (CurRow >= 0) ShowRow(CurRow, PositionAtCenter);
    emit ShownChanged();
}

void TTableGrid::GoToRow(int64_t row) {
    if (row < 1 || row >= RowCount() || GridModel->columnCount() < 1) return;
    // A row the view hides is shown with every other row.
    if (GridModel->ViewRow(row - 1) < 0) SetOnly(0);
    const int64_t r = GridModel->ViewRow(row - 1);
    if (r < 0) return;
    if (r < FirstRow() || r >= FirstRow() + FullRows()) ShowRow(r, PositionAtCenter);
    SetCurrent(r, GridModel->columnCount() - 1);
}

int64_t TTableGrid::CurrentRow() const {
    return CurRow >= 0 && CurRow < GridModel->BodyRows() ? GridModel->TableRow(CurRow) + 1 : 0;
}

int64_t TTableGrid::RowAt(const QPoint& viewportPos) const {
    // By height alone, so that a point on a row's label names that row.
    const int row = rowAt(viewportPos.y());
    return row >= 0 && viewportPos.y() >= 0 ? GridModel->TableRow(FirstRow() + row) + 1 : 0;
}

void TTableGrid::SetFormula(std::shared_ptr<const TFormula> formula) {
    ShownFormula = std::move(formula);
    UpdateParts();
    emit ShownChanged();
}

void TTableGrid::SetPartsShown(bool shown) {
    PartsOn = shown;
    UpdateParts();
    emit ShownChanged();
}

void TTableGrid::UpdateParts() {
    SetFormulaParts(PartsOn && Table() ? ShownFormula.get() : nullptr);
}

void TTableGrid::SetFormulaParts(const TFormula* formula) {
    // A text whose headers would pass the limit shows no parts' columns;
    // the menu item says why.
    if (formula && TPartColumns::HeaderBytes(*formula) > kWorkingTextLimit) formula = nullptr;
    if (formula == PartsFormula) return;
    const int at = GridModel->PartsAt();
    const int before = GridModel->PartCount();
    KeepingCurrent([&] {
        GridModel->SetParts(formula ? std::make_unique<TPartColumns>(*formula) : nullptr);
        PartsFormula = formula;
        const int after = GridModel->PartCount();
        // The current cell stays in its column; from a part's column that
        // goes, to F.
        if (CurCol >= at + before)
            CurCol += after - before;
        else if (CurCol >= at)
            CurCol = at + after;
        const QFontMetrics metrics = horizontalHeader()->fontMetrics();
        for (int i = 0; i < after; ++i) {
            const int text = metrics.horizontalAdvance(GridModel->ShownHeader(at + i));
            horizontalHeader()->resizeSection(at + i,
                                              std::min(kMaxPartColWidth, text + kPartColSpace));
        }
    });
    // The current cell stays in view as the columns come and go.
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void TTableGrid::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens at the current cell, not wherever
    // the mouse happens to rest.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit ContextMenuWanted(KeyboardMenuPos(), CurrentRow());
    else
        emit ContextMenuWanted(event->globalPos(), RowAt(event->pos()));
    event->accept();
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 is the other menu key; Qt turns only the menu key itself
    // into a context-menu event, and only on some platforms.
    if ((event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) ||
        (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)) {
        emit ContextMenuWanted(KeyboardMenuPos(), CurrentRow());
        event->accept();
        return;
    }
    // The moves are made here in table rows; the view's own would stop at
    // the window's edge.
    static const std::pair<int, CursorAction> kMoves[] = {
        {Qt::Key_Up, MoveUp},         {Qt::Key_Down, MoveDown},
        {Qt::Key_Left, MoveLeft},     {Qt::Key_Right, MoveRight},
        {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
        {Qt::Key_Home, MoveHome},     {Qt::Key_End, MoveEnd},
        {Qt::Key_Tab, MoveNext},      {Qt::Key_Backtab, MovePrevious},
    };
    const bool tabs = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    for (const auto& [key, action] : kMoves) {
        if (event->key() != key) continue;
        if ((action == MoveNext || action == MovePrevious) && !tabs) break;
        const int64_t row = CurRow;
        const int col = CurCol;
        const QModelIndex next = moveCursor(action, event->modifiers());
        if (!next.isValid() || (FirstRow() + next.row() == row && next.column() == col)) {
            // Nowhere to go: Tab then leaves the grid, as at its last cell.
            event->ignore();
            return;
        }
        SetCurrent(FirstRow() + next.row(), next.column());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QPoint TTableGrid::KeyboardMenuPos() const {
    const QRect cell = visualRect(currentIndex());
    const QPoint at = cell.isValid() && viewport()->rect().intersects(cell)
                          ? cell.center()
                          : QPoint(viewport()->width() / 4, viewport()->height() / 4);
    return viewport()->mapToGlobal(at);
}

int TTableGrid::ColWidth(int col) const {
    if (col == 0) return Col0Width;
    return horizontalHeader()->sectionSize(GridModel->ModelColumn(col));
}

void TTableGrid::SetColWidth(int col, int width) {
    width = std::clamp(width, 0, kMaxColWidth);
    if (col == 0) {
        Col0UserWidth = width;
        Col0Width = width;
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
    } else if (col < ColCount()) {
        horizontalHeader()->resizeSection(GridModel->ModelColumn(col), width);
    }
}

bool TTableGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Corner) return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(Corner);
        painter.setFont(font());
        PaintFixedCell(painter, Corner->rect(), Cell(0, 0));
        return true;
    }
    return CornerMouse(event);
}

bool TTableGrid::CornerMouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                mouse->position().x() >= Corner->width() - kDragMargin) {
                DragStartX = int(mouse->globalPosition().x());
                DragStartWidth = Col0Width;
            }
            return true;  // the corner selects nothing
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (DragStartX >= 0) {
                SetColWidth(0, DragStartWidth + int(mouse->globalPosition().x()) - DragStartX);
            } else if (mouse->position().x() >= Corner->width() - kDragMargin) {
                Corner->setCursor(Qt::SplitHCursor);
            } else {
                Corner->unsetCursor();
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            DragStartX = -1;
            return true;
        default:
            return false;
    }
}

}  // namespace tavrel
