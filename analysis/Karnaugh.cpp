/*
 * Lays a function out as Karnaugh maps and shows its minimal DNF on them. A row number splits into
 * map bits at the top, then row bits, then column bits. Rows and columns run in Gray order, so
 * neighbouring cells differ in one variable. RowAt and KarnaughCellOf convert between row numbers
 * and cells. KarnaughPieces turns a cube into the rectangles it covers on each map, splitting a
 * group that wraps past an axis's edge. KarnaughWorking fills in the cell values, lists the
 * minimal forms, and marks each cell covered by a term of the first form with that term's group
 * number.
 */
#include "analysis/Karnaugh.h"

#include "analysis/Internal.h"
#include "analysis/Minimal.h"
#include "engine/Bits.h"

namespace tavrel::analysis {

namespace {

// Position 2 gives 2 ^ 1 = 3, so positions 0 to 3 read 00, 01, 11, 10.
uint32_t Gray(uint32_t position) { return position ^ (position >> 1); }

// The inverse of Gray, the XOR of all right shifts: bits 3 give 3 ^ 1 = 2.
uint32_t GrayPosition(uint32_t bits) {
    uint32_t position = 0;
    for (; bits; bits >>= 1) position ^= bits;
    return position;
}

// From and Count are in positions along the axis; an open end means the group goes on across that
// edge of the axis.
struct TRun {
    int From = 0, Count = 0;
    bool OpenBefore = false, OpenAfter = false;
};

// The positions of one axis a cube covers, as runs of neighbouring cells.
// Gray order makes the covered positions one cyclic run; one that passes
// the end of the axis comes back as two runs, open towards the edges.
std::vector<TRun> Runs(int positions, uint32_t coveredMask) {
    std::vector<TRun> runs;
    const uint32_t all = (uint32_t{1} << positions) - 1;
    // A fully covered axis is one closed run, though it also touches both ends.
    if ((coveredMask & all) == all) return {{0, positions, false, false}};
    for (int p = 0; p < positions; ++p) {
        if (!(coveredMask >> p & 1)) continue;
        if (p > 0 && (coveredMask >> (p - 1) & 1)) {
            ++runs.back().Count;
            continue;
        }
        runs.push_back({p, 1, false, false});
    }
    // For 4 positions and mask 1001 the runs {0,1} and {3,1} wrap, so the first opens before and
    // the last after; one run touching both ends is the whole axis, taken above.
    const bool wraps = (coveredMask & 1) && (coveredMask >> (positions - 1) & 1);
    if (wraps && runs.size() > 1) {
        runs.front().OpenBefore = true;
        runs.back().OpenAfter = true;
    }
    return runs;
}

// Whether the cube allows these bits of a row number, looking only at mask.
bool Matches(TCube cube, uint32_t bits, uint32_t mask) {
    // Bits outside mask, and variables the cube leaves free, never reject.
    return ((bits ^ cube.value) & cube.care & mask) == 0;
}

}  // namespace

TKarnaughLayout KarnaughLayout(int vars) {
    TKarnaughLayout layout;
    // Out of range the layout is returned untouched.
    if (vars < TKarnaughLayout::kMinVars || vars > TKarnaughLayout::kMaxVars) return layout;
    layout.Vars = vars;
    // Up to four variables fill one map, and each further one doubles the maps. For five variables
    // that means one map variable, two row variables, two column variables and two 4 × 4 maps.
    layout.MapVars = vars > 4 ? vars - 4 : 0;
    const int rest = vars - layout.MapVars;
    layout.RowVars = rest / 2;
    layout.ColVars = rest - layout.RowVars;
    layout.Maps = 1 << layout.MapVars;
    layout.Rows = 1 << layout.RowVars;
    layout.Cols = 1 << layout.ColVars;
    layout.MapCols = layout.Maps == 1 ? 1 : 2;
    return layout;
}

uint32_t TKarnaughLayout::RowBitsAt(int row) const { return Gray(uint32_t(row)); }
uint32_t TKarnaughLayout::ColBitsAt(int col) const { return Gray(uint32_t(col)); }

// For four variables, row 2 and column 3 have Gray bits 11 and 10, giving row number 1110 = 14.
uint32_t TKarnaughLayout::RowAt(int map, int row, int col) const {
    // Submaps are numbered by the value of their variables, which need no
    // Gray order: two or four maps are all neighbours of the one mirrored.
    return uint32_t(map) << (RowVars + ColVars) | RowBitsAt(row) << ColVars | ColBitsAt(col);
}

// Inverts RowAt: a row number made by RowAt from a map, row and column gives back that same map,
// row and column.
TKarnaughCell KarnaughCellOf(const TKarnaughLayout& layout, uint32_t row) {
    const uint32_t colMask = (uint32_t{1} << layout.ColVars) - 1;
    const uint32_t rowMask = (uint32_t{1} << layout.RowVars) - 1;
    TKarnaughCell cell;
    cell.Col = int(GrayPosition(row & colMask));
    cell.Row = int(GrayPosition(row >> layout.ColVars & rowMask));
    cell.Map = int(row >> (layout.ColVars + layout.RowVars));
    return cell;
}

std::vector<TKarnaughRect> KarnaughPieces(const TKarnaughLayout& layout, TCube cube) {
    std::vector<TKarnaughRect> pieces;
    if (layout.Vars == 0) return pieces;
    // A cube fixes some variables of each axis and leaves the rest free,
    // so the cells it covers are the product of what it covers on each axis.
    const int low = layout.RowVars + layout.ColVars;
    const uint32_t colBits = (uint32_t{1} << layout.ColVars) - 1;
    const uint32_t rowBits = ((uint32_t{1} << layout.RowVars) - 1) << layout.ColVars;
    uint32_t rowMask = 0, colMask = 0;
    // rowMask and colMask hold a bit for each position of the axis that the cube allows, tested on
    // that axis's bits alone.
    for (int r = 0; r < layout.Rows; ++r)
        if (Matches(cube, layout.RowBitsAt(r) << layout.ColVars, rowBits)) rowMask |= 1u << r;
    for (int c = 0; c < layout.Cols; ++c)
        if (Matches(cube, layout.ColBitsAt(c), colBits)) colMask |= 1u << c;
    const std::vector<TRun> rows = Runs(layout.Rows, rowMask);
    const std::vector<TRun> cols = Runs(layout.Cols, colMask);
    for (int map = 0; map < layout.Maps; ++map) {
        // A map is kept only when the cube allows its map bits; its pieces are every row run by
        // every column run, so a group wrapping on both axes gives four.
        if (!Matches(cube, uint32_t(map) << low, ~(rowBits | colBits))) continue;
        for (const TRun& row : rows)
            for (const TRun& col : cols)
                pieces.push_back({map, row.From, col.From, row.Count, col.Count, row.OpenBefore,
                                  row.OpenAfter, col.OpenBefore, col.OpenAfter});
    }
    return pieces;
}

// Bits are written high first: 3 bits of 6 give 110.
std::string KarnaughAxisLabel(int bits, uint32_t value) {
    std::string label;
    for (int b = bits - 1; b >= 0; --b) label += (value >> b & 1) ? '1' : '0';
    return label;
}

namespace {

// Variable bits high first, "-" where the cube leaves one free: care 101 and value 100 over three
// variables give 1-0.
std::string CubeDigits(int n, TCube cube) {
    std::string digits;
    for (int v = n - 1; v >= 0; --v)
        digits += !(cube.care >> v & 1) ? '-' : (cube.value >> v & 1) ? '1' : '0';
    return digits;
}

}  // namespace

TKarnaughWorking KarnaughWorking(const TPartialFunction& pf) {
    TKarnaughWorking k;
    const TFunction& f = pf.f;
    // Outside these sizes shown stays false and nothing else is filled.
    if (f.n < TKarnaughLayout::kMinVars || f.n > kSolutionMapVars) return k;
    const TKarnaughLayout layout = KarnaughLayout(f.n);
    k.shown = true;
    for (int r = 0; r < layout.Rows; ++r)
        k.rowLabels.push_back(KarnaughAxisLabel(layout.RowVars, layout.RowBitsAt(r)));
    for (int c = 0; c < layout.Cols; ++c)
        k.colLabels.push_back(KarnaughAxisLabel(layout.ColVars, layout.ColBitsAt(c)));
    // The first MapVars variables name the maps, the next the rows, then the columns, matching the
    // row number's bits from the top.
    auto names = [&](int first, int count) {
        std::string text;
        for (int v = first; v < first + count; ++v) {
            if (v > first) text += ' ';
            text += f.names[static_cast<size_t>(v)];
        }
        return text;
    };
    k.rowVars = names(layout.MapVars, layout.RowVars);
    k.colVars = names(layout.MapVars + layout.RowVars, layout.ColVars);
    for (int v = 0; v < layout.MapVars; ++v) k.mapVars.push_back(f.names[static_cast<size_t>(v)]);
    const auto cellCount = static_cast<size_t>(layout.Rows * layout.Cols);
    for (int map = 0; map < layout.Maps; ++map) {
        auto& submap = k.maps.emplace_back();
        submap.values = KarnaughAxisLabel(layout.MapVars, uint32_t(map));
        // marks is indexed Row * Cols + Col, the order in which cells are pushed below, row outer
        // and column inner.
        submap.marks.resize(cellCount);
        for (int r = 0; r < layout.Rows; ++r)
            for (int c = 0; c < layout.Cols; ++c) {
                const uint32_t row = layout.RowAt(map, r, c);
                // A free row shows "-" whatever its value bit.
                submap.cells.push_back(BitAt(pf.free, row) ? "-" : BitAt(f.bits, row) ? "1" : "0");
            }
    }
    const auto forms = AllMinimalDnf(f, pf.free);
    // With no minimal form the maps keep their values but get no forms or groups.
    if (!forms || forms->forms.empty()) return k;
    for (const TMinimalForm& form : forms->forms) {
        auto& listed = k.forms.emplace_back();
        listed.formula = form.text;
        listed.literals = form.literals;
        for (TCube term : form.terms) listed.digits.push_back(CubeDigits(f.n, term));
        // A TRUE form has no terms, so it is listed as one cube fixing nothing, all "-".
        if (form.terms.empty() && form.text == "TRUE") listed.digits.push_back(CubeDigits(f.n, {}));
    }
    k.more = forms->more || !forms->complete;
    // Groups come from the first form only.
    std::vector<TCube> cubes = forms->forms.front().terms;
    if (cubes.empty() && forms->forms.front().text == "TRUE") cubes.push_back(TCube{});
    for (TCube cube : cubes) {
        // Groups are numbered from 1; a cell in several groups gets each number, in group order.
        const int number = static_cast<int>(k.groups.size()) + 1;
        auto& group = k.groups.emplace_back();
        group.term = cube.care ? TermText(f, cube) : "TRUE";
        group.digits = CubeDigits(f.n, cube);
        group.rows = detail::CubeRows(f.n, cube);
        group.pieces = KarnaughPieces(layout, cube);
        for (int64_t row : group.rows) {
            // CubeRows counts rows from 1, hence row - 1.
            const TKarnaughCell cell = KarnaughCellOf(layout, static_cast<uint32_t>(row - 1));
            k.maps[static_cast<size_t>(cell.Map)]
                .marks[static_cast<size_t>(cell.Row * layout.Cols + cell.Col)]
                .push_back(number);
        }
    }
    return k;
}

}  // namespace tavrel::analysis
