// Textbook notation read into the language: the text it gives, the function
// that text builds held to a definition written here, what it refuses and
// why, and random formulas printed the way books print them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Build.h"
#include "engine/Cp1251.h"
#include "engine/Textbook.h"

namespace tavrel {
namespace {

using TValues = std::map<std::string, bool>;  // "*X" → its value on a row
using TDefinition = std::function<bool(const TValues&)>;

// Every row of the table the language text builds against `f`.
void ExpectFunction(const std::string& language, const TDefinition& f, const std::string& what) {
    // The language text is converted to Windows-1251 before building. A failed build prints its
    // message, since the reading was expected to give a buildable text.
    const TBuildOutcome built = ComputeTruthTable(Cp1251FromUtf8(language));
    ASSERT_TRUE(built.Table) << what << ": " << language << ": " << Cp1251ToUtf8(built.Message);
    const TTruthTable& table = *built.Table;
    // Every row is checked. The table's names are turned back into UTF-8 so definitions can look
    // up keys like "*X".
    for (int32_t row = 0; row < table.RowCount(); ++row) {
        TValues v;
        for (int var = 1; var <= table.VarCount(); ++var)
            v[Cp1251ToUtf8(table.VarNames()[static_cast<size_t>(var - 1)])] =
                table.VarDigit(row, var) == '1';
        // The row is reported 1-based, as a user counts the grid's rows.
        ASSERT_EQ(table.Value(row), f(v) ? '1' : '0')
            << what << " → " << language << ", row " << row + 1;
    }
}

// Each case pins the exact language text a textbook form reads to, then holds that text's table to
// a definition written here.
TEST(Textbook, ReadsEachSymbolIntoTheLanguage) {
    const auto x = [](const TValues& v) { return v.at("*X"); };
    const auto y = [](const TValues& v) { return v.at("*Y"); };
    const auto z = [](const TValues& v) { return v.at("*Z"); };
    // Implication as !a || b, for the chained cases.
    const auto imp = [](bool a, bool b) { return !a || b; };
    const struct {
        const char* textbook;
        const char* language;
        TDefinition f;
    } cases[] = {
        // Negation in each spelling, binding tighter than anything.
        {"¬x ∧ y", "NOT *X AND *Y", [&](auto& v) { return !x(v) && y(v); }},
        {"!x+y", "NOT *X OR *Y", [&](auto& v) { return !x(v) || y(v); }},
        {"~x ∨ y", "NOT *X OR *Y", [&](auto& v) { return !x(v) || y(v); }},
        {"x'y", "NOT *X AND *Y", [&](auto& v) { return !x(v) && y(v); }},
        {"x′ ∨ y", "NOT *X OR *Y", [&](auto& v) { return !x(v) || y(v); }},
        {"x̄y", "NOT *X AND *Y", [&](auto& v) { return !x(v) && y(v); }},
        {"xȳ", "*X AND NOT *Y", [&](auto& v) { return x(v) && !y(v); }},
        {"ā ∨ Ȳ", "NOT *A OR NOT *Y", [](auto& v) { return !v.at("*A") || !v.at("*Y"); }},
        {"x̅ ∨ y", "NOT *X OR *Y", [&](auto& v) { return !x(v) || y(v); }},
        {"x₁̄x₂", "NOT *X1 AND *X2", [](auto& v) { return !v.at("*X1") && v.at("*X2"); }},
        {"x''", "NOT NOT *X", x},
        {"¬(x ∨ y)", "NOT (*X OR *Y)", [&](auto& v) { return !(x(v) || y(v)); }},
        {"(x ∨ y)'", "NOT (*X OR *Y)", [&](auto& v) { return !(x(v) || y(v)); }},
        // Conjunction, written or not, over disjunction.
        {"x ∧ y ∨ z", "*X AND *Y OR *Z", [&](auto& v) { return (x(v) && y(v)) || z(v); }},
        {"x ∨ y & z", "*X OR *Y AND *Z", [&](auto& v) { return x(v) || (y(v) && z(v)); }},
        {"x·y + z", "*X AND *Y OR *Z", [&](auto& v) { return (x(v) && y(v)) || z(v); }},
        {"x*y+z", "*X AND *Y OR *Z", [&](auto& v) { return (x(v) && y(v)) || z(v); }},
        {"x + yz", "*X OR *Y AND *Z", [&](auto& v) { return x(v) || (y(v) && z(v)); }},
        {"x1x2 ∨ x₃", "*X1 AND *X2 OR *X3",
         [](auto& v) { return (v.at("*X1") && v.at("*X2")) || v.at("*X3"); }},
        {"x(y ∨ z)", "*X AND (*Y OR *Z)", [&](auto& v) { return x(v) && (y(v) || z(v)); }},
        {"x¬y", "*X AND NOT *Y", [&](auto& v) { return x(v) && !y(v); }},
        {"X ∧ x", "*X AND *X", x},
        {"аБ ∨ ё", "*А AND *Б OR *Ё",
         [](auto& v) { return (v.at("*А") && v.at("*Б")) || v.at("*Ё"); }},
        // Implication under disjunction, over equivalence; chains to the right.
        {"x ∨ y → z", "*X OR *Y -> *Z", [&](auto& v) { return imp(x(v) || y(v), z(v)); }},
        {"x → y → z", "*X -> *Y -> *Z", [&](auto& v) { return imp(x(v), imp(y(v), z(v))); }},
        {"(x ⇒ y) => z", "(*X -> *Y) -> *Z", [&](auto& v) { return imp(imp(x(v), y(v)), z(v)); }},
        {"x -> y ⊃ z", "*X -> *Y -> *Z", [&](auto& v) { return imp(x(v), imp(y(v), z(v))); }},
        {"x → y ↔ z", "*X -> *Y <-> *Z", [&](auto& v) { return imp(x(v), y(v)) == z(v); }},
        {"x ⇔ y → z", "*X <-> *Y -> *Z", [&](auto& v) { return x(v) == imp(y(v), z(v)); }},
        {"x ≡ y", "*X <-> *Y", [&](auto& v) { return x(v) == y(v); }},
        {"x ~ ~y", "*X <-> NOT *Y", [&](auto& v) { return x(v) != y(v); }},
        {"x <-> y <=> z", "*X <-> *Y <-> *Z", [&](auto& v) { return x(v) == (y(v) == z(v)); }},
        // The expansions, each in brackets of its own.
        {"x ⊕ y", "NOT (*X <-> *Y)", [&](auto& v) { return x(v) != y(v); }},
        {"x ⊕ y ⊕ z", "NOT (NOT (*X <-> *Y) <-> *Z)",
         [&](auto& v) { return (x(v) != y(v)) != z(v); }},
        {"(x ∧ y) ⊕ z", "NOT ((*X AND *Y) <-> *Z)",
         [&](auto& v) { return (x(v) && y(v)) != z(v); }},
        {"x ∧ (y ⊕ z)", "*X AND (NOT (*Y <-> *Z))", [&](auto& v) { return x(v) && y(v) != z(v); }},
        {"¬x ⊕ y'", "NOT (NOT *X <-> NOT *Y)", [&](auto& v) { return !x(v) != !y(v); }},
        // A product binds tighter than ⊕, so a polynomial reads as printed.
        {"x ∧ y ⊕ z", "NOT (*X AND *Y <-> *Z)", [&](auto& v) { return (x(v) && y(v)) != z(v); }},
        {"1 ⊕ x ⊕ y·z ⊕ xyz", "NOT (NOT (NOT (TRUE <-> *X) <-> *Y AND *Z) <-> *X AND *Y AND *Z)",
         [&](auto& v) { return ((!x(v)) != (y(v) && z(v))) != (x(v) && y(v) && z(v)); }},
        {"x̄y ⊕ (x ∨ z)", "NOT (NOT *X AND *Y <-> (*X OR *Z))",
         [&](auto& v) { return (!x(v) && y(v)) != (x(v) || z(v)); }},
        {"x | y", "NOT (*X AND *Y)", [&](auto& v) { return !(x(v) && y(v)); }},
        {"x ↑ y", "NOT (*X AND *Y)", [&](auto& v) { return !(x(v) && y(v)); }},
        {"x ↓ y", "NOT (*X OR *Y)", [&](auto& v) { return !(x(v) || y(v)); }},
        {"(x ↓ y) | z", "NOT ((NOT (*X OR *Y)) AND *Z)",
         [&](auto& v) { return !(!(x(v) || y(v)) && z(v)); }},
        // Constants, and the user's brackets kept as typed.
        {"x ∨ 1", "*X OR TRUE", [](auto&) { return true; }},
        {"0 → x", "FALSE -> *X", [](auto&) { return true; }},
        {"((x))", "((*X))", x},
        {"(¬x)y", "(NOT *X) AND *Y", [&](auto& v) { return !x(v) && y(v); }},
        {"x\n∧\ty", "*X AND *Y", [&](auto& v) { return x(v) && y(v); }},
    };
    // The refusal's message is printed only when the assertion fails, that is, when a refusal
    // exists.
    for (const auto& c : cases) {
        const TTextbookReading r = ReadTextbook(c.textbook);
        ASSERT_FALSE(r.refusal) << c.textbook << ": " << r.refusal->message;
        EXPECT_EQ(r.text, c.language) << c.textbook;
        ExpectFunction(r.text, c.f, c.textbook);
    }
}

// A refusal carries a message, the byte offset of the symbol at fault, and the symbol as typed.
// Offsets count UTF-8 bytes: in "x ∨ yz ⊕ w" the ⊕ is at 9, because ∨ takes three bytes.
TEST(Textbook, RefusesNamingTheSymbol) {
    // The tail shared by every refusal of an operator the books rank differently; each case puts
    // its own symbol in front.
    const char* const kUnranked =
        "» стоит рядом с другой операцией без скобок, а книги связывают такую запись по-разному: "
        "поставьте скобки.";
    const struct {
        const char* textbook;
        std::string message;
        size_t offset;
        const char* symbol;
    } cases[] = {
        // Books rank ⊕, |, ↑ and ↓ differently: beside another binary
        // operator they need brackets, whichever side it stands on; only a
        // product binds tighter than ⊕ in every book.
        {"x ⊕ y ∨ z", std::string("Знак «⊕") + kUnranked, 2, "⊕"},
        {"x ∨ yz ⊕ w", std::string("Знак «⊕") + kUnranked, 9, "⊕"},
        {"xy ⊕ z → w", std::string("Знак «⊕") + kUnranked, 3, "⊕"},
        {"xy ⊕ z | w", std::string("Знак «|") + kUnranked, 9, "|"},
        {"xy ↓ z", std::string("Знак «↓") + kUnranked, 3, "↓"},
        {"x ↑ yz", std::string("Знак «↑") + kUnranked, 2, "↑"},
        {"x → y | z", std::string("Знак «|") + kUnranked, 8, "|"},
        {"x | y | z", std::string("Знак «|") + kUnranked, 6, "|"},
        {"x ⊕ y ↓ z", std::string("Знак «↓") + kUnranked, 8, "↓"},
        {"", "Пустое выражение.", 0, ""},
        {"  \n", "Пустое выражение.", 3, ""},
        {"x ∧", "После «∧» нет операнда.", 2, "∧"},
        {"¬", "После «¬» нет операнда.", 0, "¬"},
        {"x ⊕", "После «⊕» нет операнда.", 2, "⊕"},
        {"∨ x", "Перед «∨» нет операнда.", 0, "∨"},
        {"x ∧ ∨ y", "Перед «∨» нет операнда.", 6, "∨"},
        {"()", "Перед «)» нет операнда.", 1, ")"},
        {"'x", "Перед «'» нет операнда.", 0, "'"},
        {"(x ∧ (y)", "Скобка «(» не закрыта.", 0, "("},
        {"x) ∨ (y", "Лишняя закрывающая скобка «)».", 1, ")"},
        {"x ∧ 10", "Константа — это 0 или 1, а «10» не константа.", 6, "10"},
        {"2", "Константа — это 0 или 1, а «2» не константа.", 0, "2"},
        {"x @ y", "Знак «@» не относится к книжной записи формул.", 2, "@"},
        {"x ← y", "Знак «←» не относится к книжной записи формул.", 2, "←"},
        {"α ∨ x", "Знак «α» не относится к книжной записи формул.", 0, "α"},
        {"x - y", "Знак «-» не относится к книжной записи формул.", 2, "-"},
        {"*A AND *B", "В книжной записи «*» — знак «и»: имя переменной пишется без звёздочки.", 0,
         "*"},
    };
    for (const auto& c : cases) {
        const TTextbookReading r = ReadTextbook(c.textbook);
        ASSERT_TRUE(r.refusal) << c.textbook << " → " << r.text;
        EXPECT_EQ(r.refusal->message, c.message) << c.textbook;
        EXPECT_EQ(r.refusal->offset, c.offset) << c.textbook;
        EXPECT_EQ(r.refusal->symbol, c.symbol) << c.textbook;
        // None of these inputs is broken UTF-8.
        EXPECT_FALSE(r.refusal->invalidUtf8);
        // A refusal leaves the language text empty.
        EXPECT_EQ(r.text, "");
    }
    // The text ends two bytes into a three-byte sequence. The offset 6 is the byte after "x ∧ ",
    // which is 1 + 1 + 3 + 1 bytes.
    const TTextbookReading bad = ReadTextbook("x ∧ \xE2\x88");
    ASSERT_TRUE(bad.refusal);
    EXPECT_TRUE(bad.refusal->invalidUtf8);
    EXPECT_EQ(bad.refusal->offset, 6u);

    // Nesting exactly kTextbookMaxNesting deep is read.
    const std::string deep(kTextbookMaxNesting, '(');
    EXPECT_FALSE(ReadTextbook(deep + "x" + std::string(kTextbookMaxNesting, ')')).refusal);
    // One bracket more is refused. The offset points at that extra bracket: 0-based index
    // kTextbookMaxNesting.
    const TTextbookReading deeper =
        ReadTextbook("(" + deep + "x" + std::string(kTextbookMaxNesting + 1, ')'));
    ASSERT_TRUE(deeper.refusal);
    EXPECT_EQ(deeper.refusal->offset, static_cast<size_t>(kTextbookMaxNesting));
}

// Letters of two scripts that print alike name two variables; the reader
// says so for each such pair, naming both as typed, and reads on.
TEST(Textbook, HintsAtNamesThatDifferOnlyByALookAlikeLetter) {
    // The Cyrillic letters spelled by code, so that the cases say which is which.
    const std::string x = "\u0445", a = "\u0430", y = "\u0443", X = "\u0425";
    // The expected hint for a pair, with both names as typed and in the order they first come.
    const auto hint = [](const std::string& first, const std::string& second) {
        return "имена «" + first + "» и «" + second +
               "» различаются только латинской и русской буквой; это две разные переменные.";
    };
    using THints = std::vector<std::string>;
    const struct {
        std::string textbook, language;
        THints hints;
    } cases[] = {
        {"x ∧ " + x, "*X AND *" + X, {hint("x", x)}},
        {x + " ∨ x", "*" + X + " OR *X", {hint(x, "x")}},
        {"x ∧ " + X, "*X AND *" + X, {hint("x", X)}},
        {"y → " + y, "*Y -> *\u0423", {hint("y", y)}},
        {"a₁ ∨ " + a + "1", "*A1 OR *\u04101", {hint("a1", a + "1")}},
        {"ā ∨ " + a, "NOT *A OR *\u0410", {hint("a", a)}},
        // Each pair once, in the order its first name comes.
        {"a ∧ x ∧ " + x + " ∧ " + a + " ∧ X",
         "*A AND *X AND *" + X + " AND *\u0410 AND *X",
         {hint("a", a), hint("x", x)}},
        // One variable in two cases, other digits, letters that only
        // resemble: no hint.
        {"x ∧ X", "*X AND *X", {}},
        {"a1 ∨ " + a + "2", "*A1 OR *\u04102", {}},
        {"b ∨ \u0431 ∨ n ∨ \u043F ∨ u ∨ \u0438",
         "*B OR *\u0411 OR *N OR *\u041F OR *U OR *\u0418",
         {}},
    };
    for (const auto& c : cases) {
        const TTextbookReading r = ReadTextbook(c.textbook);
        ASSERT_FALSE(r.refusal) << c.textbook;
        EXPECT_EQ(r.text, c.language) << c.textbook;
        EXPECT_EQ(r.hints, c.hints) << c.textbook;
    }
    // Every capital pair the eye confuses, Latin first, Cyrillic second.
    const char* const capitals[][2] = {
        {"A", "\u0410"}, {"B", "\u0412"}, {"C", "\u0421"}, {"E", "\u0415"},
        {"H", "\u041D"}, {"K", "\u041A"}, {"M", "\u041C"}, {"O", "\u041E"},
        {"P", "\u0420"}, {"T", "\u0422"}, {"X", "\u0425"}, {"Y", "\u0423"},
    };
    // Each Latin capital beside its Cyrillic look-alike gives exactly one hint.
    for (const auto& [latin, cyrillic] : capitals)
        EXPECT_EQ(ReadTextbook(std::string(latin) + " ∨ " + cyrillic).hints,
                  THints{hint(latin, cyrillic)})
            << latin;
    // The text has a trailing ∧, so it is refused, and a refused reading carries no hints.
    EXPECT_TRUE(ReadTextbook("x ∧ " + x + " ∧").hints.empty());
}

// A formula as a tree, evaluated here and printed as a book would print it,
// with a random spelling for each symbol and brackets only where the book's
// binding needs them (or, now and then, where it does not).
struct TTree {
    // Kinds from Var to Nor, in the order the printer's rank table is indexed.
    enum TKind { Var, Const, Not, And, Or, Imp, Eqv, Xor, Nand, Nor } kind = Var;
    int var = 0;  // Var: index into kNames; Const: the value
    std::vector<TTree> kids;

    // row holds one bit per entry of kNames: bit n is the value of kNames[n].
    bool Eval(unsigned row) const {
        switch (kind) {
            case Var:
                // Parsed as (row >> var) & 1.
                return row >> var & 1;
            case Const:
                return var;
            case Not:
                return !kids[0].Eval(row);
            case And:
                return kids[0].Eval(row) && kids[1].Eval(row);
            case Or:
                return kids[0].Eval(row) || kids[1].Eval(row);
            case Imp:
                return !kids[0].Eval(row) || kids[1].Eval(row);
            case Eqv:
                return kids[0].Eval(row) == kids[1].Eval(row);
            case Xor:
                return kids[0].Eval(row) != kids[1].Eval(row);
            case Nand:
                return !(kids[0].Eval(row) && kids[1].Eval(row));
            case Nor:
                return !(kids[0].Eval(row) || kids[1].Eval(row));
        }
        // Reached only by a kind outside the enum.
        return false;
    }
};

// The book's spelling and the language's name of each variable.
const struct {
    // The plain spelling and the subscript one print the same variable, so either reads to the
    // language name.
    const char* plain;
    const char* subscript;
    const char* language;
} kNames[] = {{"x", "x", "*X"},    {"y", "y", "*Y"},    {"z", "z", "*Z"},
              {"x1", "x₁", "*X1"}, {"x2", "x₂", "*X2"}, {"ж", "Ж", "*Ж"}};
// Must equal the number of entries in kNames; RandomTree picks indices below it.
constexpr int kNameCount = 6;

// depth bounds the height. Random trees may stop sooner, since a leaf comes one time in four even
// above depth 0.
TTree RandomTree(std::mt19937_64& rng, int depth) {
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    // Seven leaves in eight are variables; the rest are the constant 0 or 1.
    if (depth == 0 || pick(4) == 0)
        return pick(8) ? TTree{TTree::Var, pick(kNameCount), {}} : TTree{TTree::Const, pick(2), {}};
    // NOT one time in five among inner nodes. Otherwise one of the seven binary kinds, And to Nor,
    // since they follow each other in the enum.
    if (pick(5) == 0) return {TTree::Not, 0, {RandomTree(rng, depth - 1)}};
    return {static_cast<TTree::TKind>(TTree::And + pick(7)),
            0,
            {RandomTree(rng, depth - 1), RandomTree(rng, depth - 1)}};
}

// How tightly a printed form binds: 5 an operand that needs no brackets,
// 4 to 1 conjunction to equivalence, 0 the four books rank differently.
struct TPrinted {
    // rank follows the scale above. prefixed and bareName tell Negation which spellings need
    // brackets.
    std::string text;
    int rank = 5;
    bool prefixed = false;  // begins with a prefix negation
    bool bareName = false;  // a variable's name and nothing else
};

// Prints a tree the way a book would. The random spelling and the optional brackets both draw on
// the rng shared with RandomTree, which must outlive the printer.
class TBookPrinter {
public:
    explicit TBookPrinter(std::mt19937_64& rng) : rng_(rng) {}

    TPrinted Print(const TTree& t) {
        TPrinted p = Bare(t);
        // Only an operand that already needs no brackets gets spare ones, one time in eight, so
        // the reader must accept redundant brackets.
        if (p.rank == 5 && Pick(8) == 0) return Bracketed(p);
        return p;
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    template <size_t N>
    const char* OneOf(const char* const (&options)[N]) {
        return options[Pick(static_cast<int>(N))];
    }
    // A bracketed form binds like an operand and begins with "(", so it is neither prefixed nor a
    // bare name.
    static TPrinted Bracketed(const TPrinted& p) { return {"(" + p.text + ")", 5, false, false}; }

    // Prints a tree's operands first, then brackets them by rank and picks a spelling for the
    // operator.
    TPrinted Bare(const TTree& t) {
        // Indexed by TKind: Var, Const and Not 5; And 4; Or 3; Imp 2; Eqv 1; Xor, Nand and Nor 0.
        static constexpr int kRank[] = {5, 5, 5, 4, 3, 2, 1, 0, 0, 0};
        const int rank = kRank[t.kind];
        switch (t.kind) {
            case TTree::Var: {
                const auto& name = kNames[t.var];
                return {Pick(2) ? name.plain : name.subscript, 5, false, true};
            }
            case TTree::Const:
                return {t.var ? "1" : "0", 5, false, false};
            case TTree::Not:
                return Negation(Print(t.kids[0]));
            default:
                break;
        }
        // Each operand goes through Print, so it may come back with spare brackets.
        TPrinted left = Print(t.kids[0]), right = Print(t.kids[1]);
        // The rank-0 operators take only operands of rank 5 bare. The two exceptions let some ⊕
        // forms print without brackets, matching what the reader accepts.
        if (rank == 0) {
            // Unary operands only, but for ⊕ a product too; a chain of ⊕
            // may run to the left.
            const bool chain =
                t.kind == TTree::Xor && t.kids[0].kind == TTree::Xor && left.rank == 0 && Pick(2);
            const auto product = [&](const TPrinted& p) {
                // A product, rank 4, may stand bare beside ⊕ half the time, as in xy ⊕ z.
                return t.kind == TTree::Xor && p.rank == 4 && Pick(2);
            };
            // Anything else not of rank 5 is bracketed, since books disagree on how it binds.
            if (left.rank != 5 && !chain && !product(left)) left = Bracketed(left);
            if (right.rank != 5 && !product(right)) right = Bracketed(right);
        } else {
            // Chains group to the right: the left operand of one's own kind
            // needs brackets, the right one does not.
            if (left.rank <= rank) left = Bracketed(left);
            // A right operand is bracketed only when it binds more loosely. For → (rank 2), an Or
            // operand (rank 3) stays bare and an Eqv operand (rank 1) gets brackets.
            if (right.rank < rank) right = Bracketed(right);
        }
        // The empty spelling writes a product as juxtaposition, like xy.
        static const char* const kAnd[] = {" ∧ ", "&", " · ", "*", ""};
        static const char* const kOr[] = {" ∨ ", "+", " + "};
        static const char* const kImp[] = {" → ", "⇒", " -> ", "=>", " ⊃ "};
        static const char* const kEqv[] = {" ↔ ", "⇔", " ≡ ", " ~ ", "<->", " <=> "};
        static const char* const kXor[] = {" ⊕ ", "⊕"};
        static const char* const kNand[] = {" | ", "↑"};
        static const char* const kNor[] = {" ↓ ", "↓"};
        std::string op;
        switch (t.kind) {
            case TTree::And:
                op = OneOf(kAnd);
                // Side by side only where the two cannot run together: a
                // constant would join a name's digits, and "~" after an
                // operand is equivalence.
                if (op.empty() && right.text[0] == '~') op = " ∧ ";
                // For example, x next to 1 would print as "x1", which reads as the variable x1; a
                // space keeps them apart.
                if (op.empty() && right.text[0] >= '0' && right.text[0] <= '9') op = " ";
                break;
            case TTree::Or:
                op = OneOf(kOr);
                break;
            case TTree::Imp:
                op = OneOf(kImp);
                break;
            case TTree::Eqv:
                op = OneOf(kEqv);
                break;
            case TTree::Xor:
                op = OneOf(kXor);
                break;
            case TTree::Nand:
                op = OneOf(kNand);
                break;
            default:
                op = OneOf(kNor);
                break;
        }
        // The text begins with the left operand, so whether it begins with a prefix negation is
        // the left operand's.
        return {left.text + op + right.text, rank, left.prefixed, false};
    }

    // Picks one of three negation spellings. The overline may fall through to postfix, and
    // brackets are added wherever that spelling needs them.
    TPrinted Negation(TPrinted operand) {
        switch (Pick(4)) {
            case 0:  // the overline, over a letter only
                if (operand.bareName) {
                    std::string text = operand.text;
                    // The mark goes after the first letter, which is one byte for Latin and two
                    // for Cyrillic in UTF-8. For x₁ it lands before the subscript, as in the case
                    // x₁̄x₂.
                    const size_t letter = text[0] & 0x80 ? 2 : 1;
                    // Either combining macron or combining overline.
                    text.insert(letter, Pick(2) ? "\u0304" : "\u0305");
                    return {text, 5, false, false};
                }
                [[fallthrough]];
            case 1:  // postfix, binding tighter than a prefix
                // Postfix binds tighter than prefix, so ¬x' would mean ¬(x'); a prefixed operand
                // is bracketed to keep (¬x)'.
                if (operand.rank != 5 || operand.prefixed) operand = Bracketed(operand);
                return {operand.text + (Pick(2) ? "'" : "′"), 5, false, false};
            default:
                // A prefix before a prefixed operand needs no brackets: ¬¬x reads as printed.
                if (operand.rank != 5) operand = Bracketed(operand);
                // ¬ half the time, ! and ~ a quarter each.
                return {std::string(Pick(2)   ? "¬"
                                    : Pick(2) ? "!"
                                              : "~") +
                            operand.text,
                        5, true, false};
        }
    }

    std::mt19937_64& rng_;
};

TEST(Textbook, RandomFormulasKeepTheirFunction) {
    std::mt19937_64 rng(20240611);
    TBookPrinter printer(rng);
    for (int i = 0; i < 1500; ++i) {
        // Depth limits cycle from 1 to 5.
        const TTree tree = RandomTree(rng, 1 + i % 5);
        const std::string book = printer.Print(tree).text;
        const TTextbookReading r = ReadTextbook(book);
        ASSERT_FALSE(r.refusal) << book << ": " << r.refusal->message;
        ExpectFunction(
            r.text,
            [&](const TValues& v) {
                // Rebuilds the row number Eval expects from the table's values, bit n for
                // kNames[n]. A name missing from the formula stays 0, and Eval never reads it.
                unsigned row = 0;
                for (int n = 0; n < kNameCount; ++n) {
                    const auto at = v.find(kNames[n].language);
                    if (at != v.end() && at->second) row |= 1u << n;
                }
                return tree.Eval(row);
            },
            book);
        // ExpectFunction's ASSERTs return only from that helper, so the loop stops here after the
        // first failing formula.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tavrel
