#include "ui/TLinesWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tavrel {

TLinesWindow::TLinesWindow(const QString& linesName, int columns, int rows, QWidget* parent)
    : QDialog(parent) {
    // The main window's small pixel font is for its fixed layout; text to
    // read takes the desktop's.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(linesName);
    Lines->setReadOnly(true);
    Lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A step repeats the whole formula; wrapped, a long one reads as a
    // paragraph and the steps still start on lines of their own.
    Lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(Lines, 1);

    // Buttons of our own: the standard ones would speak English, as no Qt
    // translation is loaded.
    auto* buttons = new QDialogButtonBox(this);
    CopyButton = buttons->addButton(QStringLiteral("&Копировать"), QDialogButtonBox::ActionRole);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(CopyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(LinesText); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QSize size(fontMetrics().averageCharWidth() * columns, fontMetrics().lineSpacing() * rows);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

void TLinesWindow::ShowText(const QString& text) {
    LinesText = text;
    QString shown = text;
    if (shown.endsWith(u'\n')) shown.chop(1);
    Lines->setPlainText(shown);
}

}  // namespace tavrel
