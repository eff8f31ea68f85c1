/*
 * Builds the two benchmark programs and runs them on one core. MakeStraightLine draws a random
 * bracketed expression, and in the same recursive pass it appends both the expression's text and
 * the instructions that compute it. MakeClauseChain writes a repeating AND of clauses, held in a
 * fixed set of registers. EvaluateBaseline fills each variable's slot with its row-bit pattern,
 * runs the whole instruction list once per block of 64 words, and copies the result slot out.
 */
#include "bench/Baseline.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>

namespace tavrel::bench {

TStraightLine MakeStraightLine(int vars, int ops, uint32_t seed) {
    const int nots = ops / 5;
    // A tree of binary operators has binary + 1 leaves, and the first vars leaves take the
    // variables in order, which is what this check guards. For example, ops = 14 gives 2 NOTs, 12
    // binary operators and 13 leaves, enough for 12 variables.
    const int binary = ops - nots;
    if (vars < 12 || binary + 1 < vars)
        throw std::invalid_argument("too few variables or operators");

    std::mt19937 rng(seed);
    std::vector<bool> negated(static_cast<size_t>(binary) + 1, false);
    // Draws distinct leaves to negate and redraws any leaf already taken. Since nots never exceeds
    // binary + 1, the loop ends.
    for (int placed = 0; placed < nots;) {
        const size_t leaf = rng() % negated.size();
        if (negated[leaf]) continue;
        negated[leaf] = true;
        ++placed;
    }

    TStraightLine p;
    p.vars = vars;
    // Slots below vars hold the variables. Each emitted instruction takes the next fresh slot, so
    // no instruction writes a slot it reads.
    p.slots = vars;
    int leaves = 0;
    const char* words[] = {" AND ", " OR ", " -> ", " <-> "};
    const char codes[] = "&|>?";
    const auto emit = [&](char code, int32_t a, int32_t b) {
        p.instructions.push_back({code, p.slots, a, b});
        return p.slots++;
    };
    // Returns the slot of the subtree's value and appends its text.
    std::function<int32_t(int)> make = [&](int n) -> int32_t {
        if (n == 0) {
            const int leaf = leaves++;
            // Leaves are numbered left to right, so each variable first appears in its own order.
            const int var =
                leaf < vars ? leaf : static_cast<int>(rng() % static_cast<unsigned>(vars));
            const std::string name = "*V" + std::to_string(var + 1);
            if (!negated[static_cast<size_t>(leaf)]) {
                p.text += name;
                return var;
            }
            p.text += "NOT " + name;
            return emit('!', var, var);
        }
        // Splits this subtree's n operators: left of them go to the left operand and n - 1 - left
        // to the right.
        const int left = static_cast<int>(rng() % static_cast<unsigned>(n));
        const unsigned op = rng() % 4;
        p.text += '(';
        const int32_t a = make(left);
        p.text += words[op];
        const int32_t b = make(n - 1 - left);
        p.text += ')';
        return emit(codes[op], a, b);
    };
    p.result = make(binary);
    return p;
}

TStraightLine MakeClauseChain(int clauses) {
    TStraightLine p;
    p.vars = 23;
    std::vector<int32_t> slotOf(23, -1);  // variables numbered as they first appear
    const auto variable = [&](int v) {
        if (slotOf[static_cast<size_t>(v)] < 0) slotOf[static_cast<size_t>(v)] = p.slots++;
        return slotOf[static_cast<size_t>(v)];
    };
    const int32_t negated = 23, clause = 24, acc[2] = {25, 26};
    p.slots = 0;
    for (int k = 0; k < clauses; ++k) {
        // Clause k repeats clause k - 60, with a cycling mod 12 and b mod 11.
        const int j = k % 60, a = j % 12, b = j % 11;
        if (k > 0) p.text += " AND ";
        p.text += "(*A" + std::to_string(a) + " OR NOT *B" + std::to_string(b) + ")";
        const int32_t va = variable(a), vb = variable(12 + b);
        p.instructions.push_back({'!', negated, vb, vb});
        if (k == 0) {
            p.instructions.push_back({'|', acc[0], va, negated});
            continue;
        }
        p.instructions.push_back({'|', clause, va, negated});
        // The two accumulators alternate: odd k writes acc[1] from acc[0], even k the reverse.
        // This way an AND never reads the slot it writes.
        p.instructions.push_back({'&', acc[k % 2], acc[(k + 1) % 2], clause});
    }
    p.result = acc[(clauses - 1) % 2];
    // Slots 23..26 are fixed above the variable slots, so the total is set here instead of being
    // taken from the counter.
    p.slots = 27;
    return p;
}

namespace {

constexpr size_t kBlock = 64;

// A clone is compiled for each listed instruction set, and the processor's best is chosen at load.
// The __restrict pointers require dst to differ from a and b.
__attribute__((target_clones("avx512f", "avx2", "default"))) void RunInstructions(
    const TStraightLine::TInstruction* instructions, size_t count, uint64_t* slots) {
    for (const auto* s = instructions; s != instructions + count; ++s) {
        uint64_t* __restrict d = slots + static_cast<size_t>(s->dst) * kBlock;
        const uint64_t* __restrict a = slots + static_cast<size_t>(s->a) * kBlock;
        const uint64_t* __restrict b = slots + static_cast<size_t>(s->b) * kBlock;
        switch (s->code) {
            case '!':
                for (size_t w = 0; w < kBlock; ++w) d[w] = ~a[w];
                break;
            case '&':
                for (size_t w = 0; w < kBlock; ++w) d[w] = a[w] & b[w];
                break;
            case '|':
                for (size_t w = 0; w < kBlock; ++w) d[w] = a[w] | b[w];
                break;
            case '>':
                for (size_t w = 0; w < kBlock; ++w) d[w] = ~a[w] | b[w];
                break;
            case '?':
                for (size_t w = 0; w < kBlock; ++w) d[w] = ~(a[w] ^ b[w]);
                break;
        }
    }
}

}  // namespace

void EvaluateBaseline(const TStraightLine& p, uint64_t* out) {
    // Pattern kLow[k] has bit i set exactly when bit k of i is set, which gives the six row bits
    // inside one word.
    constexpr uint64_t kLow[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                  0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                  0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
    const size_t words = size_t{1} << (p.vars - 6);
    std::vector<uint64_t> storage(static_cast<size_t>(p.slots) * kBlock + 8);
    // Moves to the next 64-byte boundary. For data 40 bytes past one, -addr mod 64 is 24, so 3
    // words are skipped; the 8 spare words cover the skip.
    uint64_t* slots = storage.data() + (-reinterpret_cast<uintptr_t>(storage.data()) / 8 & 7);
    const auto slot = [&](int v) { return slots + static_cast<size_t>(v) * kBlock; };

    // Bits 0..11 of the row repeat in every block; the others are constant
    // over a block and change only every 2^(bit - 12) blocks.
    for (int v = 0; v < p.vars; ++v) {
        const int bit = p.vars - 1 - v;
        // Bits 6..11 come from w, the word's place in the block. For bit 12 and up, w >> (bit - 6)
        // is 0, so those slots start all zero.
        for (size_t w = 0; w < kBlock; ++w)
            slot(v)[w] = bit < 6 ? kLow[bit] : ((w >> (bit - 6)) & 1) ? ~uint64_t{0} : 0;
    }
    for (size_t at = 0; at < words; at += kBlock) {
        for (int v = 0; v < p.vars - 12; ++v) {
            const int shift = p.vars - 1 - v - 6;
            // Refills a slot only where its row bit changes. With 26 variables, variable 1 has
            // shift 19 and turns to ones at word 2^19, which is row 2^25.
            if ((at & ((size_t{1} << shift) - 1)) == 0)
                std::fill_n(slot(v), kBlock, ((at >> shift) & 1) ? ~uint64_t{0} : 0);
        }
        RunInstructions(p.instructions.data(), p.instructions.size(), slots);
        std::memcpy(out + at, slot(p.result), kBlock * sizeof(uint64_t));
    }
}

}  // namespace tavrel::bench
