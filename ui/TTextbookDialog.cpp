/*
 * Builds a dialog that reads a formula typed as a textbook prints it, again on each edit, and
 * shows either the program's text with any hints or the refusal message in red. Read keeps Reading
 * as the text last read, and the insert button is enabled only while it is non-empty, so Text()
 * gives nothing for a refused or blank entry.
 */
#include "ui/TTextbookDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/Textbook.h"

namespace tavrel {

TTextbookDialog::TTextbookDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TextbookDialog"));
    setWindowTitle(QStringLiteral("Вставить из учебника"));
    // Takes the application's font rather than one inherited from the parent.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    auto* caption =
        new QLabel(QStringLiteral("&Формула, как в учебнике (¬ ∧ ∨ → ↔ ⊕ | ↓, x̄, x', x₁):"), this);
    layout->addWidget(caption);
    TextbookEdit = new QLineEdit(this);
    TextbookEdit->setObjectName(QStringLiteral("TextbookEdit"));
    caption->setBuddy(TextbookEdit);
    layout->addWidget(TextbookEdit);
    layout->addWidget(new QLabel(QStringLiteral("На языке программы:"), this));
    ResultLabel = new QLabel(this);
    ResultLabel->setObjectName(QStringLiteral("ResultLabel"));
    ResultLabel->setWordWrap(true);
    ResultLabel->setTextFormat(Qt::PlainText);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Three lines of height keep the label from collapsing while it is empty, so the dialog does
    // not jump as messages come and go.
    ResultLabel->setMinimumHeight(ResultLabel->fontMetrics().lineSpacing() * 3);
    ResultLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(ResultLabel, 1);

    // Buttons of our own: the standard ones would speak English.
    auto* buttons = new QDialogButtonBox(this);
    InsertButton = buttons->addButton(QStringLiteral("&Вставить"), QDialogButtonBox::AcceptRole);
    InsertButton->setObjectName(QStringLiteral("InsertButton"));
    InsertButton->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(TextbookEdit, &QLineEdit::textChanged, this, &TTextbookDialog::Read);
    // Run once so the label starts empty and the insert button starts disabled.
    Read();
    resize(fontMetrics().averageCharWidth() * 70, sizeHint().height());
}

void TTextbookDialog::Read() {
    // Cleared first, so a refusal or a blank field leaves Text() empty and the button disabled.
    Reading.clear();
    const QString typed = TextbookEdit->text();
    QPalette palette = ResultLabel->palette();
    // The colour is put back on every call, so the red of an earlier refusal does not stay on a
    // later reading.
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    // Text of only spaces counts as nothing typed: no message, and no refusal.
    if (typed.trimmed().isEmpty()) {
        ResultLabel->clear();
    } else {
        const TTextbookReading reading = ReadTextbook(typed.toStdString());
        if (reading.refusal) {
            ResultLabel->setText(QString::fromStdString(reading.refusal->message));
            palette.setColor(QPalette::WindowText, Qt::red);
        } else {
            Reading = QString::fromStdString(reading.text);
            QString shown = Reading;
            // Each hint is its own paragraph, after a blank line.
            for (const std::string& hint : reading.hints)
                shown += QStringLiteral("\n\nПодсказка: ") + QString::fromStdString(hint);
            ResultLabel->setText(shown);
        }
    }
    ResultLabel->setPalette(palette);
    InsertButton->setEnabled(!Reading.isEmpty());
}

}  // namespace tavrel
