/*
 * Edits one opening of a wall in a modal dialog and hands the result back through OpeningEntry.
 * OnInitDialog fills the fields from the model's opening at the cursor. The catalogue pickers, the
 * CAD buttons and the size fields then refill them as the user works. OnConfirm checks the count,
 * the kind, the sizes, U, i and the joint in that order, stopping at the first refusal. Only after
 * every check passes does it write OpeningEntry and end with IDOK, and EditOpening then copies
 * OpeningEntry into the same opening of the model. The pickers also leave their choice in
 * OpeningEntry, so the dialog reads it only after a picker returns IDOK.
 */
#include "heatloss/dialogs/CWindow.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "heatloss/OpeningEntry.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/dialogs/COpeningPicker.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/FieldTexts.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

namespace
{
// Builds the picker as a modal child of owner and returns its DoModal result as an int, so the
// handlers can compare it with IDOK.
template <class Picker>
int RunPicker(CWnd* owner)
{
    Picker picker(owner);
    return int(picker.DoModal());
}
} // namespace

// Each text begins with its code. OnInitDialog selects a kind by comparing that start with the
// stored code. OnConfirm stores the first three characters, so "OJ -okno jednoduché" gives "OJ ".
const char* const CWindow::Kinds[5] = {"OJ -okno jednoduché", "OZ -okno zdvojené", "OD -okno dvojité",
                                       "DO -dveře venkovní", "DN -dveře vnitřní"};

// Leaving the width or the height refreshes the circumference and overwrites the joint. The focus
// handler is bound to every control whose id lies from IDC_WIN_WIDTH to IDC_WIN_COUNT inclusive.
BEGIN_MESSAGE_MAP(CWindow, CElementDialog)
ON_BN_CLICKED(IDC_WIN_OK, OnConfirm)
ON_EN_KILLFOCUS(IDC_WIN_WIDTH, OnSizeLeft)
ON_EN_KILLFOCUS(IDC_WIN_HEIGHT, OnSizeLeft)
ON_BN_CLICKED(IDC_WIN_PICK_U, OnPickU)
ON_BN_CLICKED(IDC_WIN_PICK_I, OnPickI)
ON_BN_CLICKED(IDC_WIN_PICK_OPENING, OnPickOpening)
ON_BN_CLICKED(IDC_WIN_CAD_WIDTH, OnCadWidth)
ON_BN_CLICKED(IDC_WIN_CAD_HEIGHT, OnCadHeight)
ON_BN_CLICKED(IDC_WIN_CAD_COUNT, OnCadCount)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_WIN_WIDTH, IDC_WIN_COUNT, OnFieldFocused)
END_MESSAGE_MAP()

CWindow::CWindow(ProjectModel& model, CWnd* parent) : CElementDialog(IDD_WINDOW, parent), m_model(model)
{
    // The pickers are public std::function members, so they can be replaced from outside; each
    // handler calls one only when it is non-empty.
    m_pickU = [this] { return RunPicker<CWindow_K>(this); };
    m_pickI = [this] { return RunPicker<CWindow_I>(this); };
    m_pickOpening = [this] { return RunPicker<CWindow_OT>(this); };
}

BOOL CWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    SetUpCadButtons();
    // The cursor's room, wall and opening indices select the opening, and the slot field shows the
    // opening index.
    const InputCursor& at = m_model.Cursor;
    const auto& opening = m_model.Openings.At(at.room, at.wall, at.opening);
    SetDlgItemText(IDC_WIN_SLOT, WholeText(at.opening));
    SetDlgItemText(IDC_WIN_WIDTH, WholeText(opening.length));
    SetDlgItemText(IDC_WIN_HEIGHT, WholeText(opening.height));
    // m_U and m_i are given the full stored value along with the three-decimal text that the field
    // shows.
    m_U.Show(*this, IDC_WIN_U, RealText("%9.3f", opening.U), opening.U);
    m_i.Show(*this, IDC_WIN_I, RealText("%9.3f", opening.i), opening.i);
    SetDlgItemText(IDC_WIN_JOINT, WholeText(opening.jointLength));
    SetDlgItemText(IDC_WIN_COUNT, WholeText(opening.count));
    // false keeps the stored joint length in its field; only the circumference field is filled.
    ShowCircumference(false);
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_WIN_KIND));
    // The first kind whose start matches the stored code, ignoring case, is selected: "oj" matches
    // "OJ -okno jednoduché". An empty code or no match leaves -1, so no kind is selected and
    // OnConfirm warns until one is chosen.
    int chosen = -1;
    for (int k = 0; k < 5; ++k)
    {
        kinds->AddString(Kinds[k]);
        if (chosen < 0 && !opening.code.IsEmpty() &&
            CString(Kinds[k]).Left(opening.code.GetLength()).CompareNoCase(opening.code) == 0)
            chosen = k;
    }
    kinds->SetCurSel(chosen);
    return TRUE;
}

void CWindow::SetUpCadButtons()
{
    SetUpCadButton(m_cadWidth, IDC_WIN_CAD_WIDTH);
    SetUpCadButton(m_cadHeight, IDC_WIN_CAD_HEIGHT);
    SetUpCadButton(m_cadCount, IDC_WIN_CAD_COUNT);
}

int CWindow::Whole(int id) const
{
    // A whole number with a spreadsheet's noise (1499.9999999999998) is that number.
    const double value = NumberText::ReadTyped(FieldText(*this, id).str()).value_or(0.0);
    // When WholeNumberOf gives no whole number, the value is truncated toward zero: 12.7 gives 12
    // and -3.5 gives -3.
    const double whole = NumberText::WholeNumberOf(value).value_or(std::trunc(value));
    // Clamping before the cast keeps the conversion defined for values beyond int: 1e12 becomes
    // INT_MAX.
    return int(std::clamp(whole, double(INT_MIN), double(INT_MAX)));
}

void CWindow::ShowCircumference(bool joint)
{
    // Width 1200 and height 1500 give 2·1500 + 2·1200 = 5400.
    const long circumference = 2L * Whole(IDC_WIN_HEIGHT) + 2L * Whole(IDC_WIN_WIDTH);
    SetDlgItemText(IDC_WIN_CIRCUMFERENCE, WholeText(circumference));
    // With joint true the joint field is overwritten, so a joint length typed before a size change
    // is replaced by the new circumference.
    if (joint)
        SetDlgItemText(IDC_WIN_JOINT, WholeText(circumference));
}

void CWindow::OnSizeLeft()
{
    ShowCircumference(true);
}

void CWindow::OnPickU()
{
    // Only an IDOK result takes the picker's value from OpeningEntry; a cancelled pick leaves the
    // field as it was.
    if (m_pickU && m_pickU() == IDOK)
        m_U.Show(*this, IDC_WIN_U, RealText("%9.3f", OpeningEntry::Instance().U), OpeningEntry::Instance().U);
}

void CWindow::OnPickI()
{
    if (m_pickI && m_pickI() == IDOK)
        m_i.Show(*this, IDC_WIN_I, RealText("%9.3f", OpeningEntry::Instance().i), OpeningEntry::Instance().i);
}

void CWindow::OnPickOpening()
{
    // A picked opening refills every size and value field. The joint field is overwritten only
    // when the catalogue gives a positive joint length. ShowCircumference(false) then updates the
    // circumference without touching the joint.
    if (!m_pickOpening || m_pickOpening() != IDOK)
        return;
    const OpeningEntry& entry = OpeningEntry::Instance();
    SetDlgItemText(IDC_WIN_WIDTH, WholeText(entry.width));
    SetDlgItemText(IDC_WIN_HEIGHT, WholeText(entry.height));
    m_U.Show(*this, IDC_WIN_U, RealText("%9.3f", entry.U), entry.U);
    m_i.Show(*this, IDC_WIN_I, RealText("%9.3f", entry.i), entry.i);
    if (entry.jointLength > 0)
        SetDlgItemText(IDC_WIN_JOINT, WholeText(entry.jointLength));
    SetDlgItemText(IDC_WIN_COUNT, WholeText(entry.count));
    ShowCircumference(false);
}

void CWindow::TakeCadDistance(CVorbica& button, int id)
{
    // A pick that failed or was cancelled leaves the field as it was.
    const double distance = button.PoStiskuVzdal();
    // A negative distance means no distance was taken.
    if (distance < 0)
        return;
    // %.0f rounds to the nearest whole number, so 1234.6 shows as 1235.
    SetDlgItemText(id, RealText("%.0f", distance));
    ShowCircumference(true);
}

void CWindow::OnCadWidth()
{
    TakeCadDistance(m_cadWidth, IDC_WIN_WIDTH);
}

void CWindow::OnCadHeight()
{
    TakeCadDistance(m_cadHeight, IDC_WIN_HEIGHT);
}

void CWindow::OnCadCount()
{
    // As with distances, a negative count leaves the field as it was.
    const long count = m_cadCount.PoStiskuVyber();
    if (count >= 0)
        SetDlgItemText(IDC_WIN_COUNT, WholeText(count));
}

void CWindow::OnConfirm()
{
    // The count is checked first; a refusal returns and leaves the dialog open with OpeningEntry
    // unchanged.
    const std::optional<double> count = Accepted(IDC_WIN_COUNT, InputField::OpeningCount);
    if (!count)
        return;
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_WIN_KIND));
    // With no kind selected, a warning box is shown and the dialog stays open.
    if (kinds->GetCurSel() < 0)
    {
        CString text;
        text.LoadString(IDS_NOT_FILLED_IN);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    double width = 0, height = 0, U = 0, i = 0;
    // typed holds no value of its own, so for the width and the height the text in the field is
    // what is read.
    const KeptFieldValue typed; // the width and the height are shown whole: the text is the value
    // Each row gives the field id, its input rule, where the value goes and the kept value. The
    // rows are checked in this order, and the first refusal ends the confirm.
    const std::tuple<int, InputField, double*, const KeptFieldValue*> fields[] = {
        {IDC_WIN_WIDTH, InputField::OpeningLength, &width, &typed},
        {IDC_WIN_HEIGHT, InputField::OpeningHeight, &height, &typed},
        {IDC_WIN_U, InputField::OpeningU, &U, &m_U},
        {IDC_WIN_I, InputField::OpeningI, &i, &m_i}};
    for (const auto& [id, field, into, kept] : fields)
    {
        const std::optional<double> value = AcceptedKeeping(*kept, id, field);
        if (!value)
            return;
        *into = *value;
    }
    // The width and the height are truncated to int before the default joint length is derived
    // from them.
    const std::optional<int> joint = JointLength(int(width), int(height));
    if (!joint)
        return;
    CString kind;
    kinds->GetLBText(kinds->GetCurSel(), kind);
    OpeningEntry& entry = OpeningEntry::Instance();
    entry.code = kind.Left(3);
    // The slot is read back from its field rather than from the cursor.
    entry.slot = Whole(IDC_WIN_SLOT);
    entry.width = int(width);
    entry.height = int(height);
    entry.U = U;
    entry.i = i;
    entry.jointLength = *joint;
    entry.count = int(*count);
    // OpeningEntry is written only here, after every check has passed, so a refused confirm never
    // changes it.
    EndDialog(IDOK);
}

// An empty joint length, or one of 0 or less, is the circumference.
std::optional<int> CWindow::JointLength(int width, int height)
{
    const CString typed = FieldText(*this, IDC_WIN_JOINT);
    std::optional<double> joint = TypedValue(InputField::OpeningJointLength, typed.str());
    // A text that does not read as a joint length but still has content after grouping is removed
    // is refused. An empty text goes on to the circumference.
    if (!joint && !NumberText::WithoutGrouping(typed.str()).empty())
    {
        Refuse(IDC_WIN_JOINT, InputField::OpeningJointLength);
        return std::nullopt;
    }
    // With width 1200 and height 1500, an empty joint or one of -5 becomes 2·1500 + 2·1200 = 5400.
    if (!joint || *joint <= 0)
        joint = 2.0 * height + 2.0 * width;
    // The circumference, when used, is checked against the same range, so an opening too large for
    // it is refused at the joint field.
    if (!TypedInRange(InputField::OpeningJointLength, *joint))
    {
        Refuse(IDC_WIN_JOINT, InputField::OpeningJointLength);
        return std::nullopt;
    }
    return int(*joint);
}

int EditOpening(ProjectModel& model)
{
    CWindow dialog(model);
    const int result = int(dialog.DoModal());
    // Any result but IDOK leaves the model untouched and is returned as it is.
    if (result != IDOK)
        return result;
    const OpeningEntry& entry = OpeningEntry::Instance();
    const InputCursor& at = model.Cursor;
    // This is the same opening that OnInitDialog read, selected by the cursor that the dialog did
    // not move.
    auto& opening = model.Openings.At(at.room, at.wall, at.opening);
    opening.U = entry.U;
    opening.height = entry.height;
    opening.i = entry.i;
    opening.length = entry.width;
    opening.count = entry.count;
    opening.jointLength = entry.jointLength;
    opening.code = entry.code;
    return result;
}
