/*
 * Turns what the user types into a table row, read either as a row number or as one 0/1 digit per
 * variable, and runs the dialog that asks for it. The constructor builds the two radio choices,
 * the field, an example label and a hidden error label. Toggling a choice runs ShowChoice, which
 * stores the choice, hides any old error and rewrites the example. accept parses the text with
 * RowOfNumber or RowOfDigits. On success it emits RowChosen and closes; otherwise it shows the
 * reason and keeps the dialog open. The last choice is held in a file-level flag that every dialog
 * of the run shares.
 */
#include "ui/TGoToRowDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/TDialogParts.h"

namespace tavrel {

namespace {

// Which reading the user chose last, for the next time the dialog opens;
// nothing is kept between runs.
bool LastByDigits = false;

// True when every character of text is in allowed. An empty text passes, so each caller checks for
// emptiness first.
bool AllDigits(const QString& text, QStringView allowed) {
    for (const QChar ch : text)
        if (!allowed.contains(ch)) return false;
    return true;
}

}  // namespace

TRowAnswer RowOfNumber(const QString& text, int64_t rows) {
    const QString number = text.trimmed();
    const QString range = QStringLiteral("от 1 до %1").arg(rows);
    if (number.isEmpty()) return {0, QStringLiteral("Введите номер строки.")};
    // Only ASCII digits pass, so a sign, a space inside the number or a decimal point is refused
    // here, before toLongLong sees it.
    if (!AllDigits(number, u"0123456789"))
        return {0, QStringLiteral("Номер строки пишется цифрами, %1.").arg(range)};
    bool ok = false;
    // ok is false when the digits overflow qint64; such text then gets the same "no such row"
    // message as a number out of range.
    const qint64 row = number.toLongLong(&ok);
    if (!ok || row < 1 || row > rows)
        return {0, QStringLiteral("Строки %1 нет: в таблице строки %2.").arg(number, range)};
    return {row, {}};
}

TRowAnswer RowOfDigits(const QString& text, const QStringList& names) {
    QString digits = text;
    // Only plain spaces are removed; a tab or any other whitespace then fails the 0/1 check.
    digits.remove(u' ');
    // This is checked before the text, so with no variables even empty input gets the message
    // about the expression.
    if (names.isEmpty()) return {0, QStringLiteral("В выражении нет переменных.")};
    if (digits.isEmpty()) return {0, QStringLiteral("Введите цифры переменных.")};
    if (!AllDigits(digits, u"01"))
        return {0, QStringLiteral("Здесь нужны только цифры 0 и 1, по одной на переменную.")};
    if (digits.size() != names.size())
        return {0, QStringLiteral("Цифр должно быть столько же, сколько переменных: %1, "
                                  "а введено %2.")
                       .arg(names.size())
                       .arg(digits.size())};
    int64_t row = 0;
    // The first digit is the most significant: "1011" builds 1, 2, 5, 11, which gives row 12,
    // since rows count from 1.
    for (const QChar digit : digits) row = row * 2 + (digit == u'1');
    return {row + 1, {}};
}

TGoToRowDialog::TGoToRowDialog(const QStringList& names, int64_t rows, QWidget* parent)
    : QDialog(parent), Names(names), Rows(rows) {
    setObjectName(QStringLiteral("GoToRowDialog"));
    setWindowTitle(QStringLiteral("Перейти к строке"));
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    ByNumber = new QRadioButton(QStringLiteral("&Номер строки, от 1 до %1").arg(rows), this);
    ByNumber->setObjectName(QStringLiteral("ByNumber"));
    ByDigits = new QRadioButton(QStringLiteral("&Цифры переменных по порядку столбцов"), this);
    ByDigits->setObjectName(QStringLiteral("ByDigits"));
    // With no variables the digits choice cannot be picked, and the dialog opens on the number
    // choice even if digits were used last time.
    ByDigits->setEnabled(!names.isEmpty());
    (LastByDigits && !names.isEmpty() ? ByDigits : ByNumber)->setChecked(true);
    Input = new QLineEdit(this);
    Input->setObjectName(QStringLiteral("RowInput"));
    Example = new QLabel(this);
    Example->setObjectName(QStringLiteral("Example"));
    Example->setWordWrap(true);
    Error = RefusalLabel(this);
    Error->hide();
    for (QWidget* widget : {static_cast<QWidget*>(ByNumber), static_cast<QWidget*>(ByDigits),
                            static_cast<QWidget*>(Input), static_cast<QWidget*>(Example),
                            static_cast<QWidget*>(Error)})
        layout->addWidget(widget);

    QDialogButtonBox* buttons =
        AcceptCancelButtons(this, QStringLiteral("Перейти"), QStringLiteral("GoButton"), GoButton);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Only the button that turns on reacts, so one switch of choice runs ShowChoice once, not
    // twice.
    for (QRadioButton* choice : {ByNumber, ByDigits})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowChoice();
        });
    // The setChecked call above ran before these connections existed, so the first example is made
    // here.
    ShowChoice();
    setMinimumWidth(fontMetrics().averageCharWidth() * 56);
}

void TGoToRowDialog::ShowChoice() {
    // Stored on every change, so the next dialog opens on the same choice.
    LastByDigits = ByDigits->isChecked();
    Error->hide();
    // Only a shown dialog is shrunk, so the room of the just-hidden error is given back.
    if (isVisible()) adjustSize();
    if (ByDigits->isChecked()) {
        // An example in the table's own names shows which digit is whose.
        const QString pattern = QStringLiteral("1011");
        QString digits;
        QStringList meaning;
        for (qsizetype v = 0; v < Names.size(); ++v) {
            // The pattern repeats past four variables: with names a, b, c, d, e the example reads
            // "10111" with e = 1.
            const QChar digit = pattern[v % pattern.size()];
            digits += digit;
            meaning << Names[v] + QStringLiteral(" = ") + digit;
        }
        Example->setText(QStringLiteral("Например, %1: %2.").arg(digits, meaning.join(u", ")));
    } else {
        // The example never exceeds the row count, so a table of 3 rows suggests 3.
        Example->setText(QStringLiteral("Например, %1.").arg(std::min<int64_t>(5, Rows)));
    }
    // Focus and a full selection let the next keystroke replace the old text.
    Input->setFocus(Qt::OtherFocusReason);
    Input->selectAll();
}

void TGoToRowDialog::accept() {
    const TRowAnswer answer = ByDigits->isChecked() ? RowOfDigits(Input->text(), Names)
                                                    : RowOfNumber(Input->text(), Rows);
    if (answer.Row == 0) {
        // The hint is added only when the number reading failed and the same text would be valid
        // digits. For example, "0011" against 2 rows with four variables.
        QString error = answer.Error;
        // The likeliest slip: the variables' digits typed as a number.
        if (ByNumber->isChecked() && RowOfDigits(Input->text(), Names).Row != 0)
            error += QStringLiteral(" Если это цифры переменных, выберите «%1».")
                         .arg(ByDigits->text().remove(u'&'));
        Error->setText(error);
        Error->show();
        // Grown to the reason, wrapped to the dialog's width.
        adjustSize();
        Input->setFocus(Qt::OtherFocusReason);
        Input->selectAll();
        return;
    }
    // The row goes out by signal before the dialog closes with the Accepted result.
    emit RowChosen(answer.Row);
    QDialog::accept();
}

}  // namespace tavrel
