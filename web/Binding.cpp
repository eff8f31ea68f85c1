// The page's way into the engine: the window's builder driven through a
// TWindowOps of the page, and the table it leaves read a screen at a time.
// Text crosses as UTF-8 with LF line ends, as a text area holds it; the
// builder's Windows-1251 with CR LF stays on this side.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Textbook.h"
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
    val Build(const std::string& field) {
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
            BuildTruthTable(State, ops, kEngineMaxVarCount);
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
            Table = std::move(ops.Table);
            result.set("table", std::string("new"));
        } else if (ops.GridTouched) {
            Table.reset();
            result.set("table", std::string("cleared"));
        } else {
            result.set("table", std::string("kept"));
        }
        return result;
    }

    // F5: the field and the table cleared.
    void Clear() { Table.reset(); }

    int VarCount() const { return Table ? Table->VarCount() : -1; }
    int RowCount() const { return Table ? Table->RowCount() : 0; }

    // "№", the names and "F".
    val Header() const {
        val header = val::array();
        if (!Table) return header;
        for (int col = 0; col <= Table->VarCount() + 1; ++col)
            header.call<void>("push", Cp1251ToUtf8(Table->CellText(col, 0)));
        return header;
    }

    // Rows first to first + count - 1 (from 0), each "N)" and its digits
    // with the value last, as one string a row: the page shows only the
    // rows on screen, so a row's cells never outnumber 32.
    val Rows(int first, int count) const {
        val rows = val::array();
        if (!Table) return rows;
        const int columns = Table->VarCount();
        for (int row = first; row < first + count && row < Table->RowCount(); ++row) {
            if (row < 0) continue;
            std::string cells = std::to_string(row + 1) + ')';
            cells += '\t';
            for (int var = 1; var <= columns; ++var) cells += Table->VarDigit(row, var);
            cells += Table->Value(row);
            rows.call<void>("push", cells);
        }
        return rows;
    }

    std::string Value(int row) const {
        if (!Table || row < 0 || row >= Table->RowCount()) return {};
        return std::string(1, Table->Value(row));
    }

    // The table in a format, as tavrel-cli --format=FORMAT writes it (CSV
    // with --bom), handed to `sink` a piece at a time; the pieces are views
    // of this module's memory, to be copied at once. `sink` answers false
    // when it cannot keep a piece. The answer is the refusal, or "".
    std::string Write(const std::string& format, bool forClipboard, val sink) const {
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
            writers::WriteTable(*Table, chosen, out);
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
    // be read.
    static val Textbook(const std::string& typed) {
        val result = val::object();
        const TTextbookReading reading = ReadTextbook(typed);
        if (reading.refusal)
            result.set("message", reading.refusal->message);
        else
            result.set("text", reading.text);
        return result;
    }

private:
    // Kept between builds, as the window keeps it: a text of brackets alone
    // selects the word the last refusal named.
    TBuildState State;
    std::shared_ptr<const TTruthTable> Table;
};

}  // namespace

EMSCRIPTEN_BINDINGS(tavrel) {
    emscripten::class_<TPage>("Page")
        .constructor<>()
        .function("build", &TPage::Build)
        .function("clear", &TPage::Clear)
        .function("varCount", &TPage::VarCount)
        .function("rowCount", &TPage::RowCount)
        .function("header", &TPage::Header)
        .function("rows", &TPage::Rows)
        .function("value", &TPage::Value)
        .function("write", &TPage::Write)
        .class_function("textbook", &TPage::Textbook);
}

}  // namespace tavrel::web
