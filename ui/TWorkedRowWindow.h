#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "engine/WorkedRow.h"

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class TNotationSetting;

// "Как получена строка N": one row of the table worked by hand, the lines
// the command-line tool prints for --explain=N. Not modal, so the grid can
// be read beside it; a later row replaces what it shows. Its formulas are
// written as the notation setting says, and again when it changes.
class TWorkedRowWindow : public QDialog {
    Q_OBJECT
public:
    TWorkedRowWindow(const TNotationSetting& notation, QWidget* parent = nullptr);

    // Row `row`, from 1, as the tool prints it for --explain=N.
    void SetRow(int64_t row, TWorkedRow worked);
    int64_t Row() const { return ShownRow; }
    // What "Копировать" puts on the clipboard: the lines as given.
    const QString& Text() const { return LinesText; }

    QPlainTextEdit* Lines;
    QPushButton* CopyButton;

private:
    void ShowLines();

    const TNotationSetting& Notation;
    int64_t ShownRow = 0;
    std::shared_ptr<const TWorkedRow> Worked;
    QString LinesText;
};

}  // namespace tavrel
