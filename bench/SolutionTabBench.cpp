// The solution tab of "Свойства функции" for 8-variable expressions against
// what the command-line tool does for `--solve --format=html`, measured in
// turns in the same run so that load from elsewhere falls on both:
//   window  from the menu item to the window shown with its solution tab
//           current and the tab's page painted with the solution (at least
//           its first section), offscreen;
//   solve   the tool's own library calls in this process: the table, the
//           solution of every applicable section, the chain of laws, the
//           HTML written;
//   tool    the tool itself as a process writing to /dev/null.
// Prints the medians and window/solve, window/tool; the target is
// window/tool <= 1.5, the window against the tool as it is run.
//
// Measured on two shared cores: window 7.6-11 ms, tool 5.6-11 ms, the worse
// of the two expressions 1.25-1.45 times in a run. Earlier: 110-170 ms (20
// times) before the page was read whole on a thread; 12-19 ms (1.6-2.3
// times) with the dialog built after the solution and the reading started
// at once. Now the dialog is built from the report while the solution is
// worked out, shown, and waits for the solution before its first paint, so
// it paints once, whole, and no paint slows the solution's thread; the
// whole page is read only after the first one is painted; the first page's
// long paragraph is cut at 1,024 characters (Qt shapes a paragraph whole,
// twice); the tabs have no frame (the style paints it as a gradient over
// the page). What is left is the dialog's first paint, about a third of the
// window's time, and the machine's own spread.
//
//   QT_QPA_PLATFORM=offscreen build/bench/tavrel_solution_tab_bench [RUNS [EXPRESSION...]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Laws.h"
#include "analysis/Solution.h"
#include "bench/Offscreen.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "ui/TForm1.h"
#include "ui/TFunctionProperties.h"
#include "ui/TLogEdit.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TTableGrid.h"
#include "writers/Output.h"
#include "writers/SolutionText.h"

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every variable essential; the second has a longer chain of laws.
const char* const kExpressions[] = {
    "(*X1 <-> *X2) AND (*X3 <-> *X4) OR (*X5 <-> *X6) AND (*X7 <-> *X8)",
    "(*X1 OR NOT *X2) AND (*X3 -> *X4) AND NOT (*X5 AND *X6) OR *X7 AND NOT *X8",
};

// Notes the first paint of the solution's page: the browser's viewport
// painted once the window has its document.
struct TPainted : QObject {
    const tavrel::TPropertiesDialog* Dialog = nullptr;
    bool Done = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && Dialog->Solution()) Done = true;
        return false;
    }
};

double OpenedMs = 0;  // of the last WindowMs: to the window built and shown, before painting

double WindowMs(tavrel::TForm1& form) {
    const auto start = TClock::now();
    form.Properties1->trigger();
    OpenedMs = MsSince(start);
    tavrel::TPropertiesDialog* dialog = form.PropertiesWindow;
    if (!dialog || !dialog->SolutionText) {
        fprintf(stderr, "no solution tab\n");
        exit(1);
    }
    dialog->Tabs->setCurrentIndex(dialog->Tabs->count() - 1);
    // Opened once the tab's page has painted, as the screen shows it; a
    // grab() would paint the window a second time.
    TPainted painted;
    painted.Dialog = dialog;
    dialog->SolutionText->viewport()->installEventFilter(&painted);
    dialog->SolutionText->viewport()->update();
    while (!painted.Done && MsSince(start) < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double ms = MsSince(start);
    dialog->SolutionText->viewport()->removeEventFilter(&painted);
    delete dialog;
    // The page's reading, given up on, runs to its end before anything else
    // is measured, as it would long before a user's next click.
    while (!form.findChildren<QObject*>(QStringLiteral("AbandonedReading")).isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return ms;
}

// What the tool's --solve does for an expression, up to the bytes written.
double SolveMs(const std::string& text, size_t& bytes) {
    const auto start = TClock::now();
    const tavrel::TBuildOutcome built = tavrel::ComputeTruthTable(text);
    const auto function = tavrel::analysis::FunctionOf(*built.Table);
    const tavrel::analysis::TPartialFunction pf{*function, {}};
    const auto formula = tavrel::FormulaOf(text);
    const tavrel::analysis::TWorkedSolution worked = tavrel::analysis::SolutionOf(
        {pf, built.Table, std::make_shared<const tavrel::TFormula>(*formula), text, {}});
    bytes = 0;
    {
        tavrel::writers::TOutput out([&bytes](const char*, size_t size) -> ssize_t {
            bytes += size;
            return ssize_t(size);
        });
        tavrel::writers::WriteSolution(worked, tavrel::writers::TNotation::Words,
                                       tavrel::writers::TDocumentFormat::Html, out);
    }
    return MsSince(start);
}

// Where the window's time goes: the work its thread does, and the HTML
// read into a text document as the tab's browser reads it.
void Breakdown(tavrel::TForm1& form, double& workMs, double& htmlMs) {
    auto start = TClock::now();
    const tavrel::TFunctionProperties properties =
        tavrel::FunctionProperties(form.Grid1->Table(), form.BuiltExpression);
    workMs = MsSince(start);
    start = TClock::now();
    QTextDocument document;
    document.setHtml(properties.Solution->Html);
    htmlMs = MsSince(start);
}

double ToolMs(const std::string& cli, const std::string& utf8) {
    std::vector<std::string> args{cli, "--solve", "--format=html", utf8};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = TClock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        fprintf(stderr, "cannot run %s\n", cli.c_str());
        exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = MsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    tavrel::bench::QuietOffscreen();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const std::string cli = TAVREL_CLI;

    tavrel::TDesktop desktop;
    desktop.ShowHelp = [](const QString&, int) {};
    desktop.Open = [](const QString&, const QUrl&) {};
    tavrel::TForm1 form(desktop);
    form.MessageBoxHandler = [](const QString&, const QString&, int) {};
    // Never a progress box to wait on: the measure is of the work.
    form.BusyCursorAfterMs = form.ProgressAfterMs = 1 << 30;
    form.show();

    printf("%-76s %9s %9s %9s %8s %8s\n", "expression", "window", "solve", "tool", "w/solve",
           "w/tool");
    double worst = 0;
    std::vector<std::string> expressions(std::begin(kExpressions), std::end(kExpressions));
    if (argc > 2) expressions.assign(argv + 2, argv + argc);
    for (const std::string& each : expressions) {
        const char* expression = each.c_str();
        form.LogEdit->SetText(QString::fromUtf8(expression));
        form.SpeedButton9Click();
        const std::string text = tavrel::Cp1251FromUtf8(expression);
        std::vector<double> window, opened, solve, tool;
        size_t bytes = 0;
        WindowMs(form);  // the first opening loads fonts and styles once a session
        for (int i = 0; i < runs; ++i) {
            window.push_back(WindowMs(form));
            opened.push_back(OpenedMs);
            solve.push_back(SolveMs(text, bytes));
            tool.push_back(ToolMs(cli, expression));
        }
        const double w = Median(window), s = Median(solve), t = Median(tool);
        printf("%-76s %7.1f ms %7.1f ms %7.1f ms %8.2f %8.2f   (%zu bytes of HTML)\n", expression,
               w, s, t, w / s, w / t, bytes);
        double work = 0, html = 0;
        Breakdown(form, work, html);
        printf(
            "  of the window: %.1f ms to built and shown; %.1f ms its thread's work, and, "
            "on another thread after it, %.1f ms the whole HTML read\n",
            Median(opened), work, html);
        worst = std::max(worst, w / t);
    }
    printf("worst window/tool %.2f (target 1.5): %s\n", worst, worst <= 1.5 ? "ok" : "OVER");
    return worst <= 1.5 ? 0 : 1;
}
