/*
 * Turns a truth table and the field's expression into a solution source, works a solution out of
 * it for the chosen sections, notation and Zhegalkin method, and writes the result as bytes or to
 * a file. BuildSolution keeps an HTML rendering beside the worked result. SolutionBytes and
 * SaveSolution write that same worked result again in any format that SolutionFormats lists.
 */
#include "ui/TSolutionDocument.h"

#include <algorithm>
#include <string>

#include "engine/Cp1251.h"
#include "engine/VarOrder.h"
#include "ui/TTableExport.h"
#include "writers/Output.h"

namespace tavrel {

std::optional<TSolutionSource> SolutionSourceOf(std::shared_ptr<const TTruthTable> table,
                                                const QString& expression,
                                                const std::vector<std::string>& order) {
    if (!table) return std::nullopt;
    std::optional<analysis::TFunction> function = analysis::FunctionOf(*table);
    // No source is given when the table yields no function or has more variables than
    // kMaxSolutionVars.
    if (!function || function->n > analysis::kMaxSolutionVars) return std::nullopt;
    TSolutionSource source;
    source.From.table = std::move(table);
    source.From.function = analysis::TPartialFunction{std::move(*function), {}};
    // The table was built from the field's text, so the codec takes it.
    std::string text;
    TCodecError error;
    // An empty expression, or one the codec rejects, leaves the formula, expression and order
    // unset, though the source still carries the table's function. A formula is kept only when
    // FormulaInOrder parses the text against the table's variable names.
    if (!expression.isEmpty() && Utf8ToCp1251(expression.toStdString(), text, error)) {
        if (auto formula = FormulaInOrder(text, source.From.table->VarNames()))
            source.From.formula = std::make_shared<const TFormula>(std::move(*formula));
        source.From.expression = std::move(text);
        source.From.order = order;
    }
    source.Applicable =
        analysis::ApplicableSections(source.From.function, source.From.formula != nullptr);
    return source;
}

TSolutionDocument BuildSolution(const TSolutionSource& source,
                                std::vector<analysis::TSection> sections,
                                writers::TNotation notation, analysis::TZhegalkinMethod method) {
    TSolutionDocument document;
    document.Notation = notation;
    document.Worked = analysis::SolutionOf(source.From, std::move(sections), method);
    // The HTML is written once here from the worked result, so changing Notation afterwards does
    // not rewrite it.
    document.Html = QString::fromUtf8(SolutionBytes(document, writers::TDocumentFormat::Html));
    return document;
}

QByteArray SolutionBytes(const TSolutionDocument& document, writers::TDocumentFormat format) {
    return WrittenBytes([&](writers::TOutput& out) {
        writers::WriteSolution(document.Worked, document.Notation, format, out);
    });
}

const std::vector<TSolutionFormat>& SolutionFormats() {
    // Each entry pairs a document format with its file-dialog filter and its file extension.
    static const std::vector<TSolutionFormat> formats = {
        {writers::TDocumentFormat::Html, QStringLiteral("HTML (*.html *.htm)"),
         QStringLiteral("html")},
        {writers::TDocumentFormat::Markdown, QStringLiteral("Markdown (*.md)"),
         QStringLiteral("md")},
        {writers::TDocumentFormat::Latex, QStringLiteral("LaTeX (*.tex)"), QStringLiteral("tex")},
        {writers::TDocumentFormat::Text, QStringLiteral("Текст (*.txt)"), QStringLiteral("txt")},
    };
    return formats;
}

bool SaveSolution(const TSolutionDocument& document, writers::TDocumentFormat format,
                  const QString& path, QString& error) {
    // Writes the same content as SolutionBytes but straight to the path; a failure returns false
    // and leaves its message in error.
    return SaveWritten(
        path, QStringLiteral("решение"),
        [&](writers::TOutput& out) {
            writers::WriteSolution(document.Worked, document.Notation, format, out);
        },
        error);
}

}  // namespace tavrel
