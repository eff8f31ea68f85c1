// --symbols as a reader sees it: the same tables, working and reports, their
// formulas and names in the symbols of a logic textbook.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

// Checks that --symbols writes formulas and variable names in the signs ¬ ∧ ∨ → ↔ ⊕ in place of
// the keywords, across the truth tables, the --explain working, the text and JSON summaries,
// systems and proofs. Most tests compare whole outputs. Two tests derive the expected text from
// the run without --symbols, by plain replacement of words with signs, so keywords and signs must
// map one to one. Names that could be read as a constant or a formula keep their leading star, and
// a case where --symbols has nothing to write is refused with status 2.
TEST(SymbolsCli, WritesTheTablesHeaderInEveryFormat) {
    // HTML shows a negated variable as its name with an overline, not with ¬.
    const std::string overlineB = "<span style=\"text-decoration:overline\">B</span>";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"a terminal's table lines up under the symbols",
         {"--steps", "*A OR NOT *Ж"},
         "№  A Ж ¬Ж F\n1) 0 0 1  1\n2) 0 1 0  0\n3) 1 0 1  1\n4) 1 1 0  1\n"},
        {"latex: formulas in math, ¬ before a bracket",
         {"--steps", "--format=latex", "NOT (*A AND *B) <-> FALSE"},
         "\\begin{longtable}{r|cc|cc|c}\n"
         "\\textnumero{} & $\\textit{A}$ & $\\textit{B}$ & $\\textit{A} \\wedge \\textit{B}$ & "
         "$\\neg(\\textit{A} \\wedge \\textit{B})$ & F \\\\\n"
         "\\hline\n\\endhead\n"
         "1) & 0 & 0 & 0 & 1 & 0 \\\\\n2) & 0 & 1 & 0 & 1 & 0 \\\\\n"
         "3) & 1 & 0 & 0 & 1 & 0 \\\\\n4) & 1 & 1 & 1 & 0 & 1 \\\\\n\\end{longtable}\n"},
        {"html: a negated name overlined, with --only",
         {"--steps", "--only=0", "--format=html", "*A -> NOT *B"},
         "<table>\n<tr><th>№</th><th>A</th><th>B</th><th>" + overlineB +
             "</th><th>F</th></tr>\n<tr><td>4)</td><td>1</td><td>1</td><td>0</td><td>0</td></tr>\n"
             "</table>\n"},
        {"markdown without --steps: the names alone",
         {"--format=markdown", "*X1 <-> TRUE"},
         "| № | X1 | F |\n| --- | --- | --- |\n| 1) | 0 | 0 |\n| 2) | 1 | 1 |\n"},
        {"names a reader would take for a constant or a formula keep the star, parts too",
         {"--steps", "*1 OR NOT *¬A"},
         "№  *1 *¬A ¬*¬A F\n1) 0  0   1    1\n2) 0  1   0    0\n3) 1  0   1    1\n"
         "4) 1  1   0    1\n"},
        {"a vector's names, with the mark",
         {"--vector=0110", "--format=csv", "--bom"},
         "\xEF\xBB\xBF№,X1,X2,F\r\n1),0,0,0\r\n2),0,1,1\r\n3),1,0,1\r\n4),1,1,0\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Here --symbols is put in front of each case's arguments.
        args.insert(args.begin(), "--symbols");
        const TRun r = RunTool(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

TEST(SymbolsCli, WorksARowInSymbols) {
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        // The bracket group first, then NOT, AND and -> outside it.
        {{"--explain=3", "*A AND NOT (*B OR *C) -> FALSE"},
         "Строка 3: A = 0, B = 1, C = 0\n"
         "A ∧ ¬(B ∨ C) → 0\n"
         "0 ∧ ¬(1 ∨ 0) → 0\n"
         "0 ∧ ¬1 → 0\n"
         "0 ∧ 0 → 0\n"
         "0 → 0\n"
         "1\n"},
        // The NOT pass goes right to left: the inner NOT first.
        {{"--explain=2", "NOT NOT *Я1 <-> TRUE"},
         "Строка 2: Я1 = 1\n"
         "¬¬Я1 ↔ 1\n"
         "¬¬1 ↔ 1\n"
         "¬0 ↔ 1\n"
         "1 ↔ 1\n"
         "1\n"},
        {{"--explain=2", "*1 OR NOT *¬A"},
         "Строка 2: *1 = 0, *¬A = 1\n"
         "*1 ∨ ¬*¬A\n"
         "0 ∨ ¬1\n"
         "0 ∨ 0\n"
         "0\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Unlike the table cases, --symbols goes after the other arguments here.
        args.push_back("--symbols");
        const TRun r = RunTool(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(SymbolsCli, WritesTheReportsFormulasAndNames) {
    // The same report as the one with words, with names losing their star and formulas written in
    // signs; the labels and explanations are unchanged.
    const TRun r = RunTool({"--summary", "--symbols", "*Я -> *X1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "Переменные:               2: Я, X1\n"
        "Строк в таблице:          4\n"
        "Строк, где F = 1:         3\n"
        "Функция:                  выполнима\n"
        "Вектор значений:          1101\n"
        "СДНФ:                     (¬Я ∧ ¬X1) ∨ (¬Я ∧ X1) ∨ (Я ∧ X1)\n"
        "СКНФ:                     ¬Я ∨ X1\n"
        "Полином Жегалкина:        1 ⊕ Я ⊕ Я·X1\n"
        "Степень полинома:         2\n"
        "Двойственная функция:     0100\n"
        "Формула двойственной:     ¬Я ∧ X1\n"
        "Классы Поста:\n"
        "  T0 (сохраняет 0)        нет: на наборе 0 (00) F = 1\n"
        "  T1 (сохраняет 1)        да\n"
        "  S  (самодвойственна)    нет: на противоположных наборах 0 (00) и 3 (11) F = 1 на обоих\n"
        "  M  (монотонна)          нет: от набора 0 (00) к набору 2 (10) Я растёт с 0 до 1, а F "
        "падает с 1 до 0\n"
        "  L  (линейна)            нет: в полиноме есть моном Я·X1\n"
        "Полная система:           нет: функция входит в T1\n"
        "Существенные переменные:  2\n"
        "  Я                       наборы 0 (00) и 2 (10) различаются только ею, а F = 1 и 0\n"
        "  X1                      наборы 2 (10) и 3 (11) различаются только ею, а F = 0 и 1\n"
        "Фиктивные переменные:     нет\n"
        "Сокращённая ДНФ:          ¬Я ∨ X1  (2 простые импликанты)\n"
        "Минимальная ДНФ:          ¬Я ∨ X1  (2 литерала)\n"
        "Минимальная КНФ:          ¬Я ∨ X1  (2 литерала)\n"
        "Минимальные ДНФ:          1 форма по 2 литерала\n"
        "  1.                      ¬Я ∨ X1\n"
        "Минимальные КНФ:          1 форма по 2 литерала\n"
        "  1.                      ¬Я ∨ X1\n");

    // F = X1 of a vector: X2 is fictitious, and the constant term 1 of a
    // prime implicant list has no name to lose.
    const TRun vector = RunTool({"--summary", "--symbols", "--vector=0011"});
    // Names that could be misread keep their star in the text report too, for example *A|B.
    const TRun misleading = RunTool({"--summary", "--symbols", "*1 -> *A|B"});
    for (const char* line :
         {"Переменные:               2: *1, *A|B\n", "СКНФ:                     ¬*1 ∨ *A|B\n"})
        EXPECT_NE(misleading.out.find(line), std::string::npos) << line << misleading.out;
    // The vector 0011 is F = X1, so X2 is fictitious and the SKNF has both of its clauses.
    for (const char* line :
         {"Переменные:               2: X1, X2\n",
          "СКНФ:                     (X1 ∨ X2) ∧ (X1 ∨ ¬X2)\n", "Фиктивные переменные:     X2\n"})
        EXPECT_NE(vector.out.find(line), std::string::npos) << line << vector.out;
}

TEST(SymbolsCli, WritesTheJsonReportsFormulasAndNames) {
    const TRun r = RunTool({"--summary", "--format=json", "--symbols", "*Я -> *X1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"j({
        "variables": ["Я", "X1"], "rows": 4, "ones": 3, "class": "satisfiable",
        "vector": "1101",
        "sdnf": "(¬Я ∧ ¬X1) ∨ (¬Я ∧ X1) ∨ (Я ∧ X1)",
        "sknf": "¬Я ∨ X1",
        "zhegalkin": [[], ["Я"], ["Я", "X1"]], "zhegalkin_degree": 2,
        "dual_vector": "0100", "dual_formula": "¬Я ∧ X1",
        "post": {"T0": {"holds": false, "witness": [1], "witness_sets": [0]}, "T1": {"holds": true},
                 "S": {"holds": false, "witness": [1, 4], "witness_sets": [0, 3]}, "M": {"holds": false, "witness": [1, 3], "witness_sets": [0, 2]},
                 "L": {"holds": false, "witness": ["Я", "X1"]}},
        "complete": false,
        "essential": [{"variable": "Я", "witness": [1, 3], "witness_sets": [0, 2]}, {"variable": "X1", "witness": [3, 4], "witness_sets": [2, 3]}],
        "fictitious": [],
        "prime_implicants": ["¬Я", "X1"],
        "min_dnf": "¬Я ∨ X1", "min_cnf": "¬Я ∨ X1",
        "min_dnf_all": ["¬Я ∨ X1"], "min_dnf_more": false,
        "min_cnf_all": ["¬Я ∨ X1"], "min_cnf_more": false})j"));

    // Here constants print as digits: the dual of TRUE OR *A is written 0 ∧ A, the minimal DNF is
    // 1, and SKNF stays null.
    const json constant =
        json::parse(RunTool({"--summary", "--format=json", "--symbols", "TRUE OR *A"}).out);
    EXPECT_EQ(constant["fictitious"], json::parse(R"(["A"])"));
    EXPECT_EQ(constant["dual_formula"], "0 ∧ A");
    EXPECT_EQ(constant["min_dnf"], "1");
    EXPECT_EQ(constant["sknf"], nullptr);
}

// Forms longer than the 8 KiB the report hands on at a time arrive in
// pieces; none is cut inside a word.
// The words turned into symbols by plain replacement are the reference.
TEST(SymbolsCli, WritesLongFormsWholeInSymbols) {
    std::string expr = "*V1";
    // Builds 12 variables, where each third one, V3, V6, V9 and V12, joins with AND NOT and the
    // others with OR, so the perfect forms and the polynomial are all long.
    for (int v = 2; v <= 12; ++v) expr += (v % 3 ? " OR *V" : " AND NOT *V") + std::to_string(v);
    const TRun words = RunTool({"--summary", "--full", expr});
    const TRun symbols = RunTool({"--summary", "--full", "--symbols", expr});
    ASSERT_EQ(words.status, 0) << words.err;
    ASSERT_EQ(symbols.status, 0) << symbols.err;
    // Searches for the label after a newline so that it matches only at the start of a line; the
    // result is the line without its newline, or empty when the label is missing.
    const auto line = [](const std::string& report, const std::string& label) {
        const size_t start = report.find("\n" + label);
        return start == std::string::npos
                   ? std::string()
                   : report.substr(start + 1, report.find('\n', start + 1) - start - 1);
    };
    for (const char* label : {"СДНФ:", "СКНФ:", "Полином Жегалкина:"}) {
        std::string want = line(words.out, label);
        // More than 8192 bytes ensures that the form is passed on in more than one piece.
        ASSERT_GT(want.size(), 8192u) << label;  // more than one piece
        for (const auto& [word, symbol] : {std::pair<std::string, std::string>{" AND ", " ∧ "},
                                           {" OR ", " ∨ "},
                                           {"NOT ", "¬"},
                                           {"*V", "V"}})
            for (size_t at = 0; (at = want.find(word, at)) != std::string::npos;
                 at += symbol.size())
                want.replace(at, word.size(), symbol);
        const std::string got = line(symbols.out, label);
        // On a mismatch, the message reports the first differing byte, which shows where a piece
        // boundary went wrong.
        EXPECT_TRUE(got == want)
            << label << " parts at byte "
            << std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    }
}

TEST(SymbolsCli, IsRefusedWhereThereIsNoFormulaToWrite) {
    // --equiv with --symbols is refused with status 2 and empty stdout.
    const TRun r = RunTool({"--symbols", "--equiv=*B", "*A"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--symbols действует"), std::string::npos) << r.err;
}

// A system's list and a proof by the laws are formulas too: with --symbols
// they are the words' answer with each operator word swapped for its sign.
TEST(SymbolsCli, WritesSystemsAndProofsInSigns) {
    // Removing the "*" replaces it with an empty string, so the search starts again at the same
    // position, which now holds the next character.
    const auto signs = [](std::string text) {
        for (const auto& [word, sign] : std::vector<std::pair<std::string, std::string>>{
                 {"NOT ", "¬"}, {" AND ", " ∧ "}, {" OR ", " ∨ "}, {"*", ""}})
            for (size_t at = text.find(word); at != std::string::npos;
                 at = text.find(word, at + sign.size()))
                text.replace(at, word.size(), sign);
        return text;
    };
    // Two forms of --system and one --equiv proof with --laws; each must give status 0 without
    // --symbols before the comparison is made.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--system", "*A AND *B", "NOT *A", "*A OR *B"},
             {"--system", "--format=json", "NOT *A", "*A AND NOT *B"},
             {"--equiv=*B AND (*A OR *B)", "--laws", "*B AND *A OR *B AND NOT *A"}}) {
        const TRun words = RunTool(args);
        auto withSymbols = args;
        withSymbols.insert(withSymbols.begin(), "--symbols");
        const TRun symbols = RunTool(withSymbols);
        ASSERT_EQ(words.status, 0) << words.err;
        EXPECT_EQ(symbols.status, 0) << symbols.err;
        // The output with signs must equal the output with words after replacement, byte for byte.
        EXPECT_EQ(symbols.out, signs(words.out));
    }
}

}  // namespace
