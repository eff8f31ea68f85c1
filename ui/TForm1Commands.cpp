// The window's commands: the word buttons, "=", the menu and the status bar.

#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>

#include "engine/Cp1251.h"
#include "ui/TEngineText.h"
#include "ui/TForm1.h"
#include "ui/TFormWindowOps.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"
#include "ui/TTextbookDialog.h"
#include "ui/TavrelConfig.h"

namespace tavrel {

void TForm1::InsertKeyword(int number) {
    // Positions count a line break as CR LF, on both the caret and the text.
    const int caret = LogEdit->SelStart();
    const QString text = LogEdit->Text();
    const QString before = text.left(caret);
    const QString after = text.mid(caret);
    const auto* button = findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(number));
    if (!button) return;
    QString word = button->text();
    int added = int(word.size());
    // Only a space separates: after a line break a space still goes in.
    if (!before.isEmpty() && before.back() != u' ') {
        word.prepend(u' ');
        ++added;
    }
    if (!after.isEmpty() && after.front() != u' ') {
        word.append(u' ');
        ++added;
    }
    LogEdit->SetText(before + word + after);
    LogEdit->setFocus(Qt::OtherFocusReason);
    LogEdit->SetSelStart(caret + added);
}

std::optional<std::string> TForm1::EngineText(const QString& text) {
    // The engine works in Windows-1251. A character that code page cannot
    // hold is refused here, and the text stays exactly as typed.
    const QByteArray utf8 = text.toUtf8();
    const std::string_view input(utf8.constData(), size_t(utf8.size()));
    std::string converted;
    TCodecError error;
    if (Utf8ToCp1251(input, converted, error)) return converted;
    MessageBox(QString::fromStdString(CodecErrorMessage(error, input)),
               FromEngine(msg::ErrorCaption()), MB_ICONERROR);
    return std::nullopt;
}

void TForm1::SpeedButton9Click() { BuildWithOrder(VarOrder); }

void TForm1::Reset1Click() {
    LogEdit->SetText(QString());
    ClearTable(*WindowOps);
    VarOrder.Clear();
    LogEdit->setFocus(Qt::OtherFocusReason);
}

bool TForm1::BroughtToFront(QWidget* window) {
    if (!window) return false;
    window->raise();
    window->activateWindow();
    return true;
}

void TForm1::Copy1Click() { LogEdit->copy(); }

void TForm1::Paste1Click() { LogEdit->paste(); }

void TForm1::FromTextbookClick() {
    if (BroughtToFront(TextbookWindow)) return;
    TextbookWindow = new TTextbookDialog(this);
    TextbookWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(TextbookWindow, &QDialog::accepted, this, [this, dialog = TextbookWindow] {
        // As typed: over the selection, at the caret, one step to undo.
        LogEdit->textCursor().insertText(dialog->Text());
        LogEdit->setFocus(Qt::OtherFocusReason);
    });
    TextbookWindow->open();
}

void TForm1::Exit1Click() { close(); }

void TForm1::Helptopic1Click() {
    if (Desktop.ShowHelp) Desktop.ShowHelp(QStringLiteral("help.hlp"), kHelpContents);
}

QString TForm1::AboutText() const {
    // The breaks are LF CR, and LF CR CR before the address, as the box has
    // always been written: deliberate (pinned by TForm1CommandsTest::aboutBox).
    return QStringLiteral("Tavrel") + QStringLiteral("\n\r") + QStringLiteral("Version 2.0") +
           QStringLiteral("\n\r") + CopyrightNotice() + QStringLiteral("\n\r\r") +
           QStringLiteral("http://") + QString::fromUtf8(TAVREL_MAKER_HOST);
}

void TForm1::AboutCalculator1Click() {
    MessageBox(AboutText(), QStringLiteral("About Tavrel"), MB_ICONINFORMATION);
}

void TForm1::StatusBar1Click() {
    if (Desktop.Open) Desktop.Open(QStringLiteral("open"), MakerPage());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            StatusBar1->rect().contains(mouse->position().toPoint()))
            StatusBar1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavrel
