#pragma once

// The sections a solution can hold: one row each, read by the tool's
// options, the window's boxes, the writers and the tests, so that a
// section is spelt in one place only.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavrel::analysis {

// The document's order.
enum class TSection { Table, Sdnf, Sknf, Zhegalkin, Dual, Post, Dnf, Cnf, Karnaugh, Laws };

// The working of each section is shown up to these many variables; past
// them a section gives its result alone. The minimisation's limits stand
// beside its working, in QuineMcCluskey.h and Karnaugh.h.
inline constexpr int kSolutionWorkingVars = 6;
inline constexpr int kSolutionTableVars = 6;
// An equation a set, or a bracket a literal: the two other ways to the
// polynomial grow as 3^n, past the triangle's 2^n, so they stop sooner.
inline constexpr int kZhegalkinMethodVars = 4;
// The monotonicity's pairs of neighbouring sets are listed up to these many
// variables: n·2^(n-1) of them.
inline constexpr int kMonotonePairsVars = 4;

// What decides whether a section applies to a function.
struct TSectionFit {
    int variables = 0;
    bool defined = true;          // no "-" row
    bool fromExpression = false;  // the function comes from an expression
};

struct TSectionInfo {
    TSection id;
    std::string_view name;     // on the command line: --solve=NAME
    std::string_view heading;  // in the document
    std::string_view caption;  // the window's box, with its & key
    bool needsDefined;         // refused for a function with "-" rows
    bool (*applies)(const TSectionFit&);
};

// The ways the course finds the Zhegalkin polynomial.
enum class TZhegalkinMethod { Triangle, Coefficients, Sdnf };
struct TZhegalkinMethodInfo {
    TZhegalkinMethod id;
    std::string_view name;     // on the command line: --zhegalkin=NAME
    std::string_view caption;  // the window's choice
};
std::span<const TZhegalkinMethodInfo> ZhegalkinMethods();
std::optional<TZhegalkinMethod> ZhegalkinMethodNamed(std::string_view name);

// Every section, in the document's order.
std::span<const TSectionInfo> Sections();
const TSectionInfo& SectionInfo(TSection section);
std::optional<TSection> SectionNamed(std::string_view name);

// The sections that apply, in the document's order: what a solution shows
// when none is asked for.
std::vector<TSection> ApplicableSections(const TSectionFit& fit);

}  // namespace tavrel::analysis
