#include "ui/TSolutionDocument.h"

#include <algorithm>
#include <string>

#include "analysis/Laws.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "engine/VarOrder.h"
#include "ui/TTableExport.h"
#include "writers/Output.h"

namespace tavrel {

namespace {

// Writes the document as the tool does: the parts' columns only when the
// table section shows a table and their header is not huge.
void WriteDocument(const TSolutionSource& source, const TSolutionDocument& document,
                   writers::TDocumentFormat format, writers::TOutput& out) {
    std::optional<TPartColumns> parts;
    if (source.Formula && source.Function.f.n <= analysis::kSolutionTableVars &&
        TPartColumns::HeaderBytes(*source.Formula) <= kWorkingTextLimit)
        parts.emplace(*source.Formula);
    writers::WriteSolution({&document.Solution, document.Sections, source.Table.get(),
                            parts ? &*parts : nullptr, document.Notation},
                           format, out);
}

}  // namespace

std::optional<TSolutionSource> SolutionSourceOf(std::shared_ptr<const TTruthTable> table,
                                                const QString& expression,
                                                const std::vector<std::string>& order) {
    if (!table) return std::nullopt;
    std::optional<analysis::TFunction> function = analysis::FunctionOf(*table);
    if (!function || function->n > analysis::kMaxSolutionVars) return std::nullopt;
    TSolutionSource source;
    source.Table = std::move(table);
    source.Function = analysis::TPartialFunction{std::move(*function), {}};
    // The table was built from the field's text, so the codec takes it.
    std::string text;
    TCodecError error;
    if (!expression.isEmpty() && Utf8ToCp1251(expression.toStdString(), text, error)) {
        source.Formula = FormulaInOrder(text, source.Table->VarNames());
        // One line, as the tool reads its argument.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        source.Text = std::move(text);
        source.Order = order;
    }
    source.Applicable = analysis::ApplicableSections(source.Function, source.Formula.has_value());
    return source;
}

TSolutionDocument BuildSolution(const TSolutionSource& source,
                                std::vector<analysis::TSection> sections,
                                writers::TNotation notation) {
    TSolutionDocument document;
    document.Notation = notation;
    document.Solution = analysis::Solve(source.Function, sections);
    if (source.Formula &&
        std::find(sections.begin(), sections.end(), analysis::TSection::Laws) != sections.end())
        document.Solution.laws = analysis::LawChain(source.Text, analysis::TLawTarget::MinimalDnf,
                                                    source.Order.empty() ? nullptr : &source.Order);
    document.Sections = std::move(sections);
    document.Html =
        QString::fromUtf8(SolutionBytes(source, document, writers::TDocumentFormat::Html));
    return document;
}

QByteArray SolutionBytes(const TSolutionSource& source, const TSolutionDocument& document,
                         writers::TDocumentFormat format) {
    return WrittenBytes(
        [&](writers::TOutput& out) { WriteDocument(source, document, format, out); });
}

const std::vector<TSolutionFormat>& SolutionFormats() {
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

bool SaveSolution(const TSolutionSource& source, const TSolutionDocument& document,
                  writers::TDocumentFormat format, const QString& path, QString& error) {
    return SaveWritten(
        path, QStringLiteral("решение"),
        [&](writers::TOutput& out) { WriteDocument(source, document, format, out); }, error);
}

}  // namespace tavrel
