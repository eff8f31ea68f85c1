#include "engine/Reduction.h"

#include <algorithm>
#include <array>

namespace tavrel {
namespace {

// A symbol is a slot (>= 0), which always holds a digit, or any other
// character of the text, kept as a negative number.
constexpr int32_t Literal(char c) { return -1 - static_cast<unsigned char>(c); }
constexpr bool IsSlot(int32_t symbol) { return symbol >= 0; }

class TRecorder {
public:
    explicit TRecorder(TProgram& program) : program_(program) {
        digitSlots_.fill(-1);
        constOf_.assign(static_cast<size_t>(program.varCount), -1);
        program_.slotCount = program.varCount;
    }

    int32_t Constant(char digit) {
        int32_t& slot = digitSlots_[static_cast<size_t>(digit - '0')];
        if (slot < 0) {
            slot = NewSlot(digit);
            program_.constants.emplace_back(slot, digit);
        }
        return slot;
    }

    // One operator applied; constant operands fold at once, so a program
    // holds only the work that depends on the row.
    int32_t Emit(char code, int32_t a, int32_t b) {
        const char ca = constOf_[static_cast<size_t>(a)];
        const char cb = constOf_[static_cast<size_t>(b)];
        if (ca >= 0 && cb >= 0) return Constant(ApplyCode(code, ca - '0', cb - '0'));
        const int32_t dst = NewSlot(-1);
        program_.instructions.push_back({code, dst, a, b});
        return dst;
    }

    // The group's operator passes, right to left, on symbols. The text right
    // of the walk is kept reversed in `right`, so a deletion costs nothing.
    bool EvaluateGroup(std::vector<int32_t>& group) {
        std::vector<int32_t> right;
        for (char code : OperatorPasses) {
            const int32_t sym = Literal(code);
            if (std::find(group.begin(), group.end(), sym) == group.end()) continue;
            right.clear();
            for (size_t i = group.size(); i-- > 0;) {
                if (group[i] != sym) {
                    right.push_back(group[i]);
                    continue;
                }
                if (right.empty() || !IsSlot(right.back())) return false;
                const int32_t operand = right.back();
                right.pop_back();
                if (code == '!') {
                    right.push_back(Emit(code, operand, operand));
                } else {
                    if (i == 0 || !IsSlot(group[i - 1])) return false;
                    group[i - 1] = Emit(code, group[i - 1], operand);
                }
            }
            group.assign(right.rbegin(), right.rend());
        }
        return true;
    }

private:
    int32_t NewSlot(char constant) {
        constOf_.push_back(constant);
        return program_.slotCount++;
    }

    TProgram& program_;
    std::array<int32_t, 10> digitSlots_;
    std::vector<char> constOf_;  // the digit of a constant slot, else -1
};

}  // namespace

bool RecordReduction(const TBuildState& state, const std::string& compact, TProgram& program) {
    program = TProgram{};
    program.varCount = state.VarCount;
    TRecorder recorder(program);

    std::vector<int32_t> symbols;
    symbols.reserve(compact.size());
    auto word = state.VarWords.begin();
    for (size_t i = 0; i < compact.size();) {
        if (word != state.VarWords.end() && static_cast<size_t>(word->Pos) == i + 1) {
            symbols.push_back(word->Var - 1);
            i += state.VarNames[static_cast<size_t>(word->Var - 1)].size();
            ++word;
        } else {
            const char c = compact[i++];
            symbols.push_back(c >= '0' && c <= '9' ? recorder.Constant(c) : Literal(c));
        }
    }

    // The leftmost innermost group is the one the next ")" closes, so one
    // scan with a stack of open brackets cuts the groups in the row order.
    // Whatever stands left of the scan never holds a ")" after a "(".
    std::vector<int32_t> text;
    std::vector<size_t> opens;
    std::vector<int32_t> group;
    for (int32_t sym : symbols) {
        if (sym == Literal(')') && !opens.empty()) {
            const size_t open = opens.back();
            opens.pop_back();
            group.assign(text.begin() + static_cast<std::ptrdiff_t>(open) + 1, text.end());
            if (group.empty() || !recorder.EvaluateGroup(group)) return false;
            text.resize(open);
            text.insert(text.end(), group.begin(), group.end());
            continue;
        }
        if (sym == Literal('(')) opens.push_back(text.size());
        text.push_back(sym);
    }
    // Two or more symbols left means no group is left to cut them down.
    if (text.size() != 1) return false;
    if (IsSlot(text[0]))
        program.resultSlot = text[0];
    else
        program.resultChar = static_cast<char>(-1 - text[0]);
    return true;
}

}  // namespace tavrel
