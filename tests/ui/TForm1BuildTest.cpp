// Typing an expression, pressing "=", and reading the grid or the refusal.

#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "FormHarness.h"
#include "engine/Cp1251.h"
#include "form/WindowOps.h"

using tavrel::test::TFormHarness;

namespace {

// The caption every refusal's message box must carry; refusals() compares the first recorded box's
// caption against it.
const QString kError = QStringLiteral("Ошибка");

// Label "r)" and the binary digits of r - 1 in every row, the value last.
bool RowsCountUpInBinary(const TFormHarness& h) {
    // Column 0 holds the labels and the last column holds F, so the rest are variables; this holds
    // only when no parts' columns are shown. For example, *A -> *B has 4 columns, so vars is 2,
    // and TRUE has 2 columns, so vars is 0.
    const int vars = h.ColCount() - 2;
    // Row 0 is the header, so data rows start at 1, and row r must carry the label "r)".
    for (int row = 1; row < h.RowCount(); ++row) {
        if (h.Cell(0, row) != QStringLiteral("%1)").arg(row)) return false;
        // The first variable is the highest bit of r - 1. With two variables, row 4 gives 3, so
        // both cells read 1; row 2 gives 1, so the cells read 0 and then 1.
        for (int k = 1; k <= vars; ++k)
            if (h.Cell(k, row) != QString::number(((row - 1) >> (vars - k)) & 1)) return false;
    }
    // A table with no variables, such as TRUE, passes once its one label reads "1)".
    return true;
}

}  // namespace

// Each private slot is a test, and each _data slot feeds its rows to the slot of the same name
// without the suffix.
class TForm1BuildTest : public QObject {
    Q_OBJECT
private slots:
    void builds_data();
    void builds();
    void refusals_data();
    void refusals();
    void columnWidthsAcrossBuilds();
    void millionsOfRowsAppearAtOnce();
};

// Each row gives what is typed, the field's text after the build, the header cells joined by
// spaces, and the value column read top to bottom.
void TForm1BuildTest::builds_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the field after the build
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("values");
    QTest::newRow("TRUE") << "TRUE"
                          << "TRUE"
                          << "№ F"
                          << "1";
    QTest::newRow("*A -> *B") << "*A -> *B"
                              << "*A -> *B"
                              << "№ *A *B F"
                              << "1101";
    QTest::newRow("*A <-> *B") << "*A <-> *B"
                               << "*A <-> *B"
                               << "№ *A *B F"
                               << "1001";
    // This case tells the groupings apart. Grouped to the right, only row 7 (a=1, b=1, c=0) is
    // false. Grouped to the left, row 1 (000) would give (1) -> 0 = 0 instead.
    QTest::newRow("right grouping") << "*a -> *b -> *c"
                                    << "*a -> *b -> *c"
                                    << "№ *A *B *C F"
                                    << "11111101";
    QTest::newRow("NOT FALSE AND TRUE") << "NOT FALSE AND TRUE"
                                        << "NOT FALSE AND TRUE"
                                        << "№ F"
                                        << "1";
    QTest::newRow("*A AND NOT *A") << "*A AND NOT *A"
                                   << "*A AND NOT *A"
                                   << "№ *A F"
                                   << "00";
    // The header shows the names in capitals, Ё included, and the values are those of OR.
    QTest::newRow("Cyrillic names") << "*дом or *Ёж"
                                    << "*дом or *Ёж"
                                    << "№ *ДОМ *ЁЖ F"
                                    << "0111";
    // The expected field text loses the line breaks, the runs of spaces and the spaces just inside
    // the brackets, and ends in one space.
    QTest::newRow("lines joined") << "  ( *A\nAND   *B )\n"
                                  << "(*A AND *B) "
                                  << "№ *A *B F"
                                  << "0001";
}

// Each case starts from a fresh window. A build that succeeds must leave no message box and no
// busy cursor.
void TForm1BuildTest::builds() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, header);
    QFETCH(QString, values);
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Type(typed);
    h.PressEquals();
    QVERIFY(h.Boxes.empty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(h.Form.LogEdit->Text(), shown);
    QCOMPARE(h.Header(), header);
    QCOMPARE(h.Values(), values);
    QVERIFY(RowsCountUpInBinary(h));
}

// gridReset true expects the empty 2x2 grid. Otherwise the *A -> *B table built first must still
// show.
void TForm1BuildTest::refusals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");     // the field after the refusal
    QTest::addColumn<QString>("selected");  // the field's selection
    QTest::addColumn<bool>("focusInField");
    QTest::addColumn<bool>("gridReset");  // else the previous table stays

    const QString brackets =
        QStringLiteral("Количество открывающих скобок не равно количеству закрывающих.");
    const QString badlyFormed = QStringLiteral("Выражение составленно неверно.");
    QTest::newRow("bracket count") << "(*A  AND *B" << brackets << "(*A  AND *B"
                                   << "" << false << false;
    QTest::newRow("empty") << " \n  "
                           << "Пустое выражение."
                           << " \n  "
                           << "" << true << false;
    // The name *COLOR holds the reserved word OR. The message lines are joined by CR LF, and the
    // field's runs of spaces collapse to one.
    QTest::newRow("reserved name") << "*COLOR  &   *B"
                                   << "Логическая переменная имеет не допустимое имя.\r\n"
                                      "Для устранения ошибки измените имя переменной,\r\n"
                                      "содержащей строку \"OR\"."
                                   << "*COLOR & *B"
                                   << "" << false << false;
    QTest::newRow("unknown word selected") << "*a  and   bar or *b"
                                           << "Неизвестный оператор."
                                           << "*a and bar or *b"
                                           << "bar" << true << false;
    QTest::newRow("unknown Cyrillic word") << "*A И *Б"
                                           << "Неизвестный оператор."
                                           << "*A И *Б"
                                           << "И" << true << false;
    // With no space after AND, the whole run "AND*B" counts as one unknown word and is what gets
    // selected.
    QTest::newRow("glued word") << "*A AND*B"
                                << "Неизвестный оператор."
                                << "*A AND*B"
                                << "AND*B" << true << false;
    QTest::newRow("brackets only") << "( )" << badlyFormed << "()"
                                   << "" << true << false;
    QTest::newRow("dangling AND") << "*A AND" << badlyFormed << "*A AND"
                                  << "" << false << true;
    QTest::newRow(")TRUE(") << ")TRUE(" << badlyFormed << ")TRUE("
                            << "" << false << true;
    QTest::newRow("two operands") << "*A *B" << badlyFormed << "*A *B"
                                  << "" << false << true;
    QString many;
    // Thirty-one distinct names, one over the limit of 30 that the message states.
    for (int i = 1; i <= 31; ++i) many += QStringLiteral("*V%1 AND ").arg(i);
    many += QStringLiteral("TRUE");
    // The field keeps the long text exactly as typed.
    QTest::newRow("31 variables") << many
                                  << "Слишком много логических переменных.\r\n"
                                     "Таблица строится не более чем для 30 переменных."
                                  << many << "" << false << false;
    // Refused before the builder runs: the field keeps exactly what was typed.
    const QString codec = QStringLiteral(
        ").\r\nВ выражении можно использовать только символы кодировки Windows-1251.");
    // The message is built as the character, then its code point, then the shared tail in codec,
    // which opens with the closing bracket.
    QTest::newRow("outside Windows-1251")
        << "*A ∧ *B"
        << "Выражение содержит недопустимый символ «∧» (U+2227" + codec << "*A ∧ *B"
        << "" << false << false;
    // The emoji is a surrogate pair in QString, yet the message must name it as the single code
    // point U+1F600. The double space survives because the text is refused before the builder
    // runs.
    QTest::newRow("outside the BMP")
        << "*A  😀"
        << "Выражение содержит недопустимый символ «😀» (U+1F600" + codec << "*A  😀"
        << "" << false << false;
}

void TForm1BuildTest::refusals() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(bool, focusInField);
    QFETCH(bool, gridReset);
    TFormHarness h;
    QVERIFY(h.Shown);
    // Builds a first table so that a refusal can be seen to keep it or to reset it.
    h.Build(QStringLiteral("*A -> *B"));
    QVERIFY(h.Boxes.empty());

    h.Retype(typed);
    // Moving the focus away first lets focusInField show whether the refusal puts the focus back
    // in the field.
    h.Form.Grid1->setFocus();
    h.PressEquals();
    QCOMPARE(h.Boxes.size(), size_t(1));
    QCOMPARE(h.Boxes[0].Text, message);
    QCOMPARE(h.Boxes[0].Caption, kError);
    QCOMPARE(h.Boxes[0].Flags, tavrel::MB_ICONERROR);
    QVERIFY(!h.Boxes[0].BusyCursor);
    QVERIFY(!QApplication::overrideCursor());
    // The field reports its line breaks as CR LF. Of these rows, only the empty one holds
    // newlines.
    QCOMPARE(h.Form.LogEdit->Text(), QString(shown).replace(u'\n', QStringLiteral("\r\n")));
    QCOMPARE(h.Form.LogEdit->textCursor().selectedText(), selected);
    QCOMPARE(h.Form.LogEdit->hasFocus(), focusInField);
    if (gridReset) {
        QVERIFY(h.GridIsEmpty2x2());
    } else {
        QCOMPARE(h.Header(), QStringLiteral("№ *A *B F"));
        QCOMPARE(h.Values(), QStringLiteral("1101"));
    }
}

// A column keeps its width while it exists, whoever set it; an added column
// starts at 25; a removed one is forgotten. The "№" column is never too
// narrow for the table's labels.
void TForm1BuildTest::columnWidthsAcrossBuilds() {
    using Widths = std::vector<int>;
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(QStringLiteral("*A -> *B"));
    // Column 0 and F start at 25, and each variable starts at 20.
    QCOMPARE(h.ColWidths(), (Widths{25, 20, 20, 25}));

    // The user widens the value column, and column 0 by its corner cell.
    h.Form.Grid1->horizontalHeader()->resizeSection(2, 60);
    // Column 0 is not a header section. It is widened by dragging the view's corner button from 2
    // pixels inside its right edge, 30 pixels to the right, which takes it from 25 to 55.
    auto* corner = h.Form.Grid1->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(corner && corner->isVisible());
    const QPoint edge(corner->width() - 2, corner->height() / 2);
    QTest::mousePress(corner, Qt::LeftButton, {}, edge);
    QTest::mouseMove(corner, edge + QPoint(30, 0));
    QTest::mouseRelease(corner, Qt::LeftButton, {}, edge + QPoint(30, 0));
    QCOMPARE(h.ColWidths(), (Widths{55, 20, 20, 60}));

    // Fewer columns: the value column takes the width its place had.
    h.Build(QStringLiteral("*LONGNAME"));
    // The two remaining grid columns get 90 and 20, and column 0 keeps the user's 55.
    QCOMPARE(h.ColWidths(), (Widths{55, 90, 20}));
    // The column dropped above comes back at the default, not at 60.
    h.Build(QStringLiteral("*A -> *B"));
    QCOMPARE(h.ColWidths(), (Widths{55, 20, 20, 25}));
    // A name too long for any screen gets the widest column one can show.
    h.Build(QStringLiteral("*") + QString(1000, u'X') + QStringLiteral(" OR *B"));
    // The 1000-letter name is capped at kMaxColWidth.
    QCOMPARE(h.ColWidths(), (Widths{55, tavrel::TTableGrid::kMaxColWidth, 20, 25}));
    // Labels wider than the user's "№" widen it for that table only.
    QStringList names;
    for (int i = 1; i <= 20; ++i) names << QStringLiteral("*X%1").arg(i);
    h.Build(names.join(QStringLiteral(" OR ")));
    // Twenty variables give 1048576 rows, whose widest label, "1048576)", does not fit in 55.
    QVERIFY(h.ColWidths()[0] > 55);
    h.Build(QStringLiteral("*A -> *B"));
    QCOMPARE(h.ColWidths(), (Widths{55, 20, 20, 30}));
    QVERIFY(h.Boxes.empty());
}

// Twenty-four variables give 2^24 = 16777216 rows. The grid must hold them all and answer for any
// of them without a box.
void TForm1BuildTest::millionsOfRowsAppearAtOnce() {
    TFormHarness h;
    QVERIFY(h.Shown);
    QStringList names;
    for (int i = 1; i <= 24; ++i) names << QStringLiteral("*X%1").arg(i);
    h.Build(names.join(QStringLiteral(" OR ")));
    QVERIFY(h.Boxes.empty());
    const int rows = 1 << 24;
    // The header row adds one to the row count.
    QCOMPARE(h.RowCount(), rows + 1);
    // Column 25 is F, after the label column and the 24 variables. Row 1, all zeros, is false; row
    // 2 is already true.
    QCOMPARE(h.Cell(25, 1), QStringLiteral("0"));
    QCOMPARE(h.Cell(25, 2), QStringLiteral("1"));
    QCOMPARE(h.RowText(rows), QStringLiteral("16777216)") + QString(" 1").repeated(25));

    // Scrolled to the end, the last row shows at the bottom, under the
    // header row, which stays where it was.
    QHeaderView* columns = h.Form.Grid1->horizontalHeader();
    QHeaderView* labels = h.Form.Grid1->verticalHeader();
    QCoreApplication::processEvents();
    const QPoint headerBefore = columns->pos();
    h.Form.Grid1->scrollToBottom();
    QCoreApplication::processEvents();
    QCOMPARE(columns->pos(), headerBefore);
    QVERIFY(columns->isVisible());
    // The last pixel of the last row that fits wholly in the view, in the vertical header's
    // coordinates. The label found there must be the table's last.
    const int bottom = h.Form.Grid1->FullRows() * tavrel::TTableGrid::kDefaultSize - 1;
    const int last = labels->logicalIndexAt(bottom);
    QCOMPARE(h.Form.Grid1->model()->headerData(last, Qt::Vertical).toString(),
             QStringLiteral("16777216)"));
    // A full-height last section means the last row is not cut off at the bottom.
    QCOMPARE(labels->sectionSize(last), tavrel::TTableGrid::kDefaultSize);

    // A shorter table then shows from its first row.
    h.Build(QStringLiteral("*X1 OR *X2 OR *X3 OR *X4 OR *X5 OR *X6"));
    // Six variables give 64 rows, plus the header, so 65.
    QCOMPARE(h.RowCount(), 65);
    QCOMPARE(h.Form.Grid1->FirstRow(), 0);
    QCOMPARE(h.InView(0, 1), QStringLiteral("1)"));
}

// QTEST_MAIN supplies main and creates the QApplication that the harness's window needs.
QTEST_MAIN(TForm1BuildTest)
#include "TForm1BuildTest.moc"
