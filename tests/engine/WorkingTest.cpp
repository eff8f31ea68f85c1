// The parts' columns, the worked row and the variables' order, held to a
// tree made and printed here on its own and to the builder's own tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Parts.h"
#include "engine/VarOrder.h"
#include "engine/WorkedRow.h"

namespace tavrel {
namespace {

struct TChecked {
    TBuildState state;
    TBuildOutcome outcome;
    std::optional<TFormula> formula;
};

std::unique_ptr<TChecked> Check(const std::string& text,
                                const std::vector<std::string>* order = nullptr) {
    auto c = std::make_unique<TChecked>();
    c->outcome = CheckExpression(c->state, Cp1251FromUtf8(text));
    if (c->outcome.Status != TBuildOutcome::TStatus::Checked) return c;
    if (order) {
        EXPECT_FALSE(OrderVariables(c->state, c->outcome, *order));
    }
    c->formula = ReadFormula(c->state, *c->outcome.TidiedText);
    EvaluateRows(c->state, c->outcome);
    return c;
}

std::vector<std::string> Headers(const std::string& text) {
    const auto c = Check(text);
    EXPECT_TRUE(c->formula) << text;
    std::vector<std::string> out;
    if (!c->formula) return out;
    const TPartColumns parts(*c->formula);
    for (size_t i = 0; i < parts.Count(); ++i) out.push_back(Cp1251ToUtf8(parts.Header(i)));
    return out;
}

using TList = std::vector<std::string>;

TEST(Parts, ColumnsOfTheTextbookCases) {
    const struct {
        const char* text;
        TList columns;
    } cases[] = {
        {"*A -> NOT *B", {"NOT *B"}},
        {"(*A OR *B) -> NOT *C", {"*A OR *B", "NOT *C"}},
        {"NOT (*A AND *B) <-> NOT *A OR NOT *B",
         {"*A AND *B", "NOT (*A AND *B)", "NOT *A", "NOT *B", "NOT *A OR NOT *B"}},
        {"*A -> *B -> *C", {"*B -> *C"}},
        {"(*A -> *B) -> *C", {"*A -> *B"}},
        {"NOT NOT *a", {"NOT *A"}},
        {"((*A AND *B))", {}},
        {"*A AND *B OR *A AND *B", {"*A AND *B"}},
        {"NOT TRUE OR *A", {"NOT TRUE"}},
        {"*я <-> (*Я AND FALSE)", {"*Я AND FALSE"}},
        {"NOT (NOT *A -> *B)", {"NOT *A", "NOT *A -> *B"}},
        // A chain is one part; brackets inside it make parts of their own.
        {"*A AND (*B AND *C) AND *D", {"*B AND *C"}},
        {"(*A AND *B) AND *C", {"*A AND *B"}},
        {"(*A OR *B) OR *C", {"*A OR *B"}},
        {"*A AND *B OR *C AND *D", {"*A AND *B", "*C AND *D"}},
        {"(*X AND NOT *Y) OR (*Y <-> *Z) OR *W", {"NOT *Y", "*X AND NOT *Y", "*Y <-> *Z"}},
        // Brackets as typed, hugging what they enclose; the part's own go.
        {"( *A OR  *B ) AND NOT (NOT *C)", {"*A OR *B", "NOT *C", "NOT (NOT *C)"}},
        {"NOT ((*A)) AND *B", {"NOT ((*A))"}},
        {"((*A OR *B)) -> (*A OR *B)", {"*A OR *B"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Headers(c.text), c.columns) << c.text;
}

TEST(Parts, TheGrammarRefusesWhatOnlyTheReductionTakes) {
    // Quotes in a name let other words through the token check: a digit,
    // an operator code, or both run together.
    for (const char* text : {"*\"5\" AND 5", "*\"&\" OR *A & *B", "*\"1&0\" OR 1&0"}) {
        const auto c = Check(text);
        EXPECT_EQ(c->outcome.Status, TBuildOutcome::TStatus::Built) << text;
        EXPECT_FALSE(c->formula) << text;
    }
}

// A tree made here, with its own printer and evaluation, to hold the
// engine's reading, printing and columns to.
struct TTree {
    char code;  // "!&|>?", 'v', '0', '1'
    int var = 0;
    std::shared_ptr<TTree> l, r;
    int brackets = 0;  // pairs the user wrote around it
};
using TTreePtr = std::shared_ptr<TTree>;

int Rank(char code) { return std::string_view("?>|&!").find(code) + 1; }
bool IsOp(char code) { return std::string_view("!&|>?").find(code) != std::string_view::npos; }

std::string Canonical(const TTreePtr& t) {
    static const std::map<char, std::string> words = {
        {'&', " AND "}, {'|', " OR "}, {'>', " -> "}, {'?', " <-> "}};
    if (t->code == 'v') return "*V" + std::to_string(t->var);
    if (t->code == '0') return "FALSE";
    if (t->code == '1') return "TRUE";
    if (t->code == '!') {
        const bool b = IsOp(t->l->code) && t->l->code != '!';
        return "NOT " + (b ? "(" + Canonical(t->l) + ")" : Canonical(t->l));
    }
    const bool bl = IsOp(t->l->code) && (Rank(t->l->code) < Rank(t->code) || t->l->code == t->code);
    const bool br = IsOp(t->r->code) && Rank(t->r->code) < Rank(t->code);
    return (bl ? "(" + Canonical(t->l) + ")" : Canonical(t->l)) + words.at(t->code) +
           (br ? "(" + Canonical(t->r) + ")" : Canonical(t->r));
}

// Gives each node the brackets its reading needs, and now and then one or
// two that it does not, as a student writes.
void AddBrackets(const TTreePtr& t, std::mt19937& rng) {
    if (!t) return;
    const auto needs = [&](const TTreePtr& child, bool left) {
        if (!IsOp(child->code)) return false;
        if (t->code == '!') return child->code != '!';
        const int c = Rank(child->code), p = Rank(t->code);
        return child->code != '!' && (c < p || (left && c == p));
    };
    if (t->l) t->l->brackets = needs(t->l, true) ? 1 : 0;
    if (t->r) t->r->brackets = needs(t->r, false) ? 1 : 0;
    for (const TTreePtr& child : {t->l, t->r})
        if (child && rng() % 5 == 0) child->brackets += 1 + static_cast<int>(rng() % 2);
    AddBrackets(t->l, rng);
    AddBrackets(t->r, rng);
}

// The node as written, without its own brackets; Written adds them.
std::string Inner(const TTreePtr& t);
std::string Written(const TTreePtr& t) {
    return std::string(static_cast<size_t>(t->brackets), '(') + Inner(t) +
           std::string(static_cast<size_t>(t->brackets), ')');
}
std::string Inner(const TTreePtr& t) {
    static const std::map<char, std::string> words = {
        {'&', " AND "}, {'|', " OR "}, {'>', " -> "}, {'?', " <-> "}};
    if (!IsOp(t->code)) return Canonical(t);
    if (t->code == '!') return "NOT " + Written(t->l);
    return Written(t->l) + words.at(t->code) + Written(t->r);
}

bool Eval(const TTreePtr& t, int64_t row, int vars) {
    switch (t->code) {
        case 'v':
            return (row >> (vars - t->var)) & 1;
        case '0':
            return false;
        case '1':
            return true;
        case '!':
            return !Eval(t->l, row, vars);
        case '&':
            return Eval(t->l, row, vars) && Eval(t->r, row, vars);
        case '|':
            return Eval(t->l, row, vars) || Eval(t->r, row, vars);
        case '>':
            return !Eval(t->l, row, vars) || Eval(t->r, row, vars);
        default:
            return Eval(t->l, row, vars) == Eval(t->r, row, vars);
    }
}

TTreePtr MakeTree(std::mt19937& rng, int ops, int vars) {
    if (ops == 0) {
        const auto pick = rng() % 10;
        if (pick == 0)
            return std::make_shared<TTree>(TTree{rng() % 2 ? '1' : '0', 0, nullptr, nullptr});
        return std::make_shared<TTree>(
            TTree{'v', static_cast<int>(rng() % vars) + 1, nullptr, nullptr});
    }
    if (rng() % 4 == 0)
        return std::make_shared<TTree>(TTree{'!', 0, MakeTree(rng, ops - 1, vars), nullptr});
    const int left = static_cast<int>(rng() % static_cast<unsigned>(ops));
    return std::make_shared<TTree>(TTree{"&|>?"[rng() % 4], 0, MakeTree(rng, left, vars),
                                         MakeTree(rng, ops - 1 - left, vars)});
}

// The parts as a student names them: each operator node but the whole,
// after its own parts, as written without its own brackets; a link of an
// unbracketed chain of AND, or of OR, belongs to its chain; parts written
// alike once.
void Parts(const TTreePtr& t, TList& out, const TTree* parent = nullptr) {
    if (!IsOp(t->code)) return;
    Parts(t->l, out, t.get());
    if (t->r) Parts(t->r, out, t.get());
    const bool link =
        parent && (t->code == '&' || t->code == '|') && t->brackets == 0 && parent->code == t->code;
    const std::string text = Inner(t);
    if (parent && !link && std::find(out.begin(), out.end(), text) == out.end())
        out.push_back(text);
}

TEST(Parts, AgreeWithATreeMadeApart) {
    std::mt19937 rng(13);
    for (int round = 0; round < 300; ++round) {
        const int vars = 1 + static_cast<int>(rng() % 8);
        const TTreePtr tree = MakeTree(rng, 1 + static_cast<int>(rng() % 14), vars);
        AddBrackets(tree, rng);
        tree->brackets = static_cast<int>(rng() % 2);
        std::vector<std::string> names;
        for (int v = 1; v <= vars; ++v) names.push_back("*V" + std::to_string(v));
        const std::string written = Written(tree);
        // The same with the spaces a hurried typist leaves, which tidying removes.
        std::string loose;
        for (char ch : written) loose += ch == '(' ? "( " : ch == ')' ? " )" : std::string(1, ch);
        for (const std::string& text : {written, loose}) {
            const auto c = Check(text, &names);
            ASSERT_TRUE(c->formula) << text;
            EXPECT_EQ(CanonicalText(*c->formula, c->formula->root), Canonical(tree)) << text;
            EXPECT_EQ(WrittenWhole(*c->formula), written) << text;
            TPartColumns parts(*c->formula);
            TList expected;
            Parts(tree, expected);
            ASSERT_EQ(parts.Count(), expected.size()) << text;
            for (size_t i = 0; i < parts.Count(); ++i) {
                EXPECT_EQ(parts.Header(i), expected[i]) << text;
                // Find the part in the tree again by its text to evaluate it.
                std::function<TTreePtr(const TTreePtr&)> find = [&](const TTreePtr& t) {
                    if (!t) return TTreePtr{};
                    if (IsOp(t->code) && Inner(t) == expected[i]) return t;
                    if (auto f = find(t->l)) return f;
                    return find(t->r);
                };
                const TTreePtr part = find(tree);
                const int64_t rows = int64_t{1} << vars;
                const std::string digits = parts.Digits(i, 0, rows);
                for (int64_t row = 0; row < rows; ++row)
                    ASSERT_EQ(digits[static_cast<size_t>(row)], Eval(part, row, vars) ? '1' : '0')
                        << text << " column " << i << " row " << row;
            }
            for (int64_t row = 0; row < (int64_t{1} << vars); ++row)
                ASSERT_EQ(c->outcome.Table->Value(static_cast<int32_t>(row)),
                          Eval(tree, row, vars) ? '1' : '0');
        }
    }
}

// Every header, built as an expression of its own over the same columns,
// gives the column it heads; over several blocks of rows, so that the
// variables above the first word count too.
TEST(Parts, HeadersPastedBackGiveTheirOwnColumns) {
    std::string text = "(*A OR *B) -> NOT (*C <-> *D AND *E) OR (*F -> *G) AND NOT *H";
    for (char v = 'I'; v <= 'P'; ++v) text += std::string(" <-> *") + v;
    const auto c = Check(text);
    ASSERT_TRUE(c->formula);
    TPartColumns parts(*c->formula);
    const int64_t rows = c->outcome.Table->RowCount();
    ASSERT_GT(parts.Count(), 10u);
    for (size_t i = 0; i < parts.Count(); ++i) {
        const auto own = Check(Cp1251ToUtf8(parts.Header(i)), &c->outcome.VarNames);
        ASSERT_TRUE(own->outcome.Table) << Cp1251ToUtf8(parts.Header(i));
        const std::string digits = parts.Digits(i, 0, rows);
        for (int64_t row = 0; row < rows; row += 97)
            ASSERT_EQ(digits[static_cast<size_t>(row)],
                      own->outcome.Table->Value(static_cast<int32_t>(row)))
                << Cp1251ToUtf8(parts.Header(i)) << " row " << row;
    }
    // A range that starts inside a word.
    EXPECT_EQ(parts.Digits(0, 40000, 200), parts.Digits(0, 0, rows).substr(40000, 200));
}

// Far down a large table every variable's fill is a whole word or more, and
// blocks start at any word: rows around 2^24 of 25 variables, against the
// tree's own evaluation.
TEST(Parts, RowsNearTwoToTheTwentyFourAgreeWithTheTree) {
    std::mt19937 rng(24);
    constexpr int vars = 25;
    std::vector<std::string> names;
    for (int v = 1; v <= vars; ++v) names.push_back("*V" + std::to_string(v));
    for (int round = 0; round < 12; ++round) {
        const TTreePtr tree = MakeTree(rng, 6 + static_cast<int>(rng() % 20), vars);
        AddBrackets(tree, rng);
        const std::string text = Written(tree);
        TBuildState state;
        TBuildOutcome outcome = CheckExpression(state, text);
        ASSERT_EQ(outcome.Status, TBuildOutcome::TStatus::Checked) << text;
        ASSERT_FALSE(OrderVariables(state, outcome, names)) << text;
        const auto formula = ReadFormula(state, *outcome.TidiedText);
        ASSERT_TRUE(formula) << text;
        TPartColumns parts(*formula);
        TList expected;
        Parts(tree, expected);
        ASSERT_EQ(parts.Count(), expected.size()) << text;
        std::map<std::string, TTreePtr> byText;
        std::function<void(const TTreePtr&)> index = [&](const TTreePtr& t) {
            if (!t) return;
            if (IsOp(t->code)) byText.emplace(Inner(t), t);
            index(t->l);
            index(t->r);
        };
        index(tree);
        for (const int64_t first :
             {(int64_t{1} << 24) - 100, (int64_t{3} << 23) + 37, (int64_t{1} << 25) - 130}) {
            for (size_t i = 0; i < parts.Count(); ++i) {
                const std::string digits = parts.Digits(i, first, 130);
                const TTreePtr part = byText.at(expected[i]);
                for (int64_t k = 0; k < 130; ++k)
                    ASSERT_EQ(digits[static_cast<size_t>(k)],
                              Eval(part, first + k, vars) ? '1' : '0')
                        << text << " column " << i << " row " << first + k;
            }
        }
    }
}

// A line of digits and words, read by the builder: its value and how many
// operators it has.
std::pair<char, int> ReadLine(const std::string& line) {
    std::string text;
    int ops = 0;
    for (char ch : line) {
        if (ch == '0' || ch == '1') {
            text += ch == '1' ? "TRUE" : "FALSE";
            continue;
        }
        text += ch;
    }
    for (const char* word : {"NOT", "AND", "OR", "<->"}) {
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++ops;
    }
    for (size_t at = text.find("->"); at != std::string::npos; at = text.find("->", at + 1))
        ops += at == 0 || text[at - 1] != '<';
    const TBuildOutcome built = ComputeTruthTable(text);
    if (built.Status != TBuildOutcome::TStatus::Built) return {'?', ops};
    return {built.Table->Value(0), ops};
}

TEST(WorkedRow, EachLineHasTheRowsValueAndOneOperatorFewer) {
    // Each text as tidied, so the second line is the text itself.
    for (const char* text :
         {"(*A OR *B) -> NOT *C", "NOT (*A AND *B) <-> NOT *A OR NOT *B", "*A -> *B -> *C",
          "NOT NOT TRUE AND (*C OR FALSE)", "((*A))", "(*X -> *Y) AND (*Y -> *Z) -> (*X -> *Z)"}) {
        // Brackets around a lone variable outlast its digit by one line.
        const size_t bracketsLeft = std::string_view(text) == "((*A))" ? 1 : 0;
        const auto c = Check(text);
        ASSERT_TRUE(c->formula);
        for (int32_t row = 0; row < c->outcome.Table->RowCount(); ++row) {
            const auto worked = WorkRow(*c->formula, row);
            ASSERT_TRUE(worked) << text;
            const char value = c->outcome.Table->Value(row);
            EXPECT_EQ(worked->value, value);
            const auto& lines = worked->lines;
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(lines[1], text);
            EXPECT_EQ(lines.back(), std::string(1, value)) << text;
            EXPECT_EQ(lines.size(), 3 + worked->steps.size() + bracketsLeft);
            int before = ReadLine(lines[1]).second;
            for (size_t i = 2; i < lines.size(); ++i) {
                const auto [lineValue, ops] = ReadLine(lines[i]);
                EXPECT_EQ(lineValue, value) << text << ": " << lines[i];
                if (i > 2) {
                    EXPECT_EQ(ops, before - (bracketsLeft ? 0 : 1)) << text << ": " << lines[i];
                }
                before = ops;
            }
        }
    }
}

TEST(WorkedRow, TheTextbookRow) {
    const auto c = Check("(*A OR *B) -> NOT *c");
    const auto worked = WorkRow(*c->formula, 5);
    ASSERT_TRUE(worked);
    const TList expected = {"Строка 6: *A = 1, *B = 0, *C = 1",
                            "(*A OR *B) -> NOT *C",
                            "(1 OR 0) -> NOT 1",
                            "1 -> NOT 1",
                            "1 -> 0",
                            "0"};
    TList lines;
    for (const auto& line : worked->lines) lines.push_back(Cp1251ToUtf8(line));
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(worked->steps.size(), 3u);
    EXPECT_EQ(c->formula->nodes[static_cast<size_t>(worked->steps[1].node)].code, '!');
    EXPECT_EQ(Cp1251ToUtf8(WorkRow(*Check("FALSE")->formula, 0)->lines[0]),
              "Строка 1: переменных нет");
}

TEST(VarOrder, NamesAndTheTableInTheGivenOrder) {
    for (const char* name : {"*A", "*X1", "*", "*Ё"})
        EXPECT_TRUE(IsVariableName(Cp1251FromUtf8(name))) << name;
    for (const char* name : {"A", "", "*A B", "*A(", "*COLOR", "*A)"})
        EXPECT_FALSE(IsVariableName(Cp1251FromUtf8(name))) << name;
    // A name may begin with a Latin or a Russian letter, of either case.
    const std::string letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    for (int byte = 0; byte < 256; ++byte) {
        const std::string utf8 = Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(IsNameLetter(static_cast<unsigned char>(byte)),
                  letters.find(utf8) != std::string::npos)
            << byte;
    }

    const std::vector<std::string> order = {"*C", "*Z", "*A", "*B"};
    const auto c = Check("*A AND NOT *B -> *C", &order);
    EXPECT_EQ(c->outcome.Table->VarNames(), order);
    for (int32_t row = 0; row < 16; ++row) {
        const bool a = (row >> 1) & 1, b = row & 1, cc = (row >> 3) & 1;
        EXPECT_EQ(c->outcome.Table->Value(row), (!(a && !b) || cc) ? '1' : '0') << row;
    }
    TChecked lacking;
    lacking.outcome = CheckExpression(lacking.state, "*A OR *B");
    EXPECT_EQ(OrderVariables(lacking.state, lacking.outcome, {"*A"}), "*B");
}

}  // namespace
}  // namespace tavrel
