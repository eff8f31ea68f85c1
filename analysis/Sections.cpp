/*
 * Keeps one constant row per section and one per Zhegalkin method, and answers lookups over them:
 * by enum value, by command-line name, and by which sections fit a function. SectionInfo indexes
 * the array directly, and the compile-time check on the rows' order is what keeps that index
 * matched to the enum. The name lookups scan linearly and give nullopt for an unknown name.
 * ApplicableSections runs each row's applies predicate on a TSectionFit and keeps the rows that
 * pass, in the array's order.
 */
#include "analysis/Sections.h"

#include <algorithm>

#include "analysis/Karnaugh.h"
#include "analysis/Minimal.h"

namespace tavrel::analysis {

namespace {

// The predicates read only TSectionFit. The five needsDefined rows ask for no "-" row. Table and
// Karnaugh cap the variables by their own limits, and Karnaugh also needs at least two. Dnf and
// Cnf stop at kMaxMinimizeVars. Laws needs both an expression and that same cap.
constexpr TSectionInfo kSections[] = {
    {TSection::Table, "table", "Таблица истинности", "&Таблица истинности", false,
     [](const TSectionFit& f) { return f.variables <= kSolutionTableVars; }},
    {TSection::Sdnf, "sdnf", "СДНФ", "С&ДНФ", true, [](const TSectionFit& f) { return f.defined; }},
    {TSection::Sknf, "sknf", "СКНФ", "СК&НФ", true, [](const TSectionFit& f) { return f.defined; }},
    {TSection::Zhegalkin, "zhegalkin", "Полином Жегалкина", "Полином &Жегалкина", true,
     [](const TSectionFit& f) { return f.defined; }},
    {TSection::Dual, "dual", "Двойственная функция", "Дво&йственная функция", true,
     [](const TSectionFit& f) { return f.defined; }},
    {TSection::Post, "post", "Классы Поста", "Классы &Поста", true,
     [](const TSectionFit& f) { return f.defined; }},
    {TSection::Dnf, "dnf", "Минимальная ДНФ (метод Квайна — Мак-Класки)", "&Минимальная ДНФ", false,
     [](const TSectionFit& f) { return f.variables <= kMaxMinimizeVars; }},
    {TSection::Cnf, "cnf", "Минимальная КНФ (метод Квайна — Мак-Класки)", "Минимальная &КНФ", false,
     [](const TSectionFit& f) { return f.variables <= kMaxMinimizeVars; }},
    {TSection::Karnaugh, "karnaugh", "Карта Карно", "Карт&а Карно", false,
     [](const TSectionFit& f) { return f.variables >= 2 && f.variables <= kSolutionMapVars; }},
    // The chain starts from the expression as written.
    {TSection::Laws, "laws", "Упрощение по законам", "&Упрощение по законам", false,
     [](const TSectionFit& f) { return f.fromExpression && f.variables <= kMaxMinimizeVars; }},
};

// Each row stands at its enum's value, so SectionInfo is an index.
constexpr bool InEnumOrder() {
    // A row is in place when its id, taken as an integer, equals its index.
    for (size_t i = 0; i < std::size(kSections); ++i)
        if (static_cast<size_t>(kSections[i].id) != i) return false;
    return true;
}
// A row added or moved out of enum order stops compilation here, rather than letting SectionInfo
// return another section's row.
static_assert(InEnumOrder());

constexpr TZhegalkinMethodInfo kZhegalkinMethods[] = {
    {TZhegalkinMethod::Triangle, "triangle", "треугольником"},
    {TZhegalkinMethod::Coefficients, "coefficients", "неопределёнными коэффициентами"},
    {TZhegalkinMethod::Sdnf, "sdnf", "из СДНФ"},
};

}  // namespace

std::span<const TSectionInfo> Sections() { return kSections; }

const TSectionInfo& SectionInfo(TSection section) {
    // There is no range check: section must be one of the enum's values, and the static_assert
    // ties each of those to its row.
    return kSections[static_cast<size_t>(section)];
}

std::optional<TSection> SectionNamed(std::string_view name) {
    // The comparison is exact, case included: "sdnf" finds Sdnf, but "SDNF" gives nullopt.
    const auto* it = std::find_if(std::begin(kSections), std::end(kSections),
                                  [&](const TSectionInfo& s) { return s.name == name; });
    if (it == std::end(kSections)) return std::nullopt;
    return it->id;
}

std::span<const TZhegalkinMethodInfo> ZhegalkinMethods() { return kZhegalkinMethods; }

std::optional<TZhegalkinMethod> ZhegalkinMethodNamed(std::string_view name) {
    for (const auto& method : kZhegalkinMethods)
        if (method.name == name) return method.id;
    return std::nullopt;
}

std::vector<TSection> ApplicableSections(const TSectionFit& fit) {
    // For example, a defined one-variable function not taken from an expression gets Table and the
    // five needsDefined sections, plus Dnf and Cnf whenever kMaxMinimizeVars is at least 1. It
    // gets neither Karnaugh, which needs two variables, nor Laws.
    std::vector<TSection> sections;
    for (const auto& s : kSections)
        if (s.applies(fit)) sections.push_back(s.id);
    return sections;
}

}  // namespace tavrel::analysis
