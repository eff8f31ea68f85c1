// The grid's menu items that show the working: the parts' columns, a worked
// row, going to a row and comparing with a second expression.

#include <QAction>
#include <QScreen>
#include <algorithm>

#include "analysis/Dual.h"
#include "engine/Cp1251.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"
#include "form/WindowOps.h"
#include "ui/TCompareDialog.h"
#include "ui/TEngineText.h"
#include "ui/TForm1.h"
#include "ui/TGoToRowDialog.h"
#include "ui/TLogEdit.h"
#include "ui/TNotationSetting.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TTableGrid.h"
#include "ui/TTableWindow.h"
#include "ui/TWorkedRowWindow.h"
#include "writers/WorkingText.h"

namespace tavrel {

namespace {

const char* const kWorkedRowItem = "Как получена строка %1...";

// A window read beside the grid opens to the side of the main window; on a
// screen too narrow for that, at the screen's right edge, where it hides
// the grid's empty right part rather than its first columns.
void PlaceBeside(const QWidget& main, QWidget& window) {
    const QScreen* screen = main.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect frame = main.frameGeometry();
    const int gap = 8;
    QPoint at(frame.right() + gap, frame.top());
    if (at.x() + window.width() > free.right()) at.setX(frame.left() - gap - window.width());
    if (at.x() < free.left()) at.setX(free.right() - window.width());
    window.move(at.x(), std::clamp(at.y(), free.top(),
                                   std::max(free.top(), free.bottom() - window.height())));
}

}  // namespace

std::shared_ptr<const TFormula> TForm1::FormulaOfField() const {
    const QByteArray utf8 = LogEdit->Text().toUtf8();
    std::string text;
    TCodecError error;
    if (!Utf8ToCp1251(std::string_view(utf8.constData(), size_t(utf8.size())), text, error))
        return nullptr;
    // Checked again on a state of its own: once the rows are evaluated the
    // window's state no longer holds the compact text a formula is read
    // from. Its variables are numbered as the table's columns stand.
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    auto formula = table ? FormulaInOrder(text, table->VarNames()) : FormulaOf(text);
    if (!formula) return nullptr;
    return std::make_shared<const TFormula>(std::move(*formula));
}

QString TForm1::NotAFormulaSentence(const char* what) {
    return Sentence(writers::NotAFormulaReason(what));
}

void TForm1::CreateWorkingItems() {
    Notation = new TNotationSetting(this);
    connect(Grid1, &TTableGrid::RowActivated, this, &TForm1::ShowWorkedRow);
    // Ctrl+G works while the grid has the focus, not only in the open menu.
    GoToRow1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Grid1->addAction(GoToRow1);
    // Ctrl+Return builds as "=" does; Return alone still breaks the line.
    connect(LogEdit, &TLogEdit::SubmitRequested, this, &TForm1::SpeedButton9Click);
    UpdateWorkingItems();
}

void TForm1::UpdateWorkingItems() {
    const bool hasTable = Grid1->Table() != nullptr;
    Compare1->setEnabled(hasTable);
    GoToRow1->setEnabled(hasTable);
    // A row named for the table before names nothing in this one.
    AimWorkingItems(0);
}

void TForm1::AimWorkingItems(int64_t row) {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table || !Grid1->Formula() || row > table->RowCount()) row = 0;
    MenuRow = row;
    WorkedRow1->setText(
        QString::fromUtf8(kWorkedRowItem).arg(row ? QString::number(row) : QStringLiteral("N")));
    WorkedRow1->setEnabled(row != 0);
}

void TForm1::CompareClick() {
    if (!Grid1->Table()) return;
    if (!CompareWindow) {
        CompareWindow = new TCompareDialog(*this);
        CompareWindow->setAttribute(Qt::WA_DeleteOnClose);
        PlaceBeside(*this, *CompareWindow);
    }
    CompareWindow->show();
    CompareWindow->raise();
    CompareWindow->activateWindow();
}

void TForm1::PartColumnsClick(bool checked) { Grid1->SetPartsShown(checked); }

void TForm1::WorkedRowClick() { ShowWorkedRow(MenuRow); }

void TForm1::ShowWorkedRow(int64_t row) {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table || row < 1 || row > table->RowCount()) return;
    const std::shared_ptr<const TFormula> formula = Grid1->Formula();
    if (formula) {
        if (const uint64_t bytes = WorkedRowBytes(*formula); bytes > kWorkingTextLimit) {
            MessageBox(Sentence(writers::WorkingTooLarge("шаги вычисления заняли", bytes)),
                       windowTitle(), MB_ICONINFORMATION);
            return;
        }
    }
    std::optional<TWorkedRow> worked =
        formula ? WorkRow(*formula, row - 1) : std::optional<TWorkedRow>();
    if (!worked) {
        MessageBox(NotAFormulaSentence("шаги вычисления"), windowTitle(), MB_ICONINFORMATION);
        return;
    }
    // One window, filled again for each row, so that it stays where the
    // user put it beside the grid.
    if (!WorkedRowWindow) {
        WorkedRowWindow = new TWorkedRowWindow(*Notation, this);
        WorkedRowWindow->setAttribute(Qt::WA_DeleteOnClose);
        PlaceBeside(*this, *WorkedRowWindow);
    }
    WorkedRowWindow->SetRow(row, std::move(*worked));
    WorkedRowWindow->show();
    WorkedRowWindow->raise();
    WorkedRowWindow->activateWindow();
}

void TForm1::GoToRowClick() {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table) return;
    if (BroughtToFront(GoToRowWindow)) return;
    QStringList names;
    for (const std::string& name : table->VarNames()) names << FromEngine(name);
    GoToRowWindow = new TGoToRowDialog(names, table->RowCount(), this);
    GoToRowWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(GoToRowWindow, &TGoToRowDialog::RowChosen, this, [this, table](int64_t row) {
        if (Grid1->Table() == table) GoToTableRow(row);
    });
    // Modal to this window only: the answer is about its grid.
    GoToRowWindow->open();
}

void TForm1::GoToTableRow(int64_t row) {
    Grid1->GoToRow(row);
    // With the table open in a window of its own, the row is read there:
    // that grid stands in step with this one.
    QWidget* window = this;
    TTableGrid* grid = Grid1;
    if (TableWindow && TableWindow->isVisible()) {
        window = TableWindow;
        grid = TableWindow->Grid;
    }
    window->raise();
    window->activateWindow();
    grid->setFocus(Qt::OtherFocusReason);
}

void TForm1::LinkWitnesses(TPropertiesDialog* dialog, std::shared_ptr<const TTruthTable> table) {
    const std::weak_ptr<const TTruthTable> shown = table;
    connect(dialog, &TPropertiesDialog::RowLinkActivated, this, [this, shown](int64_t row) {
        if (shown.lock() != Grid1->Table()) {
            MessageBox(QStringLiteral("Таблица построена заново: строки этого окна относятся к "
                                      "прежнему выражению."),
                       windowTitle(), MB_ICONINFORMATION);
            return;
        }
        GoToTableRow(row);
    });
}

}  // namespace tavrel
