// The working in the window: a worked row, going to a row, the properties'
// witness rows, the comparison, and Ctrl+Return.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

#include "FormHarness.h"
#include "ui/TCompareDialog.h"
#include "ui/TGoToRowDialog.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TWorkedRowWindow.h"

using tavrel::test::TFormHarness;

namespace {

// Turns a 1-based table row into model row row - 1 in column 0 and returns the centre of that
// cell's rectangle in viewport coordinates; for example, row 3 is model row 2.
QPoint CellCentre(const tavrel::TTableGrid* grid, int64_t row) {
    return grid->visualRect(grid->model()->index(int(row - 1), 0)).center();
}

// A right click, as the grid's viewport receives it.
void MenuAt(tavrel::TForm1& f, const QPoint& at) {
    // The local point and its global counterpart both come from the grid's viewport, because the
    // grid's menu handling reads whichever it needs; sendEvent delivers the event before
    // returning.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.Grid1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(f.Grid1->viewport(), &event);
}

// Sends each character as its own key click with Qt::Key_unknown and the character as text, so the
// field sees typed input rather than a paste; empty text sends nothing.
void TypeInto(QWidget* field, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

}  // namespace

// QTest runs each private slot in order, and a slot ending in _data supplies the rows that the
// slot of the same name fetches with QFETCH.
class TWorkingTest : public QObject {
    Q_OBJECT
private slots:
    void workedRow();
    void goToRow_data();
    void goToRow();
    void witnessLinks_data();
    void witnessLinks();
    void compare_data();
    void compare();
    void ctrlReturnBuilds();
};

// Each case builds its expression, then opens the worked-row window in one of four ways. It checks
// the window's title, its lines, that they are read-only and selectable, and the copy button's
// clipboard text.
void TWorkingTest::workedRow() {
    // DoubleClick opens the window directly. The other three ways open the grid menu and then
    // trigger its worked-row item.
    enum TWay { DoubleClick, MouseMenu, LabelMenu, KeyboardMenu };
    const struct {
        const char* Expression;
        TWay Way;
        int64_t Row;
        // Worked by hand: innermost brackets first, then NOT, AND, OR, ->
        // and <->, each pass from the right.
        const char* Lines;
    } cases[] = {
        {"*A -> *B", DoubleClick, 3, "Строка 3: *A = 1, *B = 0\n*A -> *B\n1 -> 0\n0\n"},
        {"NOT (*A AND *B) OR *C", MouseMenu, 6,
         "Строка 6: *A = 1, *B = 0, *C = 1\nNOT (*A AND *B) OR *C\nNOT (1 AND 0) OR 1\n"
         "NOT 0 OR 1\n1 OR 1\n1\n"},
        // The "№" column is wide enough now to be clicked.
        {"*A OR NOT *B", LabelMenu, 2,
         "Строка 2: *A = 0, *B = 1\n*A OR NOT *B\n0 OR NOT 1\n0 OR 0\n0\n"},
        // The current cell's row, not the row under a mouse left elsewhere.
        {"*A AND *B OR *C AND *D", KeyboardMenu, 14,
         "Строка 14: *A = 1, *B = 1, *C = 0, *D = 1\n*A AND *B OR *C AND *D\n"
         "1 AND 1 OR 0 AND 1\n1 AND 1 OR 0\n1 OR 0\n1\n"},
        {"TRUE", DoubleClick, 1, "Строка 1: переменных нет\nTRUE\n1\n"},
    };
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    // One harness serves every case, so the same form and its one worked-row window are reused
    // from row to row, which the count after the loop relies on.
    for (const auto& c : cases) {
        h.Build(QString::fromUtf8(c.Expression));
        // The keyboard case sends Qt::Key_Menu to the grid, so the grid needs focus; the other
        // cases set it too, so every case starts from the same state.
        f.Grid1->setFocus();
        switch (c.Way) {
            case DoubleClick:
                // A double click comes after the click of its first press.
                QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {},
                                  CellCentre(f.Grid1, c.Row));
                QTest::mouseDClick(f.Grid1->viewport(), Qt::LeftButton, {},
                                   CellCentre(f.Grid1, c.Row));
                break;
            case MouseMenu:
                MenuAt(f, CellCentre(f.Grid1, c.Row));
                break;
            case LabelMenu: {
                // The row labels live in the vertical header's own viewport. This point is 3
                // pixels from its left edge, at the same height as the row's cell, and it relies
                // on header rows lining up with grid rows.
                QWidget* labels = f.Grid1->verticalHeader()->viewport();
                const QPoint at(3, CellCentre(f.Grid1, c.Row).y());
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, labels->mapToGlobal(at));
                QCoreApplication::sendEvent(labels, &event);
                break;
            }
            case KeyboardMenu:
                // Makes this row the current cell first, so the menu key must pick the current row
                // and not a row under the mouse.
                f.Grid1->GoToRow(c.Row);
                QTest::keyClick(f.Grid1, Qt::Key_Menu);
                break;
        }
        // For the menu ways, the item must name the row and be enabled. The menu is closed before
        // the item is triggered so the popup does not stay open over the window.
        if (c.Way != DoubleClick) {
            // Polls because the popup may only become visible after the event loop has run.
            QTRY_VERIFY(f.GridMenu->isVisible());
            QCOMPARE(f.WorkedRow1->text(), QStringLiteral("Как получена строка %1...").arg(c.Row));
            QVERIFY(f.WorkedRow1->isEnabled());
            f.GridMenu->close();
            f.WorkedRow1->trigger();
        }
        tavrel::TWorkedRowWindow* w = f.WorkedRowWindow;
        // The expression is the failure message, so a failing case can be told apart from the
        // others.
        QVERIFY2(w && w->isVisible(), c.Expression);
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Как получена строка %1").arg(c.Row));
        const QString expected = QString::fromUtf8(c.Lines);
        // toPlainText has no trailing newline, while every expected text ends with one, so a
        // newline is added before comparing.
        QCOMPARE(w->Lines->toPlainText() + u'\n', expected);
        QVERIFY(w->Lines->isReadOnly());
        QVERIFY(w->Lines->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Clears the clipboard first so that text left over from an earlier case cannot satisfy
        // the comparison below.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(w->CopyButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }
    // One window, filled again for each row.
    QCOMPARE(f.findChildren<tavrel::TWorkedRowWindow*>().size(), 1);

    // Below the last row there is none to work.
    h.Build(QStringLiteral("*A"));
    // x = 60 and 3 pixels above the viewport's bottom edge fall below the two rows that *A gives,
    // so the menu opens over no row.
    MenuAt(f, QPoint(60, f.Grid1->viewport()->height() - 3));
    QTRY_VERIFY(f.GridMenu->isVisible());
    // With no row under the mouse, the item shows N in place of a number and is disabled.
    QCOMPARE(f.WorkedRow1->text(), QStringLiteral("Как получена строка N..."));
    QVERIFY(!f.WorkedRow1->isEnabled());
    f.GridMenu->close();
}

// Four variables give 16 rows. A row of 0 marks a refused input whose error text must appear; for
// example, digits 1011 are binary 11, which is row 12.
void TWorkingTest::goToRow_data() {
    QTest::addColumn<bool>("digits");
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("row");  // 0: refused
    QTest::addColumn<QString>("error");
    // Adds an accepted row with an empty error text.
    const auto go = [](const char* name, bool digits, const char* input, qint64 row) {
        QTest::newRow(name) << digits << QString::fromUtf8(input) << row << QString();
    };
    // Adds a refused row with row 0 and the expected error text.
    const auto refuse = [](const char* name, bool digits, const char* input, const char* error) {
        QTest::newRow(name) << digits << QString::fromUtf8(input) << qint64(0)
                            << QString::fromUtf8(error);
    };
    // Digits 0000 are 0, so row 1; 1 1 1 1 ignores the spaces and reads as 15, so row 16.
    go("a number", false, "5", 5);
    go("the last, spaces around", false, " 16 ", 16);
    go("digits", true, "1011", 12);
    go("digits, all zero", true, "0000", 1);
    go("digits with spaces", true, "1 1 1 1", 16);
    refuse("empty number", false, "", "Введите номер строки.");
    refuse("row 0", false, "0", "Строки 0 нет: в таблице строки от 1 до 16.");
    refuse("past the end", false, "17", "Строки 17 нет: в таблице строки от 1 до 16.");
    refuse("digits read as a number", false, "1011",
           "Строки 1011 нет: в таблице строки от 1 до 16. Если это цифры переменных, выберите "
           "«Цифры переменных по порядку столбцов».");
    // The number is far beyond int64, yet it is still refused with the same out-of-range text as
    // 17, quoted as typed.
    refuse("huge", false, "99999999999999999999999",
           "Строки 99999999999999999999999 нет: в таблице строки от 1 до 16.");
    refuse("not a number", false, "-3", "Номер строки пишется цифрами, от 1 до 16.");
    refuse("empty digits", true, "", "Введите цифры переменных.");
    refuse("too few digits", true, "101",
           "Цифр должно быть столько же, сколько переменных: 4, а введено 3.");
    refuse("a 2 among the digits", true, "1021",
           "Здесь нужны только цифры 0 и 1, по одной на переменную.");
}

// Row 2 is set before the dialog opens, so a refused input can be shown to leave the current row
// where it was.
void TWorkingTest::goToRow() {
    QFETCH(bool, digits);
    QFETCH(QString, input);
    QFETCH(qint64, row);
    QFETCH(QString, error);
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A AND *B OR *C AND *D"));
    f.Grid1->GoToRow(2);
    f.Grid1->setFocus();
    // Ctrl+G is the grid's own key, with no menu open.
    QTest::keyClick(f.Grid1, Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(f.GoToRowWindow && f.GoToRowWindow->isVisible());
    tavrel::TGoToRowDialog* d = f.GoToRowWindow;
    QCOMPARE(d->windowTitle(), QStringLiteral("Перейти к строке"));
    (digits ? d->ByDigits : d->ByNumber)->click();
    // In digits mode, the example line names the variables in column order.
    if (digits)
        QCOMPARE(d->Example->text(),
                 QStringLiteral("Например, 1011: *A = 1, *B = 0, *C = 1, *D = 1."));
    // Clears the field so each case starts from an empty input.
    d->Input->clear();
    TypeInto(d->Input, input);
    // Return submits the input from inside the field.
    QTest::keyClick(d->Input, Qt::Key_Return);
    if (row) {
        // Polls until the form's pointer to the dialog is null once the dialog closes.
        QTRY_VERIFY(!f.GoToRowWindow);
        QCOMPARE(f.Grid1->CurrentRow(), row);
        // Going to a row also selects the grid's last column.
        QCOMPARE(f.Grid1->currentIndex().column(), f.Grid1->model()->columnCount() - 1);
    } else {
        QVERIFY(d->isVisible());
        QVERIFY(d->Error->isVisible());
        QCOMPARE(d->Error->text(), error);
        // A refused input leaves the row set before the dialog opened.
        QCOMPARE(f.Grid1->CurrentRow(), qint64(2));
        // Closes the dialog that the refusal kept open.
        d->reject();
    }
}

// Each row lists the grid row, from 1, of every link in the report, in the report's order, so a
// missing, extra or misplaced link changes the list.
void TWorkingTest::witnessLinks_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QList<qint64>>("rows");  // every linked row, in the report's order
    // T0 in row 1; S in rows 1 and 4; M from 1 to 3; *A by rows 1 and 3, *B by 3 and 4.
    QTest::newRow("implication") << QStringLiteral("*A -> *B")
                                 << QList<qint64>{1, 1, 4, 1, 3, 1, 3, 3, 4};
    // A constant's one row is its own opposite, linked once.
    QTest::newRow("no variables") << QStringLiteral("TRUE") << QList<qint64>{1, 1};
    // Digits in a name are not row numbers.
    QTest::newRow("digits in names")
        << QStringLiteral("*X1 AND NOT *X2") << QList<qint64>{4, 1, 4, 3, 4, 1, 3, 3, 4};
}

// Opens the properties report and reads its links back. It then clicks each link and checks that
// the grid moves to that link's row, and that a link stops working once the table is rebuilt.
void TWorkingTest::witnessLinks() {
    QFETCH(QString, expression);
    QFETCH(QList<qint64>, rows);
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(expression);
    f.Properties1->trigger();
    tavrel::TPropertiesDialog* d = f.PropertiesWindow;
    QVERIFY(d);
    // Parsed from the report, so a wrong place shows as a different list.
    QList<qint64> linked;
    QTextCursor scan(d->ReportText->document());
    for (QTextBlock block = d->ReportText->document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                // The link names the set, from 0, and leads to its row of
                // the grid, from 1: set k is row k + 1, its digits k in
                // binary, one a variable.
                const qint64 row = it.fragment().charFormat().anchorHref().toLongLong();
                const int vars = f.Grid1->Table()->VarCount();
                QString set = QString::number(row - 1);
                // A table with no variables adds no digits, so a constant's set is its number
                // alone.
                if (vars > 0)
                    set += QStringLiteral(" (%1)").arg(
                        QString::number(row - 1, 2).rightJustified(vars, QLatin1Char('0')));
                QCOMPARE(it.fragment().text(), set);
                linked << row;
            }
    QCOMPARE(linked, rows);

    for (const qint64 row : rows) {
        // Moves the grid away from the target first, to row 2 when the target is row 1 and to row
        // 1 otherwise, so the click has to move it.
        f.Grid1->GoToRow(row == 1 ? 2 : 1);
        // RowLinkRange gives where in the report text a link to this row starts and how long it
        // is; a length of 0 would mean there is no such link.
        const auto [start, length] = d->RowLinkRange(row);
        QVERIFY(length > 0);
        QTextCursor at(d->ReportText->document());
        at.setPosition(int(start));
        d->ReportText->setTextCursor(at);
        d->ReportText->ensureCursorVisible();
        // The cursor's centre lies on the link's left edge, so the click is placed 3 pixels to the
        // right to land on the link's first character.
        const QPoint inside = d->ReportText->cursorRect(at).center() + QPoint(3, 0);
        QTest::mouseClick(d->ReportText->viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(f.Grid1->CurrentRow(), row);
    }

    // Once the table is built again, the window's rows are another table's.
    h.Build(expression + QStringLiteral(" OR *Z"));
    f.Grid1->GoToRow(2);
    const auto [start, length] = d->RowLinkRange(rows.front());
    QTextCursor at(d->ReportText->document());
    at.setPosition(int(start));
    QTest::mouseClick(d->ReportText->viewport(), Qt::LeftButton, {},
                      d->ReportText->cursorRect(at).center() + QPoint(3, 0));
    // Clicking an old link leaves the grid on row 2.
    QCOMPARE(f.Grid1->CurrentRow(), qint64(2));
    // The click records exactly one message box, and none was recorded before it.
    QCOMPARE(h.Boxes.size(), size_t(1));
}

// showRow is the row the show-row button must name, or 0 for no button. box and selected give a
// refusal's message and the text it leaves selected in the second field.
void TWorkingTest::compare_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<qint64>("showRow");  // 0: no button
    QTest::addColumn<QString>("box");     // the refusal's message
    QTest::addColumn<QString>("selected");
    // Adds a case with a verdict text and no message box.
    const auto verdict = [](const char* name, const char* first, const char* second,
                            const char* text, qint64 row) {
        QTest::newRow(name) << QString::fromUtf8(first) << QString::fromUtf8(second)
                            << QString::fromUtf8(text) << row << QString() << QString();
    };
    // Adds a case that compares against *A -> *B, expecting no verdict text, no button, and one
    // message box.
    const auto refusal = [](const char* name, const char* second, const char* box,
                            const char* selected) {
        QTest::newRow(name) << QStringLiteral("*A -> *B") << QString::fromUtf8(second) << QString()
                            << qint64(0) << QString::fromUtf8(box) << QString::fromUtf8(selected);
    };
    // For different, row 2 is *A = 0, *B = 1, where *A -> *B gives 1 and *B -> *A gives 0, which
    // is the first difference.
    verdict("equivalent", "*A -> *B", "NOT *A OR *B",
            "Выражения равносильны.\nПеременные: *A, *B\n", 0);
    verdict("different", "*A -> *B", "*B -> *A",
            "Выражения не равносильны.\nПеременные: *A, *B\n"
            "Первое различие — строка 2 (*A = 0, *B = 1): первое = 1, второе = 0\n",
            2);
    verdict("the table's names in another order", "*A OR *B", "*B AND *A",
            "Выражения не равносильны.\nПеременные: *A, *B\n"
            "Первое различие — строка 2 (*A = 0, *B = 1): первое = 1, второе = 0\n",
            2);
    // In row 3, *A = 1, *B = 0, *A AND *B gives 0 and *A gives 1.
    verdict("fewer names than the table", "*A AND *B", "*A",
            "Выражения не равносильны.\nПеременные: *A, *B\n"
            "Первое различие — строка 3 (*A = 1, *B = 0): первое = 0, второе = 1\n",
            3);
    // Rows over *A, *B are not the grid's rows over *A alone.
    verdict("a name the table lacks", "*A", "*A AND *B",
            "Выражения не равносильны.\nПеременные: *A, *B\n"
            "Первое различие — строка 3 (*A = 1, *B = 0): первое = 1, второе = 0\n",
            0);
    // Each within the limit, 31 variables together.
    QString wide = QStringLiteral("*A1"), other = QStringLiteral("*B1");
    // *A1 to *A16 and *B1 to *B15 share no name, so together they are 31 variables, one over the
    // 30 limit that the verdict names.
    for (int v = 2; v <= 16; ++v) wide += QStringLiteral(" AND *A%1").arg(v);
    for (int v = 2; v <= 15; ++v) other += QStringLiteral(" OR *B%1").arg(v);
    QTest::newRow("too many variables together")
        << wide << other
        << QStringLiteral(
               "В двух выражениях вместе 31 переменных, а сравнить можно не больше 30.\n")
        << qint64(0) << QString() << QString();
    // selected is what the refusal leaves selected in the second field, here XOR; the two bracket
    // and form cases select nothing.
    refusal("unknown word", "*A XOR *B", "Неизвестный оператор.", "XOR");
    refusal("brackets", "(*A", "Количество открывающих скобок не равно количеству закрывающих.",
            "");
    refusal("badly formed", "*A AND", "Выражение составленно неверно.", "");
}

// Builds the first expression in the main form, opens the comparison from the form's action, types
// the second expression and compares it with Ctrl+Return. It then checks the verdict, any message
// box, and that the main form is unchanged.
void TWorkingTest::compare() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, verdict);
    QFETCH(qint64, showRow);
    QFETCH(QString, box);
    QFETCH(QString, selected);
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(first);
    // Row 1 is a baseline that only the show-row button may change.
    f.Grid1->GoToRow(1);
    f.Compare1->trigger();
    tavrel::TCompareDialog* d = f.CompareWindow;
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Сравнить с выражением"));
    QCOMPARE(d->FirstText->toPlainText(), first);
    d->SecondEdit->setFocus();
    TypeInto(d->SecondEdit, second);
    // Ctrl+Return compares, as it builds in the main field.
    QTest::keyClick(d->SecondEdit, Qt::Key_Return, Qt::ControlModifier);

    QCOMPARE(d->Verdict, verdict);
    // The shown text lacks the verdict's trailing newline, so one is added unless the verdict is
    // empty.
    QCOMPARE(d->VerdictText->toPlainText() + (verdict.isEmpty() ? "" : "\n"), verdict);
    QCOMPARE(d->ShowRowButton->isVisible(), showRow != 0);
    if (box.isEmpty()) {
        QVERIFY(h.Boxes.empty());
    } else {
        QCOMPARE(h.Boxes.size(), size_t(1));
        QCOMPARE(h.Boxes[0].Text, box);
        QCOMPARE(h.Boxes[0].Caption, QStringLiteral("Ошибка"));
        QCOMPARE(h.Boxes[0].Flags, 16);
        QCOMPARE(d->SecondEdit->textCursor().selectedText(), selected);
    }
    // The main table and field are left alone.
    QCOMPARE(f.LogEdit->Text(), first);
    QCOMPARE(f.Grid1->CurrentRow(), qint64(1));
    if (showRow) {
        QCOMPARE(d->ShowRowButton->text(), QStringLiteral("Показать строку %1").arg(showRow));
        // The button moves the grid to the first differing row and its last column, as going to a
        // row does.
        QTest::mouseClick(d->ShowRowButton, Qt::LeftButton);
        QCOMPARE(f.Grid1->CurrentRow(), showRow);
        QCOMPARE(f.Grid1->currentIndex().column(), f.Grid1->model()->columnCount() - 1);
        // A new table makes the verdict stale.
        h.Build(first + QStringLiteral(" AND TRUE"));
        QVERIFY(!d->ShowRowButton->isVisible());
        QVERIFY(d->Verdict.isEmpty());
    }
}

// Each case uses a fresh harness. Ctrl with Return or keypad Enter builds *A AND *B, giving values
// 0001 and leaving the text alone. The same keys without Ctrl insert a CR LF line break and leave
// the grid empty at 2x2.
void TWorkingTest::ctrlReturnBuilds() {
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Builds;
    } cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, true},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::NoModifier, false},
        {Qt::Key_Enter, Qt::KeypadModifier, false},
    };
    for (const auto& c : cases) {
        TFormHarness h;
        h.Type(QStringLiteral("*A AND *B"));
        QTest::keyClick(h.Form.LogEdit, c.Key, c.Modifiers);
        if (c.Builds) {
            QCOMPARE(h.Values(), QStringLiteral("0001"));
            QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*A AND *B"));
        } else {
            QVERIFY(h.GridIsEmpty2x2());
            QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*A AND *B\r\n"));
        }
        // No case, built or not, shows a message box.
        QVERIFY(h.Boxes.empty());
    }
}

// QTEST_MAIN creates the application that the widgets need and runs every slot of the class.
QTEST_MAIN(TWorkingTest)
#include "TWorkingTest.moc"
