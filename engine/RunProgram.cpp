// Runs a recorded program over all rows. Rows go 64 to a machine word, and a
// block of words at a time, so every instruction is a short loop the compiler
// vectorises and the working set stays in cache.

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/Clones.h"
#include "engine/Reduction.h"

namespace tavrel {
namespace {

constexpr size_t kBlockWords = 64;
constexpr int64_t kRowsPerReport = int64_t{1} << 20;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A WebAssembly page without shared memory has this thread alone.
constexpr size_t kParallelWords = std::numeric_limits<size_t>::max();
#else
constexpr size_t kParallelWords = size_t{1} << 14;  // a million rows
#endif

// Long expressions repeat themselves (the same clause hundreds of times in
// a chain of ANDs), and the reduction computes every bracket before the
// operator that joins them, so each bracket's value would stay in a
// register to the end and the registers would fall out of cache. So the
// program is rewritten before it runs: an equal value is computed once, a
// chain of ANDs or of ORs is one operator over its distinct operands (both
// are associative, commutative and idempotent), NOT NOT x is x, and each
// value is computed just before it is first needed, the operand that needs
// the most registers first.
class TScheduler {
public:
    explicit TScheduler(const TProgram& p) : p_(p), canon_(static_cast<size_t>(p.slotCount)) {
        std::iota(canon_.begin(), canon_.end(), 0);
        node_.resize(canon_.size());
        for (const auto& s : p.instructions) Record(s);
    }

    TProgram Run() {
        TProgram out;
        out.varCount = p_.varCount;
        out.constants = p_.constants;
        out.slotCount = p_.slotCount;
        out.resultChar = p_.resultChar;
        const int32_t root = Canon(p_.resultSlot);
        CountUses(root);
        value_.assign(node_.size(), -1);
        for (size_t slot = 0; slot < node_.size(); ++slot)
            if (node_[slot].code == 0) value_[slot] = static_cast<int32_t>(slot);
        Emit(root, out);
        out.resultSlot = value_[static_cast<size_t>(root)];
        return out;
    }

private:
    struct TNode {
        char code = 0;  // 0: a variable or a constant
        int32_t a = -1, b = -1;
    };
    struct TKey {
        char code;
        int32_t a, b;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& k) const {
            return std::hash<uint64_t>()((uint64_t(uint32_t(k.a)) << 32 | uint32_t(k.b)) * 31 +
                                         static_cast<unsigned char>(k.code));
        }
    };

    static bool Chained(char code) { return code == '&' || code == '|'; }
    int32_t Canon(int32_t slot) const { return canon_[static_cast<size_t>(slot)]; }
    const TNode& Node(int32_t slot) const { return node_[static_cast<size_t>(slot)]; }

    void Record(const TProgram::TInstruction& s) {
        int32_t a = Canon(s.a), b = s.code == '!' ? a : Canon(s.b);
        int32_t& self = canon_[static_cast<size_t>(s.dst)];
        if (s.code == '!' && Node(a).code == '!') {
            self = Node(a).a;
            return;
        }
        if (Chained(s.code) && a == b) {
            self = a;
            return;
        }
        if (s.code != '>' && b < a) std::swap(a, b);
        const auto [at, fresh] = seen_.try_emplace(TKey{s.code, a, b}, s.dst);
        self = at->second;
        if (fresh) node_[static_cast<size_t>(s.dst)] = {s.code, a, b};
    }

    // Uses among the values the result needs, and how many registers each
    // needs (leaves none: they have theirs), operands before their users.
    void CountUses(int32_t root) {
        uses_.assign(node_.size(), 0);
        need_.assign(node_.size(), 0);
        std::vector<int32_t> stack{root};
        std::vector<bool> reached(node_.size(), false);
        reached[static_cast<size_t>(root)] = true;
        while (!stack.empty()) {
            const TNode& n = Node(stack.back());
            stack.pop_back();
            if (n.code == 0) continue;
            const int32_t operands[] = {n.a, n.b};
            for (int i = 0; i < (n.code == '!' ? 1 : 2); ++i) {
                const int32_t operand = operands[i];
                ++uses_[static_cast<size_t>(operand)];
                if (!reached[static_cast<size_t>(operand)]) {
                    reached[static_cast<size_t>(operand)] = true;
                    stack.push_back(operand);
                }
            }
        }
        for (size_t slot = 0; slot < node_.size(); ++slot) {
            const TNode& n = node_[slot];
            if (n.code == 0 || !reached[slot]) continue;
            const int32_t na = need_[static_cast<size_t>(n.a)],
                          nb = need_[static_cast<size_t>(n.b)];
            need_[slot] = n.code == '!' ? std::max(na, 1) : na == nb ? na + 1 : std::max(na, nb);
        }
    }

    // The operands of a node: a chain's distinct ones, through the links
    // that nothing else uses, in the order they first appear.
    std::vector<int32_t> Operands(int32_t slot) const {
        const TNode& n = Node(slot);
        if (n.code == '!') return {n.a};
        if (!Chained(n.code)) return {n.a, n.b};
        std::vector<int32_t> operands, stack{n.b, n.a};
        std::unordered_set<int32_t> distinct;
        while (!stack.empty()) {
            const int32_t x = stack.back();
            stack.pop_back();
            const TNode& link = Node(x);
            if (link.code == n.code && uses_[static_cast<size_t>(x)] == 1) {
                stack.push_back(link.b);
                stack.push_back(link.a);
            } else if (distinct.insert(x).second) {
                operands.push_back(x);
            }
        }
        return operands;
    }

    // Depth first without recursion: a chain of a hundred thousand
    // implications is as deep.
    void Emit(int32_t root, TProgram& out) {
        struct TFrame {
            int32_t slot;
            std::vector<int32_t> order;  // operands, most registers first
            size_t next = 0;             // operands computed so far
            int32_t acc = -1;            // a chain's value so far
        };
        std::vector<TFrame> stack;
        const auto push = [&](int32_t slot) {
            TFrame frame{slot, Operands(slot)};
            std::stable_sort(frame.order.begin(), frame.order.end(), [&](int32_t x, int32_t y) {
                return need_[static_cast<size_t>(x)] > need_[static_cast<size_t>(y)];
            });
            stack.push_back(std::move(frame));
        };
        if (value_[static_cast<size_t>(root)] < 0) push(root);
        while (!stack.empty()) {
            TFrame& f = stack.back();
            const TNode n = Node(f.slot);
            bool descended = false;
            while (f.next < f.order.size()) {
                const int32_t operand = f.order[f.next];
                const int32_t v = value_[static_cast<size_t>(operand)];
                if (v < 0) {
                    push(operand);
                    descended = true;
                    break;
                }
                if (Chained(n.code)) {
                    // Joined as they come, so only the chain's value waits.
                    const bool last = f.next + 1 == f.order.size();
                    if (f.next == 0) {
                        f.acc = v;
                    } else {
                        const int32_t dst = last ? f.slot : out.slotCount++;
                        out.instructions.push_back({n.code, dst, f.acc, v});
                        f.acc = dst;
                    }
                }
                ++f.next;
            }
            if (descended) continue;
            int32_t& value = value_[static_cast<size_t>(f.slot)];
            if (Chained(n.code)) {
                value = f.acc;  // one distinct operand: its value
            } else {
                const int32_t a = value_[static_cast<size_t>(n.a)];
                out.instructions.push_back(
                    {n.code, f.slot, a, n.code == '!' ? a : value_[static_cast<size_t>(n.b)]});
                value = f.slot;
            }
            stack.pop_back();
        }
    }

    const TProgram& p_;
    std::vector<int32_t> canon_;  // per slot: the slot that computes its value
    std::vector<TNode> node_;     // per canonical slot
    std::unordered_map<TKey, int32_t, THash> seen_;
    std::vector<int32_t> uses_, need_, value_;
};

// One or two operations in one pass over a block. A value that only the
// next instruction reads never goes through a register: the pair computes it and
// uses it at once, saving the store and the load that dominate an instruction.
struct TJoinedInstruction {
    char code;
    char code2;  // 0: none; else applied to the first result and c
    bool left;   // the first result is code2's left operand
    int32_t dst, a, b, c;
};

// The instructions up to the one that yields the value (any later instruction cannot
// change it), with such pairs joined.
std::vector<TJoinedInstruction> Join(const TProgram& p) {
    size_t count = 0;
    while (count < p.instructions.size() && p.instructions[count].dst != p.resultSlot) ++count;
    count = count < p.instructions.size() ? count + 1 : 0;

    std::vector<int32_t> uses(static_cast<size_t>(p.slotCount), 0);
    for (size_t i = 0; i < count; ++i) {
        ++uses[static_cast<size_t>(p.instructions[i].a)];
        if (p.instructions[i].b != p.instructions[i].a)
            ++uses[static_cast<size_t>(p.instructions[i].b)];
    }
    std::vector<TJoinedInstruction> out;
    for (size_t i = 0; i < count; ++i) {
        const auto& s = p.instructions[i];
        if (i + 1 < count && uses[static_cast<size_t>(s.dst)] == 1) {
            const auto& t = p.instructions[i + 1];
            const bool left = t.a == s.dst, right = t.b == s.dst;
            if (t.code == '!' ? left : left != right) {
                const int32_t c = t.code == '!' ? s.a : left ? t.b : t.a;
                out.push_back({s.code, t.code, left, t.dst, s.a, s.b, c});
                ++i;
                continue;
            }
        }
        out.push_back({s.code, 0, true, s.dst, s.a, s.b, s.a});
    }
    return out;
}

// Registers: the variables and constants keep theirs; an instruction's result
// takes a register freed by a value already used for the last time, but
// never one of its own operands, so the loops below never alias.
struct TAllocation {
    std::vector<int32_t> reg;  // per slot
    int32_t count = 0;
};

TAllocation Allocate(const TProgram& p, const std::vector<TJoinedInstruction>& instructions) {
    const auto slots = static_cast<size_t>(p.slotCount);
    std::vector<size_t> lastUse(slots, 0);
    for (size_t i = 0; i < instructions.size(); ++i)
        for (int32_t operand : {instructions[i].a, instructions[i].b, instructions[i].c})
            lastUse[static_cast<size_t>(operand)] = i;
    if (p.resultSlot >= 0) lastUse[static_cast<size_t>(p.resultSlot)] = instructions.size();

    TAllocation alloc;
    alloc.reg.assign(slots, -1);
    for (int32_t v = 0; v < p.varCount; ++v) alloc.reg[static_cast<size_t>(v)] = alloc.count++;
    for (auto [slot, digit] : p.constants) alloc.reg[static_cast<size_t>(slot)] = alloc.count++;

    const auto fixed = alloc.count;
    std::vector<int32_t> free;
    for (size_t i = 0; i < instructions.size(); ++i) {
        const auto& instruction = instructions[i];
        int32_t dst;
        if (free.empty()) {
            dst = alloc.count++;
        } else {
            dst = free.back();
            free.pop_back();
        }
        alloc.reg[static_cast<size_t>(instruction.dst)] = dst;
        for (int32_t operand : {instruction.a, instruction.b, instruction.c}) {
            const auto r = alloc.reg[static_cast<size_t>(operand)];
            // An operand named twice is freed once.
            if (r >= fixed && lastUse[static_cast<size_t>(operand)] == i &&
                std::find(free.begin(), free.end(), r) == free.end())
                free.push_back(r);
        }
    }
    return alloc;
}

// An instruction with its registers resolved to word offsets in a thread's storage.
struct TRegInstruction {
    char code, code2;
    bool left;
    size_t d, a, b, c;
};

template <class Op1, class Op2, bool kLeft>
[[gnu::always_inline]] inline void Apply(uint64_t* __restrict d, const uint64_t* __restrict a,
                                         const uint64_t* __restrict b, const uint64_t* __restrict c,
                                         size_t n) {
    const auto value = [&](size_t w) {
        const uint64_t t = Op1::Op(a[w], b[w]);
        return kLeft ? Op2::Op(t, c[w]) : Op2::Op(c[w], t);
    };
    // A full block has a length known at compile time, which the compiler
    // unrolls and vectorises completely.
    if (n == kBlockWords) {
        for (size_t w = 0; w < kBlockWords; ++w) d[w] = value(w);
    } else {
        for (size_t w = 0; w < n; ++w) d[w] = value(w);
    }
}

// The second operation of an instruction, or none.
struct TNone {
    static uint64_t Op(uint64_t x, uint64_t) { return x; }
};

template <class Op1>
[[gnu::always_inline]] inline void ApplySecond(const TRegInstruction& s, uint64_t* d,
                                               const uint64_t* regs, size_t n) {
    const uint64_t *a = regs + s.a, *b = regs + s.b, *c = regs + s.c;
    if (s.code2 == 0) {
        Apply<Op1, TNone, true>(d, a, b, c, n);
        return;
    }
    // Only "->" cares which side the first result is on; "!" reads it alone.
    WithWordOp(
        s.code2, [&](auto op2) __attribute__((always_inline)) {
            using Op2 = decltype(op2);
            if constexpr (Op2::kCode == TWordImplies::kCode)
                if (!s.left) return Apply<Op1, Op2, false>(d, a, b, c, n);
            Apply<Op1, Op2, true>(d, a, b, c, n);
        });
}

// Runs the whole program over one block; the last instruction writes `out`
// instead of its register, so a block's value goes straight into the table
// without a copy. Wide vector units do an instruction in a few machine instructions, so the
// clones for them pay for the one dispatch per block; the default clone
// keeps the program running everywhere.
TAVREL_CLONES("avx512f", "avx2", "default")
void RunInstructions(const TRegInstruction* instructions, size_t count, uint64_t* regs,
                     uint64_t* out, size_t n) {
    const TRegInstruction* last = instructions + count - 1;
    for (const TRegInstruction* s = instructions; s != instructions + count; ++s) {
        uint64_t* d = s == last ? out : regs + s->d;
        WithWordOp(
            s->code, [&](auto op) __attribute__((always_inline)) {
                ApplySecond<decltype(op)>(*s, d, regs, n);
            });
    }
}

// What every thread runs, on registers of one block each.
struct TPlan {
    TProgram program;
    std::vector<TJoinedInstruction> joined;
    TAllocation alloc;
    std::vector<TRegInstruction> instructions;  // none when a variable or constant is the value

    explicit TPlan(const TProgram& p)
        : program(TScheduler(p).Run()), joined(Join(program)), alloc(Allocate(program, joined)) {
        const auto offset = [&](int32_t slot) {
            return static_cast<size_t>(alloc.reg[static_cast<size_t>(slot)]) * kBlockWords;
        };
        for (const auto& s : joined)
            instructions.push_back(
                {s.code, s.code2, s.left, offset(s.dst), offset(s.a), offset(s.b), offset(s.c)});
    }
};

// Evaluates the words [first, last) of the value column into out. Returns
// false when keepGoing said so.
bool RunWords(const TPlan& plan, size_t first, size_t last, uint64_t* out,
              const std::function<bool(size_t)>& keepGoing) {
    const TProgram& p = plan.program;
    // Registers on cache lines of their own, for the widest vector unit.
    constexpr size_t kAlignWords = 8;
    std::vector<uint64_t> storage(static_cast<size_t>(plan.alloc.count) * kBlockWords +
                                  kAlignWords);
    const auto misalign = reinterpret_cast<uintptr_t>(storage.data()) / sizeof(uint64_t);
    uint64_t* regs = storage.data() + (-misalign & (kAlignWords - 1));
    const auto reg = [&](int32_t slot) {
        return regs + static_cast<size_t>(plan.alloc.reg[static_cast<size_t>(slot)]) * kBlockWords;
    };
    for (auto [slot, digit] : p.constants)
        std::fill_n(reg(slot), kBlockWords, digit == '1' ? ~uint64_t{0} : 0);

    // In blocks aligned to whole blocks of the column, the bits of the row
    // below 12 repeat from block to block, and a higher one stays constant
    // over a block and changes every 2^(bit - 12) blocks: so a variable's
    // register is written only when its words change. A short column is
    // one block and is filled as it comes.
    const bool aligned = first % kBlockWords == 0 && (last - first) % kBlockWords == 0;
    struct TVar {
        uint64_t* r;
        int bit;
        size_t mask;  // at & mask == 0: the register changes at word at
    };
    std::vector<TVar> vars;
    for (int32_t v = 0; v < p.varCount; ++v) {
        const int bit = p.varCount - 1 - v;
        const size_t mask = !aligned   ? 0
                            : bit < 12 ? std::numeric_limits<size_t>::max()
                                       : (size_t{1} << (bit - 6)) - 1;
        vars.push_back({reg(v), bit, mask});
        FillVariableWords(reg(v), bit, first, std::min(kBlockWords, last - first));
    }

    size_t sinceReport = 0;
    for (size_t at = first; at < last; at += kBlockWords) {
        const size_t n = std::min(kBlockWords, last - at);
        if (at != first)
            for (const TVar& var : vars)
                if ((at & var.mask) == 0) FillVariableWords(var.r, var.bit, at, n);
        if (plan.instructions.empty())
            std::copy_n(reg(p.resultSlot), n, out + at);
        else
            RunInstructions(plan.instructions.data(), plan.instructions.size(), regs, out + at, n);

        sinceReport += n * 64;
        if (sinceReport >= static_cast<size_t>(kRowsPerReport) && at + n < last) {
            sinceReport = 0;
            if (!keepGoing(at + n - first)) return false;
        }
    }
    return true;
}

std::shared_ptr<const TTruthTable> RunBits(const TProgram& p, std::vector<std::string> names,
                                           const TKeepGoing& keepGoing) {
    const int64_t rows = int64_t{1} << p.varCount;
    const size_t words = static_cast<size_t>((rows + 63) / 64);
    const TPlan plan(p);
    // Left unwritten here: each thread's half is first touched, and so
    // faulted in, by that thread.
    TBitWords bits(words);

    // Large tables are shared with a second thread; this one reports.
    size_t split = words >= kParallelWords ? words / 2 : words;
    std::atomic<bool> stop = false;
    std::thread helper;
    if (split < words) {
        try {
            helper = std::thread([&] {
                RunWords(plan, split, words, bits.data(), [&](size_t) { return !stop.load(); });
            });
        } catch (const std::system_error&) {
            // No thread to be had (memory for its stack, most often): this
            // one does all the words.
            split = words;
        }
    }
    const bool finished = RunWords(plan, 0, split, bits.data(), [&](size_t done) {
        const bool go =
            !keepGoing || keepGoing(static_cast<int64_t>(done * 64 * words / split), rows);
        if (!go) stop = true;
        return go;
    });
    if (helper.joinable()) helper.join();
    if (!finished) return nullptr;

    if (rows < 64) bits[0] &= (uint64_t{1} << rows) - 1;
    return std::make_shared<TTruthTable>(std::move(names), std::move(bits));
}

// Digits other than 0 and 1 reach a program only through contrived words;
// they are computed a row at a time with the operators' full arithmetic.
std::shared_ptr<const TTruthTable> RunDigits(const TProgram& p, std::vector<std::string> names,
                                             const TKeepGoing& keepGoing) {
    const int64_t rows = int64_t{1} << p.varCount;
    std::vector<char> values(static_cast<size_t>(rows), p.resultChar);
    if (p.resultSlot >= 0) {
        std::vector<char> slot(static_cast<size_t>(p.slotCount), '0');
        for (auto [s, digit] : p.constants) slot[static_cast<size_t>(s)] = digit;
        for (int64_t row = 0; row < rows; ++row) {
            for (int32_t v = 0; v < p.varCount; ++v)
                slot[static_cast<size_t>(v)] = ((row >> (p.varCount - 1 - v)) & 1) ? '1' : '0';
            for (const auto& instruction : p.instructions)
                slot[static_cast<size_t>(instruction.dst)] =
                    ApplyCode(instruction.code, slot[static_cast<size_t>(instruction.a)] - '0',
                              slot[static_cast<size_t>(instruction.b)] - '0');
            values[static_cast<size_t>(row)] = slot[static_cast<size_t>(p.resultSlot)];
            if (keepGoing && (row + 1) % kRowsPerReport == 0 && row + 1 < rows &&
                !keepGoing(row + 1, rows))
                return nullptr;
        }
    }
    return std::make_shared<TTruthTable>(std::move(names), std::move(values));
}

}  // namespace

std::shared_ptr<const TTruthTable> RunProgram(const TProgram& program,
                                              std::vector<std::string> varNames,
                                              const TKeepGoing& keepGoing) {
    const bool boolean =
        program.resultSlot >= 0 &&
        std::all_of(program.constants.begin(), program.constants.end(),
                    [](auto constant) { return constant.second == '0' || constant.second == '1'; });
    return boolean ? RunBits(program, std::move(varNames), keepGoing)
                   : RunDigits(program, std::move(varNames), keepGoing);
}

}  // namespace tavrel
