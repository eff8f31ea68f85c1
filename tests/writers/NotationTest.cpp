// The textbook notation: hand-written rewrites of texts in the language, and
// formulas read back from their symbols building the tables they came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "RandomExpression.h"
#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Formula.h"
#include "engine/Parts.h"
#include "engine/Textbook.h"
#include "writers/Notation.h"
#include "writers/Output.h"
#include "writers/TableWriter.h"

namespace tavrel {
namespace {

using writers::SymbolText;
using writers::TMarkup;

TEST(Notation, WritesEachTokenAsItsSymbol) {
    const struct {
        const char* language;
        const char* symbols;
    } cases[] = {
        {"*A AND *B OR *C", "A ∧ B ∨ C"},
        {"*A -> *B <-> *C", "A → B ↔ C"},
        {"*A <-> (*B -> *A)", "A ↔ (B → A)"},
        {"TRUE AND FALSE", "1 ∧ 0"},
        {"NOT TRUE", "¬1"},
        // The symbol takes no space after it, whatever follows.
        {"NOT *A", "¬A"},
        {"NOT (*A AND *B)", "¬(A ∧ B)"},
        {"NOT NOT *X", "¬¬X"},
        {"NOT (NOT *A)", "¬(¬A)"},
        {"NOT  *A", "¬A"},
        // Brackets as typed, redundant ones too.
        {"((*A)) -> (NOT (*B))", "((A)) → (¬(B))"},
        {"(*A AND *B)OR(*C)", "(A ∧ B)∨(C)"},
        // Names keep their letters, digits, case and other characters.
        {"*X1 AND *Ж2 OR *ёлка", "X1 ∧ Ж2 ∨ ёлка"},
        {"*A_1 -> *B& <-> *\"x,y\"", "A_1 → *B& ↔ \"x,y\""},
        // Words in either case, as the field takes them.
        {"not *a and *b Or true", "¬a ∧ b ∨ 1"},
        // A worked row's lines: digits and prose stay, names lose the star.
        {"Строка 6: *A = 1, *B1 = 0", "Строка 6: A = 1, B1 = 0"},
        {"0 AND NOT (0 OR 1) -> 0", "0 ∧ ¬(0 ∨ 1) → 0"},
        // The report's polynomial and lists of names.
        {"1 ⊕ *A ⊕ *B·*Ж", "1 ⊕ A ⊕ B·Ж"},
        {"3: *A, *B, *C", "3: A, B, C"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymbolText(c.language), c.symbols) << c.language;
        EXPECT_EQ(writers::InNotation(c.language, writers::TNotation::Symbols), c.symbols);
        EXPECT_EQ(writers::InNotation(c.language, writers::TNotation::Words), c.language);
    }
}

// Bare, these would read as a constant, a number or a formula, so
// they keep the "*" that makes them names; letters, digits after them and
// the signs no book gives a meaning do not.
TEST(Notation, KeepsTheStarOfANameThatWouldMisleadWithoutIt) {
    const struct {
        const char* language;
        const char* symbols;
    } cases[] = {
        {"*1 AND NOT *0", "*1 ∧ ¬*0"},
        {"*5 OR *1A OR *2X", "*5 ∨ *1A ∨ *2X"},
        {"NOT *¬A -> *A¬", "¬*¬A → *A¬"},
        {"*A|B <-> *C&D", "*A|B ↔ *C&D"},
        {"*A->B OR *A=>B OR *A<->B", "*A->B ∨ *A=>B ∨ *A<->B"},
        {"*X' AND *X! AND *~X AND *A+B AND *A*B", "*X' ∧ *X! ∧ *~X ∧ *A+B ∧ *A*B"},
        {"*A∧B OR *A∨B OR *A→B OR *A↔B", "*A∧B ∨ *A∨B ∨ *A→B ∨ *A↔B"},
        {"*A↓B OR *A↑B OR *A≡B", "*A↓B ∨ *A↑B ∨ *A≡B"},
        {"*[A] OR *{B} OR *A]", "*[A] ∨ *{B} ∨ *A]"},
        {"*A\u0305 OR *B", "*A\u0305 ∨ B"},
        // A report's list, its punctuation on the names.
        {"3: *1, *A, *A|B", "3: *1, A, *A|B"},
        // Ordinary names lose it, whatever their letters.
        {"*A AND *X1 OR *x OR *Дождь OR *A_1 OR *A-B OR *A<B",
         "A ∧ X1 ∨ x ∨ Дождь ∨ A_1 ∨ A-B ∨ A<B"},
    };
    for (const auto& c : cases) EXPECT_EQ(SymbolText(c.language), c.symbols) << c.language;
    // Markup keeps it too, inside the name's own escapes and overline.
    EXPECT_EQ(SymbolText("NOT *1 AND *A&B", TMarkup::Html),
              "<span style=\"text-decoration:overline\">*1</span> ∧ *A&amp;B");
    EXPECT_EQ(SymbolText("NOT *1 AND *A&B", TMarkup::Latex),
              "$\\overline{\\textit{*1}} \\wedge \\textit{*A\\&B}$");
}

TEST(Notation, WritesMarkupWithNegatedNamesOverlined) {
    const struct {
        const char* language;
        TMarkup markup;
        const char* symbols;
    } cases[] = {
        {"NOT *A AND *B", TMarkup::Latex, "$\\overline{\\textit{A}} \\wedge \\textit{B}$"},
        {"NOT (*A OR *B)", TMarkup::Latex, "$\\neg(\\textit{A} \\vee \\textit{B})$"},
        // Only the NOT that stands before a name is its overline.
        {"NOT NOT *A", TMarkup::Latex, "$\\neg\\overline{\\textit{A}}$"},
        {"NOT (*A)", TMarkup::Latex, "$\\neg(\\textit{A})$"},
        {"*A -> TRUE <-> NOT FALSE", TMarkup::Latex,
         "$\\textit{A} \\to 1 \\leftrightarrow \\neg0$"},
        // A name's characters escaped as the table's text is, inside \textit.
        {"*B_1 AND NOT *C%$", TMarkup::Latex,
         "$\\textit{B\\_1} \\wedge \\overline{\\textit{C\\%\\$}}$"},
        {"*Ж", TMarkup::Latex, "$\\textit{Ж}$"},
        {"*A ⊕ *B·*C", TMarkup::Latex, "$\\textit{A} \\oplus \\textit{B}\\cdot\\textit{C}$"},
        {"NOT *A AND *B", TMarkup::Html, "<span style=\"text-decoration:overline\">A</span> ∧ B"},
        {"NOT (*A -> *B) <-> TRUE", TMarkup::Html, "¬(A → B) ↔ 1"},
        {"*A&B OR NOT *<C\"", TMarkup::Html,
         "*A&amp;B ∨ <span style=\"text-decoration:overline\">&lt;C&quot;</span>"},
        {"NOT NOT *Ё", TMarkup::Html, "¬<span style=\"text-decoration:overline\">Ё</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolText(c.language, c.markup), c.symbols) << c.language;
}

std::string Written(const TTruthTable& table, writers::TFormat format,
                    const writers::TRowChoice& choice) {
    std::string bytes;
    writers::TOutput out([&](const char* data, size_t size) {
        bytes.append(data, size);
        return static_cast<ssize_t>(size);
    });
    writers::WriteTable(table, format, out, choice);
    out.Flush();
    return bytes;
}

// In symbols a table differs from the same table in words by its header
// alone: the names and the parts' formulas each format's own way. A terminal's
// table lines its digits up under the narrower header.
TEST(Notation, TableHeadersInEveryFormat) {
    using writers::TFormat;
    const std::string text = "NOT *A AND (*B_1 -> *Ж,1&)";
    const auto formula = FormulaOf(Cp1251FromUtf8(text));
    const TBuildOutcome built = ComputeTruthTable(Cp1251FromUtf8(text));
    ASSERT_TRUE(formula && built.Table);
    const std::string overlineA = "<span style=\"text-decoration:overline\">A</span>";
    const struct {
        TFormat format;
        std::string header;
    } cases[] = {
        {TFormat::Csv, "№,A,B_1,\"*Ж,1&\",¬A,\"B_1 → *Ж,1&\",F\r\n"},
        {TFormat::Markdown, "| № | A | B_1 | *Ж,1& | ¬A | B_1 → *Ж,1& | F |\n"},
        {TFormat::Tsv, "№\tA\tB_1\t*Ж,1&\t¬A\tB_1 → *Ж,1&\tF\n"},
        {TFormat::Html, "<tr><th>№</th><th>A</th><th>B_1</th><th>*Ж,1&amp;</th><th>" + overlineA +
                            "</th><th>B_1 → *Ж,1&amp;</th><th>F</th></tr>\n"},
        {TFormat::Latex,
         "\\textnumero{} & $\\textit{A}$ & $\\textit{B\\_1}$ & $\\textit{*Ж,1\\&}$ & "
         "$\\overline{\\textit{A}}$ & $\\textit{B\\_1} \\to \\textit{*Ж,1\\&}$ & F \\\\\n"},
    };
    for (const auto& c : cases)
        for (const char only : {'\0', '1'}) {
            const auto written = [&](writers::TNotation notation) {
                TPartColumns parts(*formula);
                return Written(*built.Table, c.format, {&parts, only, notation});
            };
            std::string want = written(writers::TNotation::Words);
            const size_t start = want.find("*A");
            ASSERT_NE(start, std::string::npos);
            const size_t from =
                want.rfind('\n', start) == std::string::npos ? 0 : want.rfind('\n', start) + 1;
            want.replace(from, want.find('\n', start) + 1 - from, c.header);
            EXPECT_EQ(written(writers::TNotation::Symbols), want)
                << static_cast<int>(c.format) << " only " << (only ? only : '-');
        }
    TPartColumns parts(*formula);
    EXPECT_EQ(Written(*built.Table, TFormat::Table, {&parts, '1', writers::TNotation::Symbols}),
              "№  A B_1 *Ж,1& ¬A B_1 → *Ж,1& F\n"
              "1) 0 0   0     1  1           1\n"
              "2) 0 0   1     1  1           1\n"
              "4) 0 1   1     1  1           1\n");
}

// The symbols read back by a reader of their own: each symbol its word, each
// name its star.
std::string ReadBack(std::string_view symbols) {
    static const struct {
        std::string_view symbol, word;
    } kWords[] = {{"¬", " NOT "}, {"∧", " AND "}, {"∨", " OR "}, {"→", " -> "}, {"↔", " <-> "}};
    std::string words, token;
    const auto endToken = [&] {
        if (token == "1" || token == "0")
            words += token == "1" ? "TRUE" : "FALSE";
        else if (!token.empty())
            words += "*" + token;
        token.clear();
    };
    for (size_t i = 0; i < symbols.size();) {
        bool matched = false;
        for (const auto& w : kWords)
            if (symbols.substr(i, w.symbol.size()) == w.symbol) {
                endToken();
                words += w.word;
                i += w.symbol.size();
                matched = true;
            }
        if (matched) continue;
        const char c = symbols[i++];
        if (c == ' ' || c == '(' || c == ')') {
            endToken();
            words += c;
        } else {
            token += c;
        }
    }
    endToken();
    return words;
}

std::shared_ptr<const TTruthTable> TableOf(const std::string& utf8) {
    const TBuildOutcome outcome = ComputeTruthTable(Cp1251FromUtf8(utf8));
    return outcome.Status == TBuildOutcome::TStatus::Built ? outcome.Table : nullptr;
}

void ExpectSameTable(const std::string& language) {
    const std::string symbols = SymbolText(language);
    const std::string back = ReadBack(symbols);
    const auto want = TableOf(language);
    const auto got = TableOf(back);
    ASSERT_TRUE(want) << language;
    ASSERT_TRUE(got) << language << "\n" << symbols << "\n" << back;
    EXPECT_EQ(got->VarNames(), want->VarNames()) << language << "\n" << symbols;
    EXPECT_TRUE(std::equal(got->Bits().begin(), got->Bits().end(), want->Bits().begin(),
                           want->Bits().end()))
        << language << "\n"
        << symbols;
}

// Random formulas as typed, with Russian names and names with digits, and
// their canonical texts, which the parts' headers are made of.
TEST(Notation, SymbolsReadBackBuildTheSameTable) {
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 300; ++i) {
        std::string text = test::RandomExpression(rng, 5);
        for (const auto& [from, to] : {std::pair{"*B", "*X1"}, {"*C", "*Ёж"}, {"*D", "*d_2"}})
            for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, 2, to);
        ExpectSameTable(text);
        const auto formula = FormulaOf(Cp1251FromUtf8(text));
        ASSERT_TRUE(formula) << text;
        ExpectSameTable(Cp1251ToUtf8(CanonicalText(*formula, formula->root)));
    }
}

// Language to symbols and back through the books' reader: what a student
// copies from the tool into a textbook-notation field builds the same table.
TEST(Notation, SymbolsReadAsTextbookNotationBuildTheSameTable) {
    std::mt19937_64 rng(2027);
    for (int i = 0; i < 300; ++i) {
        const std::string text = test::RandomExpression(rng, 5);
        const std::string symbols = SymbolText(text);
        const TTextbookReading read = ReadTextbook(symbols);
        ASSERT_FALSE(read.refusal) << text << "\n" << symbols << "\n" << read.refusal->message;
        const auto want = TableOf(text);
        const auto got = TableOf(read.text);
        ASSERT_TRUE(want && got) << text << "\n" << symbols << "\n" << read.text;
        EXPECT_EQ(got->VarNames(), want->VarNames()) << symbols;
        EXPECT_TRUE(std::equal(got->Bits().begin(), got->Bits().end(), want->Bits().begin(),
                               want->Bits().end()))
            << text << "\n"
            << symbols << "\n"
            << read.text;
    }
}

}  // namespace
}  // namespace tavrel
