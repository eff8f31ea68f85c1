// The documents read back by parsers that are not ours: HTML by libxml2's
// xmllint, Markdown by cmark-gfm and its HTML by xmllint, LaTeX compiled by
// pdflatex and read back by pdftotext. Two solutions worked by hand: a
// function of three variables with a free row, whose cubes run to "---",
// and a formula whose names hold what each format treats as markup; and
// that formula's chain of laws. A tool that is missing fails the test.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "writers/LawsText.h"
#include "writers/SolutionText.h"

namespace tavrel::writers {
namespace {

using namespace tavrel::analysis;
namespace fs = std::filesystem;

using TTable = std::vector<std::vector<std::string>>;  // the header row first

const std::string kApart = "\uE000";
// The sets as the document numbers them, from 0; the working keeps rows
// from 1.
const std::string kAll = "0, 1, 2, 3, 4, 5, 6, 7";

// F = 1 but in its last row, which is free: every cube of three digits
// merges on to "---", which alone is the minimal ДНФ, TRUE.
struct TFreeRow {
    TSolution solution;
    std::vector<TTable> tables;  // in the document's order
};
TFreeRow FreeRow() {
    TFreeRow f;
    TSolution& s = f.solution;
    s.variables = {"*X", "*Y", "*Z"};
    s.vector = "1111111-";
    s.needDefined = {TSection::Sdnf, TSection::Zhegalkin};
    TMinimizeWorking w;
    w.rows = {1, 2, 3, 4, 5, 6, 7};
    w.dontCare = {8};
    // Every cube with k dashes, by its count of ones, then 0 < 1 < "-".
    for (int dashes = 0; dashes <= 3; ++dashes) {
        std::vector<std::pair<std::string, std::vector<int64_t>>> cubes;
        for (int code = 0; code < 27; ++code) {
            std::string digits;
            for (int c = code, i = 0; i < 3; ++i, c /= 3)
                digits.insert(digits.begin(), "01-"[c % 3]);
            if (std::count(digits.begin(), digits.end(), '-') != dashes) continue;
            std::vector<int64_t> rows;
            for (int row = 0; row < 8; ++row) {
                bool in = true;
                for (int i = 0; i < 3; ++i)
                    in = in && (digits[i] == '-' || digits[i] - '0' == ((row >> (2 - i)) & 1));
                if (in) rows.push_back(row + 1);
            }
            cubes.emplace_back(digits, rows);
        }
        const auto key = [](const std::string& d) {
            std::string k(1, static_cast<char>('0' + std::count(d.begin(), d.end(), '1')));
            for (char c : d) k += c == '-' ? '2' : c;
            return k;
        };
        std::sort(cubes.begin(), cubes.end(),
                  [&](const auto& a, const auto& b) { return key(a.first) < key(b.first); });
        w.stages.emplace_back();
        TTable table{{"Единиц", "Набор", "№ наборов", "Склейка"}};
        for (const auto& [digits, rows] : cubes) {
            w.stages.back().push_back({digits, rows, dashes < 3});
            std::string list;
            for (int64_t r : rows) list += (list.empty() ? "" : ", ") + std::to_string(r - 1);
            table.push_back(
                {std::string(1, key(digits)[0]), digits, list, dashes < 3 ? "склеен" : ""});
        }
        f.tables.push_back(table);
    }
    const std::vector<int64_t> seven{1, 2, 3, 4, 5, 6, 7};
    w.primes = {{"---", {1, 2, 3, 4, 5, 6, 7, 8}, "TRUE", {}, seven, 0}};
    w.essential = {{0, 1, seven}};
    w.minimal = {{{0}, "TRUE", 0}};
    s.dnf = w;
    f.tables.push_back({{"№", "Набор", "№ наборов", "Конъюнкция"}, {"P1", "---", kAll, "TRUE"}});
    // The chart: the core's one prime, a cross under each row to cover.
    TTable chart{{""}, {"P1*"}};
    for (int set = 0; set < 7; ++set)
        chart[0].push_back(std::to_string(set)), chart[1].push_back("×");
    f.tables.push_back(chart);
    f.tables.push_back({{"Импликанта", "Только она покрывает", "Терм"},
                        {"P1", "наборы 0, 1, 2, 3, 4, 5, 6", "TRUE"}});
    TKarnaughWorking k;
    k.shown = true;
    k.rowLabels = {"0", "1"};
    k.colLabels = {"00", "01", "11", "10"};
    k.rowVars = "*X";
    k.colVars = "*Y *Z";
    k.maps = {
        {"", {"1", "1", "1", "1", "1", "1", "-", "1"}, {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}}}};
    k.groups = {{"TRUE", "---", {1, 2, 3, 4, 5, 6, 7, 8}, {{0, 0, 0, 2, 4}}}};
    k.forms = {{"TRUE", 0, {"---"}}};
    s.karnaugh = k;
    f.tables.push_back({{"", "00", "01", "11", "10"},
                        {"0", "1 (1)", "1 (1)", "1 (1)", "1 (1)"},
                        {"1", "1 (1)", "1 (1)", "- (1)", "1 (1)"}});
    f.tables.push_back({{"№", "Терм", "Набор", "№ наборов"}, {"1", "TRUE", "---", kAll}});
    return f;
}

// A | B, C_D--E and F`G<B>&AMP;%: a table's bar, emphasis, a TeX dash, a
// code span's fence, a tag, a reference and a TeX comment.
const std::string kA = "*A|B", kC = "*C_D--E", kF = "*F`G<B>&AMP;%";
const std::string kExpression = kA + " OR NOT (NOT " + kC + " OR " + kF + ")";
// F = A OR (C AND NOT F): 00101111, worked by hand.
const std::vector<std::string> kTriangleLines = {
    "0 0 1 0 1 1 1 1", " 0 1 1 1 0 0 0", "  1 0 0 1 0 0", "   1 0 1 1 0",
    "    1 1 0 1",     "     0 1 1",     "      1 0",     "       1"};

TLawChain Chain() {
    TLawChain chain;
    chain.ok = true;
    chain.steps = {{kExpression, "", 0},
                   {kA + " OR NOT NOT " + kC + " AND NOT " + kF, "de_morgan", 1},
                   {kA + " OR " + kC + " AND NOT " + kF, "double_negation", 1}};
    chain.literals = 3;
    return chain;
}

struct TNames {
    TWorkedSolution worked;
    std::vector<TTable> tables;
};
TNames Names() {
    TNames n;
    TSolution& s = n.worked.solution;
    s.variables = {kA, kC, kF};
    s.vector = "00101111";
    TZhegalkinWorking z;
    z.triangle = {"00101111", "0111000", "100100", "10110", "1101", "011", "10", "1"};
    const std::string cf = kC + "·" + kF, ac = kA + "·" + kC, acf = ac + "·" + kF;
    z.monomials = {{3, "010", kC}, {4, "011", cf}, {5, "100", kA}, {7, "110", ac}, {8, "111", acf}};
    z.polynomial = kC + " ⊕ " + cf + " ⊕ " + kA + " ⊕ " + ac + " ⊕ " + acf;
    s.zhegalkin = z;
    TKarnaughWorking k;
    k.shown = true;
    k.rowLabels = {"0", "1"};
    k.colLabels = {"00", "01", "11", "10"};
    k.rowVars = kA;
    k.colVars = kC + " " + kF;
    k.maps = {
        {"", {"0", "0", "0", "1", "1", "1", "1", "1"}, {{}, {}, {}, {2}, {1}, {1}, {1}, {1, 2}}}};
    const std::string group = kC + " AND NOT " + kF;
    k.groups = {{kA, "1--", {5, 6, 7, 8}, {{0, 1, 0, 1, 4}}},
                {group, "-10", {3, 7}, {{0, 0, 3, 2, 1}}}};
    k.forms = {{kA + " OR " + group, 3, {"1--", "-10"}}};
    s.karnaugh = k;
    s.laws = Chain();
    n.worked.sections = {TSection::Table, TSection::Zhegalkin, TSection::Karnaugh, TSection::Laws};
    const TBuildOutcome built = ComputeTruthTable(Cp1251FromUtf8(kExpression));
    n.worked.table = built.Table;
    TTable truth{{"№ набора", kA, kC, kF, "F"}};
    for (int row = 0; row < 8; ++row)
        truth.push_back({std::to_string(row), std::to_string(row >> 2 & 1),
                         std::to_string(row >> 1 & 1), std::to_string(row & 1),
                         std::string(1, s.vector[static_cast<size_t>(row)])});
    n.tables = {truth,
                {{"№ набора", "Набор", "Одночлен"},
                 {"2", "010", kC},
                 {"3", "011", cf},
                 {"4", "100", kA},
                 {"6", "110", ac},
                 {"7", "111", acf}},
                {{"", "00", "01", "11", "10"},
                 {"0", "0", "0", "0", "1 (2)"},
                 {"1", "1 (1)", "1 (1)", "1 (1)", "1 (1,2)"}},
                {{"№", "Терм", "Набор", "№ наборов"},
                 {"1", kA, "1--", "4, 5, 6, 7"},
                 {"2", group, "-10", "2, 6"}}};
    return n;
}

std::string Solution(const TWorkedSolution& worked, TDocumentFormat format) {
    std::string text;
    TOutput out([&](const char* data, size_t size) {
        text.append(data, size);
        return static_cast<ssize_t>(size);
    });
    WriteSolution(worked, TNotation::Words, format, out);
    out.Flush();
    return text;
}

class TDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavrel-documents-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Put(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    // The command's standard output; a failure when it does not exit 0, as
    // when the tool is not installed.
    static std::string Run(const std::string& command) {
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run: " << command;
            return out;
        }
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << command << "\nexit " << status << "\n"
            << out;
        return out;
    }
    static std::string Quoted(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    // An XPath 1.0 string over the page as libxml2's HTML parser reads it.
    static std::string XPath(const fs::path& page, const std::string& expression) {
        std::string out = Run("xmllint --html --xpath " + Quoted(expression) + " " +
                              Quoted(page.string()) + " 2>/dev/null");
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // Many strings in one run, apart by a character no document holds: a
    // private-use one, since XPath takes no control character.
    static std::vector<std::string> XPaths(const fs::path& page,
                                           const std::vector<std::string>& expressions) {
        if (expressions.empty()) return {};
        std::string all = "concat(''";
        for (const auto& e : expressions) all += ", " + e + ", '" + kApart + "'";
        const std::string joined = XPath(page, all + ")");
        std::vector<std::string> parts;
        for (size_t at = 0, next; (next = joined.find(kApart, at)) != std::string::npos;
             at = next + kApart.size())
            parts.push_back(joined.substr(at, next - at));
        return parts;
    }
    // Every table of the page, a row of cells' texts each.
    static std::vector<TTable> Tables(const fs::path& page) {
        const int count = std::stoi(XPath(page, "count(//table)"));
        std::vector<std::string> rowsOf, cellsOf, texts;
        for (int t = 1; t <= count; ++t)
            rowsOf.push_back("count((//table)[" + std::to_string(t) + "]//tr)");
        const auto rows = XPaths(page, rowsOf);
        std::vector<std::string> rowPaths;
        for (int t = 1; t <= count; ++t)
            for (int r = 1; r <= std::stoi(rows[static_cast<size_t>(t - 1)]); ++r)
                rowPaths.push_back("((//table)[" + std::to_string(t) + "]//tr)[" +
                                   std::to_string(r) + "]");
        for (const auto& row : rowPaths) cellsOf.push_back("count(" + row + "/*)");
        const auto cells = XPaths(page, cellsOf);
        for (size_t r = 0; r < rowPaths.size(); ++r)
            for (int c = 1; c <= std::stoi(cells[r]); ++c)
                texts.push_back("string(" + rowPaths[r] + "/*[" + std::to_string(c) + "])");
        const auto text = XPaths(page, texts);
        std::vector<TTable> tables;
        size_t row = 0, at = 0;
        for (int t = 0; t < count; ++t) {
            tables.emplace_back();
            for (int r = 0; r < std::stoi(rows[static_cast<size_t>(t)]); ++r, ++row) {
                const auto n = static_cast<size_t>(std::stoi(cells[row]));
                tables.back().emplace_back(text.begin() + static_cast<std::ptrdiff_t>(at),
                                           text.begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
            }
        }
        return tables;
    }
    // The Markdown as cmark-gfm writes it in HTML, a page for xmllint.
    fs::path MarkdownPage(const std::string& name, const std::string& markdown) const {
        const fs::path md = Put(name + ".md", markdown);
        return Put(name + ".html",
                   "<meta charset=\"utf-8\">\n" + Run("cmark-gfm -e table " + Quoted(md.string())));
    }
    // The words of the LaTeX document as pdftotext reads its PDF, lines
    // laid out as printed.
    std::string Printed(const std::string& name, const std::string& latex) const {
        Put(name + ".tex", latex);
        Run("cd " + Quoted(dir_.string()) +
            " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " + name +
            ".tex >/dev/null 2>&1");
        return Run("pdftotext -layout -enc UTF-8 " + Quoted((dir_ / (name + ".pdf")).string()) +
                   " -");
    }
    static std::set<std::string> Words(const std::string& text) {
        std::istringstream in(text);
        std::set<std::string> words;
        for (std::string w; in >> w;) words.insert(w);
        return words;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

TEST_F(TDocuments, FreeRowCubesAreReadAsWritten) {
    const TFreeRow f = FreeRow();
    const TWorkedSolution worked{
        {TSection::Sdnf, TSection::Zhegalkin, TSection::Dnf, TSection::Karnaugh},
        f.solution,
        nullptr,
        nullptr};
    EXPECT_EQ(Tables(Put("free.html", Solution(worked, TDocumentFormat::Html))), f.tables);
    EXPECT_EQ(Tables(MarkdownPage("free", Solution(worked, TDocumentFormat::Markdown))), f.tables);
    // Every cube a word of its own, "--" and "---" as hyphens.
    const auto printed = Words(Printed("free", Solution(worked, TDocumentFormat::Latex)));
    const auto text = Words(Solution(worked, TDocumentFormat::Text));
    for (const auto& stage : f.solution.dnf->stages)
        for (const auto& cube : stage) {
            EXPECT_TRUE(printed.count(cube.digits)) << cube.digits;
            EXPECT_TRUE(text.count(cube.digits)) << cube.digits;
        }
    // The chart's marked prime and its crosses, printed as set.
    for (const std::string word : {"P1*", "×"}) {
        EXPECT_TRUE(printed.count(word)) << word;
        EXPECT_TRUE(text.count(word)) << word;
    }
}

TEST_F(TDocuments, NamesAndTheTriangleAreReadAsWritten) {
    const TNames n = Names();
    ASSERT_TRUE(n.worked.table);
    const fs::path html = Put("names.html", Solution(n.worked, TDocumentFormat::Html));
    EXPECT_EQ(Tables(html), n.tables);
    std::string triangle;
    for (const auto& line : kTriangleLines) triangle += (triangle.empty() ? "" : "\n") + line;
    EXPECT_EQ(XPath(html, "string((//pre)[1])"), triangle);
    // The title names each variable, and the chain's formulas are paragraphs.
    const std::string title = XPath(html, "string((//p)[1])");
    for (const auto& name : {kA, kC, kF}) EXPECT_NE(title.find(name), std::string::npos) << title;
    EXPECT_EQ(XPath(html, "string((//h2)[last()]/following-sibling::p[1])"), kExpression);

    const fs::path md = MarkdownPage("names", Solution(n.worked, TDocumentFormat::Markdown));
    EXPECT_EQ(Tables(md), n.tables);
    EXPECT_EQ(XPath(md, "string((//pre)[1])"), triangle + "\n");
    EXPECT_EQ(XPath(md, "string((//h2)[last()]/following-sibling::p[1])"), kExpression);

    // The names in symbols, without their "*", and the triangle's lines.
    const std::string printed = Printed("names", Solution(n.worked, TDocumentFormat::Latex));
    for (const auto& name : {kA, kC, kF})
        EXPECT_NE(printed.find(name.substr(1)), std::string::npos) << name << "\n" << printed;
    std::vector<std::string> lines;
    for (auto line : Lines(printed)) {
        line.erase(0, line.find_first_not_of(' '));
        lines.push_back(line);
    }
    const std::vector<std::string> text = Lines(Solution(n.worked, TDocumentFormat::Text));
    for (const auto& line : kTriangleLines) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line.substr(line.find_first_not_of(' '))),
                  lines.end())
            << line;
        EXPECT_NE(std::find(text.begin(), text.end(), line), text.end()) << line;
    }
}

TEST_F(TDocuments, ChainOfLawsIsReadAsWritten) {
    const TLawChain chain = Chain();
    const std::vector<std::string> notes = {"закон де Моргана", "закон двойного отрицания"};
    const auto document = [&](TDocumentFormat format) {
        return LawChainDocument(chain, TLawTarget::MinimalDnf, format);
    };
    const std::string closing = "Получена минимальная ДНФ, литералов в ней: 3.";
    const fs::path html = Put("laws.html", document(TDocumentFormat::Html));
    EXPECT_EQ(Tables(html),
              (std::vector<TTable>{{{chain.steps[0].formula, ""},
                                    {"= " + chain.steps[1].formula, "(" + notes[0] + ")"},
                                    {"= " + chain.steps[2].formula, "(" + notes[1] + ")"}}}));
    EXPECT_EQ(XPath(html, "string(//title)"), "Упрощение по законам");
    EXPECT_EQ(XPath(html, "string(//p)"), closing);

    const fs::path md = MarkdownPage("laws", document(TDocumentFormat::Markdown));
    EXPECT_EQ(XPaths(md, {"string((//li)[1])", "string((//li)[2])", "string((//li)[3])",
                          "count(//li)", "string(//p)"}),
              (std::vector<std::string>{
                  chain.steps[0].formula, "= " + chain.steps[1].formula + " — " + notes[0],
                  "= " + chain.steps[2].formula + " — " + notes[1], "3", closing}));

    // The names, and the Russian words as they are printed: the cmap
    // package and the scalable fonts let pdftotext name each letter.
    const std::string printed = Printed("laws", document(TDocumentFormat::Latex));
    for (const auto& name : {kA, kC, kF})
        EXPECT_NE(printed.find(name.substr(1)), std::string::npos) << name << "\n" << printed;
    for (const std::string words : {"Упрощение по законам", "закон де Моргана", "литералов в ней"})
        EXPECT_NE(printed.find(words), std::string::npos) << words << "\n" << printed;
}

}  // namespace
}  // namespace tavrel::writers
