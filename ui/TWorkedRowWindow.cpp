/*
 * Shows one table row's worked steps as text lines, written in the current notation. SetRow keeps
 * the steps and redraws; a notation change redraws the same steps.
 */
#include "ui/TWorkedRowWindow.h"

#include <QPlainTextEdit>

#include "ui/TNotationSetting.h"
#include "writers/WorkingText.h"

namespace tavrel {

TWorkedRowWindow::TWorkedRowWindow(const TNotationSetting& notation, QWidget* parent)
    : TLinesWindow(QStringLiteral("WorkedRowLines"), 72, 16, parent), Notation(notation) {
    setObjectName(QStringLiteral("WorkedRowWindow"));
    connect(&Notation, &TNotationSetting::Changed, this, &TWorkedRowWindow::ShowLines);
}

void TWorkedRowWindow::SetRow(int64_t row, TWorkedRow worked) {
    ShownRow = row;
    Worked = std::make_shared<const TWorkedRow>(std::move(worked));
    setWindowTitle(QStringLiteral("Как получена строка %1").arg(row));
    ShowLines();
    Lines->setFocus(Qt::OtherFocusReason);
}

void TWorkedRowWindow::ShowLines() {
    // Until the first SetRow there are no steps, so a notation change draws nothing.
    if (!Worked) return;
    ShowText(QString::fromStdString(writers::WorkedRowText(*Worked, Notation.Value())));
}

}  // namespace tavrel
