// A long build shows that the window is busy and can be cancelled, and a
// cancelled build leaves the window as it was.

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FormHarness.h"
#include "ui/TCompareDialog.h"
#include "ui/TLogEdit.h"

using tavrel::test::TFormHarness;

namespace {

// Enough variables that the builder asks KeepBuilding several times.
QString ManyVariables() {
    QStringList names;
    for (int i = 1; i <= 22; ++i) names << QStringLiteral("*X%1").arg(i);
    return names.join(QStringLiteral("   OR "));
}

// Calls act at each turn of the event loop until it says it is done; while
// the builder runs, the only turns are the ones it makes.
class TEveryTurn {
public:
    explicit TEveryTurn(std::function<bool()> act) {
        QObject::connect(&Timer, &QTimer::timeout, [this, act] {
            if (act()) Timer.stop();
        });
        Timer.start(0);
    }

private:
    QTimer Timer;
};

// Clicks "Отмена" of the build's progress box over owner, once it is up.
bool ClickCancel(QWidget& owner) {
    auto* box = owner.findChild<QProgressDialog*>(QStringLiteral("BuildProgress"));
    QPushButton* cancel = box && box->isVisible() ? box->findChild<QPushButton*>() : nullptr;
    if (!cancel) return false;
    QTest::mouseClick(cancel, Qt::LeftButton);
    return true;
}

}  // namespace

class TForm1BusyTest : public QObject {
    Q_OBJECT
private slots:
    void cancelLeavesGridAndFieldAsTheyWere();
    void busyCursorWhileBuildingOnly();
    void comparedExpressionBuildsLikeEquals();
};

void TForm1BusyTest::cancelLeavesGridAndFieldAsTheyWere() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(QStringLiteral("*A -> *B"));
    h.Form.BusyCursorAfterMs = 0;
    h.Form.ProgressAfterMs = 0;

    const QString typed = ManyVariables();
    h.Retype(typed);
    bool clicked = false;
    const TEveryTurn canceller([&] { return clicked = ClickCancel(h.Form); });
    h.PressEquals();

    QVERIFY(clicked);
    QVERIFY(h.Boxes.empty());
    QCOMPARE(h.Header(), QStringLiteral("№ *A *B F"));
    QCOMPARE(h.Values(), QStringLiteral("1101"));
    QCOMPARE(h.Form.LogEdit->Text(), typed);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!h.Form.findChild<QProgressDialog*>(QStringLiteral("BuildProgress")));

    // The next build is not cancelled by the last one.
    h.Form.ProgressAfterMs = 1 << 30;
    h.PressEquals();
    QCOMPARE(h.RowCount(), (1 << 22) + 1);
}

void TForm1BusyTest::busyCursorWhileBuildingOnly() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Form.BusyCursorAfterMs = 0;
    h.Form.ProgressAfterMs = 1 << 30;
    h.Retype(ManyVariables());
    Qt::CursorShape seen = Qt::ArrowCursor;
    const TEveryTurn watcher([&] {
        if (!QApplication::overrideCursor()) return false;
        seen = QApplication::overrideCursor()->shape();
        return true;
    });
    h.PressEquals();
    QCOMPARE(seen, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(h.Boxes.empty());
    QCOMPARE(h.RowCount(), (1 << 22) + 1);
    QVERIFY(!h.Form.findChild<QProgressDialog*>(QStringLiteral("BuildProgress")));
}

// The comparison's second expression is built as "=" builds: busy, with
// "Отмена" over the dialog, and a cancel leaves its field and verdict alone.
void TForm1BusyTest::comparedExpressionBuildsLikeEquals() {
    TFormHarness h;
    QVERIFY(h.Shown);
    h.Build(QStringLiteral("*A -> *B"));
    h.Form.Compare1->trigger();
    tavrel::TCompareDialog* d = h.Form.CompareWindow;
    QVERIFY(d);
    h.Form.BusyCursorAfterMs = 0;
    h.Form.ProgressAfterMs = 0;
    const QString typed = ManyVariables();
    d->SecondEdit->SetText(typed);
    bool busy = false, clicked = false;
    const TEveryTurn canceller([&] {
        busy = busy || (QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        return clicked = ClickCancel(*d);
    });
    d->Compare();
    QVERIFY(busy);
    QVERIFY(clicked);
    QVERIFY(h.Boxes.empty());
    QVERIFY(d->Verdict.isEmpty());
    QCOMPARE(d->SecondEdit->Text(), typed);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!d->findChild<QProgressDialog*>(QStringLiteral("BuildProgress")));

    // Not cancelled, the same text gets its verdict.
    h.Form.ProgressAfterMs = 1 << 30;
    d->Compare();
    QVERIFY(d->Verdict.startsWith(QStringLiteral("Выражения не равносильны.")));
}

QTEST_MAIN(TForm1BusyTest)
#include "TForm1BusyTest.moc"
