#pragma once

#include <QDialog>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

// "Как получена строка N": one row of the table worked by hand, the lines
// the command-line tool prints for --explain=N. Not modal, so the grid can
// be read beside it; a later row replaces what it shows.
class TWorkedRowWindow : public QDialog {
    Q_OBJECT
public:
    explicit TWorkedRowWindow(QWidget* parent = nullptr);

    // text: the lines, each ending in a line feed, as the tool prints them.
    void SetRow(int64_t row, const QString& text);
    int64_t Row() const { return ShownRow; }
    // What "Копировать" puts on the clipboard: the lines as given.
    const QString& Text() const { return LinesText; }

    QPlainTextEdit* Lines;
    QPushButton* CopyButton;

private:
    int64_t ShownRow = 0;
    QString LinesText;
};

}  // namespace tavrel
