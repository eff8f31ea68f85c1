#include "ui/TFunctionProperties.h"

#include <string>

#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "engine/Cp1251.h"

namespace tavrel {

namespace {

using TRowLink = TFunctionProperties::TRowLink;

// The lines of a text, as where each starts.
std::vector<qsizetype> LineStarts(const QString& text) {
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n') starts.push_back(i + 1);
    return starts;
}

QStringView Line(const QString& text, const std::vector<qsizetype>& starts, size_t line) {
    const qsizetype start = starts[line];
    const qsizetype end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
    return QStringView(text).mid(start, end - start);
}

// The rows a witness names, in the order its words name them, linked where
// the line from `from` shows them. The numbers come from the analysis; the
// text only says where they stand, and a line that does not show them as
// expected gets no links at all.
void LinkRows(qsizetype lineStart, QStringView line, qsizetype from,
              const std::vector<int64_t>& rows, std::vector<TRowLink>& links) {
    if (from < 0) return;
    std::vector<TRowLink> found;
    qsizetype at = from;
    for (const int64_t row : rows) {
        while (at < line.size() && !line[at].isDigit()) ++at;
        qsizetype end = at;
        while (end < line.size() && line[end].isDigit()) ++end;
        if (end == at || line.mid(at, end - at).toLongLong() != row) return;
        found.push_back({lineStart + at, end - at, row});
        at = end;
    }
    links.insert(links.end(), found.begin(), found.end());
}

// Every row number in the report's witnesses: the Post classes a function
// is not in, and the pair of rows that makes each variable essential.
std::vector<TRowLink> WitnessLinks(const QString& report, const analysis::TFunction& f,
                                   const analysis::TSummary& s) {
    std::vector<TRowLink> links;
    const std::vector<qsizetype> starts = LineStarts(report);
    for (size_t line = 0; line < starts.size(); ++line) {
        const QStringView text = Line(report, starts, line);
        if (text == u"Классы Поста:") {
            const analysis::TPostClass* classes[] = {&s.post.T0, &s.post.T1, &s.post.S, &s.post.M};
            for (size_t k = 0; k < std::size(classes) && line + 1 + k < starts.size(); ++k) {
                const analysis::TPostClass& c = *classes[k];
                if (c.holds || c.rows.empty()) continue;
                std::vector<int64_t> rows = c.rows;
                if (k == 0) rows = {1};  // every T0 witness is the first row
                if (rows.size() == 2 && rows[0] == rows[1]) rows.pop_back();
                const QStringView verdict = Line(report, starts, line + 1 + k);
                LinkRows(starts[line + 1 + k], verdict, verdict.indexOf(u"нет: "), rows, links);
            }
        } else if (text.startsWith(u"Существенные переменные:")) {
            size_t next = line + 1;
            for (const analysis::TVariableRole& role : s.roles) {
                if (!role.essential) continue;
                if (next >= starts.size()) break;
                const QStringView verdict = Line(report, starts, next);
                // Past the name, which may hold digits of its own.
                const QString name =
                    QStringLiteral("  ") + QString::fromStdString(f.names[size_t(role.var - 1)]);
                if (verdict.startsWith(name))
                    LinkRows(starts[next], verdict, verdict.indexOf(u"строки ", name.size()),
                             {role.row1, role.row2}, links);
                ++next;
            }
        }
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
    if (Utf8ToCp1251(expression.toStdString(), text, error)) formula = FormulaOf(text);
    const analysis::TSummary summary = analysis::Summarize(
        *function, false, std::optional<const TFormula*>(formula ? &*formula : nullptr));
    std::string report;
    analysis::WriteSummary(
        *function, summary, [&report](std::string_view piece) { report.append(piece); },
        "Вектор значений — это столбец F: «Сохранить таблицу...» записывает его в файл.");
    properties.Report = QString::fromStdString(report);
    properties.RowLinks = WitnessLinks(properties.Report, *function, summary);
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
