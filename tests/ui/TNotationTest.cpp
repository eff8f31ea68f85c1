// "Запись: слова / символы" in the properties window: one setting for the
// report, the solution and the worked row, held to the command-line tool's
// --symbols output for the same expression.

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "FormHarness.h"
#include "RunTool.h"
#include "ui/TKarnaughForms.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TWorkedRowWindow.h"

using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

// The expression is always the last argument; on failure a warning is printed and stdout is still
// returned, so the comparisons that follow fail.
QString Tool(std::vector<std::string> args, const QString& expression) {
    args.push_back(expression.toStdString());
    const auto run = RunTool(args);
    if (run.status != 0) qWarning("tavrel-cli: %s", run.err.c_str());
    return QString::fromStdString(run.out);
}

tavrel::TPropertiesDialog* OpenProperties(TFormHarness& h) { return h.OpenProperties(); }

// The minimal ДНФ as the tool's report gives it: "Минимальная ДНФ:", spaces,
// the form, then its count of literals in brackets.
QString ReportedMinimalDnf(const QString& report) {
    // mid(16) skips the 16 characters of "Минимальная ДНФ:"; for example, "Минимальная ДНФ:  *A OR
    // *B  (2)" gives "*A OR *B". An empty string is returned when no such line exists.
    for (const QString& line : report.split(u'\n'))
        if (line.startsWith(QStringLiteral("Минимальная ДНФ:")))
            return line.mid(16).trimmed().section(QStringLiteral("  ("), 0, 0);
    return QString();
}

// Clicks near the left edge at half height rather than at the widget's centre.
void Click(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

}  // namespace

class TNotationTest : public QObject {
    Q_OBJECT
private slots:
    void savedSolutionIsTheToolsSymbols_data();
    void savedSolutionIsTheToolsSymbols();
    void reportAndWorkedRowFollowTheSetting_data();
    void reportAndWorkedRowFollowTheSetting();
    void settingOutlivesTheWindow();
};

// filter is the choice the save dialog reports, format is the tool's --format value, and suffix is
// the extension of the file expected on disk.
void TNotationTest::savedSolutionIsTheToolsSymbols_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("parts' columns, html") << "NOT (*A AND *B) -> *C"
                                          << "HTML (*.html *.htm)"
                                          << "html"
                                          << "html";
    QTest::newRow("Cyrillic names, text") << "*Дождь <-> NOT *Зонт"
                                          << "Текст (*.txt)"
                                          << "text"
                                          << "txt";
    QTest::newRow("laws, markdown") << "*A OR *A AND *B OR NOT *C"
                                    << "Markdown (*.md)"
                                    << "markdown"
                                    << "md";
    QTest::newRow("overlines, latex") << "NOT *A AND *B OR *A AND NOT *B"
                                      << "LaTeX (*.tex)"
                                      << "latex"
                                      << "tex";
    QTest::newRow("constant, text") << "TRUE OR *A"
                                    << "Текст (*.txt)"
                                    << "text"
                                    << "txt";
}

// The tab shows, and "Сохранить решение..." writes, the tool's --symbols
// bytes once "символы" is chosen, and its plain bytes again after "слова".
void TNotationTest::savedSolutionIsTheToolsSymbols() {
    QFETCH(QString, expression);
    QFETCH(QString, filter);
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    const QTemporaryDir dir;
    TFormHarness h;
    // The stubbed dialog returns a path without an extension and reports the row's filter, so the
    // file read back as "решение." plus the suffix shows the form took its extension from the
    // chosen filter.
    h.Form.SolutionSaveDialog = [&](const QString&, QString& chosen) {
        chosen = filter;
        return dir.filePath(QStringLiteral("решение"));
    };
    h.Build(expression);
    tavrel::TPropertiesDialog* d = OpenProperties(h);
    QVERIFY(d && d->SaveSolutionButton);
    QVERIFY(d->WordsButton->isChecked());
    // Saves, then reads the file back; a missing file gives an empty string, which then differs
    // from the tool's output.
    const auto saved = [&] {
        QTest::mouseClick(d->SaveSolutionButton, Qt::LeftButton);
        QFile file(dir.filePath(QStringLiteral("решение.") + suffix));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const std::string asked = "--format=" + format.toStdString();
    const QString symbols = Tool({"--solve", "--symbols", asked}, expression);
    const QString words = Tool({"--solve", asked}, expression);
    // LaTeX writes its formulas in symbols either way.
    QCOMPARE(symbols != words, format != QStringLiteral("latex"));

    Click(d->SymbolsButton);
    QVERIFY(d->SymbolsButton->isChecked() && !d->WordsButton->isChecked());
    QCOMPARE(saved(), symbols);
    // The solution tab's HTML is checked against the tool's HTML output, whatever format the file
    // was saved in.
    QCOMPARE(d->Solution()->Html, Tool({"--solve", "--symbols", "--format=html"}, expression));
    Click(d->WordsButton);
    QCOMPARE(saved(), words);
    QCOMPARE(d->Solution()->Html, Tool({"--solve", "--format=html"}, expression));
    QVERIFY(h.Boxes.empty());
}

void TNotationTest::reportAndWorkedRowFollowTheSetting_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("row");
    // The expression as Notation.h defines the symbols, written out by hand.
    QTest::addColumn<QString>("inSymbols");
    QTest::newRow("every operator")
        << "NOT (*A AND *B) OR *C -> *A <-> FALSE" << 6 << "¬(A ∧ B) ∨ C → A ↔ 0";
    QTest::newRow("Cyrillic names") << "*Дождь AND NOT *Зонт" << 3 << "Дождь ∧ ¬Зонт";
}

// The report, the expression above it and an open worked row change
// together, each to what the tool writes with and without --symbols.
void TNotationTest::reportAndWorkedRowFollowTheSetting() {
    QFETCH(QString, expression);
    QFETCH(int, row);
    QFETCH(QString, inSymbols);
    TFormHarness h;
    h.Build(expression);
    // The worked row is opened before the properties window, so the check shows that an already
    // open window follows the setting.
    h.Form.ShowWorkedRow(row);
    tavrel::TWorkedRowWindow* w = h.Form.WorkedRowWindow;
    QVERIFY(w);
    tavrel::TPropertiesDialog* d = OpenProperties(h);
    QVERIFY(d);
    const std::string explain = "--explain=" + std::to_string(row);
    // The report comes from --summary and the worked row from --explain with the same notation
    // flags; a non-empty report is required so a failed tool run cannot match an empty pane.
    const auto shows = [&](const std::vector<std::string>& symbols) {
        std::vector<std::string> summary{"--summary"}, worked{explain};
        summary.insert(summary.end(), symbols.begin(), symbols.end());
        worked.insert(worked.end(), symbols.begin(), symbols.end());
        const QString report = Tool(summary, expression);
        const QString lines = Tool(worked, expression);
        return !report.isEmpty() && d->ReportText->toPlainText() == report && w->Text() == lines &&
               w->Lines->toPlainText() + u'\n' == lines &&
               d->MapForms->FormText->text() == QStringLiteral("F = ") + ReportedMinimalDnf(report);
    };
    QVERIFY(shows({}));
    QCOMPARE(d->ExpressionText->toPlainText(), expression);

    Click(d->SymbolsButton);
    QVERIFY(shows({"--symbols"}));
    QCOMPARE(d->ExpressionText->toPlainText(), inSymbols);
    // The text copied from the whole window also begins with the expression in symbols.
    QVERIFY(d->AllText().startsWith(QStringLiteral("Выражение: ") + inSymbols + u'\n'));

    Click(d->WordsButton);
    QVERIFY(shows({}));
    QCOMPARE(d->ExpressionText->toPlainText(), expression);
}

// The choice is the session's: a properties window and a worked row opened
// later start in symbols, and the witness rows of the report stay links.
void TNotationTest::settingOutlivesTheWindow() {
    TFormHarness h;
    const QString expression = QStringLiteral("*A -> *B");
    h.Build(expression);
    tavrel::TPropertiesDialog* d = OpenProperties(h);
    QVERIFY(d);
    Click(d->SymbolsButton);
    d->close();
    // Waits until the form no longer holds the closed window, so the next open creates a fresh one
    // that must read the setting back.
    QTRY_VERIFY(!h.Form.PropertiesWindow);

    h.Build(QStringLiteral("*A AND NOT *B"));
    d = OpenProperties(h);
    QVERIFY(d);
    QVERIFY(d->SymbolsButton->isChecked());
    QCOMPARE(d->ReportText->toPlainText(),
             Tool({"--summary", "--symbols"}, QStringLiteral("*A AND NOT *B")));
    QCOMPARE(d->Solution()->Html,
             Tool({"--solve", "--symbols", "--format=html"}, QStringLiteral("*A AND NOT *B")));
    int linked = 0;
    // Rows 1 to 4 cover every set of the two variables; a range of zero length means the row has
    // no link.
    for (int64_t row = 1; row <= 4; ++row) {
        const auto range = d->RowLinkRange(row);
        if (range.second == 0) continue;
        ++linked;
        // Set row - 1, as its two digits read in binary.
        QCOMPARE(d->ReportText->toPlainText().mid(range.first, range.second),
                 QStringLiteral("%1 (%2)").arg(row - 1).arg(
                     QString::number(row - 1, 2).rightJustified(2, QLatin1Char('0'))));
    }
    // At least one witness row must still be a link when the report is shown in symbols.
    QVERIFY(linked > 0);

    // The worked row is opened only after the setting was made, so it must start in symbols too.
    h.Form.ShowWorkedRow(2);
    QVERIFY(h.Form.WorkedRowWindow);
    QCOMPARE(h.Form.WorkedRowWindow->Text(),
             Tool({"--explain=2", "--symbols"}, QStringLiteral("*A AND NOT *B")));
}

QTEST_MAIN(TNotationTest)
#include "TNotationTest.moc"
