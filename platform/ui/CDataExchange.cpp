/*
 * Implements dialog data exchange: each DDX_ function moves one value between a dialog control and
 * a variable. The value goes into the control when m_bSaveAndValidate is false and is read back
 * from it when true, while each DDV_ function checks a value just read. Every exchange starts with
 * PrepareCtrl or PrepareEditCtrl, which record the control so that Fail can focus it before
 * throwing CUserException; Fail is reached through Refuse after a message box, and it also selects
 * all the text when the control is an edit. A DDV_ call therefore has to follow the DDX_ call of
 * its control. Numbers are read through NumberText, and reals are written with the user's decimal
 * separator.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogManager.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

IMPLEMENT_DYNAMIC(CUserException, CException)

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A missing dialog or control is only logged, with no message box, and the exchange is
    // abandoned with CUserException.
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!control)
    {
        std::fprintf(stderr, "data exchange: dialog has no control %d\n", nIDC);
        throw new CUserException;
    }
    // Recorded for Fail and DDV_MaxChars, which act on the control of the latest exchange.
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return control->m_hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // Focus moves only while values are read back, and only once some control has been prepared;
    // when loading, Fail just throws.
    if (m_bSaveAndValidate && m_idLastControl != 0)
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl))
        {
            control->SetFocus();
            if (m_bEditLastControl)
                control->SendMessage(EM_SETSEL, 0, -1);
        }
    throw new CUserException;
}

namespace
{
CWnd* Control(CDataExchange* pDX, int nIDC, bool edit)
{
    // Text fields go through PrepareEditCtrl, so a later refusal selects their whole text.
    return CWnd::FromHandle(edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC));
}

[[noreturn]] void Refuse(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The whole text as a whole number that T holds, by the rule of every number field
// (NumberText::ReadTyped): "1 200" is 1200, "20,0" and "2e1" are 20, "20,5" is none.
template <class T> std::optional<T> ParseWhole(const CString& text)
{
    // The largest value of a type wider than a double's digits is no double: the range ends
    // at the double below it.
    const double high = double(std::numeric_limits<T>::max());
    // For int (31 digits) the maximum 2147483647 is exact in a double; for a 64-bit long (63
    // digits) 9223372036854775807 rounds up to 2^63, which the type cannot hold, so the bound
    // becomes 2^63 − 1024.
    const bool exact = std::numeric_limits<T>::digits <= std::numeric_limits<double>::digits;
    const std::optional<double> value = NumberText::ReadTypedWithin(
        text.str(), {double(std::numeric_limits<T>::min()), exact ? high : std::nextafter(high, 0.0), true});
    // The cast to T stays in range because the read value lies within the bounds passed above.
    return value ? std::optional<T>(T(*value)) : std::nullopt;
}

template <class T> void ExchangeWhole(CDataExchange* pDX, int nIDC, T& value, const char* refusal)
{
    CWnd* control = Control(pDX, nIDC, true);
    if (pDX->m_bSaveAndValidate)
    {
        CString text;
        control->GetWindowText(text);
        const std::optional<T> typed = ParseWhole<T>(text);
        if (!typed)
            Refuse(pDX, refusal);
        // Reached only with a value, since Refuse never returns.
        value = *typed;
    }
    else
    {
        // Written with std::to_string, so 1200 shows without a group separator, and ParseWhole
        // reads it back the same.
        control->SetWindowText(std::to_string(value).c_str());
    }
}

template <class T> void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, const char* format)
{
    CWnd* control = Control(pDX, nIDC, true);
    if (pDX->m_bSaveAndValidate)
    {
        CString text;
        control->GetWindowText(text);
        // A number beyond what the field's type holds is none it can take.
        const std::optional<double> typed = NumberText::ReadTypedWithin(
            text.str(), {double(std::numeric_limits<T>::lowest()), double(std::numeric_limits<T>::max())});
        // For float the bounds are about ±3.4e38, so 1e39 is refused rather than turning into
        // infinity.
        if (!typed)
            Refuse(pDX, "Zadejte číslo.");
        value = T(*typed);
    }
    else
    {
        // Shown with %.15g for double and %.6g for float, using the user's separator, so 0.1
        // appears as 0,1 when that separator is a comma.
        const std::string text =
            NumberText::FormatReal(format, double(value), UserLocale::Current().decimalSeparator);
        control->SetWindowText(text.c_str());
    }
}

// The radio buttons of the group that starts at the control.
std::vector<CWnd*> RadioGroup(CWnd* first)
{
    std::vector<CWnd*> group;
    // Walks siblings in window order until the next control with WS_GROUP; the first control's own
    // WS_GROUP does not stop the walk, and controls in between that are not radio buttons are
    // skipped without ending the group.
    for (CWnd* w = first; w; w = w->GetWindow(GW_HWNDNEXT))
    {
        if (w != first && (w->GetStyle() & WS_GROUP))
            break;
        const DWORD type = w->GetStyle() & BS_TYPEMASK;
        if (dynamic_cast<CButton*>(w) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
            group.push_back(w);
    }
    return group;
}

std::string Number(const char* format, double value)
{
    return NumberText::FormatReal(format, value, UserLocale::Current().decimalSeparator);
}

template <class T> void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    // Skipped when loading the dialog, so only values read back are checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    // Bounds go through std::to_string, so a BYTE range prints as numbers such as 0 and 255, not
    // as characters.
    message.Format("Zadejte celé číslo mezi %s a %s.", std::to_string(minVal).c_str(),
                   std::to_string(maxVal).c_str());
    Refuse(pDX, message);
}
} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* control = Control(pDX, nIDC, true);
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeWhole(pDX, nIDC, value, "Zadejte celé číslo.");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    // ParseWhole<UINT> starts its range at 0, so -5 is refused.
    ExchangeWhole(pDX, nIDC, value, "Zadejte kladné celé číslo.");
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeWhole(pDX, nIDC, value, "Zadejte celé číslo.");
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeWhole(pDX, nIDC, value, "Zadejte celé číslo.");
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeWhole(pDX, nIDC, value, "Zadejte celé číslo mezi 0 a 255.");
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, "%.15g");
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, "%.6g");
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* control = Control(pDX, nIDC, false);
    if (pDX->m_bSaveAndValidate)
        value = int(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, WPARAM(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* first = Control(pDX, nIDC, false);
    const std::vector<CWnd*> group = RadioGroup(first);
    if (pDX->m_bSaveAndValidate)
    {
        // -1 when no button in the group is checked; when several are, the last checked one wins.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED)
                value = int(i);
    }
    else
    {
        // A value outside the group, such as -1, clears every button.
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i]->SendMessage(BM_SETCHECK, int(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* control = Control(pDX, nIDC, false);
    if (pDX->m_bSaveAndValidate)
        index = int(control->SendMessage(CB_GETCURSEL));
    else
        control->SendMessage(CB_SETCURSEL, WPARAM(index));
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* control = Control(pDX, nIDC, false);
    if (pDX->m_bSaveAndValidate)
    {
        control->GetWindowText(value);
        return;
    }
    // CB_SELECTSTRING selects the first item beginning with the text; when none does, the text
    // goes into the edit part instead.
    if (control->SendMessage(CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        CB_ERR)
        control->SetWindowText(value);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* control = Control(pDX, nIDC, false);
    if (pDX->m_bSaveAndValidate)
    {
        control->GetWindowText(value);
        return;
    }
    // Only an item equal to the whole text is selected; otherwise the text is written into the
    // box.
    const LRESULT found =
        control->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (found == CB_ERR)
        control->SetWindowText(value);
    else
        control->SendMessage(CB_SETCURSEL, WPARAM(found));
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* control = Control(pDX, nIDC, false);
    if (pDX->m_bSaveAndValidate)
        index = int(control->SendMessage(LB_GETCURSEL));
    else
        control->SendMessage(LB_SETCURSEL, WPARAM(index));
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // A control that is not a CListBox is left alone, with no error.
    auto* list = dynamic_cast<CListBox*>(Control(pDX, nIDC, false));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        const int sel = list->GetCurSel();
        if (sel == LB_ERR)
            value.Empty();
        else
            list->GetText(sel, value);
    }
    else if (list->SelectString(-1, value) == LB_ERR)
    {
        // When no item begins with the text, the list is left with no selection.
        list->SetCurSel(-1);
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* list = dynamic_cast<CListBox*>(Control(pDX, nIDC, false));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        // Reading back is the same as for DDX_LBString.
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    // FindStringExact gives LB_ERR, which is -1, when nothing matches, and that clears the
    // selection.
    list->SetCurSel(list->FindStringExact(-1, value));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control already attached to a window is not taken over again, so later exchanges leave it
    // alone.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h))
    {
        std::fprintf(stderr, "data exchange: control %d cannot be taken over\n", nIDC);
        throw new CUserException;
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate)
    {
        if (value.GetLength() > nChars)
        {
            CString message;
            message.Format("Zadejte nejvýše %d znaků.", nChars);
            Refuse(pDX, message);
        }
        return;
    }
    // When loading, the limit goes to the control of the preceding DDX_ call; combo boxes need
    // CB_LIMITTEXT, and other controls get EM_LIMITTEXT.
    if (CWnd* control = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl))
    {
        if (dynamic_cast<CComboBox*>(control))
            control->SendMessage(CB_LIMITTEXT, WPARAM(nChars));
        else
            control->SendMessage(EM_LIMITTEXT, WPARAM(nChars));
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    // A NaN fails both comparisons and is therefore refused.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    // Bounds are shown with the user's decimal separator, so 0.5 appears as 0,5 with a comma.
    message.Format("Zadejte číslo mezi %s a %s.", Number("%.15g", minVal).c_str(),
                   Number("%.15g", maxVal).c_str());
    Refuse(pDX, message);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    message.Format("Zadejte číslo mezi %s a %s.", Number("%.6g", minVal).c_str(),
                   Number("%.6g", maxVal).c_str());
    Refuse(pDX, message);
}
