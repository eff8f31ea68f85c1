#include "ui/TWorkedRowWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/TNotationSetting.h"
#include "writers/WorkingText.h"

namespace tavrel {

TWorkedRowWindow::TWorkedRowWindow(const TNotationSetting& notation, QWidget* parent)
    : QDialog(parent), Notation(notation) {
    setObjectName(QStringLiteral("WorkedRowWindow"));
    // The main window's small pixel font is for its fixed layout; text to
    // read takes the desktop's.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("WorkedRowLines"));
    Lines->setReadOnly(true);
    Lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A step repeats the whole formula; wrapped, a long one reads as a
    // paragraph and the steps still start on lines of their own.
    Lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(Lines, 1);

    // Buttons of our own: the standard ones would speak English, as no Qt
    // translation is loaded.
    auto* buttons = new QDialogButtonBox(this);
    CopyButton = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(CopyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(LinesText); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QSize size(fontMetrics().averageCharWidth() * 72, fontMetrics().lineSpacing() * 16);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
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
    if (!Worked) return;
    LinesText = QString::fromStdString(writers::WorkedRowText(*Worked, Notation.Value()));
    QString shown = LinesText;
    if (shown.endsWith(u'\n')) shown.chop(1);
    Lines->setPlainText(shown);
}

}  // namespace tavrel
