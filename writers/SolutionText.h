#pragma once

// The solution document: each section's working laid out for a student, in
// plain text for a terminal, Markdown, a whole LaTeX document, or one
// self-contained HTML page that the window's rich text can show. Russian,
// UTF-8, a heading per section in the order of TSection.

#include <vector>

#include "analysis/Solution.h"
#include "writers/Document.h"
#include "writers/Notation.h"
#include "writers/Output.h"

namespace tavrel::writers {

// The sections of the worked solution, in the document's order, its
// formulas in the notation.
void WriteSolution(const analysis::TWorkedSolution& worked, TNotation notation,
                   TDocumentFormat format, TOutput& out);

// The style sheet of the HTML document, a block of its head as written.
extern const char* const kSolutionStyleSheet;

// The text format breaks its paragraphs at spaces within this many columns
// and spaces the triangle out only while it fits; a table is as wide as its
// longest cells, which a prime's list of rows can make wider.
inline constexpr int kSolutionTextColumns = 100;

}  // namespace tavrel::writers
