#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "form/WindowOps.h"
#include "ui/TBusyWork.h"

namespace tavrel {

class TForm1;
class TLogEdit;

// The builder's operations on one input field of the window: its text,
// focus and selection, the window's message boxes, and the busy cursor and
// "Отмена" while the rows are evaluated. The table is kept, not shown: a
// field that feeds no grid (the comparison's second expression) reads it
// from Table. The engine speaks Windows-1251 and counts CR LF line breaks;
// the conversions to Qt happen here and in TLogEdit.
class TFieldOps : public TWindowOps {
public:
    // Boxes go over `owner`, the window the field is in.
    TFieldOps(TForm1& form, TLogEdit& field, QWidget& owner);
    ~TFieldOps() override;

    // Builds the field's expression as "=" does. The builder runs on the UI
    // thread, so the window can only show that it is busy when the builder
    // asks KeepBuilding. A cancel, or memory running out (said in a box),
    // leaves the field as typed and the table as it was. True when the
    // builder ran to its end, a refusal included.
    bool Build(TBuildState& state, int maxVarCount, TColumnOrder* order = nullptr);

    std::shared_ptr<const TTruthTable> Table;

    std::string LogEditText() override;
    void SetLogEditText(const std::string& text) override;
    void LogEditSetFocus() override;
    int LogEditFindText(const std::string& text, int start, int length,
                        TSearchTypes options) override;
    void SetLogEditSelStart(int pos) override;
    void SetLogEditSelLength(int length) override;

    void SetGridColCount(int) override {}
    void SetGridRowCount(int) override {}
    void SetGridCell(int, int, const std::string&) override {}
    void SetGridColWidth(int, int) override {}
    void SetGridRows(std::shared_ptr<const TTruthTable> table) override;

    void MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool KeepBuilding(int64_t doneRows, int64_t totalRows) override;

protected:
    TForm1& Form;

private:
    void BeginBuild();
    // Ends what BeginBuild put up; true when the user cancelled the build.
    bool EndBuild();

    TLogEdit& Field;
    QWidget& Owner;
    QString Typed;
    std::optional<TBusyWork> Work;
};

// The main field, with the grid the table goes into.
class TFormWindowOps final : public TFieldOps {
public:
    explicit TFormWindowOps(TForm1& form);

    void SetGridColCount(int count) override;
    void SetGridRowCount(int count) override;
    void SetGridCell(int col, int row, const std::string& text) override;
    void SetGridColWidth(int col, int width) override;
    void SetGridRows(std::shared_ptr<const TTruthTable> table) override;
};

}  // namespace tavrel
