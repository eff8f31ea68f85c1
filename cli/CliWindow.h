#pragma once

#include <memory>
#include <string>

#include "engine/TruthTable.h"

namespace tavrel::cli {

// The window operations for a terminal: the input field is the expression
// given, the grid is the table handed over, and a message box is what the
// tool will print on refusal.
class TCliWindow : public TWindowOps {
public:
    explicit TCliWindow(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    const std::string& Message() const { return message_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    std::shared_ptr<const TTruthTable> Table() const { return table_; }

    std::string LogEditText() override { return text_; }
    void SetLogEditText(const std::string& text) override { text_ = text; }
    void LogEditSetFocus() override {}
    int LogEditFindText(const std::string& text, int start, int length, TSearchTypes) override {
        return FindWholeWord(text_, text, start, length);
    }
    void SetLogEditSelStart(int pos) override { selStart_ = pos; }
    void SetLogEditSelLength(int length) override { selLength_ = length; }
    void SetGridColCount(int) override { table_.reset(); }
    void SetGridRowCount(int) override { table_.reset(); }
    void SetGridCell(int, int, const std::string&) override {}
    void SetGridColWidth(int, int) override {}
    void SetGridRows(std::shared_ptr<const TTruthTable> table) override { table_ = std::move(table); }
    void MessageBox(const std::string& text, const std::string&, int) override { message_ = text; }

private:
    std::string text_;
    std::string message_;
    int selStart_ = -1;
    int selLength_ = 0;
    std::shared_ptr<const TTruthTable> table_;
};

// A message's CR LF line breaks as a terminal's LF.
std::string WithUnixLineBreaks(std::string_view text);

// What the tool prints on refusal, in UTF-8: the message line by line and,
// after an unknown word, the expression with the word marked under it.
std::string RefusalText(const TCliWindow& window);

}  // namespace tavrel::cli
