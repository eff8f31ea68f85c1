#include "ui/TFunctionProperties.h"

#include <string>

#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "engine/Cp1251.h"

namespace tavrel {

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
    if (Utf8ToCp1251(expression.toStdString(), text, error)) formula = analysis::FormulaOf(text);
    const analysis::TSummary summary = analysis::Summarize(
        *function, false, std::optional<const TFormula*>(formula ? &*formula : nullptr));
    std::string report;
    analysis::WriteSummary(
        *function, summary, [&report](std::string_view piece) { report.append(piece); },
        "Вектор значений — это столбец F: «Сохранить таблицу...» записывает его в файл.");
    properties.Report = QString::fromStdString(report);
    if (function->n >= analysis::TKarnaughLayout::kMinVars &&
        function->n <= analysis::TKarnaughLayout::kMaxVars) {
        if (summary.minDnf) properties.Groups = summary.minDnf->terms;
        // A constant has no terms, but the map of TRUE is one whole group.
        if (summary.kind == analysis::TClass::Tautology) properties.Groups = {analysis::TCube{}};
        properties.Function = std::move(function);
    }
    return properties;
}

}  // namespace tavrel
