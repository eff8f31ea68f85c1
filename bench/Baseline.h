#pragma once

// The yardstick the engine's evaluation is measured against: a random
// expression written both as text for the engine and as a straight-line
// program of its own, which a plain loop runs over blocks of 64 words on
// one core. Nothing here comes from the engine, so a fault or a slowdown
// there cannot hide in the yardstick too.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel::bench {

struct TStraightLine {
    struct TInstruction {
        char code;  // "!&|>?", as the engine's compact text writes NOT AND OR -> <->
        int32_t dst, a, b;
    };
    int vars = 0;  // slot v - 1 holds variable v; variable 1 is the row's top bit
    std::string text;
    std::vector<TInstruction> instructions;  // no slot is both read and written by one
    int32_t slots = 0;
    int32_t result = 0;
};

// `ops` operators, a fifth of them NOT on a variable, the rest binary in the
// brackets a person would write; variables *V1 .. *V<vars> first appear in
// that order, so the engine numbers them as the program does. vars >= 12.
TStraightLine MakeStraightLine(int vars, int ops, uint32_t seed);

// A chain of `clauses` clauses (*Ai OR NOT *Bj) joined by AND, over 12
// variables A and 11 variables B, 60 distinct clauses over and over, as a
// long pasted condition repeats itself. The program is the one a person
// would write by hand: left to right, in five registers reused.
TStraightLine MakeClauseChain(int clauses);

// The value column: 2^vars / 64 words, row r at bit r & 63 of word r >> 6.
void EvaluateBaseline(const TStraightLine& program, uint64_t* out);

}  // namespace tavrel::bench
