// What shows the working, against the plain table in the same run, so that
// the figures are ratios that hold on a busy machine:
// - CSV with --steps against plain CSV of the same expression, in bytes
//   written per second ("ratio", goal at least 0.7);
// - --only=1 on a table with few ones against the evaluation alone
//   ("ratio" is evaluation and writing over evaluation, goal at most 1.5).
//
//   build/bench/tavrel_working_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>

#include "engine/Build.h"
#include "engine/Parts.h"
#include "writers/TableWriter.h"

namespace {

using namespace tavrel;
using TClock = std::chrono::steady_clock;

// `ops` binary operators over `vars` variables, NOTs sprinkled in, in the
// brackets a person would write; every variable used.
std::string MakeExpression(int vars, int ops, uint32_t seed) {
    std::mt19937 rng(seed);
    const char* words[] = {" AND ", " OR ", " -> ", " <-> "};
    int next = 0;
    std::function<std::string(int)> make = [&](int n) -> std::string {
        if (n == 0) {
            const int v = next < vars ? ++next : static_cast<int>(rng() % vars) + 1;
            const std::string var = "*V" + std::to_string(v);
            return rng() % 4 == 0 ? "NOT " + var : var;
        }
        const int left = static_cast<int>(rng() % static_cast<unsigned>(n));
        return "(" + make(left) + words[rng() % 4] + make(n - 1 - left) + ")";
    };
    return make(ops);
}

// The bytes a table writes into /dev/null, and how long it takes.
std::pair<double, size_t> Write(const TTruthTable& table, const writers::TRowChoice& choice,
                                int devNull) {
    size_t bytes = 0;
    writers::TOutput out([&](const char* data, size_t n) {
        bytes += n;
        return ::write(devNull, data, n);
    });
    const auto t0 = TClock::now();
    writers::WriteTable(table, writers::TFormat::Csv, out, choice);
    out.Flush();
    return {std::chrono::duration<double>(TClock::now() - t0).count(), bytes};
}

void BM_PartsCsvAgainstPlainCsv(benchmark::State& st) {
    const int vars = static_cast<int>(st.range(0));
    TBuildState state;
    TBuildOutcome outcome = CheckExpression(state, MakeExpression(vars, 80, 5));
    auto formula = ReadFormula(state, *outcome.TidiedText);
    EvaluateRows(state, outcome);
    if (!formula || !outcome.Table) return st.SkipWithError("the expression did not build");
    TPartColumns parts(*formula);
    const int devNull = open("/dev/null", O_WRONLY);
    double plainTime = 0, partsTime = 0;
    size_t plainBytes = 0, partsBytes = 0;
    for (auto _ : st) {
        const auto [pt, pb] = Write(*outcome.Table, {}, devNull);
        const auto [stt, sb] = Write(*outcome.Table, {&parts, 0}, devNull);
        plainTime += pt, plainBytes += pb, partsTime += stt, partsBytes += sb;
        st.SetIterationTime(stt);
    }
    close(devNull);
    st.counters["columns"] = static_cast<double>(parts.Count());
    st.counters["plain_MB/s"] = static_cast<double>(plainBytes) / plainTime / 1e6;
    st.counters["parts_MB/s"] = static_cast<double>(partsBytes) / partsTime / 1e6;
    st.counters["ratio"] = (static_cast<double>(partsBytes) / partsTime) /
                           (static_cast<double>(plainBytes) / plainTime);
}
BENCHMARK(BM_PartsCsvAgainstPlainCsv)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OnlyAgainstEvaluation(benchmark::State& st) {
    const int vars = static_cast<int>(st.range(0));
    // One row in 2^10 is 1.
    std::string text = "*V1";
    for (int v = 2; v <= vars; ++v) text += (v <= 10 ? " AND *V" : " OR *V") + std::to_string(v);
    text = "(" + text.substr(0, text.find(" OR ")) + ") AND NOT (" +
           text.substr(text.find(" OR ") + 4) + ")";
    const int devNull = open("/dev/null", O_WRONLY);
    double evaluation = 0, writing = 0;
    size_t bytes = 0;
    for (auto _ : st) {
        const auto t0 = TClock::now();
        TBuildOutcome outcome = ComputeTruthTable(text);
        const double e = std::chrono::duration<double>(TClock::now() - t0).count();
        const auto [w, b] = Write(*outcome.Table, {nullptr, '1'}, devNull);
        evaluation += e, writing += w, bytes += b;
        st.SetIterationTime(e + w);
    }
    close(devNull);
    st.counters["eval_ms"] = evaluation / static_cast<double>(st.iterations()) * 1e3;
    st.counters["only_ms"] = writing / static_cast<double>(st.iterations()) * 1e3;
    st.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(st.iterations());
    st.counters["ratio"] = (evaluation + writing) / evaluation;
}
BENCHMARK(BM_OnlyAgainstEvaluation)
    ->Arg(26)
    ->Arg(30)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
