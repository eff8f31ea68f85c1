#pragma once

// A window that records what the builder told it, in order, and keeps the
// grid and the input field as a user would see them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Cp1251.h"
#include "form/WindowOps.h"

namespace tavrel::test {

class TFakeWindow : public TWindowOps {
public:
    // Tests speak UTF-8; the engine speaks Windows-1251.
    explicit TFakeWindow(const std::string& utf8Text = "") : text(Cp1251FromUtf8(utf8Text)) {}

    std::string text;
    bool focused = false;
    int selStart = -2;
    int selLength = 0;
    int colCount = 2, rowCount = 2;
    std::map<std::pair<int, int>, std::string> cells;
    std::map<int, int> widths;
    std::shared_ptr<const TTruthTable> table;
    std::vector<std::string> calls;     // one line per operation, UTF-8
    std::vector<std::string> messages;  // UTF-8
    int64_t cancelAfterRows = -1;

    std::string Text() const { return Cp1251ToUtf8(text); }
    std::string Cell(int col, int row) const {
        const auto it = cells.find({col, row});
        if (it != cells.end()) return Cp1251ToUtf8(it->second);
        return table && row > 0 ? Cp1251ToUtf8(table->CellText(col, row)) : "";
    }
    // The value column, top to bottom, as one string: "1101" for *A -> *B.
    std::string Values() const {
        std::string out;
        for (int row = 1; row < rowCount; ++row) out += Cell(colCount - 1, row);
        return out;
    }
    std::string Header() const {
        std::string out;
        for (int col = 0; col < colCount; ++col) out += (col ? " " : "") + Cell(col, 0);
        return out;
    }

    std::string LogEditText() override { return text; }
    void SetLogEditText(const std::string& t) override {
        text = t;
        calls.push_back("Text " + Cp1251ToUtf8(t));
    }
    void LogEditSetFocus() override {
        focused = true;
        calls.push_back("Focus");
    }
    int LogEditFindText(const std::string& t, int start, int length, TSearchTypes) override {
        calls.push_back("Find " + Cp1251ToUtf8(t) + " " + std::to_string(start) + " " +
                        std::to_string(length));
        return FindWholeWord(text, t, start, length);
    }
    void SetLogEditSelStart(int pos) override {
        selStart = pos;
        calls.push_back("SelStart " + std::to_string(pos));
    }
    void SetLogEditSelLength(int length) override {
        selLength = length;
        calls.push_back("SelLength " + std::to_string(length));
    }
    void SetGridColCount(int count) override {
        colCount = count;
        Trim();
        calls.push_back("ColCount " + std::to_string(count));
    }
    void SetGridRowCount(int count) override {
        rowCount = count;
        Trim();
        calls.push_back("RowCount " + std::to_string(count));
    }
    void SetGridCell(int col, int row, const std::string& t) override {
        cells[{col, row}] = t;
        calls.push_back("Cell " + std::to_string(col) + " " + std::to_string(row) + " " +
                        Cp1251ToUtf8(t));
    }
    void SetGridColWidth(int col, int width) override {
        widths[col] = width;
        calls.push_back("Width " + std::to_string(col) + " " + std::to_string(width));
    }
    void SetGridRows(std::shared_ptr<const TTruthTable> t) override {
        for (int row = 1; row < rowCount; ++row)
            for (int col = 0; col < colCount; ++col) cells.erase({col, row});
        table = std::move(t);
        calls.push_back("Rows");
    }
    void MessageBox(const std::string& t, const std::string& caption, int flags) override {
        messages.push_back(Cp1251ToUtf8(t));
        calls.push_back("Message " + Cp1251ToUtf8(caption) + " " + std::to_string(flags) + " " +
                        Cp1251ToUtf8(t));
    }
    bool KeepBuilding(int64_t done, int64_t) override {
        return cancelAfterRows < 0 || done < cancelAfterRows;
    }

private:
    // A grid forgets the cells and widths of the rows and columns it loses,
    // and a resized grid no longer shows the last table's rows.
    void Trim() {
        table.reset();
        std::erase_if(cells, [&](const auto& c) {
            return c.first.first >= colCount || c.first.second >= rowCount;
        });
        std::erase_if(widths, [&](const auto& w) { return w.first >= colCount; });
    }
};

}  // namespace tavrel::test
