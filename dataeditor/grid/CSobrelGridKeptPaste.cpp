// The editor's own copy and paste of cells that keep something of their file: a copied cell
// lands in a column of the same kind of values as the cell it was; a field that its column does
// not take is left and told while the others land.
#include "dataeditor/grid/CSobrelGrid.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/QuotedExcerpt.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/KeptCell.h"
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/view/ViewIds.h"
#include "datalib/DataRules.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/dao/ExcelDate.h"
#include "platform/ui/ClipboardFormat.h"
#include "platform/ui/COleDataObject.h"

#include <optional>

namespace
{
CString SystemMark(bool uses1904)
{
    return uses1904 ? "1904:" : "1900:";
}

// The serial an unedited date cell of a workbook keeps, after its date system's mark; empty when
// it keeps none.
CString SerialWithItsSystem(const CSobrelView& view, int row, int col)
{
    double serial = 0;
    if (!view.GetKeptSerial(row, col, view.serialsOf, serial))
        return CString();
    return SystemMark(view.serialsOf1904) + DataRules::ShortestNumberText(serial);
}

// The serial a copied date cell carries, where it is one of the date system given.
std::optional<double> SerialOfTheSystem(const CString& carried, bool uses1904)
{
    const CString mark = SystemMark(uses1904);
    double serial = 0;
    if (carried.Left(mark.GetLength()) != mark || !NumberText::Parse(carried.Mid(mark.GetLength()).str(), serial))
        return std::nullopt;
    return serial;
}
} // namespace

CString CSobrelGrid::SelectionKeptCells() const
{
    const CCellRange range = GetSelectedCellRange();
    CopiedCells copied;
    if (!IsValid(range))
        return copied.Text();
    const CSobrelView* view = ParentView();
    int line = 0;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
    {
        int field = 0;
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
        {
            if (!CellRecord(row, col) || !IsCellSelected(row, col))
                continue;
            const int place = field++;
            const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
            KeptCell kept;
            if (!info || !GetKeptCell(row, col, kept))
                continue;
            DATE date = 0;
            CString serial;
            if (kept.kind == KeptCell::Kind::Own && info->IsDate() && view && view->GetKeptDate(row, col, date))
            {
                serial = SerialWithItsSystem(*view, row, col);
                kept.value = DataRules::ShortestNumberText(date);
            }
            copied.Add({line, place, info->type, GetItemText(row, col), kept.Text(), serial});
        }
        if (field > 0)
            ++line;
    }
    return copied.Text();
}

CopiedCells CSobrelGrid::KeptCellsOf(COleDataObject* pDataObject)
{
    CopiedCells copied;
    CString text;
    const CLIPFORMAT format = RegisterClipboardFormat(CopiedCells::formatName);
    if (pDataObject && pDataObject->IsDataAvailable(format) && pDataObject->GetText(format, text))
        copied.Read(text);
    return copied;
}

BOOL CSobrelGrid::LandCopiedCell(int row, int col, const CopiedCells::Cell& copied)
{
    const CColumnInfo* info = GetColumnInfo(col);
    if (!info || !CSobrelView::SameKindOfValues(copied.columnType, info->type))
        return FALSE;
    KeptCell kept = KeptCell::Read(copied.kept);
    // A date goes as its days; a table whose workbook's serials its cells keep keeps the serial,
    // the very serial copied from a workbook of the same date system.
    CSobrelView* view = ParentView();
    if (kept.kind == KeptCell::Kind::Own && info->IsDate() && !kept.value.IsEmpty() && view &&
        !view->serialsOf.IsEmpty())
    {
        double days = 0;
        std::optional<double> serial = SerialOfTheSystem(copied.serial, view->serialsOf1904);
        if (!serial && NumberText::Parse(kept.value.str(), days))
            serial = jet::OleDateToSerial(days, view->serialsOf1904);
        if (!serial)
            return FALSE;
        kept.value = DataRules::ShortestNumberText(*serial);
    }
    const CString oldText = GetItemText(row, col);
    CString oldValue, oldValueText;
    const bool keptBefore = GetItemKeptValue(row, col, oldValue, oldValueText) != FALSE;
    SetItemTextTyped(row, col, copied.shown, FALSE);
    SetKeptCell(row, col, kept);
    if (kept.kind == KeptCell::Kind::Own)
        RetypeCell(row, col);
    SetModified(TRUE, row, col);
    // Journalled as an edit of the cell, with what it kept before and after.
    if (view)
    {
        auto* step = new CUndoStep(CUndoStep::CellText, view, row, col, oldText);
        step->SetPreviousValue(keptBefore, oldValue, oldValueText);
        view->PushStep(step);
    }
    SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
    return TRUE;
}

void CSobrelGrid::TellFieldsLeft(const std::vector<PastedField>& left) const
{
    if (left.empty())
        return;
    const PastedField& first = left.front();
    CString message;
    message.Format(LanguageText(CSobrelView::Refusal(GetColumnInfo(first.col), IDS_PASTE_LEFT_NOT_A_NUMBER)),
                   first.row - GetFixedRowCount() + 1, LPCTSTR(GetItemText(0, first.col)),
                   LPCTSTR(QuotedExcerpt(first.text)), int(left.size()));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}
