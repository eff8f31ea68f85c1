// The three checks, each in one or two linear passes that give what the
// original pass-by-pass rewriting gives: a pasted megabyte must be judged
// at once.

#include <algorithm>
#include <optional>

#include "engine/BuildState.h"
#include "engine/QuotedList.h"

namespace tavrel {

TQuotedList::TQuotedList(std::string_view list) : list_(list) {
    size_t open = list.find('"');
    while (open != std::string_view::npos) {
        const size_t close = list.find('"', open + 1);
        if (close == std::string_view::npos) break;
        stretches_.insert(list.substr(open + 1, close - open - 1));
        open = close;
    }
}

bool TQuotedList::Contains(std::string_view word) {
    if (word.find('"') == std::string_view::npos) return stretches_.count(word) != 0;
    auto [it, fresh] = searched_.try_emplace(std::string(word), false);
    if (fresh) it->second = list_.find('"' + std::string(word) + '"') != std::string_view::npos;
    return it->second;
}

namespace {

// Collapses every run of spaces to one space, as the right-to-left pass that
// deletes a space standing after a space does.
std::string CollapseSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

std::string_view TrimLeadingSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace

void NormalizeExpression(TBuildState& state, std::string& message) {
    // A CR LF pair becomes a space; the space can never complete a new pair,
    // so one pass replaces them all.
    std::string joined;
    joined.reserve(state.WorkExpr.size());
    const std::string& raw = state.WorkExpr;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            joined += ' ';
            ++i;
        } else {
            joined += raw[i];
        }
    }

    message.clear();
    std::string text = CollapseSpaces(TrimLeadingSpaces(joined));

    // Spaces are single now, so whether a space touches a bracket depends on
    // its own neighbours only, and deleting one never exposes another.
    std::string tidy;
    tidy.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool afterOpen = !tidy.empty() && tidy.back() == '(';
        const bool beforeClose = i + 1 < text.size() && text[i + 1] == ')';
        if (text[i] == ' ' && (afterOpen || beforeClose)) continue;
        tidy += text[i];
    }
    state.WorkExpr = std::move(tidy);

    const auto opens = std::count(state.WorkExpr.begin(), state.WorkExpr.end(), '(');
    const auto closes = std::count(state.WorkExpr.begin(), state.WorkExpr.end(), ')');
    if (opens != closes) message = msg::BracketCount();
    if (state.WorkExpr.empty()) message = msg::EmptyExpression();
}

void CollectVariables(TBuildState& state, std::string& message) {
    message.clear();
    state.VarCount = 0;
    state.VarList.clear();
    for (auto& name : state.VarNames) name.clear();

    const std::string& text = state.WorkExpr;
    std::optional<TQuotedList> listed(std::in_place, state.VarList);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '*') continue;
        const size_t end = std::min(text.find_first_of(" )", i + 1), text.size());
        const std::string_view name(text.data() + i, end - i);
        if (!listed->Contains(name)) {
            if (state.VarCount == kMaxVarNames) {
                message = msg::TooManyNames();
                return;
            }
            state.VarNames[static_cast<size_t>(state.VarCount++)] = name;
            state.VarList.append(" \"").append(name).append("\" ");
            listed.emplace(state.VarList);
        }
        i = end;  // the character that ended the name cannot start one
    }

    if (const std::string_view word = ReservedWordIn(state.VarList); !word.empty())
        message = msg::ReservedName(word);
}

std::string_view ReservedWordIn(std::string_view text) {
    // A substring search on purpose: *ANDY or *FORK is refused too, and the
    // word named is the first of ReservedWords found, so "<->" is named
    // before "->" (pinned by CollectVariables.RefusesNamesHoldingAnOperatorWord).
    for (std::string_view word : ReservedWords)
        if (text.find(word) != std::string_view::npos) return word;
    return {};
}

void CheckTokens(TBuildState& state, std::string& message) {
    message.clear();
    std::string copy = state.WorkExpr;
    std::replace_if(
        copy.begin(), copy.end(), [](char c) { return c == '(' || c == ')'; }, ' ');
    const std::string words = CollapseSpaces(TrimLeadingSpaces(copy));
    if (words.empty()) {
        message = msg::BadlyFormed();
        return;
    }

    TQuotedList listed(state.VarList);
    size_t start = 0;
    while (start < words.size()) {
        const size_t end = std::min(words.find(' ', start), words.size());
        const std::string_view token(words.data() + start, end - start);
        const bool known =
            std::find(KnownOperators.begin(), KnownOperators.end(), token) != KnownOperators.end();
        if (!known && !listed.Contains(token)) {
            message = msg::UnknownOperator();
            state.BadToken = token;
            return;
        }
        start = end + 1;
    }
}

}  // namespace tavrel
