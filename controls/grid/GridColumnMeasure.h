#pragma once
// The widths a grid's columns need and the heights their cells ask of the rows, as each cell's
// GetCellExtent measures them, for many rows at once. Cell objects are measured one by one. Plain
// cells that look alike (one attribute set, the same fixed state) are measured by their texts:
// each distinct text at most once, the font's metrics taken once, and in a long column only the
// texts that may be the widest: every text's width is bounded from above by the widths of its
// characters (and the most that shaping widens a pair of them), the text of the largest bound is
// measured, and then, largest bound first, every text whose bound could still exceed the widest
// measured in whole logical units. Row heights of such cells do not depend on their texts, so they are measured once.
// Cells whose attribute sets differ only in their item data look alike: they are one group, found
// by hashing, so a column of cells that each carry their own item data is measured in linear time.
// With the grid's kept measures, the advances of characters and texts met in earlier measuring
// are taken from them.

#include "platform/core/WinTypes.h"

#include <map>
#include <memory>
#include <vector>

class CDC;
class CFont;
class CGridCtrl;
class CTextAdvances;
class GridTextMeasures;

class GridColumnMeasure
{
public:
    GridColumnMeasure(const CGridCtrl& grid, CDC& dc, GridTextMeasures* kept = nullptr);
    ~GridColumnMeasure();
    GridColumnMeasure(const GridColumnMeasure&) = delete;
    GridColumnMeasure& operator=(const GridColumnMeasure&) = delete;

    // The widest cell of the column in the rows first to last. With heights (one entry a row from
    // first on), rows whose entry is 0 are left out and the others' entries are raised to their
    // cells' heights.
    UINT Width(int col, int first, int last, std::vector<UINT>* heights = nullptr);

private:
    struct Group;
    struct Groups;
    Group& GroupOf(int row, int col, const class CGridCellRecord& record, Groups& groups);
    void TakeAdvancesFor(CFont* font, Group& group);
    UINT WidestOfGroup(Group& group);

    const CGridCtrl& m_grid;
    CDC& m_dc;
    GridTextMeasures* m_kept;
    std::map<CFont*, std::unique_ptr<CTextAdvances>> m_advances;
};
