// The row routines: one row of text reduced group by group. They are the
// meaning of a row, which the recorded reduction is held to; compaction is
// shared by both.

#include <algorithm>
#include <cstdint>

#include "engine/Bits.h"
#include "engine/BuildState.h"

namespace tavrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The operators' arithmetic is 8-bit unsigned and keeps the first decimal
// digit of the result; on 0 and 1 it is plain Boolean logic.
char FirstDigit(uint8_t value) { return std::to_string(value)[0]; }

}  // namespace

char ApplyCode(char code, int a, int b) {
    uint8_t result = 0;
    switch (code) {
        case '!':
            result = static_cast<uint8_t>(1 - a);
            break;
        case '&':
            result = static_cast<uint8_t>(a * b);
            break;
        case '|':
            result = static_cast<uint8_t>(a + b - a * b);
            break;
        case '>':
            result = static_cast<uint8_t>((1 - a) + a * b);
            break;
        case '?':
            result = static_cast<uint8_t>(1 - (a - b) * (a - b));
            break;
    }
    return FirstDigit(result);
}

void CompactExpression(TBuildState& state) {
    // Tag the first character of every variable word with its number, so the
    // words can be found again once the spaces between them are gone.
    const std::string& text = state.WorkExpr;
    std::vector<int32_t> tags(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '*') continue;
        const size_t end = std::min(text.find_first_of(" )", i + 1), text.size());
        const std::string_view name(text.data() + i, end - i);
        const auto* names = state.VarNames.data();
        const auto* found = std::find(names, names + state.VarCount, name);
        if (found != names + state.VarCount) tags[i] = static_cast<int32_t>(found - names) + 1;
        i = end;
    }

    // Replacing the first occurrence again and again equals one left-to-right
    // pass that checks the end of what it has written, so a replacement that
    // completes a new occurrence ("-->" giving "->") is caught too.
    std::string cur = text;
    for (size_t t = 0; t < CompactTokens.size(); ++t) {
        const std::string_view word = CompactTokens[t];
        if (cur.find(word) == std::string::npos) continue;
        std::string out;
        std::vector<int32_t> outTags;
        out.reserve(cur.size());
        outTags.reserve(cur.size());
        for (size_t i = 0; i < cur.size(); ++i) {
            out += cur[i];
            outTags.push_back(tags[i]);
            while (out.back() == word.back() && out.size() >= word.size() &&
                   std::string_view(out).substr(out.size() - word.size()) == word) {
                out.resize(out.size() - word.size());
                outTags.resize(out.size());
                out += CompactCodes[t];
                outTags.push_back(0);
            }
        }
        cur = std::move(out);
        tags = std::move(outTags);
    }

    state.WorkExpr.clear();
    state.VarWords.clear();
    for (size_t i = 0; i < cur.size(); ++i) {
        if (cur[i] == ' ') continue;
        if (tags[i] != 0)
            state.VarWords.push_back({static_cast<int32_t>(state.WorkExpr.size()) + 1, tags[i]});
        state.WorkExpr += cur[i];
    }
}

char RowBit(const TBuildState& state, int k) {
    return VarBit(state.VarCount, state.RowIndex, k) ? '1' : '0';
}

void SubstituteRow(TBuildState& state) {
    std::vector<TBuildState::TVarWord> words = state.VarWords;
    for (int k = 1; k <= state.VarCount; ++k) {
        const auto length = static_cast<int32_t>(state.VarNames[static_cast<size_t>(k - 1)].size());
        for (auto& word : words) {
            if (word.Var != k) continue;
            state.WorkExpr.erase(static_cast<size_t>(word.Pos - 1), static_cast<size_t>(length));
            state.WorkExpr.insert(static_cast<size_t>(word.Pos - 1), 1, RowBit(state, k));
            for (auto& later : words)
                if (later.Pos > word.Pos) later.Pos -= length - 1;
        }
    }
}

void ExtractGroup(TBuildState& state) {
    state.GroupOpen = 0;
    state.GroupClose = 0;
    const std::string& text = state.WorkExpr;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            state.GroupOpen = static_cast<int32_t>(i) + 1;
        } else if (text[i] == ')' && state.GroupOpen > 0) {
            state.GroupClose = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    if (state.GroupClose == 0) {
        state.GroupText.clear();  // the copy of a non-positive length
        return;
    }
    const auto open = static_cast<size_t>(state.GroupOpen);
    const auto close = static_cast<size_t>(state.GroupClose);
    state.GroupText = state.WorkExpr.substr(open, close - open - 1);
    state.WorkExpr.erase(open - 1, close - open + 1);
}

bool EvaluateGroup(TBuildState& state) {
    std::string& text = state.GroupText;
    for (char code : OperatorPasses) {
        if (text.find(code) == std::string::npos) continue;
        for (size_t i = text.size(); i-- > 0;) {
            if (i >= text.size() || text[i] != code) continue;
            if (i + 1 >= text.size() || !IsDigit(text[i + 1])) return false;
            if (code == '!') {
                text[i] = ApplyCode(code, text[i + 1] - '0', 0);
                text.erase(i + 1, 1);
            } else {
                if (i == 0 || !IsDigit(text[i - 1])) return false;
                text[i - 1] = ApplyCode(code, text[i - 1] - '0', text[i + 1] - '0');
                text.erase(i, 2);
            }
        }
    }
    return true;
}

bool EvaluateRowLiteral(TBuildState& state, const std::string& compact, char& value) {
    state.WorkExpr = compact;
    SubstituteRow(state);
    while (state.WorkExpr.size() >= 2) {
        state.GroupText.clear();
        ExtractGroup(state);
        if (state.GroupText.empty() || !EvaluateGroup(state)) return false;
        state.WorkExpr.insert(static_cast<size_t>(state.GroupOpen - 1), state.GroupText);
    }
    value = state.GroupText.empty() ? '\0' : state.GroupText[0];
    return true;
}

}  // namespace tavrel
