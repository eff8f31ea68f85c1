/*
 * Builds the ordered JSON of a solution and of law chains, with one private TWriter method per
 * section turning that section's working record into an object. Keys keep the order in which they
 * are inserted, which several places rely on. Formulas and names pass through the writer's
 * notation, except in law chains, whose formulas stay in the language's words. A section's
 * detailed working is null unless its own shown flag is set, while its result is always written,
 * so a reader finds the same keys either way. Rows counted from 1 appear beside sets counted from
 * 0, and digit characters become numbers.
 */
#include <algorithm>

#include "analysis/Sections.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "writers/Json.h"

namespace tavrel::writers {

namespace {

using ordered_json = TJson;
using namespace tavrel::analysis;

// Turns a digit character into its number by its distance from '0': '1' gives 1.
ordered_json Digit(char value) { return value - '0'; }

// Each character becomes one number, in order: "101" gives [1, 0, 1].
ordered_json KnownDigits(const std::string& digits) {
    ordered_json values = ordered_json::array();
    for (char c : digits) values.push_back(Digit(c));
    return values;
}

// Looks the method up in the list ZhegalkinMethods gives; a method absent from it gets the empty
// string.
std::string ZhegalkinMethodName(TZhegalkinMethod method) {
    for (const auto& m : ZhegalkinMethods())
        if (m.id == method) return std::string(m.name);
    return {};
}

// Each move but Sdnf has its own lowercase word. Sdnf leaves the switch and reaches the null at
// the end, so its step is written with a null move.
ordered_json MoveName(TZhegalkinWorking::TMove move) {
    using TMove = TZhegalkinWorking::TMove;
    switch (move) {
        case TMove::Xor:
            return "xor";
        case TMove::Negations:
            return "negations";
        case TMove::Brackets:
            return "brackets";
        case TMove::Cancelled:
            return "cancelled";
        case TMove::Ordered:
            return "ordered";
        case TMove::Empty:
            return "empty";
        case TMove::Sdnf:
            break;
    }
    return nullptr;
}

// Beside each row from 1, kept for the readers of old, the set it is: its
// number from 0, as a solution's text names it.
int64_t Set(int64_t row) { return row - 1; }

// One set per row, in the rows' order: rows [1, 4] give sets [0, 3].
ordered_json Sets(const std::vector<int64_t>& rows) {
    ordered_json sets = ordered_json::array();
    for (int64_t row : rows) sets.push_back(Set(row));
    return sets;
}

ordered_json Sets(const int64_t (&rows)[2]) { return {Set(rows[0]), Set(rows[1])}; }

// A pair of rows in both numberings, with the two values kept for it, each as a number.
ordered_json Pair(const TPostWorking::TPair& p) {
    return {{"rows", {p.rows[0], p.rows[1]}},
            {"sets", Sets(p.rows)},
            {"values", {Digit(p.values[0]), Digit(p.values[1])}}};
}

// Writes each section's working; its only state is the notation that every formula and name goes
// through by Text.
class TWriter {
public:
    explicit TWriter(TNotation notation) : notation_(notation) {}

    std::string Text(const std::string& language) const { return InNotation(language, notation_); }

    // The perfect form: its rows, each with the term it gives, only when the working is shown,
    // else null; the formula is always written.
    ordered_json Perfect(const TPerfectWorking& w) const {
        ordered_json rows = nullptr;
        if (w.workingShown) {
            rows = ordered_json::array();
            for (const auto& r : w.rows)
                rows.push_back({{"row", r.row},
                                {"set", Set(r.row)},
                                {"digits", r.digits},
                                {"term", Text(r.term)}});
        }
        return {{"rows", std::move(rows)}, {"formula", Text(w.formula)}};
    }

    // Starts from the triangle's layout, which the Triangle method returns as it is. Assigning to
    // keys already present keeps their place in the ordered object. So the other methods leave
    // "triangle" and "monomials" first and null, then append the method's name and its own
    // working.
    ordered_json Zhegalkin(const TZhegalkinWorking& w) const {
        ordered_json triangle = nullptr, monomials = nullptr;
        if (w.workingShown) {
            triangle = w.triangle;
            monomials = ordered_json::array();
            for (const auto& m : w.monomials)
                monomials.push_back({{"row", m.row},
                                     {"set", Set(m.row)},
                                     {"digits", m.digits},
                                     {"monomial", Text(m.monomial)}});
        }
        ordered_json j = {{"triangle", std::move(triangle)},
                          {"monomials", std::move(monomials)},
                          {"polynomial", Text(w.polynomial)}};
        if (w.method == TZhegalkinMethod::Triangle) return j;
        // The other ways keep the triangle's keys, unset, so that a reader
        // of either finds the polynomial where it was.
        j["triangle"] = nullptr;
        j["monomials"] = nullptr;
        j["method"] = ZhegalkinMethodName(w.method);
        // Coefficients writes one equation per row, with its known coefficients as numbers. Any
        // other method writes its expansion steps, each with its move's name. Either list is null
        // unless methodShown.
        if (w.method == TZhegalkinMethod::Coefficients) {
            ordered_json equations = nullptr;
            if (w.methodShown) {
                equations = ordered_json::array();
                for (const auto& e : w.equations)
                    equations.push_back({{"row", e.row},
                                         {"set", Set(e.row)},
                                         {"digits", e.digits},
                                         {"value", Digit(e.value)},
                                         {"coefficients", e.coefficients},
                                         {"known", KnownDigits(e.known)},
                                         {"result", Digit(e.result)}});
            }
            j["equations"] = std::move(equations);
        } else {
            ordered_json steps = nullptr;
            if (w.methodShown) {
                steps = ordered_json::array();
                for (const auto& step : w.expansion)
                    steps.push_back(
                        {{"formula", Text(step.formula)}, {"move", MoveName(step.move)}});
            }
            j["steps"] = std::move(steps);
        }
        return j;
    }

    // The dual: formula is null when the working has none. The witness, a row with its two kept
    // values, is null for a self-dual function.
    ordered_json Dual(const TDualWorking& w) const {
        return {
            {"vector", w.vector},
            {"formula", w.formula.empty() ? ordered_json(nullptr) : ordered_json(Text(w.formula))},
            {"from_expression", w.fromExpression},
            {"self_dual", w.selfDual},
            {"witness", w.selfDual
                            ? ordered_json(nullptr)
                            : ordered_json{{"row", w.row},
                                           {"set", Set(w.row)},
                                           {"values", {Digit(w.values[0]), Digit(w.values[1])}}}}};
    }

    // Post's five classes, each with its membership and what shows it. The S pair list appears
    // only when workingShown, and the monotonicity falls and the count of neighbour pairs only
    // when pairsShown. The T0 and T1 rows are always written, and the other witnesses whenever the
    // working has them.
    ordered_json Post(const TPostWorking& w) const {
        ordered_json pairs = nullptr;
        if (w.workingShown) {
            pairs = ordered_json::array();
            for (const auto& p : w.pairs) pairs.push_back(Pair(p));
        }
        ordered_json m = nullptr;
        if (w.mWitness)
            m = {{"rows", {w.mWitness->rows[0], w.mWitness->rows[1]}},
                 {"sets", Sets(w.mWitness->rows)},
                 {"variable", Text(w.mVariable)}};
        ordered_json falls = nullptr;
        if (w.pairsShown) {
            falls = ordered_json::array();
            for (const auto& fall : w.falls)
                falls.push_back({{"rows", {fall.pair.rows[0], fall.pair.rows[1]}},
                                 {"sets", Sets(fall.pair.rows)},
                                 {"variable", Text(fall.variable)}});
        }
        return {
            {"T0",
             {{"member", w.t0},
              {"row", w.t0Row.row},
              {"set", Set(w.t0Row.row)},
              {"value", Digit(w.t0Row.value)}}},
            {"T1",
             {{"member", w.t1},
              {"row", w.t1Row.row},
              {"set", Set(w.t1Row.row)},
              {"value", Digit(w.t1Row.value)}}},
            {"S",
             {{"member", w.s},
              {"pairs", std::move(pairs)},
              {"witness", w.sWitness ? Pair(*w.sWitness) : ordered_json(nullptr)}}},
            {"M",
             {{"member", w.m},
              {"witness", std::move(m)},
              {"pairs_checked", w.pairsShown ? ordered_json(w.neighbourPairs) : nullptr},
              {"falls", std::move(falls)}}},
            {"L",
             {{"member", w.l},
              {"witness", w.lWitness ? ordered_json(Text(*w.lWitness)) : ordered_json(nullptr)}}},
            {"complete", w.complete}};
    }

    // The merging stages, prime terms, essential ones and Petrick's working are null unless
    // workingShown, as are each minimal form's prime indices and the rows left by the core. The
    // rows, the don't-care rows and each minimal formula with its literal count are always
    // written.
    ordered_json Minimize(const TMinimizeWorking& w) const {
        ordered_json stages = nullptr, primes = nullptr, essential = nullptr, petrick = nullptr;
        if (w.workingShown) {
            stages = ordered_json::array();
            for (const auto& stage : w.stages) {
                ordered_json terms = ordered_json::array();
                for (const auto& t : stage)
                    terms.push_back({{"digits", t.digits},
                                     {"rows", t.rows},
                                     {"sets", Sets(t.rows)},
                                     {"merged", t.merged}});
                stages.push_back(std::move(terms));
            }
            primes = ordered_json::array();
            for (const auto& p : w.primes)
                primes.push_back({{"digits", p.digits},
                                  {"rows", p.rows},
                                  {"sets", Sets(p.rows)},
                                  {"term", Text(p.term)},
                                  {"covers", p.covers},
                                  {"covers_sets", Sets(p.covers)},
                                  {"literals", p.literals}});
            essential = ordered_json::array();
            for (const auto& e : w.essential)
                essential.push_back({{"prime", e.prime},
                                     {"row", e.row},
                                     {"set", Set(e.row)},
                                     {"rows", e.rows},
                                     {"sets", Sets(e.rows)}});
            if (w.petrick) petrick = Petrick(*w.petrick);
        }
        ordered_json minimal = ordered_json::array();
        for (const auto& m : w.minimal)
            minimal.push_back({{"primes", w.workingShown ? ordered_json(m.primes) : nullptr},
                               {"formula", Text(m.formula)},
                               {"literals", m.literals}});
        return {{"rows", w.rows},
                {"sets", Sets(w.rows)},
                {"dont_care", w.dontCare},
                {"dont_care_sets", Sets(w.dontCare)},
                {"stages", std::move(stages)},
                {"primes", std::move(primes)},
                {"essential", std::move(essential)},
                {"left_by_core", w.workingShown ? ordered_json(w.leftByCore) : nullptr},
                {"left_by_core_sets", w.workingShown ? Sets(w.leftByCore) : nullptr},
                {"petrick", std::move(petrick)},
                {"minimal", std::move(minimal)},
                {"more", w.more}};
    }

    // Past its bounds only the rows it would have covered are said.
    static ordered_json Petrick(const TPetrick& p) {
        // A Petrick working that is not shown gives its flag alone; a shown one adds the sums,
        // each product line with what it absorbed, the literals and the fewest.
        if (!p.shown) return {{"shown", false}};
        ordered_json lines = ordered_json::array();
        for (const auto& line : p.lines)
            lines.push_back({{"products", line.products}, {"absorbed", line.absorbed}});
        return {{"shown", true},
                {"sums", p.sums},
                {"lines", std::move(lines)},
                {"literals", p.literals},
                {"fewest", p.fewest}};
    }

    ordered_json Karnaugh(const TKarnaughWorking& w) const {
        const size_t cols = w.colLabels.size();
        // Cuts a row-major vector into one array per row label, each of up to cols entries. With 2
        // row labels and 4 column labels, entries 4 to 7 form the second line. A short vector
        // gives short or empty lines, since the bound stops at its size.
        const auto grid = [&](const auto& row) {
            ordered_json lines = ordered_json::array();
            for (size_t r = 0; r < w.rowLabels.size(); ++r) {
                ordered_json line = ordered_json::array();
                for (size_t c = 0; c < cols && r * cols + c < row.size(); ++c)
                    line.push_back(row[r * cols + c]);
                lines.push_back(std::move(line));
            }
            return lines;
        };
        ordered_json maps = ordered_json::array();
        for (const auto& submap : w.maps)
            maps.push_back({{"values", submap.values},
                            {"cells", grid(submap.cells)},
                            {"groups", grid(submap.marks)}});
        ordered_json groups = ordered_json::array();
        // A group's number is its index plus one, as in the marks. Each matching mark in each
        // submap adds its cell as [map, row, column]: at 6 with 4 columns is row 1, column 2.
        for (const auto& g : w.groups) {
            ordered_json cells = ordered_json::array();
            for (size_t m = 0; m < w.maps.size(); ++m)
                for (size_t at = 0; at < w.maps[m].marks.size(); ++at)
                    for (int number : w.maps[m].marks[at])
                        if (number == static_cast<int>(&g - w.groups.data()) + 1)
                            cells.push_back({m, at / cols, at % cols});
            groups.push_back({{"term", Text(g.term)},
                              {"cube", g.digits},
                              {"rows", g.rows},
                              {"sets", Sets(g.rows)},
                              {"cells", std::move(cells)}});
        }
        ordered_json forms = ordered_json::array();
        for (const auto& f : w.forms)
            forms.push_back(
                {{"formula", Text(f.formula)}, {"literals", f.literals}, {"cubes", f.digits}});
        ordered_json mapVars = ordered_json::array();
        for (const auto& name : w.mapVars) mapVars.push_back(Text(name));
        // The names of the row, column and map variables go through the notation; the labels are
        // written as they are.
        ordered_json j = {{"row_variables", Text(w.rowVars)},
                          {"column_variables", Text(w.colVars)},
                          {"map_variables", std::move(mapVars)},
                          {"row_labels", w.rowLabels},
                          {"column_labels", w.colLabels}};
        // One map keeps its cells where they always were.
        if (w.maps.size() == 1) j["cells"] = grid(w.maps[0].cells);
        j["maps"] = std::move(maps);
        j["groups"] = std::move(groups);
        j["minimal"] = std::move(forms);
        j["more"] = w.more;
        return j;
    }

private:
    TNotation notation_;
};

// Law chains in JSON leave out every definition step and keep each formula in the language's words
// whatever the notation; a step with no law writes its law as null.
ordered_json StepsJson(const TLawChain& chain) {
    ordered_json steps = ordered_json::array();
    // In the language's words the first formula already is the definition
    // of the student's ⊕ | ↓, as in a text in words.
    for (const auto& s : chain.steps)
        if (s.law != kDefinitionLaw)
            steps.push_back({{"formula", s.formula},
                             {"law", s.law.empty() ? ordered_json(nullptr) : ordered_json(s.law)},
                             {"count", s.count}});
    return steps;
}

}  // namespace

// Names the target by a fixed key: min_dnf, min_cnf, or reduced_dnf for any other target.
TJson LawChainJson(const TLawChain& chain, TLawTarget target) {
    const char* name = target == TLawTarget::MinimalDnf   ? "min_dnf"
                       : target == TLawTarget::MinimalCnf ? "min_cnf"
                                                          : "reduced_dnf";
    return {{"steps", StepsJson(chain)}, {"target", name}, {"literals", chain.literals}};
}

// equivalent is a constant true, not checked here. The common form is the first chain's last step,
// so that chain must have at least one step.
TJson LawProofJson(const TLawChain& first, const TLawChain& second) {
    return {{"equivalent", true},
            {"first", {{"steps", StepsJson(first)}}},
            {"second", {{"steps", StepsJson(second)}}},
            {"common", first.steps.back().formula}};
}

// Every solution starts with the variables in the notation and the truth vector. Each section then
// adds its key only when the solution holds it: the Karnaugh map only when shown, and the law
// chain only when ok, aimed at the minimal DNF.
TJson SolutionJson(const TSolution& s, TNotation notation) {
    const TWriter writer(notation);
    ordered_json j;
    ordered_json names = ordered_json::array();
    for (const auto& name : s.variables) names.push_back(writer.Text(name));
    j["variables"] = std::move(names);
    j["vector"] = s.vector;
    if (s.sdnf) j["sdnf"] = writer.Perfect(*s.sdnf);
    if (s.sknf) j["sknf"] = writer.Perfect(*s.sknf);
    if (s.zhegalkin) j["zhegalkin"] = writer.Zhegalkin(*s.zhegalkin);
    if (s.dual) j["dual"] = writer.Dual(*s.dual);
    if (s.post) j["post"] = writer.Post(*s.post);
    if (s.dnf) j["dnf"] = writer.Minimize(*s.dnf);
    if (s.cnf) j["cnf"] = writer.Minimize(*s.cnf);
    if (s.karnaugh && s.karnaugh->shown) j["karnaugh"] = writer.Karnaugh(*s.karnaugh);
    if (s.laws && s.laws->ok) j["laws"] = LawChainJson(*s.laws, TLawTarget::MinimalDnf);
    return j;
}

TJson SolutionJson(const TWorkedSolution& worked, TNotation notation) {
    ordered_json j = SolutionJson(worked.solution, notation);
    // The table goes in only when its section was asked for, a table exists and it has at most
    // kSolutionTableVars variables; otherwise the plain solution is returned.
    const bool shown = std::find(worked.sections.begin(), worked.sections.end(), TSection::Table) !=
                           worked.sections.end() &&
                       worked.table && worked.table->VarCount() <= kSolutionTableVars;
    if (!shown) return j;
    const TTruthTable& table = *worked.table;
    // Each part column is read once as a string of one digit per row, over all rows from 0. Its
    // header arrives in the engine's code page, so it is made UTF-8 before the notation.
    const size_t partCount = worked.parts ? worked.parts->Count() : 0;
    ordered_json headers = ordered_json::array();
    std::vector<std::string> partDigits;
    for (size_t c = 0; c < partCount; ++c) {
        headers.push_back(InNotation(Cp1251ToUtf8(worked.parts->Header(c)), notation));
        partDigits.push_back(worked.parts->Digits(c, 0, table.RowCount()));
    }
    ordered_json rows = ordered_json::array();
    // Row r is written as set r and row r + 1. Its digits are the variables' digits from variable
    // 1 on, and F is a number, or the string "-" for a free row.
    for (int32_t r = 0; r < table.RowCount(); ++r) {
        std::string digits;
        for (int v = 1; v <= table.VarCount(); ++v) digits += table.VarDigit(r, v);
        ordered_json parts = ordered_json::array();
        for (const auto& column : partDigits)
            parts.push_back(Digit(column[static_cast<size_t>(r)]));
        const char value = table.Value(r);
        rows.push_back({{"row", r + 1},
                        {"set", r},
                        {"digits", std::move(digits)},
                        {"parts", std::move(parts)},
                        {"F", value == '-' ? ordered_json("-") : Digit(value)}});
    }
    // Beside the vector, where a reader of the table looks first.
    ordered_json ordered;
    // An ordered object only appends new keys, so every key is moved into a fresh object and the
    // table is placed right after "vector", which the plain solution always writes second.
    for (auto& [key, value] : j.items()) {
        ordered[key] = std::move(value);
        if (key == "vector")
            ordered["table"] = {{"parts", std::move(headers)}, {"rows", std::move(rows)}};
    }
    return ordered;
}

}  // namespace tavrel::writers
