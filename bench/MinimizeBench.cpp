// The slowest Quine–McCluskey working of eight variables, both forms, as a
// figure to hold against the one second a solution may take:
//
//   build/bench/tavrel_minimize_bench
//
// The worst case is what counts, so this prints the worst of 200 random
// functions (half of them with free rows) and of parity, whose 128 rows
// merge nowhere and so are each a prime of their own. The time is the
// thread's processor time, so that other work on a shared machine does not
// count against it.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "analysis/Solution.h"

namespace {

using namespace tavrel::analysis;
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SecondsFor(const TPartialFunction& pf) {
    const double t0 = ThreadSeconds();
    const auto dnf = MinimizeWorking(pf, true);
    const auto cnf = MinimizeWorking(pf, false);
    const double seconds = ThreadSeconds() - t0;
    if (!dnf || !cnf) std::printf("no working\n");
    return seconds;
}

TPartialFunction Of(const std::string& vector, uint64_t freeSeed) {
    TPartialFunction pf{*FunctionOfVector(vector), {}};
    if (freeSeed) {
        std::mt19937_64 rng(freeSeed);
        pf.free.assign(pf.f.bits.size(), 0);
        for (size_t w = 0; w < pf.free.size(); ++w) {
            pf.free[w] = rng() & rng() & rng();  // about one row in eight
            pf.f.bits[w] &= ~pf.free[w];
        }
    }
    return pf;
}

}  // namespace

int main() {
    std::mt19937_64 rng(2024);
    double worst = 0;
    std::string worstVector;
    for (int i = 0; i < 200; ++i) {
        std::string vector(256, '0');
        // Densities from sparse to nearly full: the dense ones have the
        // largest stages.
        const unsigned density = 1 + static_cast<unsigned>(i % 7);
        for (char& c : vector) c = rng() % 8 < density ? '1' : '0';
        const TPartialFunction pf = Of(vector, i % 2 ? rng() | 1 : 0);
        const double seconds = SecondsFor(pf);
        if (seconds <= worst) continue;
        worst = seconds;
        worstVector = vector;
        for (size_t r = 0; r < vector.size(); ++r)
            if (!pf.free.empty() && (pf.free[r >> 6] >> (r & 63) & 1)) worstVector[r] = '-';
    }
    std::string parity(256, '0');
    for (size_t r = 0; r < parity.size(); ++r)
        parity[r] = static_cast<char>('0' + (__builtin_popcountll(r) & 1));
    const double parityTime = SecondsFor(Of(parity, 0));
    std::printf("worst of 200 random, both forms: %.3f s\n", worst);
    std::printf("parity, both forms: %.3f s\n", parityTime);
    std::printf("worst vector: %s\n", worstVector.c_str());
    return worst <= 1 && parityTime <= 1 ? 0 : 1;
}
