/*
 * Edits one wall of the current room in a modal dialog. OnInitDialog shows the stored wall, and
 * ApplyKind sets the labels, the offered widths and the outer or inner mode from the chosen kind.
 * Mode 1 takes the outer difference field; mode 2 takes the inner one, which follows a typed
 * neighbour temperature as Ti minus that temperature. OnConfirm checks kind, width, second
 * dimension, U and difference in that order and leaves the values in the shared WallEntry.
 * EditWall copies them into the model only on IDOK.
 */
#include "heatloss/dialogs/CWall.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/WallEntry.h"
#include "heatloss/dialogs/CWall_K.h"
#include "heatloss/dialogs/CWall_Ti_Vedl.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/FieldTexts.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"

namespace
{
bool StartsWith(const CString& text, const char* prefix)
{
    // A prefix test that respects case; the kind texts begin with the codes it is called with.
    return text.Left(int(std::char_traits<char>::length(prefix))) == prefix;
}
} // namespace

// The first three characters of each entry are the code stored on the wall, for example "SO " with
// its space.
const char* const CWall::Kinds[7] = {"SO -stěna venkovní",           "SN -stěna vnitřní",
                                     "SSJ-skleněná stěna jednoduchá", "SSD-skleněná stěna dvojitá",
                                     "Pdl-podlaha",                   "Str-strop",
                                     "Sch-střecha"};

BEGIN_MESSAGE_MAP(CWall, CElementDialog)
ON_BN_CLICKED(IDC_WALL_OK, OnConfirm)
ON_CBN_SELCHANGE(IDC_WALL_KIND, OnKindChanged)
ON_BN_CLICKED(IDC_WALL_OUTER, OnOuter)
ON_BN_CLICKED(IDC_WALL_INNER, OnInner)
ON_EN_CHANGE(IDC_WALL_NEIGHBOUR, OnNeighbourChanged)
ON_CBN_KILLFOCUS(IDC_WALL_WIDTH, OnWidthLeft)
ON_BN_CLICKED(IDC_WALL_PICK_U, OnPickU)
ON_BN_CLICKED(IDC_WALL_PICK_TEMPERATURE, OnPickTemperature)
ON_BN_CLICKED(IDC_WALL_CAD_WIDTH, OnCadWidth)
ON_BN_CLICKED(IDC_WALL_CAD_SECOND, OnCadSecond)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_WALL_SECOND, IDC_WALL_NEIGHBOUR, OnFieldFocused)
END_MESSAGE_MAP()

CWall::CWall(ProjectModel& model, double roomLength, double roomWidth, double roomHeight, CWnd* parent)
    : CElementDialog(IDD_WALL, parent), m_model(model), m_dRoomLength(roomLength), m_dRoomWidth(roomWidth),
      m_dRoomHeight(roomHeight)
{
    // Receives the kind's code, such as "SO" cut from the first entry by OnPickU, and passes it to
    // the construction picker.
    m_pickU = [this](const CString& kind)
    {
        CWall_K constructions(this);
        constructions.m_strKind = kind;
        return int(constructions.DoModal());
    };
    // The header's Te is passed to the neighbour-temperature picker.
    m_pickTemperature = [this]
    {
        CWall_Ti_Vedl picker(m_model.Header.Te, this);
        return int(picker.DoModal());
    };
}

int CWall::RoomTi() const
{
    // The Ti of the room under the cursor, used to convert between neighbour temperature and inner
    // difference.
    return m_model.Rooms[m_model.Cursor.room].Ti;
}

CString CWall::Text(int id) const
{
    return FieldText(*this, id);
}

BOOL CWall::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    SetUpCadButtons();
    const auto& wall = m_model.Walls.At(m_model.Cursor.room, m_model.Cursor.wall);
    m_bUpdating = true;
    SetDlgItemText(IDC_WALL_SLOT, WholeText(m_model.Cursor.wall));
    SetDlgItemText(IDC_WALL_SECOND, WholeText(wall.height));
    m_U.Show(*this, IDC_WALL_U, RealText("%3.3lf", wall.U), wall.U);
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_KIND));
    int chosen = -1;
    for (int k = 0; k < 7; ++k)
    {
        kinds->AddString(Kinds[k]);
        // Selects the first kind whose leading characters equal the stored code, without regard to
        // case. An empty code selects none, which ApplyKind then treats as inner mode.
        if (chosen < 0 && CString(Kinds[k]).Left(wall.code.GetLength()).CompareNoCase(wall.code) == 0 &&
            !wall.code.IsEmpty())
            chosen = k;
    }
    kinds->SetCurSel(chosen);
    // The dialog opens with the wall as stored: its dimensions and its difference stay what
    // they are until the designer changes them; the room's dimensions are offered beside them.
    // In long: a project loaded as stored may hold temperatures no room has.
    const long Ti = RoomTi();
    const long outer = Ti - m_model.Header.Te;
    SetDlgItemText(IDC_WALL_INNER_DIFF, WholeText(wall.temperatureDifference));
    // The neighbour is shown as Ti minus the stored difference: Ti 20 and a difference of 5 show
    // 15.
    SetDlgItemText(IDC_WALL_NEIGHBOUR, WholeText(Ti - wall.temperatureDifference));
    m_bUpdating = false;
    // The stored length is passed so that it stays chosen among the offered widths.
    ApplyKind(WholeText(wall.length));
    // The outer difference is Ti − Te, unless the wall stored in the outer mode has another.
    SetDlgItemText(IDC_WALL_OUTER_DIFF, WholeText(m_nMode == 1 ? long(wall.temperatureDifference) : outer));
    // Without a hook, the U picker button is disabled.
    GetDlgItem(IDC_WALL_PICK_U)->EnableWindow(m_pickU != nullptr);
    return TRUE;
}

void CWall::SetUpCadButtons()
{
    SetUpCadButton(m_cadWidth, IDC_WALL_CAD_WIDTH);
    SetUpCadButton(m_cadSecond, IDC_WALL_CAD_SECOND);
}

CString CWall::KindText() const
{
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_KIND));
    CString text;
    if (kinds->GetCurSel() >= 0)
        kinds->GetLBText(kinds->GetCurSel(), text);
    return text;
}

void CWall::SetWidths(std::initializer_list<double> widths)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_WIDTH));
    // The list is cleared before adding, so earlier widths, including typed ones, are dropped.
    list->ResetContent();
    for (double width : widths)
        list->AddString(RealText("%.0f", width));
}

void CWall::ApplyKind(const std::optional<CString>& storedWidth)
{
    const CString kind = KindText();
    auto* widths = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_WIDTH));
    if (kind.IsEmpty())
    {
        // With no kind chosen, only the stored width is added and inner mode is set. A kind change
        // that leaves no kind touches nothing in the list.
        if (storedWidth)
            widths->SetCurSel(widths->AddString(*storedWidth));
        SetMode(2);
        return;
    }
    // The codes Pdl, Str and Sch count as flat kinds. They get the first label for the second
    // dimension and are offered only the room width; the other kinds are offered both length and
    // width.
    const bool flat = StartsWith(kind, "Pdl") || StartsWith(kind, "Str") || StartsWith(kind, "Sch");
    SetDlgItemText(IDC_WALL_SECOND_LABEL, flat ? "Délka" : "Výška");
    if (storedWidth)
    {
        // The stored width stays chosen, among the room's dimensions offered.
        if (flat)
            SetWidths({m_dRoomWidth});
        else
            SetWidths({m_dRoomLength, m_dRoomWidth});
        // FindStringExact ignores case. A stored width that is not among the room's dimensions is
        // added to the list and chosen.
        int index = widths->FindStringExact(-1, *storedWidth);
        if (index < 0)
            index = widths->AddString(*storedWidth);
        widths->SetCurSel(index);
    }
    else if (flat)
    {
        // When the kind changes to a flat one, the room length becomes the second dimension and
        // the room width the only width.
        SetDlgItemText(IDC_WALL_SECOND, RealText("%.0f", m_dRoomLength));
        SetWidths({m_dRoomWidth});
        widths->SetCurSel(0);
    }
    else
    {
        // Other kinds take the room height. The chosen width stays chosen if it is still offered;
        // otherwise FindStringExact returns a negative index and nothing is selected.
        SetDlgItemText(IDC_WALL_SECOND, RealText("%.0f", m_dRoomHeight));
        if (widths->GetCurSel() >= 0)
        {
            CString previous;
            widths->GetLBText(widths->GetCurSel(), previous);
            SetWidths({m_dRoomLength, m_dRoomWidth});
            widths->SetCurSel(widths->FindStringExact(-1, previous));
        }
    }
    // Kinds SO, Sch and SSD start in outer mode and every other kind in inner mode; the radio
    // buttons can switch it afterwards.
    SetMode(StartsWith(kind, "SO") || StartsWith(kind, "Sch") || StartsWith(kind, "SSD") ? 1 : 2);
}

void CWall::SetMode(int mode)
{
    m_nMode = mode;
    // The radio pair and the enabled fields follow the mode: the outer difference only in mode 1;
    // the inner difference, the neighbour and its picker only in mode 2.
    CheckRadioButton(IDC_WALL_OUTER, IDC_WALL_INNER, mode == 1 ? IDC_WALL_OUTER : IDC_WALL_INNER);
    GetDlgItem(IDC_WALL_OUTER_DIFF)->EnableWindow(mode == 1);
    for (int id : {IDC_WALL_INNER_DIFF, IDC_WALL_NEIGHBOUR, IDC_WALL_PICK_TEMPERATURE})
        GetDlgItem(id)->EnableWindow(mode == 2);
}

void CWall::OnKindChanged()
{
    ApplyKind();
}

void CWall::OnOuter()
{
    SetMode(1);
}

void CWall::OnInner()
{
    SetMode(2);
}

void CWall::OnNeighbourChanged()
{
    if (m_bUpdating)
        return;
    // A text that is not wholly one whole number within the neighbour's range leaves the
    // difference as it was.
    const std::optional<double> neighbour =
        TypedFieldValue(InputField::WallNeighbourTemperature, Text(IDC_WALL_NEIGHBOUR).str());
    if (!neighbour)
        return;
    m_bUpdating = true;
    // The inner difference is Ti minus the neighbour: Ti 20 and a typed 8 give 12.
    SetDlgItemText(IDC_WALL_INNER_DIFF, RealText("%.0f", RoomTi() - *neighbour));
    m_bUpdating = false;
}

// A width typed into the list joins it, chosen.
void CWall::OnWidthLeft()
{
    auto* widths = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_WIDTH));
    const CString typed = Text(IDC_WALL_WIDTH);
    CString chosen;
    if (widths->GetCurSel() >= 0)
        widths->GetLBText(widths->GetCurSel(), chosen);
    // An empty text, or one equal to the chosen item, changes nothing.
    if (typed.IsEmpty() || typed == chosen)
        return;
    int index = widths->FindStringExact(-1, typed);
    if (index < 0)
        index = widths->AddString(typed);
    widths->SetCurSel(index);
}

void CWall::OnPickU()
{
    const CString kind = KindText();
    if (kind.IsEmpty() || !m_pickU)
        return;
    // The kind is cut at the first space or hyphen, so "SSJ-skleněná stěna jednoduchá" gives
    // "SSJ".
    CString code = kind.SpanExcluding(" -");
    code.TrimRight();
    if (m_pickU(code) == IDOK)
        m_U.Show(*this, IDC_WALL_U, RealText("%.3lf", WallEntry::Instance().U), WallEntry::Instance().U);
}

void CWall::OnPickTemperature()
{
    if (m_pickTemperature && m_pickTemperature() == IDOK)
        SetDlgItemText(IDC_WALL_NEIGHBOUR, WholeText(WallEntry::Instance().neighbourTemperature));
}

void CWall::OnCadWidth()
{
    // A pick that failed or was cancelled leaves the field as it was.
    const double distance = m_cadWidth.PoStiskuVzdal();
    if (distance < 0)
        return;
    auto* widths = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_WIDTH));
    // A width picked in CAD replaces every offered width and is chosen.
    widths->ResetContent();
    widths->SetCurSel(widths->AddString(RealText("%.0f", distance)));
}

void CWall::OnCadSecond()
{
    const double distance = m_cadSecond.PoStiskuVzdal();
    // A negative distance marks a failed or cancelled pick and leaves the field as it was.
    if (distance >= 0)
        SetDlgItemText(IDC_WALL_SECOND, RealText("%.0f", distance));
}

void CWall::OnConfirm()
{
    // Adds a typed width to the list and chooses it, as leaving the field would, so the check
    // below reads the list's choice.
    OnWidthLeft();
    auto* widths = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_WIDTH));
    CString widthText;
    if (widths->GetCurSel() >= 0)
        widths->GetLBText(widths->GetCurSel(), widthText);
    const CString kind = KindText();
    if (kind.IsEmpty())
    {
        CString text;
        text.LoadString(IDS_NOT_FILLED_IN);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::optional<double> width = TypedFieldValue(InputField::WallLength, widthText.str());
    if (!width)
    {
        // A refused width is reported, the first offered width is selected and focus moves to the
        // list.
        TypedRefusal(InputField::WallLength, widthText).Show(GetSafeHwnd());
        if (widths->GetCount() > 0)
            widths->SetCurSel(0);
        GotoDlgCtrl(widths);
        return;
    }
    const std::optional<double> second = Accepted(IDC_WALL_SECOND, InputField::WallHeight);
    if (!second)
        return;
    // U is checked after the dimensions and before the difference, so a bad U is reported first.
    const std::optional<double> U = AcceptedKeeping(m_U, IDC_WALL_U, InputField::WallU);
    if (!U)
        return;
    const std::optional<double> difference = Difference();
    if (!difference)
        return;
    WallEntry& entry = WallEntry::Instance();
    entry.mode = m_nMode;
    // The first three characters of the kind text, for example "SO " with its space, which is what
    // OnInitDialog later compares against.
    entry.code = kind.Left(3);
    // The slot is read back from its field text, not from the cursor.
    entry.slot = NumberText::ToInt(Text(IDC_WALL_SLOT).str());
    entry.width = int(*width);
    entry.secondDimension = int(*second);
    entry.U = *U;
    // The difference and the dimensions are truncated toward zero.
    entry.difference = int(*difference);
    EndDialog(IDOK);
}

// The difference of the mode's field; an empty inner difference, which an inner wall opens
// with when its stored difference is that of an outer wall, is 0. In the inner mode the
// neighbour's temperature, when given, is checked first: the difference follows from it, so a
// temperature refused is told as typed, never as the difference it would have made.
std::optional<double> CWall::Difference()
{
    const int field = m_nMode == 1 ? IDC_WALL_OUTER_DIFF : IDC_WALL_INNER_DIFF;
    if (field == IDC_WALL_INNER_DIFF && !NumberText::WithoutGrouping(Text(IDC_WALL_NEIGHBOUR).str()).empty() &&
        !Accepted(IDC_WALL_NEIGHBOUR, InputField::WallNeighbourTemperature))
        return std::nullopt;
    const bool empty = NumberText::WithoutGrouping(Text(field).str()).empty();
    // An empty inner difference returns 0 without any check; in outer mode the field always goes
    // through Accepted.
    return field == IDC_WALL_INNER_DIFF && empty ? 0.0 : Accepted(field, InputField::WallTemperatureDifference);
}

int EditWall(ProjectModel& model, double roomLength, double roomWidth, double roomHeight)
{
    CWall dialog(model, roomLength, roomWidth, roomHeight);
    const int result = int(dialog.DoModal());
    // Any result other than IDOK leaves the wall as stored.
    if (result != IDOK)
        return result;
    const WallEntry& entry = WallEntry::Instance();
    auto& wall = model.Walls.At(model.Cursor.room, model.Cursor.wall);
    wall.U = entry.U;
    // The entry's width becomes the wall's length, and its second dimension becomes the wall's
    // height.
    wall.length = entry.width;
    wall.temperatureDifference = entry.difference;
    wall.height = entry.secondDimension;
    wall.code = entry.code;
    return result;
}
