#pragma once

// The language's operators and constants, once: the code each becomes in
// the compact text, its word, the symbol a logic textbook prints for it, how
// tightly it binds and how a run of it groups. The row reduction, the
// formula reader, the laws and the textbook reader all take them from here,
// so that none of them can bind an operator differently from the others.

#include <array>
#include <cstddef>
#include <string_view>

namespace tavrel {

enum class TGrouping {
    // Written before its one operand.
    Prefix,
    // A run of it means the same however it is grouped, so a run may be
    // taken as one part with many operands; the language reads it to the
    // right.
    Chain,
    // A run of it groups to the right: A -> B -> C is A -> (B -> C).
    Right,
};

struct TOperator {
    char code;                // in the compact text
    std::string_view word;    // in the language
    std::string_view symbol;  // in a textbook, UTF-8
    // 1 for the loosest; the row reduction applies the tightest first.
    int precedence;
    TGrouping grouping;
};

inline constexpr std::array<TOperator, 5> kOperators = {{
    {'!', "NOT", "¬", 5, TGrouping::Prefix},
    {'&', "AND", "∧", 4, TGrouping::Chain},
    {'|', "OR", "∨", 3, TGrouping::Chain},
    {'>', "->", "→", 2, TGrouping::Right},
    {'?', "<->", "↔", 1, TGrouping::Right},
}};

struct TConstant {
    char code;  // the digit it stands for
    std::string_view word;
};
inline constexpr std::array<TConstant, 2> kConstants = {{{'1', "TRUE"}, {'0', "FALSE"}}};

// The operator of a code; null for any other character.
constexpr const TOperator* FindOperator(char code) {
    for (const TOperator& op : kOperators)
        if (op.code == code) return &op;
    return nullptr;
}

// How tightly an operator binds, 1 for the loosest; 0 for the rest.
constexpr int Precedence(char code) {
    const TOperator* op = FindOperator(code);
    return op ? op->precedence : 0;
}

constexpr bool IsPrefix(char code) {
    const TOperator* op = FindOperator(code);
    return op && op->grouping == TGrouping::Prefix;
}
constexpr bool IsChain(char code) {
    const TOperator* op = FindOperator(code);
    return op && op->grouping == TGrouping::Chain;
}

// The word of an operator or constant code; empty for any other character.
constexpr std::string_view OperatorWord(char code) {
    if (const TOperator* op = FindOperator(code)) return op->word;
    for (const TConstant& c : kConstants)
        if (c.code == code) return c.word;
    return {};
}

// The textbook symbol of an operator code; empty for any other character.
constexpr std::string_view OperatorSymbol(char code) {
    const TOperator* op = FindOperator(code);
    return op ? op->symbol : std::string_view();
}

// The operators' codes from the tightest to the loosest: the order in which
// a group's passes apply them.
constexpr std::array<char, kOperators.size()> OperatorsTightestFirst() {
    std::array<char, kOperators.size()> codes{};
    for (const TOperator& op : kOperators) {
        size_t tighter = 0;
        for (const TOperator& other : kOperators) tighter += other.precedence > op.precedence;
        codes[tighter] = op.code;
    }
    return codes;
}

namespace detail {
constexpr bool PrecedencesRankTheOperators() {
    for (const TOperator& op : kOperators) {
        if (op.precedence < 1 || op.precedence > static_cast<int>(kOperators.size())) return false;
        for (const TOperator& other : kOperators)
            if (&other != &op && other.precedence == op.precedence) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::PrecedencesRankTheOperators(),
              "each operator binds at its own level, from 1 to the number of operators");

}  // namespace tavrel
