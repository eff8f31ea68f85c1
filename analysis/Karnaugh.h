#pragma once

// Where each row of a truth table sits on a Karnaugh map, and which
// rectangles outline each group, as plain data: the view only paints it.
// No Qt here, so the geometry is checked without pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Analysis.h"

namespace tavrel::analysis {

// A map of 2 to 6 variables. Variable 1 is the most significant bit of the
// row number. Above 4 variables the leading one or two variables pick one
// of two or four 4 x 4 submaps; of the rest, the first half run down the
// rows and the second half across the columns, both in Gray-code order so
// that neighbouring cells differ in one variable.
struct TKarnaughLayout {
    static constexpr int kMinVars = 2;
    static constexpr int kMaxVars = 6;

    int Vars = 0;
    int MapVars = 0, RowVars = 0, ColVars = 0;
    int Maps = 1;            // 1, 2 or 4
    int Rows = 0, Cols = 0;  // of each submap
    int MapCols = 1;         // submaps laid out MapCols across, row by row

    // Bits of the row number per axis position: Gray code of the position.
    uint32_t RowBitsAt(int row) const;
    uint32_t ColBitsAt(int col) const;
    // The table row (from 0) shown in a cell of a submap.
    uint32_t RowAt(int map, int row, int col) const;
};

// Throws nothing; vars outside 2..6 give a layout with no cells.
TKarnaughLayout KarnaughLayout(int vars);

struct TKarnaughCell {
    int Map = 0, Row = 0, Col = 0;
};
TKarnaughCell KarnaughCellOf(const TKarnaughLayout& layout, uint32_t row);

// A group's part inside one submap, in cells. A group that wraps around an
// edge is drawn as its pieces at both edges; each piece marks the sides at
// which it goes on beyond the edge, where the outline stays open.
struct TKarnaughRect {
    int Map = 0, Row = 0, Col = 0, Rows = 1, Cols = 1;
    bool OpenTop = false, OpenBottom = false, OpenLeft = false, OpenRight = false;
};
std::vector<TKarnaughRect> KarnaughPieces(const TKarnaughLayout& layout, TCube cube);

// The labels of an axis: "00", "01", "11", "10" (one digit per variable).
std::string KarnaughAxisLabel(int bits, uint32_t value);

// The solution draws the map as the window does, up to 6 variables: above 4
// as two or four 4 x 4 submaps, which a student still lays side by side.
inline constexpr int kSolutionMapVars = 6;

struct TKarnaughWorking {
    bool shown = false;                  // 2 to kSolutionMapVars variables
    std::vector<std::string> rowLabels;  // Gray code of the row variables
    std::vector<std::string> colLabels;
    std::string rowVars, colVars;      // the names along each side
    std::vector<std::string> mapVars;  // the names that pick a submap; none for one map
    struct TSubmap {
        std::string values;              // of mapVars, one digit each; empty for one map
        std::vector<std::string> cells;  // row-major, "0", "1" or "-"
        // Row-major as the cells: the numbers (from 1) of the groups over
        // each cell, ascending.
        std::vector<std::vector<int>> marks;
    };
    std::vector<TSubmap> maps;  // in the layout's order
    struct TGroup {
        std::string term;
        std::string digits;         // the cube, a 0, 1 or - per variable
        std::vector<int64_t> rows;  // the table rows of its cells
        std::vector<TKarnaughRect> pieces;
    };
    // Of the first minimal ДНФ, in its order; the ДНФ TRUE is one group of
    // every cell, FALSE none.
    std::vector<TGroup> groups;
    // Every minimal ДНФ, the first the one the groups draw.
    struct TForm {
        std::string formula;
        int literals = 0;
        std::vector<std::string> digits;  // of its terms, in its order
    };
    std::vector<TForm> forms;
    bool more = false;  // more forms of that length exist than are listed
};

// The map of 2 to kSolutionMapVars variables with the groups of the first
// minimal ДНФ; not shown otherwise.
TKarnaughWorking KarnaughWorking(const TPartialFunction& pf);

}  // namespace tavrel::analysis
