#pragma once

// The documents written for a reader, the solution and the chain of laws:
// blocks built once, then written by the renderer of one format. A renderer
// writes every piece of text through its format's one escaper, so that
// whatever a name holds reaches the reader as it was typed; the expression
// language's formulas go through the notation.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Parts.h"
#include "engine/TruthTable.h"
#include "writers/Notation.h"
#include "writers/Output.h"

namespace tavrel::writers {

// Plain text for a terminal, Markdown, a whole LaTeX document, or one
// self-contained HTML page that the window's rich text can show.
enum class TDocumentFormat { Text, Markdown, Latex, Html };

// A run of text in a line: the document's own words, or a formula or name
// in the expression language, which each format writes in its own way.
struct TPiece {
    std::string text;
    bool formula = false;
};
inline TPiece Plain(std::string text) { return {std::move(text), false}; }
inline TPiece Formula(std::string language) { return {std::move(language), true}; }
using TLine = std::vector<TPiece>;

struct THeading {
    std::string text;
};
struct TParagraph {
    TLine line;
};
// A header of the document's words over rows of cells. A chart of marks
// has its first column of names and the rest narrow, each mark centred.
struct TTable {
    std::vector<std::string> header;
    std::vector<TLine> rows;
    bool marks = false;
};
// Lines kept as they are, in a fixed-width font.
struct TPreformatted {
    std::vector<std::string> lines;
};
// The Karnaugh map: one or more grids of values with a label at each row
// and column, each cell marked with the numbers of the groups over it, and
// the legend that names each group. HTML outlines each group in its colour
// too; the other formats have the marks alone.
struct TMap {
    std::vector<std::string> rowLabels, colLabels;
    struct TSubmap {
        TLine title;                     // which values of the other variables; none for one map
        std::vector<std::string> cells;  // row-major
        std::vector<std::vector<int>> marks;  // row-major, group numbers from 1
    };
    std::vector<TSubmap> maps;
    // A group's part inside one submap, in cells; an open side goes on past
    // the edge of the submap, round to its other side.
    struct TOutline {
        int group = 1, map = 0, row = 0, col = 0, rows = 1, cols = 1;
        bool openTop = false, openBottom = false, openLeft = false, openRight = false;
    };
    std::vector<TOutline> outlines;
    std::vector<std::string> legendHeader;  // its first column the group's number
    std::vector<TLine> legend;
};
// A list of formulas, each after the first equal to the one before by the
// law its note names: the chain of laws as a student copies it.
struct TChain {
    struct TStep {
        std::string formula;
        std::string note;
    };
    std::vector<TStep> steps;
};
// The truth table, as the table writer lays it out in the nearest format.
struct TTruthTableBlock {
    const TTruthTable* table = nullptr;
    TPartColumns* parts = nullptr;  // made a block of rows at a time
};

using TBlock =
    std::variant<THeading, TParagraph, TTable, TPreformatted, TMap, TChain, TTruthTableBlock>;

// What a document standing alone has around its blocks.
struct TFrame {
    std::string title;            // the first heading; the HTML page's title too
    std::string textTitle;        // the text format's first line; none when empty
    std::string_view styleSheet;  // a block of the HTML head
    bool minusSign = false;       // LaTeX: "−" in the text is set as a minus
    bool timesSign = false;       // LaTeX: "×" in the text is set as the math cross
};

struct TDocument {
    std::vector<TBlock> blocks;
    // A blank line follows every block where the format parts blocks with
    // one; a chain of laws ends close on its last line.
    bool blankAfterLast = true;

    void Heading(std::string text) { blocks.emplace_back(THeading{std::move(text)}); }
    void Paragraph(TLine line) { blocks.emplace_back(TParagraph{std::move(line)}); }
    void Paragraph(std::string text) { Paragraph(TLine{Plain(std::move(text))}); }
    void Table(std::vector<std::string> header, std::vector<TLine> rows, bool marks = false) {
        blocks.emplace_back(TTable{std::move(header), std::move(rows), marks});
    }
    template <class TBlockType>
    void Add(TBlockType block) {
        blocks.emplace_back(std::move(block));
    }
};

// The blocks alone, as a part of a larger text; with a frame, a whole
// document: the LaTeX and HTML ones compile and open by themselves.
void WriteDocument(const TDocument& document, TDocumentFormat format, TNotation notation,
                   TOutput& out, const TFrame* frame = nullptr);
std::string DocumentText(const TDocument& document, TDocumentFormat format, TNotation notation,
                         const TFrame* frame = nullptr);

// The one escaper of each format, for any text outside a formula's markup.
// HTML: & < > " ' as references, a control character as ^X. LaTeX: each
// character prints as itself, "--" stays two hyphens and a name cannot
// reach a command; "№" is \textnumero. Markdown: every character that could
// open code, a link, raw HTML, a reference or a table's cell is escaped, and
// * _ ~ where `line`, the whole line of text the piece stands in (the piece
// itself when empty), holds another to pair with; a control character is
// ^X, as a formula's code span shows it.
std::string HtmlText(std::string_view utf8);
std::string LatexText(std::string_view utf8);
std::string MarkdownText(std::string_view utf8, std::string_view line = {});

}  // namespace tavrel::writers
