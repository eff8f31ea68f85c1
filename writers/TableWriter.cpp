#include "writers/TableWriter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "engine/Cp1251.h"
#include "engine/Utf8.h"
#include "writers/Document.h"

namespace tavrel::writers {
namespace {

constexpr size_t kMaxNameColumns = 40;

// The first kMaxNameColumns - 1 characters and an ellipsis.
std::string Shortened(const std::string& utf8) {
    size_t kept = 0, at = 0;
    for (; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
        if (kept++ == kMaxNameColumns - 1) break;
    }
    return utf8.substr(0, at) + "…";
}

// A cell a spreadsheet program would read as a formula, from its first
// character, is set as text by a leading apostrophe, the mark those programs
// take for it. A lone "-" is a free row's value, already text to them.
std::string AsSpreadsheetText(std::string text) {
    if (!text.empty() && text != "-" && std::strchr("=+-@\t\r", text[0])) text.insert(0, 1, '\'');
    return text;
}

// A cell's text made safe for its format. Only names need it: labels,
// digits and values are plain. The text formats end on a terminal, whose
// controls a name must not reach.
std::string Escape(std::string_view utf8, TFormat format) {
    switch (format) {
        case TFormat::Markdown:
            return MarkdownText(utf8);
        case TFormat::Html:
            return HtmlText(utf8);
        case TFormat::Latex:
            return LatexText(utf8);
        case TFormat::Csv: {
            const std::string cell = AsSpreadsheetText(TerminalText(utf8));
            if (cell.find_first_of(",\"") == std::string::npos) return cell;
            std::string out = "\"";
            for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            return out + "\"";
        }
        case TFormat::Tsv:
            return AsSpreadsheetText(TerminalText(utf8));
        case TFormat::Table:
            break;
    }
    return TerminalText(utf8);
}

// How a format joins cells into a line.
struct TLayout {
    std::string_view lineStart, cellOpen, cellClose, separator, lineEnd;
};

TLayout LayoutOf(TFormat format, bool header) {
    switch (format) {
        case TFormat::Csv:
            return {"", "", "", ",", "\r\n"};
        case TFormat::Markdown:
            return {"| ", "", "", " | ", " |\n"};
        case TFormat::Tsv:
            return {"", "", "", "\t", "\n"};
        case TFormat::Html:
            return header ? TLayout{"<tr>", "<th>", "</th>", "", "</tr>\n"}
                          : TLayout{"<tr>", "<td>", "</td>", "", "</tr>\n"};
        case TFormat::Latex:
            return {"", "", "", " & ", " \\\\\n"};
        case TFormat::Table:
            break;
    }
    return {"", "", "", " ", "\n"};
}

// A formula of the header in symbols, as the format marks it up.
std::string SymbolCell(const std::string& utf8, TFormat format) {
    switch (format) {
        case TFormat::Latex:
            return SymbolText(utf8, TMarkup::Latex);
        case TFormat::Html:
            return SymbolText(utf8, TMarkup::Html);
        default:
            return Escape(SymbolText(utf8), format);
    }
}

// A name or a part's formula as a header cell.
std::string HeaderCell(const std::string& cp1251, TFormat format, TNotation notation) {
    const std::string utf8 = Cp1251ToUtf8(cp1251);
    if (notation == TNotation::Words) return Escape(utf8, format);
    return SymbolCell(utf8, format);
}

// A part's header: in symbols with the student's own ⊕ | ↓ where kept,
// which the language's words write by their definitions.
std::string PartCell(const TPartColumns& parts, size_t column, TFormat format, TNotation notation) {
    if (notation == TNotation::Words || !parts.HasSigns())
        return HeaderCell(parts.Header(column), format, notation);
    return SymbolCell(parts.SignedHeader(column), format);
}

class TLineMaker {
public:
    TLineMaker(const TTruthTable& table, TFormat format, const TPartColumns* parts = nullptr,
               TNotation notation = TNotation::Words, bool sets = false)
        : format_(format) {
        // LaTeX without a Cyrillic font setup has no glyph for the sign itself.
        header_.push_back(std::string(format == TFormat::Latex ? "\\textnumero{}" : "№") +
                          (sets ? " набора" : ""));
        for (const auto& name : table.VarNames())
            header_.push_back(HeaderCell(name, format, notation));
        for (size_t c = 0; parts && c < parts->Count(); ++c)
            header_.push_back(PartCell(*parts, c, format, notation));
        header_.push_back("F");
        widths_.resize(header_.size(), 1);
        if (format == TFormat::Table) {
            widths_[0] =
                std::max(std::to_string(table.RowCount()).size() + 1, Utf8Columns(header_[0]));
            // A terminal shows a very long name cut short, so that its
            // digits are not padded out to it; csv and markdown keep it whole.
            for (size_t i = 1; i < header_.size(); ++i) {
                if (Utf8Columns(header_[i]) > kMaxNameColumns) header_[i] = Shortened(header_[i]);
                widths_[i] = std::max<size_t>(1, Utf8Columns(header_[i]));
            }
        }
    }

    const std::vector<std::string>& Header() const { return header_; }

    // Joins cells into one line and notes where each cell starts.
    std::string Line(const std::vector<std::string>& cells, std::vector<size_t>* starts = nullptr,
                     bool header = false) const {
        const TLayout layout = LayoutOf(format_, header);
        std::string line(layout.lineStart);
        if (starts) starts->clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) line += layout.separator;
            line += layout.cellOpen;
            if (starts) starts->push_back(line.size());
            line += cells[i];
            line += layout.cellClose;
            if (format_ == TFormat::Table && i + 1 < cells.size())
                line.append(widths_[i] - std::min(widths_[i], Utf8Columns(cells[i])), ' ');
        }
        return line += layout.lineEnd;
    }

    std::string Separator() const {
        std::string line = "|";
        for (size_t i = 0; i < header_.size(); ++i) line += " --- |";
        return line + "\n";
    }

private:
    TFormat format_;
    std::vector<std::string> header_;
    std::vector<size_t> widths_;
};

std::vector<std::string> RowCells(const TTruthTable& table, int32_t row, TFormat format,
                                  size_t partCount = 0, bool sets = false) {
    std::vector<std::string> cells;
    for (int col = 0; col <= table.VarCount() + 1; ++col) {
        // A step's digit is set as its row is written.
        if (col == table.VarCount() + 1) cells.insert(cells.end(), partCount, "0");
        if (col == 0 && sets)
            cells.push_back(std::to_string(row - 1));
        else
            cells.push_back(Escape(Cp1251ToUtf8(table.CellText(col, row)), format));
    }
    return cells;
}

// Mends a row's line into the next row's: the digits count up in binary and
// the label counts up. False when the label grows a digit, which moves every
// later cell, so the line must be made anew.
bool AdvanceLine(std::string& line, const std::vector<size_t>& starts, int vars, size_t labelEnd) {
    for (int k = vars; k >= 1; --k) {
        char& digit = line[starts[static_cast<size_t>(k)]];
        digit = digit == '1' ? '0' : '1';
        if (digit == '1') break;
    }
    size_t d = labelEnd;
    while (d > starts[0] && line[d - 1] == '9') line[--d] = '0';
    if (d == starts[0]) return false;
    ++line[d - 1];
    return true;
}

// One step's digits in the lines of a word's rows, already in the output:
// a column at a time, its word stays in a register, and the text is written
// through a pointer that cannot alias the rows, as a char pointer could.
void SetColumn(char* __restrict text, size_t stride, uint64_t word, const uint8_t* __restrict rows,
               size_t count) {
    if (count == 64) {  // every row: the shift is the row, known when unrolled
#pragma GCC unroll 64
        for (size_t i = 0; i < 64; ++i, word >>= 1)
            text[i * stride] = static_cast<char>('0' + (word & 1));
        return;
    }
    for (size_t i = 0; i < count; ++i)
        text[i * stride] = static_cast<char>('0' + ((word >> rows[i]) & 1));
}

// Every row's line differs from the one before in a few characters: the
// label counts up, the digits count up in binary, the parts' digits and the
// value change. So one line is kept and mended in place, from row to row or
// moved to a row further on when rows are skipped, instead of being
// formatted anew. A word of 64 rows none of which is chosen costs one test,
// and a block of them is never evaluated.
void WriteRows(const TTruthTable& table, TFormat format, const TLineMaker& maker,
               const TRowChoice& choice, TOutput& out) {
    const int vars = table.VarCount();
    const int64_t rows = table.RowCount();
    const auto& bits = table.OneRows();
    const auto& free = table.FreeRows();  // "-" rows: packed too, so no slower
    const size_t partCount = choice.parts ? choice.parts->Count() : 0;
    const size_t valueCell = static_cast<size_t>(vars) + 1 + partCount;
    std::vector<size_t> starts;
    std::string line;
    size_t labelEnd = 0;
    int64_t current = -1;  // the row the line shows, from 0
    const auto rebuild = [&](int64_t row) {
        line = maker.Line(
            RowCells(table, static_cast<int32_t>(row + 1), format, partCount, choice.sets),
            &starts);
        // The label's digits, with or without the ")" after them.
        labelEnd = starts[0];
        while (labelEnd < line.size() && line[labelEnd] >= '0' && line[labelEnd] <= '9') ++labelEnd;
        current = row;
    };
    const auto moveTo = [&](int64_t row) {
        if (current < 0) return rebuild(row);
        if (row == current + 1) {
            if (!AdvanceLine(line, starts, vars, labelEnd)) return rebuild(row);
            current = row;
            return;
        }
        char label[24];
        const auto end =
            std::to_chars(label, label + sizeof label, choice.sets ? row : row + 1).ptr;
        if (static_cast<size_t>(end - label) != labelEnd - starts[0]) return rebuild(row);
        std::copy(label, end, line.begin() + static_cast<std::ptrdiff_t>(starts[0]));
        for (int k = 1; k <= vars; ++k)
            line[starts[static_cast<size_t>(k)]] = ((row >> (vars - k)) & 1) ? '1' : '0';
        current = row;
    };

    std::vector<uint64_t> partWords(partCount);
    std::vector<size_t> partAt(partCount);  // where each part's digit is in a line
    const size_t words = bits.size();
    const size_t block = choice.parts ? choice.parts->BlockWords() : 64;
    const uint64_t lastMask = rows < 64 ? (uint64_t{1} << rows) - 1 : ~uint64_t{0};
    const auto freeWord = [&](size_t w) { return w < free.size() ? free[w] : 0; };
    const auto chosen = [&](size_t w) {
        const uint64_t value = bits[w];
        const uint64_t mask = w + 1 == words ? lastMask : ~uint64_t{0};
        if (choice.only == 0) return mask;
        return (choice.only == '1' ? value : ~value) & ~freeWord(w) & mask;
    };
    for (size_t first = 0; first < words; first += block) {
        const size_t n = std::min(block, words - first);
        bool any = false;
        for (size_t w = first; w < first + n && !any; ++w) any = chosen(w) != 0;
        if (!any) continue;
        if (choice.parts) choice.parts->Evaluate(static_cast<int64_t>(first), n);
        for (size_t w = first; w < first + n; ++w) {
            // The parts' words of these 64 rows side by side, so a row's
            // digits are a shift each.
            for (size_t c = 0; c < partCount; ++c) partWords[c] = choice.parts->Words(c)[w - first];
            // The word's lines go straight into the output, and the parts'
            // digits are set there once they are all in.
            char* staged = nullptr;
            size_t length = 0, count = 0;
            uint8_t rowOf[64];
            const auto flush = [&] {
                for (size_t c = 0; c < partCount; ++c)
                    SetColumn(staged + partAt[c], length, partWords[c], rowOf, count);
                out.Commit(count * length);
                count = 0;
            };
            for (uint64_t m = chosen(w); m != 0; m &= m - 1) {
                const int r = std::countr_zero(m);
                moveTo(static_cast<int64_t>(w) * 64 + r);
                line[starts[valueCell]] = ((freeWord(w) >> r) & 1) ? '-'
                                          : ((bits[w] >> r) & 1)   ? '1'
                                                                   : '0';
                if (count == 0 || line.size() != length) {
                    // A label that grew a digit moved the cells after it.
                    if (count > 0) flush();
                    length = line.size();
                    staged = out.Reserve(64 * length);
                    for (size_t c = 0; c < partCount; ++c)
                        partAt[c] = starts[static_cast<size_t>(vars) + 1 + c];
                }
                std::memcpy(staged + count * length, line.data(), length);
                rowOf[count++] = static_cast<uint8_t>(r);
            }
            if (count > 0) flush();
            if (out.state() != TOutput::State::Ok) return;
        }
    }
}

}  // namespace

std::string ControlText(unsigned char byte) {
    return byte == 0x7F ? std::string("^?") : std::string{'^', static_cast<char>(byte + 0x40)};
}

void WriteTable(const TTruthTable& table, TFormat format, TOutput& out) {
    WriteTable(table, format, out, TRowChoice{});
}

namespace {

// How a LaTeX table of a solution fits the line: a part's formula may be
// far wider than its column of digits, so when the headers would run past
// the margin each part's column is headed by its number, and a key under
// the table gives the formulas, where they wrap as any text. Columns still
// too many for the line are padded narrow.
struct TFit {
    bool numbered = false, narrow = false, small = false;
};
TFit FitOf(const TTruthTable& table, const TPartColumns& parts) {
    // An A4 article's line is 34.5 em; a character of a header, capitals in
    // italics, takes under 0.75 em, and a column's padding 1.25 em.
    constexpr double kLine = 34.5, kCharacter = 0.75, kPadding = 1.25;
    const auto columns = static_cast<double>(table.VarCount() + parts.Count() + 2);
    double names = static_cast<double>(std::to_string(table.RowCount()).size() + 2);
    for (const auto& name : table.VarNames())
        names += static_cast<double>(Utf8Columns(SymbolText(Cp1251ToUtf8(name))));
    double headers = 1;
    for (size_t c = 0; c < parts.Count(); ++c)
        headers += static_cast<double>(Utf8Columns(SymbolText(Cp1251ToUtf8(parts.Header(c)))));
    TFit fit;
    if (kPadding * columns + kCharacter * (names + headers) <= kLine) return fit;
    fit.numbered = true;
    double numbers = 1;
    for (size_t c = 1; c <= parts.Count(); ++c)
        numbers += static_cast<double>(std::to_string(c).size());
    // Numbered, the headers are digits, half an em each, and the names,
    // mostly a letter and its index; a small font holds a ninth more.
    const double numbered = 0.6 * names + 0.5 * numbers;
    fit.narrow = kPadding * columns + numbered > kLine;
    fit.small = 0.4 * columns + numbered > kLine;
    return fit;
}

}  // namespace

void WriteTable(const TTruthTable& table, TFormat format, TOutput& out, const TRowChoice& choice) {
    const TLineMaker maker(table, format, choice.parts, choice.notation, choice.sets);
    if (format == TFormat::Html) out.Write("<table>\n");
    const TFit fit = format == TFormat::Latex && choice.fitLine && choice.parts
                         ? FitOf(table, *choice.parts)
                         : TFit{};
    if (format == TFormat::Latex) {
        const size_t parts = choice.parts ? choice.parts->Count() : 0;
        if (fit.narrow)
            out.Write(std::string("\\begingroup\n\\setlength{\\tabcolsep}{2pt}\n") +
                      (fit.small ? "\\small\n" : ""));
        // A longtable breaks across pages and repeats its header on each.
        out.Write("\\begin{longtable}{r|" +
                  std::string(static_cast<size_t>(table.VarCount()), 'c') +
                  (table.VarCount() > 0 ? "|" : "") + std::string(parts, 'c') +
                  (parts > 0 ? "|c}\n" : "c}\n"));
    }
    std::vector<std::string> header = maker.Header();
    if (fit.numbered)
        for (size_t c = 0; c < choice.parts->Count(); ++c)
            header[static_cast<size_t>(table.VarCount()) + 1 + c] = std::to_string(c + 1);
    out.Write(maker.Line(header, nullptr, true));
    if (format == TFormat::Markdown) out.Write(maker.Separator());
    if (format == TFormat::Latex) out.Write("\\hline\n\\endhead\n");
    if (!table.OneRows().empty()) {
        WriteRows(table, format, maker, choice, out);
    } else {
        // Only contrived words give other digits, and no formula does, so
        // these tables have no parts.
        for (int32_t row = 1; row <= table.RowCount() && out.state() == TOutput::State::Ok; ++row)
            if (choice.only == 0 || table.Value(row - 1) == choice.only)
                out.Write(maker.Line(RowCells(table, row, format, 0, choice.sets)));
    }
    if (format == TFormat::Html) out.Write("</table>\n");
    if (format == TFormat::Latex) out.Write("\\end{longtable}\n");
    if (fit.narrow) out.Write("\\endgroup\n");
    if (fit.numbered) {
        std::string key = "Столбцы:";
        for (size_t c = 0; c < choice.parts->Count(); ++c)
            key += (c ? "; " : " ") + std::to_string(c + 1) + " — " +
                   HeaderCell(choice.parts->Header(c), format, choice.notation);
        out.Write(key + ".\n");
    }
}

}  // namespace tavrel::writers
