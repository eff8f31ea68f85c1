// The sets of a task given by Σ and Π numbers come back as the same
// numbers, counted from 0, in every section of the solution, in every
// format, and in the JSON's "set" and "sets" beside the old rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;
using TSets = std::vector<int64_t>;

struct TTask {
    std::vector<std::string> args;
    int vars;
    TSets ones, zeros, free;  // every set of the table in one of them
};

// Each written out by hand from its numbers.
const TTask kTasks[] = {
    {{"--minterms=0,1,2,5"}, 3, {0, 1, 2, 5}, {3, 4, 6, 7}, {}},
    {{"--minterms=0,1,2,5", "--dont-care=7"}, 3, {0, 1, 2, 5}, {3, 4, 6}, {7}},
    {{"--maxterms=3,4,6"}, 3, {0, 1, 2, 5, 7}, {3, 4, 6}, {}},
    {{"--minterms=1,6,9,14", "--vars=*A,*B,*C,*D"},
     4,
     {1, 6, 9, 14},
     {0, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 15},
     {}},
    {{"--minterms=5", "--vars=*A,*B,*C"}, 3, {5}, {0, 1, 2, 3, 4, 6, 7}, {}},
    {{"--maxterms=0,7,12,15", "--dont-care=2,5"},
     4,
     {1, 3, 4, 6, 8, 9, 10, 11, 13, 14},
     {0, 7, 12, 15},
     {2, 5}},
    {{"--minterms=3,12,21,30,33,47,50,63"}, 6, {3, 12, 21, 30, 33, 47, 50, 63}, {}, {}},
    {{"--minterms=0"}, 1, {0}, {1}, {}},
    {{"--maxterms=1", "--dont-care=0"}, 1, {}, {1}, {0}},
};

// The sets where F = 0: the task's own list where it gives one.
TSets Complement(const TTask& t) {
    TSets zeros;
    const auto in = [](const TSets& sets, int64_t k) {
        return std::find(sets.begin(), sets.end(), k) != sets.end();
    };
    for (int64_t k = 0; k < (int64_t{1} << t.vars); ++k)
        if (!in(t.ones, k) && !in(t.free, k)) zeros.push_back(k);
    if (!t.zeros.empty()) {
        EXPECT_EQ(zeros, t.zeros);
    }
    return zeros;
}

int64_t Binary(const std::string& digits) {
    int64_t value = 0;
    for (char d : digits) value = value * 2 + (d - '0');
    return value;
}

TSets Numbers(const std::string& list) {
    TSets numbers;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) numbers.push_back(std::stoll(item));
    return numbers;
}

std::string Solve(const TTask& t, const std::string& format, const std::string& sections = "") {
    std::vector<std::string> args{sections.empty() ? "--solve" : "--solve=" + sections,
                                  "--format=" + format};
    args.insert(args.end(), t.args.begin(), t.args.end());
    const TRun r = RunTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// The list after "Наборы, где F = 1:", in its singular and empty forms too.
TSets ListedSets(const std::string& text, const std::string& what) {
    const std::regex many("Набор(?:ы)?, где F = " + what + ": ([0-9, \n]+)\\.");
    std::smatch m;
    if (std::regex_search(text, m, many)) return Numbers(m[1]);
    EXPECT_NE(text.find("Наборов, где F = " + what + ", нет."), std::string::npos) << text;
    return {};
}

TSets FreeSets(const std::string& text) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex("Свобод(?:ный набор|ные наборы): ([0-9, \n]+)\\.")))
        return Numbers(m[1]);
    return {};
}

// Every set named with its digits, "5 (101)", names them right. A map's
// cells, "1 (1,2)", are values marked with their groups, not sets.
void ExpectNamedSetsAgree(std::string text, int vars) {
    if (const size_t map = text.find("Карта Карно"); map != std::string::npos)
        text.erase(map, text.find("Минимальн", map) - map);
    const std::regex named("([0-9]+) \\(([01]+)\\)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named);
         it != std::sregex_iterator(); ++it) {
        const std::string digits = (*it)[2];
        EXPECT_EQ(static_cast<int>(digits.size()), vars) << it->str();
        EXPECT_EQ(std::stoll((*it)[1]), Binary(digits)) << it->str();
    }
}

// The part of a text from a heading to the next heading, or to the end.
std::string Section(const std::string& text, const std::string& heading, const std::string& next) {
    const size_t from = text.find(heading);
    if (from == std::string::npos) return {};
    const size_t to = text.find(next, from + heading.size());
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Each line of the table: its numbers and digits, in order, markup gone.
std::vector<std::vector<std::string>> Cells(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(std::regex_replace(table, std::regex("<[^>]*>"), " "));
    const std::regex cell("(^|[ |&])([0-9]+|-)(?=$|[ |&\\\\])");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), cell);
             it != std::sregex_iterator(); ++it)
            cells.push_back((*it)[2]);
        if (!cells.empty()) rows.push_back(std::move(cells));
    }
    return rows;
}

// The truth table's first column numbers each set by its digits, from 0,
// and F there is the task's.
void ExpectTableNumbersSets(const TTask& t, const std::string& table) {
    ASSERT_NE(table.find("набора"), std::string::npos) << table;
    // The table ends at the first blank line of a text.
    const std::string lines = table.substr(table.find("набора"));
    const auto rows = Cells(lines.substr(0, lines.find("\n\n")));
    ASSERT_EQ(rows.size(), size_t{1} << t.vars) << table;
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& row = rows[k];
        ASSERT_EQ(row.size(), static_cast<size_t>(t.vars) + 2) << table;
        std::string digits;
        for (int v = 1; v <= t.vars; ++v) digits += row[static_cast<size_t>(v)];
        EXPECT_EQ(std::stoll(row[0]), Binary(digits)) << table;
        EXPECT_EQ(std::stoll(row[0]), static_cast<int64_t>(k));
        const auto in = [&](const TSets& sets) {
            return std::find(sets.begin(), sets.end(), static_cast<int64_t>(k)) != sets.end();
        };
        EXPECT_EQ(row.back(), in(t.ones) ? "1" : in(t.free) ? "-" : "0") << table;
    }
}

TEST(SetsCli, TextAndMarkdownNameTheTasksNumbers) {
    for (const TTask& t : kTasks) {
        SCOPED_TRACE(t.args.front());
        const TSets zeros = Complement(t);
        for (const std::string format : {"text", "markdown"}) {
            SCOPED_TRACE(format);
            const std::string text = Solve(t, format);
            const std::string dnf = Section(text, "Минимальная ДНФ", "Минимальная КНФ");
            const std::string cnf = Section(text, "Минимальная КНФ", "Карта Карно");
            EXPECT_EQ(ListedSets(dnf, "1"), t.ones);
            EXPECT_EQ(ListedSets(cnf, "0"), zeros);
            EXPECT_EQ(FreeSets(dnf), t.free);
            EXPECT_EQ(FreeSets(cnf), t.free);
            ExpectNamedSetsAgree(text, t.vars);
            if (t.vars <= 6) ExpectTableNumbersSets(t, Section(text, "Таблица истинности", "СДНФ"));
            if (!t.free.empty()) continue;
            // The perfect forms' tables: a set a line, its number first.
            for (const auto& [heading, next, sets] :
                 {std::tuple{"СДНФ", "СКНФ", t.ones}, std::tuple{"СКНФ", "Полином", zeros}}) {
                TSets listed;
                for (const auto& row :
                     Cells(Section(Section(text, heading, next), "№ набора", ":")))
                    listed.push_back(std::stoll(row[0]));
                EXPECT_EQ(listed, sets) << heading;
            }
        }
    }
}

TEST(SetsCli, HtmlAndLatexTablesNumberTheSets) {
    for (const TTask& t : kTasks) {
        SCOPED_TRACE(t.args.front());
        ExpectTableNumbersSets(t, Section(Solve(t, "html", "table"), "<table>", "</table>"));
        ExpectTableNumbersSets(
            t, Section(Solve(t, "latex", "table"), "\\textnumero{} набора", "\\end{longtable}"));
    }
}

// Every "set" beside a "row", "sets" beside "rows", and digits beside
// either, wherever they are.
int CheckSetsBesideRows(const json& j) {
    int found = 0;
    if (j.is_object()) {
        if (j.contains("row")) {
            EXPECT_EQ(j.at("set"), j.at("row").get<int64_t>() - 1) << j;
            if (j.contains("digits")) {
                EXPECT_EQ(j.at("set").get<int64_t>(), Binary(j.at("digits"))) << j;
            }
            ++found;
        }
        for (const char* key : {"rows", "covers", "dont_care", "left_by_core"}) {
            if (!j.contains(key) || !j.at(key).is_array()) continue;
            const std::string beside =
                std::string(key) == "rows" ? "sets" : key + std::string("_sets");
            const json& rows = j.at(key);
            // The perfect forms' rows are objects, each with its own set.
            if (!rows.empty() && !rows[0].is_number()) continue;
            EXPECT_EQ(j.at(beside).size(), rows.size()) << j;
            if (j.at(beside).size() != rows.size()) continue;
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(j.at(beside)[i], rows[i].get<int64_t>() - 1) << j;
            ++found;
        }
    }
    if (j.is_structured())
        for (const auto& item : j) found += CheckSetsBesideRows(item);
    return found;
}

TSets SetsOf(const json& rows) {
    TSets sets;
    for (const auto& r : rows) sets.push_back(r.at("set"));
    return sets;
}

TEST(SetsCli, JsonSetsAreTheTasksNumbers) {
    for (const TTask& t : kTasks) {
        SCOPED_TRACE(t.args.front());
        const TSets zeros = Complement(t);
        const json j = json::parse(Solve(t, "json"));
        EXPECT_EQ(j["dnf"]["sets"].get<TSets>(), t.ones);
        EXPECT_EQ(j["cnf"]["sets"].get<TSets>(), zeros);
        EXPECT_EQ(j["dnf"]["dont_care_sets"].get<TSets>(), t.free);
        EXPECT_EQ(j["cnf"]["dont_care_sets"].get<TSets>(), t.free);
        // Stage 0 holds each set to cover or free once, by its digits.
        std::set<int64_t> staged;
        for (const auto& term : j["dnf"]["stages"][0]) {
            ASSERT_EQ(term["sets"].size(), 1u);
            EXPECT_EQ(term["sets"][0].get<int64_t>(), Binary(term["digits"]));
            staged.insert(term["sets"][0].get<int64_t>());
        }
        std::set<int64_t> wanted(t.ones.begin(), t.ones.end());
        wanted.insert(t.free.begin(), t.free.end());
        if (!t.ones.empty()) {
            EXPECT_EQ(staged, wanted);
        }
        if (j.contains("karnaugh")) {
            std::set<int64_t> grouped;
            for (const auto& g : j["karnaugh"]["groups"])
                for (const auto& s : g["sets"]) grouped.insert(s.get<int64_t>());
            for (int64_t one : t.ones) EXPECT_TRUE(grouped.count(one)) << one;
            for (int64_t s : grouped) EXPECT_TRUE(wanted.count(s)) << s;
        }
        EXPECT_GT(CheckSetsBesideRows(j), 4);
        if (!t.free.empty()) continue;
        EXPECT_EQ(SetsOf(j["sdnf"]["rows"]), t.ones);
        EXPECT_EQ(SetsOf(j["sknf"]["rows"]), zeros);
        EXPECT_EQ(j["post"]["T0"]["set"], 0);
        EXPECT_EQ(j["post"]["T1"]["set"], (1 << t.vars) - 1);
    }
}

// The report names its witnesses as sets too, and its JSON gives them
// beside the old rows.
TEST(SetsCli, SummaryNamesWitnessSets) {
    for (const TTask& t : kTasks) {
        if (!t.free.empty()) continue;
        SCOPED_TRACE(t.args.front());
        std::vector<std::string> args{"--summary"};
        args.insert(args.end(), t.args.begin(), t.args.end());
        const TRun text = RunTool(args);
        ASSERT_EQ(text.status, 0) << text.err;
        ExpectNamedSetsAgree(text.out, t.vars);
        if (!t.ones.empty() && t.ones.front() == 0) {
            EXPECT_NE(text.out.find("нет: на наборе 0 (" + std::string(t.vars, '0') + ") F = 1"),
                      std::string::npos)
                << text.out;
        }
        args.push_back("--format=json");
        const TRun r = RunTool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.out);
        int witnesses = 0;
        for (const char* c : {"T0", "T1", "S", "M"}) {
            const json& post = j["post"][c];
            if (post["holds"]) continue;
            ++witnesses;
            ASSERT_EQ(post["witness_sets"].size(), post["witness"].size());
            for (size_t i = 0; i < post["witness"].size(); ++i)
                EXPECT_EQ(post["witness_sets"][i], post["witness"][i].get<int64_t>() - 1);
        }
        for (const auto& e : j["essential"]) {
            ++witnesses;
            const TSets sets = e["witness_sets"];
            EXPECT_EQ(sets, (TSets{e["witness"][0].get<int64_t>() - 1,
                                   e["witness"][1].get<int64_t>() - 1}));
            // The two sets differ in one digit.
            EXPECT_EQ(__builtin_popcountll(static_cast<uint64_t>(sets[0] ^ sets[1])), 1);
        }
        EXPECT_GT(witnesses, 0);
    }
}

}  // namespace
