#include "floorwall/dialogs/CSoustavaTypu.h"

#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "platform/ui/CTabCtrl.h"

namespace
{
constexpr int kMarkSize = 12;            // pixels
constexpr COLORREF kMarkMask = 0x404040; // the bitmap's transparent colour
constexpr int kActiveMark = 0;           // a filled circle
constexpr int kOtherMark = 1;            // an empty circle
} // namespace

CSoustavaTypu::CSoustavaTypu() = default;

BOOL CSoustavaTypu::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    // Inside the dialog the sheet has no buttons of its own: the dialog confirms.
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    ShowTypeMarks();
    // The active page again, so that the tabs are drawn with their marks.
    if (CPropertyPage* page = GetActivePage())
        SetActivePage(page);
    return TRUE;
}

void CSoustavaTypu::ShowTypeMarks()
{
    CTabCtrl* tabs = GetTabControl();
    if (!tabs || !m_marks.Create(IDB_TYPE_MARKS, kMarkSize, 1, kMarkMask))
        return;
    tabs->SetImageList(&m_marks);
    for (int tab = 0; tab < tabs->GetItemCount(); ++tab)
    {
        TCITEM item;
        item.mask = TCIF_IMAGE;
        item.iImage = tab == GetActiveIndex() ? kActiveMark : kOtherMark;
        tabs->SetItem(tab, &item);
    }
}

void CSoustavaTypu::OnRoomTemperatureChanged()
{
    if (m_pOwner)
        m_pOwner->OnRoomTemperatureChanged();
}
