// The plain one-core evaluation on its own, for scripts that hold a whole
// program's run against it:
//
//   tavrel_baseline --print VARS OPS SEED     the expression, on one line
//   tavrel_baseline VARS OPS SEED [RUNS]      each run's milliseconds, one a line
//
// The value column is sized and written once before the runs, so they time
// the evaluation alone.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/Baseline.h"

int main(int argc, char** argv) {
    const bool print = argc > 1 && std::strcmp(argv[1], "--print") == 0;
    char** args = argv + (print ? 2 : 1);
    const int count = argc - (print ? 2 : 1);
    if (count < 3 || count > (print ? 3 : 4)) {
        std::fprintf(stderr, "usage: %s [--print] VARS OPS SEED [RUNS]\n", argv[0]);
        return 2;
    }
    try {
        const auto line = tavrel::bench::MakeStraightLine(
            std::stoi(args[0]), std::stoi(args[1]), static_cast<uint32_t>(std::stoul(args[2])));
        if (print) {
            std::printf("%s\n", line.text.c_str());
            return 0;
        }
        const int runs = count > 3 ? std::stoi(args[3]) : 5;
        std::vector<uint64_t> out(size_t{1} << (line.vars - 6));
        tavrel::bench::EvaluateBaseline(line, out.data());
        for (int r = 0; r < runs; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            tavrel::bench::EvaluateBaseline(line, out.data());
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - t0;
            std::printf("%.3f\n", took.count());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 2;
    }
    return 0;
}
