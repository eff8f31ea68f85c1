#pragma once

#include <cstdint>
#include <memory>

#include "engine/WorkedRow.h"
#include "ui/TLinesWindow.h"

namespace tavrel {

class TNotationSetting;

// "Как получена строка N": one row of the table worked by hand, the lines
// the command-line tool prints for --explain=N. Not modal, so the grid can
// be read beside it; a later row replaces what it shows. Its formulas are
// written as the notation setting says, and again when it changes.
class TWorkedRowWindow : public TLinesWindow {
    Q_OBJECT
public:
    TWorkedRowWindow(const TNotationSetting& notation, QWidget* parent = nullptr);

    // Row `row`, from 1, as the tool prints it for --explain=N.
    void SetRow(int64_t row, TWorkedRow worked);
    int64_t Row() const { return ShownRow; }

private:
    void ShowLines();

    const TNotationSetting& Notation;
    int64_t ShownRow = 0;
    std::shared_ptr<const TWorkedRow> Worked;
};

}  // namespace tavrel
