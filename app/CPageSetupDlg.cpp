/*
 * Lets the user edit the four page margins as text in combo boxes that offer preset millimetre
 * values. DoModal turns the integer margins into text before the dialog runs and reads the texts
 * back into the integers only when the dialog ends with OK. OnOK accepts only when each text reads
 * as a whole number of millimetres from 0 to LargestMargin, and when the top plus bottom and left
 * plus right sums stay within m_nLargestVertical and m_nLargestHorizontal. Otherwise it shows a
 * message and the dialog stays open.
 */
#include "app/CPageSetupDlg.h"

#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/core/Resources.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/WinApi.h"

#include <optional>

namespace
{
constexpr int MarginControls[] = {IDC_MARGIN_TOP, IDC_MARGIN_LEFT, IDC_MARGIN_RIGHT, IDC_MARGIN_BOTTOM};
// Upper bound for each single margin in millimetres; TypedMargin rejects any text above it.
constexpr int LargestMargin = 100;

CString MarginText(int millimetres)
{
    CString text;
    text.Format("%d", millimetres);
    return text;
}

// A margin as typed, read by the fields' rule ("1 0" is none); none for a text that is not wholly
// a whole number of millimetres from 0 to the largest margin.
std::optional<int> TypedMargin(const CString& text)
{
    const std::optional<double> margin =
        NumberText::ReadTypedWithin(text.str(), {0.0, double(LargestMargin), true});
    return margin ? std::optional<int>(int(*margin)) : std::nullopt;
}

// A margin that OK has taken.
int MarginOf(const CString& text)
{
    // Falls back to 0 for an unreadable text; on the paths here it is only called once OnOK has
    // accepted all four texts.
    return TypedMargin(text).value_or(0);
}
} // namespace

CPageSetupDlg::CPageSetupDlg(CWnd* pParent) : CDialog(IDD_PAGE_SETUP, pParent) {}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_MARGIN_TOP, m_strTop);
    DDV_MaxChars(pDX, m_strTop, 3);
    DDX_CBString(pDX, IDC_MARGIN_RIGHT, m_strRight);
    DDV_MaxChars(pDX, m_strRight, 3);
    DDX_CBString(pDX, IDC_MARGIN_LEFT, m_strLeft);
    DDV_MaxChars(pDX, m_strLeft, 3);
    DDX_CBString(pDX, IDC_MARGIN_BOTTOM, m_strBottom);
    DDV_MaxChars(pDX, m_strBottom, 3);
}

BOOL CPageSetupDlg::OnInitDialog()
{
    // The lists are filled before CDialog::OnInitDialog, whose data exchange puts the member texts
    // into these combos, so the presets already exist at that point.
    for (const int id : MarginControls)
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (const char* choice : {"5", "10", "15", "20", "25", "30", "40", "50"})
                combo->AddString(choice);
    CDialog::OnInitDialog();
    // FALSE makes the main frame's icon the dialog's small icon.
    SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)), FALSE);
    return TRUE;
}

void CPageSetupDlg::OnOK()
{
    // Copies the combo texts into the members and applies the 3-character limit; if that fails the
    // dialog stays open.
    if (!UpdateData(TRUE))
        return;
    for (const CString* text : {&m_strTop, &m_strRight, &m_strLeft, &m_strBottom})
    {
        // Each margin is checked on its own first, so PairFits only ever adds readable values; a
        // text such as "150" stops here.
        if (!TypedMargin(*text))
        {
            CString message;
            message.LoadString(IDS_MARGIN_TOO_LARGE);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // Top and bottom are checked before left and right, and only the first failing pair is
    // reported. Example: top 60 and bottom 50 against a vertical limit of 100 give 110 > 100, so
    // the message states 100.
    if (!PairFits(m_strTop, m_strBottom, m_nLargestVertical, IDS_MARGINS_TOO_HIGH) ||
        !PairFits(m_strLeft, m_strRight, m_nLargestHorizontal, IDS_MARGINS_TOO_WIDE))
        return;
    EndDialog(IDOK);
}

bool CPageSetupDlg::PairFits(const CString& first, const CString& second, int largest, UINT messageId)
{
    if (MarginOf(first) + MarginOf(second) <= largest)
        return true;
    CString format;
    format.LoadString(messageId);
    CString message;
    message.Format(format, largest);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

INT_PTR CPageSetupDlg::DoModal()
{
    // The texts are rebuilt from the integer margins on every call, so the caller sets m_nTop and
    // the others before calling.
    m_strTop = MarginText(m_nTop);
    m_strRight = MarginText(m_nRight);
    m_strLeft = MarginText(m_nLeft);
    m_strBottom = MarginText(m_nBottom);
    const INT_PTR result = CDialog::DoModal();
    // On cancel the integer margins keep the values they had before the dialog.
    if (result == IDOK)
    {
        m_nTop = MarginOf(m_strTop);
        m_nRight = MarginOf(m_strRight);
        m_nLeft = MarginOf(m_strLeft);
        m_nBottom = MarginOf(m_strBottom);
    }
    return result;
}
