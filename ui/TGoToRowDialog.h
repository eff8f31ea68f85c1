#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel {

// A row the user named, or why the text names none (Russian, for the
// dialog to show).
struct TRowAnswer {
    int64_t Row = 0;  // from 1, as the "№" column numbers it; 0 with Error
    QString Error;
};

// "12": row 12 of `rows`.
TRowAnswer RowOfNumber(const QString& text, int64_t rows);
// "1011": the row where the variables, in the columns' order, have those
// digits; spaces between them are let through.
TRowAnswer RowOfDigits(const QString& text, const QStringList& names);

// "Перейти к строке": a row number or the variables' digits. A choice of
// the two says which the text is, since "0011" reads either way; a wrong
// text keeps the dialog open with the reason under the field.
class TGoToRowDialog : public QDialog {
    Q_OBJECT
public:
    TGoToRowDialog(const QStringList& names, int64_t rows, QWidget* parent = nullptr);

    void accept() override;

    QRadioButton* ByNumber;
    QRadioButton* ByDigits;
    QLineEdit* Input;
    QLabel* Example;
    QLabel* Error;
    QPushButton* GoButton;

signals:
    void RowChosen(int64_t row);

private:
    void ShowChoice();

    QStringList Names;
    int64_t Rows;
};

}  // namespace tavrel
