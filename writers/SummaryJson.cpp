/*
 * Builds the JSON reports for a function's analysis summary and for an equivalence check.
 * SummaryJson copies the summary field by field into one object, writing every variable name and
 * formula through InNotation. The vector, the perfect forms and the Zhegalkin monomials appear
 * only when the summary carries its long forms. Witness rows are written twice: as given, counting
 * from 1, and as set numbers counting from 0. The equivalence helpers share EquivalenceObject, and
 * EquivalenceJsonOpen leaves its "rows" array and the object open so that later entries from
 * DifferenceJson can follow.
 */
#include "engine/Bits.h"
#include "engine/Cp1251.h"
#include "writers/Json.h"

namespace tavrel::writers {
namespace {

using ordered_json = TJson;
using namespace tavrel::analysis;

// Lists the variables whose bit VarBit finds set in the mask, in order from the first variable. A
// mask with no variable set gives an empty array.
ordered_json Monomial(const TFunction& f, uint32_t monomial, TNotation notation) {
    ordered_json names = ordered_json::array();
    for (int v = 1; v <= f.n; ++v)
        if (VarBit(f.n, monomial, v))
            names.push_back(InNotation(f.names[static_cast<size_t>(v - 1)], notation));
    return names;
}

// A witness's rows from 1, kept for the readers of old, and beside them
// the sets they are, from 0, as the report names them.
ordered_json Sets(const std::vector<int64_t>& rows) {
    ordered_json sets = ordered_json::array();
    // Row 5, counted from 1, becomes set 4.
    for (int64_t row : rows) sets.push_back(row - 1);
    return sets;
}

// Only L is called with isLinear, so its witness is a monomial written as variable names. The
// other classes give witness rows in both numberings.
ordered_json PostClass(const TFunction& f, const TPostClass& c, bool isLinear, TNotation notation) {
    if (c.holds) return {{"holds", true}};
    if (isLinear) return {{"holds", false}, {"witness", Monomial(f, c.monomial, notation)}};
    return {{"holds", false}, {"witness", ordered_json(c.rows)}, {"witness_sets", Sets(c.rows)}};
}

// A form that may not exist: its text, or null.
ordered_json Form(const std::function<bool(const TSink&)>& write, TNotation notation) {
    std::string text;
    // Text the writer gathers is dropped when it returns false, so an absent form becomes null
    // rather than an empty string.
    const bool exists = write([&](std::string_view piece) { text += piece; });
    return exists ? ordered_json(InNotation(text, notation)) : ordered_json(nullptr);
}

ordered_json Value(char digit) {
    // '0' to '9' become JSON numbers, and any other character, such as '-', becomes a
    // one-character string.
    if (digit >= '0' && digit <= '9') return digit - '0';
    return std::string(1, digit);
}

// "more" also when the bounded search could not rule more out.
void AllForms(ordered_json& j, const std::string& key, const std::optional<TMinimalForms>& all,
              TNotation notation) {
    if (!all) return;
    ordered_json texts = ordered_json::array();
    for (const auto& form : all->forms) texts.push_back(InNotation(form.text, notation));
    j[key + "_all"] = std::move(texts);
    // True when more forms were found, or when the search stopped before it could rule them out.
    j[key + "_more"] = all->more || !all->complete;
}

}  // namespace

TJson SummaryJson(const TFunction& f, const TSummary& s, TNotation notation) {
    const auto written = [notation](std::string_view language) {
        return InNotation(language, notation);
    };
    ordered_json j;
    ordered_json names = ordered_json::array();
    for (const auto& name : f.names) names.push_back(written(name));
    j["variables"] = std::move(names);
    j["rows"] = s.rows;
    j["ones"] = s.ones;
    j["class"] = s.kind == TClass::Tautology       ? "tautology"
                 : s.kind == TClass::Contradiction ? "contradiction"
                                                   : "satisfiable";
    // The long forms are written only when the summary holds them, while "zhegalkin_degree" below
    // is always present.
    if (s.longForms) {
        j["vector"] = Collect([&](const TSink& out) { WriteVector(f, out); });
        j["sdnf"] = Form([&](const TSink& out) { return WritePerfectDnf(f, out); }, notation);
        j["sknf"] = Form([&](const TSink& out) { return WritePerfectCnf(f, out); }, notation);
        ordered_json monomials = ordered_json::array();
        for (uint32_t m : ZhegalkinMonomials(f, s.zhegalkin))
            monomials.push_back(Monomial(f, m, notation));
        j["zhegalkin"] = std::move(monomials);
    }
    j["zhegalkin_degree"] = s.degree;
    if (s.dual) j["dual_vector"] = Collect([&](const TSink& out) { WriteVector(*s.dual, out); });
    // This key is always present, with null when there is no dual formula, whereas "dual_vector"
    // is left out entirely in that case.
    j["dual_formula"] =
        s.dualFormula ? ordered_json(written(*s.dualFormula)) : ordered_json(nullptr);
    j["post"] = {{"T0", PostClass(f, s.post.T0, false, notation)},
                 {"T1", PostClass(f, s.post.T1, false, notation)},
                 {"S", PostClass(f, s.post.S, false, notation)},
                 {"M", PostClass(f, s.post.M, false, notation)},
                 {"L", PostClass(f, s.post.L, true, notation)}};
    j["complete"] = s.post.Complete();
    ordered_json essential = ordered_json::array(), fictitious = ordered_json::array();
    for (const auto& role : s.roles) {
        // role.var counts from 1, hence the index var - 1.
        const std::string name = written(f.names[static_cast<size_t>(role.var - 1)]);
        if (role.essential)
            essential.push_back({{"variable", name},
                                 {"witness", {role.row1, role.row2}},
                                 {"witness_sets", Sets({role.row1, role.row2})}});
        else
            fictitious.push_back(name);
    }
    j["essential"] = std::move(essential);
    j["fictitious"] = std::move(fictitious);
    if (s.primes) {
        ordered_json terms = ordered_json::array();
        for (TCube cube : *s.primes) terms.push_back(written(TermText(f, cube)));
        j["prime_implicants"] = std::move(terms);
    }
    if (s.minDnf) j["min_dnf"] = written(s.minDnf->text);
    if (s.minCnf) j["min_cnf"] = written(s.minCnf->text);
    AllForms(j, "min_dnf", s.minDnfAll, notation);
    AllForms(j, "min_cnf", s.minCnfAll, notation);
    return j;
}

namespace {

ordered_json EquivalenceObject(const std::vector<std::string>& names,
                               const analysis::TDifference& d) {
    ordered_json j;
    // A row of 0 means no differing row was found, so the row, first and second keys are added
    // only when the row is non-zero.
    j["equivalent"] = d.row == 0;
    ordered_json utf8 = ordered_json::array();
    // These names go from CP1251 to UTF-8 directly, without InNotation.
    for (const auto& name : names) utf8.push_back(Cp1251ToUtf8(name));
    j["variables"] = std::move(utf8);
    if (d.row != 0) {
        j["row"] = d.row;
        j["first"] = Value(d.first);
        j["second"] = Value(d.second);
    }
    return j;
}

}  // namespace

std::string JsonText(const TJson& json) {
    // Compact output with no indentation. Invalid UTF-8 is replaced instead of throwing, and a
    // newline ends the text.
    return json.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

TJson EquivalenceJson(const std::vector<std::string>& names, const analysis::TDifference& d) {
    return EquivalenceObject(names, d);
}

std::string EquivalenceJsonOpen(const std::vector<std::string>& names,
                                const analysis::TDifference& first) {
    ordered_json j = EquivalenceObject(names, first);
    j["rows"] = ordered_json::array();
    std::string text = JsonText(j);
    // "rows" is added last, so the dump ends "[]}\n". Cutting three characters leaves the text
    // ending on the open "[".
    return text.substr(0, text.size() - 3);  // "]}\n"
}

TJson DifferenceJson(const analysis::TDifference& d) {
    return {{"row", d.row}, {"first", Value(d.first)}, {"second", Value(d.second)}};
}

}  // namespace tavrel::writers
