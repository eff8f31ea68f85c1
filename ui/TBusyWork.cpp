/*
 * Escalates what a long command shows as time passes since construction: KeepGoing installs a
 * busy-cursor guard once BusyAfterMs has elapsed and a window-modal progress box with a cancel
 * button once ProgressAfterMs has. Before the box exists, events run with user input excluded;
 * after that, all events run so the cancel can be clicked, and a cancel holds for every later
 * call.
 */
#include "ui/TBusyWork.h"

#include <QApplication>
#include <QProgressDialog>

namespace tavrel {

TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

TBusyWork::TBusyWork(QWidget& owner, QString label, QString boxName, int busyAfterMs,
                     int progressAfterMs)
    : Owner(owner),
      Label(std::move(label)),
      BoxName(std::move(boxName)),
      BusyAfterMs(busyAfterMs),
      ProgressAfterMs(progressAfterMs) {
    Clock.start();
}

TBusyWork::~TBusyWork() = default;

void TBusyWork::DropCursor() { Busy.reset(); }

bool TBusyWork::KeepGoing(int64_t done, int64_t total) {
    if (WasCancelled) return false;
    const qint64 elapsed = Clock.elapsed();
    if (!Busy && elapsed >= BusyAfterMs) {
        Busy = std::make_unique<TBusyCursor>();
        // Lets the cursor reach the screen.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!Progress && elapsed >= ProgressAfterMs) {
        // With total 0 both bounds are 0, which Qt shows as a busy bar with no fraction; otherwise
        // the bar runs from 0 to 1000.
        Progress = std::make_unique<QProgressDialog>(Label, QStringLiteral("Отмена"), 0,
                                                     total > 0 ? 1000 : 0, &Owner);
        Progress->setObjectName(BoxName);
        Progress->setWindowTitle(Owner.window()->windowTitle());
        // Modal to the window, so that the only input it takes is the cancel.
        Progress->setWindowModality(Qt::WindowModal);
        Progress->setMinimumDuration(0);
        // Reaching the maximum neither resets nor hides the box; it stays up until this object
        // goes away.
        Progress->setAutoReset(false);
        Progress->setAutoClose(false);
        Progress->show();
    }
    if (!Progress) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    // done 3 of total 12 gives 3000 / 12 = 250 of 1000; the product is formed in 64 bits before
    // the division.
    if (total > 0) Progress->setValue(int(done * 1000 / total));
    QCoreApplication::processEvents();
    WasCancelled = Progress->wasCanceled();
    return !WasCancelled;
}

}  // namespace tavrel
