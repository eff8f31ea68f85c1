// The solution's JSON for two small functions worked by hand, read back by
// nlohmann's parser and compared key by key, so that a key that moves,
// swaps or goes missing names itself.

#include <gtest/gtest.h>

#include "analysis/FunctionInput.h"
#include "engine/Build.h"
#include "engine/Formula.h"
#include "engine/TruthTable.h"
#include "writers/Json.h"

namespace tavrel::writers {
namespace {

using analysis::TSection;

// Every key of `expected`, at every depth, holds the same value in `actual`,
// and `actual` has no key that `expected` lacks.
void ExpectSameKeys(const TJson& actual, const TJson& expected, const std::string& path) {
    if (!expected.is_object()) {
        EXPECT_EQ(actual, expected) << path;
        return;
    }
    ASSERT_TRUE(actual.is_object()) << path;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        ASSERT_TRUE(actual.contains(it.key())) << path << "." << it.key();
        ExpectSameKeys(actual.at(it.key()), it.value(), path + "." + it.key());
    }
    for (auto it = actual.begin(); it != actual.end(); ++it)
        EXPECT_TRUE(expected.contains(it.key())) << "unexpected " << path << "." << it.key();
}

TJson Parsed(const analysis::TWorkedSolution& worked) {
    return TJson::parse(JsonText(SolutionJson(worked.solution)));
}

// F(A, B, C) = 01-10110: row 3 free. By hand: the rows to cover are 2, 4,
// 6, 7 (from 1); 4 and 3 make ¬A·B, 2 and 4 ¬A·C, 2 and 6 ¬B·C, 3 and 7
// B·¬C; only ¬B·C covers 6 and only B·¬C covers 7, and either of the
// others covers 4, Petrick's one sum. The zeros 1, 5, 8: 1 and 5 make
// B ∨ C, 8 stands alone, and the core covers them all;
// clauses are listed as the minimal КНФ orders them, its negations first.
// The map draws the first ДНФ's groups; ¬A·B covers 4 as well as ¬A·C,
// so there is a second minimal ДНФ.
TEST(SolutionJson, AFunctionWithAFreeRowKeyByKey) {
    const std::vector<std::string> names{"*A", "*B", "*C"};
    const analysis::TFunctionInput input = analysis::ReadVector("01-10110", &names, {});
    ASSERT_TRUE(input.table) << input.error;
    const auto pf = analysis::PartialFunctionOf(*input.table, input.free);
    ASSERT_TRUE(pf);
    const auto worked = analysis::SolutionOf(
        {*pf, input.table, nullptr, {}, {}},
        std::vector<TSection>{TSection::Sdnf, TSection::Dnf, TSection::Cnf, TSection::Karnaugh});
    ExpectSameKeys(Parsed(worked), TJson::parse(R"expected({
  "variables": ["*A", "*B", "*C"],
  "vector": "01-10110",
  "dnf": {
    "rows": [2, 4, 6, 7], "sets": [1, 3, 5, 6],
    "dont_care": [3], "dont_care_sets": [2],
    "stages": [
      [
        {"digits": "001", "rows": [2], "sets": [1], "merged": true},
        {"digits": "010", "rows": [3], "sets": [2], "merged": true},
        {"digits": "011", "rows": [4], "sets": [3], "merged": true},
        {"digits": "101", "rows": [6], "sets": [5], "merged": true},
        {"digits": "110", "rows": [7], "sets": [6], "merged": true}
      ],
      [
        {"digits": "01-", "rows": [3, 4], "sets": [2, 3], "merged": false},
        {"digits": "0-1", "rows": [2, 4], "sets": [1, 3], "merged": false},
        {"digits": "-01", "rows": [2, 6], "sets": [1, 5], "merged": false},
        {"digits": "-10", "rows": [3, 7], "sets": [2, 6], "merged": false}
      ]
    ],
    "primes": [
      {"digits": "01-", "rows": [3, 4], "sets": [2, 3], "term": "NOT *A AND *B", "covers": [4], "covers_sets": [3], "literals": 2},
      {"digits": "0-1", "rows": [2, 4], "sets": [1, 3], "term": "NOT *A AND *C", "covers": [2, 4], "covers_sets": [1, 3], "literals": 2},
      {"digits": "-01", "rows": [2, 6], "sets": [1, 5], "term": "NOT *B AND *C", "covers": [2, 6], "covers_sets": [1, 5], "literals": 2},
      {"digits": "-10", "rows": [3, 7], "sets": [2, 6], "term": "*B AND NOT *C", "covers": [7], "covers_sets": [6], "literals": 2}
    ],
    "essential": [{"prime": 2, "row": 6, "set": 5, "rows": [6], "sets": [5]}, {"prime": 3, "row": 7, "set": 6, "rows": [7], "sets": [6]}],
    "left_by_core": [4], "left_by_core_sets": [3],
    "petrick": {
      "shown": true,
      "sums": [[0, 1]],
      "lines": [{"products": [[0], [1]], "absorbed": []}],
      "literals": [2, 2],
      "fewest": [[0], [1]]
    },
    "minimal": [
      {
        "primes": [1, 2, 3],
        "formula": "(NOT *A AND *C) OR (NOT *B AND *C) OR (*B AND NOT *C)",
        "literals": 6
      },
      {
        "primes": [0, 2, 3],
        "formula": "(NOT *A AND *B) OR (NOT *B AND *C) OR (*B AND NOT *C)",
        "literals": 6
      }
    ],
    "more": false
  },
  "cnf": {
    "rows": [1, 5, 8], "sets": [0, 4, 7],
    "dont_care": [3], "dont_care_sets": [2],
    "stages": [
      [
        {"digits": "000", "rows": [1], "sets": [0], "merged": true},
        {"digits": "010", "rows": [3], "sets": [2], "merged": true},
        {"digits": "100", "rows": [5], "sets": [4], "merged": true},
        {"digits": "111", "rows": [8], "sets": [7], "merged": false}
      ],
      [
        {"digits": "0-0", "rows": [1, 3], "sets": [0, 2], "merged": false},
        {"digits": "-00", "rows": [1, 5], "sets": [0, 4], "merged": false}
      ]
    ],
    "primes": [
      {"digits": "0-0", "rows": [1, 3], "sets": [0, 2], "term": "*A OR *C", "covers": [1], "covers_sets": [0], "literals": 2},
      {"digits": "111", "rows": [8], "sets": [7], "term": "NOT *A OR NOT *B OR NOT *C", "covers": [8], "covers_sets": [7],
       "literals": 3},
      {"digits": "-00", "rows": [1, 5], "sets": [0, 4], "term": "*B OR *C", "covers": [1, 5], "covers_sets": [0, 4], "literals": 2}
    ],
    "essential": [{"prime": 1, "row": 8, "set": 7, "rows": [8], "sets": [7]}, {"prime": 2, "row": 5, "set": 4, "rows": [5], "sets": [4]}],
    "left_by_core": [], "left_by_core_sets": [],
    "petrick": null,
    "minimal": [
      {
        "primes": [1, 2],
        "formula": "(NOT *A OR NOT *B OR NOT *C) AND (*B OR *C)",
        "literals": 5
      }
    ],
    "more": false
  },
  "karnaugh": {
    "row_variables": "*A",
    "column_variables": "*B *C",
    "map_variables": [],
    "row_labels": ["0", "1"],
    "column_labels": ["00", "01", "11", "10"],
    "cells": [["0", "1", "1", "-"], ["0", "1", "0", "1"]],
    "maps": [
      {
        "values": "",
        "cells": [["0", "1", "1", "-"], ["0", "1", "0", "1"]],
        "groups": [[[], [1, 2], [1], [3]], [[], [2], [], [3]]]
      }
    ],
    "groups": [
      {"term": "NOT *A AND *C", "cube": "0-1", "rows": [2, 4], "sets": [1, 3], "cells": [[0, 0, 1], [0, 0, 2]]},
      {"term": "NOT *B AND *C", "cube": "-01", "rows": [2, 6], "sets": [1, 5], "cells": [[0, 0, 1], [0, 1, 1]]},
      {"term": "*B AND NOT *C", "cube": "-10", "rows": [3, 7], "sets": [2, 6], "cells": [[0, 0, 3], [0, 1, 3]]}
    ],
    "minimal": [
      {
        "formula": "(NOT *A AND *C) OR (NOT *B AND *C) OR (*B AND NOT *C)",
        "literals": 6,
        "cubes": ["0-1", "-01", "-10"]
      },
      {
        "formula": "(NOT *A AND *B) OR (NOT *B AND *C) OR (*B AND NOT *C)",
        "literals": 6,
        "cubes": ["01-", "-01", "-10"]
      }
    ],
    "more": false
  }
})expected"),
                   "");
}

// F = (A ∨ B)·¬C = 00101010. By hand: ones at rows 3, 5, 7 (from 1); the
// triangle's first digits 0 0 1 1 1 1 1 1 give B ⊕ BC ⊕ A ⊕ AC ⊕ AB ⊕ ABC;
// F keeps 0 but not 1, rows 1 and 8 are both 0, C rising from row 3 to 4
// drops F, as it does from rows 5 and 7, of the 12 neighbouring pairs, and
// AB is a product; distributivity alone gives ¬C·A ∨ ¬C·B. The dual
// 10101011 is 00101010 read backwards and negated, A·B ∨ ¬C by the
// principle, and differs from F at once, in row 1.
TEST(SolutionJson, AFunctionFromAnExpressionKeyByKey) {
    const std::string text = "(*A OR *B) AND NOT *C";
    const TBuildOutcome built = ComputeTruthTable(text);
    ASSERT_TRUE(built.Table);
    const auto f = analysis::FunctionOf(*built.Table);
    ASSERT_TRUE(f);
    auto formula = FormulaOf(text);
    ASSERT_TRUE(formula);
    const auto worked = analysis::SolutionOf(
        analysis::TSolutionSource{
            {*f, {}}, built.Table, std::make_shared<const TFormula>(std::move(*formula)), text, {}},
        std::vector<TSection>{TSection::Sdnf, TSection::Zhegalkin, TSection::Dual, TSection::Post,
                              TSection::Laws});
    ExpectSameKeys(Parsed(worked), TJson::parse(R"expected({
  "variables": ["*A", "*B", "*C"],
  "vector": "00101010",
  "sdnf": {
    "rows": [
      {"row": 3, "set": 2, "digits": "010", "term": "NOT *A AND *B AND NOT *C"},
      {"row": 5, "set": 4, "digits": "100", "term": "*A AND NOT *B AND NOT *C"},
      {"row": 7, "set": 6, "digits": "110", "term": "*A AND *B AND NOT *C"}
    ],
    "formula": "(NOT *A AND *B AND NOT *C) OR (*A AND NOT *B AND NOT *C) OR (*A AND *B AND NOT *C)"
  },
  "zhegalkin": {
    "triangle": ["00101010", "0111111", "100000", "10000", "1000", "100", "10", "1"],
    "monomials": [
      {"row": 3, "set": 2, "digits": "010", "monomial": "*B"},
      {"row": 4, "set": 3, "digits": "011", "monomial": "*B·*C"},
      {"row": 5, "set": 4, "digits": "100", "monomial": "*A"},
      {"row": 6, "set": 5, "digits": "101", "monomial": "*A·*C"},
      {"row": 7, "set": 6, "digits": "110", "monomial": "*A·*B"},
      {"row": 8, "set": 7, "digits": "111", "monomial": "*A·*B·*C"}
    ],
    "polynomial": "*A ⊕ *B ⊕ *A·*B ⊕ *A·*C ⊕ *B·*C ⊕ *A·*B·*C"
  },
  "dual": {
    "vector": "10101011",
    "formula": "*A AND *B OR NOT *C",
    "from_expression": true,
    "self_dual": false,
    "witness": {"row": 1, "set": 0, "values": [0, 1]}
  },
  "post": {
    "T0": {"member": true, "row": 1, "set": 0, "value": 0},
    "T1": {"member": false, "row": 8, "set": 7, "value": 0},
    "S": {
      "member": false,
      "pairs": [
        {"rows": [1, 8], "sets": [0, 7], "values": [0, 0]},
        {"rows": [2, 7], "sets": [1, 6], "values": [0, 1]},
        {"rows": [3, 6], "sets": [2, 5], "values": [1, 0]},
        {"rows": [4, 5], "sets": [3, 4], "values": [0, 1]}
      ],
      "witness": {"rows": [1, 8], "sets": [0, 7], "values": [0, 0]}
    },
    "M": {
      "member": false,
      "witness": {"rows": [3, 4], "sets": [2, 3], "variable": "*C"},
      "pairs_checked": 12,
      "falls": [
        {"rows": [3, 4], "sets": [2, 3], "variable": "*C"},
        {"rows": [5, 6], "sets": [4, 5], "variable": "*C"},
        {"rows": [7, 8], "sets": [6, 7], "variable": "*C"}
      ]
    },
    "L": {"member": false, "witness": "*A·*B"},
    "complete": false
  },
  "laws": {
    "steps": [
      {"formula": "(*A OR *B) AND NOT *C", "law": null, "count": 0},
      {
        "formula": "*A AND NOT *C OR *B AND NOT *C",
        "law": "distributive",
        "count": 1
      }
    ],
    "target": "min_dnf",
    "literals": 4
  }
})expected"),
                   "");
}

}  // namespace
}  // namespace tavrel::writers
