/*
 * Edits one section's number, designation, flow, pipe length and inserted resistances. The three
 * number fields share one table, s_numbers, which pairs each control with its value member and a
 * kept member, so showing, tidying and reading them go through the same code. A field still
 * showing the value it was given yields that exact value, and a retyped one is read with
 * ReadTypedNumber. Enter moves to the next control; only the accept button checks the fields and
 * closes with IDOK.
 */
#include "hydraulics/ui/CSegment.h"

#include "controls/dialogs/DialogSupport.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/SizingDialogParts.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/core/NumberText.h"

#include <climits>
#include <cmath>

BEGIN_MESSAGE_MAP(CSegment, CDialog)
    ON_EN_SETFOCUS(IDC_SEGMENT_FLOW, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_SEGMENT_LENGTH, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_SEGMENT_RESISTANCES, OnSetFocusNumber)
    ON_EN_KILLFOCUS(IDC_SEGMENT_FLOW, OnKillFocusFlow)
    ON_EN_KILLFOCUS(IDC_SEGMENT_LENGTH, OnKillFocusLength)
    ON_EN_KILLFOCUS(IDC_SEGMENT_RESISTANCES, OnKillFocusResistances)
    ON_BN_CLICKED(IDC_SEGMENT_OK, OnAccept)
END_MESSAGE_MAP()

const CSegment::NumberField CSegment::s_numbers[3] = {
    {IDC_SEGMENT_FLOW, &CSegment::m_dFlow, &CSegment::m_keptFlow},
    {IDC_SEGMENT_LENGTH, &CSegment::m_dPipeLength, &CSegment::m_keptLength},
    {IDC_SEGMENT_RESISTANCES, &CSegment::m_dInsertedResistances, &CSegment::m_keptResistances}};

CSegment::CSegment(CWnd* parent) : CDialog(IDD_SEGMENT, parent) {}

void CSegment::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEGMENT_FLOW, m_editFlow);
    DDX_Control(pDX, IDC_SEGMENT_LENGTH, m_editLength);
    DDX_Control(pDX, IDC_SEGMENT_RESISTANCES, m_editResistances);
    DDX_Text(pDX, IDC_SEGMENT_NUMBER, m_strSection);
    DDX_Text(pDX, IDC_SEGMENT_DESIGNATION, m_strDesignation);
    // Loading fills only the two text fields; OnInitDialog shows the numbers through ShowValue
    // afterwards.
    if (!pDX->m_bSaveAndValidate)
        return;
    // The numbers are read as the user typed them, with either decimal separator; a field he
    // left as shown gives its value with every digit.
    for (const NumberField& field : s_numbers)
        this->*field.value = (this->*field.kept)
                                 .WhileUnchanged(*this)
                                 .value_or(ReadTypedNumber(FieldText(*this, field.id)).value_or(0.0));
}

BOOL CSegment::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    for (const NumberField& field : s_numbers)
        ShowValue(field);
    return TRUE;
}

void CSegment::ShowValue(const NumberField& field)
{
    // Show gets both the three-decimal text and the exact value, which WhileUnchanged later gives
    // back for an untouched field.
    const double value = this->*field.value;
    (this->*field.kept).Show(*this, field.id, WriteNumber("%.3f", value), value);
}

void CSegment::TidyField(const NumberField& field)
{
    // An untouched field keeps its exact value and its text.
    if ((this->*field.kept).WhileUnchanged(*this))
        return;
    // A text that is not wholly one number, or a negative one, stays as typed for OK to refuse.
    const std::optional<double> typed = ReadTypedNumber(FieldText(*this, field.id));
    if (!typed || *typed < 0.0)
        return;
    // A readable, non-negative number is stored and shown again with three decimals.
    this->*field.value = *typed;
    ShowValue(field);
}

void CSegment::OnSetFocusNumber()
{
    // Selects the whole text, so typing replaces it.
    if (auto* edit = dynamic_cast<CEdit*>(GetFocus()))
        edit->SetSel(0, -1);
}

void CSegment::OnKillFocusFlow()
{
    TidyField(s_numbers[0]);
}

void CSegment::OnKillFocusLength()
{
    TidyField(s_numbers[1]);
}

void CSegment::OnKillFocusResistances()
{
    TidyField(s_numbers[2]);
}

void CSegment::OnOK()
{
    // Enter moves the focus on instead of closing, and leaving a number field tidies it.
    NextDlgCtrl();
}

namespace
{
// Why a section number is refused: no number, a number beyond an int, or a fraction.
UINT SectionNumberRefusal(const CString& number)
{
    // Called only for a text that ReadTypedInteger refused, so a readable number within the int
    // range must be a fraction.
    const NumberText::TypedText read = NumberText::ReadTypedText(number.str());
    if (read.kind == NumberText::TypedKind::NoNumber)
        return IDS_SIZING_NOT_A_NUMBER;
    if (read.kind == NumberText::TypedKind::TooLarge ||
        (read.kind == NumberText::TypedKind::Number && std::fabs(read.value) > double(INT_MAX)))
        return IDS_SIZING_SECTION_TOO_LARGE;
    return IDS_SIZING_SECTION_NOT_WHOLE;
}
} // namespace

void CSegment::OnAccept()
{
    // The section's number, when given, is a whole number that an int holds.
    const CString number = FieldText(*this, IDC_SEGMENT_NUMBER);
    // A blank number passes, and AddSection stores it as 0.
    if (!CString(number).Trim().IsEmpty() && !ReadTypedInteger(number))
    {
        ShowSizingMessage(*this, SectionNumberRefusal(number), MB_OK | MB_ICONEXCLAMATION, number);
        SelectField(*this, IDC_SEGMENT_NUMBER);
        return;
    }
    // Each number must be readable and not negative; the first failing field gets the focus with
    // its text selected.
    for (CEdit* edit : {&m_editFlow, &m_editLength, &m_editResistances})
    {
        CString text;
        edit->GetWindowText(text);
        const std::optional<double> typed = ReadTypedNumber(text);
        if (!typed || *typed < 0.0)
        {
            ShowSizingMessage(*this, typed ? IDS_SIZING_NEGATIVE : IDS_SIZING_NOT_A_NUMBER, MB_OK | MB_ICONEXCLAMATION,
                              text);
            GotoDlgCtrl(edit);
            edit->SetSel(0, -1);
            return;
        }
    }
    CDialog::OnOK();
}
