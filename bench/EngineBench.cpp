// Figures for the engine and the command-line writer, compared within one
// run: the recorded bit-parallel evaluation against the literal reduction
// of one row at a time, and the checks on inputs a user may paste.
//
//   build/bench/tavrel_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <random>

#include "bench/Baseline.h"
#include "engine/Build.h"
#include "engine/MyFunc.h"
#include "engine/Reduction.h"
#include "writers/TableWriter.h"

namespace {

using namespace tavrel;

// An expression of `ops` binary operators, NOTs sprinkled in, over `vars`
// variables, in the brackets a person would write.
std::string MakeExpression(int vars, int ops, uint32_t seed = 1) {
    std::mt19937 rng(seed);
    const char* words[] = {" AND ", " OR ", " -> ", " <-> "};
    std::function<std::string(int)> make = [&](int n) -> std::string {
        if (n == 0) {
            const std::string var = "*V" + std::to_string(rng() % static_cast<unsigned>(vars) + 1);
            return rng() % 4 == 0 ? "NOT " + var : var;
        }
        const int left = static_cast<int>(rng() % static_cast<unsigned>(n));
        return "(" + make(left) + words[rng() % 4] + make(n - 1 - left) + ")";
    };
    std::string expr = make(ops);
    for (int v = 1; v <= vars; ++v) expr += " OR (*V" + std::to_string(v) + " AND FALSE)";
    return expr;
}

struct TPrepared {
    TBuildState state;
    std::string compact;
    TProgram program;
};

TPrepared Prepare(const std::string& expr) {
    TPrepared p;
    p.state.WorkExpr = UpperCaseCyr("(" + expr + ")");
    std::string message;
    CollectVariables(p.state, message);
    CompactExpression(p.state);
    p.compact = p.state.WorkExpr;
    RecordReduction(p.state, p.compact, p.program);
    return p;
}

int64_t OperatorCount(const std::string& compact) {
    return static_cast<int64_t>(std::count_if(compact.begin(), compact.end(), [](char c) {
        return std::string_view("!&|>?").find(c) != std::string_view::npos;
    }));
}

void BM_RecordedEvaluation(benchmark::State& st) {
    const int vars = static_cast<int>(st.range(0));
    const TPrepared p = Prepare(MakeExpression(vars, 100));
    std::vector<std::string> names(p.state.VarNames.begin(), p.state.VarNames.begin() + vars);
    for (auto _ : st) benchmark::DoNotOptimize(RunProgram(p.program, names));
    const double rows = static_cast<double>(int64_t{1} << vars);
    st.counters["ops"] = static_cast<double>(OperatorCount(p.compact));
    st.counters["instructions"] = static_cast<double>(p.program.instructions.size());
    st.counters["ns/row/op"] = benchmark::Counter(
        rows * static_cast<double>(OperatorCount(p.compact)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["rows/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RecordedEvaluation)
    ->Arg(16)
    ->Arg(20)
    ->Arg(24)
    ->Arg(26)
    ->UseRealTime()  // large tables use both cores
    ->Unit(benchmark::kMillisecond);

// The engine against the plain one-core block loop on the same expression,
// taken in turns within each iteration so that load from elsewhere on the
// machine falls on both. "ratio" is the engine's wall time over the
// baseline's; "per_core" its processor time over the baseline's, which
// holds whatever the number of threads and however busy the machine is.
void CompareWithBaseline(benchmark::State& st, const bench::TStraightLine& line) {
    const int vars = line.vars;
    const TPrepared p = Prepare(line.text);
    std::vector<std::string> names(p.state.VarNames.begin(), p.state.VarNames.begin() + vars);
    std::vector<uint64_t> out(size_t{1} << (vars - 6));
    bench::EvaluateBaseline(line, out.data());
    const auto table = RunProgram(p.program, names);
    if (p.program.varCount != vars ||
        !std::equal(out.begin(), out.end(), table->Bits().begin(), table->Bits().end())) {
        st.SkipWithError("the engine and the baseline disagree");
        return;
    }

    using TClock = std::chrono::steady_clock;
    const auto cpuNow = [] {
        timespec ts;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    };
    double baseline = 0, baselineCpu = 0, engine = 0, engineCpu = 0;
    for (auto _ : st) {
        double c0 = cpuNow();
        auto t0 = TClock::now();
        bench::EvaluateBaseline(line, out.data());
        benchmark::ClobberMemory();
        baseline += std::chrono::duration<double>(TClock::now() - t0).count();
        baselineCpu += cpuNow() - c0;

        c0 = cpuNow();
        t0 = TClock::now();
        benchmark::DoNotOptimize(RunProgram(p.program, names));
        const double wall = std::chrono::duration<double>(TClock::now() - t0).count();
        engineCpu += cpuNow() - c0;
        engine += wall;
        st.SetIterationTime(wall);
    }
    const auto n = static_cast<double>(st.iterations());
    st.counters["instructions"] = static_cast<double>(p.program.instructions.size());
    st.counters["baseline_ms"] = baseline / n * 1e3;
    st.counters["engine_ms"] = engine / n * 1e3;
    st.counters["ratio"] = engine / baseline;
    st.counters["per_core"] = engineCpu / baselineCpu;
}

void BM_EngineVsBaseline(benchmark::State& st) {
    CompareWithBaseline(st, bench::MakeStraightLine(static_cast<int>(st.range(0)),
                                                    static_cast<int>(st.range(1)), 7));
}
BENCHMARK(BM_EngineVsBaseline)->Args({26, 110})->UseManualTime()->Unit(benchmark::kMillisecond);

// A megabyte of pasted condition: 40,000 clauses over 23 variables, each of
// 60 clauses 667 times, against the same chain written by hand in five
// registers. Here the engine is meant to win: it computes each clause once.
void BM_LongChainVsBaseline(benchmark::State& st) {
    CompareWithBaseline(st, bench::MakeClauseChain(static_cast<int>(st.range(0))));
}
BENCHMARK(BM_LongChainVsBaseline)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LiteralReduction(benchmark::State& st) {
    TPrepared p = Prepare(MakeExpression(24, 100));
    int32_t row = 0;
    for (auto _ : st) {
        p.state.RowIndex = row++;
        char value;
        benchmark::DoNotOptimize(EvaluateRowLiteral(p.state, p.compact, value));
    }
    st.counters["ns/row/op"] = benchmark::Counter(
        static_cast<double>(OperatorCount(p.compact)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["rows/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LiteralReduction)->Unit(benchmark::kMicrosecond);

void BM_CsvWriter(benchmark::State& st) {
    const int vars = static_cast<int>(st.range(0));
    const TPrepared p = Prepare(MakeExpression(vars, 100));
    std::vector<std::string> names(p.state.VarNames.begin(), p.state.VarNames.begin() + vars);
    const auto table = RunProgram(p.program, names);
    const int devNull = open("/dev/null", O_WRONLY);
    for (auto _ : st) {
        writers::TOutput out(devNull);
        writers::WriteTable(*table, writers::TFormat::Csv, out);
        out.Flush();
    }
    close(devNull);
    st.counters["rows/s"] = benchmark::Counter(static_cast<double>(int64_t{1} << vars),
                                               benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CsvWriter)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);

// The whole build on pasted text: a megabyte of operators, and brackets
// nested a hundred thousand deep.
void BuildWhole(benchmark::State& st, const std::string& input) {
    for (auto _ : st) benchmark::DoNotOptimize(ComputeTruthTable(input));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) *
                         static_cast<int64_t>(input.size()));
}

void BM_BuildMegabyte(benchmark::State& st) {
    std::string input = "*A";
    while (input.size() < (1u << 20)) input += " AND NOT *B OR *C -> *A";
    BuildWhole(st, input);
}
BENCHMARK(BM_BuildMegabyte)->Unit(benchmark::kMillisecond);

void BM_BuildNestedBrackets(benchmark::State& st) {
    const size_t depth = 100000;
    BuildWhole(st, std::string(depth, '(') + "*A" + std::string(depth, ')'));
}
BENCHMARK(BM_BuildNestedBrackets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
