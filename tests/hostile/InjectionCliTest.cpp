// Names that try to get out of their place in an output, each output read
// back by a reader that is not ours: Markdown by cmark-gfm, which must find
// no element the writers never write and every table row whole; CSV and
// TSV by Python's csv module, which must find each row's cells and a name
// that would start a formula set as text; and the terminal's text, which
// must hold no raw control, direction mark or character of no width. A
// reader that is missing fails the test: scripts/test installs them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
namespace fs = std::filesystem;

struct TReadBack {
    int status = -1;
    std::string out;
};

// The reader's output for the text, given it as a file.
TReadBack ReadBack(const std::string& command, const std::string& text) {
    const fs::path file =
        fs::temp_directory_path() / ("tavrel-injection-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << text;
    TReadBack read;
    FILE* pipe = popen((command + " '" + file.string() + "' 2>&1").c_str(), "r");
    if (!pipe) return read;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) read.out.append(buf, n);
    const int status = pclose(pipe);
    read.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(file);
    return read;
}

// ---------------------------------------------------------------- Markdown

// The elements cmark-gfm makes of what the writers write; any other came
// from a name.
const std::set<std::string> kMarkdownElements = {
    "h1", "h2", "p", "table", "thead", "tbody", "tr", "th", "td", "code", "pre", "ol", "ul", "li"};

struct TMarkdownCase {
    const char* name;
    std::vector<std::string> args;
    std::string shown;  // what a cell or code span must show, as cmark-gfm escapes it
};

class MarkdownInjection : public testing::TestWithParam<TMarkdownCase> {};

TEST_P(MarkdownInjection, ReadsBackWithNoElementOfTheNameAndWholeRows) {
    const auto& c = GetParam();
    const TRun run = RunTool(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    const TReadBack html = ReadBack("cmark-gfm --extension table", run.out);
    ASSERT_EQ(html.status, 0) << "cmark-gfm: " << html.out;
    const std::regex tag("</?([A-Za-z][A-Za-z0-9]*)");
    for (std::sregex_iterator i(html.out.begin(), html.out.end(), tag), end; i != end; ++i) {
        std::string name = (*i)[1];
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(kMarkdownElements.count(name)) << "<" << name << "> in\n" << html.out;
    }
    // Every row of a table has as many cells as its header.
    std::istringstream lines(html.out);
    size_t header = 0, cells = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line == "<thead>") header = 0;
        if (line == "<tr>") cells = 0;
        const bool th = line.starts_with("<th>") || line.starts_with("<th "),
                   td = line.starts_with("<td>") || line.starts_with("<td ");
        header += th;
        cells += th || td;
        if (line == "</tr>") {
            EXPECT_EQ(cells, header) << html.out;
        }
    }
    EXPECT_NE(html.out.find(c.shown), std::string::npos) << c.shown << " not in\n" << html.out;
}

INSTANTIATE_TEST_SUITE_P(
    Names, MarkdownInjection,
    testing::Values(
        TMarkdownCase{"TagInTableHeader",
                      {"--format=markdown", "*<TEXTAREA> OR *B"},
                      "<th>*&lt;TEXTAREA&gt;</th>"},
        TMarkdownCase{"BarInTableHeader", {"--format=markdown", "*A|B OR *C"}, "<th>*A|B</th>"},
        TMarkdownCase{"PartsWithTagAndBar",
                      {"--steps", "--format=markdown", "*<B> OR NOT *A|C"},
                      "<th>NOT *A|C</th>"},
        TMarkdownCase{"BacktickAndTagInCode",
                      {"--solve=sdnf", "--format=markdown", "*`<SVG\tONLOAD=&#97;> OR *B"},
                      "<td><code>*`&lt;SVG^IONLOAD=&amp;#97;&gt; AND *B</code></td>"},
        TMarkdownCase{"BarInCodeInCell",
                      {"--solve=sdnf", "--format=markdown", "*A|B OR *C"},
                      "<td><code>*A|B AND *C</code></td>"},
        TMarkdownCase{"BackslashBeforeBarInCode",
                      {"--solve=dnf", "--format=markdown", "*A\\|B AND *C"},
                      "<code>*A\\|B AND *C</code>"},
        TMarkdownCase{"TagAndStarsInSymbols",
                      {"--solve=karnaugh", "--symbols", "--format=markdown", "*<I>*X OR *Y"},
                      "&lt;I&gt;*X"},
        TMarkdownCase{"TagInChainOfLaws",
                      {"--laws", "--format=markdown", "*<P> OR *<P> AND *Q"},
                      "<code>*&lt;P&gt;</code>"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- CSV, TSV

struct TSheetCase {
    const char* name;
    std::vector<std::string> args;
    size_t row;                      // 0: the header
    std::vector<std::string> cells;  // that row as the reader gives it
};

// Python's csv module gives each row it reads as a line of its cells in
// hexadecimal, which needs no parser of ours.
std::vector<std::vector<std::string>> ReadSheet(const std::string& text, bool tabs) {
    const std::string script =
        std::string(
            "python3 -c 'import csv,sys\n"
            "f=open(sys.argv[1],newline=\"\",encoding=\"utf-8\")\n") +
        (tabs ? "r=csv.reader(f,delimiter=\"\\t\",quoting=csv.QUOTE_NONE)\n"
              : "r=csv.reader(f)\n") +
        "for row in r: print(\" \".join(c.encode().hex() or \"-\" for c in row))'";
    const TReadBack read = ReadBack(script, text);
    EXPECT_EQ(read.status, 0) << "python3: " << read.out;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> row;
        std::istringstream cells(line);
        for (std::string hex; cells >> hex;) {
            std::string cell;
            for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
                cell += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            row.push_back(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

class SheetInjection : public testing::TestWithParam<TSheetCase> {};

TEST_P(SheetInjection, ReadsBackAsTextInWholeRows) {
    const auto& c = GetParam();
    const TRun run = RunTool(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    const bool tabs = std::find(c.args.begin(), c.args.end(), "--format=tsv") != c.args.end();
    const auto rows = ReadSheet(run.out, tabs);
    ASSERT_GT(rows.size(), c.row);
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size()) << run.out;
    EXPECT_EQ(rows[c.row], c.cells) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SheetInjection,
    testing::Values(
        TSheetCase{"FormulaNamesInCsv",
                   {"--symbols", "--format=csv", "*=1 OR *@SUM"},
                   0,
                   {"№", "'=1", "'@SUM", "F"}},
        // A name holding + keeps its star with --symbols, so no formula starts.
        TSheetCase{"SignsInTsv",
                   {"--symbols", "--format=tsv", "*+X OR *-Y OR *=1+2"},
                   0,
                   {"№", "*+X", "'-Y", "*=1+2", "F"}},
        TSheetCase{"PartsInCsv",
                   {"--steps", "--symbols", "--format=csv", "(*-A OR *B) AND *C"},
                   0,
                   {"№", "'-A", "B", "C", "'-A ∨ B", "F"}},
        TSheetCase{"CommaAndQuoteStayOneCell",
                   {"--symbols", "--format=csv", "*=A,\"B OR *C"},
                   0,
                   {"№", "'=A,\"B", "C", "F"}},
        TSheetCase{"NamesInWordsKeepTheirStar",
                   {"--format=csv", "*=1 OR *@2"},
                   0,
                   {"№", "*=1", "*@2", "F"}},
        // A free row's "-" is the tool's own value, already text; the first
        // row's line is made whole, the later ones mended from it.
        TSheetCase{"FreeRowStays", {"--format=csv", "--vector=-110"}, 1, {"1)", "0", "0", "-"}},
        TSheetCase{
            "FreeRowStaysInTsv", {"--format=tsv", "--vector=01-1"}, 3, {"3)", "1", "0", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a terminal

// The first raw byte or character a terminal would act on or not show:
// C0 but a line feed (and the tab of TSV, the CR LF of CSV), DEL, C1, a
// direction mark, a character of no width.
std::string RawControl(const std::string& text, bool tabs, bool crlf) {
    static const std::vector<std::string> kHidden = {
        "\u200B", "\u200C", "\u200D", "\u200E", "\u200F", "\u061C", "\u202A", "\u202B", "\u202C",
        "\u202D", "\u202E", "\u2060", "\u2066", "\u2067", "\u2068", "\u2069", "\uFEFF"};
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        const bool layout = c == '\n' || (tabs && c == '\t') ||
                            (crlf && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if ((c < 0x20 && !layout) || c == 0x7F || c1 || (c >= 0x80 && c <= 0x9F && i == 0) ||
            (c >= 0x80 && c <= 0x9F && static_cast<unsigned char>(text[i - 1]) < 0x80))
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        for (const auto& h : kHidden)
            if (text.compare(i, h.size(), h) == 0) return "a hidden mark at " + std::to_string(i);
    }
    return {};
}

struct TTerminalCase {
    const char* name;
    std::vector<std::string> args;
    std::string out, err;  // what each stream must hold
};

class TerminalInjection : public testing::TestWithParam<TTerminalCase> {};

TEST_P(TerminalInjection, ShowsEveryControlAsAnEscape) {
    const auto& c = GetParam();
    const TRun run = RunTool(c.args);
    const auto given = [&](const char* arg) {
        return std::find(c.args.begin(), c.args.end(), arg) != c.args.end();
    };
    EXPECT_EQ(RawControl(run.out, given("--format=tsv"), given("--format=csv")), "") << run.out;
    EXPECT_EQ(RawControl(run.err, false, false), "") << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Names, TerminalInjection,
    testing::Values(
        TTerminalCase{"EscapeInTable", {"*a\x1b[31mX OR *B"}, "№  *A\\x1b[31MX *B F\n", ""},
        TTerminalCase{"TabInTsv", {"--format=tsv", "*a\tX OR *B"}, "№\t*A\\x09X\t*B", ""},
        TTerminalCase{"EscapeInCsv", {"--format=csv", "*a\x1bX OR *B"}, "№,*A\\x1bX,*B,F", ""},
        TTerminalCase{"TabInSummary", {"--summary", "*a\tX OR *B"}, "2: *A\\x09X, *B\n", ""},
        TTerminalCase{"DelInSolution",
                      {"--solve=dnf",
                       "*A\x7f"
                       "B OR *C"},
                      "F(*A\\x7fB, *C)",
                      ""},
        TTerminalCase{"EscapeInChainOfLaws",
                      {"--laws",
                       "*A\x1b"
                       "B OR *A\x1b"
                       "B AND *C"},
                      "= *A\\x1bB   (",
                      ""},
        TTerminalCase{"EscapeInWorkedRow",
                      {"--explain=1",
                       "*A\x1b"
                       "B OR *C"},
                      "*A\\x1bB = 0",
                      ""},
        TTerminalCase{
            "EscapeInComparison", {"--equiv=*A\x1b", "*B"}, "Переменные: *B, *A\\x1b\n", ""},
        TTerminalCase{"TabInSystem", {"--system", "*A\tX OR *B", "*A"}, "*A\\x09X OR *B\n", ""},
        // The echo's mark stands under the escape the terminal shows.
        TTerminalCase{"EchoOfUnknownWord",
                      {"*a OR \x1b[31m"},
                      "",
                      "    *a OR \\x1b[31m\n          ^^^^^^^^\n"},
        TTerminalCase{
            "EchoAfterATab", {"*a\tb OR xyz"}, "", "    *a\\x09b OR xyz\n               ^^^\n"},
        TTerminalCase{"EchoOfTextbook",
                      {"--notation=textbook", "a \x1b b"},
                      "",
                      "Знак «\\x1b» не относится к книжной записи формул.\n    a \\x1b b\n"
                      "      ^^^^\n"},
        TTerminalCase{"DirectionMarkInExpression", {"*a\u202EX OR *B"}, "", "«U+202E» (U+202E)"},
        TTerminalCase{"DirectionMarkInOption", {"--format=\u2067x"}, "", "«U+2067x»"},
        TTerminalCase{"NoWidthInVars", {"--vars=*A\u200B", "*A"}, "", "«*AU+200B»"},
        TTerminalCase{"C1InOption", {"--only=\u0085"}, "", "«U+0085»"},
        TTerminalCase{"C1ByteInOption",
                      {"--format=\x9b"
                       "31m"},
                      "",
                      "«\\x9b31m»"},
        TTerminalCase{"LineBreakInOption", {"--explain=1\n2", "*A"}, "", "«1\\x0a2»"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
