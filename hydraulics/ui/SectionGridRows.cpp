/*
 * Shows a tree of distribution sections in a grid, one row per section, each parent before its
 * children in depth-first order. ShowRow writes one section's cells. ShowSubtree walks the tree
 * through ShowRow with column sizing off and colours each accumulated loss cell. ShowTree runs the
 * walk and then sizes the columns once. Losses whose inputs are not yet known are left blank, and
 * their cells take the first settings colour.
 */
#include "hydraulics/ui/SectionGridRows.h"

#include "common/AppSettings.h"
#include "controls/grid/CGridCtrl.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/NumberReading.h"
#include "platform/gdi/GdiTypes.h"

namespace
{
constexpr COLORREF kInnerSectionColour = 0xF9FFFF;
constexpr COLORREF kEndSectionColour = 0x50FFC0;
constexpr UINT kRightAligned = DT_RIGHT;

// Returns the last row used. With row < 0 every section is appended; otherwise each child goes
// right after the last row of the previous child's subtree. Example: a root at 1 whose first child
// has one child fills rows 1, 2 and 3, and the second child lands at 4.
int ShowSubtree(const CDimenzUsek& section, int row, CGridCtrl& grid, int insert)
{
    const int used = ShowRow(section, row, grid, insert, false);
    const bool known = section.m_bAccumulatedKnown;
    // An unknown accumulated loss takes the first settings colour. A known one takes the end
    // colour on a section without children and the inner colour on any other.
    grid.SetItemBkColour(used, 10,
                         !known ? AppSettings::Get().Colours[0]
                                : (section.m_children.empty() ? kEndSectionColour : kInnerSectionColour));
    int last = used;
    for (const auto& child : section.m_children)
        last = ShowSubtree(*child, row < 0 ? -1 : last + 1, grid, insert);
    return last;
}
} // namespace

void SizeSectionColumns(CGridCtrl& grid)
{
    // Auto sizing runs first so that the fixed widths below override it; a width of 0 hides
    // columns 2, 3 and 8.
    grid.AutoSizeColumns();
    // A long pipe description must not push the losses out of sight.
    constexpr int widestDescription = 240;
    if (grid.GetColumnCount() > 4 && grid.GetColumnWidth(4) > widestDescription)
        grid.SetColumnWidth(4, widestDescription);
    const std::pair<int, int> widths[] = {{1, 234}, {5, 54}, {6, 60}, {7, 60}, {9, 64}, {10, 74},
                                          {2, 0},   {3, 0},  {8, 0}};
    for (const auto& [column, width] : widths)
        if (column < grid.GetColumnCount())
            grid.SetColumnWidth(column, width);
}

int ShowRow(const CDimenzUsek& section, int row, CGridCtrl& grid, int insert, bool sizeColumns)
{
    CString number;
    number.Format("%d", section.m_nNumber);
    // With insert set, an in-range row is overwritten without touching its heading in column 0.
    // With insert zero, the row must already exist, and its heading is rewritten with the number.
    if (insert && (row < 0 || row >= grid.GetRowCount()))
        row = grid.InsertRow(number);
    else if (!insert)
        grid.SetItemText(row, 0, number);
    grid.SetItemText(row, 1, section.m_strDesignation);
    grid.SetItemText(row, 2, section.m_strItemCode);
    grid.SetItemText(row, 3, section.m_strItem);
    grid.SetItemText(row, 4, section.m_strItemDescription);
    grid.SetItemText(row, 5, WriteShownNumber("%.3f", section.m_dFlowKgPerH));
    grid.SetItemText(row, 6, WriteExactNumber("%.1f", section.m_dPipeLength)); // with the decimals it has
    grid.SetItemText(row, 7, WriteShownNumber("%.3f", section.m_dInsertedResistances));
    // A root has no parent, so its upstream loss is always shown; a child's upstream loss is shown
    // only once its parent's accumulated loss is known.
    const bool upstreamKnown = !section.m_pParent || section.m_pParent->m_bAccumulatedKnown;
    grid.SetItemText(row, 8, upstreamKnown ? WriteNumber("%.0f", section.m_dUpstreamLoss) : CString());
    grid.SetItemText(row, 9, section.m_bLossKnown ? WriteNumber("%.0f", section.m_dSectionLoss) : CString());
    grid.SetItemText(row, 10,
                     section.m_bAccumulatedKnown ? WriteNumber("%.0f", section.m_dAccumulatedLoss) : CString());
    grid.SetItemBkColour(row, 9, section.m_bLossKnown ? CLR_DEFAULT : AppSettings::Get().Colours[0]);
    for (int column : {1, 5, 6, 7, 8, 9, 10})
        grid.SetItemFormat(row, column, kRightAligned);
    if (sizeColumns)
        SizeSectionColumns(grid);
    grid.RedrawRow(row);
    return row;
}

// Sizes the columns once after the whole tree, not once per row.
int ShowTree(const CDimenzUsek& section, int row, CGridCtrl& grid, int insert)
{
    const int last = ShowSubtree(section, row, grid, insert);
    SizeSectionColumns(grid);
    return last;
}
