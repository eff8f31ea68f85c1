#pragma once

// Random expressions over *A to *D for the tests that hold a reading of the
// language against the engine's: every operator and constant, brackets
// kept or dropped at random (so the grouping is left to the rules as often
// as it is spelled out), and letters in either case.

#include <random>
#include <string>

namespace tavrel::test {

inline std::string RandomExpression(std::mt19937_64& rng, int depth = 4) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    if (depth == 0 || pick(4) == 0) {
        static const char* const atoms[] = {"*A", "*B", "*C", "*D", "*a", "TRUE", "false"};
        return atoms[pick(7)];
    }
    const auto operand = [&] {
        const std::string inner = RandomExpression(rng, depth - 1);
        return pick(2) ? "(" + inner + ")" : inner;
    };
    if (pick(5) == 0) return (pick(2) ? "NOT " : "not ") + operand();
    static const char* const ops[] = {" AND ", " OR ", " -> ", " <-> ", " and ", " Or "};
    const std::string left = operand();
    return left + ops[pick(6)] + operand();
}

}  // namespace tavrel::test
