#pragma once

#include <QDialog>

#include "analysis/FunctionInput.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrel {

// "Функция по вектору": a function given by its value vector, or by the
// numbers of its rows of 1 and of "-", over names of the user's choice. The
// text is read as the command-line tool reads its vector and row lists; a
// text it refuses keeps the dialog open with the refusal under the fields.
class TVectorDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVectorDialog(QWidget* parent = nullptr);

    void accept() override;

    QRadioButton* ByVector;
    QRadioButton* ByNumbers;
    QLineEdit* VectorInput;
    QLineEdit* OnesInput;
    QLineEdit* FreeInput;
    QLineEdit* NamesInput;
    QLabel* Error;
    QPushButton* OpenButton;

signals:
    // The table read, and a line that says how the function was given.
    void FunctionChosen(const analysis::TFunctionInput& function, const QString& given);

private:
    void ShowChoice();
    void Refuse(const std::string& why, QLineEdit* field, std::optional<size_t> at);
};

}  // namespace tavrel
