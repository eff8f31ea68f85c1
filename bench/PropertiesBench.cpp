// Time for the window to open "Свойства функции" on the largest table it
// builds, against building that table through "=" in the same run; and
// the time to put the largest tables it copies on the clipboard.
//
//   QT_QPA_PLATFORM=offscreen build/bench/tavrel_properties_bench

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <cstdio>

#include "bench/Offscreen.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TTableExport.h"

namespace {

// Pairs of variables joined by <->, the pairs by AND and OR in turn: every
// variable essential, neither constant nor anything a shortcut would catch.
QString Expression(int vars) {
    QString text;
    for (int v = 1; v + 1 <= vars; v += 2) {
        if (v > 1) text += (v / 2) % 2 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        text += QStringLiteral("(*X%1 <-> *X%2)").arg(v).arg(v + 1);
    }
    return text;
}

tavrel::TForm1& Form() {
    static tavrel::TForm1* form = [] {
        tavrel::TDesktop desktop;
        desktop.ShowHelp = [](const QString&, int) {};
        desktop.Open = [](const QString&, const QUrl&) {};
        auto* f = new tavrel::TForm1(desktop);
        f->MessageBoxHandler = [](const QString&, const QString&, int) {};
        // Never a progress box to wait on: the measure is of the work.
        f->BusyCursorAfterMs = f->ProgressAfterMs = 1 << 30;
        f->show();
        return f;
    }();
    return *form;
}

void Build(int vars) {
    Form().LogEdit->SetText(Expression(vars));
    Form().SpeedButton9Click();
}

// The baseline: the table itself, as "=" builds and shows it.
void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        Build(int(state.range(0)));
        QCoreApplication::processEvents();
    }
}

// From the menu item to the window shown and painted.
void BM_OpenProperties(benchmark::State& state) {
    Build(int(state.range(0)));
    for (auto _ : state) {
        Form().Properties1->trigger();
        tavrel::TPropertiesDialog* dialog = Form().PropertiesWindow;
        if (!dialog) {
            state.SkipWithError("no properties window");
            break;
        }
        dialog->grab();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
}

// "Копировать таблицу" without the clipboard itself: the text and, up to
// 16 variables, the HTML beside it.
void BM_CopyTable(benchmark::State& state) {
    const int vars = int(state.range(0));
    std::vector<std::string> names;
    for (int v = 1; v <= vars; ++v) names.push_back("*X" + std::to_string(v));
    const tavrel::TTruthTable table(names,
                                    std::vector<uint64_t>((size_t{1} << vars) / 64 + 1, 0x6996));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto data = tavrel::TableMimeData(table);
        bytes = size_t(data->text().size() + data->html().size()) * sizeof(QChar);
    }
    state.counters["MiB"] = double(bytes) / (1 << 20);
}

BENCHMARK(BM_Build)->Arg(26)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OpenProperties)
    ->Arg(6)
    ->Arg(10)
    ->Arg(26)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_CopyTable)
    ->Arg(16)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    tavrel::bench::QuietOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &Form();
    return 0;
}
