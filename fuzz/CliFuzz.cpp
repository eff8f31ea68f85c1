// The tool's whole path, from a command line to the bytes it writes. Each
// input is a few arguments, one a line, then a blank line and the text of
// standard input:
//
//     --solve=dnf,karnaugh
//     --format=markdown
//
//     *A AND NOT *B
//
// The run goes through cli::Run as main runs it, and every document and
// message it writes is held to the rules of its format: JSON parses, HTML
// tags nest, Markdown table rows keep the header's cells, LaTeX and CSV
// carry no special character a name smuggled in, no raw control character
// reaches a terminal. A broken rule aborts, so libFuzzer keeps the input.
//
// Each rule is a category; TAVREL_FUZZ_KNOWN=a,b lists the ones known to
// fail, which are then not checked. TAVREL_FUZZ_SHOW=1 prints each input's
// command line as a shell would take it, to replay a finding by hand.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/FunctionInput.h"
#include "cli/Options.h"
#include "cli/Run.h"
#include "cli/Source.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Utf8.h"

namespace tavrel {
namespace {

constexpr size_t kMaxInput = size_t{64} << 10;
constexpr size_t kMaxArgs = 16;
// Tables, summaries and comparisons up to this many variables; solutions
// and chains of laws up to kMaxSolvedVars.
constexpr int kMaxTableVars = 12;
constexpr int kMaxSolvedVars = 8;
// Rows times the expression's length: past this the run would take seconds
// for no new path (every row is evaluated, every part written).
constexpr size_t kRowTextBudget = size_t{1} << 24;

// ---------------------------------------------------------------- categories

enum class TRule {
    Status,          // the exit status and which stream is written fit each other
    Json,            // JSON parses
    Html,            // tags nest, no raw < > & from a name
    MarkdownTable,   // every row of a table has the header's cells
    MarkdownHtml,    // no raw HTML tag outside code
    Latex,           // no special character from a name; braces, $ and & in step
    CsvFormula,      // no CSV or TSV cell a spreadsheet program reads as a formula
    TableShape,      // every CSV and TSV row has the header's cells
    ControlOutput,   // no raw control, direction mark or no-width character on standard output
    ControlMessage,  // nor on standard error
};

constexpr std::array<std::pair<TRule, const char*>, 10> kRuleNames{{
    {TRule::Status, "status"},
    {TRule::Json, "json"},
    {TRule::Html, "html"},
    {TRule::MarkdownTable, "markdown-table"},
    {TRule::MarkdownHtml, "markdown-html"},
    {TRule::Latex, "latex"},
    {TRule::CsvFormula, "csv-formula"},
    {TRule::TableShape, "table-shape"},
    {TRule::ControlOutput, "control-output"},
    {TRule::ControlMessage, "control-message"},
}};

const char* NameOf(TRule rule) {
    for (const auto& [r, name] : kRuleNames)
        if (r == rule) return name;
    return "?";
}

std::set<TRule> KnownToFail() {
    std::set<TRule> known;
    const char* list = std::getenv("TAVREL_FUZZ_KNOWN");
    if (!list) return known;
    std::string_view rest(list);
    while (!rest.empty()) {
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view name = rest.substr(0, comma);
        bool found = name.empty();
        for (const auto& [r, n] : kRuleNames)
            if (name == n) known.insert(r), found = true;
        if (!found) {
            std::fprintf(stderr, "TAVREL_FUZZ_KNOWN: no category «%.*s»\n",
                         static_cast<int>(name.size()), name.data());
            std::exit(2);
        }
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return known;
}

bool Checked(TRule rule) {
    static const std::set<TRule> known = KnownToFail();
    return !known.count(rule);
}

// ---------------------------------------------------------------- the command

struct TCommand {
    std::vector<std::string> args;
    std::string input;  // standard input
};

// Argument lines up to a blank line, then standard input. A command line
// cannot carry a NUL, so an argument holding one is no input.
std::optional<TCommand> Decode(std::string_view bytes) {
    TCommand command;
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.empty()) break;
        if (line.find('\0') != std::string_view::npos || command.args.size() == kMaxArgs)
            return std::nullopt;
        command.args.emplace_back(line);
    }
    command.input = bytes;
    return command;
}

// A shell word for the bytes, in $'…' when it needs quoting.
std::string ShellWord(std::string_view text) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-_=,./:+%@", c);
    });
    if (plain) return std::string(text);
    std::string out = "$'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string CommandLine(const TCommand& command) {
    std::string line =
        command.input.empty() ? std::string() : "printf '%s' " + ShellWord(command.input) + " | ";
    line += "tavrel-cli";
    for (const auto& arg : command.args) line += " " + ShellWord(arg);
    if (command.input.empty()) line += " </dev/null";
    return line;
}

// ---------------------------------------------------------------- the bound

class TNullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The options as the tool reads them, its reports thrown away; nullopt when
// the command line ends the run.
std::optional<cli::TOptions> OptionsOf(const TCommand& command) {
    std::vector<std::string> words{"tavrel-cli"};
    words.insert(words.end(), command.args.begin(), command.args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    static TNullBuffer null;
    std::streambuf* const out = std::cout.rdbuf(&null);
    std::streambuf* const err = std::cerr.rdbuf(&null);
    cli::TOptions options;
    const auto status = cli::ParseOptions(static_cast<int>(words.size()), argv.data(), options);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    if (status) return std::nullopt;
    return options;
}

// The variables of an expression as the tool will read it, or limit + 1
// when there are more; 0 when the tool refuses it before counting.
int VariablesOf(std::string utf8, bool textbook, int limit) {
    if (textbook) {
        auto converted = cli::FromTextbook(utf8);
        if (!converted.text) return 0;
        utf8 = std::move(*converted.text);
    }
    std::string cp1251;
    TCodecError error;
    if (!Utf8ToCp1251(utf8, cp1251, error)) return 0;
    std::string field;  // as cli/Source.cpp hands it on: every line break CR LF
    for (size_t i = 0; i < cp1251.size(); ++i) {
        if (cp1251[i] == '\n' && (i == 0 || cp1251[i - 1] != '\r')) field += '\r';
        field += cp1251[i];
    }
    TBuildState state;
    const TBuildOutcome outcome = CheckExpression(state, field, limit);
    if (outcome.Stage == TBuildOutcome::TStage::Limit) return limit + 1;
    return outcome.Status == TBuildOutcome::TStatus::Checked
               ? static_cast<int>(outcome.VarNames.size())
               : 0;
}

// The most variables allowed for a text of this length.
int LimitFor(int limit, size_t length) {
    while (limit > 1 && (std::max<size_t>(length, 1) << limit) > kRowTextBudget) --limit;
    return limit;
}

// Whether the run stays within the variables the target allows: tables to
// kMaxTableVars, solutions and chains to kMaxSolvedVars, fewer for long
// expressions.
bool WithinBound(const TCommand& command, const cli::TOptions& options) {
    using cli::TMode;
    if (options.mode == TMode::Convert) return true;  // no table is built
    const bool solved = options.mode == TMode::Solve || options.mode == TMode::Laws ||
                        (options.mode == TMode::Equiv && options.laws);
    const int limit = solved ? kMaxSolvedVars : kMaxTableVars;
    if (options.vars) {
        const auto names = analysis::ReadVariableNames(*options.vars, {"--vars", {}, {}, {}}).names;
        if (names && static_cast<int>(names->size()) > limit) return false;
    }
    if (options.vector) {
        const std::string& digits = *options.vector == "-" ? command.input : *options.vector;
        const auto count = std::count_if(digits.begin(), digits.end(), [](char c) {
            return c != ' ' && c != '_' && c != '\n' && c != '\r';
        });
        return count <= (int64_t{1} << limit);
    }
    if (options.minterms || options.maxterms) {
        for (const auto* list : {&options.minterms, &options.maxterms, &options.dontCare}) {
            if (!*list) continue;
            size_t run = 0;
            int64_t value = 0;
            for (const char c : **list + ",") {
                if (c >= '0' && c <= '9') {
                    if (++run > 7) return false;
                    value = value * 10 + (c - '0');
                } else {
                    if (value >= (int64_t{1} << limit)) return false;
                    run = 0, value = 0;
                }
            }
        }
        return true;
    }
    std::vector<std::string> texts;
    if (options.mode == TMode::System) {
        if (options.expression) {
            texts.push_back(*options.expression);
            texts.insert(texts.end(), options.others.begin(), options.others.end());
        } else {
            std::istringstream lines(command.input);
            for (std::string line; std::getline(lines, line);) texts.push_back(line);
        }
        for (const auto& text : texts) {
            const int n = LimitFor(limit, text.size());
            if (VariablesOf(text, options.textbook, n) > n) return false;
        }
        return true;
    }
    texts.push_back(options.expression ? *options.expression : command.input);
    if (options.second) texts.push_back(*options.second);
    size_t length = 0;
    for (const auto& text : texts) length += text.size();
    const int n = LimitFor(limit, length);
    int total = 0;
    for (const auto& text : texts) total += VariablesOf(text, options.textbook, n);
    return total <= n;
}

// ---------------------------------------------------------------- the checks

struct TRun {
    const TCommand& command;
    std::string out, err;
    int status = 0;
};

[[noreturn]] void Broken(TRule rule, const TRun& run, const std::string& what) {
    std::fprintf(stderr,
                 "\n*** %s: %s\n*** command: %s\n*** exit status %d\n"
                 "*** standard output (%zu bytes, to 2000):\n%.2000s\n"
                 "*** standard error:\n%.2000s\n",
                 NameOf(rule), what.c_str(), CommandLine(run.command).c_str(), run.status,
                 run.out.size(), run.out.c_str(), run.err.c_str());
    std::abort();
}

// The line around a byte, for the report.
std::string Around(std::string_view text, size_t at) {
    const size_t begin =
        text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
    const size_t end = std::min(text.find('\n', at), text.size());
    return "at byte " + std::to_string(at) + " in line «" +
           std::string(text.substr(begin, end - begin)) + "»";
}

void CheckStatus(const TRun& run) {
    const bool answered = run.status == 0 || run.status == 4;
    if (run.status != 0 && run.status != 1 && run.status != 2 && run.status != 4)
        Broken(TRule::Status, run, "an exit status the tool never gives to a working output");
    if (answered && run.out.empty()) Broken(TRule::Status, run, "an answer with no output");
    if (!answered && (run.err.empty() || !run.out.empty()))
        Broken(TRule::Status, run, "a refusal must say why on standard error and nothing else");
}

// Bytes a terminal acts on or a reader cannot see: C0 controls but tab and
// line feed (CR only in CR LF), DEL, the C1 controls (as UTF-8 writes them,
// or as a lone byte an 8-bit terminal takes for one), the marks that turn
// the direction of a line and the characters of no width. A byte order mark
// that --bom puts first is the tool's own.
void CheckControls(const TRun& run, std::string_view text, TRule rule) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if ((c < 0x20 && c != '\n' && c != '\t' && !crlf) || c == 0x7F)
            Broken(rule, run, "a raw control character " + Around(text, i));
        char32_t cp = 0;
        const size_t size = DecodeUtf8(text, i, cp);
        if (size == 0 && c >= 0x80 && c <= 0x9F)
            Broken(rule, run, "a lone C1 byte " + Around(text, i));
        const bool hidden = (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C ||
                            (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
                            cp == 0x2060 || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
        if (size != 0 && hidden)
            Broken(rule, run,
                   "a raw control, direction mark or character of no width " + Around(text, i));
        i += size ? size : 1;
    }
}

void CheckJson(const TRun& run) {
    if (!nlohmann::json::accept(run.out)) Broken(TRule::Json, run, "the JSON does not parse");
}

// The tags the writers use; the ones with no end tag.
const std::set<std::string_view> kHtmlTags = {
    "html",  "head", "meta", "title", "style", "body", "h1", "h2",  "p",   "pre",
    "table", "tr",   "th",   "td",    "span",  "div",  "br", "svg", "rect"};
// A map's outline, <rect .../>, closes itself as SVG allows.
bool IsVoid(std::string_view tag) { return tag == "meta" || tag == "br" || tag == "rect"; }

void CheckHtml(const TRun& run) {
    const std::string& t = run.out;
    std::vector<std::string_view> open;
    bool inStyle = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '>') Broken(TRule::Html, run, "a raw > " + Around(t, i));
        if (c == '&') {
            static const std::array<std::string_view, 4> kEntities{"&amp;", "&lt;", "&gt;",
                                                                   "&quot;"};
            const std::string_view rest = std::string_view(t).substr(i);
            const bool numeric = rest.size() > 3 && rest[1] == '#' &&
                                 std::isdigit(static_cast<unsigned char>(rest[2]));
            if (!numeric && std::none_of(kEntities.begin(), kEntities.end(),
                                         [&](auto e) { return rest.starts_with(e); }))
                Broken(TRule::Html, run, "a raw & " + Around(t, i));
        }
        if (c != '<') continue;
        if (std::string_view(t).substr(i).starts_with("<!DOCTYPE html>")) {
            i += 14;
            continue;
        }
        const bool closing = i + 1 < t.size() && t[i + 1] == '/';
        size_t j = i + 1 + closing;
        while (j < t.size() && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
        const std::string_view tag =
            std::string_view(t).substr(i + 1 + closing, j - i - 1 - closing);
        if (!kHtmlTags.count(tag)) Broken(TRule::Html, run, "a raw < " + Around(t, i));
        // Attributes: quoted values with no < or > in them.
        bool quoted = false;
        for (; j < t.size() && (quoted || t[j] != '>'); ++j) {
            if (t[j] == '"') quoted = !quoted;
            if (t[j] == '<' || (quoted && t[j] == '>'))
                Broken(TRule::Html, run, "a tag broken by a character " + Around(t, j));
        }
        if (j == t.size()) Broken(TRule::Html, run, "a tag never ends " + Around(t, i));
        if (closing) {
            if (open.empty() || open.back() != tag)
                Broken(TRule::Html, run,
                       "</" + std::string(tag) + "> closes another tag " + Around(t, i));
            open.pop_back();
        } else if (!IsVoid(tag)) {
            open.push_back(tag);
        }
        inStyle = !closing && tag == "style";
        i = j;
        if (inStyle) {  // the style sheet's braces and commas are its own
            const size_t end = t.find("</style>", i);
            if (end == std::string::npos) Broken(TRule::Html, run, "a style never ends");
            i = end - 1;
        }
    }
    if (!open.empty()) Broken(TRule::Html, run, "<" + std::string(open.back()) + "> never closed");
}

// Markdown: the lines outside fenced code, each with whether it is inside.
std::vector<std::string_view> MarkdownLines(std::string_view text) {
    std::vector<std::string_view> lines;
    bool fenced = false;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with("```")) {
            fenced = !fenced;
            continue;
        }
        if (!fenced) lines.push_back(line);
    }
    return lines;
}

// Cells of a table row: the pipes a backslash does not escape, less one.
// GitHub's tables split on them even inside code spans.
size_t Cells(std::string_view line) {
    size_t pipes = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '|')
            ++pipes;
    }
    return pipes - 1;
}

void CheckMarkdown(const TRun& run) {
    const auto lines = MarkdownLines(run.out);
    std::optional<size_t> header;
    for (const auto line : lines) {
        if (!line.starts_with("|")) {
            header.reset();
            continue;
        }
        const size_t cells = Cells(line);
        if (!header)
            header = cells;
        else if (cells != *header && Checked(TRule::MarkdownTable))
            Broken(TRule::MarkdownTable, run,
                   std::to_string(cells) + " cells under a header of " + std::to_string(*header) +
                       ": «" + std::string(line) + "»");
    }
    if (!Checked(TRule::MarkdownHtml)) return;
    // Outside code spans and escapes, a < that opens a tag is raw HTML.
    for (const auto line : lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '`') {
                size_t run = 1;
                while (i + run < line.size() && line[i + run] == '`') ++run;
                // The span ends at the next run of as many backticks.
                size_t j = i + run;
                bool closed = false;
                while (j < line.size()) {
                    if (line[j] != '`') {
                        ++j;
                        continue;
                    }
                    size_t other = 0;
                    while (j + other < line.size() && line[j + other] == '`') ++other;
                    if (other == run) {
                        closed = true;
                        break;
                    }
                    j += other;
                }
                i = closed ? j + run - 1 : i + run - 1;
                continue;
            }
            if (line[i] == '<' && i + 1 < line.size() &&
                (std::isalpha(static_cast<unsigned char>(line[i + 1])) ||
                 std::strchr("/!?", line[i + 1])))
                Broken(TRule::MarkdownHtml, run,
                       "raw HTML in Markdown: «" + std::string(line) + "»");
        }
    }
}

// The control words the writers use (a word is read up to a non-letter, so
// \z@ is "z"); any other came from a name.
const std::set<std::string_view> kLatexWords = {"documentclass",
                                                "usepackage",
                                                "DeclareUnicodeCharacter",
                                                "ensuremath",
                                                "begin",
                                                "end",
                                                "shorthandoff",
                                                "section",
                                                "subsection",
                                                "textnumero",
                                                "hline",
                                                "textit",
                                                "overline",
                                                "neg",
                                                "wedge",
                                                "vee",
                                                "to",
                                                "leftrightarrow",
                                                "cdot",
                                                "oplus",
                                                "mbox",
                                                "textbackslash",
                                                "textasciitilde",
                                                "textasciicircum",
                                                "textless",
                                                "textgreater",
                                                "textbar",
                                                "endhead",
                                                "allowbreak",
                                                "nobreak",
                                                "setlength",
                                                "emergencystretch",
                                                "raggedright",
                                                "arraybackslash",
                                                "hspace",
                                                "dimexpr",
                                                "linewidth",
                                                "relax",
                                                "IfFileExists",
                                                "baselineskip",
                                                "begingroup",
                                                "binoppenalty",
                                                "cline",
                                                "dimen",
                                                "downarrow",
                                                "endgroup",
                                                "keeplines",
                                                "makeatletter",
                                                "makeatother",
                                                "medskip",
                                                "mid",
                                                "multicolumn",
                                                "newcommand",
                                                "par",
                                                "penalty",
                                                "relpenalty",
                                                "small",
                                                "tabcolsep",
                                                "textasciigrave",
                                                "textquotesingle",
                                                "times",
                                                "vskip",
                                                "z"};

// The columns a longtable's column list declares: l, c, r and p outside
// the groups of a p's width and a >{...} prefix.
size_t ColumnCount(std::string_view spec) {
    size_t count = 0;
    int depth = 0;
    for (size_t i = 0; i < spec.size(); ++i) {
        const char s = spec[i];
        if (s == '\\') {
            while (i + 1 < spec.size() && std::isalpha(static_cast<unsigned char>(spec[i + 1])))
                ++i;
        } else if (s == '{') {
            ++depth;
        } else if (s == '}') {
            --depth;
        } else if (depth == 0 && (s == 'l' || s == 'c' || s == 'r' || s == 'p')) {
            ++count;
        }
    }
    return count;
}

void CheckLatex(const TRun& run) {
    const std::string& t = run.out;
    int braces = 0;
    size_t dollars = 0;             // on this line
    std::optional<size_t> columns;  // inside a table
    size_t ampersands = 0;          // in this row
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\\') {
            if (i + 1 == t.size()) Broken(TRule::Latex, run, "a backslash at the end");
            const char next = t[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                size_t j = i + 1;
                while (j < t.size() && std::isalpha(static_cast<unsigned char>(t[j]))) ++j;
                const std::string_view word = std::string_view(t).substr(i + 1, j - i - 1);
                if (!kLatexWords.count(word))
                    Broken(TRule::Latex, run, "an unknown control word " + Around(t, i));
                const std::string_view rest = std::string_view(t).substr(j);
                if (word == "begin" && rest.starts_with("{verbatim}")) {
                    const size_t end = t.find("\\end{verbatim}", j);
                    if (end == std::string::npos) Broken(TRule::Latex, run, "verbatim never ends");
                    i = end + 13;
                    continue;
                }
                // A map's grid is a tabular, [t] set beside its neighbour.
                if (word == "begin" && rest.starts_with("{tabular}")) {
                    size_t open = j + 9;
                    if (t.compare(open, 3, "[t]") == 0) open += 3;
                    if (open >= t.size() || t[open] != '{')
                        Broken(TRule::Latex, run, "no column list");
                    size_t close = open + 1;
                    for (int depth = 1; close < t.size() && depth > 0; ++close)
                        depth += t[close] == '{' ? 1 : t[close] == '}' ? -1 : 0;
                    if (close > t.size()) Broken(TRule::Latex, run, "no column list");
                    columns = ColumnCount(std::string_view(t).substr(open + 1, close - 2 - open));
                    ampersands = 0;
                    i = close - 1;
                    continue;
                }
                if (word == "end" && rest.starts_with("{tabular}")) {
                    if (ampersands) Broken(TRule::Latex, run, "a row never ended " + Around(t, i));
                    columns.reset();
                }
                if (word == "begin" && rest.starts_with("{longtable}{")) {
                    size_t close = j + 12;
                    for (int depth = 1; close < t.size() && depth > 0; ++close)
                        depth += t[close] == '{' ? 1 : t[close] == '}' ? -1 : 0;
                    if (close >= t.size()) Broken(TRule::Latex, run, "no column list");
                    columns = ColumnCount(std::string_view(t).substr(j + 12, close - 1 - j - 12));
                    ampersands = 0;
                    i = close - 1;  // past the two balanced groups
                    continue;
                }
                // A cell spanning n columns counts as n.
                if (word == "multicolumn" && rest.starts_with("{"))
                    ampersands += static_cast<size_t>(std::max(0, std::atoi(rest.data() + 1) - 1));
                // The preamble's own macros, fixed text no name reaches.
                if (word == "makeatletter") {
                    const size_t end = t.find("\\makeatother", j);
                    if (end == std::string::npos) Broken(TRule::Latex, run, "@ never ends");
                    i = end + 11;
                    continue;
                }
                if (word == "end" && rest.starts_with("{longtable}")) {
                    if (ampersands) Broken(TRule::Latex, run, "a row never ended " + Around(t, i));
                    columns.reset();
                }
                i = j - 1;
                continue;
            }
            if (next == '\\') {  // a row's end
                if (columns && ampersands + 1 != *columns)
                    Broken(TRule::Latex, run,
                           std::to_string(ampersands + 1) + " cells in a table of " +
                               std::to_string(*columns) + " " + Around(t, i));
                ampersands = 0;
            } else if (!std::strchr("#$%&_{} ", next)) {
                Broken(TRule::Latex, run, "an unknown control symbol " + Around(t, i));
            }
            ++i;
            continue;
        }
        switch (c) {
            case '^':
            case '_':
                // A name's index, x_{1}, is set in math; in text either is a name's.
                if (dollars % 2 == 1) break;
                [[fallthrough]];
            case '#':
            case '%':
            case '~':
                Broken(TRule::Latex, run, std::string("an unescaped ") + c + " " + Around(t, i));
            case '{':
                ++braces;
                break;
            case '}':
                if (--braces < 0) Broken(TRule::Latex, run, "an unbalanced } " + Around(t, i));
                break;
            case '$':
                ++dollars;
                break;
            case '&':
                if (!columns) Broken(TRule::Latex, run, "an & outside a table " + Around(t, i));
                ++ampersands;
                break;
            case '\n':
                if (dollars % 2) Broken(TRule::Latex, run, "an unclosed $ " + Around(t, i - 1));
                dollars = 0;
                break;
            default:
                break;
        }
    }
    if (braces) Broken(TRule::Latex, run, "unbalanced braces");
}

// A CSV document's rows, each a list of cells, quotes undone.
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                rows.back().back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                rows.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

void CheckCsv(const TRun& run) {
    std::string_view text = run.out;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto rows = CsvRows(text);
    for (const auto& row : rows) {
        if (Checked(TRule::TableShape) && row.size() != rows[0].size())
            Broken(TRule::TableShape, run,
                   "a CSV row of " + std::to_string(row.size()) + " cells under " +
                       std::to_string(rows[0].size()));
        // A free row's "-" alone is text to every spreadsheet program.
        for (const auto& cell : row)
            if (Checked(TRule::CsvFormula) && cell != "-" && !cell.empty() &&
                std::strchr("=+-@\t\r", cell[0]))
                Broken(TRule::CsvFormula, run, "a CSV cell read as a formula: «" + cell + "»");
    }
}

void CheckTsv(const TRun& run) {
    std::optional<size_t> tabs;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto n = static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
        if (!tabs) tabs = n;
        if (Checked(TRule::TableShape) && n != *tabs)
            Broken(TRule::TableShape, run, "a TSV row of another width: «" + line + "»");
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            if (Checked(TRule::CsvFormula) && cell != "-" && !cell.empty() &&
                std::strchr("=+-@\r", cell[0]))
                Broken(TRule::CsvFormula, run, "a TSV cell read as a formula: «" + cell + "»");
    }
}

enum class TKind { Text, Json, Csv, Tsv, Markdown, Html, Latex };

TKind KindOf(const cli::TOptions& options) {
    using cli::TMode;
    switch (options.mode) {
        case TMode::Table:
            if (options.explain) return TKind::Text;
            switch (options.format) {
                case writers::TFormat::Csv:
                    return TKind::Csv;
                case writers::TFormat::Tsv:
                    return TKind::Tsv;
                case writers::TFormat::Markdown:
                    return TKind::Markdown;
                case writers::TFormat::Html:
                    return TKind::Html;
                case writers::TFormat::Latex:
                    return TKind::Latex;
                case writers::TFormat::Table:
                    return TKind::Text;
            }
            return TKind::Text;
        case TMode::Solve:
        case TMode::Laws:
            if (options.json) return TKind::Json;
            switch (options.document) {
                case writers::TDocumentFormat::Markdown:
                    return TKind::Markdown;
                case writers::TDocumentFormat::Html:
                    return TKind::Html;
                case writers::TDocumentFormat::Latex:
                    return TKind::Latex;
                case writers::TDocumentFormat::Text:
                    return TKind::Text;
            }
            return TKind::Text;
        case TMode::Summary:
        case TMode::Equiv:
        case TMode::System:
            return options.json ? TKind::Json : TKind::Text;
        case TMode::Convert:
            return TKind::Text;
    }
    return TKind::Text;
}

void CheckRun(const TRun& run, const std::optional<cli::TOptions>& options) {
    if (Checked(TRule::Status)) CheckStatus(run);
    if (Checked(TRule::ControlMessage)) CheckControls(run, run.err, TRule::ControlMessage);
    if (run.out.empty()) return;
    // --help and --version end the run in ParseOptions: plain text.
    const TKind kind = options ? KindOf(*options) : TKind::Text;
    // JSON escapes what it must; a raw control byte there is its own fault.
    if (kind != TKind::Json && Checked(TRule::ControlOutput))
        CheckControls(run, run.out, TRule::ControlOutput);
    if (run.status != 0 && run.status != 4) return;
    switch (kind) {
        case TKind::Json:
            if (Checked(TRule::Json)) CheckJson(run);
            break;
        case TKind::Html:
            if (Checked(TRule::Html)) CheckHtml(run);
            break;
        case TKind::Markdown:
            CheckMarkdown(run);
            break;
        case TKind::Latex:
            if (Checked(TRule::Latex)) CheckLatex(run);
            break;
        case TKind::Csv:
            CheckCsv(run);
            break;
        case TKind::Tsv:
            CheckTsv(run);
            break;
        case TKind::Text:
            break;
    }
}

int RunOne(const TCommand& command) {
    const auto options = OptionsOf(command);
    if (options && !WithinBound(command, *options)) return -1;
    if (std::getenv("TAVREL_FUZZ_SHOW")) std::fprintf(stderr, "%s\n", CommandLine(command).c_str());

    std::vector<std::string> words{"tavrel-cli"};
    words.insert(words.end(), command.args.begin(), command.args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    TRun run{command, {}, {}, 0};
    std::istringstream in(command.input);
    std::ostringstream text, err;
    run.status = cli::Run(static_cast<int>(words.size()), argv.data(),
                          {in, false, text,
                           [&run](const char* data, size_t size) {
                               run.out.append(data, size);
                               return static_cast<ssize_t>(size);
                           },
                           err});
    run.out = text.str() + run.out;
    run.err = err.str();
    CheckRun(run, options);
    return 0;
}

// ---------------------------------------------------------------- mutation

// Options as the tool takes them, and names that each format must escape.
constexpr const char* kOptions[] = {
    "--format=table",
    "--format=csv",
    "--format=markdown",
    "--format=tsv",
    "--format=html",
    "--format=latex",
    "--format=text",
    "--format=json",
    "--solve",
    "--solve=table",
    "--solve=sdnf",
    "--solve=sknf",
    "--solve=zhegalkin",
    "--solve=post",
    "--solve=dnf",
    "--solve=cnf",
    "--solve=karnaugh",
    "--solve=laws",
    "--solve=table,dnf,karnaugh",
    "--laws",
    "--laws=dnf",
    "--laws=cnf",
    "--summary",
    "--full",
    "--equiv=*A",
    "--equiv=*A AND NOT *B",
    "--vector=0110",
    "--vector=01-1",
    "--vector=-",
    "--vector=0-1-0110",
    "--minterms=1,2",
    "--minterms=",
    "--maxterms=0,3",
    "--dont-care=1,5",
    "--vars=*A,*B",
    "--vars=*X1,*X2,*X3",
    "--steps",
    "--only=0",
    "--only=1",
    "--symbols",
    "--notation=textbook",
    "--convert",
    "--explain=1",
    "--explain=3",
    "--all",
    "--system",
    "--bom",
    "--",
};
constexpr const char* kNames[] = {
    "*A",     "*B",        "*<b>",      "*a|b", "*a`b", "*$x",  "*a_b", "*a&b",
    "*=1+2",  "*@x",       "*%c",       "*{x}", "*~",   "*^",   "*#1",  "*\\x",
    "*\"q\"", "*x\x1B[1m", "*\xD0\xB0", "*-x",  "*+x",  "*a>b", "*[x]",
};
constexpr const char* kWords[] = {"AND", "OR", "NOT", "->", "<->", "(", ")", "TRUE", "FALSE"};

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (true) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

size_t MutateCommand(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand rng(seed);
    const auto pick = [&](const auto& from) { return std::string(from[rng() % std::size(from)]); };
    std::vector<std::string> lines = Lines({reinterpret_cast<const char*>(data), size});
    // The argument lines are those before the first blank one.
    size_t args = 0;
    while (args < lines.size() && !lines[args].empty()) ++args;
    if (args == lines.size()) lines.emplace_back();  // now a blank line ends them
    const size_t at = rng() % (args + 1);
    switch (rng() % 6) {
        case 0:
        case 1:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), pick(kOptions));
            break;
        case 2:
            if (at < args) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 3:
            if (at < args) lines[at] = pick(kOptions);
            break;
        case 4: {  // a name or a word into an argument or into standard input
            const size_t line = rng() % lines.size();
            std::string& s = lines[line];
            const size_t where = s.empty() ? 0 : rng() % (s.size() + 1);
            s.insert(where, " " + (rng() % 3 ? pick(kNames) : pick(kWords)) + " ");
            break;
        }
        default: {  // an expression of a few names as an argument
            std::string e = pick(kNames);
            for (unsigned k = rng() % 4; k > 0; --k) e += " " + pick(kWords) + " " + pick(kNames);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), e);
        }
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    if (out.size() > maxSize) return 0;
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace
}  // namespace tavrel

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    if (seed % 2)
        if (const size_t n = tavrel::MutateCommand(data, size, maxSize, seed / 2)) return n;
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // --system asks whether file descriptor 0 is a terminal; a fuzzing run
    // started by hand must see what a pipe would give.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != STDIN_FILENO) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
    (void)tavrel::Checked(tavrel::TRule::Status);  // an unknown category stops at once
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > tavrel::kMaxInput) return -1;
    const auto command =
        tavrel::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!command) return -1;
    return tavrel::RunOne(*command);
}
