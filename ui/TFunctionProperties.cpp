#include "ui/TFunctionProperties.h"

#include <future>
#include <string>

#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "engine/Cp1251.h"
#include "writers/Notation.h"

namespace tavrel {

namespace {

// The report as one text, and where in it the analysis put each witness row.
struct TMarkedReport {
    std::string Text;  // UTF-8
    struct TPlace {
        size_t Byte = 0, Length = 0;
        int64_t Row = 0;
    };
    std::vector<TPlace> Rows;  // in the order of the text
};

// The places as characters of the text once it is a QString. The stretches
// between rows are whole characters: a row is ASCII digits.
std::vector<TReportRowLink> RowLinks(const TMarkedReport& report) {
    std::vector<TReportRowLink> links;
    qsizetype at = 0;
    size_t from = 0;
    for (const TMarkedReport::TPlace& place : report.Rows) {
        at += QString::fromUtf8(report.Text.data() + from, qsizetype(place.Byte - from)).size();
        links.push_back({at, qsizetype(place.Length), place.Row});
        from = place.Byte;
    }
    return links;
}

}  // namespace

TReportText WrittenReport(const TReportSource& source, writers::TNotation notation) {
    TMarkedReport report;
    analysis::TReportSink sink{[&report](std::string_view piece) { report.Text.append(piece); },
                               [&report](int64_t row) {
                                   const std::string digits = std::to_string(row);
                                   report.Rows.push_back({report.Text.size(), digits.size(), row});
                                   report.Text += digits;
                               }};
    if (notation == writers::TNotation::Symbols)
        sink.formula = [](std::string_view text) { return writers::SymbolText(text); };
    analysis::WriteSummary(
        source.Function, source.Summary, sink,
        "Вектор значений — это столбец F: «Сохранить таблицу...» записывает его в файл.");
    return {QString::fromStdString(report.Text), RowLinks(report)};
}

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression,
                                       writers::TNotation notation) {
    TFunctionProperties properties;
    properties.Expression = expression;
    std::optional<analysis::TFunction> function = analysis::FunctionOf(table);
    if (!function) {
        properties.Report = QStringLiteral("В столбце значений не только 0 и 1.");
        return properties;
    }
    // The window shows the report the command-line tool prints, long forms
    // left out above the same number of variables; only the way to get them
    // differs. The field's text was built, so the codec takes it.
    std::string text;
    TCodecError error;
    std::optional<TFormula> formula;
    if (Utf8ToCp1251(expression.toStdString(), text, error)) formula = FormulaOf(text);
    auto source = std::make_shared<TReportSource>();
    source->Summary = analysis::Summarize(
        *function, false, std::optional<const TFormula*>(formula ? &*formula : nullptr));
    source->Function = std::move(*function);
    TReportText report = WrittenReport(*source, notation);
    properties.Report = std::move(report.Report);
    properties.RowLinks = std::move(report.RowLinks);
    const analysis::TFunction& f = source->Function;
    const analysis::TSummary& summary = source->Summary;
    if (f.n >= analysis::TKarnaughLayout::kMinVars && f.n <= analysis::TKarnaughLayout::kMaxVars) {
        if (summary.minDnf) properties.Groups = summary.minDnf->terms;
        // A constant has no terms, but the map of TRUE is one whole group.
        if (summary.kind == analysis::TClass::Tautology) properties.Groups = {analysis::TCube{}};
        properties.Function = f;
    }
    properties.ReportSource = std::move(source);
    return properties;
}

TFunctionProperties FunctionProperties(std::shared_ptr<const TTruthTable> table,
                                       const QString& expression, writers::TNotation notation) {
    // The solution and the report share nothing but the table; worked out
    // side by side, the window waits for the longer of the two, not both.
    struct TSolved {
        std::optional<TSolutionSource> Source;
        std::optional<TSolutionDocument> Document;
    };
    std::future<TSolved> solving = std::async(std::launch::async, [table, expression, notation] {
        TSolved solved;
        solved.Source = SolutionSourceOf(table, expression);
        if (solved.Source)
            solved.Document = BuildSolution(*solved.Source, solved.Source->Applicable, notation);
        return solved;
    });
    TFunctionProperties properties = FunctionProperties(*table, expression, notation);
    TSolved solved = solving.get();
    if (solved.Source) {
        properties.Solution = std::move(solved.Document);
        properties.SolutionSource =
            std::make_shared<const TSolutionSource>(std::move(*solved.Source));
    }
    return properties;
}

}  // namespace tavrel
