/*
 * Holds the wall heating circuit of one room: room number, name, circuit, heat demand, room
 * temperature, available area, connection length, segment count and segment area. Each number
 * field is checked when it loses focus: text that reads as one number is rounded to the field's
 * format and shown again, and any other text is left as typed. Enter only moves the focus on. The
 * dialog closes with OK only through IDC_STENA_OK, and only when the heat demand is above zero.
 */
#include "floorwall/dialogs/CStena.h"

#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/NumberReading.h"
#include "controls/dialogs/DialogSupport.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

// Each ON_CONTROL_RANGE names one control as both ends of its range, so all four number fields
// share one focus handler.
BEGIN_MESSAGE_MAP(CStena, CDialog)
ON_BN_CLICKED(IDC_STENA_OK, OnConfirm)
ON_EN_KILLFOCUS(IDC_STENA_HEAT_DEMAND, OnHeatDemandLeft)
ON_EN_KILLFOCUS(IDC_STENA_CONNECTION, OnConnectionLeft)
ON_EN_KILLFOCUS(IDC_STENA_TI, OnTemperatureLeft)
ON_EN_KILLFOCUS(IDC_STENA_AVAILABLE, OnAvailableLeft)
ON_EN_KILLFOCUS(IDC_STENA_SEGMENT_AREA, OnSegmentAreaLeft)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_STENA_HEAT_DEMAND, IDC_STENA_HEAT_DEMAND, OnNumberFocused)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_STENA_CONNECTION, IDC_STENA_CONNECTION, OnNumberFocused)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_STENA_TI, IDC_STENA_TI, OnNumberFocused)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_STENA_AVAILABLE, IDC_STENA_AVAILABLE, OnNumberFocused)
END_MESSAGE_MAP()

CStena::CStena(CWnd* pParent) : CDialog(IDD_STENA, pParent)
{
}

CStena::~CStena() = default;

void CStena::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STENA_NUMBER, m_strRoomNumber);
    DDX_Text(pDX, IDC_STENA_NAME, m_strRoomName);
    DDX_Text(pDX, IDC_STENA_CIRCUIT, m_strCircuitNumber);
    DDX_Text(pDX, IDC_STENA_HEAT_DEMAND, m_dHeatDemand);
    DDX_Text(pDX, IDC_STENA_TI, m_dRoomTemperature);
    DDX_Text(pDX, IDC_STENA_AVAILABLE, m_dAvailableArea);
    DDX_Text(pDX, IDC_STENA_CONNECTION, m_dConnectionLength);
    DDX_Text(pDX, IDC_STENA_SEGMENTS, m_nSegmentCount);
    DDX_Text(pDX, IDC_STENA_SEGMENT_AREA, m_dSegmentArea);
}

BOOL CStena::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // ShowNumber rounds the members as well, so the dialog starts with values equal to the text it
    // shows.
    ShowNumber(IDC_STENA_HEAT_DEMAND, "%.0f", m_dHeatDemand);
    ShowNumber(IDC_STENA_CONNECTION, "%.1f", m_dConnectionLength);
    ShowNumber(IDC_STENA_TI, "%.1f", m_dRoomTemperature);
    ShowNumber(IDC_STENA_AVAILABLE, "%.1f", m_dAvailableArea);
    SelectField(*this, IDC_STENA_NUMBER);
    // FALSE because SelectField has already put the focus on the room number.
    return FALSE;
}

void CStena::OnOK()
{
    // Enter moves to the next control instead of closing the dialog.
    NextDlgCtrl();
}

void CStena::OnConfirm()
{
    // The field may still have the focus: its text counts, not the value it left last.
    TakeNumber(IDC_STENA_HEAT_DEMAND, "%.0f", m_dHeatDemand);
    // TakeNumber keeps the old value when the text is not a number, so the second test is what
    // refuses text such as "abc" when the kept value is 1500.
    if (m_dHeatDemand > 0.0 && ReadTypedNumber(FieldText(*this, IDC_STENA_HEAT_DEMAND)))
        CDialog::OnOK();
    else
        SelectField(*this, IDC_STENA_HEAT_DEMAND);
}

// The text is read back so that the member holds exactly what is shown: 12.34 with "%.1f" shows
// "12.3", and the member becomes 12.3.
void CStena::ShowNumber(int id, const char* format, double& value)
{
    const CString text = WriteNumber(format, value);
    SetDlgItemText(id, text);
    value = ReadNumber(text);
}

// A text that is not wholly one number stays as typed and the value as it was.
void CStena::TakeNumber(int id, const char* format, double& value)
{
    const std::optional<double> typed = ReadTypedNumber(FieldText(*this, id));
    if (!typed)
        return;
    value = *typed;
    ShowNumber(id, format, value);
}

void CStena::OnHeatDemandLeft()
{
    TakeNumber(IDC_STENA_HEAT_DEMAND, "%.0f", m_dHeatDemand);
}

void CStena::OnConnectionLeft()
{
    TakeNumber(IDC_STENA_CONNECTION, "%.1f", m_dConnectionLength);
}

void CStena::OnTemperatureLeft()
{
    TakeNumber(IDC_STENA_TI, "%.1f", m_dRoomTemperature);
}

void CStena::OnAvailableLeft()
{
    TakeNumber(IDC_STENA_AVAILABLE, "%.1f", m_dAvailableArea);
}

void CStena::OnSegmentAreaLeft()
{
    TakeNumber(IDC_STENA_SEGMENT_AREA, "%.2f", m_dSegmentArea);
}

void CStena::OnNumberFocused(UINT id)
{
    // Selecting the whole text lets typing replace the old number; the cast skips a control that
    // is not an edit.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(id))))
        edit->SetSel(0, -1);
}
