#pragma once

#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/FunctionInput.h"
#include "analysis/Minimal.h"
#include "analysis/Summary.h"
#include "engine/TruthTable.h"
#include "ui/TSolutionDocument.h"
#include "writers/Notation.h"

namespace tavrel {

// A row number in a witness of the report: the characters of the report
// that name it, and the row, from 1.
struct TReportRowLink {
    qsizetype Start = 0, Length = 0;
    int64_t Row = 0;
};

// The report's text and where it names witness rows.
struct TReportText {
    QString Report;
    std::vector<TReportRowLink> RowLinks;
};

// What the report is written from, kept to write it again in the other
// notation.
struct TReportSource {
    analysis::TFunction Function;
    analysis::TSummary Summary;
};
TReportText WrittenReport(const TReportSource& source, writers::TNotation notation);

// What the properties window shows of a function: the report and, for 2
// to 6 variables, the function and the groups of its minimal ДНФ for the
// map. Uses no widget, so it can be worked out away from the UI thread.
struct TFunctionProperties {
    QString Expression;
    QString ExpressionCaption = QStringLiteral("Выражение:");
    QString Report;  // in the notation asked for
    using TRowLink = TReportRowLink;
    std::vector<TRowLink> RowLinks;
    // Unset when the values are not all 0 and 1.
    std::shared_ptr<const TReportSource> ReportSource;
    std::optional<analysis::TFunction> Function;  // only when a map is drawn
    std::vector<analysis::TCube> Groups;
    // With the map: its rows left free ("-"; empty when none is), and every
    // minimal ДНФ and КНФ, the first of each the one Groups outlines.
    TBitWords Free;
    std::optional<analysis::TMinimalForms> DnfForms, CnfForms;
    // The solution tab's function and its document of the applicable
    // sections; unset when the tool gives no solution for the table.
    std::shared_ptr<const TSolutionSource> SolutionSource;
    std::optional<TSolutionDocument> Solution;
};

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression,
                                       writers::TNotation notation = writers::TNotation::Words);
// The same with the solution of the sections that apply; `order` is the
// column order chosen for the table, empty when none was.
TFunctionProperties FunctionProperties(std::shared_ptr<const TTruthTable> table,
                                       const QString& expression,
                                       const std::vector<std::string>& order = {},
                                       writers::TNotation notation = writers::TNotation::Words);
// The same worked out on threads of their own, in two parts: `First` the
// report, the map and the solution's source, all there is of a large
// table; `Solution` the solution's document, most of the time for a small
// one. A window can be built from the first while the second is worked out.
struct TPropertiesWork {
    std::future<TFunctionProperties> First;  // without its Solution
    std::future<std::optional<TSolutionDocument>> Solution;
};
TPropertiesWork StartFunctionProperties(std::shared_ptr<const TTruthTable> table,
                                        const QString& expression,
                                        const std::vector<std::string>& order,
                                        writers::TNotation notation);
// A function given by its values (`given` says how, for the window's first
// field). With free rows there are no properties of a whole function; the
// map and the solution's minimal forms use the free rows as they like.
TFunctionProperties FunctionProperties(const analysis::TFunctionInput& function,
                                       const QString& given,
                                       writers::TNotation notation = writers::TNotation::Words);

}  // namespace tavrel
