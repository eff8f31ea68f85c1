// The command line refused, as a script sees it: each rule for combining
// options gives its own message with status 2, and no rule goes untried.

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "RunTool.h"
#include "cli/Options.h"

namespace {

using namespace tavrel::test;

// One refused command line. The expected stderr is built from message by ExpectUsageError.
struct TRefusal {
    std::vector<std::string> args;
    std::string message;  // the line after "tavrel-cli: "
};

// A refusal gives status 2, prints nothing to stdout, and writes exactly the prefix, the message
// and the help line to stderr. Failures report the first argument to identify the case.
void ExpectUsageError(const TRun& r, const TRefusal& c) {
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavrel-cli: " + c.message + "\nПодробнее: tavrel-cli --help\n");
}

// A rule's message as a pattern, each of its marks standing for the words it
// may become on a command line.
std::regex Pattern(std::string_view message) {
    // Messages from CombinationRules contain marks in braces. {mode} stands for any mode option,
    // {given} for --minterms or --maxterms, {format} for any lowercase word including an empty
    // one, and {clash} for two mode names joined by " и ". A mark missing from this map makes at()
    // throw std::out_of_range.
    const std::string modes = "--(summary|equiv|system|convert|solve|laws)";
    const std::map<std::string, std::string, std::less<>> marks{{"mode", modes},
                                                                {"given", "--(minterms|maxterms)"},
                                                                {"format", "[a-z]*"},
                                                                {"clash", modes + " и " + modes}};
    std::string pattern;
    // Text between "{" and "}" is a mark name. i jumps to the closing brace, so the loop resumes
    // after it.
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{') {
            const size_t close = message.find('}', i);
            pattern += marks.at(std::string(message.substr(i + 1, close - i - 1)));
            i = close;
        } else {
            // Regex metacharacters in the literal text, such as the parentheses around «-» or the
            // ^ in 2^30, are escaped so they match themselves.
            if (std::string_view(R"(\^$.|?*+()[]{})").find(message[i]) != std::string_view::npos)
                pattern += '\\';
            pattern += message[i];
        }
    }
    // The pattern is later used with regex_match, so it must cover the whole message, not just
    // part of it.
    return std::regex(pattern);
}

// Every case must be refused as its message says. Every rule in CombinationRules must be the owner
// of at least one case.
TEST(OptionsCli, EachCombinationRuleRefusesWithItsMessage) {
    const TRefusal cases[] = {
        {{"--summary", "--system", "*A"}, "--summary и --system нельзя задать вместе"},
        // A second mode ends the reading: what follows is not looked at.
        {{"--system", "--summary", "--bogus"}, "--summary и --system нельзя задать вместе"},
        {{"--laws", "--solve", "*A"}, "--laws и --solve нельзя задать вместе"},
        {{"--equiv=*A", "--laws=cnf", "*A"},
         "с --equiv обе формулы приводятся к сокращённой ДНФ: --laws=cnf не нужен"},
        {{"--laws", "--minterms=1,2"},
         "--laws преобразует выражение, а здесь функция задана без него"},
        {{"--laws", "--maxterms=1"},
         "--laws преобразует выражение, а здесь функция задана без него"},
        {{"--laws", "--vector=0110"},
         "--laws преобразует выражение, а здесь функция задана без него"},
        {{"--equiv=*A", "--laws", "--all", "*A"}, "--all и --laws нельзя задать вместе"},
        {{"--system", "--vector=01-1"},
         "с --system функции задаются выражениями и определены во всех строках; вектор со "
         "свободными строками («-») строит таблицу, а --solve минимизирует dnf, cnf и karnaugh, "
         "доопределяя их"},
        {{"--dont-care=1", "*A"}, "--dont-care задаётся вместе с --minterms или --maxterms"},
        {{"--minterms=1", "--maxterms=2"},
         "--minterms и --maxterms нельзя задать вместе: одни задают функцию целиком"},
        {{"--maxterms=1", "--vector=01"},
         "функция задаётся одним способом: --vector или --maxterms"},
        {{"--convert", "--vars=*A", "*A"},
         "--convert только переводит выражение: другие параметры с ним не нужны"},
        {{"--convert", "--minterms=1"},
         "--convert только переводит выражение: другие параметры с ним не нужны"},
        {{"--system", "--minterms=1"},
         "с --system функции задаются выражениями: --minterms не нужен"},
        {{"--minterms=1", "*A"}, "с --minterms функция задана номерами строк: выражение не нужно"},
        {{"--notation=textbook", "--maxterms=1"},
         "--notation=textbook читает выражение, а с --maxterms выражения нет"},
        {{"--steps", "--minterms=1"},
         "--steps показывает части выражения, а с --minterms выражения нет"},
        {{"--explain=1", "--minterms=1"},
         "--explain вычисляет строку выражения, а с --minterms выражения нет"},
        {{"--notation=textbook", "--vector=01"},
         "--notation=textbook читает выражение, а с --vector выражения нет"},
        // Where two rules hold, the one checked first speaks.
        {{"--steps", "--notation=textbook", "--vector=01"},
         "--notation=textbook читает выражение, а с --vector выражения нет"},
        {{"--system", "--notation=textbook", "--vector=01"},
         "--notation=textbook читает выражение, а с --vector выражения нет"},
        {{"--solve", "--steps", "*A"},
         "--steps и --only действуют только для таблицы, без --summary и --equiv"},
        {{"--summary", "--steps", "--vector=01"},
         "--steps и --only действуют только для таблицы, без --summary и --equiv"},
        {{"--all", "*A"}, "--all действует только вместе с --equiv"},
        {{"--steps", "--vector=01"},
         "--steps показывает части выражения, а с --vector выражения нет"},
        {{"--explain=1", "--vector=01"},
         "--explain вычисляет строку выражения, а с --vector выражения нет"},
        {{"--laws", "--explain=1", "*A"},
         "--explain выводит одну строку текстом: без --summary, --equiv, --steps, --only и "
         "--format"},
        // The way to the polynomial needs its section in the solution.
        {{"--zhegalkin=sdnf", "*A"},
         "--zhegalkin выбирает способ для раздела zhegalkin в --solve, а здесь его нет"},
        {{"--summary", "--zhegalkin=triangle", "*A"},
         "--zhegalkin выбирает способ для раздела zhegalkin в --solve, а здесь его нет"},
        {{"--solve=sdnf,post", "--zhegalkin=coefficients", "*A"},
         "--zhegalkin выбирает способ для раздела zhegalkin в --solve, а здесь его нет"},
        {{"*A", "*B"}, "выражение должно быть одним аргументом (заключите его в кавычки)"},
        {{"--full", "--solve", "*A"}, "--full действует только вместе с --summary"},
        {{"--system", "--vector=01"}, "с --system функции задаются выражениями: --vector не нужен"},
        {{"--system", "--vars=*A", "*A"},
         "с --system каждая функция берётся от своих переменных: --vars не нужен"},
        {{"--vector=01", "*A"}, "с --vector функция задана вектором: выражение не нужно"},
        {{"--bom", "--format=tsv", "*A"}, "--bom действует только с --format=csv, для таблицы"},
        {{"--symbols", "--equiv=*B", "*A"},
         "--symbols действует для таблицы, --explain, --summary, --solve и --system"},
        {{"--laws", "--format=csv", "*A"},
         "с --laws формат бывает text, markdown, latex, html или json, а не «csv»"},
        {{"--summary", "--format=html", "*A"},
         "с --summary формат бывает text или json, а не «html»"},
        {{"--format=json", "*A"}, "формат «json» бывает только с --summary, --equiv или --system"},
    };
    // The rules come from the same option code the tool runs. Each message template becomes a
    // pattern that can recognise the concrete messages it produces.
    const auto rules = tavrel::cli::CombinationRules();
    std::vector<std::regex> patterns;
    for (const auto& rule : rules) patterns.push_back(Pattern(rule.message));
    // tried[i] counts the cases owned by rule i.
    std::vector<int> tried(rules.size());
    for (const auto& c : cases) {
        ExpectUsageError(RunTool(c.args), c);
        // Each message belongs to one rule, so that a case tries that rule.
        std::vector<size_t> owners;
        // If a message matched no pattern or several, the case would test no single rule, so the
        // test stops there.
        for (size_t i = 0; i < patterns.size(); ++i)
            if (std::regex_match(c.message, patterns[i])) owners.push_back(i);
        ASSERT_EQ(owners.size(), 1u) << c.message;
        ++tried[owners[0]];
    }
    // Any rule left at zero fails and is named by its template, so a rule newly added to
    // CombinationRules needs a case here.
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_GT(tried[i], 0) << "no case refuses by the rule «" << rules[i].message << "»";
}

// These refusals come from reading a single option, not from combination rules, so only the output
// shape is checked, not pattern ownership. An option with an unexpected "=value", such as
// "--summary=yes", is reported whole as unknown. An empty --laws value is quoted as «».
TEST(OptionsCli, RefusesAWronglyWrittenOption) {
    const TRefusal cases[] = {
        {{"--verbose", "*A"}, "неизвестный параметр «--verbose»"},
        {{"--summary=yes", "*A"}, "неизвестный параметр «--summary=yes»"},
        {{"--vars", "*A"}, "значение --vars пишется через знак «=»: --vars=…"},
        {{"--only=2", "*A"}, "--only бывает =0 или =1, а не «2»"},
        {{"--format=xml", "*A"}, "неизвестный формат «xml»"},
        {{"--laws=knf", "*A"}, "--laws ведёт к dnf или cnf, а не к «knf»"},
        {{"--laws=", "*A"}, "--laws ведёт к dnf или cnf, а не к «»"},
        {{"--solve=sdnf,bogus", "*A"},
         "в --solve нет раздела «bogus»; разделы: table, sdnf, sknf, zhegalkin, dual, post, dnf, "
         "cnf, karnaugh, laws"},
        {{"--solve", "--zhegalkin=pascal", "*A"},
         "полином Жегалкина строится способом triangle, coefficients, sdnf, а не «pascal»"},
        {{"--solve", "--zhegalkin", "*A"},
         "значение --zhegalkin пишется через знак «=»: --zhegalkin=…"},
        {{"--notation=book", "*A"}, "запись бывает только --notation=textbook, а не «book»"},
    };
    // Each case is checked with the same status, stdout and stderr rules as the combination
    // refusals.
    for (const auto& c : cases) ExpectUsageError(RunTool(c.args), c);
}

}  // namespace
