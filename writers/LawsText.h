#pragma once

// A chain of the laws as a student copies it: the expression, then each
// formula with the law that gave it beside it, then the form reached.

#include <string>

#include "analysis/Laws.h"
#include "writers/Notation.h"
#include "writers/SolutionText.h"

namespace tavrel::writers {

// "закон де Моргана" or "закон де Моргана, 2 раза".
std::string LawNote(const analysis::TLawStep& step);

// Whether a chain shows the student's own ⊕ | ↓: in symbols, and in LaTeX,
// which sets every formula in symbols. The language's words write them by
// their definitions, so there the first formula already is what the
// definition step gives, and that step is left out.
bool ShowsSigns(TDocumentFormat format, TNotation notation);
// The steps shown, each formula in the language (with those signs when
// `signs`) and its note, empty for the first.
std::vector<TChain::TStep> ShownSteps(const analysis::TLawChain& chain, bool signs);
// The closing line: which form the chain reached and its literal count, or
// that the expression is identically true or false.
std::string LawClosing(const analysis::TLawChain& chain, analysis::TLawTarget target);

// The chain alone, as a block of a larger document (no preamble): text
// lines, a Markdown list, a LaTeX tabular, an HTML table.
std::string LawChainBlock(const analysis::TLawChain& chain, TDocumentFormat format,
                          TNotation notation = TNotation::Words);

// A whole document: the chain and its closing line; LaTeX and HTML stand
// alone.
std::string LawChainDocument(const analysis::TLawChain& chain, analysis::TLawTarget target,
                             TDocumentFormat format, TNotation notation = TNotation::Words);

// Two equivalent expressions, each brought to its сокращённая ДНФ: both
// chains as text and the sentence that the common form proves them
// equivalent. Both chains must be ok.
std::string LawProofText(const analysis::TLawChain& first, const analysis::TLawChain& second,
                         TNotation notation = TNotation::Words);

}  // namespace tavrel::writers
