#pragma once

#include <QElapsedTimer>
#include <memory>

#include "engine/WindowOps.h"

class QProgressDialog;

namespace tavrel {

class TForm1;

// The window operations the builder drives, carried out on TForm1's
// controls. The engine speaks Windows-1251 and counts CR LF line breaks;
// the conversions to Qt happen here and in TLogEdit.
class TFormWindowOps final : public TWindowOps {
public:
    explicit TFormWindowOps(TForm1& form);
    ~TFormWindowOps() override;

    // Brackets one build. The builder runs on the UI thread, so the window
    // can only show that it is busy when the builder asks KeepBuilding.
    void BeginBuild();
    // Restores the cursor and closes the progress box; true when the user
    // cancelled the build.
    bool EndBuild();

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
    bool KeepBuilding(int64_t doneRows, int64_t totalRows) override;

private:
    TForm1& Form;
    QElapsedTimer BuildClock;
    bool Busy = false;
    bool Cancelled = false;
    std::unique_ptr<QProgressDialog> Progress;
};

}  // namespace tavrel
