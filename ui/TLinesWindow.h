#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

// A window of lines the command-line tool would print: read-only,
// selectable, with "Копировать" and "Закрыть". Not modal, so the window it
// belongs to can be read beside it.
class TLinesWindow : public QDialog {
    Q_OBJECT
public:
    // `linesName` names the text field; the window opens `columns`
    // characters wide and `rows` lines high, never past the screen.
    TLinesWindow(const QString& linesName, int columns, int rows, QWidget* parent);

    // What "Копировать" puts on the clipboard: the lines as given.
    const QString& Text() const { return LinesText; }

    QPlainTextEdit* Lines;
    QPushButton* CopyButton;

protected:
    // text: the lines, each ending in a line feed.
    void ShowText(const QString& text);

private:
    QString LinesText;
};

}  // namespace tavrel
