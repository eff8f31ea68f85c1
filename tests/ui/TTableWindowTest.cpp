// "Таблица в отдельном окне": a second, large view of the grid's table that
// moves with the main grid both ways and follows its rebuilds.

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "FormHarness.h"
#include "ui/TGoToRowDialog.h"
#include "ui/TTableWindow.h"

using tavrel::TTableGrid;
using tavrel::test::TFormHarness;

namespace {

tavrel::TTableWindow* OpenWindow(tavrel::TForm1& f) {
    f.TableWindow1->trigger();
    if (!f.TableWindow || !QTest::qWaitForWindowExposed(f.TableWindow)) return nullptr;
    return f.TableWindow;
}

// What a grid shows of a row, read through its own view.
QString ShownRow(const TTableGrid* grid, int64_t row) {
    QStringList cells;
    for (int col = 0; col < grid->ShownColCount(); ++col) cells << grid->ShownCell(col, row);
    return cells.join(u' ');
}

enum class TMove { ScrollMain, ScrollWindow, KeysInWindow, KeysInMain, GoToRow, ClickInWindow };

}  // namespace

Q_DECLARE_METATYPE(TMove)

class TTableWindowTest : public QObject {
    Q_OBJECT
private slots:
    void movesInStep_data();
    void movesInStep();
    void followsRebuildsAndRowsShown();
    void isItsOwnLargeWindow();
};

// Each move, made in one grid, is the other's too: the same top row and
// the same current row.
void TTableWindowTest::movesInStep_data() {
    QTest::addColumn<TMove>("move");
    QTest::addColumn<qint64>("top");
    // -1: whichever row the grids agree on; the window's grid takes the
    // focus as it opens, and with it a current cell.
    QTest::addColumn<qint64>("current");
    QTest::newRow("main's scroll bar") << TMove::ScrollMain << qint64(100) << qint64(-1);
    QTest::newRow("window's scroll bar") << TMove::ScrollWindow << qint64(37) << qint64(-1);
    // The window shows more rows, so its last page starts higher.
    QTest::newRow("Ctrl+End in the window") << TMove::KeysInWindow << qint64(-1) << qint64(256);
    QTest::newRow("Ctrl+Home then PgDn in main") << TMove::KeysInMain << qint64(-1) << qint64(0);
    QTest::newRow("go to row 77") << TMove::GoToRow << qint64(-1) << qint64(77);
    QTest::newRow("a click in the window") << TMove::ClickInWindow << qint64(0) << qint64(4);
}

void TTableWindowTest::movesInStep() {
    QFETCH(TMove, move);
    QFETCH(qint64, top);
    QFETCH(qint64, current);
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A AND *B OR *C AND *D -> *E OR *F AND *G <-> *H"));
    tavrel::TTableWindow* w = OpenWindow(f);
    QVERIFY(w);
    TTableGrid* main = f.Grid1;
    TTableGrid* other = w->Grid;
    QVERIFY(other->FullRows() > main->FullRows());

    switch (move) {
        case TMove::ScrollMain:
            main->verticalScrollBar()->setValue(int(top));
            break;
        case TMove::ScrollWindow:
            other->verticalScrollBar()->setValue(int(top));
            break;
        case TMove::KeysInWindow:
            other->setFocus();
            QTest::keyClick(other, Qt::Key_Down);
            QTest::keyClick(other, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(other->FirstRow(), 256 - other->FullRows());
            break;
        case TMove::KeysInMain:
            main->setFocus();
            QTest::keyClick(main, Qt::Key_Down);
            QTest::keyClick(main, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(main, Qt::Key_PageDown);
            current = 1 + main->FullRows();
            break;
        case TMove::GoToRow:
            f.GoToTableRow(current);
            break;
        case TMove::ClickInWindow: {
            const QRect cell = other->visualRect(other->model()->index(int(current - 1), 2));
            QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, cell.center());
            break;
        }
    }
    if (top >= 0) {
        QCOMPARE(main->FirstRow(), top);
        QCOMPARE(other->FirstRow(), top);
    } else {
        QCOMPARE(main->FirstRow(), other->FirstRow());
    }
    if (current >= 0) QCOMPARE(main->CurrentRow(), current);
    QCOMPARE(other->CurrentRow(), main->CurrentRow());
    // The cell itself, where the main grid has its row in view.
    if (main->currentIndex().isValid())
        QCOMPARE(other->currentIndex().column(), main->currentIndex().column());
}

void TTableWindowTest::followsRebuildsAndRowsShown() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*P OR *Q"));
    tavrel::TTableWindow* w = OpenWindow(f);
    QVERIFY(w);
    TTableGrid* other = w->Grid;
    QCOMPARE(ShownRow(other, 0), QStringLiteral("№ *P *Q F"));

    h.Build(QStringLiteral("*A -> NOT *B"));
    QTRY_COMPARE(ShownRow(other, 0), QStringLiteral("№ *A *B F"));
    QCOMPARE(ShownRow(other, 4), QStringLiteral("4) 1 1 0"));

    f.PartColumns1->setChecked(true);
    QTRY_COMPARE(ShownRow(other, 0), QStringLiteral("№ *A *B NOT *B F"));
    QCOMPARE(ShownRow(other, 2), QStringLiteral("2) 0 1 0 1"));

    f.findChild<QAction*>(QStringLiteral("ShowZeros1"))->trigger();
    QTRY_COMPARE(other->Model()->BodyRows(), 1);
    QCOMPARE(other->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("4)"));

    // A cleared calculator clears both.
    f.Reset1->trigger();
    QTRY_VERIFY(!other->Table());
    QCOMPARE(ShownRow(other, 0).trimmed(), QString());
}

void TTableWindowTest::isItsOwnLargeWindow() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A AND *B"));
    const QSize mainSize = f.size();
    tavrel::TTableWindow* w = OpenWindow(f);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), f.TableWindow1->text());
    QVERIFY(w->isWindow());
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w->minimumSize() != w->maximumSize());
    QVERIFY(w->width() > f.width() && w->height() > f.height());
    w->showMaximized();
    QCOMPARE(f.size(), mainSize);
    QCOMPARE(f.minimumSize(), f.maximumSize());

    // The grid's menu and keys answer in it.
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(f.GridMenu->isVisible());
    f.GridMenu->close();
    QTest::keyClick(w->Grid, Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(f.GoToRowWindow && f.GoToRowWindow->isVisible());
    f.GoToRowWindow->Input->setText(QStringLiteral("3"));
    f.GoToRowWindow->accept();
    QCOMPARE(w->Grid->CurrentRow(), 3);

    // A row named elsewhere (a witness, a differing row) is shown where the
    // table is read: in this window.
    f.activateWindow();
    QTRY_VERIFY(f.isActiveWindow());
    f.GoToTableRow(2);
    QCOMPARE(w->Grid->CurrentRow(), 2);
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(w->Grid->hasFocus());
}

QTEST_MAIN(TTableWindowTest)
#include "TTableWindowTest.moc"
