#include "ui/TLawProofWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/Laws.h"
#include "ui/TEngineText.h"
#include "writers/LawsText.h"

namespace tavrel {

namespace {

// A chain of the text as the tool reads its argument: one line.
analysis::TLawChain ReducedChain(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return analysis::LawChain(text, analysis::TLawTarget::ReducedDnf);
}

}  // namespace

QString LawProofText(const std::string& first, const std::string& second) {
    const analysis::TLawChain a = ReducedChain(first);
    const analysis::TLawChain b = a.ok ? ReducedChain(second) : a;
    if (!a.ok || !b.ok) return Sentence(a.ok ? b.message : a.message) + u'\n';
    return QString::fromStdString(writers::LawProofText(a, b));
}

TLawProofWindow::TLawProofWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LawProofWindow"));
    setWindowTitle(QStringLiteral("Доказать по законам"));
    // Text to read takes the desktop's font, not the main window's small one.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("ProofLines"));
    Lines->setReadOnly(true);
    Lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A step repeats the whole formula; wrapped, a long one still starts on
    // a line of its own.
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

    QSize size(fontMetrics().averageCharWidth() * 110, fontMetrics().lineSpacing() * 26);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

void TLawProofWindow::SetText(const QString& text) {
    LinesText = text;
    QString shown = text;
    if (shown.endsWith(u'\n')) shown.chop(1);
    Lines->setPlainText(shown);
    Lines->setFocus(Qt::OtherFocusReason);
}

}  // namespace tavrel
