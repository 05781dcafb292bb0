/*
 * Edits one room of the model in a modal dialog. FillFields copies the cursor room into the
 * fields, and the change and focus-loss handlers keep area, volume, air change rate and air
 * exchange in step. OnConfirm checks every field and copies them into the shared RoomEntry, and
 * EditRoom writes RoomEntry back into the model only on IDOK. m_bUpdating is raised around the
 * dialog's own writes so that the EN_CHANGE handlers do not treat them as typing. The rate is kept
 * at full precision in m_multiple while its field shows one decimal.
 */
#include "heatloss/dialogs/CRoom.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "heatloss/ModelCapacity.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/RoomEntry.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/dialogs/CRoom_Te.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/FieldTexts.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"

#include <cstdio>
#include <optional>
#include <tuple>

namespace
{
// An empty text is blank too, since find_first_not_of then finds nothing; only spaces and tabs
// count, not line breaks.
bool Blank(const CString& text)
{
    return text.str().find_first_not_of(" \t") == std::string::npos;
}

CString StringText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

// The combo box receives these in array order, so a selection index is also an index into this
// array; FillFields selects by that index.
const char* const CRoom::Orientations[8] = {"J", "JZ", "Z", "SZ", "S", "SV", "V", "JV"};

BEGIN_MESSAGE_MAP(CRoom, CElementDialog)
ON_BN_CLICKED(IDC_ROOM_OK, OnConfirm)
ON_BN_CLICKED(IDC_ROOM_PICK_TI, OnPickTemperature)
ON_BN_CLICKED(IDC_ROOM_CAD_LENGTH, OnCadLength)
ON_BN_CLICKED(IDC_ROOM_CAD_WIDTH, OnCadWidth)
ON_BN_CLICKED(IDC_ROOM_CAD_DOORS, OnCadDoors)
ON_EN_CHANGE(IDC_ROOM_LENGTH, OnDimensionChanged)
ON_EN_CHANGE(IDC_ROOM_WIDTH, OnDimensionChanged)
ON_EN_CHANGE(IDC_ROOM_HEIGHT, OnDimensionChanged)
ON_EN_CHANGE(IDC_ROOM_MULTIPLE, OnMultipleTyped)
ON_EN_KILLFOCUS(IDC_ROOM_MULTIPLE, OnMultipleLeft)
ON_EN_KILLFOCUS(IDC_ROOM_AIR, OnAirExchangeLeft)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_ROOM_NUMBER, IDC_ROOM_AIR, OnFieldFocused)
END_MESSAGE_MAP()

CRoom::CRoom(ProjectModel& model, CWnd* parent) : CElementDialog(IDD_ROOM, parent), m_model(model)
{
    // A replaceable hook: OnPickTemperature only calls it and checks for IDOK. The default passes
    // the project header's building type to the picker.
    m_pickTemperature = [this]
    {
        CRoom_Te picker(m_model.Header.buildingType, this);
        return int(picker.DoModal());
    };
}

int& CRoom::DefaultHeight()
{
    // One value shared by every CRoom for the program's run; OnConfirm writes it and FillFields
    // reads it.
    static int height = 0;
    return height;
}

BOOL CRoom::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    SetUpCadButtons();
    auto* orientation = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_ORIENTATION));
    for (const char* code : Orientations)
        orientation->AddString(code);
    // Runs after the orientations are added, since FillFields selects one of them.
    FillFields();
    return TRUE;
}

// Without a CAD program no CAD button shows; with one, length, width and doors can be taken.
void CRoom::SetUpCadButtons()
{
    SetUpCadButton(m_cadNumber, IDC_ROOM_CAD_NUMBER, false);
    SetUpCadButton(m_cadLength, IDC_ROOM_CAD_LENGTH);
    SetUpCadButton(m_cadWidth, IDC_ROOM_CAD_WIDTH);
    SetUpCadButton(m_cadHeight, IDC_ROOM_CAD_HEIGHT, false);
    SetUpCadButton(m_cadDoors, IDC_ROOM_CAD_DOORS);
}

void CRoom::FillFields()
{
    const int r = m_model.Cursor.room;
    const auto& room = m_model.Rooms[r];
    // Raised for the whole fill so that the EN_CHANGE handlers ignore these writes; area, volume
    // and rate are derived once at the end instead.
    m_bUpdating = true;
    SetDlgItemText(IDC_ROOM_SLOT, WholeText(r));
    SetDlgItemText(IDC_ROOM_NUMBER, room.number);
    SetDlgItemText(IDC_ROOM_NAME, room.name);
    SetDlgItemText(IDC_ROOM_LENGTH, WholeText(room.length));
    SetDlgItemText(IDC_ROOM_WIDTH, WholeText(room.width));
    // A room without a height offers the last accepted one; an unnamed room without doors one
    // door. Both reach the model only with "&OK".
    SetDlgItemText(IDC_ROOM_HEIGHT, WholeText(room.height < 1 ? DefaultHeight() : room.height));
    SetDlgItemText(IDC_ROOM_TI, WholeText(room.Ti));
    const bool oneDoor = room.name.IsEmpty() && room.doors == 0;
    SetDlgItemText(IDC_ROOM_DOORS, WholeText(oneDoor ? 1 : room.doors));
    SetDlgItemText(IDC_ROOM_AIR, WholeText(room.airExchange));
    auto* orientation = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_ORIENTATION));
    int chosen = 1; // "JZ" for a text that is none of the eight
    // This is a whole-text match that ignores case, so "j" selects "J", but any other text keeps
    // the fallback.
    for (int k = 0; k < 8; ++k)
        if (room.orientation.CompareNoCase(Orientations[k]) == 0)
            chosen = k;
    orientation->SetCurSel(chosen);
    m_bUpdating = false;
    // Derived fields are shown after the flag is lowered. For example, 4000, 3000 and 2500 give a
    // volume of 30, and a stored air exchange of 120 then shows a rate of 4.0.
    ShowAreaAndVolume();
    ShowMultipleFromAirExchange();
}

CString CRoom::Text(int id) const
{
    return FieldText(*this, id);
}

std::optional<double> CRoom::Number(int id) const
{
    return NumberText::ReadTyped(Text(id).str());
}

double CRoom::Decimal(int id) const
{
    return Number(id).value_or(0.0);
}

void CRoom::SetText(int id, const char* format, double value)
{
    SetDlgItemText(id, RealText(format, value));
}

double CRoom::Volume() const
{
    // Each dimension is scaled by 0.001 before multiplying: 4000, 3000 and 2500 give 4 × 3 × 2.5 =
    // 30. A field that is no number counts as 0, which makes the volume 0.
    return Decimal(IDC_ROOM_LENGTH) * 0.001 * Decimal(IDC_ROOM_WIDTH) * 0.001 * Decimal(IDC_ROOM_HEIGHT) * 0.001;
}

void CRoom::ShowAreaAndVolume()
{
    SetText(IDC_ROOM_AREA, "%.1f", Decimal(IDC_ROOM_LENGTH) * 0.001 * Decimal(IDC_ROOM_WIDTH) * 0.001);
    SetText(IDC_ROOM_VOLUME, "%.1f", Volume());
}

void CRoom::ShowMultipleFromAirExchange()
{
    const double volume = Volume();
    const double air = Decimal(IDC_ROOM_AIR);
    // A zero or negative volume or air exchange gives no rate, so the field shows "0" and the kept
    // rate becomes 0.
    ShowMultiple(volume > 0 && air > 0 ? air / volume : 0.0);
}

void CRoom::ShowMultiple(double multiple)
{
    // The flag is saved and restored rather than cleared, because OnMultipleLeft calls this with
    // the flag already raised and lowers it itself.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    if (multiple > 0)
        SetText(IDC_ROOM_MULTIPLE, "%.1f", multiple);
    else
        SetDlgItemText(IDC_ROOM_MULTIPLE, "0");
    m_bUpdating = updating;
    // The unrounded rate is kept, so 4.04 shown as 4.0 still drives the air exchange with 4.04.
    m_multiple = multiple;
    // Every call makes the kept rate the one Multiple returns again, including the call with the
    // typed value from OnMultipleLeft.
    m_multipleTyped = false;
}

std::optional<double> CRoom::Multiple() const
{
    if (!m_multipleTyped)
        return m_multiple;
    return Number(IDC_ROOM_MULTIPLE);
}

void CRoom::OnMultipleTyped()
{
    // Only real typing sets the flag; ShowMultiple's own write happens while m_bUpdating is
    // raised.
    if (!m_bUpdating)
        m_multipleTyped = true;
}

void CRoom::OnDimensionChanged()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    ShowAreaAndVolume();
    // The air exchange follows the rate: with a rate of 4.04 and a volume changed to 36, the air
    // field becomes 145. A rate of 0, or a text that is no number, leaves the air exchange as
    // typed.
    const std::optional<double> multiple = Multiple();
    if (multiple && *multiple > 0)
        SetText(IDC_ROOM_AIR, "%.0f", *multiple * Volume());
    m_bUpdating = false;
}

// A text that is not wholly one number stays as typed, for "&OK" to refuse.
void CRoom::OnMultipleLeft()
{
    const std::optional<double> multiple = Multiple();
    if (m_bUpdating || !multiple)
        return;
    m_bUpdating = true;
    ShowMultiple(*multiple);
    SetText(IDC_ROOM_AIR, "%.0f", Volume() * *multiple);
    m_bUpdating = false;
}

// Only a text that "&OK" takes is rewritten: a fraction or a number outside the range stays as
// typed, for "&OK" to refuse.
void CRoom::OnAirExchangeLeft()
{
    // The text is parsed under the air exchange field's rule, so only a value the OK check would
    // accept is rewritten.
    const std::optional<double> air = TypedFieldValue(InputField::RoomAirExchange, Text(IDC_ROOM_AIR).str());
    if (m_bUpdating || !air)
        return;
    m_bUpdating = true;
    // The value is rounded to a whole number first, so the rate derived below follows the rounded
    // value.
    SetText(IDC_ROOM_AIR, "%.0f", *air);
    ShowMultipleFromAirExchange();
    m_bUpdating = false;
}

void CRoom::OnPickTemperature()
{
    // A missing hook or a cancelled picker leaves Ti unchanged; on IDOK the picker has left its
    // value in the shared RoomEntry.
    if (m_pickTemperature && m_pickTemperature() == IDOK)
        SetDlgItemText(IDC_ROOM_TI, WholeText(RoomEntry::Instance().Ti));
}

// A pick that failed or was cancelled (no CAD program answering, Esc in the drawing) leaves the
// field as it was.
void CRoom::TakeCadDistance(CVorbica& button, int id)
{
    const double distance = button.PoStiskuVzdal();
    if (distance < 0)
        return;
    SetText(id, "%.0f", distance);
    OnDimensionChanged();
}

void CRoom::OnCadLength()
{
    TakeCadDistance(m_cadLength, IDC_ROOM_LENGTH);
}

void CRoom::OnCadWidth()
{
    TakeCadDistance(m_cadWidth, IDC_ROOM_WIDTH);
}

void CRoom::OnCadDoors()
{
    // A negative count counts as no pick and leaves the doors field unchanged.
    const long count = m_cadDoors.PoStiskuVyber();
    if (count >= 0)
        SetDlgItemText(IDC_ROOM_DOORS, WholeText(count));
}

// Rooms are told apart by their numbers: a name may be another room's too.
CRoom::Refusal CRoom::FirstInvalidText() const
{
    const CString number = Text(IDC_ROOM_NUMBER);
    if (Blank(number))
        return {IDC_ROOM_NUMBER, StringText(IDS_ROOM_NUMBER_EMPTY)};
    if (Blank(Text(IDC_ROOM_NAME)))
        return {IDC_ROOM_NAME, StringText(IDS_ROOM_NAME_EMPTY)};
    // The search starts at slot 1 and skips the room being edited, so confirming a room again with
    // its own number passes. The comparison is exact CString equality.
    for (int other = 1; other < m_model.Rooms.count; ++other)
        if (other != m_model.Cursor.room && m_model.Rooms[other].number == number)
        {
            CString text;
            text.Format(StringText(IDS_ROOM_NUMBER_TAKEN), number.GetString(), m_model.Rooms[other].name.GetString());
            return {IDC_ROOM_NUMBER, text};
        }
    // A default Refusal has id 0, which OnConfirm reads as every text passing.
    return {};
}

bool CRoom::ReadNumbers(RoomEntry& entry)
{
    // Fields are checked in this order and reading stops at the first one refused. The rate is
    // range-checked but stored nowhere, because its null pointer skips the write.
    const std::tuple<int, InputField, int*> fields[] = {
        {IDC_ROOM_LENGTH, InputField::RoomLength, &entry.length},
        {IDC_ROOM_WIDTH, InputField::RoomWidth, &entry.width},
        {IDC_ROOM_HEIGHT, InputField::RoomHeight, &entry.height},
        {IDC_ROOM_DOORS, InputField::RoomDoors, &entry.doors},
        {IDC_ROOM_TI, InputField::RoomTi, &entry.Ti},
        {IDC_ROOM_MULTIPLE, InputField::RoomAirChangeRate, nullptr},
        {IDC_ROOM_AIR, InputField::RoomAirExchange, &entry.airExchange}};
    for (const auto& [id, field, into] : fields)
    {
        const std::optional<double> value = Accepted(id, field);
        if (!value)
            return false;
        if (into)
            *into = int(*value);
    }
    return true;
}

void CRoom::OnConfirm()
{
    if (const Refusal invalid = FirstInvalidText(); invalid.id)
    {
        Refuse(invalid.id, invalid.why);
        return;
    }
    // Numbers are read into a copy, so a refused field leaves the shared RoomEntry unchanged.
    RoomEntry typed = RoomEntry::Instance();
    if (!ReadNumbers(typed))
        return;
    if (static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_ORIENTATION))->GetCurSel() < 0)
    {
        Refuse(IDC_ROOM_ORIENTATION, StringText(IDS_ROOM_NO_ORIENTATION));
        return;
    }
    RoomEntry& entry = RoomEntry::Instance();
    entry = typed;
    entry.slot = m_model.Cursor.room;
    entry.number = ModelText(Text(IDC_ROOM_NUMBER), ROOM_TEXT_CHARS);
    entry.name = ModelText(Text(IDC_ROOM_NAME), ROOM_TEXT_CHARS);
    auto* orientation = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_ORIENTATION));
    orientation->GetLBText(orientation->GetCurSel(), entry.orientation);
    // Only an accepted room sets the default height; a cancelled dialog leaves it as it was.
    DefaultHeight() = entry.height;
    EndDialog(IDOK);
}

int EditRoom(ProjectModel& model)
{
    CRoom dialog(model);
    const int result = int(dialog.DoModal());
    // Any other result, such as IDCANCEL, leaves the model untouched.
    if (result != IDOK)
        return result;
    const RoomEntry& entry = RoomEntry::Instance();
    const int r = model.Cursor.room;
    auto& room = model.Rooms[r];
    room.number = entry.number;
    room.name = entry.name;
    room.length = entry.length;
    room.height = entry.height;
    room.width = entry.width;
    // Ti is set through the model rather than assigned directly, so the model can also adjust the
    // room's walls.
    model.SetRoomTemperature(r, entry.Ti);
    room.doors = entry.doors;
    room.airExchange = entry.airExchange;
    room.orientation = entry.orientation;
    return result;
}
