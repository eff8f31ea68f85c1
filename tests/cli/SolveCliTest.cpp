// --solve as a student reads it (whole text documents worked out by hand)
// and as a script reads it (the JSON held to the table it describes).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "RunTool.h"

namespace {

using namespace tavrel::test;
using nlohmann::json;

TEST(SolveCli, WritesTheSimpleSectionsAsWorkedByHand) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--solve=post,zhegalkin,sknf,sdnf", "*A -> *B"},
         "РЕШЕНИЕ\n\n"
         "Функция F(*A, *B) от 2 переменных, вектор значений 1101.\n\n"
         "СДНФ\n"
         "====\n\n"
         "Наборы, где F = 1; в конъюнкцию набора переменная со значением 1 входит сама, со "
         "значением 0 — с\n"
         "отрицанием:\n\n"
         "№ набора  Набор  Конъюнкция\n"
         "----------------------------------\n"
         "0         00     NOT *A AND NOT *B\n"
         "1         01     NOT *A AND *B\n"
         "3         11     *A AND *B\n\n"
         "СДНФ: (NOT *A AND NOT *B) OR (NOT *A AND *B) OR (*A AND *B)\n\n"
         "СКНФ\n"
         "====\n\n"
         "Наборы, где F = 0; в дизъюнкцию набора переменная со значением 0 входит сама, со "
         "значением 1 — с\n"
         "отрицанием:\n\n"
         "№ набора  Набор  Дизъюнкция\n"
         "-----------------------------\n"
         "2         10     NOT *A OR *B\n\n"
         "СКНФ: NOT *A OR *B\n\n"
         "Полином Жегалкина\n"
         "=================\n\n"
         "Треугольник: первая строка — вектор значений, каждая следующая — суммы по модулю 2 "
         "соседних цифр\n"
         "строки над ней.\n\n"
         "1 1 0 1\n"
         " 0 1 1\n"
         "  1 0\n"
         "   1\n\n"
         "Набор, чья строка треугольника начинается с 1, даёт одночлен из переменных, равных в нём "
         "1:\n\n"
         "№ набора  Набор  Одночлен\n"
         "-------------------------\n"
         "0         00     1\n"
         "2         10     *A\n"
         "3         11     *A·*B\n\n"
         "Полином Жегалкина: 1 ⊕ *A ⊕ *A·*B\n\n"
         "Классы Поста\n"
         "============\n\n"
         "T0: на наборе 0 (00), где все переменные равны 0, F = 1 — F не сохраняет 0.\n\n"
         "T1: на наборе 3 (11), где все переменные равны 1, F = 1 — F сохраняет 1.\n\n"
         "S: F самодвойственна, когда на противоположных наборах i и 3 - i её значения "
         "различны.\n\n"
         "Наборы           Значения F\n"
         "---------------------------\n"
         "0 (00) и 3 (11)  1 и 1\n"
         "1 (01) и 2 (10)  1 и 0\n\n"
         "На наборах 0 (00) и 3 (11) значения равны (1) — F не самодвойственна.\n\n"
         "M: пары соседних наборов (различаются одной переменной, в меньшем она равна 0), где F "
         "падает с 1 до\n"
         "0:\n\n"
         "Наборы           Переменная  Значения F\n"
         "---------------------------------------\n"
         "0 (00) и 2 (10)  *A          1 и 0\n\n"
         "M: наборы 0 (00) и 2 (10) различаются только переменной *A, она растёт с 0 до 1, а F "
         "падает с 1 до 0\n"
         "— F не монотонна.\n\n"
         "L: в полиноме Жегалкина есть одночлен *A·*B степени 2 и выше — F нелинейна.\n\n"
         "T0  T1  S  M  L\n"
         "---------------\n"
         "−   +   −  −  −\n\n"
         "F входит хотя бы в один из классов: одна она полной системы не образует.\n\n"},
        // No variables: one row, its own opposite.
        {{"--solve=sknf,post", "TRUE"},
         "РЕШЕНИЕ\n\n"
         "Функция F() от 0 переменных, вектор значений 1.\n\n"
         "СКНФ\n"
         "====\n\n"
         "F нигде не равна 0: в СКНФ нет ни одной дизъюнкции.\n\n"
         "СКНФ: TRUE\n\n"
         "Классы Поста\n"
         "============\n\n"
         "T0: на наборе 0, где все переменные равны 0, F = 1 — F не сохраняет 0.\n\n"
         "T1: на наборе 0, где все переменные равны 1, F = 1 — F сохраняет 1.\n\n"
         "S: F самодвойственна, когда на противоположных наборах i и 0 - i её значения "
         "различны.\n\n"
         "Наборы  Значения F\n"
         "------------------\n"
         "0 и 0   1 и 1\n\n"
         "На наборах 0 и 0 значения равны (1) — F не самодвойственна.\n\n"
         "M: нет двух наборов, различающихся одной переменной, где она растёт с 0 до 1, а F падает "
         "с 1 до 0 —\n"
         "F монотонна.\n\n"
         "L: в полиноме Жегалкина нет одночленов степени 2 и выше — F линейна.\n\n"
         "T0  T1  S  M  L\n"
         "---------------\n"
         "−   +   −  +  +\n\n"
         "F входит хотя бы в один из классов: одна она полной системы не образует.\n\n"},
        // Exclusive or is linear and self-dual in neither; both forms in full.
        {{"--solve=sdnf,zhegalkin", "--vector=0110"},
         "РЕШЕНИЕ\n\n"
         "Функция F(*X1, *X2) от 2 переменных, вектор значений 0110.\n\n"
         "СДНФ\n"
         "====\n\n"
         "Наборы, где F = 1; в конъюнкцию набора переменная со значением 1 входит сама, со "
         "значением 0 — с\n"
         "отрицанием:\n\n"
         "№ набора  Набор  Конъюнкция\n"
         "--------------------------------\n"
         "1         01     NOT *X1 AND *X2\n"
         "2         10     *X1 AND NOT *X2\n\n"
         "СДНФ: (NOT *X1 AND *X2) OR (*X1 AND NOT *X2)\n\n"
         "Полином Жегалкина\n"
         "=================\n\n"
         "Треугольник: первая строка — вектор значений, каждая следующая — суммы по модулю 2 "
         "соседних цифр\n"
         "строки над ней.\n\n"
         "0 1 1 0\n"
         " 1 0 1\n"
         "  1 1\n"
         "   0\n\n"
         "Набор, чья строка треугольника начинается с 1, даёт одночлен из переменных, равных в нём "
         "1:\n\n"
         "№ набора  Набор  Одночлен\n"
         "-------------------------\n"
         "1         01     *X2\n"
         "2         10     *X1\n\n"
         "Полином Жегалкина: *X1 ⊕ *X2\n\n"},
        // The same polynomial by undetermined coefficients: each set's
        // equation in table order, the coefficients of its subsets known.
        {{"--solve=zhegalkin", "--zhegalkin=coefficients", "--vector=0110"},
         "РЕШЕНИЕ\n\n"
         "Функция F(*X1, *X2) от 2 переменных, вектор значений 0110.\n\n"
         "Полином Жегалкина\n"
         "=================\n\n"
         "Полином с неизвестными коэффициентами: P = a00 ⊕ a01·*X2 ⊕ a10·*X1 ⊕ a11·*X1·*X2\n\n"
         "На каждом наборе P равен F; уравнение набора содержит коэффициенты наборов, единицы "
         "которых входят в\n"
         "его единицы, и все они, кроме последнего, уже найдены:\n\n"
         "Набор 0 (00): a00 = 0.\n\n"
         "Набор 1 (01): a00 ⊕ a01 = 1, откуда a01 = 1 ⊕ 0 = 1.\n\n"
         "Набор 2 (10): a00 ⊕ a10 = 1, откуда a10 = 1 ⊕ 0 = 1.\n\n"
         "Набор 3 (11): a00 ⊕ a01 ⊕ a10 ⊕ a11 = 0, откуда a11 = 0 ⊕ 0 ⊕ 1 ⊕ 1 = 0.\n\n"
         "Коэффициенты, равные 1: a01, a10.\n\n"
         "Полином Жегалкина: *X1 ⊕ *X2\n\n"},
        // And from the СДНФ: X1·X2 comes from both terms and cancels.
        {{"--solve=zhegalkin", "--zhegalkin=sdnf", "--vector=0110"},
         "РЕШЕНИЕ\n\n"
         "Функция F(*X1, *X2) от 2 переменных, вектор значений 0110.\n\n"
         "Полином Жегалкина\n=================\n\n"
         "Из СДНФ: её слагаемые не пересекаются, поэтому OR заменяется на ⊕; каждое NOT x "
         "заменяется на (x ⊕\n1), скобки раскрываются, и одинаковые одночлены сокращаются парами "
         "(x ⊕ x = 0).\n\n"
         "F = (NOT *X1 AND *X2) OR (*X1 AND NOT *X2)\n\n"
         "= NOT *X1·*X2 ⊕ *X1·NOT *X2 (слагаемые СДНФ не пересекаются, поэтому OR заменяется на "
         "⊕)\n\n"
         "= (*X1 ⊕ 1)·*X2 ⊕ *X1·(*X2 ⊕ 1) (NOT x = x ⊕ 1)\n\n"
         "= *X1·*X2 ⊕ *X2 ⊕ *X1·*X2 ⊕ *X1 (скобки раскрыты)\n\n"
         "= *X1 ⊕ *X2 (x ⊕ x = 0: одинаковые одночлены сокращаются парами)\n\n"
         "Одночлены, встреченные не раз (сколько — в скобках): *X1·*X2 (2); пары сокращаются, и "
         "остаются те,\nчто встречены нечётное число раз.\n\n"
         "Полином Жегалкина: *X1 ⊕ *X2\n\n"},
        // The dual of exclusive or is equivalence: 0110 backwards is 0110,
        // negated 1001, and they differ in the first row.
        {{"--solve=dual", "--vector=0110"},
         "РЕШЕНИЕ\n\n"
         "Функция F(*X1, *X2) от 2 переменных, вектор значений 0110.\n\n"
         "Двойственная функция\n"
         "====================\n\n"
         "Значение F* на наборе i — отрицание значения F на противоположном наборе 3 - i, поэтому "
         "вектор F\n"
         "читается с конца и каждая цифра заменяется противоположной.\n\n"
         "Вектор F: 0110; с конца: 0110; с заменой цифр — вектор F*: 1001.\n\n"
         "Двойственная к СДНФ функции F (AND и OR, TRUE и FALSE меняются местами): F* = (NOT *X1 "
         "OR *X2) AND\n"
         "(*X1 OR NOT *X2)\n\n"
         "F* и F различаются: на наборе 0 (00) F = 0, а F* = 1 — F не самодвойственна.\n\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

std::string Column(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--format=tsv"};
    all.insert(all.end(), args.begin(), args.end());
    const TRun r = RunTool(all);
    std::string values;
    for (size_t at = r.out.find('\n') + 1; at < r.out.size(); at = r.out.find('\n', at) + 1)
        values += r.out[r.out.find('\n', at) - 1];
    return values;
}

std::vector<int64_t> RowsOf(const std::string& vector, char value) {
    std::vector<int64_t> rows;
    for (size_t r = 0; r < vector.size(); ++r)
        if (vector[r] == value) rows.push_back(static_cast<int64_t>(r) + 1);
    return rows;
}

// The column a formula gives over the function's variables, in their order.
std::string ColumnOver(const json& variables, const std::string& formula) {
    std::string vars;
    for (const auto& name : variables) vars += (vars.empty() ? "" : ",") + name.get<std::string>();
    return vars.empty() ? Column({formula}) : Column({"--vars=" + vars, formula});
}

// Each monomial of the polynomial as a row's bits: "*A·*C" of (*A, *B, *C)
// is 101; every monomial in a set of its own.
std::vector<size_t> MonomialsOf(const std::string& polynomial, const json& variables) {
    std::vector<size_t> monomials;
    if (polynomial == "0") return monomials;
    const size_t n = variables.size();
    for (size_t at = 0; at <= polynomial.size();) {
        const size_t end = std::min(polynomial.find(" ⊕ ", at), polynomial.size());
        const std::string monomial = polynomial.substr(at, end - at);
        at = end + std::string(" ⊕ ").size();
        size_t bits = 0;
        for (size_t from = 0; monomial != "1" && from <= monomial.size();) {
            const size_t stop = std::min(monomial.find("·", from), monomial.size());
            const std::string name = monomial.substr(from, stop - from);
            from = stop + std::string("·").size();
            size_t v = 0;
            while (v < n && variables[v] != name) ++v;
            EXPECT_LT(v, n) << name;
            bits |= size_t{1} << (n - 1 - v);
        }
        monomials.push_back(bits);
    }
    std::sort(monomials.begin(), monomials.end());
    return monomials;
}

// Everything the JSON says held to the function's own column, as the table
// prints it: the forms pasted back, the polynomial against the
// coefficients summed over subsets, each Post class by its definition, and
// the minimal forms' lengths worked by hand.
TEST(SolveCli, JsonHeldToTheTable) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> variables;
        int dnfLiterals, cnfLiterals;
    } cases[] = {
        {{"*A -> *B"}, {"*A", "*B"}, 2, 2},
        {{"TRUE"}, {}, 0, 0},
        {{"FALSE"}, {}, 0, 0},
        // Each pair of the three: AB ∨ BC ∨ AC, (A ∨ B)(B ∨ C)(A ∨ C).
        {{"(*A AND *B) OR (*B AND *C) OR (*A AND *C)"}, {"*A", "*B", "*C"}, 6, 6},
        // A·B ∨ A·¬C ∨ ¬A·¬B·C, and its zeros ¬A·B, ¬A·¬C and A·¬B·C.
        {{"--vars=*B,*A,*C", "*A <-> (*B OR NOT *C)"}, {"*B", "*A", "*C"}, 7, 7},
        // Я ∨ A·¬D ∨ B·C ∨ ¬B·¬C; the КНФ takes every choice of one literal
        // from each: four sums of four.
        {{"*Я OR (*A AND NOT *D) OR (*B <-> *C)"}, {"*Я", "*A", "*D", "*B", "*C"}, 7, 16},
        {{"*V1 AND *V2 AND *V3 AND *V4 AND *V5 AND *V6 AND *V7"},
         {"*V1", "*V2", "*V3", "*V4", "*V5", "*V6", "*V7"},
         7,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> solve{"--solve", "--format=json"};
        solve.insert(solve.end(), c.args.begin(), c.args.end());
        const TRun r = RunTool(solve);
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.out);
        const std::string vector = Column(c.args);
        EXPECT_EQ(j["vector"], vector);
        EXPECT_EQ(j["variables"], json(c.variables));
        const size_t n = c.variables.size(), rows = vector.size();
        const bool shown = n <= 6;
        const auto value = [&](int64_t row) { return vector[static_cast<size_t>(row - 1)] - '0'; };

        for (const char* key : {"sdnf", "sknf"}) {
            const bool dnf = key == std::string("sdnf");
            const std::string formula = j[key]["formula"];
            EXPECT_EQ(ColumnOver(j["variables"], formula), vector) << formula;
            if (!shown) {
                EXPECT_TRUE(j[key]["rows"].is_null());
                continue;
            }
            std::vector<int64_t> listed;
            for (const auto& row : j[key]["rows"]) listed.push_back(row["row"]);
            EXPECT_EQ(listed, RowsOf(vector, dnf ? '1' : '0'));
        }

        // The coefficient of a monomial: F summed mod 2 over the rows inside it.
        std::vector<size_t> coefficients;
        for (size_t k = 0; k < rows; ++k) {
            int sum = 0;
            for (size_t row = 0; row <= k; ++row)
                if ((row & k) == row) sum ^= vector[row] - '0';
            if (sum) coefficients.push_back(k);
        }
        const json& z = j["zhegalkin"];
        EXPECT_EQ(MonomialsOf(z["polynomial"], j["variables"]), coefficients) << z["polynomial"];
        if (shown) {
            EXPECT_EQ(z["triangle"][0], vector);
            std::vector<int64_t> listed;
            for (const auto& m : z["monomials"]) listed.push_back(m["row"]);
            std::vector<int64_t> starts;
            for (size_t k = 0; k < z["triangle"].size(); ++k)
                if (z["triangle"][k].get<std::string>()[0] == '1')
                    starts.push_back(static_cast<int64_t>(k) + 1);
            EXPECT_EQ(listed, starts);
        } else {
            EXPECT_TRUE(z["triangle"].is_null());
            EXPECT_TRUE(z["monomials"].is_null());
        }

        const json& p = j["post"];
        bool selfDual = true, monotone = true;
        for (size_t a = 0; a < rows; ++a) {
            selfDual = selfDual && vector[a] != vector[rows - 1 - a];
            for (size_t b = 0; b < rows; ++b)
                if ((a & b) == a && vector[a] > vector[b]) monotone = false;
        }
        const bool linear = std::all_of(coefficients.begin(), coefficients.end(),
                                        [](size_t k) { return __builtin_popcountll(k) <= 1; });
        const bool member[] = {vector.front() == '0', vector.back() == '1', selfDual, monotone,
                               linear};
        const char* classes[] = {"T0", "T1", "S", "M", "L"};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(p[classes[k]]["member"], member[k]) << classes[k];
        EXPECT_EQ(p["complete"], std::none_of(std::begin(member), std::end(member),
                                              [](bool holds) { return holds; }));
        EXPECT_EQ(p["T0"]["value"], value(1));
        EXPECT_EQ(p["T1"]["row"], rows);
        EXPECT_EQ(p["T1"]["value"], value(static_cast<int64_t>(rows)));
        if (!p["S"]["witness"].is_null()) {
            const json& w = p["S"]["witness"];
            EXPECT_EQ(w["rows"][0].get<int64_t>() + w["rows"][1].get<int64_t>(),
                      static_cast<int64_t>(rows) + 1);
            EXPECT_EQ(value(w["rows"][0]), value(w["rows"][1]));
        }
        if (!p["M"]["witness"].is_null()) {
            const json& w = p["M"]["witness"];
            const int64_t a = w["rows"][0].get<int64_t>() - 1, b = w["rows"][1].get<int64_t>() - 1;
            EXPECT_EQ(value(a + 1), 1);
            EXPECT_EQ(value(b + 1), 0);
            EXPECT_EQ(__builtin_popcountll(static_cast<uint64_t>(a ^ b)), 1);
            EXPECT_LT(a, b);
            EXPECT_EQ(
                w["variable"],
                c.variables[n - 1 -
                            static_cast<size_t>(__builtin_ctzll(static_cast<uint64_t>(a ^ b)))]);
        }

        for (const char* key : {"dnf", "cnf"}) {
            const bool dnf = key == std::string("dnf");
            EXPECT_EQ(j[key]["rows"], json(RowsOf(vector, dnf ? '1' : '0')));
            ASSERT_FALSE(j[key]["minimal"].empty());
            for (const auto& m : j[key]["minimal"]) {
                const std::string formula = m["formula"];
                EXPECT_EQ(ColumnOver(j["variables"], formula), vector) << formula;
                EXPECT_EQ(std::count(formula.begin(), formula.end(), '*'),
                          dnf ? c.dnfLiterals : c.cnfLiterals)
                    << formula;
            }
        }
    }
}

// The JSON holds the table the text shows: each set's number from 0, its
// digits, the parts' values and F, worked out here from the definitions.
TEST(SolveCli, JsonHoldsTheTableWithItsParts) {
    const TRun r = RunTool({"--solve=table", "--format=json", "(*A OR *B) -> NOT *C"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json table = json::parse(r.out)["table"];
    EXPECT_EQ(table["parts"], json({"*A OR *B", "NOT *C"}));
    ASSERT_EQ(table["rows"].size(), 8u);
    for (int set = 0; set < 8; ++set) {
        const json& row = table["rows"][static_cast<size_t>(set)];
        const int a = set >> 2 & 1, b = set >> 1 & 1, c = set & 1;
        EXPECT_EQ(row["row"], set + 1);
        EXPECT_EQ(row["set"], set);
        EXPECT_EQ(row["digits"], std::to_string(a) + std::to_string(b) + std::to_string(c));
        EXPECT_EQ(row["parts"], json({a | b, 1 - c}));
        EXPECT_EQ(row["F"], (a | b) ? 1 - c : 1);
    }

    // A free row is "-"; a function of values has no parts.
    const TRun free = RunTool({"--solve=table,sdnf", "--format=json", "--vector=01-1"});
    ASSERT_EQ(free.status, 0) << free.err;
    const json rows = json::parse(free.out)["table"]["rows"];
    EXPECT_EQ(rows[2]["F"], "-");
    EXPECT_EQ(rows[3]["F"], 1);
    EXPECT_EQ(rows[3]["parts"], json::array());
    // Asked for other sections only, there is no table.
    EXPECT_FALSE(
        json::parse(RunTool({"--solve=sdnf", "--format=json", "*A"}).out).contains("table"));
}

TEST(SolveCli, SectionsFollowTheFunction) {
    const auto keys = [](const std::vector<std::string>& args) {
        const TRun r = RunTool(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> keys;
        const auto ordered = nlohmann::ordered_json::parse(r.out);
        for (const auto& item : ordered.items()) keys.push_back(item.key());
        return keys;
    };
    using TKeys = std::vector<std::string>;
    EXPECT_EQ(keys({"--solve=cnf,sdnf", "--format=json", "*A"}),
              (TKeys{"variables", "vector", "sdnf", "cnf"}));
    // An expression also has its chain of laws; a vector has none.
    EXPECT_EQ(keys({"--solve", "--format=json", "*A"}),
              (TKeys{"variables", "vector", "table", "sdnf", "sknf", "zhegalkin", "dual", "post",
                     "dnf", "cnf", "laws"}));
    EXPECT_EQ(keys({"--solve", "--format=json", "--vector=01"}),
              (TKeys{"variables", "vector", "table", "sdnf", "sknf", "zhegalkin", "dual", "post",
                     "dnf", "cnf"}));
    // Past the minimisation limit the forms do not apply, nor the table.
    EXPECT_EQ(keys({"--solve", "--format=json", "--vector=" + std::string(512, '1')}),
              (TKeys{"variables", "vector", "sdnf", "sknf", "zhegalkin", "dual", "post"}));
}

// What the working says of the core and of the rows it leaves, worked by
// hand: a constant or a function free everywhere leaves no row to cover,
// so neither "two primes cover each row" nor "the core covers every row"
// is said of it, and its form names no prime; the cycle of six rows, each
// covered by two of six primes, goes through Petrick's method. Paragraphs
// are read with their line breaks as spaces.
TEST(SolveCli, SaysWhatTheCoreCovers) {
    const std::string shared = "Ядро пусто: каждый набор покрывают хотя бы две импликанты.";
    const std::string all = "Ядро покрывает все наборы, поэтому минимальная форма — само ядро.";
    const std::string core = "Ядро: импликанты, которые одни покрывают какой-то набор";
    const std::string petrick = "Метод Петрика";
    const auto nothing = [](const char* value, const char* primes) {
        return std::string("Покрывать нечего: наборов, где F = ") + value +
               ", нет, поэтому нет ни простых " + primes + ", ни таблицы покрытия, а ядро пусто.";
    };
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> said, unsaid;
    } cases[] = {
        {{"--solve=dnf", "FALSE"},
         {nothing("1", "импликант"), "1) FALSE — литералов: 0; импликант в ней нет"},
         {shared, all, core, petrick, "Таблица покрытия"}},
        {{"--solve=cnf", "TRUE"},
         {nothing("0", "импликатов"), "1) TRUE — литералов: 0; импликатов в ней нет"},
         {shared, all, core, petrick, "Таблица покрытия", "Этап 0"}},
        {{"--solve=dnf,cnf", "--vector=----"},
         {nothing("1", "импликант"), nothing("0", "импликатов")},
         {shared, all, core, petrick}},
        // Each prime alone covers a row of its own: the core is the form.
        {{"--solve=dnf", "*A OR *B"},
         {core, all, "1) *A OR *B — литералов: 2; импликанты: P1, P2"},
         {shared, petrick}},
        {{"--solve=dnf", "--minterms=0,1,2,5,6,7"},
         {shared,
          "Ядро не покрывает наборы 0, 1, 2, 5, 6, 7. Метод Петрика: для каждого из них — сумма "
          "покрывающих его импликант, покрытие — произведение этих сумм.",
          "P = (P1 + P2)(P1 + P5)(P2 + P6)(P4 + P5)(P3 + P6)(P3 + P4)",
          "= (P1 + P2P5)(P2 + P6)(P4 + P5)(P3 + P6)(P3 + P4) (поглощены P1P2, P1P5)",
          "Меньше всего литералов (6) — у P1P4P6 и P2P3P5; это и есть минимальные ДНФ ниже.",
          "импликанты: P1, P4, P6", "импликанты: P2, P3, P5"},
         {all, core}},
        // Σ(1, 3, 7, 11, 15) with 0, 2 and 5 free: P3 = *X3 AND *X4 alone
        // covers sets 11 and 15, and set 1 is left to P1 or P2.
        {{"--solve=dnf", "--vector=-1-10-0100010001"},
         {core, "P3          наборы 11, 15",
          "Ядро не покрывает набор 1. Метод Петрика: для него — сумма покрывающих его импликант:",
          "P = P1 + P2",
          "Литералов: P1 — 2, P2 — 2. Меньше всего литералов (2) — у P1 и P2; вместе с ядром (P3) "
          "они дают минимальные ДНФ ниже."},
         {shared, all, "Скобки"}},
        // The same cycle in the zeros: a КНФ's words.
        {{"--solve=cnf", "--vector=00011000"},
         {"Ядро пусто: каждый набор покрывают хотя бы два импликата.",
          "сумма покрывающих его импликатов",
          "Меньше всего литералов (6) — у P1P4P6 и P2P3P5; это и есть минимальные КНФ ниже.",
          "импликаты: P1, P4, P6"},
         {"импликант"}},
        // The cycle copied over two more variables leaves 24 rows: past
        // the page, one sentence.
        {{"--solve=dnf", "--vector=11100111111001111110011111100111"},
         {shared,
          "Ядро не покрывает наборы 0, 1, 2, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 21, 22, "
          "23, 24, 25, 26, 29, 30, 31; выкладки метода Петрика не поместились бы на страницу, "
          "поэтому "
          "покрытие с наименьшим числом литералов найдено перебором — формы ниже."},
         {"P = "}},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        ASSERT_EQ(r.status, 0) << c.args[1] << r.err;
        std::string out = r.out;
        std::replace(out.begin(), out.end(), '\n', ' ');
        for (const auto& text : c.said)
            EXPECT_NE(out.find(text), std::string::npos) << text << r.out;
        for (const auto& text : c.unsaid)
            EXPECT_EQ(out.find(text), std::string::npos) << text << r.out;
    }
}

// A ДНФ is made of implicants, a КНФ of implicates, in every sentence and
// header of its section, whatever the chart holds.
TEST(SolveCli, EachFormNamesItsOwnPrimes) {
    for (const std::string vector : {"0", "1", "0111", "11100111", "00011000", "-1-10-0100010001",
                                     "0110100110010110", "1-0-11-0-0010-1100-1-0110--01011"}) {
        const TRun r = RunTool({"--solve=dnf,cnf", "--vector=" + vector});
        ASSERT_EQ(r.status, 0) << vector << r.err;
        const size_t cnf = r.out.find("Минимальная КНФ");
        ASSERT_NE(cnf, std::string::npos) << r.out;
        const std::string dnfPart = r.out.substr(0, cnf), cnfPart = r.out.substr(cnf);
        EXPECT_EQ(dnfPart.find("импликат"), std::string::npos) << vector << dnfPart;
        EXPECT_EQ(cnfPart.find("импликант"), std::string::npos) << vector << cnfPart;
        EXPECT_NE(cnfPart.find("импликат"), std::string::npos) << vector << cnfPart;
        // No list is left empty after its colon.
        EXPECT_EQ(r.out.find(": \n"), std::string::npos) << vector << r.out;
    }
}

TEST(SolveCli, TextStaysWithinATerminalAndNamesItsLimits) {
    // Six variables: every table and the triangle within 100 columns.
    const TRun six = RunTool({"--solve", "(*A OR *B) AND (*C <-> *D) AND NOT (*E AND *F)"});
    ASSERT_EQ(six.status, 0) << six.err;
    for (size_t at = 0; at < six.out.size();) {
        const size_t end = six.out.find('\n', at);
        const std::string line = six.out.substr(at, end - at);
        size_t columns = 0;
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
        EXPECT_LE(columns, 100u) << line;
        at = end + 1;
    }
    const TRun seven = RunTool({"--solve=table,sdnf", "--vector=" + std::string(128, '0')});
    EXPECT_NE(seven.out.find("Таблица выводится для функций не более чем 6 переменных (здесь 7)."),
              std::string::npos)
        << seven.out;
    EXPECT_NE(seven.out.find("Наборы выводятся для функций не более чем 6 переменных (здесь 7)."),
              std::string::npos);
    EXPECT_NE(seven.out.find("СДНФ: FALSE"), std::string::npos);
}

TEST(SolveCli, RefusesWhatItCannotDo) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"--solve=sdnf,zhegalkn", "*A"},
         2,
         "в --solve нет раздела «zhegalkn»; разделы: table, sdnf, sknf, zhegalkin, dual, post, "
         "dnf, cnf, karnaugh"},
        {{"--solve=", "*A"}, 2, "в --solve нет раздела «»"},
        {{"--solve", "--format=csv", "*A"}, 2, "с --solve формат бывает text, markdown"},
        {{"--solve", "--summary", "*A"}, 2, "--summary и --solve нельзя задать вместе"},
        {{"--solve", "--steps", "*A"}, 2, "--steps и --only"},
        {{"--solve", "--vector=-"}, 1, "не более чем 16 переменных (здесь 17)"},
    };
    for (const auto& c : cases) {
        const bool reads = c.args.back() == "--vector=-";
        const TRun r = reads ? RunTool(c.args, std::string(size_t{1} << 17, '0')) : RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace

namespace {

// The table section is the table of the expression with its parts, or of
// the vector without; --symbols writes every formula of the document.
TEST(SolveCli, TableAndSymbolsFollowTheSource) {
    const struct {
        std::vector<std::string> args;
        const char* contains;
    } cases[] = {
        {{"--solve=table", "*A AND NOT *B"},
         "№ набора *A *B NOT *B F\n0        0  0  1      0\n1        0  1  0      0\n"
         "2        1  0  1      1\n3        1  1  0      0\n"},
        {{"--solve=table", "--vector=0010"}, "№ набора *X1 *X2 F\n0        0   0   0\n"},
        {{"--solve=sdnf", "--symbols", "*A -> *B"},
         "0         00     ¬A ∧ ¬B\n1         01     ¬A ∧ B\n3         11     A ∧ B\n\nСДНФ: (¬A ∧ "
         "¬B) ∨ (¬A ∧ B) ∨ "
         "(A ∧ B)\n"},
        {{"--solve=zhegalkin", "--symbols", "--format=json", "*A -> *B"},
         R"("polynomial":"1 ⊕ A ⊕ A·B")"},
    };
    for (const auto& c : cases) {
        const TRun r = RunTool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out;
    }
}

// The rows (from 0) where a term of a ДНФ as the JSON writes it is true,
// tried on every row: "NOT *X2 AND *X4" over *X1 … *Xn.
std::set<int> RowsOfTerm(int n, std::string term) {
    term.erase(std::remove(term.begin(), term.end(), '('), term.end());
    term.erase(std::remove(term.begin(), term.end(), ')'), term.end());
    std::vector<std::pair<int, bool>> literals;  // variable from 1, wanted value
    for (size_t at = 0; at < term.size();) {
        size_t end = term.find(" AND ", at);
        if (end == std::string::npos) end = term.size();
        std::string literal = term.substr(at, end - at);
        const bool negated = literal.rfind("NOT ", 0) == 0;
        if (negated) literal.erase(0, 4);
        if (literal != "TRUE") literals.push_back({std::stoi(literal.substr(2)), !negated});
        at = end == term.size() ? end : end + 5;
    }
    std::set<int> rows;
    for (int r = 0; r < (1 << n); ++r) {
        bool holds = true;
        for (auto [v, value] : literals) holds &= ((r >> (n - v)) & 1) == int(value);
        if (holds) rows.insert(r);
    }
    return rows;
}

std::vector<std::string> Terms(const std::string& formula) {
    std::vector<std::string> terms;
    if (formula == "FALSE") return terms;
    for (size_t at = 0;;) {
        const size_t end = formula.find(" OR ", at);
        terms.push_back(formula.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return terms;
        at = end + 4;
    }
}

// The text's maps read back: each group's cells, as table rows from 0, by
// the numbers marked in the cells, each cell's row the submap's digits
// (from its title), the row label and the column label read together.
std::map<int, std::set<int>> MarkedInText(const std::string& text) {
    std::map<int, std::set<int>> marked;
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto split = [](const std::string& line) {  // cells are apart by two spaces or more
        std::vector<std::string> cells;
        for (size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
            size_t end = line.find("  ", at);
            cells.push_back(line.substr(at, end == std::string::npos ? end : end - at));
            at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
        }
        return cells;
    };
    std::string mapDigits;
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].back() == ':' &&
            lines[i].find(" = ") != std::string::npos) {
            mapDigits.clear();
            for (size_t at = 0; (at = lines[i].find(" = ", at)) != std::string::npos; at += 3)
                mapDigits += lines[i][at + 3];
            continue;
        }
        // A map's header: labels of 0 and 1 only, over a line of dashes.
        const auto header = split(lines[i]);
        if (header.empty() || lines[i + 1].empty() ||
            lines[i + 1].find_first_not_of('-') != std::string::npos ||
            header[0].find_first_not_of("01") != std::string::npos)
            continue;
        for (size_t r = i + 2; r < lines.size() && !lines[r].empty(); ++r) {
            const auto cells = split(lines[r]);
            for (size_t c = 1; c < cells.size() && c - 1 < header.size(); ++c) {
                const size_t open = cells[c].find('(');
                if (open == std::string::npos) continue;
                const int row = std::stoi(mapDigits + cells[0] + header[c - 1], nullptr, 2);
                std::istringstream marks(cells[c].substr(open + 1));
                for (int g; marks >> g;) {
                    marked[g].insert(row);
                    marks.ignore(1);
                }
            }
        }
    }
    return marked;
}

// The map's groups against the first minimal ДНФ the Quine–McCluskey section
// gives: each group's cells, read from the JSON by its labels and from the
// text by the marks in its cells, are the rows its term is true on, tried
// here on every row; and the map lists every minimal ДНФ that section does.
TEST(SolveCli, MapMarksTheGroupsOfTheFirstMinimalForm) {
    const auto vector = [](int n, auto value) {
        std::string v;
        for (int r = 0; r < (1 << n); ++r) v += value(r);
        return v;
    };
    std::mt19937 rng(11);
    const auto random = [&](int n) { return vector(n, [&](int) { return "0001-"[rng() % 5]; }); };
    const std::string cases[] = {
        "1101",
        "0-110100",
        // The four corners of a 4 x 4 map: one group wrapping both ways.
        "1010000010100000",
        "1001011001101001",
        // B·¬E over five: across both submaps and round the columns.
        vector(5, [](int r) { return (r >> 3 & 1) && !(r & 1) ? '1' : '0'; }),
        // ¬C·¬D·¬F over six: a corner group on all four submaps.
        vector(6, [](int r) { return !(r >> 3 & 1) && !(r >> 2 & 1) && !(r & 1) ? '1' : '0'; }),
        random(5),
        random(5),
        random(6),
        random(6),
    };
    for (const std::string& v : cases) {
        SCOPED_TRACE(v);
        const int n = std::countr_zero(v.size());
        const TRun r = RunTool({"--solve=dnf,karnaugh", "--format=json", "--vector=" + v});
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.out);
        const json& k = j["karnaugh"];
        const json& dnf = j["dnf"];
        const auto terms = Terms(dnf["minimal"][0]["formula"].get<std::string>());
        ASSERT_EQ(k["groups"].size(), terms.size());
        ASSERT_EQ(k["maps"].size(), size_t{1} << std::max(0, n - 4));
        for (size_t g = 0; g < terms.size(); ++g) {
            std::set<int> cells;
            for (const auto& cell : k["groups"][g]["cells"]) {
                const auto m = cell[0].get<size_t>(), row = cell[1].get<size_t>(),
                           col = cell[2].get<size_t>();
                cells.insert(std::stoi(k["maps"][m]["values"].get<std::string>() +
                                           k["row_labels"][row].get<std::string>() +
                                           k["column_labels"][col].get<std::string>(),
                                       nullptr, 2));
            }
            EXPECT_EQ(cells, RowsOfTerm(n, terms[g])) << terms[g];
        }
        std::set<std::string> listed, minimal;
        for (const auto& form : k["minimal"]) listed.insert(form["formula"].get<std::string>());
        for (const auto& form : dnf["minimal"]) minimal.insert(form["formula"].get<std::string>());
        EXPECT_EQ(listed, minimal);
        EXPECT_EQ(k["more"], dnf["more"]);

        const TRun text = RunTool({"--solve=karnaugh", "--vector=" + v});
        ASSERT_EQ(text.status, 0) << text.err;
        const auto marked = MarkedInText(text.out);
        EXPECT_EQ(marked.size(), terms.size()) << text.out;
        for (size_t g = 0; g < terms.size(); ++g) {
            const auto found = marked.find(static_cast<int>(g) + 1);
            ASSERT_NE(found, marked.end()) << text.out;
            EXPECT_EQ(found->second, RowsOfTerm(n, terms[g])) << terms[g] << "\n" << text.out;
        }
        // The text breaks a long form's line at a space.
        std::string unwrapped = text.out;
        std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
        for (const auto& form : minimal)
            EXPECT_NE(unwrapped.find(") " + form + " — литералов"), std::string::npos) << form;
    }
}

// The HTML's outlines, clipped to each submap as a browser clips them,
// hold the cells of their group and no other: a cell is outlined when its
// centre is inside a rectangle. One group each: the corners of a 4 x 4 map,
// wrapping both ways, and B·¬E over five, on both submaps and round the
// columns.
TEST(SolveCli, HtmlOutlinesHoldTheirGroupsCells) {
    for (const std::string v : {"1010000010100000", "00000000101010100000000010101010"}) {
        SCOPED_TRACE(v);
        const int n = std::countr_zero(v.size());
        const TRun j = RunTool({"--solve=dnf,karnaugh", "--format=json", "--vector=" + v});
        const TRun h = RunTool({"--solve=karnaugh", "--format=html", "--vector=" + v});
        ASSERT_EQ(j.status, 0) << j.err;
        ASSERT_EQ(h.status, 0) << h.err;
        const json k = json::parse(j.out)["karnaugh"];
        const auto terms = Terms(json::parse(j.out)["dnf"]["minimal"][0]["formula"]);
        ASSERT_EQ(terms.size(), 1u);
        const size_t rows = k["row_labels"].size(), cols = k["column_labels"].size();
        std::set<int> outlined;
        const std::regex svg(R"re(<svg width="(\d+)" height="(\d+)"[^>]*>([^]*?)</svg>)re");
        const std::regex rect(R"re(<rect x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)")re");
        size_t map = 0;
        for (auto s = std::sregex_iterator(h.out.begin(), h.out.end(), svg);
             s != std::sregex_iterator(); ++s, ++map) {
            ASSERT_LT(map, k["maps"].size());
            const double cw = std::stod((*s)[1]) / double(cols),
                         ch = std::stod((*s)[2]) / double(rows);
            const std::string body = (*s)[3];
            for (auto r = std::sregex_iterator(body.begin(), body.end(), rect);
                 r != std::sregex_iterator(); ++r) {
                const double x = std::stod((*r)[1]), y = std::stod((*r)[2]);
                const double w = std::stod((*r)[3]), hh = std::stod((*r)[4]);
                for (size_t row = 0; row < rows; ++row)
                    for (size_t col = 0; col < cols; ++col) {
                        const double cx = (double(col) + 0.5) * cw, cy = (double(row) + 0.5) * ch;
                        if (cx > x && cx < x + w && cy > y && cy < y + hh)
                            outlined.insert(
                                std::stoi(k["maps"][map]["values"].get<std::string>() +
                                              k["row_labels"][row].get<std::string>() +
                                              k["column_labels"][col].get<std::string>(),
                                          nullptr, 2));
                    }
            }
        }
        EXPECT_EQ(map, k["maps"].size());
        EXPECT_EQ(outlined, RowsOfTerm(n, terms[0]));
    }
}

}  // namespace
