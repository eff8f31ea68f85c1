#pragma once

// The reduction of a row depends on where the digits stand, never on what
// they are: every row cuts the same groups and applies the same operators
// to the same places. So one symbolic reduction records a straight-line
// program, and the program runs over all rows at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/BuildState.h"
#include "engine/TruthTable.h"

namespace tavrel {

struct TProgram {
    struct TInstruction {
        char code;  // one of "!&|>?"
        int32_t dst, a, b;
    };
    int32_t varCount = 0;                             // slots 0 .. varCount-1 hold the variables
    std::vector<std::pair<int32_t, char>> constants;  // slot and its digit
    std::vector<TInstruction> instructions;           // each writes a fresh slot
    int32_t slotCount = 0;
    // The value of a row: a slot, or a character no operator touched.
    int32_t resultSlot = -1;
    char resultChar = 0;
};

// Runs the reduction of the compact text once, on symbols. Returns false
// exactly where every row's reduction fails.
bool RecordReduction(const TBuildState& state, const std::string& compact, TProgram& program);

// Asked now and then with the rows done so far; false abandons the run.
using TKeepGoing = std::function<bool(int64_t doneRows, int64_t totalRows)>;

// Evaluates every row; nullptr when keepGoing abandoned the run.
std::shared_ptr<const TTruthTable> RunProgram(const TProgram& program,
                                              std::vector<std::string> varNames,
                                              const TKeepGoing& keepGoing = {});

}  // namespace tavrel
