// Rows, columns, fixed parts, cells, attributes, modified marks and the selection map of the grid.
#include "GridTestSupport.h"

namespace
{
// Returns the raw state bits of a cell, so tests can mask the fixed and modified flags.
UINT State(const CGridCtrl& grid, int row, int col)
{
    return grid.GetItemState(row, col);
}
} // namespace

TEST(GridCounts, ConstructorCountsAndFixedBits)
{
    // The arguments are rows, columns, fixed rows and fixed columns, in that order, as the getters
    // confirm.
    CGridCtrl grid(5, 4, 1, 2);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 2);
    struct Case
    {
        int row, col;
        UINT bits;
    };
    // Only the three fixed bits are compared. A corner cell in both a fixed row and a fixed column
    // carries all three, and (2, 2), past both fixed parts, carries none.
    for (const Case& c :
         {Case{0, 0, GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL}, Case{0, 3, GVIS_FIXED | GVIS_FIXEDROW},
          Case{2, 1, GVIS_FIXED | GVIS_FIXEDCOL}, Case{2, 2, 0u}})
        EXPECT_EQ(State(grid, c.row, c.col) & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL), c.bits)
            << c.row << "," << c.col;
    EXPECT_EQ(grid.GetCell(2, 2)->GetFormat(), DT_NOPREFIX | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

TEST(GridCounts, RowCountBelowFixedLowersTheFixedCount)
{
    CGridCtrl grid(5, 3, 2, 1);
    // Shrinking below the two fixed rows drops the fixed count to zero, and growing back to three
    // rows does not make any of them fixed again.
    EXPECT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetCell(0, 0), nullptr);
    EXPECT_TRUE(grid.SetRowCount(3));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_NE(grid.GetCell(2, 2), nullptr);
}

TEST(GridCounts, LoweringFixedRowsGivesNormalRowsWithDefaultColours)
{
    CGridCtrl grid(5, 3, 2, 1);
    // Colours are put on row 1 while it is fixed; once it becomes normal, the non-fixed columns
    // lose them.
    grid.SetItemBkColour(1, 2, RGB(1, 2, 3));
    grid.SetItemFgColour(1, 1, RGB(4, 5, 6));
    grid.SetItemBkColour(1, 0, RGB(7, 8, 9));
    grid.SetFocusCell(3, 2);
    EXPECT_TRUE(grid.SetFixedRowCount(1));
    EXPECT_EQ(State(grid, 1, 2) & (GVIS_FIXED | GVIS_FIXEDROW), 0u);
    // Cell (1, 0) stays fixed through column 0, so it keeps GVIS_FIXED and GVIS_FIXEDCOL but loses
    // GVIS_FIXEDROW.
    EXPECT_EQ(State(grid, 1, 0) & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL), GVIS_FIXED | GVIS_FIXEDCOL);
    EXPECT_EQ(grid.GetCell(1, 2)->GetBackClr(), CLR_DEFAULT);
    EXPECT_EQ(grid.GetCell(1, 1)->GetTextClr(), CLR_DEFAULT);
    // A fixed column keeps its own colour.
    EXPECT_EQ(grid.GetCell(1, 0)->GetBackClr(), RGB(7, 8, 9));
    // Changing the fixed rows leaves no valid focus cell and no valid selection, even though focus
    // was on a normal cell.
    EXPECT_FALSE(grid.IsValid(grid.GetFocusCell()));
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedCellRange()));

    EXPECT_TRUE(grid.SetFixedRowCount(3));
    EXPECT_EQ(State(grid, 2, 2) & (GVIS_FIXED | GVIS_FIXEDROW), GVIS_FIXED | GVIS_FIXEDROW);
}

TEST(GridCounts, InsertRowsAndColumnsAroundFixedParts)
{
    CGridCtrl grid(3, 3, 1, 1);
    struct Case
    {
        int index;
        int expected;
    };
    // Starting with 3 rows and 1 fixed row: index 0 lies inside the fixed rows, and 3 equals the
    // row count, so both are refused, as is 5. Index 1 succeeds and makes 4 rows, so -1 then
    // appends at 4.
    for (const Case& c : {Case{0, -1}, Case{3, -1}, Case{5, -1}, Case{1, 1}, Case{-1, 4}})
    {
        const int rows = grid.GetRowCount();
        EXPECT_EQ(grid.InsertRow("R", c.index), c.expected) << c.index;
        EXPECT_EQ(grid.GetRowCount(), rows + (c.expected >= 0 ? 1 : 0));
    }
    EXPECT_EQ(grid.GetItemText(1, 0), "R");
    EXPECT_EQ(grid.GetItemText(4, 0), "R");

    // Columns differ from rows: index 3, equal to the column count, is accepted. After that, -1
    // appends at 4 and index 1 gives the sixth column.
    for (const Case& c : {Case{0, -1}, Case{4, -1}, Case{3, 3}, Case{-1, 4}, Case{1, 1}})
    {
        const int cols = grid.GetColumnCount();
        EXPECT_EQ(grid.InsertColumn("C", DT_RIGHT, c.index), c.expected) << c.index;
        EXPECT_EQ(grid.GetColumnCount(), cols + (c.expected >= 0 ? 1 : 0));
    }
    // The column inserted at 1 sits in fixed row 0, so it carries GVIS_FIXEDROW there. Below that
    // row it is a normal column, since only column 0 is fixed.
    EXPECT_EQ(grid.GetItemText(0, 1), "C");
    EXPECT_EQ(grid.GetCell(2, 1)->GetFormat(), DT_RIGHT);
    EXPECT_EQ(State(grid, 0, 1) & GVIS_FIXEDROW, GVIS_FIXEDROW);
    EXPECT_EQ(State(grid, 2, 1) & GVIS_FIXED, 0u);
}

TEST(GridCounts, InsertIntoAnEmptyGridMakesTheFirstRow)
{
    CGridCtrl grid;
    // An empty grid gets a row along with its first column, and the heading text lands in cell (0,
    // 0). A first row likewise brings one column.
    EXPECT_EQ(grid.InsertColumn("Název"), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 0), "Název");
    CGridCtrl other;
    EXPECT_EQ(other.InsertRow("první"), 0);
    EXPECT_EQ(other.GetColumnCount(), 1);
}

TEST(GridCounts, DeletingRowsAndColumnsMovesTheFocus)
{
    struct Case
    {
        int focusRow, deleted;
        CCellID expected;
    };
    // With focus on row 3: deleting row 3 clears the focus to a default CCellID, deleting row 2
    // above it moves the focus up one, and deleting row 4 below leaves it.
    for (const Case& c : {Case{3, 3, CCellID()}, Case{3, 2, CCellID(2, 1)}, Case{3, 4, CCellID(3, 1)}})
    {
        CGridCtrl grid(6, 3, 1, 1);
        grid.SetFocusCell(c.focusRow, 1);
        EXPECT_TRUE(grid.DeleteRow(c.deleted));
        EXPECT_EQ(grid.GetFocusCell(), c.expected) << c.deleted;
        EXPECT_EQ(grid.GetRowCount(), 5);
    }
    CGridCtrl grid(4, 5, 1, 2);
    grid.SetFocusCell(2, 3);
    // Deleting fixed column 1 lowers the fixed column count from 2 to 1 and moves the focus from
    // column 3 to 2.
    EXPECT_TRUE(grid.DeleteColumn(1));
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    // Only 4 columns remain, so index 4 is out of range.
    EXPECT_FALSE(grid.DeleteColumn(4));
    EXPECT_FALSE(grid.DeleteRow(-1));
    // Only the single fixed row survives.
    EXPECT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_TRUE(grid.DeleteAllItems());
    EXPECT_EQ(
        grid.GetRowCount() + grid.GetColumnCount() + grid.GetFixedRowCount() + grid.GetFixedColumnCount(), 0);
}

// Many rows inserted or deleted at once leave the grid as the same rows one by one: texts,
// fixed rows, row heights, the focus and what is refused.
TEST(GridCounts, ManyRowsAtOnceAsOneByOne)
{
    // Column 1 holds each row's number and each row gets height 10 + row, so a row shifted to the
    // wrong place shows up in both checks.
    const auto filled = [](CGridCtrl& grid)
    {
        for (int row = 0; row < grid.GetRowCount(); ++row)
        {
            grid.SetItemTextFmt(row, 1, "%d", row);
            grid.SetRowHeight(row, 10 + row);
        }
        grid.SetFocusCell(5, 1);
    };
    const auto same = [](const CGridCtrl& many, const CGridCtrl& one, const std::string& which)
    {
        ASSERT_EQ(many.GetRowCount(), one.GetRowCount()) << which;
        EXPECT_EQ(many.GetFixedRowCount(), one.GetFixedRowCount()) << which;
        EXPECT_EQ(many.GetFocusCell(), one.GetFocusCell()) << which;
        for (int row = 0; row < one.GetRowCount(); ++row)
        {
            EXPECT_EQ(many.GetItemText(row, 0), one.GetItemText(row, 0)) << which << " row " << row;
            EXPECT_EQ(many.GetItemText(row, 1), one.GetItemText(row, 1)) << which << " row " << row;
            EXPECT_EQ(many.GetRowHeight(row), one.GetRowHeight(row)) << which << " row " << row;
        }
    };
    struct Case
    {
        int row, count;
    };
    // Ten rows, two of them fixed. The cases cover the first normal row, a middle row, the last
    // row, append (-1), a row inside the fixed part, an index equal to the count and a count of
    // zero.
    for (const Case& c : {Case{2, 3}, Case{5, 2}, Case{9, 4}, Case{-1, 3}, Case{0, 2}, Case{10, 1}, Case{3, 0}})
    {
        const std::string which = std::to_string(c.row) + " + " + std::to_string(c.count);
        CGridCtrl many(10, 2, 2, 1), one(10, 2, 2, 1);
        filled(many);
        filled(one);
        int first = -1;
        for (int i = 0; i < c.count; ++i)
            if (const int at = one.InsertRow("nový", c.row); first < 0)
                first = at;
        EXPECT_EQ(many.InsertRows(c.row, c.count, "nový"), first) << which;
        same(many, one, which);
    }
    // (0, 3) and (1, 4) start inside the fixed rows and (8, 2) ends exactly at the last row. (9,
    // 2) would run past row 9 and (3, 0) deletes nothing, so both are expected to fail.
    for (const Case& c : {Case{2, 3}, Case{4, 2}, Case{0, 3}, Case{1, 4}, Case{8, 2}, Case{9, 2}, Case{3, 0}})
    {
        const std::string which = std::to_string(c.row) + " - " + std::to_string(c.count);
        CGridCtrl many(10, 2, 2, 1), one(10, 2, 2, 1);
        filled(many);
        filled(one);
        const bool fits = c.count > 0 && c.row + c.count <= one.GetRowCount();
        // Deleting at the same index again and again removes consecutive rows, which is what one
        // DeleteRows span does.
        for (int i = 0; i < c.count && fits; ++i)
            one.DeleteRow(c.row);
        EXPECT_EQ(many.DeleteRows(c.row, c.count), fits ? TRUE : FALSE) << which;
        same(many, one, which);
    }
}

TEST(GridCells, OutsideTheGridGivesNeutralValuesAndChangesNothing)
{
    CGridCtrl grid(3, 3, 1, 1);
    // Each cell lies one step outside a different edge of the 3 x 3 grid.
    for (const CCellID& cell : {CCellID(-1, 0), CCellID(3, 0), CCellID(0, 3), CCellID(0, -1)})
    {
        EXPECT_EQ(grid.GetItemText(cell.row, cell.col), "");
        EXPECT_EQ(grid.GetItemImage(cell.row, cell.col), -1);
        EXPECT_EQ(grid.GetItemState(cell.row, cell.col), 0u);
        EXPECT_FALSE(grid.SetItemText(cell.row, cell.col, "x"));
        EXPECT_FALSE(grid.SetItemState(cell.row, cell.col, GVIS_SELECTED));
        EXPECT_EQ(grid.GetTextExtent(cell.row, cell.col, "x"), CSize(0, 0));
    }
    // No phantom selected cells.
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_FALSE(grid.IsValid(grid.GetSelectedCellRange()));
}

TEST(GridCells, SelectionKeysHoldWholeRowsAndColumns)
{
    // 65537 and 1 differ only above the low 16 bits. A count of 2, then 1 after clearing row 1,
    // shows their selection entries stay apart.
    CGridCtrl grid(65540, 2, 0, 0);
    EXPECT_TRUE(grid.SetItemState(65537, 1, GVIS_SELECTED));
    EXPECT_TRUE(grid.SetItemState(1, 1, GVIS_SELECTED));
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    EXPECT_TRUE(grid.SetItemState(1, 1, 0));
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(65537, 1, 65537, 1));
}

TEST(GridCells, SetCellTypeNeedsACellClass)
{
    CGridCtrl grid(3, 3, 1, 1);
    grid.SetItemText(1, 1, "text");
    // CObject is refused as a cell type, and so is a row past the end.
    EXPECT_FALSE(grid.SetCellType(1, 1, RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(grid.SetCellType(5, 1, RUNTIME_CLASS(CGridCell)));
    CGridCellBase* before = grid.GetCell(1, 1);
    // The cell is replaced by a new object, and the text carries over to it.
    EXPECT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCell)));
    EXPECT_NE(grid.GetCell(1, 1), before);
    EXPECT_EQ(grid.GetItemText(1, 1), "text");
}

TEST(GridCells, ItemRecordRoundTrip)
{
    CGridCtrl grid(3, 3, 1, 1);
    GridItem item;
    item.row = 1;
    item.col = 2;
    // Only the fields named in mask are written; the others in item are left out.
    item.mask = GVIF_TEXT | GVIF_PARAM | GVIF_FORMAT | GVIF_BKCLR | GVIF_MARGIN;
    item.strText = "Žluťoučký kůň";
    item.lParam = 42;
    item.nFormat = DT_CENTER;
    item.crBkClr = RGB(10, 20, 30);
    item.nMargin = 7;
    EXPECT_TRUE(grid.SetItem(&item));
    GridItem read;
    read.row = 1;
    read.col = 2;
    // Adding GVIF_STATE to the read shows that writing through SetItem marked the cell
    // GVIS_MODIFIED.
    read.mask = item.mask | GVIF_STATE;
    EXPECT_TRUE(grid.GetItem(&read));
    EXPECT_EQ(read.strText, item.strText);
    EXPECT_EQ(read.lParam, 42);
    EXPECT_EQ(read.nFormat, UINT(DT_CENTER));
    EXPECT_EQ(read.crBkClr, RGB(10, 20, 30));
    EXPECT_EQ(read.nMargin, 7u);
    EXPECT_TRUE(read.nState & GVIS_MODIFIED);
    read.row = 9;
    // Row 9 is outside the grid, so the read fails; a null item is refused too.
    EXPECT_FALSE(grid.GetItem(&read));
    EXPECT_FALSE(grid.SetItem(nullptr));
}

TEST(GridModified, TextChangesMarkCellsAndClearTheSortMark)
{
    CGridCtrl grid(4, 3, 1, 1);
    // Clears the marks left by construction, so the later checks see only these edits.
    grid.SetModified(FALSE);
    grid.SetSortColumn(2);
    EXPECT_TRUE(grid.SetItemText(1, 1, "a"));
    EXPECT_TRUE(grid.GetModified());
    EXPECT_TRUE(grid.GetModified(1, 1));
    // An edit in column 1 leaves the sort mark on column 2, but an edit in column 2 clears it to
    // -1.
    EXPECT_EQ(grid.GetSortColumn(), 2);
    EXPECT_TRUE(grid.SetItemText(2, 2, "b"));
    EXPECT_EQ(grid.GetSortColumn(), -1);

    // Clearing one cell leaves the other marks alone. The grid-wide call clears the grid flag and
    // every cell.
    grid.SetModified(FALSE, 1, 1);
    EXPECT_FALSE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetModified(2, 2));
    grid.SetModified(FALSE);
    EXPECT_FALSE(grid.GetModified());
    EXPECT_FALSE(grid.GetModified(2, 2));
}

TEST(GridCells, DefaultCellsAndFallBacks)
{
    CGridCtrl grid(3, 3, 1, 1);
    CGridDefaultCell* normal = grid.GetDefaultCell(FALSE, FALSE);
    // Normal cells fall back on this default cell for their format, state, margin and size.
    EXPECT_EQ(normal->GetFormat(), 0x8824u);
    EXPECT_TRUE(normal->GetState() & GVIS_READONLY);
    EXPECT_GT(normal->GetMargin(), 0u);
    EXPECT_GT(normal->GetWidth(), normal->GetHeight());
    // The four default cells are distinct objects, and each cell follows the one matching its
    // fixed row and fixed column.
    EXPECT_NE(grid.GetDefaultCell(TRUE, TRUE), grid.GetDefaultCell(TRUE, FALSE));
    EXPECT_EQ(grid.GetCell(0, 1)->GetDefaultCell(), grid.GetDefaultCell(TRUE, FALSE));
    EXPECT_EQ(grid.GetCell(1, 0)->GetDefaultCell(), grid.GetDefaultCell(FALSE, TRUE));

    CGridCellBase* cell = grid.GetCell(1, 1);
    // All-ones for the format and margin reads back as the default cell's values, and the cell
    // keeps following the default font.
    cell->SetFormat(0xFFFFFFFF);
    cell->SetMargin(0xFFFFFFFF);
    EXPECT_EQ(cell->GetFormat(), 0x8824u);
    EXPECT_EQ(cell->GetMargin(), normal->GetMargin());
    EXPECT_EQ(cell->GetFont(), normal->GetFont());
    EXPECT_TRUE(cell->IsDefaultFont());

    // Copying from a cell without a font of its own leaves the target following its default cell.
    CGridCell copy;
    LOGFONT lf = *normal->GetFont();
    lf.lfWeight = FW_BOLD;
    // The target first gets a bold font of its own. CopyFrom from a cell with no font of its own
    // removes it and also takes the source's grid.
    copy.SetFont(&lf);
    copy.CopyFrom(*cell);
    EXPECT_TRUE(copy.IsDefaultFont());
    EXPECT_EQ(copy.GetGrid(), &grid);
}

TEST(GridCells, FontObjectsCanBeKept)
{
    CGridCtrl grid(3, 3, 1, 1);
    LOGFONT bold = *grid.GetDefaultCell(FALSE, FALSE)->GetFont();
    bold.lfWeight = FW_BOLD;
    LOGFONT italic = bold;
    italic.lfItalic = 1;
    grid.GetCell(1, 1)->SetFont(&bold);
    grid.GetCell(2, 2)->SetFont(&italic);
    // Two different fonts give two different CFont objects, and asking the same cell again returns
    // the same pointer.
    CFont* first = grid.GetCell(1, 1)->GetFontObject();
    CFont* second = grid.GetCell(2, 2)->GetFontObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    LOGFONT read;
    first->GetLogFont(&read);
    EXPECT_EQ(read.lfWeight, FW_BOLD);
    EXPECT_EQ(read.lfItalic, 0);
    EXPECT_EQ(grid.GetCell(1, 1)->GetFontObject(), first);
}

TEST(GridSizes, RowHeightsAndColumnWidths)
{
    CGridCtrl grid(4, 4, 1, 1);
    for (int i = 0; i < 4; i++)
    {
        grid.SetRowHeight(i, 20);
        grid.SetColumnWidth(i, 50);
    }
    // A negative width is refused and the old width stays. Zero is accepted and hides the column.
    EXPECT_FALSE(grid.SetColumnWidth(1, -1));
    EXPECT_EQ(grid.GetColumnWidth(1), 50);
    EXPECT_TRUE(grid.SetColumnWidth(1, 0));
    EXPECT_EQ(grid.GetColumnWidth(1), 0);
    // An out-of-range column or row gives -1.
    EXPECT_EQ(grid.GetColumnWidth(4), -1);
    EXPECT_EQ(grid.GetRowHeight(-1), -1);
    // The widths are 50 + 0 + 50 + 50 = 150, and the heights are 4 x 20 = 80. The fixed sizes are
    // those of column 0 and row 0 alone.
    EXPECT_EQ(grid.GetVirtualWidth(), 150);
    EXPECT_EQ(grid.GetVirtualHeight(), 80);
    EXPECT_EQ(grid.GetFixedColumnWidth(), 50);
    EXPECT_EQ(grid.GetFixedRowHeight(), 20);
}
