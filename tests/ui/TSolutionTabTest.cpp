// The properties window's solution tab, held to the command-line tool: what
// it shows, copies and saves are the bytes `tavrel-cli --solve` writes for
// the same expression and sections.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "FormHarness.h"
#include "RunTool.h"
#include "ui/TPropertiesDialog.h"

using tavrel::analysis::TSection;
using tavrel::test::OrOfVariables;
using tavrel::test::RunTool;
using tavrel::test::TFormHarness;

namespace {

QString ToolName(TSection section) {
    const std::string_view name = tavrel::analysis::SectionInfo(section).name;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QByteArray ToolSolution(const QString& expression, const QString& sections, const QString& format,
                        const std::string& more = {}) {
    const std::string solve = sections.isEmpty() ? "--solve" : "--solve=" + sections.toStdString();
    std::vector<std::string> args{solve, "--format=" + format.toStdString()};
    if (!more.empty()) args.push_back(more);
    args.push_back(expression.toStdString());
    const auto run = RunTool(args);
    if (run.status != 0) qWarning("tavrel-cli: %s", run.err.c_str());
    return QByteArray::fromStdString(run.out);
}

// Leaves checked exactly the boxes of `sections` (tool names, comma list),
// as a user clicks them.
void Choose(tavrel::TPropertiesDialog* d, const QString& sections) {
    const QStringList wanted = sections.split(u',', Qt::SkipEmptyParts);
    for (const auto& [section, box] : d->SectionBoxes)
        if (box->isChecked() != wanted.contains(ToolName(section)))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// The number of paragraphs the tab shows cut, when every line it shows is
// the tool's page's, or a paragraph of it cut at a space past 30,000
// characters and ended " …"; -1 otherwise.
int CutParagraphs(const QString& shownText, const QByteArray& toolHtml) {
    QTextDocument whole;
    whole.setHtml(QString::fromUtf8(toolHtml));
    const QStringList tool = whole.toPlainText().split(u'\n');
    const QStringList shown = shownText.split(u'\n');
    if (shown.size() != tool.size()) return -1;
    int cut = 0;
    for (qsizetype i = 0; i < tool.size(); ++i) {
        if (shown[i] == tool[i]) continue;
        // Qt ends the page's last paragraph with a space.
        const QString line = shown[i].trimmed();
        const QString stem = line.endsWith(QStringLiteral(" …")) ? line.chopped(2) : QString();
        if (stem.size() <= 30000 || !tool[i].startsWith(stem) || tool[i][stem.size()] != u' ')
            return -1;
        ++cut;
    }
    return cut;
}

}  // namespace

class TSolutionTabTest : public QObject {
    Q_OBJECT
private slots:
    void savedFileIsTheToolsOutput_data();
    void savedFileIsTheToolsOutput();
    void boxesAreTheApplicableSections_data();
    void boxesAreTheApplicableSections();
    void copyCarriesHtmlAndText();
    void cancelledRebuildKeepsTheDocument();
    void longPageOpensOnItsFirstSections();
    void solutionComesToAnOpenWindow();
    void longParagraphsAreCutOnScreen();
    void triangleIsShownAsLines();
    void zhegalkinMethodIsTheTools();
};

void TSolutionTabTest::savedFileIsTheToolsOutput_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("sections");  // empty: the boxes left as they open
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");

    const QString html = QStringLiteral("HTML (*.html *.htm)");
    const QString md = QStringLiteral("Markdown (*.md)");
    const QString tex = QStringLiteral("LaTeX (*.tex)");
    const QString txt = QStringLiteral("Текст (*.txt)");
    QTest::newRow("parts' columns, html") << "(*A OR *B) -> NOT *C"
                                          << "" << html << "html"
                                          << "html";
    QTest::newRow("map and minimal forms, markdown") << "*A AND *B OR *C AND NOT *D"
                                                     << "dnf,karnaugh" << md << "markdown"
                                                     << "md";
    QTest::newRow("one section, latex") << "*A <-> *B"
                                        << "zhegalkin" << tex << "latex"
                                        << "tex";
    QTest::newRow("Cyrillic names, text") << "*Дождь -> *Зонт"
                                          << "table,sdnf,post" << txt << "text"
                                          << "txt";
    QTest::newRow("constant") << "TRUE"
                              << "" << txt << "text"
                              << "txt";
    QTest::newRow("8 variables: no table, no map")
        << "*A AND *B OR *C AND *D OR *E AND *F OR *G AND *H"
        << "" << md << "markdown"
        << "md";
    QTest::newRow("10 variables: no minimal forms")
        << "*A OR *B OR *C OR *D OR *E OR *F OR *G OR *H OR *I OR *J"
        << "post,sdnf" << html << "html"
        << "html";
}

void TSolutionTabTest::savedFileIsTheToolsOutput() {
    QFETCH(QString, expression);
    QFETCH(QString, sections);
    QFETCH(QString, filter);
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    const QTemporaryDir dir;
    TFormHarness h;
    QString offered;
    h.Form.SolutionSaveDialog = [&](const QString& filters, QString& chosen) {
        offered = filters;
        chosen = filter;
        return dir.filePath(QStringLiteral("решение"));  // the suffix is the filter's
    };
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->SaveSolutionButton);
    if (!sections.isEmpty()) Choose(d, sections);
    QTest::mouseClick(d->SaveSolutionButton, Qt::LeftButton);
    QVERIFY(offered.contains(filter));
    QFile saved(dir.filePath(QStringLiteral("решение.") + suffix));
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
    const QByteArray expected = ToolSolution(expression, sections, format);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(saved.readAll(), expected);
    QVERIFY(h.Boxes.empty());
}

void TSolutionTabTest::boxesAreTheApplicableSections_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("boxes");  // the tool names of the boxes offered
    QTest::newRow("1 variable") << "NOT *A"
                                << "table,sdnf,sknf,zhegalkin,dual,post,dnf,cnf,laws";
    QTest::newRow("3 variables") << "*A -> *B -> *C"
                                 << "table,sdnf,sknf,zhegalkin,dual,post,dnf,cnf,karnaugh,laws";
    QTest::newRow("7 variables") << "*A OR *B OR *C OR *D OR *E OR *F OR *G"
                                 << "sdnf,sknf,zhegalkin,dual,post,dnf,cnf,laws";
    QTest::newRow("9 variables") << "*A OR *B OR *C OR *D OR *E OR *F OR *G OR *H OR *I"
                                 << "sdnf,sknf,zhegalkin,dual,post";
}

// Every box opens checked; each click shows the tool's document of the
// boxes then checked, down to none and back.
void TSolutionTabTest::boxesAreTheApplicableSections() {
    QFETCH(QString, expression);
    QFETCH(QString, boxes);
    TFormHarness h;
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->SolutionText);
    QCOMPARE(d->Tabs->tabText(d->Tabs->count() - 1), QStringLiteral("Р&ешение"));
    QStringList offered;
    for (const auto& [section, box] : d->SectionBoxes) {
        offered << ToolName(section);
        QVERIFY(box->isChecked());
    }
    QCOMPARE(offered.join(u','), boxes);

    const auto shows = [&](const QString& sections) {
        // A long page comes in whole a moment after its first sections.
        if (!QTest::qWaitFor([d] { return !d->SolutionLoading(); })) return false;
        const QByteArray tool = ToolSolution(expression, sections, QStringLiteral("html"));
        return d->Solution()->Html == QString::fromUtf8(tool) &&
               CutParagraphs(d->SolutionText->toPlainText(), tool) >= 0;
    };
    QVERIFY(shows(QString()));
    QStringList left = offered;
    while (!left.isEmpty()) {
        left.removeAt(left.size() / 2);
        Choose(d, left.join(u','));
        if (!left.isEmpty()) QVERIFY2(shows(left.join(u',')), qPrintable(left.join(u',')));
    }
    // None checked: the document has its title and no section.
    QVERIFY(!d->SolutionText->toPlainText().contains(QStringLiteral("СДНФ")));
    Choose(d, QStringLiteral("sknf"));
    QVERIFY(shows(QStringLiteral("sknf")));
}

void TSolutionTabTest::copyCarriesHtmlAndText() {
    TFormHarness h;
    const QString expression = QStringLiteral("*A AND (*B OR NOT *C)");
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->CopySolutionButton);
    Choose(d, QStringLiteral("sdnf,dnf,karnaugh"));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(d->CopySolutionButton, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString sections = QStringLiteral("sdnf,dnf,karnaugh");
    QCOMPARE(data->html(),
             QString::fromUtf8(ToolSolution(expression, sections, QStringLiteral("html"))));
    QCOMPARE(data->text(),
             QString::fromUtf8(ToolSolution(expression, sections, QStringLiteral("text"))));
}

// A rebuild the user gives up on puts the box back and keeps what was shown.
void TSolutionTabTest::cancelledRebuildKeepsTheDocument() {
    TFormHarness h;
    // 16 variables: the perfect forms run to megabytes, long enough to cancel.
    h.Build(OrOfVariables(16));
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->SolutionText);
    Choose(d, QStringLiteral("post"));
    const QString before = d->Solution()->Html;
    d->BusyCursorAfterMs = 0;
    d->ProgressAfterMs = 0;
    bool progressSeen = false, busySeen = false;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = d->findChild<QProgressDialog*>(QStringLiteral("SolutionProgress"));
        if (!progress || !progress->isVisible()) return;
        progressSeen = true;
        busySeen = QApplication::overrideCursor() != nullptr;
        progress->cancel();
    });
    cancel.start(0);
    QCheckBox* sdnf = nullptr;
    for (const auto& [section, box] : d->SectionBoxes)
        if (section == TSection::Sdnf) sdnf = box;
    QVERIFY(sdnf);
    QTest::mouseClick(sdnf, Qt::LeftButton, {}, QPoint(4, sdnf->height() / 2));
    cancel.stop();
    QVERIFY(progressSeen);
    QVERIFY(busySeen);
    QVERIFY(!sdnf->isChecked());
    QCOMPARE(d->Solution()->Html, before);
    QVERIFY(!QApplication::overrideCursor());
}

// A page of hundreds of kilobytes opens on its leading sections, then is
// whole; a page asked for meanwhile is the one that stays.
void TSolutionTabTest::longPageOpensOnItsFirstSections() {
    TFormHarness h;
    const QString expression =
        QStringLiteral("(*X1 <-> *X2) AND (*X3 <-> *X4) OR (*X5 <-> *X6) AND (*X7 <-> *X8)");
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->SolutionText);
    const auto plainText = [](const QByteArray& html) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(html));
        return document.toPlainText();
    };
    const QString whole = plainText(ToolSolution(expression, QString(), QStringLiteral("html")));
    QVERIFY(d->SolutionLoading());
    const QString first = d->SolutionText->toPlainText();
    QVERIFY2(first.startsWith(QStringLiteral("Решение\n")), qPrintable(first.left(80)));
    QVERIFY(first.size() < whole.size() / 4);
    QVERIFY(whole.startsWith(first.trimmed()));
    // Never an empty page: the first section's heading and a screenful of
    // its formula, which is longer than the first page takes of it.
    QVERIFY2(first.startsWith(QStringLiteral("Решение\nФункция")), qPrintable(first.left(80)));
    QVERIFY2(first.contains(QStringLiteral("\nСДНФ\n")), qPrintable(first.left(80)));
    QVERIFY2(first.size() > 1000, qPrintable(first));
    QTRY_VERIFY(!d->SolutionLoading());
    QCOMPARE(d->SolutionText->toPlainText(), whole);

    // In symbols a negated name is a span: the first page's cut stays out of
    // it, and its text is still the start of the whole page's.
    d->SymbolsButton->setChecked(true);
    const auto run = RunTool({"--solve", "--symbols", "--format=html", expression.toStdString()});
    const QString wholeInSymbols = plainText(QByteArray::fromStdString(run.out));
    QVERIFY(d->SolutionLoading());
    const QString firstInSymbols = d->SolutionText->toPlainText();
    QVERIFY2(firstInSymbols.contains(QStringLiteral("\nСДНФ\n")) && firstInSymbols.size() > 1000,
             qPrintable(firstInSymbols.left(200)));
    QVERIFY(wholeInSymbols.startsWith(firstInSymbols.trimmed()));
    QTRY_VERIFY(!d->SolutionLoading());
    QCOMPARE(d->SolutionText->toPlainText(), wholeInSymbols);
    d->WordsButton->setChecked(true);
    QTRY_VERIFY(!d->SolutionLoading());

    Choose(d, QStringLiteral("sdnf,post,dnf"));
    QVERIFY(d->SolutionLoading());
    Choose(d, QStringLiteral("post,dnf"));
    QTRY_VERIFY(!d->SolutionLoading());
    QCOMPARE(
        d->SolutionText->toPlainText(),
        plainText(ToolSolution(expression, QStringLiteral("post,dnf"), QStringLiteral("html"))));

    // On screen, the page is read once its first sections are painted.
    d->Tabs->setCurrentIndex(d->Tabs->count() - 1);
    Choose(d, QStringLiteral("sdnf,dnf"));
    QVERIFY(d->SolutionLoading());
    QTRY_VERIFY(!d->SolutionLoading());
    QCOMPARE(
        d->SolutionText->toPlainText(),
        plainText(ToolSolution(expression, QStringLiteral("sdnf,dnf"), QStringLiteral("html"))));
    d->Tabs->setCurrentIndex(0);

    // Closed while a page is read, the window goes at once; the reading
    // runs to its end on its own, as the ones given up on above did.
    const auto reading = [&h] {
        return h.Form.findChildren<QObject*>(QStringLiteral("AbandonedReading")).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(reading(), 0, 30000);
    Choose(d, QStringLiteral("sdnf,post,dnf"));
    QVERIFY(d->SolutionLoading());
    QPointer<tavrel::TPropertiesDialog> closing = d;
    d->close();
    QVERIFY(QTest::qWaitFor([&] { return !closing; }));
    QCOMPARE(reading(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(reading(), 0, 30000);
}

// A long solution comes to the tab of a window already open on its report,
// in the notation chosen meanwhile. A window closed or replaced while its
// solution is worked out is left alone when the solution comes.
void TSolutionTabTest::solutionComesToAnOpenWindow() {
    TFormHarness h;
    // 16 variables: the perfect forms run to megabytes, a third of a
    // second's work; the report is ready at once.
    const QString wide = OrOfVariables(16);
    h.Build(wide);
    h.Form.SolutionWaitMs = 0;
    h.Form.Properties1->trigger();
    QPointer<tavrel::TPropertiesDialog> d = h.Form.PropertiesWindow;
    QVERIFY(d && d->isVisible() && d->SolutionText);
    QVERIFY(d->ReportText->toPlainText().contains(QStringLiteral("65536")));
    QVERIFY(!d->Solution());
    QVERIFY(d->SolutionLoading());
    QCOMPARE(d->SolutionText->toPlainText(), QStringLiteral("Решение строится…"));
    QVERIFY(!d->CopySolutionButton->isEnabled());
    QVERIFY(!d->SaveSolutionButton->isEnabled());
    for (const auto& [section, box] : d->SectionBoxes) QVERIFY(!box->isEnabled());
    d->SymbolsButton->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(d->Solution(), 60000);
    QVERIFY(d->CopySolutionButton->isEnabled() && d->SaveSolutionButton->isEnabled());
    for (const auto& [section, box] : d->SectionBoxes) QVERIFY(box->isEnabled());
    const auto run = RunTool({"--solve", "--symbols", "--format=html", wide.toStdString()});
    // Megabytes: a difference printed whole would bury the report.
    QVERIFY(d->Solution()->Html == QString::fromStdString(run.out));

    h.Form.Properties1->trigger();
    QPointer<tavrel::TPropertiesDialog> closed = h.Form.PropertiesWindow;
    QVERIFY(closed && !closed->Solution());
    closed->close();
    QTRY_VERIFY(!closed);
    h.Form.Properties1->trigger();
    QPointer<tavrel::TPropertiesDialog> replaced = h.Form.PropertiesWindow;
    QVERIFY(replaced && !replaced->Solution());
    const QString small = QStringLiteral("*A AND NOT *B");
    h.Build(small);
    tavrel::TPropertiesDialog* last = h.OpenProperties();
    QVERIFY(last);
    QTRY_VERIFY(!replaced);
    QTRY_VERIFY_WITH_TIMEOUT(
        h.Form.findChildren<QObject*>(QStringLiteral("SolutionWait")).isEmpty(), 60000);
    QCOMPARE(h.Form.PropertiesWindow.data(), last);
    QCOMPARE(last->Solution()->Html,
             QString::fromStdString(
                 RunTool({"--solve", "--symbols", "--format=html", small.toStdString()}).out));
}

// The perfect forms of 12 variables are paragraphs of hundreds of thousands
// of characters: on screen each is cut at a space and ends " …", so that Qt
// never lays out one whole; every other line is the tool's, and what is
// saved keeps every character.
void TSolutionTabTest::longParagraphsAreCutOnScreen() {
    TFormHarness h;
    const QString expression = OrOfVariables(12);
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d);
    QTRY_VERIFY_WITH_TIMEOUT(!d->SolutionLoading(), 30000);
    const QByteArray tool = ToolSolution(expression, QString(), QStringLiteral("html"));
    QVERIFY(d->Solution()->Html == QString::fromUtf8(tool));
    // The СДНФ and the СКНФ, and no line longer than the cut.
    QCOMPARE(CutParagraphs(d->SolutionText->toPlainText(), tool), 2);
    for (const QString& line : d->SolutionText->toPlainText().split(u'\n'))
        QVERIFY(line.size() <= 32 * 1024 + 2);
}

// The Zhegalkin triangle of 1001, worked by hand, on lines of its own, as
// the tab shows the page's preformatted block.
void TSolutionTabTest::triangleIsShownAsLines() {
    TFormHarness h;
    h.Build(QStringLiteral("*A <-> *B"));
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->SolutionText);
    Choose(d, QStringLiteral("zhegalkin"));
    QTRY_VERIFY(!d->SolutionLoading());
    const QString shown = d->SolutionText->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("\n1 0 0 1\n 1 0 1\n  1 1\n   0\n")), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("^J")));
}

// The choice beside the Zhegalkin box shows the tool's document of the
// same way, and a rebuild for the boxes keeps it.
void TSolutionTabTest::zhegalkinMethodIsTheTools() {
    TFormHarness h;
    const QString expression = QStringLiteral("*A -> *B OR *C");
    h.Build(expression);
    tavrel::TPropertiesDialog* d = h.OpenProperties();
    QVERIFY(d && d->ZhegalkinMethodBox);
    const auto methods = tavrel::analysis::ZhegalkinMethods();
    QCOMPARE(d->ZhegalkinMethodBox->count(), qsizetype(methods.size()));
    QCOMPARE(d->ZhegalkinMethodBox->currentIndex(), 0);
    Choose(d, QStringLiteral("zhegalkin"));
    for (int i = int(methods.size()); i-- > 0;) {
        d->ZhegalkinMethodBox->setCurrentIndex(i);
        QVERIFY(QTest::qWaitFor([d] { return !d->SolutionLoading(); }));
        const std::string way = "--zhegalkin=" + std::string(methods[size_t(i)].name);
        QCOMPARE(d->Solution()->Html,
                 QString::fromUtf8(ToolSolution(expression, QStringLiteral("zhegalkin"),
                                                QStringLiteral("html"), way)));
    }
    d->ZhegalkinMethodBox->setCurrentIndex(1);
    Choose(d, QStringLiteral("sdnf,zhegalkin"));
    QVERIFY(QTest::qWaitFor([d] { return !d->SolutionLoading(); }));
    QCOMPARE(d->Solution()->Html,
             QString::fromUtf8(ToolSolution(expression, QStringLiteral("sdnf,zhegalkin"),
                                            QStringLiteral("html"), "--zhegalkin=coefficients")));
}

QTEST_MAIN(TSolutionTabTest)
#include "TSolutionTabTest.moc"
