#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tavrel {

// The busy cursor as it comes down at the end of a scope, whatever path
// leaves it.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// How a long command shows that it is under way. It runs on the UI thread
// (or waits there for a thread of its own) and asks KeepGoing now and then:
// past busyAfterMs the cursor turns busy, past progressAfterMs a box modal
// to `owner` offers "Отмена". Until the box is up the window takes no
// input, as it is half way through the command. Everything it put up comes
// down with it.
class TBusyWork {
public:
    TBusyWork(QWidget& owner, QString label, QString boxName, int busyAfterMs, int progressAfterMs);
    ~TBusyWork();
    TBusyWork(const TBusyWork&) = delete;
    TBusyWork& operator=(const TBusyWork&) = delete;

    // done of total, or total 0 when the end is unknown. False once the user
    // has cancelled.
    bool KeepGoing(int64_t done, int64_t total);
    bool Cancelled() const { return WasCancelled; }
    // No busy cursor over a box that waits for the user; the next KeepGoing
    // may bring it back.
    void DropCursor();

private:
    QWidget& Owner;
    QString Label, BoxName;
    int BusyAfterMs, ProgressAfterMs;
    QElapsedTimer Clock;
    std::unique_ptr<TBusyCursor> Busy;
    std::unique_ptr<QProgressDialog> Progress;
    bool WasCancelled = false;
};

}  // namespace tavrel
