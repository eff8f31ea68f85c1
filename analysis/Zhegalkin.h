#pragma once

// What the post-class test needs from the polynomial, found in one pass.

#include <cstdint>

#include "engine/TruthTable.h"

namespace tavrel::analysis::detail {

struct TAnfShape {
    int degree = 0;
    bool nonlinear = false;
    uint32_t firstNonlinear = 0;  // the first monomial of degree 2 or more, in polynomial order
};
TAnfShape AnfShape(const TBitWords& coeffs);

}  // namespace tavrel::analysis::detail
