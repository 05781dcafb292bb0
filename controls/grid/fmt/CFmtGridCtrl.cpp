/*
 * Loads a catalogue workbook table into the grid and styles each row from a "Format" column.
 * LoadFromTable rebuilds the grid from m_Data under one heading row and a fixed "#" column,
 * records the column names, closes the data and calls ApplyColumnFormats. That finds the format
 * column, gives it zero width and passes each data row to ApplyCellFormat. ApplyCellFormat turns
 * "text|back|style|larger" into colours and a font for the row, and an empty format can send the
 * row to ResetRow.
 */
#include "controls/grid/fmt/CFmtGridCtrl.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "controls/grid/CGridDefaultCell.h"
#include "platform/core/NumberText.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/ui/CClientDC.h"

#include <cstdio>

namespace
{
// "RRGGBB" as read with "%2x%2x%2x": pairs that do not read count as 0.
COLORREF ParseColour(const CString& text)
{
    // Zeroed first because sscanf leaves the pairs after a failed one untouched: "FF80" gives
    // RGB(255, 128, 0).
    unsigned int part[3] = {0, 0, 0};
    std::sscanf(text.GetString(), "%2x%2x%2x", &part[0], &part[1], &part[2]);
    return RGB(BYTE(part[0]), BYTE(part[1]), BYTE(part[2]));
}
} // namespace

BEGIN_MESSAGE_MAP(CFmtGridCtrl, CGridCtrl)
END_MESSAGE_MAP()

CFmtGridCtrl::CFmtGridCtrl() : CGridCtrl(0, 0, 0, 0) {}

CFmtGridCtrl::~CFmtGridCtrl() = default;

// Names match by substring in load order, so "Format" also finds "Formats". With one fixed column
// the second name gives 2, and an empty name or no match gives -1.
int CFmtGridCtrl::FindColumn(const CString& name) const
{
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < m_aColumnNames.GetSize(); ++i)
        if (m_aColumnNames[i].Find(name.GetString()) >= 0)
            return i + GetFixedColumnCount();
    return -1;
}

// With no format given, it is read from formatColumn. A format without all three bars changes no
// cell, even when its colours read.
void CFmtGridCtrl::ApplyCellFormat(int row, BOOL resetWhenEmpty, int formatColumn, CString format)
{
    if (format.IsEmpty() && formatColumn != -1)
        format = GetItemText(row, formatColumn);
    const bool slash = !format.IsEmpty() && format.GetAt(0) == '/';
    if (slash)
        format = format.Mid(1);
    const int bar1 = format.Find('|');
    if (bar1 < 0)
    {
        // Only an empty format resets, so "/" alone resets the row and keeps its slash, while text
        // without bars is left alone.
        if (resetWhenEmpty && format.IsEmpty())
            ResetRow(row, formatColumn, slash);
        return;
    }
    const CGridCellBase* defaults = GetDefaultCell(FALSE, FALSE);
    const CString field1 = format.Left(bar1);
    // An empty colour field takes the default cell's colour.
    const COLORREF text = field1.IsEmpty() ? defaults->GetTextClr() : ParseColour(field1);
    const int bar2 = format.Find('|', bar1 + 1);
    if (bar2 < 0)
        return;
    const CString field2 = format.Mid(bar1 + 1, bar2 - bar1 - 1);
    const COLORREF back = field2.IsEmpty() ? defaults->GetBackClr() : ParseColour(field2);
    const int bar3 = format.Find('|', bar2 + 1);
    if (bar3 < 0)
        return;
    const CString style = format.Mid(bar2 + 1, bar3 - bar2 - 1);
    const int larger = NumberText::ToInt(format.Mid(bar3 + 1).str());

    // The font starts from the corner default cell's font, or all zeros without one. T, K and P
    // then set bold, italic and underline, and other letters are ignored.
    LOGFONT font{};
    if (const LOGFONT* corner = GetDefaultCell(TRUE, TRUE)->GetFont())
        font = *corner;
    font.lfWeight = style.Find('T') >= 0 ? 700 : 400;
    font.lfItalic = style.Find('K') >= 0 ? 1 : 0;
    font.lfUnderline = style.Find('P') >= 0 ? 1 : 0;
    CClientDC dc(this);
    // larger is in points: at 96 pixels per inch, 2 gives MulDiv(2, 96, 72) = 3, so a height of
    // -13 becomes -16, a taller font.
    font.lfHeight -= MulDiv(larger, dc.GetDeviceCaps(LOGPIXELSY), 72);

    // Without a tree grid this is -1, which no column equals.
    const int treeColumn = m_TreeColumn.GetGrid() ? m_TreeColumn.GetTreeColumn() : -1;
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col)
    {
        if (col == treeColumn)
            continue;
        SetItemFgColour(row, col, text);
        SetItemBkColour(row, col, back);
        SetItemFont(row, col, &font);
    }
}

// The default appearance again: colours, font and margin. The cell keeps its state (read-only,
// selected, focused, modified), image, item data, text and format.
void CFmtGridCtrl::ResetRow(int row, int formatColumn, bool slash)
{
    SetItemText(row, formatColumn, slash ? "/" : "");
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col)
    {
        SetItemFgColour(row, col, CLR_DEFAULT);
        SetItemBkColour(row, col, CLR_DEFAULT);
        SetItemFont(row, col, nullptr);
        SetItemMargin(row, col, 0xFFFFFFFF);
    }
}

// Without a format column the grid is only auto-sized. With one, the rows are styled but not
// auto-sized, and drawing stays off until a single Refresh.
void CFmtGridCtrl::ApplyColumnFormats(BOOL resetWhenEmpty)
{
    const int formatColumn = FindColumn("Format");
    if (formatColumn < 0)
    {
        AutoSize(0);
        return;
    }
    SetDrawingAllowed(FALSE);
    SetColumnWidth(formatColumn, 0);
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        ApplyCellFormat(row, resetWhenEmpty, formatColumn, CString());
    SetDrawingAllowed(TRUE);
    Refresh();
}

// Returns 1 with the grid untouched when the table does not open, and 0 once loaded.
int CFmtGridCtrl::LoadFromTable(const CString& table, const CString& sql)
{
    CString workbookName;
    workbookName.LoadString(IDS_CATALOGUE_WORKBOOK);
    const CString file = JoinPath(AppSettings::Get().PathData, workbookName);
    if (OpenWorkbookTable(m_Data, file, table, sql) < 0)
        return 1;

    m_aColumnNames.RemoveAll();
    DeleteAllItems();
    // Record i - 1 fills row i and data column c fills column c + 1, after the heading row and
    // "#".
    SetRowCount(m_Data.m_nRecordCount + 1);
    SetFixedRowCount(1);
    InsertColumn("#", DT_CENTER);
    SetFixedColumnCount(1);
    for (int c = 0; c < m_Data.m_aColNames.GetSize(); ++c)
    {
        InsertColumn(m_Data.m_aColNames[c], DT_CENTER);
        m_aColumnNames.Add(m_Data.m_aColNames[c]);
    }
    for (int i = 1; i <= m_Data.m_nRecordCount; ++i)
    {
        SetItemTextFmt(i, 0, "%d", i);
        for (int c = 0; c < m_Data.m_aColNames.GetSize(); ++c)
        {
            // The catalogue holds no dates: a cell shown as one is a number.
            CString text;
            m_Data.GetNumberText(c, text, i - 1);
            SetItemText(i, c + 1, text);
        }
    }
    if (m_Data.IsOpenTable(table))
        m_Data.CloseTable();
    if (m_Data.IsOpen())
        m_Data.Close();
    ApplyColumnFormats(TRUE);
    return 0;
}
