#pragma once

#include "engine/TruthTable.h"

namespace tavrel {

class TForm1;

// The window operations the builder drives, carried out on TForm1's
// controls. The engine speaks Windows-1251 and counts CR LF line breaks;
// the conversions to Qt happen here and in TLogEdit.
class TFormWindowOps final : public TWindowOps {
public:
    explicit TFormWindowOps(TForm1& form) : Form(form) {}

    std::string LogEditText() override;
    void SetLogEditText(const std::string& text) override;
    void LogEditSetFocus() override;
    int LogEditFindText(const std::string& text, int start, int length,
                        TSearchTypes options) override;
    void SetLogEditSelStart(int pos) override;
    void SetLogEditSelLength(int length) override;

    void SetGridColCount(int count) override;
    void SetGridRowCount(int count) override;
    void SetGridCell(int col, int row, const std::string& text) override;
    void SetGridColWidth(int col, int width) override;
    void SetGridRows(std::shared_ptr<const TTruthTable> table) override;

    void MessageBox(const std::string& text, const std::string& caption, int flags) override;

private:
    TForm1& Form;
};

}  // namespace tavrel
