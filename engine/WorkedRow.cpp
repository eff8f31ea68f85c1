/*
 * Works one row of a formula by hand. The row's digits replace its variables in the compact text.
 * Each bracketed group is then cut out and reduced one operator at a time, in the reduction's
 * passes, and after each operator the whole formula is written again with the reduced nodes shown
 * as digits. A parallel vector maps each character of the working text to its formula node, so a
 * result digit inherits its operator's node and the written lines know what to replace. Each
 * group's trace is checked against EvaluateGroup, and a mismatch or a malformed step gives no
 * result.
 */
#include "engine/WorkedRow.h"

#include "engine/Cp1251.h"
#include "engine/Reduction.h"
#include "engine/Words.h"

namespace tavrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only '1' is a set bit, so the word operators see 0 or 1 in bit 0; for example '>' on '1' and '0'
// is ~1 | 0, whose bit 0 is clear, giving '0'.
uint64_t BitWord(char digit) { return digit == '1' ? 1 : 0; }

// The row is numbered from 1 here, followed by each variable's name and digit in column order, or
// by a note that there are no variables.
std::string HeaderLine(const TFormula& f, const TWorkedRow& worked) {
    std::string line = Cp1251FromUtf8("Строка ") + std::to_string(worked.row + 1) + ": ";
    if (f.varNames.empty()) return line + Cp1251FromUtf8("переменных нет");
    for (size_t v = 0; v < f.varNames.size(); ++v)
        line += (v ? ", " : "") + f.varNames[v] + " = " + worked.varDigits[v];
    return line;
}

}  // namespace

// Counts the operator nodes, one line each, plus four for the lines that are not steps (header,
// text as written, text with digits, bare value), and multiplies by the last entry of tokenBytes
// as the bound on one line.
uint64_t WorkedRowBytes(const TFormula& f) {
    uint64_t operators = 0;
    for (size_t i = 0; i < f.nodes.size(); ++i) operators += f.IsOperator(int32_t(i)) ? 1 : 0;
    return (operators + 4) * f.tokenBytes.back();
}

std::optional<TWorkedRow> WorkRow(const TFormula& f, int64_t row) {
    TWorkedRow worked;
    worked.row = row;
    TBuildState state;
    // A fresh state carries the formula's variables and the row, so RowBit yields the digit of
    // variable k (from 1) and SubstituteRow writes the row's digits into the text.
    state.VarCount = static_cast<int32_t>(f.varNames.size());
    std::copy(f.varNames.begin(), f.varNames.end(), state.VarNames.begin());
    state.VarWords = f.varWords;
    state.RowIndex = static_cast<int32_t>(row);
    for (int k = 1; k <= state.VarCount; ++k) worked.varDigits.push_back(RowBit(state, k));
    const bool signs = f.HasSigns();
    const auto addLine = [&](const std::vector<char>* shown, bool dropDigitBrackets) {
        worked.lines.push_back(WrittenWhole(f, shown, dropDigitBrackets));
        if (signs) worked.signedLines.push_back(SignedWhole(f, shown, dropDigitBrackets));
    };
    worked.lines.push_back(HeaderLine(f, worked));
    if (signs) worked.signedLines.push_back(Cp1251ToUtf8(worked.lines.back()));
    addLine(nullptr, false);

    // After substitution every word of a formula is one character, so the
    // node of each character follows the text through every cut and pass.
    state.WorkExpr = f.compact;
    SubstituteRow(state);
    std::vector<int32_t> nodeAt = f.symbolNode;
    // A substitution that changed the text's length would break the one-node-per-character map, so
    // it ends the work.
    if (state.WorkExpr.size() != nodeAt.size()) return std::nullopt;
    // shown holds, per node, the digit to write in its place, 0 while it has none; each variable
    // node gets its substituted digit first.
    std::vector<char> shown(f.nodes.size(), 0);
    for (size_t i = 0; i < nodeAt.size(); ++i)
        if (nodeAt[i] >= 0 && !f.IsOperator(nodeAt[i]))
            shown[static_cast<size_t>(nodeAt[i])] = state.WorkExpr[i];
    addLine(&shown, false);
    // The operands' digits of each sign's definition, held for its NOT.
    const std::vector<int32_t> parents = signs ? f.Parents() : std::vector<int32_t>();
    std::vector<std::pair<char, char>> held(signs ? f.nodes.size() : 0);

    while (state.WorkExpr.size() >= 2) {
        state.GroupText.clear();
        ExtractGroup(state);
        if (state.GroupText.empty()) return std::nullopt;
        // The group's inside, between the brackets at open - 1 and close - 1, gets its own node
        // list aligned with GroupText; nodeAt loses the same span, brackets included, so it keeps
        // matching WorkExpr until the reduced text goes back in at open - 1.
        const auto open = static_cast<size_t>(state.GroupOpen);
        const auto close = static_cast<size_t>(state.GroupClose);
        std::vector<int32_t> groupNodes(nodeAt.begin() + static_cast<std::ptrdiff_t>(open),
                                        nodeAt.begin() + static_cast<std::ptrdiff_t>(close - 1));
        nodeAt.erase(nodeAt.begin() + static_cast<std::ptrdiff_t>(open - 1),
                     nodeAt.begin() + static_cast<std::ptrdiff_t>(close));

        // EvaluateGroup's passes, one operator at a time.
        std::string& text = state.GroupText;
        const std::string whole = text;
        for (char code : OperatorPasses) {
            // Scans right to left; the size test is needed because each application shortens text,
            // so i can point past its end after an erase.
            for (size_t i = text.size(); i-- > 0;) {
                if (i >= text.size() || text[i] != code) continue;
                // NOT needs a digit after it and a binary operator a digit on each side; anything
                // else cannot be reduced here, and no row is given.
                if (i + 1 >= text.size() || !IsDigit(text[i + 1])) return std::nullopt;
                const bool unary = code == '!';
                if (!unary && (i == 0 || !IsDigit(text[i - 1]))) return std::nullopt;
                const char left = unary ? text[i + 1] : text[i - 1];
                // A formula's digits are 0 and 1, where the word operators
                // mean what the reduction's arithmetic does; each group is
                // checked against EvaluateGroup below.
                const char result =
                    (ApplyWordOp(code, BitWord(left), unary ? 0 : BitWord(text[i + 1])) & 1) ? '1'
                                                                                             : '0';
                const int32_t node = groupNodes[i];
                const char right = unary ? char{0} : text[i + 1];
                const bool inSign = signs && node >= 0 && f.nodes[static_cast<size_t>(node)].inSign;
                const bool sign = signs && node >= 0 && f.nodes[static_cast<size_t>(node)].sign;
                // A node inside a sign's definition records its operands' digits under its parent,
                // the sign, and writes no line; the sign's own NOT then reports those held digits
                // as one step, so the sign appears applied once.
                if (inSign)
                    held[static_cast<size_t>(parents[static_cast<size_t>(node)])] = {left, right};
                else if (sign)
                    worked.steps.push_back({node, held[static_cast<size_t>(node)].first,
                                            held[static_cast<size_t>(node)].second, result});
                else
                    worked.steps.push_back({node, left, right, result});
                // The result replaces the leftmost character of the application (the NOT itself,
                // or the left digit) and takes the operator's node; for example "1>0" becomes "0"
                // carrying the node of ">".
                const size_t at = unary ? i : i - 1;
                text[at] = result;
                groupNodes[at] = node;
                text.erase(at + 1, unary ? 1 : 2);
                groupNodes.erase(
                    groupNodes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    groupNodes.begin() + static_cast<std::ptrdiff_t>(at + (unary ? 2 : 3)));
                // The definition's inside is no step of the student's.
                if (inSign) continue;
                if (node >= 0) shown[static_cast<size_t>(node)] = result;
                addLine(&shown, true);
            }
        }
        // The trace must be the reduction, not a copy of it that drifted.
        TBuildState check;
        check.GroupText = whole;
        if (!EvaluateGroup(check) || check.GroupText != text) return std::nullopt;
        // The reduced group goes back where its opening bracket stood, with its nodes, so the next
        // round sees a shorter text.
        state.WorkExpr.insert(open - 1, text);
        nodeAt.insert(nodeAt.begin() + static_cast<std::ptrdiff_t>(open - 1), groupNodes.begin(),
                      groupNodes.end());
    }
    // The loop stops below two characters; only a single digit is a value.
    if (state.WorkExpr.size() != 1) return std::nullopt;
    worked.value = state.WorkExpr[0];
    // The last step line already is the bare value unless brackets were left around it; only then
    // is the value added as a line of its own, in both lists.
    if (worked.lines.back() != std::string(1, worked.value)) {
        worked.lines.push_back(std::string(1, worked.value));
        if (signs) worked.signedLines.push_back(worked.lines.back());
    }
    return worked;
}

}  // namespace tavrel
