// The chains of the laws: every worksheet exercise, and 1,000 random
// expressions of up to 6 variables and 30 operators, each at most 100 ms
// to its minimal ДНФ and to its minimal КНФ. Prints its figures; exits 1
// past the goal. The worst case is the target, which a mean hides.
//
// Then the long expressions, each chain made in a child process so that
// its peak memory is its own. The tool's seconds and peak memory on them,
// before the bounds were checked on the expression and its first formula
// was built without copies, and after (RelWithDebInfo, 2 shared cores):
//   --solve, *A OR *B to 4,000 operands        16 s, 1.1 GB  ->  0.04 s, 8 MB
//   --laws, 10,000 NOTs before *A              26 s, 3.9 GB  ->  0.04 s, 7 MB
//   --laws, x with 100,000 overlines   killed at 15.6 GB     ->  0.18 s, 21 MB
//   --laws, x with 10,000 overlines            51 s, 2.3 GB  ->  0.04 s, 7 MB
// all three refused now; this bench's own run of the chains alone:
//   *A OR *B to 4,000 operands   0.01 s,  2.3 MiB, refused
//   *A OR ... to 1,000 literals  0.12 s, 23.6 MiB, made
//   2,000 NOTs before *A         0.14 s,  7.3 MiB, made

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/Laws.h"

namespace {

using tavrel::analysis::LawChain;
using tavrel::analysis::TLawTarget;

constexpr double kGoalMs = 100;

const char* const kExercises[] = {
    "NOT (*A OR *B) OR *A",
    "*A AND *B OR *A AND NOT *B",
    "(*A OR *B) AND (*A OR NOT *B)",
    "*A OR NOT *A AND *B",
    "*A AND (NOT *A OR *B)",
    "NOT (NOT *A AND NOT *B)",
    "*A -> (*B -> *A)",
    "(*A -> *B) AND (*B -> *A)",
    "NOT (*A -> *B)",
    "(*A -> *B) AND *A",
    "(*A -> *B) -> *B",
    "*A AND *B OR NOT *A AND *C OR *B AND *C",
    "(*A OR *B) AND (NOT *A OR *C) AND (*B OR *C)",
    "NOT (*A AND *B) OR *A AND NOT *B",
    "*X AND *Y OR *X AND NOT *Y OR NOT *X AND *Y",
    "NOT (*A OR NOT *B) OR (*A <-> *B)",
    "(*A OR *B) AND (*A OR *C)",
    "*A AND *B AND *C OR *A AND *B AND NOT *C OR *A AND NOT *B",
    "NOT (*A AND NOT *B) AND (*A OR *B)",
    "(*A -> *B) AND (NOT *A -> *C)",
    "*A AND NOT (*B OR *C) OR *A AND *B OR *A AND *C",
    "(*A <-> *B) OR (*A AND NOT *B)",
    "NOT *A AND NOT *B OR *A AND *B OR NOT *A AND *B",
    "NOT ((*A <-> *B) AND (*B <-> *C))",
    "(*A OR NOT *B) AND (NOT *A OR *B) AND (*A OR *B)",
};

std::string Random(std::mt19937_64& rng, int vars, int ops) {
    if (ops == 0)
        return std::string(rng() % 4 == 0 ? "NOT " : "") + "*" +
               std::string(1, static_cast<char>('A' + rng() % vars));
    const int k = static_cast<int>(rng() % 100);
    if (k < 10) return "NOT (" + Random(rng, vars, ops - 1) + ")";
    const int left = static_cast<int>(rng() % ops);
    const char* op = k < 40 ? " AND " : k < 70 ? " OR " : k < 87 ? " -> " : " <-> ";
    // Drawn one after the other: the order the operands of + are evaluated
    // in is the compiler's, and the set must not depend on it.
    const std::string leftText = Random(rng, vars, left);
    return "(" + leftText + op + Random(rng, vars, ops - 1 - left) + ")";
}

struct TFigures {
    double worstMs = 0, totalMs = 0;
    size_t worstSteps = 0, refused = 0, runs = 0;
    std::string worst;
};

void Time(const std::string& e, TLawTarget target, TFigures& f, size_t* steps = nullptr) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto chain = LawChain(e, target);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++f.runs;
    f.totalMs += ms;
    if (ms > f.worstMs) f.worstMs = ms, f.worst = e;
    if (!chain.ok) {
        ++f.refused;
        return;
    }
    f.worstSteps = std::max(f.worstSteps, chain.steps.size() - 1);
    if (steps) *steps = chain.steps.size() - 1;
}

std::string Repeated(const std::string& first, const std::string& more, int times) {
    std::string e = first;
    for (int i = 1; i < times; ++i) e += more;
    return e;
}

// The chain of one long expression made in a child: its seconds and peak
// memory, and whether it was made.
void TimeAlone(const char* name, const std::string& e) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(LawChain(e, TLawTarget::MinimalDnf).ok ? 0 : 1);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const char* outcome = !WIFEXITED(status) ? "crashed" : WEXITSTATUS(status) ? "refused" : "made";
    std::printf("  %-36s %7.2f s  %7.1f MiB  %s\n", name, s,
                static_cast<double>(usage.ru_maxrss) / 1024, outcome);
}

}  // namespace

int main() {
    TFigures exercises, random;
    std::printf("steps to the minimal ДНФ / КНФ:\n");
    for (const char* e : kExercises) {
        size_t dnf = 0, cnf = 0;
        Time(e, TLawTarget::MinimalDnf, exercises, &dnf);
        Time(e, TLawTarget::MinimalCnf, exercises, &cnf);
        std::printf("  %2zu / %2zu  %s\n", dnf, cnf, e);
    }
    std::mt19937_64 rng(1000);
    for (int i = 0; i < 1000; ++i) {
        const std::string e =
            Random(rng, 1 + static_cast<int>(rng() % 6), 1 + static_cast<int>(rng() % 30));
        Time(e, TLawTarget::MinimalDnf, random);
        Time(e, TLawTarget::MinimalCnf, random);
    }
    for (const auto& [name, f] : {std::pair{"exercises", &exercises}, std::pair{"random", &random}})
        std::printf(
            "%s: %zu chains, mean %.2f ms, worst %.2f ms, most steps %zu, refused %zu\n"
            "  worst: %s\n",
            name, f->runs, f->totalMs / static_cast<double>(f->runs), f->worstMs, f->worstSteps,
            f->refused, f->worst.c_str());
    std::printf("long expressions, each in a process of its own:\n");
    TimeAlone("*A OR *B to 4,000 operands", Repeated("*A OR *B", " OR *A OR *B", 2000));
    TimeAlone("*A OR ... to 1,001 literals", Repeated("*A", " OR *A", 1001));
    TimeAlone("*A OR ... to 1,000 literals", Repeated("*A", " OR *A", 1000));
    TimeAlone("10,000 NOTs before *A", Repeated("NOT ", "NOT ", 10000) + "*A");
    TimeAlone("100,000 NOTs before *X", Repeated("NOT ", "NOT ", 100000) + "*X");
    TimeAlone("2,000 NOTs before *A", Repeated("NOT ", "NOT ", 2000) + "*A");
    const bool ok = exercises.worstMs <= kGoalMs && random.worstMs <= kGoalMs;
    std::printf("%s: worst chain within %.0f ms\n", ok ? "ok" : "FAILED", kGoalMs);
    return ok ? 0 : 1;
}
