// A cell edited in place (or changed by the grid's paste, cut and Delete, which report their
// cells the same way): the old text is kept when the edit begins and journalled when the text
// changed; an edit that ends in the table's last cell may add a row.
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/app/QuotedExcerpt.h"

#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/SearchIds.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/frame/CFrameWnd.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr UINT kGridId = 1658;

// A NUL, a tab, a line break or another control character.
bool HoldsControlCharacter(const CString& text)
{
    // Bytes below 0x20 and DEL count as control characters; the cast to unsigned char keeps bytes
    // above 0x7F, which are negative as plain char, from being counted.
    return std::any_of(text.str().begin(), text.str().end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
} // namespace

BOOL CSobrelView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications from the grid child with id kGridId are handled here; others, or any that
    // arrive before the grid exists, go to CView unchanged.
    if (!m_grid || !header || header->idFrom != kGridId)
        return CView::OnNotify(wParam, lParam, pResult);
    // The same lParam is read again as a GridNotify to get the row and column of the cell the
    // notification is about.
    const auto* note = reinterpret_cast<const GridNotify*>(lParam);
    switch (int(header->code))
    {
    case GVN_BEGINLABELEDIT: BeginCellEdit(note->iRow, note->iColumn); break;
    case GVN_ENDLABELEDIT: EndCellEdit(note->iRow, note->iColumn); break;
    // skipNextSelectionChange is set by OnColumnDelete after it moves the focus, and the next
    // selection-changing notice clears it again.
    case GVN_SELCHANGING: skipNextSelectionChange = false; break;
    case GVN_SELCHANGED: FocusChanged(note->iRow, note->iColumn); break;
    default: return CView::OnNotify(wParam, lParam, pResult);
    }
    // Handled notifications report 0 and return TRUE, so CView never sees them.
    if (pResult)
        *pResult = 0;
    return TRUE;
}

void CSobrelView::BeginCellEdit(int row, int col)
{
    editing = true;
    CSobrelApp* app = SobrelApp();
    // Enter moves down when the afterEditDirection option is set, and to the next cell (Tab)
    // otherwise, which includes having no application object.
    m_grid->SetKeyAfterEnter(app && app->options.afterEditDirection ? VK_DOWN : VK_TAB);
    // The text and any kept value from before the edit are saved here, because EndCellEdit
    // compares against them and journals them as the values an undo puts back.
    m_savedText = m_grid->GetItemText(row, col);
    m_savedKept = m_grid->GetItemKeptValue(row, col, m_savedValue, m_savedValueText) != FALSE;
}

void CSobrelView::EndCellEdit(int row, int col)
{
    // The grid's own in-place editor is still there when a typed edit ends.
    const bool typed = m_grid->GetDlgItem(IDC_INPLACE_CONTROL) != nullptr;
    const CString text = m_grid->GetItemText(row, col);
    // A cell whose text ends as it began is neither retyped nor journalled, so an edit that
    // changes nothing leaves no undo step.
    if (text != m_savedText)
    {
        // A number is shown in its column's form as soon as the edit ends.
        if (const CColumnInfo* info = m_grid->GetColumnInfo(col); info && info->IsNumeric())
            m_grid->SetValueTyped(row, col, text);
        else
        {
            // For a column of type 1 the text is set with the last argument true, and
            // KeepOtherThanYesOrNo keeps the field as read.
            m_grid->SetItemTextTyped(row, col, text, info && info->type == 1);
            KeepOtherThanYesOrNo(row, col, text);
        }
        // Only an edit typed into the in-place editor resizes the column and the row; changes from
        // paste, cut and Delete arrive without that editor and keep their sizes.
        if (typed)
        {
            m_grid->AutoSizeColumn(col);
            m_grid->AutoSizeRow(row);
        }
        // The step holds the text before the edit, and SetPreviousValue adds the value kept before
        // it, so an undo restores both.
        auto* step = new CUndoStep(CUndoStep::CellText, this, row, col, m_savedText);
        step->SetPreviousValue(m_savedKept, m_savedValue, m_savedValueText);
        PushStep(step);
        m_grid->Invalidate();
    }
    CSobrelApp* app = SobrelApp();
    // Only a typed edit that ends in the last visible cell can add a row, and only when the
    // addRowOnEnd option is on.
    if (typed && app && app->options.addRowOnEnd && IsLastVisibleCell(row, col))
    {
        bool add = true;
        if (app->options.askOnAddRowOnEnd)
        {
            add = ::MessageBox(GetSafeHwnd(), LanguageText(IDS_ADD_ROW_QUESTION), LanguageText(IDS_ADD_ROW_CAPTION),
                               MB_YESNO | MB_ICONQUESTION) == IDYES;
            // After a declined question the focus goes to the cell left of the edited one.
            if (!add)
                m_grid->SetFocusCell(row, col - 1);
        }
        if (add)
        {
            // The new row goes after the last one; the step is recorded at the edited row with
            // "&", the same form OnRowInsert uses for a row appended after row - 1.
            InsertRow(row + 1);
            PushStep(new CUndoStep(CUndoStep::RowInserted, this, row, col, "&"));
            m_grid->SetFocusCell(row, col);
        }
    }
    // editing is cleared only at the end; the update handlers keep most table commands disabled
    // while it is set.
    editing = false;
}

void CSobrelView::KeepOtherThanYesOrNo(int row, int col, const CString& text)
{
    // Only a column of type 1 keeps the field as read; text in any other column is left as the
    // grid set it.
    if (const CColumnInfo* info = m_grid->GetColumnInfo(col); info && info->type == 1)
        KeepFieldAsRead(row, col, text);
}

bool CSobrelView::TakeValue(int col, CString& text) const
{
    // Without a grid the column info is null, and TakeValueAs then accepts the text unchanged.
    return TakeValueAs(m_grid ? m_grid->GetColumnInfo(col) : nullptr, text);
}

bool CSobrelView::TakePastedValue(int col, CString& text) const
{
    // If the typed-value rule refuses, a column of type 5 still takes any text NumberText parses
    // to a finite number; in that case text stays exactly as pasted.
    if (TakeValue(col, text))
        return true;
    const CColumnInfo* info = m_grid ? m_grid->GetColumnInfo(col) : nullptr;
    double number = 0;
    return info && info->type == 5 && NumberText::Parse(text.str(), number) && std::isfinite(number);
}

bool CSobrelView::TakeValueAs(const CColumnInfo* info, CString& text) const
{
    CSobrelApp* app = SobrelApp();
    // Text columns, an unknown column, or no application object: anything is accepted and text is
    // not touched.
    if (!info || !app || !(info->IsNumeric() || info->IsDate()))
        return true;
    // The trimmed copy is checked; text is written back only on success, so after a refusal the
    // caller still holds the original.
    CString value = text;
    value.Trim();
    // Blanks alone clear the cell.
    if (value.IsEmpty())
    {
        text = value;
        return true;
    }
    if (HoldsControlCharacter(value))
        return false;
    if (info->IsDate())
    {
        COleDateTime date;
        // A date column refuses text the application reads as a number and needs a date-only
        // parse; on success text keeps its original form, blanks included.
        return !app->IsNumberText(value) && date.ParseDateTime(value, VAR_DATEVALUEONLY);
    }
    const std::string_view thousands = app->thousandSeparator.str();
    // The bounds are unlimited; only the last field, set for columns that are not IsReal, narrows
    // which numbers are read.
    if (!NumberText::ReadTypedWithin(value.str(), {-HUGE_VAL, HUGE_VAL, !info->IsReal()}, thousands))
        return false;
    // The thousands separator is dropped: with "," as separator, "2,500" becomes "2500".
    const CString number = NumberText::WithoutGrouping(value.str(), thousands);
    // What the save could not write into the column's type ("1e10" as a Long) is no number
    // for the column.
    if (CSobrelDoc* document = Document();
        document && document->data.StringToVariant(number, info->type).vt == VT_EMPTY)
        return false;
    // text becomes the trimmed, ungrouped number, which is the form SetValueTyped later receives.
    text = number;
    return true;
}

UINT CSobrelView::Refusal(const CColumnInfo* info, UINT numberMessage)
{
    // A number column, or no column, keeps the given message; a date column swaps it for its date
    // twin, e.g. IDS_PASTE_NOT_A_NUMBER becomes IDS_PASTE_NOT_A_DATE, and an id without a twin is
    // returned unchanged.
    if (!info || !info->IsDate())
        return numberMessage;
    static const std::pair<UINT, UINT> kDateTwins[] = {{IDS_NOT_A_NUMBER, IDS_NOT_A_DATE},
                                                        {IDS_FILL_NOT_A_NUMBER, IDS_FILL_NOT_A_DATE},
                                                        {IDS_PASTE_NOT_A_NUMBER, IDS_PASTE_NOT_A_DATE},
                                                        {IDS_PASTE_LEFT_NOT_A_NUMBER, IDS_PASTE_LEFT_NOT_A_DATE},
                                                        {IDS_REPLACE_NOT_A_NUMBER, IDS_REPLACE_NOT_A_DATE},
                                                        {IDS_RETYPE_NOT_A_NUMBER, IDS_RETYPE_NOT_A_DATE}};
    for (const auto& [number, date] : kDateTwins)
        if (number == numberMessage)
            return date;
    return numberMessage;
}

bool CSobrelView::AcceptEditedValue(int row, int col, CString& text)
{
    // A text left as it was is no edit (a cell may hold what the file held).
    if (row < fixedRows || text == m_grid->GetItemText(row, col) || TakeValue(col, text))
        return true;
    CString message;
    // The message names the column by its header text in row 0 and shows a quoted excerpt of the
    // refused text.
    message.Format(LanguageText(Refusal(m_grid->GetColumnInfo(col), IDS_NOT_A_NUMBER)),
                   LPCTSTR(m_grid->GetItemText(0, col)), LPCTSTR(QuotedExcerpt(text)));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CSobrelView::FocusChanged(int row, int col)
{
    ShowColumnDescription(col);
    // The status line shows the column's description, and the grid loads the value list for the
    // newly focused cell.
    m_grid->ApplyValueList(row, col);
}

void CSobrelView::ShowColumnDescription(int col)
{
    // Without a frame window as main window there is no status line to set.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return;
    // A column without a description clears the one of the column left.
    const std::shared_ptr<CColumnInfo> info = ColumnInfo(col);
    if (info && !info->description.IsEmpty())
        frame->SetMessageText(info->description);
    else
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

bool CSobrelView::IsLastVisibleCell(int row, int col) const
{
    int lastColumn = m_grid->GetColumnCount() - 1;
    // Zero-width columns on the right are hidden and skipped: with five columns and the last two
    // at width 0, lastColumn is 2; zero-height rows are treated the same way.
    while (lastColumn >= fixedColumns && m_grid->GetColumnWidth(lastColumn) == 0)
        --lastColumn;
    int lastRow = m_grid->GetRowCount() - 1;
    while (lastRow >= fixedRows && m_grid->GetRowHeight(lastRow) == 0)
        --lastRow;
    return row == lastRow && col == lastColumn;
}
