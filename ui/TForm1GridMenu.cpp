// The grid's context menu: copying and saving the table, and the function's
// properties.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <future>
#include <tuple>

#include "form/WindowOps.h"
#include "ui/TBusyWork.h"
#include "ui/TEngineText.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TNotationSetting.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TTableExport.h"
#include "ui/TTableGrid.h"
#include "writers/WorkingText.h"

namespace tavrel {

namespace {

// The suffix of a dialog filter's first pattern: "md" of "Markdown (*.md)".
QString FilterSuffix(const QString& filter) {
    const qsizetype dot = filter.indexOf(QStringLiteral("(*."));
    return dot < 0 ? QString()
                   : filter.mid(dot + 3).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0);
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& filters,
                    QString& filter) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    dialog.selectNameFilter(filter);
    // The dialog adds the suffix itself, so that its question about
    // replacing a file asks about the file that will be written.
    dialog.setDefaultSuffix(FilterSuffix(filter));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().front();
}

// Work the user gave up on still runs to its end; the form waits for it
// when it closes rather than leave a thread reading a freed table.
class TAbandonedWork : public QObject {
public:
    using QObject::QObject;
    std::vector<TPropertiesWork> Works;
};

// A solution still being worked out for a properties window already open,
// handed to the window when it comes if the window is still open. Kept by
// the form, which waits for it when it closes, as for abandoned work.
class TSolutionWait : public QObject {
public:
    TSolutionWait(std::future<std::optional<TSolutionDocument>> work, TPropertiesDialog* window,
                  QString outOfMemory, QObject* parent)
        : QObject(parent),
          Work(std::move(work)),
          Window(window),
          OutOfMemory(std::move(outOfMemory)),
          Poll(new QTimer(this)) {
        setObjectName(QStringLiteral("SolutionWait"));
        Poll->setInterval(1);
        connect(Poll, &QTimer::timeout, this, [this] { Deliver(); });
        Poll->start();
    }

    // Hands the solution over if it is in, and is done with.
    void Deliver(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        if (Work.wait_for(wait) != std::future_status::ready) return;
        Poll->stop();
        try {
            std::optional<TSolutionDocument> document = Work.get();
            if (Window && document) Window->SetSolution(std::move(*document));
        } catch (const std::bad_alloc&) {
            if (Window) Window->SolutionFailed(OutOfMemory);
        }
        deleteLater();
    }

private:
    std::future<std::optional<TSolutionDocument>> Work;
    QPointer<TPropertiesDialog> Window;
    QString OutOfMemory;
    QTimer* Poll;
};

}  // namespace

void TForm1::CreateGridMenu() {
    GridMenu = new QMenu(this);
    GridMenu->setObjectName(QStringLiteral("GridMenu"));
    GridMenu->setToolTipsVisible(true);
    const auto item = [this](const char* name, const char* caption, void (TForm1::*handler)()) {
        QAction* action = GridMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    CopyTable1 = item("CopyTable1", "Копировать таблицу", &TForm1::CopyTableClick);
    SaveTable1 = item("SaveTable1", "Сохранить таблицу...", &TForm1::SaveTableClick);
    N4 = GridMenu->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    Properties1 = item("Properties1", "Свойства функции...", &TForm1::PropertiesClick);
    Compare1 = item("Compare1", "Сравнить с выражением...", &TForm1::CompareClick);
    VarOrder1 = item("VarOrder1", "Порядок переменных...", &TForm1::VarOrderClick);
    N5 = GridMenu->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    // Which rows the grid shows; copying and saving follow it.
    ShowRows1 = GridMenu->addMenu(QStringLiteral("Показывать строки"));
    ShowRows1->setObjectName(QStringLiteral("ShowRows1"));
    auto* rowChoice = new QActionGroup(ShowRows1);
    for (const auto& [name, caption, only] :
         {std::tuple{"ShowAllRows1", "&все", '\0'}, std::tuple{"ShowOnes1", "где F = &1", '1'},
          std::tuple{"ShowZeros1", "где F = &0", '0'}}) {
        QAction* action = ShowRows1->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(only == 0);
        action->setData(int(only));
        rowChoice->addAction(action);
        connect(action, &QAction::triggered, this, [this, only = only] { Grid1->SetOnly(only); });
    }
    PartColumns1 = GridMenu->addAction(QStringLiteral("Промежуточные столбцы"));
    PartColumns1->setObjectName(QStringLiteral("PartColumns1"));
    PartColumns1->setCheckable(true);
    connect(PartColumns1, &QAction::toggled, this, &TForm1::PartColumnsClick);
    WorkedRow1 = item("WorkedRow1", "Как получена строка N...", &TForm1::WorkedRowClick);
    GoToRow1 = item("GoToRow1", "Перейти к строке...", &TForm1::GoToRowClick);
    GoToRow1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    TableWindow1 = item("TableWindow1", "Таблица в отдельном окне", &TForm1::TableWindowClick);
    // Kept current, not only when the menu opens, so that the items are
    // never triggered on a grid that lost its table.
    connect(Grid1, &TTableGrid::TableChanged, this, &TForm1::UpdateGridMenu);
    UpdateGridMenu();

    connect(Grid1, &TTableGrid::ContextMenuWanted, this, &TForm1::ShowGridMenu);
    // The field may be edited after "="; the properties name the text the
    // table came from, as it stood when the rows were filled.
    connect(Grid1, &TTableGrid::RowsSet, this, [this] {
        BuiltExpression = LogEdit->Text();
        Grid1->SetFormula(FormulaOfField());
    });

    SaveDialog = [this](const QString& filters, QString& filter) {
        return AskSavePath(this, QStringLiteral("Сохранить таблицу"), filters, filter);
    };
    SolutionSaveDialog = [this](const QString& filters, QString& filter) {
        return AskSavePath(PropertiesWindow ? static_cast<QWidget*>(PropertiesWindow) : this,
                           QStringLiteral("Сохранить решение"), filters, filter);
    };
    CreateWorkingItems();
}

void TForm1::UpdateGridMenu() {
    const bool hasTable = Grid1->Table() != nullptr;
    for (QAction* action : {CopyTable1, SaveTable1, Properties1, VarOrder1})
        action->setEnabled(hasTable);
    ShowRows1->menuAction()->setEnabled(hasTable && Grid1->Model()->CanFilter());
    UpdateWorkingItems();
    const bool formula = Grid1->Formula() != nullptr;
    const uint64_t bytes = formula ? TPartColumns::HeaderBytes(*Grid1->Formula()) : 0;
    PartColumns1->setEnabled(hasTable && formula && bytes <= kWorkingTextLimit);
    // The tool's own reason, for a table whose text has no parts to show or
    // too many to hold.
    PartColumns1->setToolTip(
        !hasTable  ? QString()
        : !formula ? NotAFormulaSentence("промежуточные столбцы")
        : bytes > kWorkingTextLimit
            ? Sentence(writers::WorkingTooLarge("промежуточные столбцы заняли", bytes))
            : QString());
}

std::unique_ptr<TPartColumns> TForm1::ShownParts() const {
    if (!Grid1->PartsShown() || !Grid1->Formula() ||
        TPartColumns::HeaderBytes(*Grid1->Formula()) > kWorkingTextLimit)
        return nullptr;
    return std::make_unique<TPartColumns>(*Grid1->Formula());
}

void TForm1::ShowGridMenu(const QPoint& globalPos, int64_t row) {
    AimWorkingItems(row);
    // Going to a hidden row brings every row back.
    for (QAction* action : ShowRows1->actions())
        action->setChecked(action->data().toInt() == int(Grid1->Only()));
    GridMenu->popup(globalPos);
}

void TForm1::CopyTableClick() {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table) return;
    std::unique_ptr<QMimeData> data;
    {
        TBusyCursor busy;
        data = TableMimeData(*table, ShownParts().get(), Grid1->Only());
    }
    if (!data) {
        MessageBox(QStringLiteral("Таблица из %1 строк слишком велика для буфера обмена.\n"
                                  "Сохраните её в файл командой «Сохранить таблицу...».")
                       .arg(table->RowCount()),
                   windowTitle(), MB_ICONINFORMATION);
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void TForm1::SaveTableClick() {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table || !SaveDialog) return;
    QStringList filters;
    for (const TExportFormat& format : ExportFormats()) filters << format.Filter;
    QString filter = filters.front();
    const QString chosen = SaveDialog(filters.join(QStringLiteral(";;")), filter);
    if (chosen.isEmpty()) return;
    const TExportFormat& format = ExportFormatOfFilter(filter);
    const QString path = WithSuffix(chosen, format);
    QString error;
    bool saved = false;
    {
        TBusyCursor busy;
        saved = SaveTable(*table, format.Format, path, error, ShownParts().get(), Grid1->Only());
    }
    if (!saved) MessageBox(error, windowTitle(), MB_ICONERROR);
}

void TForm1::PropertiesClick() {
    const std::shared_ptr<const TTruthTable> table = Grid1->Table();
    if (!table) return;
    // Worked out on threads of their own, so that the window can show it is
    // busy and offer to stop waiting, as a long build does. The window opens
    // once the report is in; a solution still being worked out then comes
    // to its tab.
    TPropertiesWork work =
        StartFunctionProperties(table, BuiltExpression, VarOrder.Columns, Notation->Value());
    bool cancelled = false;
    {
        TBusyWork busy(*this, QStringLiteral("Вычисление свойств функции…"),
                       QStringLiteral("PropertiesProgress"), BusyCursorAfterMs, ProgressAfterMs);
        while (work.First.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (!busy.KeepGoing(0, 0)) {
                cancelled = true;
                break;
            }
    }
    std::unique_ptr<TPropertiesDialog> window;
    try {
        if (!cancelled)
            window = std::make_unique<TPropertiesDialog>(work.First.get(), this, Notation);
    } catch (const std::bad_alloc&) {
        MessageBox(OutOfMemorySentence(), windowTitle(), MB_ICONERROR);
    }
    if (!window) {
        // No Q_OBJECT on it, so findChild's cast would take any child.
        TAbandonedWork* abandoned = nullptr;
        for (QObject* child : children())
            if (!abandoned) abandoned = dynamic_cast<TAbandonedWork*>(child);
        if (!abandoned) abandoned = new TAbandonedWork(this);
        abandoned->Works.push_back(std::move(work));
        return;
    }
    auto* solution =
        new TSolutionWait(std::move(work.Solution), window.get(), OutOfMemorySentence(), this);
    ShowProperties(window.release());
    LinkWitnesses(PropertiesWindow, table);
    // Before the window's first paint: a small table's solution is in within
    // a few milliseconds, and the window opens whole.
    solution->Deliver(std::chrono::milliseconds(SolutionWaitMs));
}

void TForm1::ShowProperties(TFunctionProperties properties) {
    ShowProperties(new TPropertiesDialog(std::move(properties), this, Notation));
}

void TForm1::ShowProperties(TPropertiesDialog* window) {
    if (PropertiesWindow) PropertiesWindow->close();
    PropertiesWindow = window;
    PropertiesWindow->setAttribute(Qt::WA_DeleteOnClose);
    PropertiesWindow->SaveDialog = SolutionSaveDialog;
    PropertiesWindow->ShowError = [this](const QString& error) {
        MessageBox(error, windowTitle(), MB_ICONERROR);
    };
    PropertiesWindow->BusyCursorAfterMs = BusyCursorAfterMs;
    PropertiesWindow->ProgressAfterMs = ProgressAfterMs;
    PropertiesWindow->show();
    PropertiesWindow->raise();
    PropertiesWindow->activateWindow();
}

}  // namespace tavrel
