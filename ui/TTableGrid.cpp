#include "ui/TTableGrid.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/TColors.h"

namespace tavrel {

namespace {

constexpr int kDragMargin = 4;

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
    const QRect textRect = rect.adjusted(2, 1, -1, -1);
    painter.setClipRect(textRect);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

class TFixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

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
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setMaximumSectionSize(kMaxColWidth);
    columns->setFixedHeight(kDefaultSize);
    // Fixed, never ResizeToContents: measuring asks every one of the rows.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(Col0Width);
    setHorizontalHeader(columns);
    setVerticalHeader(rows);
    setModel(GridModel);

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
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit RowActivated(index.row() + 1); });
    connect(GridModel, &TGridModel::FixedCellsChanged, this, [this] {
        verticalHeader()->viewport()->update();
        if (Corner) Corner->update();
    });
}

void TTableGrid::SetColCount(int count) {
    GridModel->SetColCount(count);
    emit TableChanged();
}

void TTableGrid::SetRowCount(int count) {
    // Back to the top first: a header left scrolled beyond its new end would
    // walk every remaining row on its next paint.
    if (count < RowCount()) scrollToTop();
    GridModel->SetRowCount(count);
    emit TableChanged();
}

void TTableGrid::SetRows(std::shared_ptr<const TTruthTable> table) {
    GridModel->SetRows(std::move(table));
    emit RowsSet();
    emit TableChanged();
}

void TTableGrid::GoToRow(int64_t row) {
    if (row < 1 || row >= RowCount() || ColCount() < 2) return;
    const QModelIndex cell = GridModel->index(int(row - 1), ColCount() - 2);
    setCurrentIndex(cell);
    scrollTo(cell);
}

int64_t TTableGrid::CurrentRow() const {
    const QModelIndex cell = currentIndex();
    return cell.isValid() ? cell.row() + 1 : 0;
}

int64_t TTableGrid::RowAt(const QPoint& viewportPos) const {
    const QModelIndex cell = indexAt(viewportPos);
    return cell.isValid() ? cell.row() + 1 : 0;
}

void TTableGrid::SetFormula(std::shared_ptr<const TFormula> formula) {
    ShownFormula = std::move(formula);
}

void TTableGrid::SetStepsShown(bool shown) { StepsOn = shown; }

void TTableGrid::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens at the current cell, not wherever
    // the mouse happens to rest.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit ContextMenuWanted(KeyboardMenuPos());
    else
        emit ContextMenuWanted(event->globalPos());
    event->accept();
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 is the other menu key; Qt turns only the menu key itself
    // into a context-menu event, and only on some platforms.
    if ((event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) ||
        (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)) {
        emit ContextMenuWanted(KeyboardMenuPos());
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
    return horizontalHeader()->sectionSize(col - 1);
}

void TTableGrid::SetColWidth(int col, int width) {
    width = std::clamp(width, 0, kMaxColWidth);
    if (col == 0) {
        Col0Width = width;
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
    } else if (col < ColCount()) {
        horizontalHeader()->resizeSection(col - 1, width);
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
