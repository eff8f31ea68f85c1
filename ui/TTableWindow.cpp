#include "ui/TTableWindow.h"

#include <QAction>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/TForm1.h"
#include "ui/TTableGrid.h"

namespace tavrel {

namespace {

// Cells written one by one are copied only for a grid this small: a grid
// without a table is the cleared 2 by 2 one.
constexpr int kMaxCopiedCells = 4096;

}  // namespace

TTableWindow::TTableWindow(TForm1& form)
    : QWidget(&form, Qt::Window), Form(form), Main(form.Grid1) {
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(QStringLiteral("Таблица в отдельном окне"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    Grid = new TTableGrid(this);
    Grid->setObjectName(QStringLiteral("TableWindowGrid"));
    layout->addWidget(Grid);

    connect(Grid, &TTableGrid::ContextMenuWanted, &Form, &TForm1::ShowGridMenu);
    connect(Grid, &TTableGrid::RowActivated, &Form, &TForm1::ShowWorkedRow);
    Grid->addAction(Form.GoToRow1);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // A build resizes the grid and writes its cells one by one before the
    // rows come; the copy waits for the last of them.
    for (const auto signal :
         {&TTableGrid::TableChanged, &TTableGrid::RowsSet, &TTableGrid::ShownChanged})
        connect(Main, signal, this, &TTableWindow::MirrorLater);
    connect(Main, &TTableGrid::Moved, this, [this] {
        if (Main) Step(*Main, *Grid);
    });
    connect(Grid, &TTableGrid::Moved, this, [this] {
        if (Main) Step(*Grid, *Main);
    });

    QSize size(900, 640);
    if (const QScreen* screen = form.screen()) size = size.boundedTo(screen->availableSize());
    resize(size);
    Mirror();
}

void TTableWindow::MirrorLater() {
    if (MirrorPending) return;
    MirrorPending = true;
    QTimer::singleShot(0, this, [this] {
        MirrorPending = false;
        Mirror();
    });
}

void TTableWindow::Mirror() {
    if (!Main) return;
    const TTableGrid& from = *Main;
    if (!from.Table() || Grid->Table() != from.Table()) {
        Grid->SetColCount(from.ColCount());
        Grid->SetRowCount(from.RowCount());
        if (from.Table()) {
            Grid->SetRows(from.Table());
            for (int col = 0; col < from.ColCount(); ++col)
                Grid->SetCell(col, 0, from.Cell(col, 0));
        } else if (from.RowCount() * from.ColCount() <= kMaxCopiedCells) {
            for (int row = 0; row < from.RowCount(); ++row)
                for (int col = 0; col < from.ColCount(); ++col)
                    Grid->SetCell(col, row, from.Cell(col, row));
        }
        // Room enough here for every variable's name, which the main
        // window's columns may cut.
        Grid->SetColWidth(0, from.ColWidth(0));
        for (int col = 1; col < from.ColCount(); ++col)
            Grid->SetColWidth(col,
                              std::max(from.ColWidth(col), Grid->LabelWidth(from.Cell(col, 0))));
    }
    if (Grid->Formula() != from.Formula()) Grid->SetFormula(from.Formula());
    if (Grid->PartsShown() != from.PartsShown()) Grid->SetPartsShown(from.PartsShown());
    if (Grid->Only() != from.Only()) Grid->SetOnly(from.Only());
    Step(from, *Grid);
}

void TTableWindow::Step(const TTableGrid& from, TTableGrid& to) {
    // Halfway through a change the two grids may hold different tables;
    // the copy that follows the change puts them in step.
    if (Stepping || MirrorPending || from.Table() != to.Table()) return;
    Stepping = true;
    to.Follow(from);
    Stepping = false;
}

}  // namespace tavrel
