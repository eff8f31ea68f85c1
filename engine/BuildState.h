#pragma once

// The build state, the word tables, the messages and the routines a build
// runs. All text here is Windows-1251 bytes; positions are 1-based unless a
// routine says otherwise.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Operators.h"

namespace tavrel {

inline constexpr int kMaxVarNames = 32;

struct TBuildState {
    // Working fields.
    std::string BadToken;
    std::string WorkExpr;
    std::string GroupText;
    int32_t GroupOpen = 0;
    int32_t GroupClose = 0;

    // Table-wide fields.
    std::array<std::string, kMaxVarNames> VarNames;
    int32_t RowIndex = 0;
    int32_t VarCount = 0;
    std::string VarList;
    int32_t RowCount = 0;

    // Where each variable word starts in the compact text (1-based), with its
    // variable number (1-based). The compact text alone cannot tell the name
    // *A&*B from the words *A AND *B, so compaction keeps the boundaries.
    struct TVarWord {
        int32_t Pos;
        int32_t Var;
    };
    std::vector<TVarWord> VarWords;
};

// The language's words, operators and constants, each with the code it
// becomes in the compact text, taken from kOperators and kConstants.
// Compaction replaces them in this order, so "<->" goes before the "->" it
// contains.
struct TOperatorWord {
    std::string_view word;
    char code;
};
constexpr TOperatorWord WordOfCode(char code) { return {OperatorWord(code), code}; }
inline constexpr std::array<TOperatorWord, 7> kOperatorWords = {
    {WordOfCode('!'), WordOfCode('&'), WordOfCode('|'), WordOfCode('?'), WordOfCode('>'),
     WordOfCode('1'), WordOfCode('0')}};

// The words of kOperatorWords at the given places, in that order.
constexpr std::array<std::string_view, 7> OperatorWordsAt(std::array<size_t, 7> at) {
    std::array<std::string_view, 7> words{};
    for (size_t i = 0; i < at.size(); ++i) words[i] = kOperatorWords[at[i]].word;
    return words;
}

// The order a name check reports in: of several words inside a name, the
// first of these is named.
inline constexpr auto ReservedWords = OperatorWordsAt({1, 2, 0, 3, 5, 6, 4});
// What the token check accepts besides names; any match passes, so the
// order is free.
inline constexpr auto KnownOperators = OperatorWordsAt({1, 2, 0, 4, 3, 5, 6});
// The order compaction replaces in, with CompactCodes[n] the code of the
// n-th word.
inline constexpr auto CompactTokens = OperatorWordsAt({0, 1, 2, 3, 4, 5, 6});
inline constexpr std::array<char, 7> kCompactCodeChars = {
    kOperatorWords[0].code, kOperatorWords[1].code, kOperatorWords[2].code, kOperatorWords[3].code,
    kOperatorWords[4].code, kOperatorWords[5].code, kOperatorWords[6].code};
inline constexpr std::string_view CompactCodes(kCompactCodeChars.data(), kCompactCodeChars.size());
// The operator codes in the order a group's passes apply them, the tightest
// first.
inline constexpr auto kOperatorPassChars = OperatorsTightestFirst();
inline constexpr std::string_view OperatorPasses(kOperatorPassChars.data(),
                                                 kOperatorPassChars.size());

// Messages, Windows-1251. Every check reports one of these or an empty string.
namespace msg {
const std::string& BracketCount();
const std::string& EmptyExpression();
const std::string& UnknownOperator();
const std::string& BadlyFormed();
const std::string& ErrorCaption();
std::string ReservedName(std::string_view word);
// The refusal at a 33rd distinct name, which VarNames has no room for.
const std::string& TooManyNames();
// The refusal at more variables than the caller can show.
std::string TooManyVariables(int limit);
}  // namespace msg

// Checks. NormalizeExpression leaves WorkExpr empty exactly when the input
// field is to take the focus.
void NormalizeExpression(TBuildState& state, std::string& message);
void CollectVariables(TBuildState& state, std::string& message);
void CheckTokens(TBuildState& state, std::string& message);
// The first of ReservedWords found anywhere in text, the one a refused name
// is reported by; empty when none is.
std::string_view ReservedWordIn(std::string_view text);

// Row evaluation. ApplyCode is the digit an operator code makes of two
// digits (the second unused by "!"): 8-bit arithmetic keeping the first
// decimal digit, which on 0 and 1 is the logic of engine/Words.h.
char ApplyCode(char code, int a, int b);
void CompactExpression(TBuildState& state);
char RowBit(const TBuildState& state, int k);
void SubstituteRow(TBuildState& state);
void ExtractGroup(TBuildState& state);
bool EvaluateGroup(TBuildState& state);

// Reduces one row of the compact text with the routines above, group by
// group: the reference every faster evaluation is held to. Returns false
// when the row cannot be reduced.
bool EvaluateRowLiteral(TBuildState& state, const std::string& compact, char& value);

// The search that finds a rejected word: the first match of needle in
// text[start, start + length) that is not preceded or followed by a letter
// or digit, with letter case ignored (Russian included). Returns a 0-based
// position or -1; an empty needle is never found.
int FindWholeWord(std::string_view text, std::string_view needle, int start, int length);

}  // namespace tavrel
