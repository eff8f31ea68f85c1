// The grid's context menu: its items, the clipboard and saving to a file.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "FormHarness.h"
#include "PlainTable.h"
#include "form/WindowOps.h"
#include "ui/TTableExport.h"

using tavrel::test::OrOfVariables;
using tavrel::test::TFormHarness;

namespace {

// Separators become "-", so the whole menu layout compares as one string list.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Builds six '1'/'0' flags in a fixed order: copy, save, properties, variable order, the "show
// rows" submenu, part columns. "111100" thus means everything but the last two is enabled.
QString Enabled(const tavrel::TForm1& f) {
    QString flags;
    for (const QAction* action : {f.CopyTable1, f.SaveTable1, f.Properties1, f.VarOrder1,
                                  f.ShowRows1->menuAction(), f.PartColumns1})
        flags += action->isEnabled() ? u'1' : u'0';
    return flags;
}

// The table as a plain writer of the formats lays it out, for comparing bytes.
QByteArray Written(const TFormHarness& h, tavrel::writers::TFormat format) {
    // Renders the grid's current table through the plain writer, so clipboard and file bytes can
    // be compared with it exactly.
    return QByteArray::fromStdString(tavrel::test::PlainTable(*h.Form.Grid1->Table(), format));
}

// Builds a table of vars variables without the form; the values take (2^vars + 63) / 64 words,
// each filled with the same pattern. For 7 variables that is (128 + 63) / 64 = 2 words.
tavrel::TTruthTable TableOf(int vars) {
    std::vector<std::string> names;
    for (int v = 1; v <= vars; ++v) names.push_back("*X" + std::to_string(v));
    return tavrel::TTruthTable(std::move(names),
                               std::vector<uint64_t>(((size_t{1} << vars) + 63) / 64, 0x6996));
}

}  // namespace

class TGridMenuTest : public QObject {
    Q_OBJECT
private slots:
    void itemsAndWhenEnabled();
    void opensFromMouseAndKeys();
    void copiesTheBuiltTable();
    void clipboardLimits();
    void savesEveryFormat();
    void failedSaveNamesFileAndReason();
};

void TGridMenuTest::itemsAndWhenEnabled() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    QCOMPARE(ItemTexts(f.GridMenu),
             (QStringList{"Копировать таблицу", "Сохранить таблицу...", "-", "Свойства функции...",
                          "Сравнить с выражением...", "Порядок переменных...", "-",
                          "Показывать строки", "Промежуточные столбцы", "Как получена строка N...",
                          "Перейти к строке...", "Таблица в отдельном окне"}));
    // Flags are read while ShowGridMenu has the menu open, so they are the states the menu shows,
    // and the menu is closed again before the next turn.
    const auto enabledInMenu = [&f] {
        f.ShowGridMenu(f.Grid1->mapToGlobal(QPoint(10, 10)));
        const QString flags = Enabled(f);
        f.GridMenu->close();
        return flags;
    };
    // Before any build every item is disabled.
    QCOMPARE(enabledInMenu(), QStringLiteral("000000"));
    QVERIFY(f.GridMenu->toolTipsVisible());

    // The items follow the grid: a table built enables them, a word refused
    // leaves the last table there, a badly formed expression and "Очистить"
    // clear it. A table whose text reads as no formula has no parts to show,
    // and the item says why; its values are not 0 and 1 only, so there are
    // no rows to pick by F either.
    const QString why = QStringLiteral(
        "Выражение вычисляется, но не читается как формула по правилам языка, поэтому "
        "промежуточные столбцы не строятся.");
    const struct {
        const char* Expression;  // nullptr: the clear command
        const char* Enabled;
        bool Why;
    } turns[] = {{"*A -> *B", "111111", false}, {"*A XOR *B", "111111", false},
                 {"*A AND", "000000", false},   {"*\"5\" AND 5", "111100", true},
                 {"*A", "111111", false},       {nullptr, "000000", false}};
    // The turns run in order on one form, so each starts from what the previous one left in the
    // grid.
    for (const auto& turn : turns) {
        if (turn.Expression)
            h.Build(QString::fromUtf8(turn.Expression));
        else
            f.Reset1->trigger();
        QCOMPARE(enabledInMenu(), QString::fromLatin1(turn.Enabled));
        // Without a reason to give, the part-columns item's tooltip is just its own text.
        QCOMPARE(f.PartColumns1->toolTip(), turn.Why ? why : f.PartColumns1->text());
    }
}

void TGridMenuTest::opensFromMouseAndKeys() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A"));
    // Each opener must find the menu closed, open it, and wait with QTRY until it is visible,
    // since it may appear only after events are processed.
    const auto opensOn = [&](auto open) {
        QVERIFY(!f.GridMenu->isVisible());
        open();
        QTRY_VERIFY(f.GridMenu->isVisible());
        f.GridMenu->close();
    };
    opensOn([&] {
        const QPoint at(5, 5);
        // The event carries the local point and the same point mapped to global, as a right click
        // on the grid's viewport would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.Grid1->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.Grid1->viewport(), &event);
    });
    f.Grid1->setFocus();
    // Shift+F10 and the Menu key both open the menu when the grid has focus.
    opensOn([&] { QTest::keyClick(f.Grid1, Qt::Key_F10, Qt::ShiftModifier); });
    opensOn([&] { QTest::keyClick(f.Grid1, Qt::Key_Menu); });
    // Plain F10 is no menu key.
    QTest::keyClick(f.Grid1, Qt::Key_F10);
    QVERIFY(!f.GridMenu->isVisible());
}

void TGridMenuTest::copiesTheBuiltTable() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A -> *B"));
    // What the field holds now is not what the table was built from.
    h.Retype(QStringLiteral("*C OR *D"));
    f.CopyTable1->trigger();
    QVERIFY(h.Boxes.empty());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard gets both plain text (TSV) and HTML from one copy.
    QVERIFY(data && data->hasText() && data->hasHtml());
    QCOMPARE(data->text().toUtf8(), Written(h, tavrel::writers::TFormat::Tsv));
    QCOMPARE(data->html().toUtf8(), Written(h, tavrel::writers::TFormat::Html));

    // Empty parts are skipped, so a trailing newline adds no line; two variables give a header and
    // four rows, 5 lines.
    QStringList lines = data->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.front().split(u'\t'), (QStringList{"№", "*A", "*B", "F"}));
    QString values;
    // The last tab-separated field of each row is F; joined, they give "1101".
    for (const QString& line : lines.mid(1)) values += line.split(u'\t').back().trimmed();
    QCOMPARE(values, QStringLiteral("1101"));
    QVERIFY(data->html().contains(QStringLiteral("<table")));
    QCOMPARE(data->html().count(QStringLiteral("<tr")), 5);
}

void TGridMenuTest::clipboardLimits() {
    using tavrel::kMaxClipboardHtmlVars;
    using tavrel::kMaxClipboardVars;
    // At kMaxClipboardHtmlVars the data carries HTML as well; one variable more drops the HTML and
    // keeps the text.
    const auto html = tavrel::TableMimeData(TableOf(kMaxClipboardHtmlVars));
    QVERIFY(html && html->hasText() && html->hasHtml());
    const auto textOnly = tavrel::TableMimeData(TableOf(kMaxClipboardHtmlVars + 1));
    QVERIFY(textOnly && textOnly->hasText() && !textOnly->hasHtml());
    // The text has one newline per line: the header plus 2^(n+1) rows for n+1 variables.
    QCOMPARE(textOnly->text().count(u'\n'), (1 << (kMaxClipboardHtmlVars + 1)) + 1);
    // Above kMaxClipboardVars no mime data is made at all.
    QVERIFY(!tavrel::TableMimeData(TableOf(kMaxClipboardVars + 1)));

    // Through the window a refusal is a box, and the clipboard keeps what it had.
    TFormHarness h;
    h.Build(OrOfVariables(kMaxClipboardVars + 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    h.Form.CopyTable1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(h.Boxes.size(), size_t(1));
    QVERIFY(h.Boxes[0].Text.contains(QStringLiteral("Сохранить таблицу")));
    QVERIFY(!h.Boxes[0].BusyCursor);
}

void TGridMenuTest::savesEveryFormat() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("(*Ёж OR *B) -> *C"));
    QTemporaryDir dir;
    QString offered;
    QString answer, answerFilter;
    // The save dialog is replaced by a lambda that records the offered filters and returns the
    // test's chosen file name and filter; an empty name acts as a cancel.
    f.SaveDialog = [&](const QString& filters, QString& filter) {
        offered = filters;
        filter = answerFilter;
        return answer;
    };
    for (const tavrel::TExportFormat& format : tavrel::ExportFormats()) {
        // Typed without a suffix, the filter's is added; typed with one of
        // the filter's, it is kept.
        for (const QString& typed : {QStringLiteral("t"), QStringLiteral("u.") + format.Suffix}) {
            // The suffix prefix keeps each format's files apart: for suffix csv, "csv-t" is saved
            // as "csv-t.csv" and "csv-u.csv" is kept as typed.
            answer = dir.filePath(format.Suffix + u'-' + typed);
            answerFilter = format.Filter;
            f.SaveTable1->trigger();
            const QString path = typed.contains(u'.') ? answer : answer + u'.' + format.Suffix;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // CSV goes to spreadsheets, which need the mark to read UTF-8.
            const QByteArray mark =
                format.Format == tavrel::writers::TFormat::Csv ? "\xEF\xBB\xBF" : "";
            // CSV files start with the UTF-8 byte order mark; every other format must match the
            // writer's bytes exactly.
            QCOMPARE(file.readAll(), mark + Written(h, format.Format));
        }
    }
    QVERIFY(h.Boxes.empty());
    // Five filters joined by ";;", one per format.
    QCOMPARE(offered.split(QStringLiteral(";;")).size(), 5);
    for (const char* kind : {"CSV", "TSV", "Markdown", "HTML", "LaTeX"})
        QVERIFY2(offered.contains(QString::fromLatin1(kind)), kind);

    // Cancelling the dialog writes nothing.
    answer.clear();
    // Files are counted before the cancelled save, so any file it wrote would change the count.
    const auto before = QDir(dir.path()).entryList(QDir::Files).size();
    f.SaveTable1->trigger();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), before);
}

void TGridMenuTest::failedSaveNamesFileAndReason() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A AND *B"));
    QTemporaryDir dir;
    // An empty regular file, used below as if it were a folder in a path.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Permissions do not stop root, so the failures come from the path.
    const struct {
        QString Path;
        QString Reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("plain/t.csv")), QStringLiteral("не папка")},
        {dir.filePath(QStringLiteral("missing/t.csv")), QStringLiteral("нет")},
    };
    for (const auto& c : cases) {
        // Boxes is cleared so each case sees only its own message.
        h.Boxes.clear();
        f.SaveDialog = [&](const QString&, QString& filter) {
            filter = tavrel::ExportFormats().front().Filter;
            return c.Path;
        };
        f.SaveTable1->trigger();
        QCOMPARE(h.Boxes.size(), size_t(1));
        const tavrel::test::TBox& box = h.Boxes[0];
        // The path is matched in native separators, as the box shows it.
        QVERIFY2(box.Text.contains(QDir::toNativeSeparators(c.Path)), qPrintable(box.Text));
        QVERIFY2(box.Text.contains(c.Reason), qPrintable(box.Text));
        QCOMPARE(box.Flags, tavrel::MB_ICONERROR);
        QVERIFY(!box.BusyCursor);
        // A failed save leaves no file at the chosen path.
        QVERIFY(!QFile::exists(c.Path));
    }
    // Only "plain" is left in the folder: neither failure created "missing" or anything else.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"plain"});
}

// QTEST_MAIN supplies main, and the moc include supplies the meta-object code for the test class.
QTEST_MAIN(TGridMenuTest)
#include "TGridMenuTest.moc"
