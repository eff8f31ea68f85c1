#include "ui/TFunctionProperties.h"

#include <bit>
#include <numeric>
#include <string>

#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "engine/Cp1251.h"
#include "engine/VarOrder.h"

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
std::vector<TFunctionProperties::TRowLink> RowLinks(const TMarkedReport& report) {
    std::vector<TFunctionProperties::TRowLink> links;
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

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression) {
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
    if (Utf8ToCp1251(expression.toStdString(), text, error))
        formula = FormulaInOrder(text, table.VarNames());
    const analysis::TSummary summary = analysis::Summarize(
        *function, false, std::optional<const TFormula*>(formula ? &*formula : nullptr));
    TMarkedReport report;
    const analysis::TReportSink sink{
        [&report](std::string_view piece) { report.Text.append(piece); },
        [&report](int64_t row) {
            const std::string digits = std::to_string(row);
            report.Rows.push_back({report.Text.size(), digits.size(), row});
            report.Text += digits;
        }};
    analysis::WriteSummary(
        *function, summary, sink,
        "Вектор значений — это столбец F: «Сохранить таблицу...» записывает его в файл.");
    properties.Report = QString::fromStdString(report.Text);
    properties.RowLinks = RowLinks(report);
    if (function->n >= analysis::TKarnaughLayout::kMinVars &&
        function->n <= analysis::TKarnaughLayout::kMaxVars) {
        if (summary.minDnf) properties.Groups = summary.minDnf->terms;
        // A constant has no terms, but the map of TRUE is one whole group.
        if (summary.kind == analysis::TClass::Tautology) properties.Groups = {analysis::TCube{}};
        properties.DnfForms = summary.minDnfAll;
        properties.CnfForms = summary.minCnfAll;
        properties.Function = std::move(function);
    }
    return properties;
}

TFunctionProperties FunctionProperties(std::shared_ptr<const TTruthTable> table,
                                       const QString& expression,
                                       const std::vector<std::string>& order) {
    TFunctionProperties properties = FunctionProperties(*table, expression);
    if (std::optional<TSolutionSource> source =
            SolutionSourceOf(std::move(table), expression, order)) {
        properties.Solution = BuildSolution(*source, source->Applicable);
        properties.SolutionSource = std::make_shared<const TSolutionSource>(std::move(*source));
    }
    return properties;
}

TFunctionProperties FunctionProperties(const analysis::TFunctionInput& function,
                                       const QString& given) {
    TFunctionProperties properties;
    if (function.free.empty()) {
        properties = FunctionProperties(function.table, QString());
    } else {
        const std::optional<analysis::TPartialFunction> pf =
            analysis::PartialFunctionOf(*function.table, function.free);
        const int n = pf->f.n;
        const int64_t freeRows =
            std::accumulate(pf->free.begin(), pf->free.end(), int64_t{0},
                            [](int64_t sum, uint64_t word) { return sum + std::popcount(word); });
        properties.Report =
            QStringLiteral(
                "Функция задана не во всех строках: свободных строк («-») %1 из %2.\n"
                "Свойства всей функции — классы Поста, полином Жегалкина, СДНФ и СКНФ — "
                "определены только для функции, заданной во всех строках.\n"
                "Минимальные ДНФ и КНФ на вкладках «Карта Карно» и «Решение» доопределяют "
                "свободные строки так, как выгоднее.\n")
                .arg(freeRows)
                .arg(int64_t{1} << n);
        if (n >= analysis::TKarnaughLayout::kMinVars && n <= analysis::TKarnaughLayout::kMaxVars) {
            properties.DnfForms = analysis::AllMinimalDnf(pf->f, pf->free);
            properties.CnfForms = analysis::AllMinimalCnf(pf->f, pf->free);
            const analysis::TMinimalForm& first = properties.DnfForms->forms.front();
            properties.Groups = first.text == "TRUE"
                                    ? std::vector<analysis::TCube>{analysis::TCube{}}
                                    : first.terms;
            properties.Function = pf->f;
            properties.Free = pf->free;
        }
        if (n <= analysis::kMaxSolutionVars) {
            TSolutionSource source;
            source.Table = function.table;
            source.Function = *pf;
            source.Applicable = analysis::ApplicableSections(source.Function);
            properties.Solution = BuildSolution(source, source.Applicable);
            properties.SolutionSource = std::make_shared<const TSolutionSource>(std::move(source));
        }
    }
    properties.ExpressionCaption = QStringLiteral("Функция:");
    properties.Expression = given;
    return properties;
}

}  // namespace tavrel
