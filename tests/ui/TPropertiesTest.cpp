// The properties window and its Karnaugh map; the map's geometry is checked
// as data, not as pixels.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <bit>
#include <set>
#include <tuple>

#include "FormHarness.h"
#include "analysis/Dual.h"
#include "analysis/Karnaugh.h"
#include "analysis/Summary.h"
#include "ui/TKarnaughView.h"
#include "ui/TPropertiesDialog.h"

using tavrel::analysis::TKarnaughRect;
using tavrel::test::OrOfVariables;
using tavrel::test::TFormHarness;

namespace {

// Builds the expression into the harness's form, then returns the window the harness opens for it;
// callers check it for null before using it.
tavrel::TPropertiesDialog* OpenProperties(TFormHarness& h, const QString& expression) {
    h.Build(expression);
    return h.OpenProperties();
}

// A piece as "map:row,col rows x cols" with the open sides, so that a set
// of pieces reads as a short list.
std::string Piece(const TKarnaughRect& r) {
    // Example: map 0, row 0, column 3, two rows by one column, open to the right gives "0:0,3 2x1
    // >". The markers always follow the order ^ v < >, so a corner reads like "0:0,0 1x1 ^ <".
    std::string text = std::to_string(r.Map) + ":" + std::to_string(r.Row) + "," +
                       std::to_string(r.Col) + " " + std::to_string(r.Rows) + "x" +
                       std::to_string(r.Cols);
    if (r.OpenTop) text += " ^";
    if (r.OpenBottom) text += " v";
    if (r.OpenLeft) text += " <";
    if (r.OpenRight) text += " >";
    return text;
}

// Pieces from all cubes go into one ordered set, so a piece produced twice counts once. Tests
// compare this set against a sorted expected list.
std::set<std::string> Pieces(const tavrel::analysis::TKarnaughLayout& layout,
                             const std::vector<tavrel::analysis::TCube>& cubes) {
    std::set<std::string> pieces;
    for (const auto& cube : cubes)
        for (const TKarnaughRect& r : tavrel::analysis::KarnaughPieces(layout, cube))
            pieces.insert(Piece(r));
    return pieces;
}

// The rows of every witness the report gives, in its order, worked out from
// the column alone (row 1 first): T0's row, T1's, the first pair of opposite
// rows of equal value, the first fall (the smallest row, then the nearer
// partner), and for each variable in table order the first pair of rows
// differing in it alone with different values.
QList<qint64> WitnessRows(const QString& column) {
    // The column's length must be a power of two, and its trailing zero count is the number of
    // variables. For example, "1101" has 4 rows and n = 2, and a one-character column has n = 0.
    const auto rows = uint32_t(column.size());
    const int n = std::countr_zero(rows);
    const auto value = [&column](uint32_t r) { return column[qsizetype(r)] == u'1'; };
    QList<qint64> witnesses;
    // Row 1 is listed when f(0…0) = 1, and the last row is listed when f(1…1) = 0.
    if (value(0)) witnesses << 1;
    if (!value(rows - 1)) witnesses << rows;
    // Row r is paired with its complement rows-1-r. A row is listed once only when it is its own
    // complement, which happens only when there is a single row. For "1101", r = 0 already matches
    // row 3, giving 1, 4.
    for (uint32_t r = 0; r < rows; ++r)
        if (value(r) == value(rows - 1 - r)) {
            witnesses << r + 1;
            if (r != rows - 1 - r) witnesses << rows - r;
            break;
        }
    // Bits are tried from low to high, so among partners of the smallest falling row, the one
    // differing in the lowest bit wins. The return leaves both loops at once. For "1101": row 0 is
    // 1, row 1 is also 1, row 2 is 0, giving 1, 3.
    const auto fall = [&] {
        for (uint32_t r = 0; r < rows; ++r)
            for (uint32_t bit = 1; bit < rows; bit <<= 1)
                if (!(r & bit) && value(r) && !value(r | bit)) {
                    witnesses << r + 1 << (r | bit) + 1;
                    return;
                }
    };
    fall();
    // Variable 1 is the most significant bit of the row index, which is the table's first column.
    // For "1101", variable 1 (bit 2) differs between rows 0 and 2, giving 1, 3. Variable 2 (bit 1)
    // first differs between rows 2 and 3, giving 3, 4. The whole list is 1, 1, 4, 1, 3, 1, 3, 3,
    // 4.
    for (int v = 1; v <= n; ++v) {
        const uint32_t bit = 1u << (n - v);
        for (uint32_t r = 0; r < rows; ++r)
            if (!(r & bit) && value(r) != value(r | bit)) {
                witnesses << r + 1 << (r | bit) + 1;
                break;
            }
    }
    return witnesses;
}

// The rows the report links, in its order; each link shows its row.
// A link names set k, with its n digits, and leads to grid row k + 1; a
// link whose text names another set is listed negated.
QList<qint64> LinkedRows(const tavrel::TPropertiesDialog& d, int n) {
    // Walks every fragment of every block and keeps only the anchors. Their order is the order in
    // which the report's text shows them.
    QList<qint64> linked;
    for (QTextBlock block = d.ReportText->document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                // The href carries the 1-based grid row. The expected link text is the 0-based set
                // number followed by its n-digit binary form. For href 3 with n = 2, that is "2
                // (10)"; with n = 0 it is just "2".
                const qint64 row = it.fragment().charFormat().anchorHref().toLongLong();
                QString set = QString::number(row - 1);
                if (n > 0)
                    set += QStringLiteral(" (%1)").arg(
                        QString::number(row - 1, 2).rightJustified(n, QLatin1Char('0')));
                // A negated row makes the list comparison fail and shows which link has the wrong
                // text.
                linked << (it.fragment().text() == set ? row : -row);
            }
    return linked;
}

}  // namespace

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows for the slot
// of the same name.
class TPropertiesTest : public QObject {
    Q_OBJECT
private slots:
    void reportOfASmallFunction();
    void mapTabOnlyForTwoToSixVariables();
    void longFormsLeftOutPointToTheWindow();
    void everyWitnessRowIsALink();
    void everyRowHasOneCell();
    void pieces_data();
    void pieces();
    void groupsOfKnownFunctions_data();
    void groupsOfKnownFunctions();
    void largeFunctionIsBusyAndCancellable();
};

void TPropertiesTest::reportOfASmallFunction() {
    TFormHarness h;
    tavrel::TPropertiesDialog* d = OpenProperties(h, QStringLiteral("*A -> *B"));
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Свойства функции"));
    QCOMPARE(d->parent(), &h.Form);
    QCOMPARE(d->ExpressionText->toPlainText(), QStringLiteral("*A -> *B"));
    QVERIFY(d->ReportText->isReadOnly());

    // The same text as the command-line tool's summary of the same expression.
    const auto function = tavrel::analysis::FunctionOf(*h.Form.Grid1->Table());
    // Builds the summary the command-line path would write, from the form's own table and the same
    // formula, so that the window's text is checked byte for byte rather than by fragments alone.
    const std::string summary = tavrel::analysis::Collect([&](const tavrel::analysis::TSink& out) {
        const auto formula = tavrel::FormulaOf("*A -> *B");
        tavrel::analysis::WriteSummary(
            *function, tavrel::analysis::Summarize(*function, false, &*formula), out);
    });
    QCOMPARE(d->ReportText->toPlainText(), QString::fromStdString(summary));
    // For *A -> *B the column is 1101; these lines pin down what the comparison above would
    // otherwise only check relative to the tool.
    for (const char* line :
         {"1101", "(NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND *B)", "1 ⊕ *A ⊕ *A·*B",
          "Двойственная функция:     0100\n", "Формула двойственной:     NOT *A AND *B\n",
          "Сокращённая ДНФ:          NOT *A OR *B", "Минимальные ДНФ:          1 форма"})
        QVERIFY2(d->ReportText->toPlainText().contains(QString::fromUtf8(line)), line);

    // Clearing first keeps stale clipboard contents from passing the comparison.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(d->CopyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), d->AllText());
    QVERIFY(d->AllText().startsWith(QStringLiteral("Выражение: *A -> *B\n")));

    // A second request replaces the window instead of piling up another.
    h.Form.Properties1->trigger();
    // Polls until exactly one properties window remains a child of the form.
    QTRY_COMPARE(h.Form.findChildren<tavrel::TPropertiesDialog*>().size(), 1);
}

void TPropertiesTest::mapTabOnlyForTwoToSixVariables() {
    // Two to four variables fit one map, five need two maps, and six need four. One variable and
    // seven variables get no map tab and therefore one tab fewer.
    const struct {
        const char* Expression;
        int Maps;  // 0: no map tab
    } cases[] = {
        {"*A", 0},
        {"*A AND *B", 1},
        {"*A OR *B OR *C", 1},
        {"*A OR *B OR *C OR *D OR *E", 2},
        {"*A OR *B OR *C OR *D OR *E OR *F", 4},
        {"*A OR *B OR *C OR *D OR *E OR *F OR *G", 0},
    };
    TFormHarness h;
    for (const auto& c : cases) {
        tavrel::TPropertiesDialog* d = OpenProperties(h, QString::fromUtf8(c.Expression));
        QVERIFY2(d, c.Expression);
        // The solution tab comes last, for any of these.
        QCOMPARE(d->Tabs->count(), c.Maps ? 3 : 2);
        QCOMPARE(bool(d->Map), c.Maps > 0);
        if (!d->Map) continue;
        QCOMPARE(d->Tabs->tabText(1), QStringLiteral("Карта Карно"));
        QCOMPARE(d->Map->Layout().Maps, c.Maps);
        // Drawn from the font: a larger font makes a larger map.
        const QSize before = d->Map->sizeHint();
        QFont larger = d->Map->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        d->Map->setFont(larger);
        QVERIFY(d->Map->sizeHint().width() > before.width() * 3 / 2);
        d->Map->grab();  // paints without tripping over any piece
    }
}

// The report leaves the long forms out above ten variables; the window says
// how to get them here, not how to call another program.
void TPropertiesTest::longFormsLeftOutPointToTheWindow() {
    // Eleven variables is past the ten above which the long forms are left out.
    TFormHarness h;
    const QString expression = OrOfVariables(11);
    tavrel::TPropertiesDialog* d = OpenProperties(h, expression);
    QVERIFY(d);
    const QString report = d->ReportText->toPlainText();
    QVERIFY(
        report.contains(QStringLiteral("их длина растёт как 2^n. Вектор значений — это "
                                       "столбец F: «Сохранить таблицу...» записывает его "
                                       "в файл.\n")));
    QVERIFY(!report.contains(QStringLiteral("tavrel-cli")));
}

// Every function of up to three variables, built with all its variables
// named, the rows of 1 as products.
void TPropertiesTest::everyWitnessRowIsALink() {
    TFormHarness h;
    const QString names[] = {QStringLiteral("*A"), QStringLiteral("*B"), QStringLiteral("*C")};
    // n runs from 0 to 3, so 2 + 4 + 16 + 256 = 278 functions are checked, each with a table value
    // over 2^n rows.
    for (int n = 0; n <= 3; ++n) {
        const uint32_t rows = 1u << n;
        for (uint32_t table = 0; table < 1u << rows; ++table) {
            QString column, expression;
            // Each (X OR NOT X) factor is always true but forces the variable into the table, so
            // the form has all n columns even when the function ignores one.
            for (int v = 0; v < n; ++v)
                expression += QStringLiteral("(%1 OR NOT %1) AND ").arg(names[v]);
            expression += QStringLiteral("(FALSE");
            // Bit r of table is row r's value. In row r's product, variable v takes bit n-1-v, so
            // the first name is the most significant bit. For n = 2 and table 5, rows 0 and 2 are
            // 1, the column is "1010", and the products are NOT *A AND NOT *B and *A AND NOT *B.
            for (uint32_t r = 0; r < rows; ++r) {
                column += table >> r & 1 ? u'1' : u'0';
                if (!(table >> r & 1)) continue;
                expression += QStringLiteral(" OR (TRUE");
                for (int v = 0; v < n; ++v)
                    expression += (r >> (n - 1 - v) & 1 ? QStringLiteral(" AND ")
                                                        : QStringLiteral(" AND NOT ")) +
                                  names[v];
                expression += u')';
            }
            expression += u')';
            tavrel::TPropertiesDialog* d = OpenProperties(h, expression);
            QVERIFY2(d, qPrintable(expression));
            // The form's own value column must match the generated one, which confirms the row
            // order the witnesses are worked out in.
            QCOMPARE(h.Values(), column);
            QCOMPARE(LinkedRows(*d, n), WitnessRows(column));
        }
    }
}

void TPropertiesTest::everyRowHasOneCell() {
    for (int vars = 2; vars <= 6; ++vars) {
        const tavrel::analysis::TKarnaughLayout layout = tavrel::analysis::KarnaughLayout(vars);
        // The maps hold exactly 2^vars cells, and the seen set below proves each row appears once.
        QCOMPARE(layout.Maps * layout.Rows * layout.Cols, 1 << vars);
        std::set<uint32_t> seen;
        for (int map = 0; map < layout.Maps; ++map)
            for (int r = 0; r < layout.Rows; ++r)
                for (int c = 0; c < layout.Cols; ++c) {
                    const uint32_t row = layout.RowAt(map, r, c);
                    seen.insert(row);
                    const tavrel::analysis::TKarnaughCell cell =
                        tavrel::analysis::KarnaughCellOf(layout, row);
                    // KarnaughCellOf must invert RowAt for every cell.
                    QCOMPARE(std::tie(cell.Map, cell.Row, cell.Col), std::tie(map, r, c));
                    // Neighbours, the wrap included, differ in one variable.
                    const uint32_t right = layout.RowAt(map, r, (c + 1) % layout.Cols);
                    const uint32_t below = layout.RowAt(map, (r + 1) % layout.Rows, c);
                    // With a single column or row, the wrapped neighbour is the cell itself
                    // (popcount 0), so the check is skipped.
                    if (layout.Cols > 1) QCOMPARE(std::popcount(row ^ right), 1);
                    if (layout.Rows > 1) QCOMPARE(std::popcount(row ^ below), 1);
                }
        QCOMPARE(int(seen.size()), 1 << vars);
    }
    // One variable yields no cells, and seven yields an empty layout.
    QCOMPARE(tavrel::analysis::KarnaughLayout(1).Maps * tavrel::analysis::KarnaughLayout(1).Rows,
             0);
    QCOMPARE(tavrel::analysis::KarnaughLayout(7).Vars, 0);
}

void TPropertiesTest::pieces_data() {
    QTest::addColumn<int>("vars");
    // A cube fixes each variable whose bit is set in care to the matching bit of value. For "3: *A
    // AND NOT *C", care 101 and value 100 give A = 1 and C = 0. That is row 1, and columns 0 and
    // 3, where C is 0, joined across the edge.
    QTest::addColumn<uint>("care");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QStringList>("expected");
    // Rows 0..3 are Gray 00 01 11 10, the same for columns.
    QTest::newRow("2: everything") << 2 << 0u << 0u << QStringList{"0:0,0 2x2"};
    QTest::newRow("2: *B") << 2 << 1u << 1u << QStringList{"0:0,1 2x1"};
    QTest::newRow("3: NOT *C wraps left-right")
        << 3 << 1u << 0u << QStringList{"0:0,0 2x1 <", "0:0,3 2x1 >"};
    QTest::newRow("3: *A AND NOT *C") << 3 << 5u << 4u << QStringList{"0:1,0 1x1 <", "0:1,3 1x1 >"};
    QTest::newRow("4: NOT *B AND NOT *D, the four corners")
        << 4 << 5u << 0u
        << QStringList{"0:0,0 1x1 ^ <", "0:0,3 1x1 ^ >", "0:3,0 1x1 v <", "0:3,3 1x1 v >"};
    QTest::newRow("4: *C AND NOT *B wraps top-bottom")
        << 4 << 6u << 2u << QStringList{"0:0,2 1x2 ^", "0:3,2 1x2 v"};
    QTest::newRow("4: one cell") << 4 << 15u << 13u << QStringList{"0:2,1 1x1"};
    QTest::newRow("5: NOT *E in both submaps")
        << 5 << 1u << 0u << QStringList{"0:0,0 4x1 <", "0:0,3 4x1 >", "1:0,0 4x1 <", "1:0,3 4x1 >"};
    QTest::newRow("5: *A AND *C only in the second")
        << 5 << 0x14u << 0x14u << QStringList{"1:1,0 2x4"};
    QTest::newRow("6: NOT *A AND *F")
        << 6 << 0x21u << 0x01u << QStringList{"0:0,1 4x2", "1:0,1 4x2"};
}

void TPropertiesTest::pieces() {
    QFETCH(int, vars);
    QFETCH(uint, care);
    QFETCH(uint, value);
    QFETCH(QStringList, expected);
    // The braces build one cube as care first, then value.
    const auto got = Pieces(tavrel::analysis::KarnaughLayout(vars), {{care, value}});
    QStringList gotList;
    for (const std::string& piece : got) gotList << QString::fromStdString(piece);
    // Sorting matches the ordered set that Pieces returns.
    expected.sort();
    QCOMPARE(gotList, expected);
}

void TPropertiesTest::groupsOfKnownFunctions_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("expected");
    // The majority function's three pairs of ones become three two-cell groups on the one
    // three-variable map.
    QTest::newRow("majority") << "(*A AND *B) OR (*A AND *C) OR (*B AND *C)"
                              << QStringList{"0:0,2 2x1", "0:1,1 1x2", "0:1,2 1x2"};
    QTest::newRow("corners and a wrap")
        << "(*A AND *B AND NOT *C AND *D) OR (*A AND *B AND *C AND *D) OR (NOT *B AND NOT *D)"
        << QStringList{"0:0,0 1x1 ^ <", "0:0,3 1x1 ^ >", "0:3,0 1x1 v <", "0:3,3 1x1 v >",
                       "0:2,1 1x2"};
    QTest::newRow("exclusive or: single cells")
        << "NOT (*A <-> *B)" << QStringList{"0:0,1 1x1", "0:1,0 1x1"};
    QTest::newRow("constant true: the whole map")
        << "*A OR NOT *A OR *B" << QStringList{"0:0,0 2x2"};
    QTest::newRow("constant false: no group") << "*A AND NOT *A AND *B" << QStringList{};
}

void TPropertiesTest::groupsOfKnownFunctions() {
    QFETCH(QString, expression);
    QFETCH(QStringList, expected);
    TFormHarness h;
    tavrel::TPropertiesDialog* d = OpenProperties(h, expression);
    // Groups come from the window's own map, so the dialog's choice of groups is what gets tested,
    // not a separate minimisation.
    QVERIFY(d && d->Map);
    QStringList got;
    for (const std::string& piece : Pieces(d->Map->Layout(), d->Map->Groups()))
        got << QString::fromStdString(piece);
    expected.sort();
    QCOMPARE(got, expected);
}

void TPropertiesTest::largeFunctionIsBusyAndCancellable() {
    TFormHarness h;
    // 2^26 rows: long enough to be cancelled, short enough to finish.
    h.Build(OrOfVariables(26));
    // Zero delays make the busy cursor and the progress dialog appear at once.
    h.Form.BusyCursorAfterMs = 0;
    h.Form.ProgressAfterMs = 0;
    bool progressSeen = false, busySeen = false;
    // The lambda runs only while trigger() processes events. It cancels the first visible progress
    // dialog and records whether the override cursor was set at that moment.
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = h.Form.findChild<QProgressDialog*>(QStringLiteral("PropertiesProgress"));
        if (!progress || !progress->isVisible()) return;
        progressSeen = true;
        busySeen = QApplication::overrideCursor() != nullptr;
        progress->cancel();
    });
    cancel.start(1);
    h.Form.Properties1->trigger();
    cancel.stop();
    QVERIFY(progressSeen);
    QVERIFY(busySeen);
    // After cancelling, no window is kept and the override cursor is gone.
    QVERIFY(!h.Form.PropertiesWindow);
    QVERIFY(h.Form.findChildren<tavrel::TPropertiesDialog*>().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // Left to finish, the same request opens the window with the short report.
    h.Form.ProgressAfterMs = 1 << 30;
    h.Form.Properties1->trigger();
    QVERIFY(h.Form.PropertiesWindow);
    const QString report = h.Form.PropertiesWindow->ReportText->toPlainText();
    // The short report still gives the row count, but it has no СДНФ section and no map for 26
    // variables.
    QVERIFY(report.contains(QStringLiteral("67108864")));
    QVERIFY(!report.contains(QStringLiteral("\nСДНФ:")));
    QVERIFY(!h.Form.PropertiesWindow->Map);
}

// Creates the application and runs every private slot in declaration order.
QTEST_MAIN(TPropertiesTest)
#include "TPropertiesTest.moc"
