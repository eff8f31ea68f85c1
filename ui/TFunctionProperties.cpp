#include "ui/TFunctionProperties.h"

#include <string>

#include "analysis/Summary.h"
#include "ui/TKarnaughLayout.h"

namespace tavrel {

TFunctionProperties FunctionProperties(const TTruthTable& table, const QString& expression) {
    TFunctionProperties properties;
    properties.Expression = expression;
    std::optional<analysis::TFunction> function = analysis::FunctionOf(table);
    if (!function) {
        properties.Report = QStringLiteral("В столбце значений не только 0 и 1.");
        return properties;
    }
    // The window shows what tavrel-cli --summary prints, long forms left out
    // above the same number of variables.
    const analysis::TSummary summary = analysis::Summarize(*function, false);
    std::string report;
    analysis::WriteSummary(*function, summary,
                           [&report](std::string_view piece) { report.append(piece); });
    properties.Report = QString::fromStdString(report);
    if (function->n >= TKarnaughLayout::kMinVars && function->n <= TKarnaughLayout::kMaxVars) {
        if (summary.minDnf) properties.Groups = summary.minDnf->terms;
        // A constant has no terms, but the map of TRUE is one whole group.
        if (summary.kind == analysis::TClass::Tautology) properties.Groups = {analysis::TCube{}};
        properties.Function = std::move(function);
    }
    return properties;
}

}  // namespace tavrel
