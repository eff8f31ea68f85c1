// The properties `--summary` prints for a large table, against the plain
// one-core block evaluation of the same expression, within one run:
//
//   build/bench/tavrel_analysis_bench --benchmark_counters_tabular=true
//
// "ratio" is the summary's time over the baseline's. The random expression
// finds its witnesses early, so two more functions make every scan run to
// the end: a monotone one (no fall from 1 to 0 anywhere) and the AND of all
// variables (each variable's first change is in the last rows).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <random>

#include "analysis/Analysis.h"
#include "bench/Baseline.h"

namespace {

using namespace tavrel;
using namespace tavrel::analysis;
using TClock = std::chrono::steady_clock;

double Since(TClock::time_point t0) {
    return std::chrono::duration<double>(TClock::now() - t0).count();
}

std::vector<std::string> Names(int vars) {
    std::vector<std::string> names;
    for (int v = 1; v <= vars; ++v) names.push_back("*V" + std::to_string(v));
    return names;
}

// A column built word by word from the variables' words: bits below 6 vary
// within a word, the others are constant over it.
template <class Combine>
std::vector<uint64_t> Column(int vars, Combine combine) {
    std::vector<uint64_t> bits(size_t{1} << (vars - 6));
    std::vector<uint64_t> var(static_cast<size_t>(vars));
    for (size_t w = 0; w < bits.size(); ++w) {
        for (int v = 1; v <= vars; ++v) {
            const int bit = vars - v;
            var[static_cast<size_t>(v - 1)] = bit < 6
                                                  ? tavrel::kRowBitWords[static_cast<size_t>(bit)]
                                              : (w >> (bit - 6) & 1) ? ~uint64_t{0}
                                                                     : 0;
        }
        bits[w] = combine(var);
    }
    return bits;
}

struct TTimes {
    double copy = 0, count = 0, transform = 0, degree = 0, classes = 0;
    double Total() const { return copy + count + transform + degree + classes; }
};

// What the summary computes above ten variables, from the table's column.
void Summary(const TTruthTable& table, TTimes& t) {
    auto t0 = TClock::now();
    const TFunction f = *FunctionOf(table);
    t.copy += Since(t0);
    t0 = TClock::now();
    benchmark::DoNotOptimize(CountOnes(f));
    benchmark::DoNotOptimize(Classify(f));
    t.count += Since(t0);
    t0 = TClock::now();
    const TBitWords coeffs = ZhegalkinCoefficients(f);
    t.transform += Since(t0);
    t0 = TClock::now();
    benchmark::DoNotOptimize(ZhegalkinDegree(f, coeffs));
    t.degree += Since(t0);
    t0 = TClock::now();
    TPostClasses classes;
    std::vector<TVariableRole> roles;
    PostClassesAndRoles(f, coeffs, classes, roles);
    benchmark::DoNotOptimize(roles.data());
    t.classes += Since(t0);
}

// The two are taken in turns within each iteration, so that load from
// elsewhere on the machine falls on both.
void BM_SummaryVsBaseline(benchmark::State& st) {
    const int vars = static_cast<int>(st.range(0));
    const int shape = static_cast<int>(st.range(1));
    const auto line = bench::MakeStraightLine(vars, 110, 7);
    std::vector<uint64_t> out(size_t{1} << (vars - 6));
    bench::EvaluateBaseline(line, out.data());
    std::vector<uint64_t> column = out;
    if (shape == 1) {
        column = Column(vars, [&](const std::vector<uint64_t>& v) {
            uint64_t x = 0;
            for (size_t i = 0; i + 1 < v.size(); i += 2) x |= v[i] & v[i + 1];
            return x;
        });
    } else if (shape == 2) {
        column = Column(vars, [&](const std::vector<uint64_t>& v) {
            uint64_t x = ~uint64_t{0};
            for (uint64_t w : v) x &= w;
            return x;
        });
    }
    const TTruthTable table(Names(vars), column);
    st.SetLabel(shape == 0 ? "random expression" : shape == 1 ? "monotone" : "AND of all");

    double baseline = 0;
    TTimes t;
    for (auto _ : st) {
        auto t0 = TClock::now();
        bench::EvaluateBaseline(line, out.data());
        benchmark::ClobberMemory();
        baseline += Since(t0);
        const double before = t.Total();
        Summary(table, t);
        st.SetIterationTime(t.Total() - before);
    }
    const auto n = static_cast<double>(st.iterations());
    st.counters["baseline_ms"] = baseline / n * 1e3;
    st.counters["summary_ms"] = t.Total() / n * 1e3;
    st.counters["copy_ms"] = t.copy / n * 1e3;
    st.counters["count_ms"] = t.count / n * 1e3;
    st.counters["moebius_ms"] = t.transform / n * 1e3;
    st.counters["degree_ms"] = t.degree / n * 1e3;
    st.counters["post_ms"] = t.classes / n * 1e3;
    st.counters["ratio"] = t.Total() / baseline;
}
BENCHMARK(BM_SummaryVsBaseline)
    ->Args({26, 0})
    ->Args({26, 1})
    ->Args({26, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MinimalForms(benchmark::State& st) {
    std::mt19937_64 rng(static_cast<uint64_t>(st.range(0)));
    std::vector<TFunction> functions;
    for (int i = 0; i < 32; ++i)
        functions.push_back(
            *FunctionOf(TTruthTable(Names(8), std::vector<uint64_t>{rng(), rng(), rng(), rng()})));
    size_t i = 0;
    for (auto _ : st) {
        const TFunction& f = functions[i++ % functions.size()];
        benchmark::DoNotOptimize(MinimalDnf(f));
        benchmark::DoNotOptimize(MinimalCnf(f));
    }
}
BENCHMARK(BM_MinimalForms)->Arg(1)->Unit(benchmark::kMillisecond);

// Every minimal ДНФ and КНФ, up to 20 of each, as the report lists them, for
// each of 2,000 random functions of 8 variables: the worst of them is held
// to 1 s. An absolute figure, so run it on an idle core:
//
//   build/bench/tavrel_analysis_bench --benchmark_filter=AllMinimal
// "cut" counts the listings whose search hit its bound.
double ListingSeconds(const TFunction& f, int& cut) {
    const auto t0 = TClock::now();
    const auto dnf = AllMinimalDnf(f), cnf = AllMinimalCnf(f);
    const double seconds = Since(t0);
    cut += !dnf->complete + !cnf->complete;
    return seconds;
}

void BM_AllMinimalFormsRandom(benchmark::State& st) {
    std::mt19937_64 rng(static_cast<uint64_t>(st.range(0)));
    double worst = 0, total = 0;
    int count = 0, cut = 0;
    for (auto _ : st) {
        for (int i = 0; i < 2000; ++i, ++count) {
            const TFunction f = *FunctionOf(
                TTruthTable(Names(8), std::vector<uint64_t>{rng(), rng(), rng(), rng()}));
            const double seconds = ListingSeconds(f, cut);
            worst = std::max(worst, seconds);
            total += seconds;
        }
    }
    st.counters["worst_ms"] = worst * 1e3;
    st.counters["mean_ms"] = total / count * 1e3;
    st.counters["cut"] = cut;
}
BENCHMARK(BM_AllMinimalFormsRandom)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The symmetric functions of 8 variables, where ties abound: parity (range
// 0), majority (1) and the thresholds "at least k of 8" (k = range - 1).
void BM_AllMinimalFormsSymmetric(benchmark::State& st) {
    const int64_t kind = st.range(0);
    std::vector<uint64_t> bits(4, 0);
    for (uint32_t r = 0; r < 256; ++r) {
        const int weight = std::popcount(r);
        const bool value = kind == 0 ? weight % 2 == 1 : weight >= (kind == 1 ? 5 : kind - 1);
        if (value) bits[r >> 6] |= uint64_t{1} << (r & 63);
    }
    const TFunction f = *FunctionOf(TTruthTable(Names(8), bits));
    double worst = 0;
    int cut = 0;
    for (auto _ : st) worst = std::max(worst, ListingSeconds(f, cut));
    st.counters["worst_ms"] = worst * 1e3;
    st.counters["cut"] = cut;
}
BENCHMARK(BM_AllMinimalFormsSymmetric)
    ->DenseRange(0, 9)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
