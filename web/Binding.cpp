// The page's way into the engine: the window's builder driven through a
// TWindowOps of the page, and the table it leaves read a screen at a time.
// Text crosses as UTF-8 with LF line ends, as a text area holds it; the
// builder's Windows-1251 with CR LF stays on this side.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "engine/Textbook.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"
#include "form/ShownRows.h"
#include "form/WindowOps.h"
#include "writers/Output.h"
#include "writers/TableWriter.h"
#include "writers/WorkingText.h"

namespace tavrel::web {
namespace {

using emscripten::val;

// Saving builds the whole file in the page's memory before the download
// starts: 2^22 rows make a few hundred megabytes, as much as a phone's
// browser gives a page.
constexpr int kMaxSaveVars = 22;
// As the window's clipboard: the text of up to 2^20 rows.
constexpr int kMaxCopyVars = 20;

// The field's text as the window hands it to the builder: CR LF between lines.
std::string WithCrLf(std::string_view lf) {
    std::string text;
    text.reserve(lf.size());
    for (char c : lf) {
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

// The builder's text as a text area holds it, every line end a LF.
std::string WithLf(std::string_view crLf) {
    std::string text;
    text.reserve(crLf.size());
    for (size_t i = 0; i < crLf.size(); ++i) {
        if (crLf[i] == '\r') {
            text += '\n';
            if (i + 1 < crLf.size() && crLf[i + 1] == '\n') ++i;
        } else {
            text += crLf[i];
        }
    }
    return text;
}

// A position of the builder (Windows-1251 characters, a line end two) as
// the text area counts it: one UTF-16 unit a character, a line end one.
// Every Windows-1251 character lies in the Basic Multilingual Plane.
int FieldPosition(std::string_view crLf, int pos) {
    int lineEnds = 0;
    for (int i = 0; i + 1 < pos && i + 1 < static_cast<int>(crLf.size()); ++i)
        if (crLf[static_cast<size_t>(i)] == '\r' && crLf[static_cast<size_t>(i) + 1] == '\n')
            ++lineEnds;
    return pos - lineEnds;
}

// A clause of the tool ("не хватило памяти…") as a message box says it.
std::string Sentence(std::string utf8) {
    if (utf8.empty()) return utf8;
    if (utf8.back() != '.') utf8 += '.';
    // The clauses begin with a Cyrillic lower-case letter or a Latin one.
    std::string cp1251;
    TCodecError error;
    if (Utf8ToCp1251(utf8.substr(0, 2), cp1251, error) && cp1251.size() == 1) {
        const auto c = static_cast<unsigned char>(cp1251[0]);
        if (c >= 0xE0)
            return Cp1251ToUtf8(std::string(1, static_cast<char>(c - 0x20))) + utf8.substr(2);
        if (c == 0xB8) return Cp1251ToUtf8("\xA8") + utf8.substr(2);  // ё
    }
    if (utf8[0] >= 'a' && utf8[0] <= 'z') utf8[0] = static_cast<char>(utf8[0] - 'a' + 'A');
    return utf8;
}

// The window's controls as the page shows them after a build: the field's
// text and selection, the message, and the table, each only recorded here.
class TPageOps final : public TWindowOps {
public:
    explicit TPageOps(std::string text) : Text(std::move(text)) {}

    std::string LogEditText() override { return Text; }
    void SetLogEditText(const std::string& text) override { Text = text; }
    void LogEditSetFocus() override { Focus = true; }
    int LogEditFindText(const std::string& text, int start, int length, TSearchTypes) override {
        return FindWholeWord(Text, text, start, length);
    }
    void SetLogEditSelStart(int pos) override { SelStart = pos; }
    void SetLogEditSelLength(int length) override { SelLength = length; }

    void SetGridColCount(int) override { GridTouched = true; }
    void SetGridRowCount(int) override { GridTouched = true; }
    void SetGridCell(int, int, const std::string&) override {}
    void SetGridColWidth(int, int) override {}
    void SetGridRows(std::shared_ptr<const TTruthTable> table) override {
        Table = std::move(table);
    }

    void MessageBox(const std::string& text, const std::string& caption, int) override {
        Message = text;
        Caption = caption;
    }

    std::string Text;
    bool Focus = false;
    int SelStart = 0;
    int SelLength = 0;
    bool GridTouched = false;
    std::shared_ptr<const TTruthTable> Table;
    std::string Message, Caption;  // Windows-1251
};

writers::TFormat FormatOf(const std::string& name) {
    if (name == "csv") return writers::TFormat::Csv;
    if (name == "tsv") return writers::TFormat::Tsv;
    if (name == "markdown") return writers::TFormat::Markdown;
    if (name == "html") return writers::TFormat::Html;
    if (name == "latex") return writers::TFormat::Latex;
    return writers::TFormat::Table;
}

class TPage {
public:
    // "=": the field's text built as the window builds it. The answer says
    // what the page shows next: the field's text, the message with its
    // caption, the selection, and whether the table is new, gone or kept.
    val Build(const std::string& field) { return Run(field, Order); }

    // "Порядок переменных...": the table's text built again, whatever the
    // field holds now, with its variable columns in this order (UTF-8
    // names as the header shows them in words).
    val BuildInOrder(val columns) {
        if (!Table) {
            val result = val::object();
            result.set("table", std::string("kept"));
            return result;
        }
        TColumnOrder order;
        for (const std::string& name : emscripten::vecFromJSArray<std::string>(columns)) {
            std::string cp1251;
            TCodecError error;
            if (Utf8ToCp1251(name, cp1251, error)) order.Columns.push_back(cp1251);
        }
        order.Own = Order.Chosen() ? Order.Own : Table->VarNames();
        return Run(WithLf(Cp1251ToUtf8(BuiltText)), std::move(order));
    }

    // F5: the field and the table cleared.
    void Clear() {
        SetTable(nullptr, {});
        Order.Clear();
    }

    int VarCount() const { return Table ? Table->VarCount() : -1; }
    int RowCount() const { return Table ? Table->RowCount() : 0; }

    // The variables as the columns stand, in words, for ordering them.
    val VarNames() const {
        val names = val::array();
        if (Table)
            for (const std::string& name : Table->VarNames())
                names.call<void>("push", Cp1251ToUtf8(name));
        return names;
    }

    // The variables the expression names, as its text first names them:
    // "Как в выражении" of the order.
    val OwnNames() const {
        val names = val::array();
        if (Table)
            for (const std::string& name : Order.Chosen() ? Order.Own : Table->VarNames())
                names.call<void>("push", Cp1251ToUtf8(name));
        return names;
    }

    // "Запись: слова / символы", for the header and the worked row.
    void SetSymbols(bool symbols) {
        Notation = symbols ? writers::TNotation::Symbols : writers::TNotation::Words;
    }

    // "№", the names, the parts while they are shown and "F", in the notation.
    val Header() const {
        val header = val::array();
        if (!Table) return header;
        header.call<void>("push", Cp1251ToUtf8(Table->CellText(0, 0)));
        for (const std::string& name : Table->VarNames())
            header.call<void>("push", writers::InNotation(Cp1251ToUtf8(name), Notation));
        for (size_t c = 0; Parts && c < Parts->Count(); ++c)
            header.call<void>("push",
                              writers::InNotation(Cp1251ToUtf8(Parts->Header(c)), Notation));
        header.call<void>("push", Cp1251ToUtf8(Table->CellText(Table->VarCount() + 1, 0)));
        return header;
    }

    // Why "Промежуточные столбцы" cannot be shown for this table, as the
    // window's item says it; "" when they can.
    std::string PartsRefusal() const {
        if (!Table) return {};
        if (!Formula) return Sentence(writers::NotAFormulaReason("промежуточные столбцы"));
        if (const uint64_t bytes = TPartColumns::HeaderBytes(*Formula); bytes > kWorkingTextLimit)
            return Sentence(writers::WorkingTooLarge("промежуточные столбцы заняли", bytes));
        return {};
    }

    // Shows the parts' columns or hides them; the choice is kept for the
    // tables built after it. The answer is whether they are shown.
    bool SetParts(bool shown) {
        PartsOn = shown;
        UpdateParts();
        return Parts != nullptr;
    }

    // "Показывать строки": '1' or '0' for the rows where F is that digit,
    // anything else for every row. The choice is kept for the tables built
    // after it; it shows every row of a table with free rows.
    void SetOnly(const std::string& only) {
        OnlyDigit = only == "1" || only == "0" ? only[0] : 0;
        Refilter();
    }
    bool CanFilter() const { return Table && !Table->Bits().empty(); }
    // The rows the grid shows.
    int ShownCount() const { return Filter ? static_cast<int>(Filter->Count()) : RowCount(); }
    // The shown index of table row `row` (from 0), -1 when it is hidden.
    int ShownIndex(int row) const {
        if (!Table || row < 0 || row >= Table->RowCount()) return -1;
        return Filter ? static_cast<int>(Filter->ShownIndex(row)) : row;
    }

    // Shown rows first to first + count - 1 (from 0), each "N)" with its
    // table row's number, a tab, the variables' digits, the parts' and the
    // value, as one string a row: the page shows only the rows on screen.
    val Rows(int first, int count) {
        val rows = val::array();
        if (!Table) return rows;
        const int columns = Table->VarCount();
        const int shown = ShownCount();
        // The parts of a word of 64 rows at a time: shown rows may lie far
        // apart, and each word is made once.
        int64_t madeWord = -1;
        std::vector<uint64_t> partWords(Parts ? Parts->Count() : 0);
        for (int k = std::max(first, 0); k < first + count && k < shown; ++k) {
            const int row = Filter ? static_cast<int>(Filter->TableRow(k)) : k;
            std::string cells = std::to_string(row + 1) + ')';
            cells += '\t';
            for (int var = 1; var <= columns; ++var) cells += Table->VarDigit(row, var);
            if (Parts) {
                if (row / 64 != madeWord) {
                    madeWord = row / 64;
                    Parts->Evaluate(madeWord, 1);
                    for (size_t c = 0; c < partWords.size(); ++c) partWords[c] = Parts->Words(c)[0];
                }
                for (const uint64_t word : partWords) cells += (word >> (row & 63)) & 1 ? '1' : '0';
            }
            cells += Table->Value(row);
            rows.call<void>("push", cells);
        }
        return rows;
    }

    // "Как получена строка N": the steps of table row `row` (from 1) in
    // the notation, or the message the window shows instead.
    val WorkedRow(int row) const {
        val result = val::object();
        if (!Table || row < 1 || row > Table->RowCount()) return result;
        if (Formula) {
            if (const uint64_t bytes = WorkedRowBytes(*Formula); bytes > kWorkingTextLimit) {
                result.set("message",
                           Sentence(writers::WorkingTooLarge("шаги вычисления заняли", bytes)));
                return result;
            }
        }
        const std::optional<TWorkedRow> worked =
            Formula ? WorkRow(*Formula, row - 1) : std::optional<TWorkedRow>();
        if (!worked) {
            result.set("message", Sentence(writers::NotAFormulaReason("шаги вычисления")));
            return result;
        }
        result.set("text", writers::WorkedRowText(*worked, Notation));
        return result;
    }

    std::string Value(int row) const {
        if (!Table || row < 0 || row >= Table->RowCount()) return {};
        return std::string(1, Table->Value(row));
    }

    // The table in a format, as tavrel-cli --format=FORMAT writes it (CSV
    // with --bom), handed to `sink` a piece at a time; the pieces are views
    // of this module's memory, to be copied at once. `sink` answers false
    // when it cannot keep a piece. The answer is the refusal, or "".
    std::string Write(const std::string& format, bool forClipboard, val sink) {
        if (!Table) return {};
        const int limit = forClipboard ? kMaxCopyVars : kMaxSaveVars;
        if (Table->VarCount() > limit)
            return "Таблица из " + std::to_string(Table->RowCount()) +
                   " строк слишком велика для " +
                   (forClipboard ? "буфера обмена" : "сохранения на странице") +
                   ".\nЕё запишет tavrel-cli --format=" + format + " в файл.";
        bool outOfMemory = false;
        writers::TOutput out(
            [&sink](const char* data, size_t size) -> ssize_t {
                if (!sink(val(emscripten::typed_memory_view(
                              size, reinterpret_cast<const unsigned char*>(data))))
                         .as<bool>()) {
                    errno = ENOMEM;
                    return -1;
                }
                return static_cast<ssize_t>(size);
            },
            size_t{1} << 20);
        try {
            const writers::TFormat chosen = FormatOf(format);
            if (chosen == writers::TFormat::Csv && !forClipboard)
                out.Write(writers::kUtf8ByteOrderMark);
            // As the window copies and saves: the parts and the rows it shows.
            writers::WriteTable(
                *Table, chosen, out,
                {Parts.get(), Filter ? OnlyDigit : '\0', writers::TNotation::Words});
            out.Flush();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        if (outOfMemory || out.state() != writers::TOutput::State::Ok)
            return "Не хватило памяти, чтобы записать таблицу из " +
                   std::to_string(Table->RowCount()) + " строк.";
        return {};
    }

    // "Вставить из учебника": the language's text, or the reason it cannot
    // be read, and hints at names that only look alike.
    static val Textbook(const std::string& typed) {
        val result = val::object();
        const TTextbookReading reading = ReadTextbook(typed);
        if (reading.refusal)
            result.set("message", reading.refusal->message);
        else
            result.set("text", reading.text);
        std::string hints;
        for (const std::string& hint : reading.hints) hints += "Подсказка: " + hint + "\n";
        if (!hints.empty()) result.set("hints", hints);
        return result;
    }

private:
    // The build behind "=", with the variable order it is to follow.
    val Run(const std::string& field, TColumnOrder order) {
        val result = val::object();
        std::string text;
        TCodecError error;
        const std::string typed = WithCrLf(field);
        if (!Utf8ToCp1251(typed, text, error)) {
            result.set("field", field);
            result.set("message", WithLf(CodecErrorMessage(error, typed)));
            result.set("caption", Cp1251ToUtf8(msg::ErrorCaption()));
            result.set("table", std::string("kept"));
            return result;
        }
        TPageOps ops(text);
        bool outOfMemory = false;
        try {
            BuildTruthTable(State, ops, kEngineMaxVarCount, &order);
        } catch (const std::bad_alloc&) {
            // The rows are evaluated before the grid is touched: the table
            // shown is still whole, and the field goes back to what was typed.
            outOfMemory = true;
        }
        if (outOfMemory) {
            result.set("field", field);
            result.set("message", Sentence(writers::OutOfMemory(LargestColumnBytes())));
            result.set("caption", Cp1251ToUtf8(msg::ErrorCaption()));
            result.set("table", std::string("kept"));
            return result;
        }
        result.set("field", WithLf(Cp1251ToUtf8(ops.Text)));
        if (!ops.Message.empty()) {
            result.set("message", WithLf(Cp1251ToUtf8(ops.Message)));
            result.set("caption", Cp1251ToUtf8(ops.Caption));
        }
        result.set("focus", ops.Focus);
        if (ops.SelLength > 0) {
            // A word not found puts the caret at the end, selecting nothing.
            const int end = static_cast<int>(ops.Text.size());
            const int start = ops.SelStart >= 0 ? ops.SelStart : end;
            const int length = ops.SelStart >= 0 ? ops.SelLength : 0;
            result.set("selStart", FieldPosition(ops.Text, start));
            result.set("selEnd", FieldPosition(ops.Text, start + length));
        }
        if (ops.Table) {
            // The order is kept once the grid shows its table, as the
            // window keeps it; a refused build leaves both as they were.
            Order = std::move(order);
            SetTable(std::move(ops.Table), ops.Text);
            result.set("table", std::string("new"));
        } else if (ops.GridTouched) {
            SetTable(nullptr, {});
            result.set("table", std::string("cleared"));
        } else {
            result.set("table", std::string("kept"));
        }
        return result;
    }

    // A new table, or none, with what the grid shows beside it: the formula
    // of the text it was built from, its parts and its shown rows.
    void SetTable(std::shared_ptr<const TTruthTable> table, const std::string& text) {
        Filter.reset();  // it reads the old table's words
        Parts.reset();
        Formula.reset();
        Table = std::move(table);
        BuiltText = text;
        if (Table) {
            // Its variables numbered as the table's columns stand, which a
            // chosen order moves.
            if (auto formula = FormulaInOrder(text, Table->VarNames()))
                Formula = std::make_shared<const TFormula>(std::move(*formula));
        }
        UpdateParts();
        Refilter();
    }

    void UpdateParts() {
        Parts.reset();
        if (PartsOn && Table && PartsRefusal().empty())
            Parts = std::make_unique<TPartColumns>(*Formula);
    }

    void Refilter() {
        Filter.reset();
        if (OnlyDigit != 0 && CanFilter()) Filter = std::make_unique<TShownRows>(*Table, OnlyDigit);
    }

    // Kept between builds, as the window keeps it: a text of brackets alone
    // selects the word the last refusal named.
    TBuildState State;
    TColumnOrder Order;
    std::shared_ptr<const TTruthTable> Table;
    std::string BuiltText;  // the tidied text the table came from, Windows-1251
    std::shared_ptr<const TFormula> Formula;
    bool PartsOn = false;
    std::unique_ptr<TPartColumns> Parts;
    char OnlyDigit = 0;
    std::unique_ptr<TShownRows> Filter;  // holds a reference into *Table
    writers::TNotation Notation = writers::TNotation::Words;
};

}  // namespace

EMSCRIPTEN_BINDINGS(tavrel) {
    emscripten::class_<TPage>("Page")
        .constructor<>()
        .function("build", &TPage::Build)
        .function("buildInOrder", &TPage::BuildInOrder)
        .function("clear", &TPage::Clear)
        .function("varCount", &TPage::VarCount)
        .function("rowCount", &TPage::RowCount)
        .function("varNames", &TPage::VarNames)
        .function("ownNames", &TPage::OwnNames)
        .function("setSymbols", &TPage::SetSymbols)
        .function("header", &TPage::Header)
        .function("partsRefusal", &TPage::PartsRefusal)
        .function("setParts", &TPage::SetParts)
        .function("setOnly", &TPage::SetOnly)
        .function("canFilter", &TPage::CanFilter)
        .function("shownCount", &TPage::ShownCount)
        .function("shownIndex", &TPage::ShownIndex)
        .function("rows", &TPage::Rows)
        .function("workedRow", &TPage::WorkedRow)
        .function("value", &TPage::Value)
        .function("write", &TPage::Write)
        .class_function("textbook", &TPage::Textbook);
}

}  // namespace tavrel::web
