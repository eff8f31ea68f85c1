#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "engine/TruthTable.h"
#include "ui/TSolutionDocument.h"

namespace tavrel {

// What the properties window shows of a function: the report and, for 2
// to 6 variables, the function and the groups of its minimal ДНФ for the
// map. Uses no widget, so it can be worked out away from the UI thread.
struct TFunctionProperties {
    QString Expression;
    QString Report;
    // A row number in a witness of the report: the characters of Report
    // that name it, and the row, from 1.
    struct TRowLink {
        qsizetype Start = 0, Length = 0;
        int64_t Row = 0;
    };
    std::vector<TRowLink> RowLinks;
    std::optional<analysis::TFunction> Function;  // only when a map is drawn
    std::vector<analysis::TCube> Groups;
    // The solution tab's function and its document of the applicable
    // sections; unset when the tool gives no solution for the table.
    std::shared_ptr<const TSolutionSource> SolutionSource;
    std::optional<TSolutionDocument> Solution;
};

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression);
// The same with the solution of the sections that apply.
TFunctionProperties FunctionProperties(std::shared_ptr<const TTruthTable> table,
                                       const QString& expression);

}  // namespace tavrel
