/*
 * Turns a truth table, or a function given by its values, into what the properties window shows:
 * the report with links to the witness rows it names, the map's groups and minimal forms, and the
 * solution document. WrittenReport collects the report through a sink that appends text and
 * records each witness row's byte place. RowLinks then turns those byte places into QString
 * character places. StartFunctionProperties runs the report and the solution on two threads, which
 * share the solution's source through a promise. The blocking overload waits for both.
 */
#include "ui/TFunctionProperties.h"

#include <bit>
#include <future>
#include <numeric>
#include <string>

#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "engine/Cp1251.h"
#include "engine/VarOrder.h"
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
// between rows are whole characters: a set's name is ASCII.
std::vector<TReportRowLink> RowLinks(const TMarkedReport& report) {
    std::vector<TReportRowLink> links;
    // at counts characters of the QString, and from counts bytes of the UTF-8 text, up to the last
    // place handled.
    qsizetype at = 0;
    size_t from = 0;
    for (const TMarkedReport::TPlace& place : report.Rows) {
        // Only the stretch since the last place is converted. For example, "aé" before a set at
        // byte 3 is 3 bytes but 2 characters, so the link starts at character 2.
        at += QString::fromUtf8(report.Text.data() + from, qsizetype(place.Byte - from)).size();
        // Length stays in bytes, which equals the character count because a set's name is ASCII.
        links.push_back({at, qsizetype(place.Length), place.Row});
        // from moves to the start of the set, not its end, so the set's own bytes are counted in
        // the next stretch.
        from = place.Byte;
    }
    return links;
}

}  // namespace

TReportText WrittenReport(const TReportSource& source, writers::TNotation notation) {
    TMarkedReport report;
    analysis::TReportSink sink{[&report](std::string_view piece) { report.Text.append(piece); },
                               [&report](int64_t row, std::string_view set) {
                                   // The place is recorded before the set is appended, so Byte is
                                   // where the set starts.
                                   report.Rows.push_back({report.Text.size(), set.size(), row});
                                   report.Text += set;
                               }};
    // Only in the Symbols notation are formulas in the report passed through SymbolText.
    if (notation == writers::TNotation::Symbols)
        sink.formula = [](std::string_view text) { return writers::SymbolText(text); };
    analysis::WriteSummary(
        source.Function, source.Summary, sink,
        "Вектор значений — это столбец F: «Сохранить таблицу...» записывает его в файл.");
    // fromStdString reads the text as UTF-8, the same way RowLinks counted it.
    return {QString::fromStdString(report.Text), RowLinks(report)};
}

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression,
                                       writers::TNotation notation) {
    TFunctionProperties properties;
    properties.Expression = expression;
    // Values other than 0 and 1 give no function, so the report says so and ReportSource stays
    // unset.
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
    // If the conversion fails, formula stays empty and Summarize gets a null pointer.
    if (Utf8ToCp1251(expression.toStdString(), text, error))
        formula = FormulaInOrder(text, table.VarNames());
    auto source = std::make_shared<TReportSource>();
    source->Summary = analysis::Summarize(
        *function, false, std::optional<const TFormula*>(formula ? &*formula : nullptr));
    // Function is moved only after Summarize has read it.
    source->Function = std::move(*function);
    TReportText report = WrittenReport(*source, notation);
    properties.Report = std::move(report.Report);
    properties.RowLinks = std::move(report.RowLinks);
    const analysis::TFunction& f = source->Function;
    const analysis::TSummary& summary = source->Summary;
    // Map data is given only for the variable counts the map layout takes; outside that range
    // Function stays unset.
    if (f.n >= analysis::TKarnaughLayout::kMinVars && f.n <= analysis::TKarnaughLayout::kMaxVars) {
        if (summary.minDnf) properties.Groups = summary.minDnf->terms;
        // A constant has no terms, but the map of TRUE is one whole group.
        if (summary.kind == analysis::TClass::Tautology) properties.Groups = {analysis::TCube{}};
        properties.DnfForms = summary.minDnfAll;
        properties.CnfForms = summary.minCnfAll;
        properties.Function = f;
    }
    properties.ReportSource = std::move(source);
    return properties;
}

TPropertiesWork StartFunctionProperties(std::shared_ptr<const TTruthTable> table,
                                        const QString& expression,
                                        const std::vector<std::string>& order,
                                        writers::TNotation notation) {
    // The solution and the report share nothing but the table; worked out
    // side by side, the window waits for the longer of the two, not both.
    // The source comes out of the solution's thread as soon as it is known.
    using TSource = std::shared_ptr<const TSolutionSource>;
    // The promise hands the solution's source to the report thread as soon as SolutionSourceOf
    // returns, before BuildSolution runs.
    std::promise<TSource> sourcePromise;
    std::shared_future<TSource> source = sourcePromise.get_future().share();
    TPropertiesWork work;
    work.Solution = std::async(
        std::launch::async,
        [table, expression, order, notation,
         promise = std::move(sourcePromise)]() mutable -> std::optional<TSolutionDocument> {
            TSource source;
            try {
                if (std::optional<TSolutionSource> found =
                        SolutionSourceOf(table, expression, order))
                    source = std::make_shared<const TSolutionSource>(std::move(*found));
            } catch (...) {
                // The report thread gets the exception too, so its source.get() rethrows it. It is
                // also rethrown here, into Solution's future.
                promise.set_exception(std::current_exception());
                throw;
            }
            promise.set_value(source);
            // With no source the document is unset, and First still receives the null source.
            if (!source) return std::nullopt;
            return BuildSolution(*source, source->Applicable, notation);
        });
    work.First = std::async(std::launch::async, [table, expression, notation, source] {
        TFunctionProperties properties = FunctionProperties(*table, expression, notation);
        // This waits only until the solution's source is known, not until its document is built.
        properties.SolutionSource = source.get();
        return properties;
    });
    return work;
}

TFunctionProperties FunctionProperties(std::shared_ptr<const TTruthTable> table,
                                       const QString& expression,
                                       const std::vector<std::string>& order,
                                       writers::TNotation notation) {
    TPropertiesWork work = StartFunctionProperties(std::move(table), expression, order, notation);
    // The report part's properties take the document from the second future, so the caller waits
    // for both.
    TFunctionProperties properties = work.First.get();
    properties.Solution = work.Solution.get();
    return properties;
}

TFunctionProperties FunctionProperties(const analysis::TFunctionInput& function,
                                       const QString& given, writers::TNotation notation) {
    TFunctionProperties properties;
    // With no free rows the table is a whole function, so the table overload handles it with no
    // expression and no chosen order.
    if (function.free.empty()) {
        properties = FunctionProperties(function.table, QString(), {}, notation);
    } else {
        const std::optional<analysis::TPartialFunction> pf =
            analysis::PartialFunctionOf(*function.table, function.free);
        const int n = pf->f.n;
        // Free rows are the set bits across pf->free's words. For example, words 0b1010 and 0b1
        // give 3.
        const int64_t freeRows =
            std::accumulate(pf->free.begin(), pf->free.end(), int64_t{0},
                            [](int64_t sum, uint64_t word) { return sum + std::popcount(word); });
        properties.Report =
            QStringLiteral(
                "Функция задана не на всех наборах: свободных наборов («-») %1 из %2.\n"
                "Свойства всей функции — классы Поста, полином Жегалкина, СДНФ и СКНФ — "
                "определены только для функции, заданной на всех наборах.\n"
                "Минимальные ДНФ и КНФ на вкладках «Карта Карно» и «Решение» доопределяют "
                "свободные наборы так, как выгоднее.\n")
                .arg(freeRows)
                .arg(int64_t{1} << n);
        if (n >= analysis::TKarnaughLayout::kMinVars && n <= analysis::TKarnaughLayout::kMaxVars) {
            properties.DnfForms = analysis::AllMinimalDnf(pf->f, pf->free);
            properties.CnfForms = analysis::AllMinimalCnf(pf->f, pf->free);
            const analysis::TMinimalForm& first = properties.DnfForms->forms.front();
            // A minimal form of TRUE has no terms, so one empty cube stands for the whole map, as
            // in the table overload.
            properties.Groups = first.text == "TRUE"
                                    ? std::vector<analysis::TCube>{analysis::TCube{}}
                                    : first.terms;
            properties.Function = pf->f;
            properties.Free = pf->free;
        }
        // The solution is built here, on the calling thread, only up to kMaxSolutionVars; above
        // that, Solution and SolutionSource stay unset.
        if (n <= analysis::kMaxSolutionVars) {
            TSolutionSource source;
            source.From.table = function.table;
            source.From.function = *pf;
            // The applicable sections come from the partial function. The same list drives
            // BuildSolution and is kept with the source.
            source.Applicable = analysis::ApplicableSections(source.From.function);
            properties.Solution = BuildSolution(source, source.Applicable, notation);
            properties.SolutionSource = std::make_shared<const TSolutionSource>(std::move(source));
        }
    }
    // Set after either branch, because the table overload leaves the default caption.
    properties.ExpressionCaption = QStringLiteral("Функция:");
    properties.Expression = given;
    return properties;
}

}  // namespace tavrel
