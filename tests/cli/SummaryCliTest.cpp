// --summary as scripts read it (JSON, field by field) and as a student
// reads it (the text report).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

// Checks the --summary report of one Boolean function, first as the JSON that scripts parse and
// then as the Russian text a student reads. Summary runs the tool with "--summary --format=json"
// put before the given arguments, requires a clean exit, and returns the parsed object, so most
// tests compare fields directly. Chain builds long chains of variables for the size limits, where
// 10 and 11 variables and then 16 and 17 under --full mark the points at which long forms are
// dropped or refused. The text tests search the output for whole lines, including their padding,
// so a change in column width breaks them.
json Summary(const std::vector<std::string>& args) {
    // The fixed flags come first, so callers add only the expression or extra options.
    std::vector<std::string> all{"--summary", "--format=json"};
    all.insert(all.end(), args.begin(), args.end());
    const TRun r = RunTool(all);
    // EXPECT rather than ASSERT, so a failed run still reaches the parse below; json::parse throws
    // if stdout is not valid JSON, and that fails the test anyway.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
}

// Joins n numbered variables with op, for example Chain("OR", 3) gives "*V1 OR *V2 OR *V3". The
// separator is added only before the second and later names, and n = 0 gives an empty string.
std::string Chain(const char* op, int n, const char* prefix = "*V") {
    std::string expr;
    for (int v = 1; v <= n; ++v)
        expr += (v > 1 ? std::string(" ") + op + " " : "") + prefix + std::to_string(v);
    return expr;
}

// Every field of the JSON for the implication, whose column 1101 reads rows 00, 01, 10, 11.
// Witness lists use 1-based row numbers and witness_sets use the 0-based set numbers of the same
// rows, so row 1 is set 0.
TEST(SummaryCli, GivesEveryPropertyOfAnImplication) {
    const json j = Summary({"*A -> *B"});
    const json expected = json::parse(R"j({
        "variables": ["*A", "*B"], "rows": 4, "ones": 3, "class": "satisfiable",
        "vector": "1101",
        "sdnf": "(NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND *B)",
        "sknf": "NOT *A OR *B",
        "zhegalkin": [[], ["*A"], ["*A", "*B"]], "zhegalkin_degree": 2,
        "dual_vector": "0100", "dual_formula": "NOT *A AND *B",
        "post": {"T0": {"holds": false, "witness": [1], "witness_sets": [0]}, "T1": {"holds": true},
                 "S": {"holds": false, "witness": [1, 4], "witness_sets": [0, 3]}, "M": {"holds": false, "witness": [1, 3], "witness_sets": [0, 2]},
                 "L": {"holds": false, "witness": ["*A", "*B"]}},
        "complete": false,
        "essential": [{"variable": "*A", "witness": [1, 3], "witness_sets": [0, 2]}, {"variable": "*B", "witness": [3, 4], "witness_sets": [2, 3]}],
        "fictitious": [],
        "prime_implicants": ["NOT *A", "*B"],
        "min_dnf": "NOT *A OR *B", "min_cnf": "NOT *A OR *B",
        "min_dnf_all": ["NOT *A OR *B"], "min_dnf_more": false,
        "min_cnf_all": ["NOT *A OR *B"], "min_cnf_more": false})j");
    // Comparison with nlohmann::json ignores key order, because that type keeps its keys sorted;
    // the order is checked separately below.
    EXPECT_EQ(j, expected) << j.dump(2);
    // Keys come in the documented order, for a reader of the raw text.
    std::vector<std::string> keys;
    // ordered_json keeps keys in the order they appear in the text, which is what lets the key
    // list be read back as it was written.
    const auto ordered =
        nlohmann::ordered_json::parse(RunTool({"--summary", "--format=json", "*A -> *B"}).out);
    for (const auto& item : ordered.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "variables",        "rows",        "ones",         "class",
                        "vector",           "sdnf",        "sknf",         "zhegalkin",
                        "zhegalkin_degree", "dual_vector", "dual_formula", "post",
                        "complete",         "essential",   "fictitious",   "prime_implicants",
                        "min_dnf",          "min_cnf",     "min_dnf_all",  "min_dnf_more",
                        "min_cnf_all",      "min_cnf_more"}));
}

TEST(SummaryCli, KnowsTheTextbookFunctions) {
    // Majority is the usual example of a function that preserves both constants, is self-dual and
    // is monotone, but is not linear, since its polynomial has degree 2.
    const json majority = Summary({"(*A AND *B) OR (*A AND *C) OR (*B AND *C)"});
    for (const char* c : {"T0", "T1", "S", "M"}) EXPECT_TRUE(majority["post"][c]["holds"]) << c;
    EXPECT_FALSE(majority["post"]["L"]["holds"]);
    EXPECT_EQ(majority["zhegalkin_degree"], 2);

    // Exclusive or is linear, with polynomial *A ⊕ *B. Its S witness is rows 1 and 4, sets 00 and
    // 11, which are opposite sets where F is 0 on both.
    const json xorOf = Summary({"NOT (*A <-> *B)"});
    EXPECT_TRUE(xorOf["post"]["L"]["holds"]);
    EXPECT_EQ(xorOf["zhegalkin"], json::parse(R"([["*A"], ["*B"]])"));
    EXPECT_EQ(xorOf["post"]["S"]["witness"], json::parse("[1, 4]"));

    // NAND is in none of the five classes, so it is complete alone; row 4, set 11, gives F = 0 and
    // so shows that it does not preserve 1.
    const json nand = Summary({"NOT (*A AND *B)"});
    EXPECT_TRUE(nand["complete"]);
    EXPECT_EQ(nand["post"]["T1"]["witness"], json::parse("[4]"));

    // Names are compared as the engine compares them: *b and *B are one.
    const json fictitious = Summary({"*a OR (*b AND NOT *B) OR *C"});
    // Lower-case names come back in upper case, and *b merges with *B.
    EXPECT_EQ(fictitious["variables"], json::parse(R"(["*A", "*B", "*C"])"));
    // (*B AND NOT *B) is always 0, so *B is fictitious and only *A and *C remain essential.
    EXPECT_EQ(fictitious["fictitious"], json::parse(R"(["*B"])"));
    EXPECT_EQ(fictitious["essential"].size(), 2u);
    EXPECT_EQ(fictitious["min_dnf"], "*A OR *C");
}

// A constant has only one perfect form; the missing one is JSON null, not an empty string. The
// polynomial of 1 is one empty monomial, [[]], and that of 0 is no monomials, [], both with degree
// 0.
TEST(SummaryCli, ConstantsHaveOnlyOnePerfectForm) {
    const struct {
        const char* expr;
        const char* cls;
        bool sdnf, sknf;
        json zhegalkin;
        const char* minimal;
    } cases[] = {
        {"TRUE", "tautology", true, false, json::parse("[[]]"), "TRUE"},
        {"FALSE", "contradiction", false, true, json::array(), "FALSE"},
        {"*A OR NOT *A", "tautology", true, false, json::parse("[[]]"), "TRUE"},
        {"*A AND NOT *A", "contradiction", false, true, json::array(), "FALSE"},
    };
    // Two of the cases are constants written out as formulas, to show that the class comes from
    // the column and not from the literal TRUE or FALSE.
    for (const auto& c : cases) {
        const json j = Summary({c.expr});
        EXPECT_EQ(j["class"], c.cls) << c.expr;
        EXPECT_EQ(j["sdnf"].is_string(), c.sdnf) << c.expr;
        EXPECT_EQ(j["sdnf"].is_null(), !c.sdnf) << c.expr;
        EXPECT_EQ(j["sknf"].is_string(), c.sknf) << c.expr;
        EXPECT_EQ(j["sknf"].is_null(), !c.sknf) << c.expr;
        EXPECT_EQ(j["zhegalkin"], c.zhegalkin) << c.expr;
        EXPECT_EQ(j["zhegalkin_degree"], 0) << c.expr;
        EXPECT_EQ(j["min_dnf"], c.minimal) << c.expr;
        EXPECT_EQ(j["min_cnf"], c.minimal) << c.expr;
    }
}

// Each formula the report gives builds the same column when pasted back.
TEST(SummaryCli, FormsPasteBackToTheSameFunction) {
    for (const char* expr : {"*A -> *B", "(*P OR *Q) AND NOT *R", "*A <-> *B <-> *C", "TRUE",
                             "*X AND *Y OR *Z -> *W"}) {
        const json j = Summary({expr});
        for (const char* form : {"sdnf", "sknf", "min_dnf", "min_cnf"}) {
            // A null form here is the missing perfect form of a constant, such as the SKNF of
            // TRUE.
            if (j[form].is_null()) continue;
            // Each form is given back to --equiv against the original expression, and exit status
            // 0 is taken to mean the two agree.
            const TRun r = RunTool({"--equiv=" + j[form].get<std::string>(), expr});
            EXPECT_EQ(r.status, 0) << expr << " " << form << ": " << j[form] << "\n"
                                   << r.out << r.err;
        }
    }
}

TEST(SummaryCli, LeavesOutTheLongFormsOfLargeFunctions) {
    // Ten variables still give the full 1024-character vector (2^10) but no minimal forms.
    const json ten = Summary({Chain("<->", 10)});
    ASSERT_TRUE(ten.contains("vector"));
    EXPECT_EQ(ten["vector"].get<std::string>().size(), 1024u);
    EXPECT_FALSE(ten.contains("min_dnf"));
    EXPECT_FALSE(ten.contains("min_cnf"));

    // From eleven variables on, the long forms are left out, while the counts remain: an OR of 11
    // is 1 on all but one of 2^11 = 2048 rows, so ones = 2047.
    const json eleven = Summary({Chain("OR", 11)});
    for (const char* key : {"vector", "sdnf", "sknf", "zhegalkin", "min_dnf"})
        EXPECT_FALSE(eleven.contains(key)) << key;
    EXPECT_EQ(eleven["ones"], 2047);
    EXPECT_EQ(eleven["zhegalkin_degree"], 11);
    EXPECT_EQ(eleven["essential"].size(), 11u);

    // --full brings the long forms back. For an OR of n variables the SKNF is the single clause
    // that is the chain itself, and the polynomial has one monomial for each of the 2^11 − 1 =
    // 2047 nonempty sets of variables.
    const json full = Summary({"--full", Chain("OR", 11)});
    EXPECT_EQ(full["vector"], "0" + std::string(2047, '1'));
    EXPECT_TRUE(full["sdnf"].is_string());
    EXPECT_EQ(full["sknf"], Chain("OR", 11));
    EXPECT_EQ(full["zhegalkin"].size(), 2047u);  // every nonempty set of variables

    // Held in memory, JSON's long forms have a limit; the text has none.
    EXPECT_EQ(Summary({"--full", Chain("AND", 16)})["vector"], std::string(65535, '0') + "1");
    // With 17 variables even --full is refused: exit status 2, nothing on stdout, and a message
    // giving the 16-variable limit and the actual count.
    const TRun big = RunTool({"--summary", "--full", "--format=json", Chain("AND", 17)});
    EXPECT_EQ(big.status, 2);
    EXPECT_EQ(big.out, "");
    EXPECT_NE(big.err.find("не более чем 16 переменных (здесь 17)"), std::string::npos) << big.err;
}

TEST(SummaryCli, TakesTheFunctionFromItsVector) {
    // A vector of 4 values makes 2 variables, named *X1 and *X2 in order.
    json fromVector = Summary({"--vector=1101"});
    EXPECT_EQ(fromVector["variables"], json::parse(R"(["*X1", "*X2"])"));
    EXPECT_EQ(fromVector["sdnf"], "(NOT *X1 AND NOT *X2) OR (NOT *X1 AND *X2) OR (*X1 AND *X2)");
    json fromExpression = Summary({"*X1 -> *X2"});
    // A vector has no expression to dualise.
    EXPECT_EQ(fromVector["dual_formula"], nullptr);
    EXPECT_EQ(fromExpression["dual_formula"], "NOT *X1 AND *X2");
    fromVector.erase("dual_formula");
    fromExpression.erase("dual_formula");
    EXPECT_EQ(fromVector, fromExpression);
}

TEST(SummaryCli, WritesTheReportInRussian) {
    // The text report has a fixed 26-column label column. Witness sets are printed as their number
    // with the bit pattern in brackets, for example 0 (00).
    const TRun r = RunTool({"--summary", "*A -> *B"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.out,
        "Переменные:               2: *A, *B\n"
        "Строк в таблице:          4\n"
        "Строк, где F = 1:         3\n"
        "Функция:                  выполнима\n"
        "Вектор значений:          1101\n"
        "СДНФ:                     (NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND *B)\n"
        "СКНФ:                     NOT *A OR *B\n"
        "Полином Жегалкина:        1 ⊕ *A ⊕ *A·*B\n"
        "Степень полинома:         2\n"
        "Двойственная функция:     0100\n"
        "Формула двойственной:     NOT *A AND *B\n"
        "Классы Поста:\n"
        "  T0 (сохраняет 0)        нет: на наборе 0 (00) F = 1\n"
        "  T1 (сохраняет 1)        да\n"
        "  S  (самодвойственна)    нет: на противоположных наборах 0 (00) и 3 (11) F = 1 на обоих\n"
        "  M  (монотонна)          нет: от набора 0 (00) к набору 2 (10) *A растёт с 0 до 1, а F "
        "падает с 1 до 0\n"
        "  L  (линейна)            нет: в полиноме есть моном *A·*B\n"
        "Полная система:           нет: функция входит в T1\n"
        "Существенные переменные:  2\n"
        "  *A                      наборы 0 (00) и 2 (10) различаются только ею, а F = 1 и 0\n"
        "  *B                      наборы 2 (10) и 3 (11) различаются только ею, а F = 0 и 1\n"
        "Фиктивные переменные:     нет\n"
        "Сокращённая ДНФ:          NOT *A OR *B  (2 простые импликанты)\n"
        "Минимальная ДНФ:          NOT *A OR *B  (2 литерала)\n"
        "Минимальная КНФ:          NOT *A OR *B  (2 литерала)\n"
        "Минимальные ДНФ:          1 форма по 2 литерала\n"
        "  1.                      NOT *A OR *B\n"
        "Минимальные КНФ:          1 форма по 2 литерала\n"
        "  1.                      NOT *A OR *B\n");

    // With no variables the one set is its own opposite, named without digits.
    const TRun constant = RunTool({"--summary", "TRUE"});
    // TRUE has no SKNF. Its single empty set is its own opposite, so the S line names set 0 with
    // no bits.
    for (const char* line :
         {"СКНФ:                     не существует: F = 1 во всех строках\n",
          "  S  (самодвойственна)    нет: набор 0 противоположен самому себе, а F = 1 на нём\n"})
        EXPECT_NE(constant.out.find(line), std::string::npos) << constant.out;

    // A single variable lies in all five classes, so every class is listed as a reason that the
    // system is not complete.
    const TRun variable = RunTool({"--summary", "*A"});
    for (const char* line : {"Полная система:           нет: функция входит в T0, T1, S, M, L\n",
                             "Минимальная ДНФ:          *A  (1 литерал)\n"})
        EXPECT_NE(variable.out.find(line), std::string::npos) << variable.out;

    // Eleven, not twelve: 11 takes the plural that 1 does not.
    const TRun large = RunTool({"--summary", Chain("AND", 11)});
    EXPECT_EQ(large.status, 0);
    // With 11 variables the long forms give no lines at all, while the degree, the limits, the
    // note on --full and the dual formula are still printed.
    for (const char* absent : {"Вектор значений:", "СДНФ:", "СКНФ:", "Полином Жегалкина:"})
        EXPECT_EQ(large.out.find(absent), std::string::npos) << absent;
    for (const char* present :
         {"Степень полинома:         11\n", "ищутся только для функций не более чем 8 переменных",
          "функции 11 переменных не показаны", "с параметром --full",
          "Формула двойственной:     *V1 OR *V2 OR",
          "Сокращённая ДНФ:          строится только для функций не более чем 8 переменных\n"})
        EXPECT_NE(large.out.find(present), std::string::npos) << present;
    // The dual vector line is dropped like the other vectors, but the dual formula is kept, since
    // it is built from the expression.
    EXPECT_EQ(large.out.find("Двойственная функция:"), std::string::npos);
}

// The lines a student reads for the homework forms, where they differ from
// the common case above.
TEST(SummaryCli, WritesTheHomeworkForms) {
    // Each case lists lines that must appear somewhere in the report, not the whole report.
    const struct {
        std::vector<std::string> args;
        std::vector<const char*> lines;
    } cases[] = {
        {{"TRUE"},
         {"Сокращённая ДНФ:          TRUE  (1 простая импликанта)\n",
          "Минимальные ДНФ:          1 форма без литералов\n  1.                      TRUE\n",
          "Формула двойственной:     FALSE\n"}},
        {{"FALSE"}, {"Сокращённая ДНФ:          нет простых импликант: F = 0 во всех строках\n"}},
        {{"--vector=11100111"},
         {"Минимальные ДНФ:          2 формы по 6 литералов\n"
          "  1.                      (NOT *X1 AND NOT *X2) OR (*X1 AND *X3) OR (*X2 AND NOT *X3)\n"
          "  2.                      (NOT *X1 AND NOT *X3) OR (*X1 AND *X2) OR (NOT *X2 AND *X3)\n"
          "Минимальные КНФ:          1 форма по 6 литералов\n"}},
        {{"--vector=01111111111111111111111111111110"},
         {"Минимальные ДНФ:          больше 20 форм по 10 литералов\n",
          "  20.                     ",
          "  показаны первые 20, есть и другие той же длины\nМинимальные КНФ:"}},
        {{"*\"1\" AND 1"},
         {"Формула двойственной:     не построена: выражение не читается по правилам языка\n"}},
    };
    for (const auto& c : cases) {
        // The lambda is called in place to put --summary in front of the case's arguments.
        const TRun r = RunTool([&] {
            std::vector<std::string> args{"--summary"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return args;
        }());
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
    // A report built from a vector has no dual formula line at all, unlike the expression that
    // cannot be read, which gets a line saying why.
    EXPECT_EQ(RunTool({"--summary", "--vector=10"}).out.find("Формула двойственной:"),
              std::string::npos);
    // In JSON the list of minimal DNFs stops at 20, min_dnf is its first entry, and min_dnf_more
    // marks that more forms exist.
    const json more = Summary({"--vector=01111111111111111111111111111110"});
    EXPECT_EQ(more["min_dnf_all"].size(), 20u);
    EXPECT_EQ(more["min_dnf_all"][0], more["min_dnf"]);
    EXPECT_TRUE(more["min_dnf_more"]);
    EXPECT_EQ(Summary({"FALSE"})["prime_implicants"], json::array());
    // TRUE has one prime implicant, the constant itself.
    EXPECT_EQ(Summary({"TRUE"})["prime_implicants"], json::parse(R"(["TRUE"])"));
}

TEST(SummaryCli, RefusesWhatIsNotAFunction) {
    // Input that is not accepted as a function ends with status 1 and an explanation on stderr.
    const TRun contrived = RunTool({"--summary", "*\"5\" AND 5"});
    EXPECT_EQ(contrived.status, 1);
    EXPECT_NE(contrived.err.find("другие цифры"), std::string::npos);
    // A parse error gives status 1 even with --format=json; stdout stays empty and stderr holds
    // only the one-line message.
    const TRun refused = RunTool({"--summary", "--format=json", "*A AND"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Выражение составленно неверно.\n");
}

}  // namespace
