/*
 * Implements the tab control over a QTabBar. m_current is the selection the program sees, and
 * m_images holds one image index per tab; both are kept in step with the bar on every insert and
 * delete. Changes made by the code raise m_silent around their bar calls, so currentChanged is
 * ignored for them. Only a change by the user reaches OnUserChange. It puts the old tab back, asks
 * the owner through WM_NOTIFY, and then moves to the new tab.
 */
#include "platform/ui/CTabCtrl.h"

#include "platform/gdi/CImageList.h"
#include "platform/ui/ControlSignals.h"
#include "platform/ui/QtText.h"

#include <QIcon>
#include <QPixmap>
#include <QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(0, "SysTabControl32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CTabCtrl::CreateWidget(const CREATESTRUCT&, QWidget* parent)
{
    auto* bar = new QTabBar(parent);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    return bar;
}

void CTabCtrl::ConnectWidget()
{
    QTabBar* bar = Bar();
    ConnectControl<CTabCtrl>(bar, bar, &QTabBar::currentChanged,
                             [](CTabCtrl& self, int index)
                             {
                                 // Ignored while m_silent is nonzero, which is whenever this class
                                 // moves the bar itself.
                                 if (self.m_silent == 0)
                                     self.OnUserChange(index);
                             });
}

QTabBar* CTabCtrl::Bar() const
{
    return qobject_cast<QTabBar*>(GetWidget());
}

LRESULT CTabCtrl::Notify(UINT code)
{
    CWnd* owner = GetOwner();
    // With no owner, no one can refuse, so 0 lets the change go ahead.
    if (!owner)
        return 0;
    NMHDR hdr;
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = m_nID;
    hdr.code = code;
    // hdr lives in this frame, so the owner may use it only during the SendMessage.
    return owner->SendMessage(WM_NOTIFY, WPARAM(m_nID), reinterpret_cast<LPARAM>(&hdr));
}

void CTabCtrl::OnUserChange(int index)
{
    // The owner hears of the change while the old tab is still the current one, and may keep it.
    const int wanted = index;
    ++m_silent;
    // For example, the user clicks tab 2 while tab 0 is current: the bar goes back to 0; a nonzero
    // reply keeps it there with no TCN_SELCHANGE, and otherwise it moves to 2 and m_current
    // becomes 2.
    Bar()->setCurrentIndex(m_current);
    --m_silent;
    if (Notify(TCN_SELCHANGING) != 0)
        return;
    ++m_silent;
    Bar()->setCurrentIndex(wanted);
    --m_silent;
    m_current = wanted;
    Notify(TCN_SELCHANGE);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTabBar* bar = Bar();
    if (!bar || nItem < 0)
        return -1;
    ++m_silent;
    // An index past the end appends: inserting at 7 into 3 tabs puts the new tab at 3.
    const int at = bar->insertTab(std::min(nItem, bar->count()), WithoutMnemonics(ToQString(lpszItem)));
    // A new tab has no image (-1) until TCIF_IMAGE sets one.
    m_images.insert(m_images.begin() + at, -1);
    // The first tab becomes current as the bar chose it; a tab inserted at or before the current
    // one pushes it right (current 1, insert at 0, current 2), and the bar is set back to that
    // tab.
    if (m_current < 0 || bar->count() == 1)
        m_current = bar->currentIndex();
    else if (at <= m_current)
        ++m_current;
    bar->setCurrentIndex(m_current);
    --m_silent;
    return at;
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pItem)
{
    // Without TCIF_TEXT the tab gets empty text.
    const LONG at = InsertItem(nItem, (pItem && (pItem->mask & TCIF_TEXT)) ? pItem->pszText : "");
    if (at >= 0 && pItem && (pItem->mask & TCIF_PARAM))
        Bar()->setTabData(at, QVariant::fromValue<qlonglong>(pItem->lParam));
    if (at >= 0 && pItem && (pItem->mask & TCIF_IMAGE))
    {
        m_images[size_t(at)] = pItem->iImage;
        ShowImage(at);
    }
    return at;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pItem)
{
    QTabBar* bar = Bar();
    if (!bar || !pItem || nItem < 0 || nItem >= bar->count())
        return FALSE;
    if (pItem->mask & TCIF_TEXT)
        bar->setTabText(nItem, WithoutMnemonics(ToQString(pItem->pszText)));
    if (pItem->mask & TCIF_PARAM)
        bar->setTabData(nItem, QVariant::fromValue<qlonglong>(pItem->lParam));
    if (pItem->mask & TCIF_IMAGE)
    {
        m_images[size_t(nItem)] = pItem->iImage;
        ShowImage(nItem);
    }
    return TRUE;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pItem) const
{
    QTabBar* bar = Bar();
    if (!bar || !pItem || nItem < 0 || nItem >= bar->count())
        return FALSE;
    if ((pItem->mask & TCIF_TEXT) && pItem->pszText)
        CopyText(ToCString(bar->tabText(nItem)), pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & TCIF_PARAM)
        pItem->lParam = LPARAM(bar->tabData(nItem).toLongLong());
    if (pItem->mask & TCIF_IMAGE)
        pItem->iImage = m_images[size_t(nItem)];
    return TRUE;
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    CImageList* previous = m_pImageList;
    m_pImageList = pImageList;
    // Every tab's icon is redone, so a tab whose index lies outside the new list loses its icon.
    for (int item = 0; item < int(m_images.size()); ++item)
        ShowImage(item);
    return previous;
}

void CTabCtrl::ShowImage(int nItem)
{
    QTabBar* bar = Bar();
    if (!bar)
        return;
    const int image = m_images[size_t(nItem)];
    // No list, an index of -1, or an index past the end of the list shows no icon.
    if (!m_pImageList || image < 0 || image >= m_pImageList->GetImageCount())
    {
        bar->setTabIcon(nItem, QIcon());
        return;
    }
    const QImage picture = m_pImageList->Image(image);
    // The bar has a single icon size, so the last picture shown sets it for all tabs.
    bar->setIconSize(picture.size());
    bar->setTabIcon(nItem, QIcon(QPixmap::fromImage(picture)));
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    QTabBar* bar = Bar();
    if (!bar || nItem < 0 || nItem >= bar->count())
        return FALSE;
    ++m_silent;
    bar->removeTab(nItem);
    m_images.erase(m_images.begin() + nItem);
    // The bar picks the new current tab after a removal, and the owner is not notified.
    m_current = bar->currentIndex();
    --m_silent;
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    while (GetItemCount() > 0)
        DeleteItem(0);
    // -1 marks no selection once the bar is empty.
    m_current = -1;
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    return Bar() ? Bar()->count() : 0;
}
int CTabCtrl::GetCurSel() const
{
    return m_current;
}

int CTabCtrl::SetCurSel(int nItem)
{
    QTabBar* bar = Bar();
    if (!bar || nItem < 0 || nItem >= bar->count())
        return -1;
    const int old = m_current;
    ++m_silent;
    bar->setCurrentIndex(nItem);
    --m_silent;
    // A change made by the program sends neither TCN_SELCHANGING nor TCN_SELCHANGE; the old
    // selection is returned, or -1 for a bad index.
    m_current = nItem;
    return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    QTabBar* bar = Bar();
    if (!bar || !lpRect || nItem < 0 || nItem >= bar->count())
        return FALSE;
    const QRect r = bar->tabRect(nItem);
    *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    // Uses the bar's size hint, or 20 when there is no bar, and moves only the top edge: with a
    // 24-pixel bar, a display top of 100 gives a control top of 76.
    const int tabs = Bar() ? Bar()->sizeHint().height() : 20;
    if (bLarger)
        lpRect->top -= tabs;
    else
        lpRect->top += tabs;
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DLGC_WANTARROWS keeps the arrow keys for the tab bar rather than the dialog's own
    // navigation.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS;
    return CWnd::DefWindowProc(message, wParam, lParam);
}
