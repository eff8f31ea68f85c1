#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavrel {

// Answers "does the variable list contain this word in double quotes?", the
// membership test of the checks, without rescanning the list for every word.
// A quote-free word matches exactly when it equals a stretch of the list
// between two consecutive quotes, which a hash set answers; a word with
// quotes of its own (possible only in contrived names) falls back to a
// search, remembered per word. The list must outlive the lookup unchanged.
class TQuotedList {
public:
    explicit TQuotedList(std::string_view list);
    bool Contains(std::string_view word);

private:
    std::string_view list_;
    std::unordered_set<std::string_view> stretches_;
    std::unordered_map<std::string, bool> searched_;
};

}  // namespace tavrel
