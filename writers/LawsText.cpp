#include "writers/LawsText.h"

#include "writers/TableWriter.h"

namespace tavrel::writers {

namespace {

// 2, 3, 4 раза; 5 раз; 22 раза; 12 раз.
std::string Times(int n) {
    const int tens = n % 100, units = n % 10;
    const bool few = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
    return std::to_string(n) + (few ? " раза" : " раз");
}

std::string Formula(const std::string& language, TDocumentFormat format, TNotation notation) {
    switch (format) {
        case TDocumentFormat::Latex:
            return SymbolText(language, TMarkup::Latex);
        case TDocumentFormat::Html:
            return notation == TNotation::Symbols ? SymbolText(language, TMarkup::Html)
                                                  : EscapedCell(language, TFormat::Html);
        case TDocumentFormat::Markdown:
            return "`" + InNotation(language, notation) + "`";
        case TDocumentFormat::Text:
            break;
    }
    return InNotation(language, notation);
}

}  // namespace

std::string LawNote(const analysis::TLawStep& step) {
    std::string note = analysis::LawName(step.law);
    if (step.count > 1) note += ", " + Times(step.count);
    return note;
}

std::string LawClosing(const analysis::TLawChain& chain, analysis::TLawTarget target) {
    const char* form = target == analysis::TLawTarget::MinimalDnf ? "минимальная ДНФ"
                       : target == analysis::TLawTarget::MinimalCnf ? "минимальная КНФ"
                                                                    : "сокращённая ДНФ";
    return std::string("Получена ") + form +
           ", литералов в ней: " + std::to_string(chain.literals) + ".";
}

std::string LawChainBlock(const analysis::TLawChain& chain, TDocumentFormat format,
                          TNotation notation) {
    std::string out;
    if (format == TDocumentFormat::Latex) out += "\\begin{tabular}{ll}\n";
    if (format == TDocumentFormat::Html) out += "<table class=\"laws\">\n";
    for (size_t i = 0; i < chain.steps.size(); ++i) {
        const auto& step = chain.steps[i];
        const std::string formula = Formula(step.formula, format, notation);
        const std::string note = i ? LawNote(step) : std::string();
        switch (format) {
            case TDocumentFormat::Text:
                out += (i ? "= " : "") + formula + (i ? "   (" + note + ")" : "") + "\n";
                break;
            case TDocumentFormat::Markdown:
                out += (i ? "- = " : "- ") + formula + (i ? " — " + note : "") + "\n";
                break;
            case TDocumentFormat::Latex:
                out += (i ? "$=$ " : "") + formula + " & " +
                       (i ? "(" + EscapedCell(note, TFormat::Latex) + ")" : "") + " \\\\\n";
                break;
            case TDocumentFormat::Html:
                out += "<tr><td>" + std::string(i ? "= " : "") + formula + "</td><td>" +
                       (i ? "(" + EscapedCell(note, TFormat::Html) + ")" : "") + "</td></tr>\n";
                break;
        }
    }
    if (format == TDocumentFormat::Latex) out += "\\end{tabular}\n";
    if (format == TDocumentFormat::Html) out += "</table>\n";
    return out;
}

std::string LawChainDocument(const analysis::TLawChain& chain, analysis::TLawTarget target,
                             TDocumentFormat format, TNotation notation) {
    const std::string closing = LawClosing(chain, target);
    const std::string block = LawChainBlock(chain, format, notation);
    switch (format) {
        case TDocumentFormat::Text:
            return block + closing + "\n";
        case TDocumentFormat::Markdown:
            return "# Упрощение по законам\n\n" + block + "\n" + closing + "\n";
        case TDocumentFormat::Latex:
            return "\\documentclass[a4paper]{article}\n"
                   "\\usepackage[T2A]{fontenc}\n"
                   "\\usepackage[utf8]{inputenc}\n"
                   "\\usepackage[russian]{babel}\n"
                   "\\begin{document}\n"
                   "\\shorthandoff{\"}\n"
                   "\\section*{Упрощение по законам}\n" +
                   block + "\n" + EscapedCell(closing, TFormat::Latex) + "\n\\end{document}\n";
        case TDocumentFormat::Html:
            return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<title>Упрощение по законам</title>\n</head>\n<body>\n"
                   "<h1>Упрощение по законам</h1>\n" +
                   block + "<p>" + EscapedCell(closing, TFormat::Html) + "</p>\n</body>\n</html>\n";
    }
    return block;
}

std::string LawProofText(const analysis::TLawChain& first, const analysis::TLawChain& second) {
    return "ВЫРАЖЕНИЕ:\n" + LawChainBlock(first, TDocumentFormat::Text) + "ВЫРАЖЕНИЕ2:\n" +
           LawChainBlock(second, TDocumentFormat::Text) +
           "Обе формулы приводятся к одной сокращённой ДНФ, поэтому они равносильны.\n";
}

}  // namespace tavrel::writers
