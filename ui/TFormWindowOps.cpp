#include "ui/TFormWindowOps.h"

#include <QApplication>
#include <QProgressDialog>

#include "engine/Cp1251.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"

namespace tavrel {

namespace {

QString FromEngine(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

TFormWindowOps::TFormWindowOps(TForm1& form) : Form(form) {}

TFormWindowOps::~TFormWindowOps() { EndBuild(); }

void TFormWindowOps::BeginBuild() {
    EndBuild();
    Cancelled = false;
    BuildClock.start();
}

bool TFormWindowOps::EndBuild() {
    if (Busy) QApplication::restoreOverrideCursor();
    Busy = false;
    Progress.reset();
    return Cancelled;
}

bool TFormWindowOps::KeepBuilding(int64_t doneRows, int64_t totalRows) {
    if (!BuildClock.isValid()) return true;
    const qint64 elapsed = BuildClock.elapsed();
    if (!Busy && elapsed >= Form.BusyCursorAfterMs) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Busy = true;
        // Lets the cursor reach the screen; clicks and keys wait, since the
        // window is half way through a build.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!Progress && elapsed >= Form.ProgressAfterMs) {
        Progress =
            std::make_unique<QProgressDialog>(QString::fromUtf8("Построение таблицы истинности…"),
                                              QString::fromUtf8("Отмена"), 0, 1000, &Form);
        Progress->setObjectName(QStringLiteral("BuildProgress"));
        Progress->setWindowTitle(Form.windowTitle());
        // Modal to the window, so that the only input it takes is the cancel.
        Progress->setWindowModality(Qt::WindowModal);
        Progress->setMinimumDuration(0);
        Progress->setAutoReset(false);
        Progress->setAutoClose(false);
    }
    if (Progress) {
        Progress->setValue(totalRows > 0 ? int(doneRows * 1000 / totalRows) : 0);
        QCoreApplication::processEvents();
        if (Progress->wasCanceled()) Cancelled = true;
    }
    return !Cancelled;
}

std::string TFormWindowOps::LogEditText() {
    // "=" converts the text before the builder runs and refuses what the
    // codec cannot carry, so this conversion does not fail.
    std::string text;
    TCodecError error;
    if (!Utf8ToCp1251(Form.LogEdit->Text().toStdString(), text, error)) return {};
    return text;
}

void TFormWindowOps::SetLogEditText(const std::string& text) {
    Form.LogEdit->SetText(FromEngine(text));
}

void TFormWindowOps::LogEditSetFocus() { Form.LogEdit->setFocus(Qt::OtherFocusReason); }

int TFormWindowOps::LogEditFindText(const std::string& text, int start, int length, TSearchTypes) {
    // The builder searches for whole words only, with the one search the
    // command-line tool shares.
    return FindWholeWord(LogEditText(), text, start, length);
}

void TFormWindowOps::SetLogEditSelStart(int pos) { Form.LogEdit->SetSelStart(pos); }

void TFormWindowOps::SetLogEditSelLength(int length) { Form.LogEdit->SetSelLength(length); }

void TFormWindowOps::SetGridColCount(int count) { Form.Grid1->SetColCount(count); }

void TFormWindowOps::SetGridRowCount(int count) { Form.Grid1->SetRowCount(count); }

void TFormWindowOps::SetGridCell(int col, int row, const std::string& text) {
    Form.Grid1->SetCell(col, row, FromEngine(text));
}

void TFormWindowOps::SetGridColWidth(int col, int width) { Form.Grid1->SetColWidth(col, width); }

void TFormWindowOps::SetGridRows(std::shared_ptr<const TTruthTable> table) {
    Form.Grid1->SetRows(std::move(table));
}

void TFormWindowOps::MessageBox(const std::string& text, const std::string& caption, int flags) {
    // No busy cursor over a box that waits for the user.
    if (Busy) QApplication::restoreOverrideCursor();
    Busy = false;
    Form.MessageBox(FromEngine(text), FromEngine(caption), flags);
}

}  // namespace tavrel
