/*
 * Carries out the builder's requests on a Qt input field and, in the derived class, on the main
 * window's grid as well. Build wraps one run of BuildTruthTable. BeginBuild records the typed text
 * and puts up the busy work. While the builder runs it calls back into the field methods,
 * KeepBuilding and SetGridRows. EndBuild takes the busy work down and reports whether the user
 * cancelled. BeginBuild clears Table, so after Build it holds only what that run handed over.
 */
#include "ui/TFormWindowOps.h"

#include "engine/Cp1251.h"
#include "ui/TEngineText.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"

namespace tavrel {

TFieldOps::TFieldOps(TForm1& form, TLogEdit& field, QWidget& owner)
    : Form(form), Field(field), Owner(owner) {}

TFieldOps::~TFieldOps() = default;

void TFieldOps::BeginBuild() {
    Work.reset();
    Table.reset();
    // Typed is what Build puts back when the run is cancelled or runs out of memory, since the
    // builder can rewrite the field through SetLogEditText.
    Typed = Field.Text();
    Work.emplace(Owner, QStringLiteral("Построение таблицы истинности…"),
                 QStringLiteral("BuildProgress"), Form.BusyCursorAfterMs, Form.ProgressAfterMs);
}

bool TFieldOps::EndBuild() {
    // Read before the reset, because the cancel flag lives in the busy work and is lost with it.
    const bool cancelled = Work && Work->Cancelled();
    Work.reset();
    return cancelled;
}

bool TFieldOps::Build(TBuildState& state, int maxVarCount, TColumnOrder* order) {
    BeginBuild();
    bool outOfMemory = false;
    try {
        BuildTruthTable(state, *this, maxVarCount, order);
    } catch (const std::bad_alloc&) {
        // The rows are evaluated before the grid is touched, so the grid
        // still holds the last table whole.
        outOfMemory = true;
    }
    const bool cancelled = EndBuild();
    // The text is set again only when it differs, so a field the builder left alone is not
    // touched.
    if ((cancelled || outOfMemory) && Field.Text() != Typed) Field.SetText(Typed);
    if (outOfMemory)
        Form.MessageBox(OutOfMemorySentence(), FromEngine(msg::ErrorCaption()), MB_ICONERROR);
    return !cancelled && !outOfMemory;
}

bool TFieldOps::KeepBuilding(int64_t doneRows, int64_t totalRows) {
    // Outside Build there is no busy work, and the builder is then never asked to stop.
    return !Work || Work->KeepGoing(doneRows, totalRows);
}

std::string TFieldOps::LogEditText() {
    // The caller converts the text before the builder runs and refuses what
    // the codec cannot carry, so this conversion does not fail.
    std::string text;
    TCodecError error;
    // On a failed conversion the builder gets an empty string.
    if (!Utf8ToCp1251(Field.Text().toStdString(), text, error)) return {};
    return text;
}

void TFieldOps::SetLogEditText(const std::string& text) { Field.SetText(FromEngine(text)); }

void TFieldOps::LogEditSetFocus() { Field.setFocus(Qt::OtherFocusReason); }

int TFieldOps::LogEditFindText(const std::string& text, int start, int length, TSearchTypes) {
    // The builder searches for whole words only, with the one search the
    // command-line tool shares.
    return FindWholeWord(LogEditText(), text, start, length);
}

void TFieldOps::SetLogEditSelStart(int pos) { Field.SetSelStart(pos); }

void TFieldOps::SetLogEditSelLength(int length) { Field.SetSelLength(length); }

void TFieldOps::SetGridRows(std::shared_ptr<const TTruthTable> table) { Table = std::move(table); }

void TFieldOps::MessageBox(const std::string& text, const std::string& caption, int flags) {
    // The busy cursor is dropped before the box opens, so the box waits for the user without it.
    if (Work) Work->DropCursor();
    Form.MessageBox(FromEngine(text), FromEngine(caption), flags);
}

TFormWindowOps::TFormWindowOps(TForm1& form) : TFieldOps(form, *form.LogEdit, form) {}

void TFormWindowOps::SetGridColCount(int count) { Form.Grid1->SetColCount(count); }

void TFormWindowOps::SetGridRowCount(int count) { Form.Grid1->SetRowCount(count); }

void TFormWindowOps::SetGridCell(int col, int row, const std::string& text) {
    Form.Grid1->SetCell(col, row, FromEngine(text));
}

void TFormWindowOps::SetGridColWidth(int col, int width) { Form.Grid1->SetColWidth(col, width); }

void TFormWindowOps::SetGridRows(std::shared_ptr<const TTruthTable> table) {
    // The base keeps the table in Table too, so it can be read from this object as well as from
    // the grid.
    TFieldOps::SetGridRows(table);
    Form.Grid1->SetRows(std::move(table));
}

}  // namespace tavrel
