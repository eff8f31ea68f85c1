#include "writers/Document.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Utf8.h"
#include "writers/SolutionText.h"
#include "writers/TableWriter.h"

namespace tavrel::writers {

namespace {

constexpr std::string_view kNumero = "№";

// The columns a UTF-8 text takes in a terminal: one per character, none for
// a combining mark.
size_t Columns(std::string_view utf8) {
    size_t columns = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;
        const bool combining = c == 0xCC && i + 1 < utf8.size() &&
                               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                               static_cast<unsigned char>(utf8[i + 1]) <= 0xAF;
        if (!combining) ++columns;
    }
    return columns;
}

// A paragraph broken at spaces into lines of at most kSolutionTextColumns
// where its words allow.
std::string Wrapped(std::string_view text) {
    std::string out(text);
    size_t columns = 0, lastSpace = std::string::npos, afterSpace = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == ' ') {
            lastSpace = i;
            afterSpace = 0;
            ++columns;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;
        ++columns;
        ++afterSpace;
        if (columns > static_cast<size_t>(kSolutionTextColumns) && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lastSpace = std::string::npos;
            columns = afterSpace;
        }
    }
    return out;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string Repeat(std::string_view piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// A cell's value with the numbers of the groups over it: "1 (1,3)".
std::string MarkedCell(const std::string& value, const std::vector<int>& marks) {
    if (marks.empty()) return value;
    std::string text = value + " (";
    for (size_t i = 0; i < marks.size(); ++i) text += (i ? "," : "") + std::to_string(marks[i]);
    return text + ")";
}

// A submap as the table a course draws: the column labels over the values,
// each row led by its label, each value with its groups' numbers.
TTable MapTable(const TMap& map, const TMap::TSubmap& submap) {
    TTable table;
    table.header.push_back("");
    for (const auto& label : map.colLabels) table.header.push_back(label);
    const size_t cols = map.colLabels.size();
    for (size_t r = 0; r < map.rowLabels.size(); ++r) {
        TLine line{Plain(map.rowLabels[r])};
        for (size_t c = 0; c < cols && r * cols + c < submap.cells.size(); ++c) {
            const size_t at = r * cols + c;
            line.push_back(
                Plain(MarkedCell(submap.cells[at], at < submap.marks.size() ? submap.marks[at]
                                                                            : std::vector<int>{})));
        }
        table.rows.push_back(std::move(line));
    }
    return table;
}

// The colours of the groups, as the window paints them: told apart by hue
// and by lightness.
constexpr std::string_view kGroupColours[] = {"#d62728", "#1f5fb4", "#2c9a2c", "#e07b00",
                                              "#8e44ad", "#17a2b8", "#8c564b", "#d63aa0"};
std::string_view GroupColour(int group) {
    return kGroupColours[static_cast<size_t>(group - 1) % std::size(kGroupColours)];
}

// Whether the marks in a line of Markdown could make emphasis (* _) or a
// strike (~), so that they must be escaped: it takes two, and the latter
// must stand where a closing mark can, after something other than a space,
// as "*A*B" has and "(*A AND *B)" does not. Bytes of other scripts count as
// letters, which errs toward escaping.
bool MayPair(std::string_view line, char mark) {
    if (std::count(line.begin(), line.end(), mark) < 2) return false;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto punctuation = [](char c) {
        return std::ispunct(static_cast<unsigned char>(c)) != 0;
    };
    for (size_t i = 0; i < line.size();) {
        if (line[i] != mark) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] == mark) ++end;
        const char before = i > 0 ? line[i - 1] : ' ', after = end < line.size() ? line[end] : ' ';
        if (!space(before) && (!punctuation(before) || space(after) || punctuation(after)))
            return true;
        i = end;
    }
    return false;
}

// What every renderer shares: the notation and the output. A renderer
// writes a block and says whether the format parts it from the next by a
// blank line.
class TRenderer {
public:
    TRenderer(TNotation notation, TOutput& out) : notation_(notation), out_(out) {}

    // The document and the place of the block being written, for a format
    // that keeps a block with what follows it.
    const std::vector<TBlock>* blocks = nullptr;
    size_t at = 0;

protected:
    TNotation notation_;
    TOutput& out_;
};

// Every piece of text goes through the terminal's escaper: the layout is the
// renderer's own, so a tab or line break inside a piece came from a name.
class TTextRenderer : public TRenderer {
public:
    using TRenderer::TRenderer;

    void Begin(const TFrame& frame) {
        if (!frame.textTitle.empty()) out_.Write(TerminalText(frame.textTitle) + "\n\n");
    }
    void End() {}

    bool operator()(const THeading& h) {
        const std::string text = TerminalText(h.text);
        out_.Write(text + "\n" + std::string(Columns(text), '=') + "\n");
        return true;
    }
    bool operator()(const TParagraph& p) {
        out_.Write(Wrapped(Inline(p.line)) + "\n");
        return true;
    }
    bool operator()(const TTable& t) {
        std::vector<std::vector<std::string>> cells(1);
        for (const auto& h : t.header) cells[0].push_back(TerminalText(h));
        for (const auto& row : t.rows) {
            cells.emplace_back();
            for (const auto& cell : row) cells.back().push_back(Inline({cell}));
        }
        std::vector<size_t> widths(t.header.size(), 0);
        for (const auto& line : cells)
            for (size_t i = 0; i < line.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], Columns(line[i]));
        for (size_t k = 0; k < cells.size(); ++k) {
            std::string text;
            for (size_t i = 0; i < cells[k].size() && i < widths.size(); ++i) {
                if (i > 0) text += "  ";
                text += cells[k][i];
                if (i + 1 < cells[k].size())
                    text += std::string(widths[i] - Columns(cells[k][i]), ' ');
            }
            // An empty last cell leaves no spaces at the end of the line.
            text.erase(text.find_last_not_of(' ') + 1);
            out_.Write(text + "\n");
            if (k == 0) {
                size_t total = 0;
                for (size_t w : widths) total += w;
                out_.Write(std::string(total + 2 * (widths.size() - 1), '-') + "\n");
            }
        }
        return true;
    }
    bool operator()(const TPreformatted& p) {
        for (const auto& line : p.lines) out_.Write(TerminalText(line) + "\n");
        return true;
    }
    bool operator()(const TMap& m) {
        for (const auto& submap : m.maps) {
            if (!submap.title.empty()) out_.Write(Inline(submap.title) + ":\n");
            (*this)(MapTable(m, submap));
            out_.Write("\n");
        }
        if (!m.legend.empty()) return (*this)(TTable{m.legendHeader, m.legend});
        return false;
    }
    // Written close, a line a formula with its law beside it: one chain of
    // equalities, as on paper.
    bool operator()(const TChain& c) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = c.steps[i];
            out_.Write((i ? "= " : "") + TerminalText(InNotation(step.formula, notation_)) +
                       (i ? "   (" + TerminalText(step.note) + ")" : "") + "\n");
        }
        return false;
    }
    bool operator()(const TTruthTableBlock& t) {
        WriteTable(*t.table, TFormat::Table, out_,
                   {.parts = t.parts, .notation = notation_, .sets = true});
        return true;
    }

private:
    std::string Inline(const TLine& line) const {
        std::string text;
        for (const auto& piece : line)
            text += TerminalText(piece.formula ? InNotation(piece.text, notation_) : piece.text);
        return text;
    }
};

// A GitHub-flavoured Markdown text.
class TMarkdownRenderer : public TRenderer {
public:
    using TRenderer::TRenderer;

    void Begin(const TFrame& frame) { out_.Write("# " + MarkdownText(frame.title) + "\n\n"); }
    void End() {}

    bool operator()(const THeading& h) {
        out_.Write("## " + MarkdownText(h.text) + "\n");
        return true;
    }
    bool operator()(const TParagraph& p) {
        out_.Write(Inline(p.line, false) + "\n");
        return true;
    }
    bool operator()(const TTable& t) {
        std::string text = "|";
        for (const auto& h : t.header) text += " " + MarkdownText(h) + " |";
        out_.Write(text + "\n|" + Repeat("---|", t.header.size()) + "\n");
        for (const auto& row : t.rows) {
            text = "|";
            for (const auto& cell : row) text += " " + Inline({cell}, true) + " |";
            out_.Write(text + "\n");
        }
        return true;
    }
    // A fenced block shows its lines as they are: no escape applies in it,
    // and only a longer run of backticks could end it.
    bool operator()(const TPreformatted& p) {
        const std::string fence(std::max<size_t>(3, LongestBackticks(p.lines) + 1), '`');
        out_.Write(fence + "\n");
        for (const auto& line : p.lines) out_.Write(line + "\n");
        out_.Write(fence + "\n");
        return true;
    }
    bool operator()(const TMap& m) {
        for (const auto& submap : m.maps) {
            if (!submap.title.empty()) out_.Write(Inline(submap.title, false) + ":\n\n");
            (*this)(MapTable(m, submap));
            out_.Write("\n");
        }
        if (!m.legend.empty()) return (*this)(TTable{m.legendHeader, m.legend});
        return false;
    }
    bool operator()(const TChain& c) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = c.steps[i];
            out_.Write((i ? "- = " : "- ") + Code(step.formula, false) +
                       (i ? " — " + MarkdownText(step.note) : "") + "\n");
        }
        return true;
    }
    bool operator()(const TTruthTableBlock& t) {
        WriteTable(*t.table, TFormat::Markdown, out_,
                   {.parts = t.parts, .notation = notation_, .sets = true});
        return true;
    }

private:
    static size_t LongestBackticks(const std::vector<std::string>& lines) {
        size_t longest = 0;
        for (const auto& line : lines)
            for (size_t i = 0, run = 0; i < line.size(); ++i) {
                run = line[i] == '`' ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        return longest;
    }
    // A formula as a code span, fenced by more backticks than it holds in a
    // row. A table splits its row at every "|" before it reads code, so
    // there the bar is escaped, which the cell then reads back as "|".
    std::string Code(const std::string& language, bool inCell) const {
        const std::string text = InNotation(language, notation_);
        std::string code;
        code.reserve(text.size() + 2);
        for (char c : text) {
            if (inCell && c == '|')
                code += "\\|";
            else if (IsControl(c))  // a line break would end the paragraph or the row
                code += ControlText(static_cast<unsigned char>(c));
            else
                code += c;
        }
        const std::string fence(LongestBackticks({code}) + 1, '`');
        // A span's one space at each end is dropped, so a backtick at an
        // end is kept off the fence, and spaces at both ends are kept.
        const bool padded = !code.empty() && (code.front() == '`' || code.back() == '`' ||
                                              (code.front() == ' ' && code.back() == ' '));
        return padded ? fence + " " + code + " " + fence : fence + code + fence;
    }
    std::string Inline(const TLine& line, bool inCell) const {
        std::string plain;  // what the escaper weighs a mark against
        for (const auto& piece : line)
            if (!piece.formula) plain += piece.text;
        std::string text;
        for (const auto& piece : line)
            text += piece.formula ? Code(piece.text, inCell) : MarkdownText(piece.text, plain);
        return text;
    }
};

// A LaTeX document for pdflatex with the Russian setup; every formula in
// symbols, as a textbook sets it.
class TLatexRenderer : public TRenderer {
public:
    using TRenderer::TRenderer;

    void Begin(const TFrame& frame) {
        out_.Write(
            "\\documentclass[a4paper]{article}\n"
            // The PDF's text then copies out as the letters it shows.
            "\\IfFileExists{cmap.sty}{\\usepackage{cmap}}{}\n"
            "\\usepackage[T2A]{fontenc}\n"
            "\\usepackage[utf8]{inputenc}\n"
            "\\usepackage[russian]{babel}\n"
            "\\usepackage{array}\n"
            "\\usepackage{longtable}\n"
            // A line of digits or of a formula has few spaces to stretch,
            // and TeX would rather let it run past the margin.
            "\\setlength{\\emergencystretch}{3em}\n"
            // A heading or an opening sentence starts a new page when the
            // lines after it that it speaks of would not follow on its own.
            "\\makeatletter\n"
            "\\newcommand{\\keeplines}[1]{\\par\\begingroup\\dimen@=#1\\baselineskip\n"
            "\\vskip\\z@\\@plus\\dimen@\\penalty-100\\vskip\\z@\\@plus-\\dimen@\n"
            "\\vskip\\dimen@\\penalty9999\\vskip-\\dimen@\\vskip\\z@skip\\endgroup}\n"
            "\\makeatother\n");
        framed_ = true;
        // The minus of the classes' line of + and −.
        if (frame.minusSign) out_.Write("\\DeclareUnicodeCharacter{2212}{\\ensuremath{-}}\n");
        // The chart's crosses: the text font's "×" reads back from the PDF
        // as another letter.
        if (frame.timesSign) out_.Write("\\DeclareUnicodeCharacter{00D7}{\\ensuremath{\\times}}\n");
        out_.Write(
            "\\begin{document}\n"
            // A name may hold a quotation mark, which Russian typesetting
            // would read as the start of a shorthand.
            "\\shorthandoff{\"}\n"
            "\\section*{" +
            LatexText(frame.title) + "}\n");
    }
    void End() { out_.Write("\\end{document}\n"); }

    bool operator()(const THeading& h) {
        if (framed_) out_.Write("\\keeplines{" + std::to_string(3 + KeptLines(at + 1)) + "}\n");
        out_.Write("\\subsection*{" + LatexText(h.text) + "}\n");
        return false;
    }
    bool operator()(const TParagraph& p) {
        // After a heading its keep holds this one too: a page break here
        // would part the two.
        const bool afterHeading = at > 0 && std::holds_alternative<THeading>((*blocks)[at - 1]);
        if (framed_ && !afterHeading)
            if (const size_t lines = KeptLines(at))
                out_.Write("\\keeplines{" + std::to_string(lines) + "}\n");
        // A formula breaks only after its operators, with little room to
        // stretch around them: its lines are left ragged, never past the
        // margin, and broken after an operator as readily as at a space,
        // rather than leave a number alone on its line.
        size_t formulas = 0;
        for (const auto& piece : p.line)
            if (piece.formula) formulas += Width(piece);
        if (formulas > 50)
            out_.Write("{\\raggedright\\binoppenalty=0 \\relpenalty=0 " + Inline(p.line) +
                       "\\par}\n");
        else
            out_.Write(Inline(p.line) + "\n");
        return true;
    }
    bool operator()(const TTable& t) {
        if (t.marks) return Marks(t);
        std::vector<size_t> widths;
        for (const auto& h : t.header) widths.push_back(Columns(h));
        for (const auto& row : t.rows)
            for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], Width(row[i]));
        std::string spec = "|";
        for (const auto& column : ColumnSpecs(widths)) spec += column + "|";
        out_.Write("\\begin{longtable}{" + spec + "}\n\\hline\n");
        HeaderAndRows(t);
        out_.Write("\\hline\n\\end{longtable}\n");
        return true;
    }
    // Verbatim shows its lines as they are, no escape applies in it; the
    // triangle's digits and spaces are all it is given.
    bool operator()(const TPreformatted& p) {
        out_.Write("\\begin{verbatim}\n");
        for (const auto& line : p.lines) out_.Write(line + "\n");
        out_.Write("\\end{verbatim}\n");
        return true;
    }
    // The submaps side by side while they fit the line, each a tabular that
    // keeps together; a group's numbers stand small after each value.
    bool operator()(const TMap& m) {
        const size_t cols = m.colLabels.size();
        out_.Write("\\begin{flushleft}\n");
        for (size_t k = 0; k < m.maps.size(); ++k) {
            const auto& submap = m.maps[k];
            out_.Write("\\begin{tabular}[t]{r|" + Repeat("c", cols) + "|}\n");
            if (!submap.title.empty())
                out_.Write("\\multicolumn{" + std::to_string(cols + 1) + "}{l}{" +
                           Inline(submap.title) + ":} \\\\\n");
            std::string text;
            for (const auto& label : m.colLabels) text += " & " + LatexText(label);
            out_.Write(text + " \\\\\n\\cline{2-" + std::to_string(cols + 1) + "}\n");
            for (size_t r = 0; r < m.rowLabels.size(); ++r) {
                text = LatexText(m.rowLabels[r]);
                for (size_t c = 0; c < cols && r * cols + c < submap.cells.size(); ++c) {
                    const size_t at = r * cols + c;
                    text += " & " + LatexText(submap.cells[at]);
                    if (at >= submap.marks.size() || submap.marks[at].empty()) continue;
                    std::string marks;
                    for (int g : submap.marks[at])
                        marks += (marks.empty() ? "" : ",") + std::to_string(g);
                    text += "$_{" + marks + "}$";
                }
                out_.Write(text + " \\\\\n");
            }
            // Two to a line, as the window lays them out.
            out_.Write("\\cline{2-" + std::to_string(cols + 1) + "}\n\\end{tabular}" +
                       (k + 1 == m.maps.size() ? "\n"
                        : k % 2 == 0           ? "\\hspace{2em}\n"
                                               : "\n\n\\medskip\n"));
        }
        out_.Write("\\end{flushleft}\n");
        if (!m.legend.empty()) {
            out_.Write("\n");
            return (*this)(TTable{m.legendHeader, m.legend});
        }
        return true;
    }
    bool operator()(const TChain& c) {
        size_t formulas = 0, notes = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            formulas = std::max(formulas, (i ? 2 : 0) + Width(Formula(c.steps[i].formula)));
            if (i) notes = std::max(notes, Columns(c.steps[i].note) + 2);
        }
        std::string spec;
        for (const auto& column : ColumnSpecs({formulas, notes})) spec += column;
        out_.Write("\\begin{longtable}{" + spec + "}\n");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = c.steps[i];
            out_.Write((i ? "$=$\\nobreak\\ " : "") + SymbolText(step.formula, TMarkup::Latex) +
                       " & " + (i ? "(" + Breakable(step.note) + ")" : "") + " \\\\\n");
        }
        out_.Write("\\end{longtable}\n");
        return true;
    }
    bool operator()(const TTruthTableBlock& t) {
        WriteTable(
            *t.table, TFormat::Latex, out_,
            {.parts = t.parts, .notation = TNotation::Symbols, .fitLine = true, .sets = true});
        return true;
    }

private:
    // A longtable's header, repeated on each page, and its rows.
    void HeaderAndRows(const TTable& t) {
        std::string text;
        for (size_t i = 0; i < t.header.size(); ++i)
            text += (i ? " & " : "") + LatexText(t.header[i]);
        out_.Write(text + " \\\\\n\\hline\n\\endhead\n");
        for (const auto& row : t.rows) {
            text.clear();
            for (size_t i = 0; i < row.size(); ++i) text += (i ? " & " : "") + Inline({row[i]});
            out_.Write(text + " \\\\\n");
        }
    }

    // The lines a paragraph at `i` and the opening of the block it
    // introduces take, when that block is a table or a map; 0 otherwise.
    size_t KeptLines(size_t i) const {
        if (!blocks || i + 1 >= blocks->size()) return 0;
        const auto* p = std::get_if<TParagraph>(&(*blocks)[i]);
        if (!p) return 0;
        size_t columns = 0;
        for (const auto& piece : p->line) columns += Width(piece);
        // An A4 article's line holds some 80 characters.
        const size_t lines = columns / 80 + 1;
        const TBlock& next = (*blocks)[i + 1];
        if (const auto* map = std::get_if<TMap>(&next)) return lines + map->rowLabels.size() + 3;
        if (std::holds_alternative<TTable>(next) ||
            std::holds_alternative<TTruthTableBlock>(next) ||
            std::holds_alternative<TPreformatted>(next) || std::holds_alternative<TChain>(next))
            return lines + 4;
        return 0;
    }

    bool framed_ = false;

    // A chart of marks kept narrow, so that a block of its columns fits
    // the line as the text format's does.
    bool Marks(const TTable& t) {
        const std::string spec = "|l|" + Repeat("c|", t.header.size() - 1);
        out_.Write("\\begingroup\n\\setlength{\\tabcolsep}{3pt}\n\\begin{longtable}{" + spec +
                   "}\n\\hline\n");
        HeaderAndRows(t);
        out_.Write("\\hline\n\\end{longtable}\n\\endgroup\n");
        return true;
    }
    static std::string Inline(const TLine& line) {
        std::string text;
        for (const auto& piece : line)
            text += piece.formula ? SymbolText(piece.text, TMarkup::Latex) : Breakable(piece.text);
        return text;
    }
    // The columns a piece takes, each symbol one as in the text format.
    static size_t Width(const TPiece& piece) {
        return Columns(piece.formula ? SymbolText(piece.text) : piece.text);
    }
    // A word longer than a line, such as a value vector, would run past
    // the margin, since TeX breaks lines only at spaces and in math after
    // an operator: it may break after every few characters.
    static std::string Breakable(std::string_view utf8) {
        constexpr size_t kLongWord = 16, kEvery = 8;
        const auto starts = [&](size_t i) {
            return (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        };
        std::string text;
        size_t from = 0, at = 0;  // what is escaped so far; the place in the word
        bool longWord = false;
        for (size_t i = 0; i < utf8.size(); ++i) {
            if (!starts(i)) continue;
            if (utf8[i] == ' ') {
                at = 0;
                continue;
            }
            if (at == 0) {
                size_t length = 0;
                for (size_t j = i; j < utf8.size() && utf8[j] != ' '; ++j) length += starts(j);
                longWord = length > kLongWord;
            } else if (longWord && at % kEvery == 0) {
                text += LatexText(utf8.substr(from, i - from)) + "\\allowbreak{}";
                from = i;
            }
            ++at;
        }
        return text + LatexText(utf8.substr(from));
    }
    // A table's columns in LaTeX, from each one's widest cell in
    // characters. Each is as wide as its text while the table fits the
    // line; past that the widest share what the others leave and wrap
    // their text, so a long list of rows or a formula stays on the page.
    static std::vector<std::string> ColumnSpecs(const std::vector<size_t>& widths) {
        // An A4 article's line is 34.5 em; a character takes under 0.6 em
        // and a column's padding 1.25 em.
        constexpr double kLine = 34.5, kCharacter = 0.6, kPadding = 1.25;
        const double room = (kLine - kPadding * static_cast<double>(widths.size())) / kCharacter;
        std::vector<size_t> order(widths.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return widths[a] < widths[b]; });
        double left = room;
        size_t kept = 0, keptColumns = 0;
        for (size_t i : order) {
            const double share = left / static_cast<double>(order.size() - keptColumns);
            if (static_cast<double>(widths[i]) > share) break;
            left -= static_cast<double>(widths[i]);
            kept += widths[i];
            ++keptColumns;
        }
        std::vector<std::string> specs(widths.size(), "l");
        if (keptColumns == widths.size()) return specs;
        size_t wrapped = 0;
        for (size_t k = keptColumns; k < order.size(); ++k) wrapped += widths[order[k]];
        const auto others =
            static_cast<long>(std::ceil(kCharacter * static_cast<double>(kept) +
                                        kPadding * static_cast<double>(widths.size())));
        // Each in proportion to its text, which leaves none wider than it.
        for (size_t k = keptColumns; k < order.size(); ++k)
            specs[order[k]] =
                ">{\\raggedright\\arraybackslash\\hspace{0pt}}p{\\dimexpr(\\linewidth-" +
                std::to_string(others) + "em)*" + std::to_string(widths[order[k]]) + "/" +
                std::to_string(wrapped) + "\\relax}";
        return specs;
    }
};

// One self-contained HTML page, each block on lines of its own.
class THtmlRenderer : public TRenderer {
public:
    using TRenderer::TRenderer;

    void Begin(const TFrame& frame) {
        const std::string title = HtmlText(frame.title);
        out_.Write(
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>" +
            title + "</title>\n");
        out_.Write(frame.styleSheet);
        out_.Write("</head>\n<body>\n<h1>" + title + "</h1>\n");
    }
    void End() { out_.Write("</body>\n</html>\n"); }

    bool operator()(const THeading& h) {
        out_.Write("<h2>" + HtmlText(h.text) + "</h2>\n");
        return false;
    }
    bool operator()(const TParagraph& p) {
        out_.Write("<p>" + Inline(p.line) + "</p>\n");
        return false;
    }
    bool operator()(const TTable& t) {
        // Text alignment is inherited: the marks centred under their rows.
        std::string text = t.marks ? "<table class=\"chart\" style=\"text-align: center\">\n<tr>"
                                   : "<table>\n<tr>";
        for (const auto& h : t.header) text += "<th>" + HtmlText(h) + "</th>";
        out_.Write(text + "</tr>\n");
        for (const auto& row : t.rows) {
            text = "<tr>";
            for (const auto& cell : row) text += "<td>" + Inline({cell}) + "</td>";
            out_.Write(text + "</tr>\n");
        }
        out_.Write("</table>\n");
        return false;
    }
    bool operator()(const TPreformatted& p) {
        std::string text = "<pre>";
        for (size_t i = 0; i < p.lines.size(); ++i) text += (i ? "\n" : "") + HtmlText(p.lines[i]);
        out_.Write(text + "</pre>\n");
        return false;
    }
    // Each submap a table of cells of a fixed size, so that an SVG laid
    // over its cells outlines the groups where they stand; a reader with no
    // SVG keeps the marks in the cells and the legend.
    bool operator()(const TMap& m) {
        constexpr int kCell = 56, kHead = 26;
        const int rows = static_cast<int>(m.rowLabels.size());
        const int cols = static_cast<int>(m.colLabels.size());
        const std::string size = "width: " + std::to_string(kCell) + "px; ";
        const std::string cellStyle = size + "height: " + std::to_string(kCell) +
                                      "px; padding: 0; box-sizing: border-box; text-align: "
                                      "center; white-space: nowrap";
        const std::string headStyle = size + "height: " + std::to_string(kHead) +
                                      "px; padding: 0; box-sizing: border-box; border: none";
        out_.Write("<div class=\"kmaps\">\n");
        for (size_t k = 0; k < m.maps.size(); ++k) {
            const auto& submap = m.maps[k];
            // Two to a line, as the window lays them out.
            if (k % 2 == 0) out_.Write("<div>\n");
            out_.Write(
                "<div style=\"display: inline-block; vertical-align: top; margin: 0 2em 1em "
                "0\">\n");
            if (!submap.title.empty()) out_.Write("<p>" + Inline(submap.title) + ":</p>\n");
            out_.Write("<div style=\"position: relative\">\n");
            std::string text =
                "<table class=\"kmap\" style=\"border-collapse: separate; border-spacing: 0; "
                "table-layout: fixed; width: " +
                std::to_string(kCell * (cols + 1)) + "px\">\n<tr><th style=\"" + headStyle +
                "\"></th>";
            for (const auto& label : m.colLabels)
                text += "<th style=\"" + headStyle + "\">" + HtmlText(label) + "</th>";
            out_.Write(text + "</tr>\n");
            for (int r = 0; r < rows; ++r) {
                text = "<tr><th style=\"" + size + "height: " + std::to_string(kCell) +
                       "px; padding: 0; box-sizing: border-box; border: none\">" +
                       HtmlText(m.rowLabels[static_cast<size_t>(r)]) + "</th>";
                for (int c = 0; c < cols; ++c) {
                    const auto at = static_cast<size_t>(r * cols + c);
                    text += "<td style=\"" + cellStyle + "\">" +
                            (at < submap.cells.size() ? HtmlText(submap.cells[at]) : "");
                    if (at < submap.marks.size() && !submap.marks[at].empty()) {
                        // Under the value, small, clear of the outlines; read
                        // as text, as the other formats write it: "1 (1,2)".
                        text += " <br><span style=\"font-size: 75%\">(";
                        for (size_t i = 0; i < submap.marks[at].size(); ++i) {
                            const int g = submap.marks[at][i];
                            text += std::string(i ? "," : "") +
                                    "<span style=\"color: " + std::string(GroupColour(g)) + "\">" +
                                    std::to_string(g) + "</span>";
                        }
                        text += ")</span>";
                    }
                    text += "</td>";
                }
                out_.Write(text + "</tr>\n");
            }
            out_.Write("</table>\n");
            // A piece that goes on past an edge is drawn past it and clipped
            // there, which leaves its outline open on that side.
            const int width = kCell * cols, height = kCell * rows;
            text = "<svg width=\"" + std::to_string(width) + "\" height=\"" +
                   std::to_string(height) +
                   "\" style=\"position: absolute; left: " + std::to_string(kCell) +
                   "px; top: " + std::to_string(kHead) +
                   "px; overflow: hidden; pointer-events: none\">";
            for (const auto& o : m.outlines) {
                if (o.map != static_cast<int>(k)) continue;
                const int inset = 3 + (o.group - 1) % 4 * 4;
                const int left = o.col * kCell + (o.openLeft ? -kCell : inset);
                const int top = o.row * kCell + (o.openTop ? -kCell : inset);
                const int right = (o.col + o.cols) * kCell + (o.openRight ? kCell : -inset);
                const int bottom = (o.row + o.rows) * kCell + (o.openBottom ? kCell : -inset);
                const std::string colour(GroupColour(o.group));
                text += "\n<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) +
                        "\" width=\"" + std::to_string(right - left) + "\" height=\"" +
                        std::to_string(bottom - top) + "\" rx=\"12\" fill=\"" + colour +
                        "\" fill-opacity=\"0.1\" stroke=\"" + colour + "\" stroke-width=\"2.5\"/>";
            }
            out_.Write(text + "\n</svg>\n</div>\n</div>\n");
            if (k % 2 == 1 || k + 1 == m.maps.size()) out_.Write("</div>\n");
        }
        out_.Write("</div>\n");
        if (m.legend.empty()) return false;
        // The legend's numbers in their groups' colours, each beside a bar
        // of it, so that a reader finds the outline of each term.
        std::string text = "<table>\n<tr>";
        for (const auto& h : m.legendHeader) text += "<th>" + HtmlText(h) + "</th>";
        out_.Write(text + "</tr>\n");
        for (size_t i = 0; i < m.legend.size(); ++i) {
            const std::string colour(GroupColour(static_cast<int>(i) + 1));
            text = "<tr>";
            for (size_t c = 0; c < m.legend[i].size(); ++c)
                text += c == 0 ? "<td style=\"border-left: 8px solid " + colour +
                                     "; color: " + colour + "; font-weight: bold\">" +
                                     Inline({m.legend[i][c]}) + "</td>"
                               : "<td>" + Inline({m.legend[i][c]}) + "</td>";
            out_.Write(text + "</tr>\n");
        }
        out_.Write("</table>\n");
        return false;
    }
    bool operator()(const TChain& c) {
        out_.Write("<table class=\"laws\">\n");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& step = c.steps[i];
            out_.Write("<tr><td>" + std::string(i ? "= " : "") + Formula(step.formula) +
                       "</td><td>" + (i ? "(" + HtmlText(step.note) + ")" : "") + "</td></tr>\n");
        }
        out_.Write("</table>\n");
        return false;
    }
    bool operator()(const TTruthTableBlock& t) {
        WriteTable(*t.table, TFormat::Html, out_,
                   {.parts = t.parts, .notation = notation_, .sets = true});
        return false;
    }

private:
    std::string Formula(const std::string& language) const {
        return notation_ == TNotation::Symbols ? SymbolText(language, TMarkup::Html)
                                               : HtmlText(language);
    }
    std::string Inline(const TLine& line) const {
        std::string text;
        for (const auto& piece : line)
            text += piece.formula ? Formula(piece.text) : HtmlText(piece.text);
        return text;
    }
};

template <class TFormatRenderer>
void Render(const TDocument& document, TNotation notation, TOutput& out, const TFrame* frame) {
    TFormatRenderer renderer(notation, out);
    if (frame) renderer.Begin(*frame);
    for (size_t i = 0; i < document.blocks.size(); ++i) {
        renderer.blocks = &document.blocks;
        renderer.at = i;
        const bool spaced = std::visit(renderer, document.blocks[i]);
        if (spaced && (document.blankAfterLast || i + 1 < document.blocks.size())) out.Write("\n");
    }
    if (frame) renderer.End();
}

}  // namespace

std::string HtmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // A line break or tab inside a name must not vanish into a space.
                if (IsControl(c))
                    out += ControlText(static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    return out;
}

std::string LatexText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (utf8.substr(i, kNumero.size()) == kNumero) {
            out += "\\textnumero{}";
            i += kNumero.size() - 1;
            continue;
        }
        // TeX sets "--" as a dash, and two commas as one mark.
        if (i > 0 && utf8[i - 1] == c && (c == '-' || c == ',')) out += "{}";
        switch (c) {
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
            case '{':
            case '}':
                out += '\\';
                out += c;
                break;
            // These have no one-character escape, and < > | print as other
            // glyphs in the default font encoding.
            case '\\':
                out += "\\textbackslash{}";
                break;
            case '~':
                out += "\\textasciitilde{}";
                break;
            case '^':
                out += "\\textasciicircum{}";
                break;
            case '<':
                out += "\\textless{}";
                break;
            case '>':
                out += "\\textgreater{}";
                break;
            case '|':
                out += "\\textbar{}";
                break;
            // A text font sets these as quotation marks, which is also how
            // the PDF's text copies them out.
            case '`':
                out += "\\textasciigrave{}";
                break;
            case '\'':
                out += "\\textquotesingle{}";
                break;
            default:
                if (IsControl(c))  // its letter may itself be \ ^ or _
                    out += "\\textasciicircum{}" +
                           LatexText(ControlText(static_cast<unsigned char>(c)).substr(1));
                else
                    out += c;
        }
    }
    return out;
}

std::string MarkdownText(std::string_view utf8, std::string_view line) {
    if (line.empty()) line = utf8;
    const bool stars = MayPair(line, '*'), underscores = MayPair(line, '_'),
               tildes = MayPair(line, '~');
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const char next = i + 1 < utf8.size() ? utf8[i + 1] : '\0';
        const bool escaped =
            c == '\\' || c == '`' || c == '[' || c == '<' || c == '|' || (c == '*' && stars) ||
            (c == '_' && underscores) || (c == '~' && tildes) ||
            // "&" before a letter or "#" may start a character reference.
            (c == '&' &&
             (next == '#' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')));
        if (escaped) out += '\\';
        if (IsControl(c)) {
            // Shown as in a code span, ^X; a line break would end the
            // paragraph or the row. The letter may be \ [ ] ^ _ or ?, so
            // it is escaped as any punctuation may be.
            const std::string shown = ControlText(static_cast<unsigned char>(c));
            out += shown[0];
            if (std::ispunct(static_cast<unsigned char>(shown[1]))) out += '\\';
            out += shown[1];
        } else {
            out += c;
        }
    }
    return out;
}

void WriteDocument(const TDocument& document, TDocumentFormat format, TNotation notation,
                   TOutput& out, const TFrame* frame) {
    switch (format) {
        case TDocumentFormat::Text:
            return Render<TTextRenderer>(document, notation, out, frame);
        case TDocumentFormat::Markdown:
            return Render<TMarkdownRenderer>(document, notation, out, frame);
        case TDocumentFormat::Latex:
            return Render<TLatexRenderer>(document, notation, out, frame);
        case TDocumentFormat::Html:
            return Render<THtmlRenderer>(document, notation, out, frame);
    }
}

std::string DocumentText(const TDocument& document, TDocumentFormat format, TNotation notation,
                         const TFrame* frame) {
    std::string text;
    TOutput out([&](const char* data, size_t size) {
        text.append(data, size);
        return static_cast<ssize_t>(size);
    });
    WriteDocument(document, format, notation, out, frame);
    out.Flush();
    return text;
}

}  // namespace tavrel::writers
