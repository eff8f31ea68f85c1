// The grid over tables of up to 2^30 rows: its cells against the engine's
// table, the keys in table rows, the "№" column, and the parts' columns.

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "FormHarness.h"
#include "PlainTable.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Formula.h"
#include "engine/Parts.h"
#include "ui/TTableExport.h"
#include "writers/TableWriter.h"

using tavrel::test::TFormHarness;

namespace {

// The expression and what the engine makes of it on its own: the table and
// the formula its parts come from.
struct TEngineSide {
    std::shared_ptr<const tavrel::TTruthTable> Table;
    std::optional<tavrel::TFormula> Formula;
};

TEngineSide EngineOf(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::string cp1251;
    tavrel::TCodecError error;
    tavrel::Utf8ToCp1251(std::string_view(bytes.constData(), size_t(bytes.size())), cp1251, error);
    tavrel::TBuildState state;
    tavrel::TBuildOutcome outcome = tavrel::CheckExpression(state, cp1251);
    TEngineSide side;
    if (outcome.TidiedText) side.Formula = tavrel::ReadFormula(state, *outcome.TidiedText);
    tavrel::EvaluateRows(state, outcome);
    side.Table = outcome.Table;
    return side;
}

// A part's digit in a row, from its header alone: each name replaced by
// the row's TRUE or FALSE, and the constant expression that leaves built on
// its own.
QString HeaderDigit(const QString& header, const tavrel::TTruthTable& table, int64_t row) {
    std::string text, cp1251;
    tavrel::TCodecError error;
    const QByteArray bytes = header.toUtf8();
    if (!tavrel::Utf8ToCp1251(std::string_view(bytes.constData(), size_t(bytes.size())), cp1251,
                              error))
        return QStringLiteral("<codec>");
    const auto& names = table.VarNames();
    for (size_t i = 0; i < cp1251.size();) {
        if (cp1251[i] != '*') {
            text += cp1251[i++];
            continue;
        }
        const size_t end = std::min(cp1251.find_first_of(" )", i), cp1251.size());
        const auto at = std::find(names.begin(), names.end(), cp1251.substr(i, end - i));
        if (at == names.end()) return QStringLiteral("<name>");
        const int var = int(at - names.begin()) + 1;
        text += table.VarDigit(int32_t(row), var) == '1' ? "TRUE" : "FALSE";
        i = end;
    }
    const tavrel::TBuildOutcome built = tavrel::ComputeTruthTable(text);
    return built.Table ? QString(QChar::fromLatin1(built.Table->Value(0))) : QStringLiteral("<>");
}

QString Names(int vars, const char* join) {
    QStringList names;
    for (int i = 1; i <= vars; ++i) names << QStringLiteral("*X%1").arg(i);
    return names.join(QString::fromLatin1(join));
}

// What "Сохранить таблицу..." writes in that format, without the byte-order
// mark, which is the file's, not the table's.
QByteArray SavedBytes(tavrel::TForm1& f, const QTemporaryDir& dir,
                      const tavrel::TExportFormat& format) {
    const QString path = dir.filePath(QStringLiteral("t.") + format.Suffix);
    f.SaveDialog = [&](const QString&, QString& filter) {
        filter = format.Filter;
        return path;
    };
    f.SaveTable1->trigger();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<not saved>");
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return bytes;
}

// The table with its parts' columns as a plain writer of the formats lays it
// out, the values from the formula's own tree.
QByteArray Written(const TEngineSide& engine, tavrel::writers::TFormat format) {
    return QByteArray::fromStdString(
        tavrel::test::PlainTable(*engine.Table, format, {&*engine.Formula, true, 0}));
}

// The label column as wide as the label's text and the cell's margins, to
// the pixel, and never below the default.
bool LabelFits(const tavrel::TTableGrid& grid, const QString& label) {
    const int text = grid.verticalHeader()->fontMetrics().horizontalAdvance(label);
    const int room = grid.ColWidth(0) - tavrel::TTableGrid::kTextMargins;
    return room >= text &&
           (room - text < 1 || grid.ColWidth(0) == tavrel::TTableGrid::kDefaultSize);
}

}  // namespace

class TTableGridTest : public QObject {
    Q_OBJECT
private slots:
    void hugeTableAgainstTheEngine();
    void keysMoveInTableRows();
    void labelColumnFitsItsLongestLabel();
    void partColumns();
    void partColumnsCopiedAndSaved();
    void onlyViewsOfAHugeTable();
    void onlyViewsCopiedAndSaved();
};

// 2^30 rows: the top, the middle and the end read as the engine's table,
// reached by going to a row, by the scroll bar and by the wheel.
void TTableGridTest::hugeTableAgainstTheEngine() {
    const QString text = QStringLiteral("(*X1 -> *X2) <-> ") +
                         Names(28, " OR ").replace(QStringLiteral("*X"), QStringLiteral("*Y"));
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(text);
    QVERIFY(h.Boxes.empty());
    const int64_t rows = int64_t{1} << 30;
    QCOMPARE(h.RowCount(), rows + 1);
    QCOMPARE(h.ColCount(), 32);
    const TEngineSide engine = EngineOf(text);
    QVERIFY(engine.Table);
    tavrel::TTableGrid& grid = *h.Form.Grid1;
    QSignalSpy activated(&grid, &tavrel::TTableGrid::RowActivated);

    for (const int64_t row : {int64_t{1}, int64_t{2}, rows / 2, rows / 2 + 1, rows - 1, rows}) {
        grid.GoToRow(row);
        QCOMPARE(grid.CurrentRow(), row);
        QCOMPARE(grid.currentIndex().column(), h.ColCount() - 2);
        QVERIFY(grid.selectionModel()->isSelected(grid.currentIndex()));
        QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())));
        for (int col = 0; col < h.ColCount(); ++col)
            QCOMPARE(h.InView(col, row),
                     QString::fromStdString(engine.Table->CellText(col, int32_t(row))));
        // A double click on the row names it.
        const QPoint at = grid.visualRect(grid.currentIndex()).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.takeFirst().at(0).value<int64_t>(), row);
    }
    QVERIFY(LabelFits(grid, QStringLiteral("1073741824)")));

    // A screen reader reads the last row as the engine made it, its label
    // as the row's header.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(access && access->tableInterface());
    const QModelIndex last = grid.currentIndex();
    QAccessibleInterface* cell = access->tableInterface()->cellAt(last.row(), last.column());
    QVERIFY(cell && cell->tableCellInterface());
    QCOMPARE(cell->text(QAccessible::Name),
             QString::fromStdString(engine.Table->CellText(h.ColCount() - 1, int32_t(rows))));
    const QList<QAccessibleInterface*> labels = cell->tableCellInterface()->rowHeaderCells();
    QCOMPARE(labels.size(), 1);
    // Qt hands the header cell over unregistered; the cache then frees it.
    QAccessible::registerAccessibleInterface(labels.front());
    QCOMPARE(labels.front()->text(QAccessible::Name), QStringLiteral("1073741824)"));

    // The scroll bar counts rows: dragged to its end it shows the last row
    // whole; the wheel moves on from the middle.
    QScrollBar* bar = grid.verticalScrollBar();
    QCOMPARE(int64_t{bar->maximum()}, rows - grid.FullRows());
    bar->setSliderPosition(bar->maximum());
    QCOMPARE(grid.FirstRow(), rows - grid.FullRows());
    QCOMPARE(h.InView(0, rows), QStringLiteral("1073741824)"));
    bar->setSliderPosition(1 << 29);
    QCOMPARE(h.InView(0, (1 << 29) + 1), QStringLiteral("536870913)"));
    const QPoint mid = grid.viewport()->rect().center();
    QWheelEvent wheel(mid, grid.viewport()->mapToGlobal(mid), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    QVERIFY(grid.FirstRow() > int64_t{1} << 29);
    // The current cell went out of the window and keeps its row.
    QCOMPARE(grid.CurrentRow(), rows);
    QVERIFY(!grid.currentIndex().isValid());
}

// Each key from a row the grid went to, its F cell current: where the
// current cell ends, in table rows and shown columns, always in view.
void TTableGridTest::keysMoveInTableRows() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(Names(20, " AND "));
    tavrel::TTableGrid& grid = *h.Form.Grid1;
    const int64_t n = int64_t{1} << 20;
    const int f = 21;
    const int64_t page = grid.FullRows();
    const struct {
        const char* Name;
        int64_t From;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> Keys;
        int64_t Row;
        int Col;
    } cases[] = {
        {"down", 1, {{Qt::Key_Down, {}}}, 2, f},
        {"up at the top", 1, {{Qt::Key_Up, {}}}, 1, f},
        {"down at the end", n, {{Qt::Key_Down, {}}}, n, f},
        {"down past the window", 1,
         std::vector(size_t(page + 3), std::pair<int, Qt::KeyboardModifiers>{Qt::Key_Down, {}}),
         page + 4, f},
        {"page down", 100, {{Qt::Key_PageDown, {}}}, 100 + page, f},
        {"page up near the top", 3, {{Qt::Key_PageUp, {}}}, 1, f},
        {"page down near the end", n - 1, {{Qt::Key_PageDown, {}}}, n, f},
        {"ctrl+home", n / 2, {{Qt::Key_Home, Qt::ControlModifier}}, 1, 1},
        {"ctrl+end", 7, {{Qt::Key_End, Qt::ControlModifier}}, n, f},
        {"home, right", 9, {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}}, 9, 2},
        {"left", 9, {{Qt::Key_Left, {}}}, 9, f - 1},
        {"right at the row end", 9, {{Qt::Key_Right, {}}}, 9, f},
        {"tab at the row end", n / 2, {{Qt::Key_Tab, {}}}, n / 2 + 1, 1},
        {"backtab at the row start", 5, {{Qt::Key_Home, {}}, {Qt::Key_Backtab, {}}}, 4, f},
        {"tab at the last cell", n, {{Qt::Key_Tab, {}}}, n, f},
    };
    for (const auto& c : cases) {
        grid.setFocus();
        grid.GoToRow(c.From);
        for (const auto& [key, modifiers] : c.Keys) QTest::keyClick(&grid, Qt::Key(key), modifiers);
        QVERIFY2(grid.CurrentRow() == c.Row, c.Name);
        QVERIFY2(grid.currentIndex().column() + 1 == c.Col, c.Name);
        QVERIFY2(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())), c.Name);
        QVERIFY2(grid.selectionModel()->selectedIndexes() == QModelIndexList{grid.currentIndex()},
                 c.Name);
        QVERIFY2(h.InView(0, c.Row) == QStringLiteral("%1)").arg(c.Row), c.Name);
    }
    // Tab at the last cell leaves the grid, which is how it is left at all.
    QVERIFY(!grid.hasFocus());
}

void TTableGridTest::labelColumnFitsItsLongestLabel() {
    TFormHarness h;
    QVERIFY(h.Shown);
    for (const int vars : {1, 4, 10, 17, 24}) {
        h.Build(Names(vars, " OR "));
        const QString label = QStringLiteral("%1)").arg(int64_t{1} << vars);
        QVERIFY2(LabelFits(*h.Form.Grid1, label), qPrintable(label));
        QCOMPARE(h.Cell(0, h.RowCount() - 1), label);
    }
}

// The parts between the variables and F: headers, widths, tips, and values
// in a window far down the table, on and off across builds.
void TTableGridTest::partColumns() {
    TFormHarness h;
    QVERIFY(h.Shown);
    tavrel::TForm1& f = h.Form;
    tavrel::TTableGrid& grid = *f.Grid1;
    const QString longName = QStringLiteral("*") + QString(60, u'Л');
    const QString text = QStringLiteral("(*x1 AND *X2) OR NOT (*X3 -> ") + longName +
                         QStringLiteral(") OR ") + Names(17, " OR ").replace(u'X', u'Y');
    h.Build(text);
    QVERIFY(h.Boxes.empty());
    const std::vector<int> widths = h.ColWidths();
    QCOMPARE(h.ColCount(), 1 + 21 + 1);
    QVERIFY(!grid.PartsShown() && !f.PartColumns1->isChecked() && f.PartColumns1->isEnabled());

    f.PartColumns1->trigger();
    QVERIFY(grid.PartsShown());
    TEngineSide engine = EngineOf(text);
    QVERIFY(engine.Formula);
    tavrel::TPartColumns columns(*engine.Formula);
    const int parts = int(columns.Count());
    QCOMPARE(h.ColCount(), 1 + 21 + parts + 1);
    QCOMPARE(h.Cell(22, 0), QStringLiteral("*X1 AND *X2"));
    QCOMPARE(h.Cell(23, 0), QStringLiteral("*X3 -> ") + longName.toUpper());
    QCOMPARE(h.Cell(h.ColCount() - 1, 0), QStringLiteral("F"));
    // The builder's columns keep their numbers and widths.
    QCOMPARE(h.ColWidths(), widths);
    QCOMPARE(grid.Cell(grid.ColCount() - 1, 0), QStringLiteral("F"));
    const QAbstractItemModel* model = grid.model();
    const QFontMetrics metrics = grid.horizontalHeader()->fontMetrics();
    for (int part = 0; part < parts; ++part) {
        const int section = 21 + part;
        const QString header = QString::fromStdString(tavrel::Cp1251ToUtf8(columns.Header(part)));
        QCOMPARE(model->headerData(section, Qt::Horizontal).toString(), header);
        QCOMPARE(model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(), header);
        const int width = grid.horizontalHeader()->sectionSize(section);
        QVERIFY2(width == tavrel::TTableGrid::kMaxPartColWidth ||
                     (width >= metrics.horizontalAdvance(header) + 3 &&
                      width < metrics.horizontalAdvance(header) + 8),
                 qPrintable(header));
    }
    QCOMPARE(grid.horizontalHeader()->sectionSize(22), tavrel::TTableGrid::kMaxPartColWidth);
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // Far down, the window's values are the parts' own.
    const int64_t rows = h.RowCount() - 1;
    for (const int64_t row : {rows - 1000, rows - 70, rows}) {
        grid.GoToRow(row);
        QCOMPARE(grid.CurrentRow(), row);
        QCOMPARE(grid.currentIndex().column(), 21 + parts);
        for (const int64_t shown : {row, grid.FirstRow() + 1}) {
            for (int part = 0; part < parts; ++part) {
                const QString header = model->headerData(21 + part, Qt::Horizontal).toString();
                QCOMPARE(h.InView(22 + part, shown), HeaderDigit(header, *engine.Table, shown - 1));
            }
            QCOMPARE(h.InView(h.ColCount() - 1, shown),
                     QString::fromStdString(engine.Table->CellText(22, int32_t(shown))));
        }
    }

    // Off, the current cell stays on F; the setting holds across builds.
    f.PartColumns1->trigger();
    QCOMPARE(h.ColCount(), 23);
    QCOMPARE(grid.currentIndex().column(), 21);
    QCOMPARE(h.ColWidths(), widths);
    f.PartColumns1->trigger();
    h.Build(QStringLiteral("*A AND *B"));
    QVERIFY(grid.PartsShown());
    QCOMPARE(h.Header(), QStringLiteral("№ *A *B F"));  // no part but the whole
    h.Build(QStringLiteral("NOT *A AND *B"));
    QCOMPARE(h.Header(), QStringLiteral("№ *A *B NOT *A F"));
    QCOMPARE(h.Values(), QStringLiteral("0100"));
    QCOMPARE(h.RowText(3), QStringLiteral("3) 1 0 0 0"));
}

void TTableGridTest::partColumnsCopiedAndSaved() {
    TFormHarness h;
    QVERIFY(h.Shown);
    tavrel::TForm1& f = h.Form;
    const QString text = QStringLiteral("(*Ёж OR NOT *B) -> (*C <-> *Ёж)");
    h.Build(text);
    f.PartColumns1->trigger();
    TEngineSide engine = EngineOf(text);
    f.CopyTable1->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasText() && data->hasHtml());
    QCOMPARE(data->text().toUtf8(), Written(engine, tavrel::writers::TFormat::Tsv));
    QCOMPARE(data->html().toUtf8(), Written(engine, tavrel::writers::TFormat::Html));
    QVERIFY(data->text().startsWith(QStringLiteral("№\t*ЁЖ\t*B\t*C\tNOT *B\t")));

    QTemporaryDir dir;
    for (const tavrel::TExportFormat& format : tavrel::ExportFormats()) {
        QCOMPARE(SavedBytes(f, dir, format), Written(engine, format.Format));
    }
    QVERIFY(h.Boxes.empty());
}

// The table rows (from 0) where F is `digit`, `count` of them from the
// top or from the end, read from the packed value column: words with no such
// row skipped whole, the rest bit by bit.
std::vector<int64_t> RowsWhere(const tavrel::TTruthTable& table, char digit, int count,
                               bool fromEnd) {
    const auto& bits = table.Bits();
    const uint64_t none = digit == '1' ? 0 : ~uint64_t{0};
    std::vector<int64_t> rows;
    const int64_t words = int64_t(bits.size());
    for (int64_t i = 0; i < words && int(rows.size()) < count; ++i) {
        const int64_t w = fromEnd ? words - 1 - i : i;
        if (bits[size_t(w)] == none) continue;
        for (int b = 0; b < 64 && int(rows.size()) < count; ++b) {
            const int64_t row = w * 64 + (fromEnd ? 63 - b : b);
            if (row < table.RowCount() && table.Value(int32_t(row)) == digit) rows.push_back(row);
        }
    }
    if (fromEnd) std::reverse(rows.begin(), rows.end());
    return rows;
}

// The rows the view has in its window, as "№" labels and F digits.
std::pair<QStringList, QString> ViewRows(const tavrel::TTableGrid& grid) {
    const QAbstractItemModel* model = grid.model();
    QStringList labels;
    QString values;
    for (int r = 0; r < std::min(model->rowCount(), grid.FullRows()); ++r) {
        labels << model->headerData(r, Qt::Vertical).toString();
        values += model->data(model->index(r, model->columnCount() - 1)).toString();
    }
    return {labels, values};
}

// 2^30 rows, F = 0 on a few rows far apart and on a block of 2^28 - 1: each
// view's top and end (reached by the keys) are the engine's rows of that
// value under their own numbers, and going to a row or a double click name
// the table's rows.
void TTableGridTest::onlyViewsOfAHugeTable() {
    const QString text = QStringLiteral("(*X1 -> *X2) <-> ") +
                         Names(28, " OR ").replace(QStringLiteral("*X"), QStringLiteral("*Y"));
    TFormHarness h;
    h.Build(text);
    const TEngineSide engine = EngineOf(text);
    QVERIFY(engine.Table);
    tavrel::TForm1& f = h.Form;
    tavrel::TTableGrid& grid = *f.Grid1;
    QSignalSpy activated(&grid, &tavrel::TTableGrid::RowActivated);
    for (const auto& [name, digit] : {std::pair{"ShowZeros1", '0'}, std::pair{"ShowOnes1", '1'}}) {
        f.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        const int shown = grid.FullRows();
        QVERIFY(shown >= 3);
        for (const bool end : {false, true}) {
            QTest::keyClick(&grid, end ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
            const std::vector<int64_t> rows = RowsWhere(*engine.Table, digit, shown, end);
            QStringList labels;
            for (const int64_t row : rows) labels << QStringLiteral("%1)").arg(row + 1);
            const auto [gotLabels, gotValues] = ViewRows(grid);
            QCOMPARE(gotLabels, labels);
            QCOMPARE(gotValues, QString(shown, QChar::fromLatin1(digit)));
            // The current cell is the view's first or last row, by its own number.
            QCOMPARE(grid.CurrentRow(), (end ? rows.back() : rows.front()) + 1);
            const QPoint at = grid.visualRect(grid.currentIndex()).center();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(activated.size(), 1);
            QCOMPARE(activated.takeFirst().at(0).value<int64_t>(), grid.CurrentRow());
        }
    }
    // Going to a row the view shows keeps the view; to a hidden one shows all.
    const int64_t zero = RowsWhere(*engine.Table, '0', 3, false).back() + 1;
    f.findChild<QAction*>(QStringLiteral("ShowZeros1"))->trigger();
    grid.GoToRow(zero);
    QCOMPARE(grid.CurrentRow(), zero);
    QCOMPARE(grid.Only(), '0');
    const auto currentLabel = [&grid] {
        return grid.model()->headerData(grid.currentIndex().row(), Qt::Vertical).toString();
    };
    QCOMPARE(currentLabel(), QStringLiteral("%1)").arg(zero));
    const int64_t one = RowsWhere(*engine.Table, '1', 1, false).front() + 1;
    grid.GoToRow(one);
    QCOMPARE(grid.Only(), '\0');
    QCOMPARE(grid.CurrentRow(), one);
    QCOMPARE(currentLabel(), QStringLiteral("%1)").arg(one));
}

// Copy and save write the rows the view shows, as --only does.
void TTableGridTest::onlyViewsCopiedAndSaved() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    const QString text = QStringLiteral("(*Ёж OR NOT *B) -> (*C <-> *Ёж)");
    h.Build(text);
    const TEngineSide engine = EngineOf(text);
    QTemporaryDir dir;
    for (const bool parts : {false, true}) {
        f.PartColumns1->setChecked(parts);
        for (const auto& [name, digit] : {std::pair{"ShowZeros1", '0'}, std::pair{"ShowOnes1", '1'},
                                          std::pair{"ShowAllRows1", '\0'}}) {
            f.findChild<QAction*>(QString::fromLatin1(name))->trigger();
            const auto written = [&, digit = digit](tavrel::writers::TFormat format) {
                return QByteArray::fromStdString(tavrel::test::PlainTable(
                    *engine.Table, format, {&*engine.Formula, parts, digit}));
            };
            // The view ends at the table's last row of that value.
            QTest::keyClick(f.Grid1, Qt::Key_End, Qt::ControlModifier);
            int32_t last = engine.Table->RowCount() - 1;
            while (digit != 0 && engine.Table->Value(last) != digit) --last;
            QCOMPARE(ViewRows(*f.Grid1).first.back(), QStringLiteral("%1)").arg(last + 1));
            f.CopyTable1->trigger();
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data && data->hasText() && data->hasHtml());
            QCOMPARE(data->text().toUtf8(), written(tavrel::writers::TFormat::Tsv));
            QCOMPARE(data->html().toUtf8(), written(tavrel::writers::TFormat::Html));
            for (const tavrel::TExportFormat& format : tavrel::ExportFormats()) {
                QCOMPARE(SavedBytes(f, dir, format), written(format.Format));
            }
        }
    }
    QVERIFY(h.Boxes.empty());
}

QTEST_MAIN(TTableGridTest)
#include "TTableGridTest.moc"
