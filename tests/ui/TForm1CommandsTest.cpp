// The window at start, the word buttons, the menu commands and the hints.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>

#include "FormHarness.h"
#include "form/WindowOps.h"
#include "ui/TGoToRowDialog.h"
#include "ui/TTextbookDialog.h"
#include "ui/TVarOrderDialog.h"
#include "ui/TVectorDialog.h"
#include "ui/TavrelConfig.h"

using tavrel::test::TFormHarness;

// Qt Test runs each private slot below as its own case, and each case builds a fresh TFormHarness,
// so no window state carries from one case to the next.
class TForm1CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void insertKeyword_data();
    void insertKeyword();
    void resetFromTheGrid();
    void copyAndPasteWithFocusInGrid();
    void menuWinsOverTheField();
    void aboutBox();
    void helpAndWebPage();
    void altF4ClosesThroughExit();
    void hints();
    void secondClickRaisesTheOpenWindow();
};

void TForm1CommandsTest::startState() {
    TFormHarness h;
    QVERIFY(h.Shown);
    tavrel::TForm1& f = h.Form;
    // QVERIFY2 passes the name as its message, so a failure reports which child object was not
    // found.
    for (const char* name :
         {"LogEdit",      "GroupBox1",    "Grid1",        "GroupBox2",    "SpeedButton1",
          "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton7",
          "SpeedButton8", "SpeedButton9", "StatusBar1",   "MainMenu1",    "Edit6",
          "Reset1",       "N2",           "Copy1",        "Paste1",       "N3",
          "Exit1",        "Help1",        "Helptopic1",   "N1",           "AboutCalculator1"})
        QVERIFY2(f.findChild<QObject*>(QString::fromLatin1(name)), name);
    // The button numbering skips 6, and this check fails if a SpeedButton6 object is ever created.
    QVERIFY(!f.findChild<QObject*>(QStringLiteral("SpeedButton6")));

    QCOMPARE(f.windowTitle(), QStringLiteral("Tavrel v2.0"));
    QCOMPARE(f.StatusPanel0->text(), QStringLiteral("Tavrel v2.0"));
    QCOMPARE(f.StatusPanel1->text(), QString::fromUtf8(TAVREL_COPYRIGHT));
    QVERIFY(f.LogEdit->hasFocus());
    QVERIFY(h.GridIsEmpty2x2());
    // The empty 2x2 grid starts with both columns 25 wide; resetFromTheGrid shows that a build
    // changes the second width and a reset leaves it changed.
    QCOMPARE(h.ColWidths(), (std::vector<int>{25, 25}));

    // 494 x 355 below the menu bar, fixed, and no maximise button.
    QCOMPARE(f.centralWidget()->width(), 494);
    // The window's height less the menu bar's gives the client height, so the 355 does not depend
    // on how tall the platform draws the menu bar.
    QCOMPARE(f.height() - f.MainMenu1->height(), 355);
    // Equal minimum and maximum sizes mean the window cannot be resized by dragging.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.StatusBar1->height(), 19);
    // The field's viewport shows the arrow rather than the text I-beam.
    QCOMPARE(f.LogEdit->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Tab leaves the field for the grid; it types no tab character.
    QTest::keyClick(f.LogEdit, Qt::Key_Tab);
    QVERIFY(f.Grid1->hasFocus());
    QCOMPARE(f.LogEdit->Text(), QString());
}

// Each row is one click. "before a space": in "*A *B" with the caret at 3, just after the space,
// Or goes in with no extra space before it, giving "*A Or *B", and the caret lands at 6, before
// *B. "at the start": caret 0 in "*B" gives "Not *B" and caret 4.
void TForm1CommandsTest::insertKeyword_data() {
    QTest::addColumn<QString>("text");  // as Qt holds it, '\n' per line break
    QTest::addColumn<int>("caret");     // Qt position
    QTest::addColumn<int>("selected");  // characters selected from the caret
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");   // as read, CR LF per line break
    QTest::addColumn<int>("expectedCaret");  // counted in CR LF text

    QTest::newRow("empty field") << "" << 0 << 0 << "SpeedButton4"
                                 << "And" << 3;
    QTest::newRow("after a word") << "*A" << 2 << 0 << "SpeedButton4"
                                  << "*A And" << 6;
    QTest::newRow("before a space") << "*A *B" << 3 << 0 << "SpeedButton5"
                                    << "*A Or *B" << 6;
    QTest::newRow("at the start") << "*B" << 0 << 0 << "SpeedButton3"
                                  << "Not *B" << 4;
    QTest::newRow("arrow") << "*A" << 2 << 0 << "SpeedButton8"
                           << "*A <->" << 6;
    QTest::newRow("True") << "" << 0 << 0 << "SpeedButton1"
                          << "True" << 4;
    QTest::newRow("False before ->") << "-> *A" << 0 << 0 << "SpeedButton2"
                                     << "False -> *A" << 6;
    // Two characters ("*B") are selected from the caret; the arrow goes in before them, they stay
    // in the text, and insertKeyword checks that nothing is left selected.
    QTest::newRow("selection kept") << "*A *B" << 3 << 2 << "SpeedButton7"
                                    << "*A -> *B" << 6;
    // A line break is not a space, and counts as two characters.
    QTest::newRow("start of 2nd line") << "*A\n*B" << 3 << 0 << "SpeedButton4"
                                       << "*A\r\n And *B" << 9;
    // The caret at 6 is the end of "*A\n\n*B" in Qt's count; read back with two CR LF pairs, the
    // text is 11 characters long and the caret sits at its end.
    QTest::newRow("end of 2nd line") << "*A\n\n*B" << 6 << 0 << "SpeedButton5"
                                     << "*A\r\n\r\n*B Or" << 11;
}

// Caret and selection are set in Qt positions, but the result is read through Text() and
// SelStart(), which count each line break as CR LF, so the expected caret can differ from the Qt
// one.
void TForm1CommandsTest::insertKeyword() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Type(text);
    QTextCursor cursor = h.Form.LogEdit->textCursor();
    cursor.setPosition(caret);
    cursor.setPosition(caret + selected, QTextCursor::KeepAnchor);
    h.Form.LogEdit->setTextCursor(cursor);
    // Focus goes to the grid first, so the last check shows that the button click puts focus back
    // in the field.
    h.Form.Grid1->setFocus();

    // The button is looked up by the object name from the data row; a name that matches no child
    // gives a null pointer here.
    QTest::mouseClick(h.Form.findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(h.Form.LogEdit->Text(), expected);
    QCOMPARE(h.Form.LogEdit->SelStart(), expectedCaret);
    QVERIFY(!h.Form.LogEdit->textCursor().hasSelection());
    QVERIFY(h.Form.LogEdit->hasFocus());
}

// F5 pressed in the grid clears the field and the table without asking, and moves focus back to
// the field.
void TForm1CommandsTest::resetFromTheGrid() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(QStringLiteral("*A -> *B"));
    h.Form.Grid1->setFocus();
    QTest::keyClick(h.Form.Grid1, Qt::Key_F5);
    QCOMPARE(h.Form.LogEdit->Text(), QString());
    QVERIFY(h.Form.LogEdit->hasFocus());
    QVERIFY(h.GridIsEmpty2x2());
    // Widths stay as the last build left them.
    QCOMPARE(h.ColWidths(), (std::vector<int>{25, 20}));
    QVERIFY(h.Boxes.empty());
}

// The selection runs from 3 to 6, which is the word "AND".
void TForm1CommandsTest::copyAndPasteWithFocusInGrid() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Type(QStringLiteral("*A AND *B"));
    QTextCursor cursor = h.Form.LogEdit->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    h.Form.LogEdit->setTextCursor(cursor);
    // The clipboard is preset so that a Ctrl+C that copied nothing would leave "untouched" and
    // fail the compare.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    h.Form.Grid1->setFocus();
    // With focus in the grid, Ctrl+C still copies the field's selection.
    QTest::keyClick(h.Form.Grid1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("AND"));

    // Paste replaces the selection, as plain text only.
    QGuiApplication::clipboard()->setText(QStringLiteral("OR"));
    QTest::keyClick(h.Form.Grid1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.Form.LogEdit->Text(), QStringLiteral("*A OR *B"));
    // The paste edits the field but does not move focus out of the grid.
    QVERIFY(h.Form.Grid1->hasFocus());
}

// Ctrl+C and Ctrl+V typed in the field must reach the menu's Copy1 and Paste1 actions, each
// exactly once, rather than being taken by the editor alone.
void TForm1CommandsTest::menuWinsOverTheField() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Type(QStringLiteral("*A"));
    QSignalSpy copies(h.Form.Copy1, &QAction::triggered);
    QSignalSpy pastes(h.Form.Paste1, &QAction::triggered);
    QTest::keyClick(h.Form.LogEdit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(h.Form.LogEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(copies.count(), 1);
    QCOMPARE(pastes.count(), 1);
}

// The harness records message boxes in Boxes instead of showing them, so text, caption and icon
// flags can be compared directly.
void TForm1CommandsTest::aboutBox() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Form.AboutCalculator1->trigger();
    QCOMPARE(h.Boxes.size(), size_t(1));
    QCOMPARE(h.Boxes[0].Text,
             QStringLiteral("Tavrel\n\rVersion 2.0\n\r") + QString::fromUtf8(TAVREL_COPYRIGHT) +
                 QStringLiteral("\n\r\rhttp://") + QString::fromUtf8(TAVREL_MAKER_HOST));
    QCOMPARE(h.Boxes[0].Caption, QStringLiteral("About Tavrel"));
    QCOMPARE(h.Boxes[0].Flags, tavrel::MB_ICONINFORMATION);
}

void TForm1CommandsTest::helpAndWebPage() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Form.Grid1->setFocus();
    QTest::keyClick(h.Form.Grid1, Qt::Key_F1);
    // F1 records a call in HelpCalls rather than opening any help viewer.
    QCOMPARE(h.HelpCalls, QStringList{QStringLiteral("help.hlp 3")});

    // Anywhere on the bar, on either panel.
    QTest::mouseClick(h.Form.StatusPanel0, Qt::LeftButton);
    // The second click lands at x 300 on the other panel, so both panels and points away from the
    // left edge open the page.
    QTest::mouseClick(h.Form.StatusPanel1, Qt::LeftButton, {}, QPoint(300, 5));
    const QString page =
        QStringLiteral("open http://") + QString::fromUtf8(TAVREL_MAKER_HOST) + "/soft.html";
    // One recorded open per click, both with the same page address.
    QCOMPARE(h.OpenCalls, (QStringList{page, page}));
    QVERIFY(h.Boxes.empty());
}

// Alt+F4 must go through the Exit1 action, exactly once, and leave the form hidden.
void TForm1CommandsTest::altF4ClosesThroughExit() {
    TFormHarness h;
    QVERIFY(h.Shown);
    QSignalSpy exits(h.Form.Exit1, &QAction::triggered);
    QTest::keyClick(h.Form.LogEdit, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(exits.count(), 1);
    QVERIFY(!h.Form.isVisible());
}

// The hint font, the yellow background and the 500 ms delay are global QToolTip and style
// settings, read after the form is shown.
void TForm1CommandsTest::hints() {
    TFormHarness h;
    QVERIFY(h.Shown);
    const QFont font = QToolTip::font();
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.pointSize(), 10);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 153));
    QCOMPARE(h.Form.SpeedButton4->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    const QList<std::pair<QToolButton*, const char*>> hints = {
        {h.Form.SpeedButton1, "Истина (1)"},      {h.Form.SpeedButton2, "Ложь (0)"},
        {h.Form.SpeedButton3, "Отрицание"},       {h.Form.SpeedButton4, "Конъюнкция"},
        {h.Form.SpeedButton5, "Дизъюнкция"},      {h.Form.SpeedButton7, "Импликация"},
        {h.Form.SpeedButton8, "Эквивалентность"}, {h.Form.SpeedButton9, "Построить таблицу"}};
    for (const auto& [button, hint] : hints) QCOMPARE(button->toolTip(), QString::fromUtf8(hint));

    // Resting on a button brings its hint up.
    QTest::mouseMove(h.Form.SpeedButton4);
    // QTRY polls up to 3000 ms, long enough for the 500 ms wake-up delay after the mouse rests on
    // the button.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Конъюнкция"));
}

// An item whose window is open brings that window to the front instead of
// opening a second one.
void TForm1CommandsTest::secondClickRaisesTheOpenWindow() {
    TFormHarness h;
    tavrel::TForm1& f = h.Form;
    h.Build(QStringLiteral("*A AND *B"));
    // Each case pairs a menu item with a getter that reads the form's pointer to the window that
    // item opens, so the pointer can be read again after the second trigger.
    const struct {
        QAction* item;
        std::function<QWidget*()> window;
    } cases[] = {
        {f.FromTextbook1, [&f] { return f.TextbookWindow.data(); }},
        {f.FromVector1, [&f] { return f.VectorWindow.data(); }},
        {f.VarOrder1, [&f] { return f.VarOrderWindow.data(); }},
        {f.GoToRow1, [&f] { return f.GoToRowWindow.data(); }},
    };
    for (const auto& c : cases) {
        c.item->trigger();
        QWidget* first = c.window();
        QVERIFY2(first, qPrintable(c.item->objectName()));
        // Counts visible top-level widgets of exactly the first window's class, so a second
        // instance would make it 2.
        const auto count = [&] {
            int open = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->metaObject() == first->metaObject()) ++open;
            return open;
        };
        c.item->trigger();
        QCOMPARE(c.window(), first);
        QCOMPARE(count(), 1);
        // The window is closed so that it does not stay open over the following cases.
        first->close();
    }
}

// QTEST_MAIN supplies main, which creates the application and runs every slot; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TForm1CommandsTest)
#include "TForm1CommandsTest.moc"
