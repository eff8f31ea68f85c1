// The built-in help: how F1 and the menu reach it, that its pages hold
// together, and that what it says about refusals is what the window shows.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QQueue>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "FormHarness.h"
#include "engine/Cp1251.h"
#include "ui/THelpWindow.h"

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Pages are read from the Qt resource system under this prefix, while links between them are
// resolved as URLs under "qrc:/help/", which names the same files.
const QString kHelpRoot = QStringLiteral(":/help");

// One help page after Qt has parsed it: its title, its plain text, the anchor names it defines and
// the hrefs of its links in document order.
struct TPage {
    QString Title;
    QString Text;  // line breaks as '\n'
    QSet<QString> Anchors;
    QStringList Links;
};

// A page as the help window's browser reads it, through Qt's own parser.
TPage ReadPage(const QString& name) {
    // A page that cannot be opened yields an empty TPage, so its empty Title is reported as "no
    // title" and its empty Text makes every quoted-message check fail.
    QFile file(kHelpRoot + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    TPage page;
    page.Title = doc.metaInformation(QTextDocument::DocumentTitle);
    // Any line separator left in the plain text becomes '\n', so messages that span lines,
    // normalised to '\n' in the tests, can be found with contains().
    page.Text = doc.toPlainText().replace(QChar::LineSeparator, u'\n');
    // Every fragment of every block is visited; a fragment is a run with one char format, so an
    // anchor split over differently formatted runs adds its href more than once, which only
    // repeats the same checks.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) page.Anchors.insert(name);
            // isAnchor() also holds for a bare named target with no href; the empty check keeps
            // such targets out of Links, so they are not treated as links.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                page.Links << format.anchorHref();
        }
    }
    return page;
}

// Only files matching *.html directly under the help root are listed, sorted by name, so the fault
// list comes out in a stable order.
QStringList PageNames() {
    return QDir(kHelpRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Counts the visible top-level help windows and returns the last one found, or null when none is
// shown; the count lets a test tell one raised window from a second one opened beside it.
THelpWindow* OpenHelpWindows(int* count) {
    *count = 0;
    THelpWindow* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* help = qobject_cast<THelpWindow*>(widget);
        if (help && help->isVisible()) {
            ++*count;
            shown = help;
        }
    }
    return shown;
}

}  // namespace

class THelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The help window is shared and outlives each test row, so it is deleted once after all tests;
    // deleting a null pointer does nothing.
    void cleanupTestCase() { delete THelpWindow::Instance(); }

    void opensAtContentsAndRaisesTheSameWindow_data();
    void opensAtContentsAndRaisesTheSameWindow();
    void everyLinkReachesAPageAndAnchor();
    void refusalsAreQuotedAsTheWindowShowsThem_data();
    void refusalsAreQuotedAsTheWindowShowsThem();
    void commandLineRefusalIsQuoted();
};

void THelpWindowTest::opensAtContentsAndRaisesTheSameWindow_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("F1") << false;
    QTest::newRow("Помощь...") << true;
}

void THelpWindowTest::opensAtContentsAndRaisesTheSameWindow() {
    QFETCH(bool, byMenu);
    // Closing any window left by an earlier row makes the first request of this row show it again
    // rather than find it already visible.
    if (THelpWindow* old = THelpWindow::Instance()) old->close();
    TFormHarness h;
    QVERIFY(h.Shown);
    // ShowHelp is taken from TDesktop::System(), so the request opens the application's own
    // window; the test ends by checking that h.HelpCalls stayed empty.
    h.Form.Desktop.ShowHelp = TDesktop::System().ShowHelp;
    const auto ask = [&] {
        if (byMenu) {
            // The menu path pops the menu up at the form's corner, waits until it is exposed so
            // the key reaches it, makes Helptopic1 the active item and triggers it with Return.
            h.Form.Help1->popup(h.Form.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(h.Form.Help1));
            h.Form.Help1->setActiveAction(h.Form.Helptopic1);
            QTest::keyClick(h.Form.Help1, Qt::Key_Return);
        } else {
            QTest::keyClick(h.Form.LogEdit, Qt::Key_F1);
        }
    };

    ask();
    int count = 0;
    THelpWindow* help = OpenHelpWindows(&count);
    QCOMPARE(count, 1);
    QVERIFY(help->windowTitle().contains(QStringLiteral("Справка")));
    QCOMPARE(help->Browser->source(), THelpWindow::ContentsPage());
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Left open beside the main window, which takes the keys again.
    QVERIFY(!help->isModal());
    // Giving focus back to the main form while the help stays visible shows that the help window
    // is modeless and is not closed by losing activation.
    h.Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.Form));
    QVERIFY(help->isVisible());

    // Moving the reader to another page lets the second request prove that it returns to the
    // contents instead of keeping whatever page is open.
    help->Browser->setSource(QUrl(QStringLiteral("qrc:/help/errors.html#unknown")));
    ask();
    // The same pointer and a count of one show that the existing window was raised and no second
    // window was created.
    QCOMPARE(OpenHelpWindows(&count), help);
    QCOMPARE(count, 1);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(help->Browser->source(), THelpWindow::ContentsPage());
    // The page the reader was on is one step back.
    help->BackAction->trigger();
    // Only the file name is compared, so the check holds whether or not the fragment survives in
    // the history entry.
    QCOMPARE(help->Browser->source().fileName(), QStringLiteral("errors.html"));
    QVERIFY(help->windowTitle().contains(QStringLiteral("Справка")));
    QVERIFY(h.HelpCalls.isEmpty());
}

void THelpWindowTest::everyLinkReachesAPageAndAnchor() {
    const QStringList names = PageNames();
    // The contents page must exist, or the reachability search below would start from a page that
    // is not there.
    QVERIFY(names.contains(THelpWindow::ContentsPage().fileName()));
    QHash<QString, TPage> pages;
    for (const QString& name : names) pages.insert(name, ReadPage(name));

    QStringList faults;
    const QUrl root(QStringLiteral("qrc:/help/"));
    for (const QString& name : names) {
        // An empty title also flags a page ReadPage could not open.
        if (pages[name].Title.isEmpty()) faults << name + QStringLiteral(": no title");
        const QUrl base = root.resolved(QUrl(name));
        for (const QString& href : pages[name].Links) {
            // Each href is resolved against its own page's URL; for example, "#unknown" on
            // contents.html resolves to qrc:/help/contents.html#unknown, whose file is
            // contents.html.
            const QUrl target = base.resolved(QUrl(href));
            // Pages are keyed by file name, so only the last path segment is kept:
            // qrc:/help/errors.html becomes "errors.html".
            const QString file = target.path().section(u'/', -1);
            // A link with any other scheme, such as http, or to an unlisted file counts as leading
            // nowhere.
            if (target.scheme() != QStringLiteral("qrc") || !pages.contains(file))
                faults << QStringLiteral("%1: %2 leads nowhere").arg(name, href);
            else if (target.hasFragment() && !pages[file].Anchors.contains(target.fragment()))
                faults << QStringLiteral("%1: %2 has no such anchor").arg(name, href);
        }
    }
    // Every page can be found from the contents.
    QSet<QString> reached{THelpWindow::ContentsPage().fileName()};
    // Breadth-first search from the contents; a page is marked on first sight, so none is enqueued
    // twice, and links to missing files are skipped here because they were already reported above.
    QQueue<QString> queue;
    queue.enqueue(THelpWindow::ContentsPage().fileName());
    while (!queue.isEmpty()) {
        const QString name = queue.dequeue();
        for (const QString& href : pages[name].Links) {
            const QString file =
                root.resolved(QUrl(name)).resolved(QUrl(href)).path().section(u'/', -1);
            if (pages.contains(file) && !reached.contains(file)) {
                reached.insert(file);
                queue.enqueue(file);
            }
        }
    }
    for (const QString& name : names)
        if (!reached.contains(name))
            faults << name + QStringLiteral(": not linked from the contents");
    // All faults are gathered and reported in one message, so a single run lists every broken
    // link, missing title and orphan page.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// An empty Shown means the page writes the input exactly as typed, and an empty Quoted means the
// whole refusal message must appear on the page.
void THelpWindowTest::refusalsAreQuotedAsTheWindowShowsThem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownInHelp");  // the example as the page writes it
    // What of the message the page quotes, when not all of it: the one
    // message with a variable part is quoted whole for one word only.
    QTest::addColumn<QString>("quoted");
    // chain(3) gives "*X1 OR *X2 OR *X3"; the long rows are built this way, and their Shown column
    // gives the shortened form with an ellipsis that the page prints.
    const auto chain = [](int count) {
        QStringList names;
        for (int i = 1; i <= count; ++i) names << QStringLiteral("*X%1").arg(i);
        return names.join(QStringLiteral(" OR "));
    };
    struct TRow {
        const char* Name;
        QString Typed;
        QString Shown;
        QString Quoted;
    };
    const TRow rows[] = {
        {"brackets", "(*A AND *B", {}, {}},
        {"empty", "", {}, {}},
        {"unknown word", "*A XOR *B", {}, {}},
        {"no star", "A AND *B", {}, {}},
        {"sign", "*A & *B", {}, {}},
        {"no operand", "*A AND", {}, {}},
        {"two operands", "*A *B", {}, {}},
        {"two operators", "*A AND OR *B", {}, {}},
        {"empty brackets", "()", {}, {}},
        {"reserved OR", "*ORANGE AND *B", {}, {}},
        {"no spaces", "*A->*B", {}, "\"->\""},
        {"33 names", chain(33), "*X1 OR *X2 OR … OR *X33", {}},
        {"31 variables", chain(31), "*X1 OR *X2 OR … OR *X31", {}},
        {"symbol", "*A ∧ *B", {}, {}},
    };
    // A braced {} Shown is a null QString, so isNull() picks the typed text as the example to find
    // on the page.
    for (const TRow& row : rows)
        QTest::newRow(row.Name) << row.Typed << (row.Shown.isNull() ? row.Typed : row.Shown)
                                << row.Quoted;
}

void THelpWindowTest::refusalsAreQuotedAsTheWindowShowsThem() {
    QFETCH(QString, typed);
    QFETCH(QString, shownInHelp);
    QFETCH(QString, quoted);
    const TPage page = ReadPage(QStringLiteral("errors.html"));
    TFormHarness h;
    QVERIFY(h.Shown);
    // Each row must give exactly one message box, the refusal, whose text is then looked up on the
    // errors page.
    h.Build(typed);
    QCOMPARE(h.Boxes.size(), size_t(1));
    QString message = h.Boxes[0].Text;
    // Line breaks are normalised to '\n' to match the page text produced by ReadPage.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (quoted.isEmpty()) quoted = message;
    // When only a fragment is quoted, as "\"->\"" for the no-spaces row, it must really be part of
    // the message the window showed.
    QVERIFY2(message.contains(quoted), qPrintable(message));
    QVERIFY2(page.Text.contains(quoted), qPrintable(quoted));
    QVERIFY2(page.Text.contains(shownInHelp), qPrintable(shownInHelp));
}

// The one refusal only the command-line tool gives: a file that is not UTF-8.
void THelpWindowTest::commandLineRefusalIsQuoted() {
    // The converter must fail on these bytes, and the message CodecErrorMessage builds from that
    // error and input must appear verbatim on the errors page.
    const TPage page = ReadPage(QStringLiteral("errors.html"));
    const std::string cp1251 = "*\xC4\xEE\xE6\xE4\xFC";
    std::string converted;
    TCodecError error;
    QVERIFY(!Utf8ToCp1251(cp1251, converted, error));
    QVERIFY(page.Text.contains(QString::fromStdString(CodecErrorMessage(error, cp1251))));
}

QTEST_MAIN(THelpWindowTest)
#include "THelpWindowTest.moc"
