#pragma once

// The build state, the word tables, the messages and the routines a build
// runs. All text here is Windows-1251 bytes; positions are 1-based unless a
// routine says otherwise.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

inline constexpr std::array<std::string_view, 7> ReservedWords = {"AND",  "OR",    "NOT", "<->",
                                                                  "TRUE", "FALSE", "->"};
inline constexpr std::array<std::string_view, 7> KnownOperators = {"AND", "OR",   "NOT",  "->",
                                                                   "<->", "TRUE", "FALSE"};
inline constexpr std::array<std::string_view, 7> CompactTokens = {"NOT", "AND",  "OR",   "<->",
                                                                  "->",  "TRUE", "FALSE"};
inline constexpr std::string_view CompactCodes = "!&|?>10";
// The operator codes in the order a group's passes apply them, the tightest
// first.
inline constexpr std::string_view OperatorPasses = "!&|>?";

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

// Row evaluation.
void CompactExpression(TBuildState& state);
char RowBit(const TBuildState& state, int k);
void SubstituteRow(TBuildState& state);
void ExtractGroup(TBuildState& state);
bool EvaluateGroup(TBuildState& state);

// Reduces one row of the compact text with the routines above, step by step
// as the grid once filled cell by cell: the reference every faster
// evaluation is held to. Returns false when the row cannot be reduced.
bool EvaluateRowLiteral(TBuildState& state, const std::string& compact, char& value);

// The search that finds a rejected word: the first match of needle in
// text[start, start + length) that is not preceded or followed by a letter
// or digit, with letter case ignored (Russian included). Returns a 0-based
// position or -1; an empty needle is never found.
int FindWholeWord(std::string_view text, std::string_view needle, int start, int length);

}  // namespace tavrel
