// The grid's menu items about the table's shape: the order of the variable
// columns, and the table in a window of its own.

#include <QAction>

#include "ui/TEngineText.h"
#include "ui/TForm1.h"
#include "ui/TFormWindowOps.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"
#include "ui/TTableWindow.h"
#include "ui/TVarOrderDialog.h"

namespace tavrel {

void TForm1::BuildWithOrder(TColumnOrder order) {
    if (!EngineText(LogEdit->Text())) return;
    const std::shared_ptr<const TTruthTable> before = Grid1->Table();
    WindowOps->Build(State, kMaxVarCount, &order);
    // A refused or cancelled build leaves the table, and the order it was
    // built in, as they were.
    if (Grid1->Table() != before) VarOrder = std::move(order);
}

void TForm1::VarOrderClick() {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table) return;
    if (BroughtToFront(VarOrderWindow)) return;
    QStringList columns, own;
    for (const std::string& name : table->VarNames()) columns << FromEngine(name);
    for (const std::string& name : VarOrder.Chosen() ? VarOrder.Own : table->VarNames())
        own << FromEngine(name);
    VarOrderWindow = new TVarOrderDialog(columns, own, kMaxVarCount, this);
    VarOrderWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(VarOrderWindow, &QDialog::accepted, this,
            [this, table, dialog = VarOrderWindow.data()] {
                // An order for a table no longer shown would be applied to
                // another expression's variables.
                if (Grid1->Table() != table) return;
                std::vector<std::string> columns;
                for (const QString& name : dialog->Columns())
                    if (const auto engine = EngineText(name)) columns.push_back(*engine);
                BuildInOrder(columns);
            });
    // Modal to this window only: the order is its grid's.
    VarOrderWindow->open();
}

void TForm1::BuildInOrder(const std::vector<std::string>& columns) {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table) return;
    TColumnOrder order;
    order.Columns = columns;
    order.Own = VarOrder.Chosen() ? VarOrder.Own : table->VarNames();
    // The table is rebuilt from the text it came from, even when the
    // field was edited since.
    if (LogEdit->Text() != BuiltExpression) LogEdit->SetText(BuiltExpression);
    BuildWithOrder(std::move(order));
}

void TForm1::TableWindowClick() {
    if (!TableWindow) {
        TableWindow = new TTableWindow(*this);
        TableWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    TableWindow->show();
    TableWindow->raise();
    TableWindow->activateWindow();
}

}  // namespace tavrel
