// The grid's cost against the table's own, in one run:
//  - building and showing 2^26 rows through "=", against the engine building
//    the same table (goal: at most 1.5 times);
//  - the process's growth beyond the table's packed values at 2^20, 2^26 and
//    2^30 rows, the parts' columns off and on (goal: at most 64 MiB);
//  - going to a row of 2^30 and the repaint after it (goal: at most 16 ms);
//  - the rows where F = 0 of 2^30: Ctrl+End to the view's last row and the
//    repaint after it (goal: at most 16 ms), and making the view.
//
//   QT_QPA_PLATFORM=offscreen build/bench/tavrel_grid_bench

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"

namespace {

// Every variable in a chain of <->, and a term of four operators for most
// of them: about a hundred operators on 26 variables.
QString Expression(int vars) {
    QString text = QStringLiteral("*V1");
    for (int v = 2; v <= vars; ++v) text += QStringLiteral(" <-> *V%1").arg(v);
    for (int v = 1; v + 3 <= vars; ++v)
        text += QStringLiteral(" OR (*V%1 AND NOT *V%2 -> *V%3)").arg(v).arg(v + 3).arg(v + 1);
    return text;
}

double Rss() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Repaint(tavrel::TTableGrid& grid) {
    grid.viewport()->repaint();
    grid.verticalHeader()->viewport()->repaint();
    grid.horizontalHeader()->viewport()->repaint();
}

// From "=" to the window painted; `paint` gets the part after the build.
double BuildInWindow(tavrel::TForm1& form, const QString& text, double* paint = nullptr) {
    form.LogEdit->SetText(text);
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    form.SpeedButton9Click();
    const qint64 built = clock.nsecsElapsed();
    // The updates the build asked for are painted here, as the event loop
    // would right after the click.
    QCoreApplication::processEvents();
    const qint64 shown = clock.nsecsElapsed();
    if (paint) *paint = double(shown - built) / 1e6;
    return double(shown) / 1e6;
}

double BuildInEngine(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::string cp1251;
    tavrel::TCodecError error;
    tavrel::Utf8ToCp1251(std::string_view(utf8.constData(), size_t(utf8.size())), cp1251, error);
    QElapsedTimer clock;
    clock.start();
    const tavrel::TBuildOutcome outcome = tavrel::ComputeTruthTable(cp1251);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!outcome.Table) std::printf("the engine refused the expression\n");
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrel::TDesktop desktop;
    desktop.ShowHelp = [](const QString&, int) {};
    desktop.Open = [](const QString&, const QUrl&) {};
    tavrel::TForm1 form(desktop);
    form.MessageBoxHandler = [](const QString& text, const QString&, int) {
        std::printf("box: %s\n", text.toUtf8().constData());
    };
    // Never a progress box to wait on: the measure is of the work.
    form.BusyCursorAfterMs = form.ProgressAfterMs = 1 << 30;
    form.show();
    QCoreApplication::processEvents();
    tavrel::TTableGrid& grid = *form.Grid1;
    bool ok = true;

    // The baseline of memory: the window with a small table shown.
    BuildInWindow(form, Expression(4));
    grid.GoToRow(16);
    Repaint(grid);
    const double rss0 = Rss();

    {
        const QString text = Expression(26);
        std::vector<double> window, engine, paint;
        // In turns, so that a busy moment of the shared machine falls on both.
        for (int i = 0; i < 15; ++i) {
            engine.push_back(BuildInEngine(text));
            paint.push_back(0);
            window.push_back(BuildInWindow(form, text, &paint.back()));
        }
        const double ratio = Median(window) / Median(engine);
        std::printf(
            "build and show 2^26 rows: window %.1f ms (painting %.1f ms of it), engine "
            "%.1f ms (medians of 15), ratio %.2f (goal <= 1.5)\n",
            Median(window), Median(paint), Median(engine), ratio);
        ok = ok && ratio <= 1.5;
    }

    for (const int vars : {20, 26, 30}) {
        const int64_t rows = int64_t{1} << vars;
        const double packed = double(rows) / 8 / (1024.0 * 1024.0);
        form.PartColumns1->setChecked(false);
        BuildInWindow(form, Expression(vars));
        grid.GoToRow(rows);
        Repaint(grid);
        const double off = Rss() - rss0 - packed;
        form.PartColumns1->setChecked(true);
        grid.GoToRow(rows / 2);
        Repaint(grid);
        const double on = Rss() - rss0 - packed;
        std::printf(
            "growth beyond the packed values (%.1f MiB) at 2^%d rows: parts off %.1f MiB, "
            "parts on (%d columns) %.1f MiB (goal <= 64 MiB)\n",
            packed, vars, off, grid.ShownColCount() - vars - 2, on);
        ok = ok && off <= 64 && on <= 64;
    }

    // The 2^30 table is shown: jumps to rows all over it.
    for (const bool parts : {false, true}) {
        form.PartColumns1->setChecked(parts);
        std::mt19937_64 random(30);
        const int64_t rows = grid.RowCount() - 1;
        std::vector<double> jumps, moves;
        for (int i = 0; i < 200; ++i) {
            const int64_t row = int64_t(random() % uint64_t(rows)) + 1;
            QElapsedTimer clock;
            clock.start();
            grid.GoToRow(row);
            moves.push_back(double(clock.nsecsElapsed()) / 1e6);
            Repaint(grid);
            jumps.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (grid.CurrentRow() != row) ok = false;
        }
        const double worst = *std::max_element(jumps.begin(), jumps.end());
        std::printf(
            "go to a row of 2^30 and repaint, parts %s: median %.2f ms (the jump alone "
            "%.2f ms), worst of 200 %.2f ms (goal <= 16 ms)\n",
            parts ? "on" : "off", Median(jumps), Median(moves), worst);
        ok = ok && worst <= 16;
    }
    // The view of the rows where F = 0, from its top to its last row and back.
    for (const bool parts : {false, true}) {
        form.PartColumns1->setChecked(parts);
        QElapsedTimer made;
        made.start();
        grid.SetOnly('0');
        const double making = double(made.nsecsElapsed()) / 1e6;
        std::vector<double> ends;
        for (int i = 0; i < 100; ++i) {
            const bool end = i % 2 == 0;
            QKeyEvent key(QEvent::KeyPress, end ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
            QElapsedTimer clock;
            clock.start();
            QCoreApplication::sendEvent(&grid, &key);
            Repaint(grid);
            if (end) ends.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        const double worst = *std::max_element(ends.begin(), ends.end());
        std::printf(
            "rows where F = 0 of 2^30, parts %s: view made in %.1f ms; Ctrl+End and repaint "
            "median %.2f ms, worst of 50 %.2f ms (goal <= 16 ms)\n",
            parts ? "on" : "off", making, Median(ends), worst);
        ok = ok && worst <= 16;
        grid.SetOnly(0);
    }
    std::printf("%s\n", ok ? "all goals met" : "a goal is missed");
    return ok ? 0 : 1;
}
