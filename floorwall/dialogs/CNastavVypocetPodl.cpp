/*
 * A dialog for the floor calculation settings: it holds the flow, return and spread temperatures,
 * the circuit limits, maker, pipe and system combos, and a grid of spacing series with a use
 * switch on each row. The temperatures keep return = flow − spread: leaving an edit recomputes the
 * dependent value, and ValidateFloorTemperatures may then correct all three and move the focus.
 * Choosing a maker refills the pipe and system combos from that maker's catalogue, and choosing a
 * system resets the minimum spacing and rebuilds the series rows. OK refuses corrected
 * temperatures (unless locked), a too small spread, a limit out of range or no used series, and
 * only after that writes the series' use, the product codes and the minimum spacing setting.
 */
#include "floorwall/dialogs/CNastavVypocetPodl.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/CommonRoutines.h"
#include "common/SettingRanges.h"
#include "controls/grid/CGridCellBase.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CRoztece.h"
#include "floorwall/FloorCalculationSettings.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "hydraulics/NumberReading.h"
#include "controls/dialogs/DialogSupport.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
constexpr COLORREF kGridLines = 0x404040;
constexpr COLORREF kImageMask = 0x404040;
// The series grid's column count; the headings come from consecutive string ids starting at
// IDS_SERIES_USE.
constexpr int kSeriesColumns = 5;

// The number in the first four characters of a product code (its maker).
int MakerOfCode(const CString& code)
{
    // atoi stops at the first non-digit and gives 0 when the four characters do not start with a
    // number.
    return std::atoi(code.Left(4).GetString());
}

// The number in the last four characters of a product code (its item).
int ItemOfCode(const CString& code)
{
    return std::atoi(code.Right(4).GetString());
}

// Loads a string resource; the callers use the text as a Format pattern for their messages.
CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CNastavVypocetPodl, CDialog)
    ON_EN_SETFOCUS(IDC_NVP_FLOW, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_NVP_RETURN, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_NVP_SPREAD, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_NVP_MAX_LENGTH, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_NVP_MAX_PRESSURE_LOSS, OnSetFocusNumber)
    ON_EN_SETFOCUS(IDC_NVP_MIN_DIFFERENCE, OnSetFocusNumber)
    ON_EN_KILLFOCUS(IDC_NVP_FLOW, OnKillFocusFlow)
    ON_EN_KILLFOCUS(IDC_NVP_RETURN, OnKillFocusReturn)
    ON_EN_KILLFOCUS(IDC_NVP_SPREAD, OnKillFocusSpread)
    ON_EN_KILLFOCUS(IDC_NVP_MAX_LENGTH, OnKillFocusMaxLength)
    ON_EN_KILLFOCUS(IDC_NVP_TOLERANCE, OnKillFocusTolerance)
    ON_EN_KILLFOCUS(IDC_NVP_RETURN_TO_ROOM, OnKillFocusReturnToRoom)
    ON_EN_KILLFOCUS(IDC_NVP_MAX_PRESSURE_LOSS, OnKillFocusMaxPressureLoss)
    ON_EN_KILLFOCUS(IDC_NVP_MIN_DIFFERENCE, OnKillFocusMinDifference)
    ON_CBN_SELCHANGE(IDC_NVP_MAKER, OnSelchangeMaker)
    ON_CBN_SELCHANGE(IDC_NVP_SYSTEM, OnSelchangeSystem)
    ON_BN_CLICKED(IDC_NVP_TYPE_A, OnTypeA)
    ON_BN_CLICKED(IDC_NVP_TYPE_B, OnTypeB)
    ON_BN_CLICKED(IDC_NVP_TYPE_C, OnTypeC)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_NVP_SERIES_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_NVP_SERIES_GRID, OnEndEdit)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CNastavVypocetPodl::CNastavVypocetPodl(CWnd* parent)
    : CDialog(IDD_NASTAV_VYPOCET_PODL, parent), m_pDefaultSeries(std::make_unique<CRoztece>())
{
    // Until UseSeries is called, the grid shows one default series that this dialog owns; m_series
    // holds only non-owning pointers.
    m_series.push_back(m_pDefaultSeries.get());
    m_dMinimumSpacing = AppSettings::Get().MinimumSpacing();
}

CNastavVypocetPodl::~CNastavVypocetPodl() = default;

// Swaps in the caller's series and frees the default one, so the caller's series must stay alive
// while the dialog uses them; null entries are skipped by the grid fill and by OK.
void CNastavVypocetPodl::UseSeries(const std::vector<CRoztece*>& series)
{
    m_series = series;
    m_pDefaultSeries.reset();
}

void CNastavVypocetPodl::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NVP_MAKER, m_comboMaker);
    DDX_Control(pDX, IDC_NVP_PIPE, m_comboPipe);
    DDX_Control(pDX, IDC_NVP_SYSTEM, m_comboSystem);
    const std::pair<int, double*> numbers[] = {{IDC_NVP_RETURN, &m_dReturnTemperature},
                                               {IDC_NVP_FLOW, &m_dFlowTemperature},
                                               {IDC_NVP_SPREAD, &m_dSpread},
                                               {IDC_NVP_MAX_LENGTH, &m_dMaxCircuitLength},
                                               {IDC_NVP_TOLERANCE, &m_dTolerance},
                                               {IDC_NVP_RETURN_TO_ROOM, &m_dReturnToRoomDifference},
                                               {IDC_NVP_MAX_PRESSURE_LOSS, &m_dMaxPressureLoss},
                                               {IDC_NVP_MIN_DIFFERENCE, &m_dMinAcceptableDifference}};
    for (const auto& [id, value] : numbers)
    {
        // Read as typed, with either decimal separator; a text that is not wholly one number
        // keeps the value.
        if (pDX->m_bSaveAndValidate)
            *value = FieldNumber(id, *value);
        else
            DDX_Text(pDX, id, *value);
    }
    DDX_Check(pDX, IDC_NVP_AREA_CHECK, m_bAreaSumCheck);
    DDX_Check(pDX, IDC_NVP_SUPPLY_SAME_ROOM, m_bSupplyInSameRoom);
}

BOOL CNastavVypocetPodl::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);

    ReplacePlaceholderByGrid(*this, IDC_NVP_SERIES_GRID, m_grid);

    // The spread is derived from the flow and return the caller set, so any spread set beforehand
    // is replaced: flow 45 and return 35 give a spread of 10.
    m_dSpread = m_dFlowTemperature - m_dReturnTemperature;
    ShowTemperatures();
    ShowNumber(IDC_NVP_MAX_LENGTH, "%.1f", m_dMaxCircuitLength);
    ShowNumber(IDC_NVP_TOLERANCE, "%.4f", m_dTolerance);
    ShowNumber(IDC_NVP_RETURN_TO_ROOM, "%.1f", m_dReturnToRoomDifference);
    ShowNumber(IDC_NVP_MIN_DIFFERENCE, "%.1f", m_dMinAcceptableDifference);
    // Under the lock the three temperature edits are disabled, and FocusTemperature then passes
    // over them.
    if (m_bTemperatureLock)
        EnableControls(*this, {IDC_NVP_FLOW, IDC_NVP_SPREAD, IDC_NVP_RETURN}, false);
    CheckSystemTypeRadio();

    // The grid is set up before it is filled, and the maker combo is filled before
    // OnSelchangeMaker reads its selection to fill the pipe and system combos.
    SetupSeriesGrid();
    FillSeriesGrid();
    FillMakerCombo();
    OnSelchangeMaker();
    return TRUE;
}

double CNastavVypocetPodl::FieldNumber(int id, double kept) const
{
    // An empty or unreadable text gives back the kept value unchanged.
    return ReadTypedNumber(FieldText(*this, id)).value_or(kept);
}

void CNastavVypocetPodl::ShowNumber(int id, const char* format, double value)
{
    SetDlgItemText(id, WriteNumber(format, value));
}

// Reads the edit and writes it back in the given format, so a typed 35,27 with "%.1f" is shown
// again with one decimal.
void CNastavVypocetPodl::TidyField(int id, const char* format, double& value)
{
    value = FieldNumber(id, value);
    ShowNumber(id, format, value);
}

// The spread, then the flow and the return as they follow from them.
void CNastavVypocetPodl::ShowTemperatures()
{
    // The spread and flow are kept and the return follows from them: flow 50 and spread 8 give a
    // return of 42.
    ShowNumber(IDC_NVP_SPREAD, "%.1f", m_dSpread);
    m_dReturnTemperature = m_dFlowTemperature - m_dSpread;
    ShowNumber(IDC_NVP_FLOW, "%.1f", m_dFlowTemperature);
    ShowNumber(IDC_NVP_RETURN, "%.1f", m_dReturnTemperature);
}

void CNastavVypocetPodl::OnSetFocusNumber()
{
    // Selects all of the focused edit's text so typing replaces it; the caret scroll brings the
    // selection into view.
    if (auto* edit = dynamic_cast<CEdit*>(GetFocus()))
    {
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
}

void CNastavVypocetPodl::OnKillFocusFlow()
{
    // Each temperature edit first takes its value and then validates, which may correct the values
    // and move the focus away.
    TakeFlow();
    ValidateTemperatures();
}

void CNastavVypocetPodl::OnKillFocusReturn()
{
    TakeReturn();
    ValidateTemperatures();
}

void CNastavVypocetPodl::OnKillFocusSpread()
{
    TakeSpread();
    ValidateTemperatures();
}

// The flow as typed; the spread kept, the return follows.
void CNastavVypocetPodl::TakeFlow()
{
    m_dFlowTemperature = FieldNumber(IDC_NVP_FLOW, m_dFlowTemperature);
    ShowNumber(IDC_NVP_FLOW, "%.1f", m_dFlowTemperature);
    // The spread edit is read as well, so a spread typed but never left is used: a flow of 55 with
    // the spread edit holding 10 gives a return of 45.
    m_dSpread = FieldNumber(IDC_NVP_SPREAD, m_dSpread);
    m_dReturnTemperature = m_dFlowTemperature - m_dSpread;
    ShowNumber(IDC_NVP_RETURN, "%.1f", m_dReturnTemperature);
}

// The return as typed; the spread follows.
void CNastavVypocetPodl::TakeReturn()
{
    m_dReturnTemperature = FieldNumber(IDC_NVP_RETURN, m_dReturnTemperature);
    ShowNumber(IDC_NVP_RETURN, "%.1f", m_dReturnTemperature);
    // The flow stays and the spread follows: a return of 40 with a flow of 50 gives a spread of
    // 10.
    m_dSpread = m_dFlowTemperature - m_dReturnTemperature;
    ShowNumber(IDC_NVP_SPREAD, "%.1f", m_dSpread);
}

// The spread as typed; the return follows.
void CNastavVypocetPodl::TakeSpread()
{
    m_dSpread = FieldNumber(IDC_NVP_SPREAD, m_dSpread);
    ShowNumber(IDC_NVP_SPREAD, "%.1f", m_dSpread);
    m_dReturnTemperature = m_dFlowTemperature - m_dSpread;
    ShowNumber(IDC_NVP_RETURN, "%.1f", m_dReturnTemperature);
}

// What the temperature edits hold when OK comes with Enter from an edit never left: each text
// that differs from what its edit showed is taken as leaving the edit takes it.
void CNastavVypocetPodl::TakeTypedTemperatures()
{
    // An edit counts as typed when its text differs from the "%.1f" text of its member; the flow
    // is taken first so that a typed return or spread uses the new flow, and a typed return wins
    // over a typed spread.
    const auto typed = [this](int id, double shown) { return FieldText(*this, id) != WriteNumber("%.1f", shown); };
    if (typed(IDC_NVP_FLOW, m_dFlowTemperature))
        TakeFlow();
    if (typed(IDC_NVP_RETURN, m_dReturnTemperature))
        TakeReturn();
    else if (typed(IDC_NVP_SPREAD, m_dSpread))
        TakeSpread();
}

// Returns 1 when ValidateFloorTemperatures changed something and 0 otherwise; on a change all
// three members and edits get the corrected values, and the focus goes to the flow edit for a flow
// correction and to the spread edit otherwise.
int CNastavVypocetPodl::ValidateTemperatures()
{
    FloorTemperatures t{m_dFlowTemperature, m_dReturnTemperature, m_dSpread};
    const TemperatureCorrection correction =
        ValidateFloorTemperatures(t, AppSettings::Get().HighestRoomTemperature);
    if (correction == TemperatureCorrection::None)
        return 0;
    m_dFlowTemperature = t.flow;
    m_dReturnTemperature = t.ret;
    m_dSpread = t.spread;
    ShowNumber(IDC_NVP_FLOW, "%.1f", m_dFlowTemperature);
    ShowNumber(IDC_NVP_RETURN, "%.1f", m_dReturnTemperature);
    ShowNumber(IDC_NVP_SPREAD, "%.1f", m_dSpread);
    FocusTemperature(correction == TemperatureCorrection::Flow ? IDC_NVP_FLOW : IDC_NVP_SPREAD);
    return 1;
}

// The focus on this temperature edit, or on the first of them the user can change.
void CNastavVypocetPodl::FocusTemperature(int id)
{
    // The asked edit is tried first, then flow, spread and return; missing or disabled edits are
    // skipped, and when all are disabled the focus does not move.
    for (int candidate : {id, int(IDC_NVP_FLOW), int(IDC_NVP_SPREAD), int(IDC_NVP_RETURN)})
        if (CWnd* edit = GetDlgItem(candidate); edit && edit->IsWindowEnabled())
        {
            GotoDlgCtrl(edit);
            return;
        }
}

// A refused OK says why.
void CNastavVypocetPodl::Tell(const CString& text)
{
    MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// Checks the four limit edits against their stored ranges; a text that is not a number is not
// refused here, while the first value out of range gets a message with the typed text, the field
// name and the range, takes the focus and returns false.
bool CNastavVypocetPodl::LimitsWithinRanges()
{
    const struct
    {
        int id;
        const char* field;
        const StoredRange& range;
    } limits[] = {
        {IDC_NVP_MAX_LENGTH, "max. délka okruhu [m]", SettingRanges::MaxDelkaOkruhu},
        {IDC_NVP_MAX_PRESSURE_LOSS, "max. ztráta tlaku v potrubí okruhu [Pa]", SettingRanges::MaxTlakZtrata},
        {IDC_NVP_RETURN_TO_ROOM, "Rozdíl teplot vracené TnLa a Ti [K]", SettingRanges::ZakladSigma},
        {IDC_NVP_MIN_DIFFERENCE, "minimální přijatelný rozdíl teplot TnLa [K]", SettingRanges::MinDifSigma},
    };
    for (const auto& limit : limits)
    {
        const CString typed = FieldText(*this, limit.id);
        const std::optional<double> value = ReadTypedNumber(typed);
        if (!value || IsWithin(*value, limit.range))
            continue;
        CString text;
        text.Format(Loaded(IDS_NVP_OUT_OF_RANGE), typed.GetString(), limit.field,
                    OutsideRangeText(limit.range).GetString());
        Tell(text);
        GotoDlgCtrl(GetDlgItem(limit.id));
        return false;
    }
    return true;
}

void CNastavVypocetPodl::SetSystemType(int type)
{
    m_nSystemType = type;
    CheckSystemTypeRadio();
}

void CNastavVypocetPodl::CheckSystemTypeRadio()
{
    int radio = 0;
    // System types 1 and 11 share radio A; any type other than 1, 11, 2 or 3 leaves all three
    // radios unchecked.
    if (m_nSystemType == 1 || m_nSystemType == 11)
        radio = IDC_NVP_TYPE_A;
    else if (m_nSystemType == 2)
        radio = IDC_NVP_TYPE_B;
    else if (m_nSystemType == 3)
        radio = IDC_NVP_TYPE_C;
    if (radio)
        CheckRadioButton(IDC_NVP_TYPE_A, IDC_NVP_TYPE_C, radio);
    else
        for (int id : {IDC_NVP_TYPE_A, IDC_NVP_TYPE_B, IDC_NVP_TYPE_C})
            CheckDlgButton(id, BST_UNCHECKED);
}

void CNastavVypocetPodl::SetupSeriesGrid()
{
    m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(AppSettings::Get().Colours[2]);
    m_grid.SetGridLineColor(kGridLines);
    // The row images are 13 pixels wide with the mask colour transparent; the use switch in column
    // 0 is the image of each row, read back in OnOK.
    m_imageList.Create(IDB_ROZTECE_UZIT, 13, 1, kImageMask);
    m_grid.SetImageList(&m_imageList);
    m_grid.SetColumnCount(kSeriesColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    for (int column = 0; column < kSeriesColumns; ++column)
    {
        CString heading;
        heading.LoadString(IDS_SERIES_USE + UINT(column));
        m_grid.SetItemText(0, column, heading);
        // Every heading but the last is right-aligned; the last column is widened by
        // ExpandLastColumn to fill the grid.
        if (column < kSeriesColumns - 1)
            m_grid.SetItemFormat(0, column, DT_RIGHT);
    }
    m_grid.AutoSizeColumns();
    m_grid.ExpandLastColumn();
    m_grid.EnableSelection(FALSE);
}

void CNastavVypocetPodl::FillSeriesGrid()
{
    for (CRoztece* series : m_series)
    {
        if (!series)
            continue;
        // Each series refreshes its flags for the current system code and minimum spacing before
        // it writes its own row.
        series->UpdateFlags(m_strSystemCode, m_dMinimumSpacing);
        const int row = m_grid.AppendRow("", -1);
        series->FillGridRow(row, &m_grid);
    }
}

void CNastavVypocetPodl::FillMakerCombo()
{
    m_comboMaker.ResetContent();
    const FloorSystemMakers makers = ListFloorSystemMakers(MakerOfCode(m_strPipeCode));
    for (const CString& name : makers.names)
        m_comboMaker.AddString(name);
    // The maker of the pipe code picks the selection; when the list has no current maker, the
    // earlier index stays selected.
    if (makers.current >= 0)
        m_nMakerIndex = makers.current;
    m_comboMaker.SetCurSel(m_nMakerIndex);
}

void CNastavVypocetPodl::OnSelchangeMaker()
{
    m_nMakerIndex = m_comboMaker.GetCurSel();
    // With nothing selected the pipe and system combos are left as they were.
    if (m_nMakerIndex < 0)
        return;
    m_comboMaker.GetLBText(m_nMakerIndex, m_strMakerName);
    FillPipeCombo();
    FillSystemCombo();
}

// Lists the catalogue items with the given item numbers for the chosen maker; returns -1, leaving
// the combo empty, when there is no catalogue or its file is missing, and otherwise the item
// count, selecting the item that matches the code's last four digits or nothing.
int CNastavVypocetPodl::FillProductCombo(CComboBox& combo, const CString& code, const char* itemNumbers)
{
    combo.ResetContent();
    m_strMakerCatalogue = FindMakerCatalogue(m_strMakerName);
    if (m_strMakerCatalogue.IsEmpty() || !FileOps::Exists(m_strMakerCatalogue.GetString()))
        return -1;
    const int current = ItemOfCode(code);
    int chosen = -1;
    const std::vector<CatalogueChoice> items = CatalogueItems(m_strMakerCatalogue, itemNumbers);
    for (const CatalogueChoice& item : items)
    {
        const int index = combo.AddString(item.text);
        if (item.item == current)
            chosen = index;
    }
    combo.SetCurSel(chosen);
    return int(items.size());
}

int CNastavVypocetPodl::FillPipeCombo()
{
    return FillProductCombo(m_comboPipe, m_strPipeCode, "4,7,9");
}

int CNastavVypocetPodl::FillSystemCombo()
{
    return FillProductCombo(m_comboSystem, m_strSystemCode, "14,15,72");
}

// The previous code is kept when nothing is selected or when the selected text gives no product
// code.
CString CNastavVypocetPodl::ChosenCode(const CComboBox& combo, const CString& previous) const
{
    const int chosen = combo.GetCurSel();
    if (chosen < 0)
        return previous;
    CString text;
    combo.GetLBText(chosen, text);
    const CString code = ProductCodeFromItem(text, m_strMakerCatalogue);
    return code.IsEmpty() ? previous : code;
}

void CNastavVypocetPodl::OnSelchangeSystem()
{
    m_strSystemCode = ChosenCode(m_comboSystem, m_strSystemCode);
    // A new system changes the minimum spacing, so the data rows are rebuilt and each series'
    // flags follow it.
    m_dMinimumSpacing = MinimumSpacingForSystem(m_strSystemCode);
    m_grid.DeleteNonFixedRows();
    FillSeriesGrid();
}

void CNastavVypocetPodl::OnBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int row = notify->iRow;
    const int index = row - 1;
    // Editing is allowed only in column 0 of a data row whose series exists and has m_nSystem0072
    // set, with row 1 matching series 0; a result of -1 refuses the edit.
    const bool allowed = row >= 1 && row < m_grid.GetRowCount() && notify->iColumn == 0 &&
                         index < int(m_series.size()) && m_series[std::size_t(index)] &&
                         m_series[std::size_t(index)]->m_nSystem0072;
    *pResult = allowed ? 0 : -1;
}

void CNastavVypocetPodl::OnEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    // After an edit the focus and the selection go back to column 0 of the edited row.
    m_grid.SetFocusCell(notify->iRow, 0);
    m_grid.SetSelectedRange(notify->iRow, 0, notify->iRow, 0);
    *pResult = 0;
}

void CNastavVypocetPodl::OnOK()
{
    // Under the lock the temperatures are shown only: they are neither taken nor the user's to
    // change here, so they refuse nothing.
    if (!m_bTemperatureLock)
    {
        // Values typed and confirmed with Enter are taken first, so they are validated like values
        // whose edit was left.
        TakeTypedTemperatures();
        if (ValidateTemperatures())
        {
            CString text;
            text.Format(Loaded(IDS_NVP_TEMPERATURES_CORRECTED), WriteNumber("%.1f", m_dFlowTemperature).GetString(),
                        WriteNumber("%.1f", m_dReturnTemperature).GetString(), WriteNumber("%.1f", m_dSpread).GetString());
            Tell(text);
            return;
        }
        // The spread's size is checked both ways: flow 40 and return 38.5 give 1.5, refused when
        // the least allowed is 2.
        const double least = AppSettings::Get().MinimSigmaPodl;
        if (std::fabs(m_dFlowTemperature - m_dReturnTemperature) < least)
        {
            CString text;
            text.Format(Loaded(IDS_NVP_SPREAD_TOO_SMALL), WriteNumber("%.1f", least).GetString());
            Tell(text);
            FocusTemperature(IDC_NVP_SPREAD);
            return;
        }
    }
    if (!LimitsWithinRanges())
        return;
    // The switches of the grid become the series' use only when one of them is used: a refused
    // OK leaves the series as they were.
    std::vector<int> use(m_series.size(), 0);
    bool anyUsed = false;
    for (std::size_t i = 0; i < m_series.size(); ++i)
    {
        // Data row i + 1 holds series i because row 0 is the heading; an even image index counts
        // as used, so image 0 means used and image 1 means not.
        use[i] = m_grid.GetItemImage(int(i) + 1, 0) % 2 == 0 ? 1 : 0;
        anyUsed = anyUsed || (m_series[i] && use[i]);
    }
    if (!anyUsed)
    {
        CString text;
        text.LoadString(IDS_NO_PIPE_SPACING);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    for (std::size_t i = 0; i < m_series.size(); ++i)
        if (m_series[i])
            m_series[i]->m_nUse = use[i];
    m_strPipeCode = ChosenCode(m_comboPipe, m_strPipeCode);
    m_strSystemCode = ChosenCode(m_comboSystem, m_strSystemCode);
    // The minimum spacing setting is written as text only here, after every check has passed.
    AppSettings::Get().MinimRoztec = MinimumSpacingText(m_dMinimumSpacing);
    CDialog::OnOK();
}

void CNastavVypocetPodl::OnDestroy()
{
    CDialog::OnDestroy();
    // The image list is detached from the grid before it is deleted, so the grid keeps no pointer
    // to a freed list.
    m_grid.SetImageList(nullptr);
    m_imageList.DeleteImageList();
}
