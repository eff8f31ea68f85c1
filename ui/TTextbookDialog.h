#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrel {

// "Вставить из учебника": a formula as a book prints it, read into the
// language's text while it is typed, or the reason it cannot be read.
// "Вставить" is offered only for a text that was read.
class TTextbookDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTextbookDialog(QWidget* parent = nullptr);

    // The language's text of what is typed; empty while it cannot be read.
    QString Text() const { return Reading; }

    QLineEdit* TextbookEdit;
    // The language's text, or the reason in red.
    QLabel* ResultLabel;
    QPushButton* InsertButton;

private:
    void Read();

    QString Reading;
};

}  // namespace tavrel
