// --laws as a student copies it, as a script reads it, and its refusals.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

TEST(LawsCli, WritesTheChainWorkedByHand) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--laws", "NOT (*A AND *B) OR *A AND NOT *B"},
         "NOT (*A AND *B) OR *A AND NOT *B\n"
         "= NOT *A OR NOT *B OR *A AND NOT *B   (закон де Моргана)\n"
         "= NOT *A OR NOT *B   (закон поглощения)\n"
         "Получена минимальная ДНФ, литералов в ней: 2.\n"},
        {{"--laws=cnf", "(*A -> *B) AND (*C -> *D)"},
         "(*A -> *B) AND (*C -> *D)\n"
         "= (NOT *A OR *B) AND (NOT *C OR *D)   (замена импликации, 2 раза)\n"
         "Получена минимальная КНФ, литералов в ней: 4.\n"},
        {{"--laws", "--symbols", "NOT (*A -> *B)"},
         "¬(A → B)\n"
         "= ¬(¬A ∨ B)   (замена импликации)\n"
         "= A ∧ ¬B   (закон де Моргана)\n"
         "Получена минимальная ДНФ, литералов в ней: 2.\n"},
        // The first line keeps the brackets the student wrote, needed or
        // not; every implication goes in one step, and a tautology is
        // named as such.
        {{"--laws", "--symbols", "(*X -> *Y) -> ((*Y -> *Z) -> (*X -> *Z))"},
         "(X → Y) → ((Y → Z) → (X → Z))\n"
         "= ¬(¬X ∨ Y) ∨ ¬(¬Y ∨ Z) ∨ ¬X ∨ Z   (замена импликации, 5 раз)\n"
         "= X ∧ ¬Y ∨ Y ∧ ¬Z ∨ ¬X ∨ Z   (закон де Моргана, 2 раза)\n"
         "= ¬Y ∨ Y ∨ ¬X ∨ Z   (закон Блейка — Порецкого, 2 раза)\n"
         "= 1   (закон исключённого третьего)\n"
         "Формула тождественно истинна.\n"},
        {{"--laws=cnf", "--symbols", "((*X AND NOT *X)) OR (*Y AND NOT *Y)"},
         "((X ∧ ¬X)) ∨ (Y ∧ ¬Y)\n"
         "= 0   (закон противоречия, 2 раза)\n"
         "Формула тождественно ложна.\n"},
        {{"--equiv=NOT *B -> NOT *A", "--laws", "*A -> *B"},
         "ВЫРАЖЕНИЕ:\n*A -> *B\n= NOT *A OR *B   (замена импликации)\n"
         "ВЫРАЖЕНИЕ2:\nNOT *B -> NOT *A\n= NOT NOT *B OR NOT *A   (замена импликации)\n"
         "= NOT *A OR *B   (закон двойного отрицания)\n"
         "Обе формулы приводятся к одной сокращённой ДНФ, поэтому они равносильны.\n"},
        // The form reached lists its literals in the task's order, names
        // the expression lacks passed over.
        {{"--laws", "--vars=c,*Z,a,b", "*A AND *B OR NOT *A AND *C OR *B AND *C"},
         "*A AND *B OR NOT *A AND *C OR *B AND *C\n"
         "= *C AND NOT *A OR *A AND *B   (закон обобщённого склеивания)\n"
         "Получена минимальная ДНФ, литералов в ней: 4.\n"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

TEST(LawsCli, JsonHoldsEveryStep) {
    const TRun run = RunTool({"--laws", "--format=json", "(*A -> *B) AND (*C -> *D)"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);
    EXPECT_EQ(j["target"], "min_dnf");
    EXPECT_EQ(j["literals"], 8);
    EXPECT_EQ(j["steps"][0]["law"], nullptr);
    EXPECT_EQ(j["steps"][1]["law"], "implication");
    EXPECT_EQ(j["steps"][1]["count"], 2);

    const TRun proof = RunTool({"--equiv=*B OR NOT *A", "--laws", "--format=json", "*A -> *B"});
    ASSERT_EQ(proof.status, 0) << proof.err;
    const json p = json::parse(proof.out);
    EXPECT_EQ(p["equivalent"], true);
    EXPECT_EQ(p["common"], "NOT *A OR *B");
    EXPECT_EQ(p["first"]["steps"].back()["formula"], "NOT *A OR *B");
    EXPECT_EQ(p["second"]["steps"].size(), 1u);
}

// The solution's laws section holds the chain, by name or by default for
// an expression: here worked by hand, each step one law, De Morgan's with
// the double negation it makes, down to A OR B.
TEST(LawsCli, SolveHoldsTheChainWhenAskedFor) {
    const std::string e = "NOT (*A -> *B) OR *B";
    const json chain = json::parse(R"({"steps":[
        {"formula":"NOT (*A -> *B) OR *B","law":null,"count":0},
        {"formula":"NOT (NOT *A OR *B) OR *B","law":"implication","count":1},
        {"formula":"*A AND NOT *B OR *B","law":"de_morgan","count":1},
        {"formula":"*A OR *B","law":"absorption_negation","count":1}],
        "target":"min_dnf","literals":2})");
    const TRun solve = RunTool({"--solve=laws", "--format=json", e});
    ASSERT_EQ(solve.status, 0) << solve.err;
    EXPECT_EQ(json::parse(solve.out)["laws"], chain);
    EXPECT_EQ(json::parse(RunTool({"--solve", "--format=json", e}).out)["laws"], chain);
    const TRun text = RunTool({"--solve=laws", e});
    for (const char* part : {"Упрощение по законам", "замена импликации", "минимальная ДНФ"})
        EXPECT_NE(text.out.find(part), std::string::npos) << text.out;
    const TRun byValues = RunTool({"--solve=laws", "--vector=0110"});
    EXPECT_EQ(byValues.status, 0);
    EXPECT_NE(byValues.out.find("функция задана без него"), std::string::npos) << byValues.out;
}

TEST(LawsCli, NotEquivalentGivesTheVerdictAlone) {
    const TRun plain = RunTool({"--equiv=*A OR *B", "*A -> *B"});
    const TRun laws = RunTool({"--equiv=*A OR *B", "--laws", "*A -> *B"});
    EXPECT_EQ(laws.status, 4);
    EXPECT_EQ(laws.out, plain.out);
    const TRun plainJson = RunTool({"--equiv=*A OR *B", "--format=json", "*A -> *B"});
    const TRun lawsJson = RunTool({"--equiv=*A OR *B", "--laws", "--format=json", "*A -> *B"});
    EXPECT_EQ(lawsJson.status, 4);
    EXPECT_EQ(lawsJson.out, plainJson.out);
}

TEST(LawsCli, RefusesPastItsLimitsAndOutsideItsUse) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string errPart;
    } cases[] = {
        {{"--laws", "*A AND *B AND *C AND *D AND *E AND *F AND *G AND *H AND *I"},
         1,
         "--solve=dnf"},
        {{"--laws", "*A <-> *B <-> *C <-> *D <-> *E <-> *F <-> *G <-> *H"}, 1, "1000 литералов"},
        {{"--laws=knf", "*A"}, 2, "«knf»"},
        {{"--laws", "--summary", "*A"}, 2, "нельзя задать вместе"},
        {{"--laws", "--vector=01-0"}, 2, "--laws"},
        {{"--laws", "--vector=" + std::string(512, '1')}, 1, "8 переменных"},
        {{"--equiv=*A", "--laws=cnf", "*A"}, 2, "сокращённой ДНФ"},
        {{"--laws", "--format=csv", "*A"}, 2, "--laws"},
        {{"--laws", "--vars=*A", "*A AND *B"}, 2, "нет переменной *B"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
}

// A function given by its values: the chain starts from its СДНФ, written
// here from the definition, and ends at a formula with the same values.
TEST(LawsCli, FunctionByValuesStartsFromItsSdnf) {
    for (const std::string vector : {"0110", "0001", "00010111", "1110100110010110", "0000"}) {
        SCOPED_TRACE(vector);
        int n = 0;
        while ((size_t{1} << n) < vector.size()) ++n;
        std::vector<std::string> terms;
        for (size_t set = 0; set < vector.size(); ++set) {
            if (vector[set] != '1') continue;
            std::string term;
            for (int v = 1; v <= n; ++v)
                term += std::string(v > 1 ? " AND " : "") + (set >> (n - v) & 1 ? "" : "NOT ") +
                        "*X" + std::to_string(v);
            terms.push_back(term);
        }
        std::string sdnf = terms.empty() ? "FALSE" : terms.size() == 1 ? terms[0] : "";
        for (size_t i = 0; terms.size() > 1 && i < terms.size(); ++i)
            sdnf += (i ? " OR (" : "(") + terms[i] + ")";
        std::string names;
        for (int v = 1; v <= n; ++v) names += (v > 1 ? ",*X" : "*X") + std::to_string(v);

        const TRun run = RunTool({"--vector=" + vector, "--laws", "--format=json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const json steps = json::parse(run.out)["steps"];
        EXPECT_EQ(steps.front()["formula"], sdnf);
        const std::string formula = steps.back()["formula"];
        // A constant has no variables to build a table over.
        if (formula == "FALSE") {
            EXPECT_EQ(vector.find('1'), std::string::npos);
            continue;
        }
        const TRun last = RunTool({"--vars=" + names, "--format=csv", formula});
        std::string values;  // the last cell of each row after the header
        for (size_t at = last.out.find("\r\n"); at != std::string::npos;) {
            const size_t end = last.out.find("\r\n", at + 2);
            if (end == std::string::npos) break;
            values += last.out[end - 1];
            at = end;
        }
        EXPECT_EQ(values, vector) << last.out;
    }
}

std::string Repeated(const std::string& first, const std::string& more, int times) {
    std::string e = first;
    for (int i = 1; i < times; ++i) e += more;
    return e;
}

// Expressions far past the chain's bounds are refused at once, within an
// address space a chain that copied its formulas would overrun.
TEST(LawsCli, LongExpressionsRefusedWithinMemory) {
    constexpr rlim_t kAddressSpace = 256 << 20;
    const std::string longOr = Repeated("*A OR *B", " OR *A OR *B", 2000);
    // The overlines come on standard input: one argument holds 128 KiB at most.
    std::string overlined = "x";
    for (int i = 0; i < 100000; ++i) overlined += "\u0304";
    // A product of all 28 sums of two of eight variables: multiplied out at
    // once it would hold 2^28 products, so it is multiplied a sum at a time.
    std::string sums;
    for (char a = 'A'; a <= 'H'; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'H'; ++b)
            sums += std::string(sums.empty() ? "" : " AND ") + "(*" + a + " OR *" + b + ")";
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> input;
        std::string errPart;
    } cases[] = {
        {{"--laws", longOr}, std::nullopt, "1000 литералов"},
        {{"--laws", Repeated("*A", " OR *A", 1001)}, std::nullopt, "1000 литералов"},
        {{"--laws", Repeated("NOT ", "NOT ", 10000) + "*A"}, std::nullopt, "2000 отрицаний"},
        {{"--laws", sums}, std::nullopt, "1000 литералов"},
        {{"--notation=textbook", "--laws"}, overlined, "2000 отрицаний"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.args, c.input, TSink::Capture, TSource::Pipe, kAddressSpace);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
    // A plain --solve holds every other section as asking for them by name
    // gives it, and the chain's refusal in its own.
    const TRun plain =
        RunTool({"--solve", longOr}, std::nullopt, TSink::Capture, TSource::Pipe, kAddressSpace);
    const TRun named =
        RunTool({"--solve=table,sdnf,sknf,zhegalkin,dual,post,dnf,cnf,karnaugh", longOr});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(named.status, 0) << named.err;
    ASSERT_EQ(plain.out.substr(0, named.out.size()), named.out);
    const std::string laws = plain.out.substr(named.out.size());
    EXPECT_NE(laws.find("Упрощение по законам"), std::string::npos) << laws;
    EXPECT_NE(laws.find("1000 литералов"), std::string::npos) << laws;
    EXPECT_EQ(laws.find("\n= "), std::string::npos) << laws;
}

}  // namespace
