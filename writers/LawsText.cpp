/*
 * Turns a chain of law steps into a TChain block and renders it through DocumentText in three
 * ways: as a bare block, as a framed document with a closing line, or as the plain-text proof that
 * two expressions are equivalent. ShowsSigns decides from the format and notation whether the
 * student's own signs appear. ShownSteps then picks each step's formula and gets its note from
 * LawNote. Both documents built here end without a blank line after their last block.
 */
#include "writers/LawsText.h"

#include "writers/Document.h"

namespace tavrel::writers {

namespace {

// 2, 3, 4 раза; 5 раз; 22 раза; 12 раз.
std::string Times(int n) {
    // Russian counting form: units 2 to 4 take "раза" unless n % 100 is 12 to 14. So 22 gives "22
    // раза", while 12 and 5 give "раз".
    const int tens = n % 100, units = n % 10;
    const bool few = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
    return std::to_string(n) + (few ? " раза" : " раз");
}

TChain ChainOf(const analysis::TLawChain& chain, TDocumentFormat format, TNotation notation) {
    return TChain{ShownSteps(chain, ShowsSigns(format, notation))};
}

}  // namespace

bool ShowsSigns(TDocumentFormat format, TNotation notation) {
    return notation == TNotation::Symbols || format == TDocumentFormat::Latex;
}

std::vector<TChain::TStep> ShownSteps(const analysis::TLawChain& chain, bool signs) {
    std::vector<TChain::TStep> steps;
    for (size_t i = 0; i < chain.steps.size(); ++i) {
        const analysis::TLawStep& step = chain.steps[i];
        // Without signs the definition step is dropped. The empty note still goes by the step's
        // index in the full chain, so it is given only to step 0.
        if (step.law == analysis::kDefinitionLaw && !signs) continue;
        // The signed formula is used only when signs are shown and the step has one; otherwise the
        // plain formula stands.
        const bool own = signs && !step.signedFormula.empty();
        steps.push_back({own ? step.signedFormula : step.formula, i ? LawNote(step) : ""});
    }
    return steps;
}

std::string LawNote(const analysis::TLawStep& step) {
    std::string note = analysis::LawName(step.law, step.contradiction);
    // A definition step names what it defines and never carries a count.
    if (step.law == analysis::kDefinitionLaw) return note + " " + step.defined;
    if (step.count > 1) note += ", " + Times(step.count);
    return note;
}

std::string LawClosing(const analysis::TLawChain& chain, analysis::TLawTarget target) {
    // A constant is every normal form at once: the verdict is what the
    // exercise asked.
    if (chain.constant == 1) return "Формула тождественно истинна.";
    if (chain.constant == 0) return "Формула тождественно ложна.";
    const char* form = target == analysis::TLawTarget::MinimalDnf ? "минимальная ДНФ"
                       : target == analysis::TLawTarget::MinimalCnf ? "минимальная КНФ"
                                                                    : "сокращённая ДНФ";
    return std::string("Получена ") + form +
           ", литералов в ней: " + std::to_string(chain.literals) + ".";
}

std::string LawChainBlock(const analysis::TLawChain& chain, TDocumentFormat format,
                          TNotation notation) {
    TDocument document;
    document.Add(ChainOf(chain, format, notation));
    // No blank line follows the chain, so LawProofText can put its next label right after it.
    document.blankAfterLast = false;
    return DocumentText(document, format, notation);
}

std::string LawChainDocument(const analysis::TLawChain& chain, analysis::TLawTarget target,
                             TDocumentFormat format, TNotation notation) {
    TDocument document;
    document.Add(ChainOf(chain, format, notation));
    document.Paragraph(LawClosing(chain, target));
    document.blankAfterLast = false;
    const TFrame frame{"Упрощение по законам", "", "", false};
    return DocumentText(document, format, notation, &frame);
}

std::string LawProofText(const analysis::TLawChain& first, const analysis::TLawChain& second,
                         TNotation notation) {
    return "ВЫРАЖЕНИЕ:\n" + LawChainBlock(first, TDocumentFormat::Text, notation) +
           "ВЫРАЖЕНИЕ2:\n" + LawChainBlock(second, TDocumentFormat::Text, notation) +
           "Обе формулы приводятся к одной сокращённой ДНФ, поэтому они равносильны.\n";
}

}  // namespace tavrel::writers
