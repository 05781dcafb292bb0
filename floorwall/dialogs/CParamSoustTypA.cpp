/*
 * Shows and edits one room's type-A values held in m_values, with each edit field bound by the
 * Fields table to one value, a number format and a tooltip. Leaving a field stores its number,
 * lets DeriveTypeAValues recompute the dependent values and rewrites every field. The two combo
 * boxes copy either a covering's values from the catalogue sheet or a whole build-up's layers into
 * m_values. OnInitDialog fills both lists, which may overwrite m_values, and then reloads the
 * room's own parameters through the owning sheet when the room already named a build-up. The
 * editor button opens CSkladbaPodlahy, and OnPaint draws a fixed cross-section.
 */
#include "floorwall/dialogs/CParamSoustTypA.h"

#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "datalib/SqlTextLiteral.h"
#include "floorwall/FloorBuildUps.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CSkladbaPodlahy.h"
#include "floorwall/dialogs/CSoustavaTypu.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "hydraulics/NumberReading.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CommonControls.h"

#include <cmath>

namespace
{
constexpr COLORREF kDark = 0x404040;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kBlack = 0x010101;
} // namespace

// Built once on first call and shared by every page. The order of entries is the order in which
// ShowAllValues writes the fields and OnInitDialog adds tooltips; a null tip means that field gets
// no tooltip.
const std::array<CParamSoustTypA::Field, 15>& CParamSoustTypA::Fields()
{
    static const std::array<Field, 15> fields = {{
        {TypeAField::Factor, IDC_TA_FACTOR, "%.3f", "experimentální součinitel [-]"},
        {TypeAField::CoveringConductivity, IDC_TA_COVERING_CONDUCTIVITY, "%.3f", nullptr},
        {TypeAField::InsulationConductivity, IDC_TA_INSULATION_CONDUCTIVITY, "%.3f",
         "tepelná vodivost tepelné izolace [W/m.K]"},
        {TypeAField::ScreedConductivity, IDC_TA_SCREED_CONDUCTIVITY, "%.3f", "tepelná vodivost roznášecí vrstvy [W/m.K]"},
        {TypeAField::SurfaceResistance, IDC_TA_SURFACE_RESISTANCE, "%.3f",
         "přechodový tepelný odpor přestupu na spodní straně stropu [m2.K/W]"},
        {TypeAField::BelowTemperature, IDC_TA_BELOW_TEMPERATURE, "%.1f", "teplota v místnosti pod otopnou podlahou [°C]"},
        {TypeAField::RoomTemperature, IDC_TA_ROOM_TEMPERATURE, "%.1f", "jmenovitá vnitřní teplota místnosti [°C]"},
        {TypeAField::CoveringThickness, IDC_TA_COVERING_THICKNESS, "%.1f", nullptr},
        {TypeAField::ScreedThickness, IDC_TA_SCREED_THICKNESS, "%.1f", "tloušťka vrstvy nad trubkami [mm]"},
        {TypeAField::InsulationThickness, IDC_TA_INSULATION_THICKNESS, "%.1f", "tloušťka tepelné izolace [mm]"},
        {TypeAField::CoveringResistance, IDC_TA_COVERING_RESISTANCE, "%.3f", "tepelný odpor podlahové krytiny [m2.K/W]"},
        {TypeAField::ScreedResistance, IDC_TA_SCREED_RESISTANCE, "%.3f", "tepelný odpor roznášecí vrstvy [m2.K/W]"},
        {TypeAField::CeilingResistance, IDC_TA_CEILING_RESISTANCE, "%.3f", "tepelný odpor stropní konstrukce [m2.K/W]"},
        {TypeAField::PlasterResistance, IDC_TA_PLASTER_RESISTANCE, "%.3f", "tepelný odpor omítky [m2.K/W]"},
        {TypeAField::InsulationResistance, IDC_TA_INSULATION_RESISTANCE, "%.3f", "tepelný odpor tepelné izolace [m2.K/W]"},
    }};
    return fields;
}

BEGIN_MESSAGE_MAP(CParamSoustTypA, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_TA_BUILD_UP_LIST, OnSelchangeBuildUp)
    ON_CBN_SELCHANGE(IDC_TA_COVERING_LIST, OnSelchangeCovering)
    ON_BN_CLICKED(IDC_TA_BUILD_UP_EDITOR, OnBuildUpEditor)
END_MESSAGE_MAP()

CParamSoustTypA::CParamSoustTypA() : CPropertyPage(IDD_PARAM_SOUST_TYP_A) {}

// m_pTips is only created in OnInitDialog, so it is still null for a page whose window was never
// made, and deleting null does nothing.
CParamSoustTypA::~CParamSoustTypA()
{
    delete m_pTips;
}

// The B and C pages are built like the A page, each on its own dialog template.
CParamSoustTypB::CParamSoustTypB() : CPropertyPage(IDD_PARAM_SOUST_TYP_B) {}

CParamSoustTypC::CParamSoustTypC() : CPropertyPage(IDD_PARAM_SOUST_TYP_C) {}

void CParamSoustTypA::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Binds the two combo boxes to the members that the fill and selection handlers below read and
    // write.
    DDX_Control(pDX, IDC_TA_BUILD_UP_LIST, m_buildUps);
    DDX_Control(pDX, IDC_TA_COVERING_LIST, m_coverings);
}

void CParamSoustTypA::ShowAllValues()
{
    // Values may be set before the page's window exists; writing is skipped then, and OnInitDialog
    // shows them when the window is made.
    if (!GetSafeHwnd())
        return;
    for (const Field& field : Fields())
        SetDlgItemText(field.id, WriteNumber(field.format, m_values.Value(field.field)));
}

BOOL CParamSoustTypA::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pTips = new CToolTipCtrl;
    m_pTips->Create(this);
    for (const Field& field : Fields())
        if (field.tip)
            m_pTips->AddTool(GetDlgItem(field.id), field.tip);
    m_pTips->AddTool(GetDlgItem(IDC_TA_SET), "k nastavení tohoto typu soustavy");
    m_pTips->Activate(TRUE);
    // The room's values are shown first, because the list fills below may replace m_values from
    // the catalogue.
    ShowAllValues();
    // Taken before the lists are filled, since selecting a found build-up in FillBuildUpList also
    // sets m_strBuildUpReference.
    const bool hadReference = !m_strBuildUpReference.IsEmpty();
    FillCoveringList();
    FillBuildUpList();
    GetDlgItem(IDC_TA_SET)->ShowWindow(SW_HIDE);
    // The room's own values are shown, not those of the build-up found in the catalogue.
    if (hadReference && m_pSheet && m_pSheet->m_pOwner && m_pSheet->m_pRoom)
        m_pSheet->m_pOwner->LoadSystemParameters(m_pSheet->m_pRoom);
    // Written again so the fields show the values restored by the reload, not those taken from the
    // catalogue.
    ShowAllValues();
    return TRUE;
}

BOOL CParamSoustTypA::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control only sees mouse movement over the fields when each message is passed to
    // it first.
    if (m_pTips)
        m_pTips->RelayEvent(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// Commits the text of one field. For example, typing 45 into the screed thickness stores 45,
// DeriveTypeAValues recomputes from that field, and every field is rewritten, this one as "45.0"
// under its "%.1f" format.
void CParamSoustTypA::FieldLeft(const Field& field)
{
    CString text;
    GetDlgItemText(field.id, text);
    // A text that is not wholly one number gives back the values as they were.
    const std::optional<double> typed = ReadTypedNumber(text);
    if (!typed)
    {
        ShowAllValues();
        return;
    }
    m_values.Value(field.field) = *typed;
    DeriveTypeAValues(m_values, field.field);
    ShowAllValues();
    // The sheet is told only after the new temperature is stored, so it reads the new value.
    if (field.field == TypeAField::RoomTemperature && m_pSheet)
        m_pSheet->OnRoomTemperatureChanged();
}

// Finds the Fields entry of the control that sent the command. Losing focus commits its text;
// gaining focus selects all of it, passing TRUE as the third SetSel argument only for the
// below-temperature field.
BOOL CParamSoustTypA::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const Field& field : Fields())
    {
        if (field.id != id)
            continue;
        if (code == EN_KILLFOCUS)
            FieldLeft(field);
        else if (code == EN_SETFOCUS)
            if (auto* edit = static_cast<CEdit*>(GetDlgItem(id)))
                edit->SetSel(0, -1, field.field == TypeAField::BelowTemperature);
        break;
    }
    // The base handler still runs for every command, field commands included.
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CParamSoustTypA::FillBuildUpList()
{
    const AppSettings& settings = AppSettings::Get();
    std::vector<BuildUpHeader> headers;
    // If the build-ups cannot be read, the list, its selection and m_nBuildUpIndex stay as they
    // were.
    if (!ReadFloorSystemBuildUps(settings.PathData, settings.KodSysPodl, headers))
        return;
    m_nBuildUpIndex = -1;
    m_buildUps.ResetContent();
    for (std::size_t i = 0; i < headers.size(); ++i)
    {
        m_buildUps.AddString(headers[i].name);
        // Where several headers carry the reference key, the last one is selected.
        if (headers[i].key == m_strBuildUpReference)
            m_nBuildUpIndex = int(i);
    }
    // A room of no build-up of the list (an older or imported project) keeps its own layers: none
    // is chosen until the user picks one.
    m_buildUps.SetCurSel(m_nBuildUpIndex);
    // Selecting a found build-up loads its layers into m_values at once.
    if (m_nBuildUpIndex >= 0)
        OnSelchangeBuildUp();
}

// Maps the shown name back to its key. An empty key leaves the reference and values unchanged,
// though m_nBuildUpIndex already follows the selection; if the layers cannot be read, the new
// reference is kept and the values are not touched.
void CParamSoustTypA::OnSelchangeBuildUp()
{
    const int selected = m_buildUps.GetCurSel();
    if (selected < 0)
        return;
    m_nBuildUpIndex = selected;
    CString name;
    m_buildUps.GetLBText(selected, name);
    const CString dataFolder = AppSettings::Get().PathData;
    const CString key = BuildUpKeyOfName(dataFolder, name);
    if (key.IsEmpty())
        return;
    m_strBuildUpReference = key;
    std::vector<BuildUpLayer> layers;
    if (ReadBuildUpLayers(dataFolder, key, layers))
        TakeBuildUpLayers(m_values, LayerValues(layers));
    ShowAllValues();
}

void CParamSoustTypA::FillCoveringList()
{
    std::vector<SheetTexts> rows;
    // Reading fails: the covering list keeps whatever it held.
    if (!ReadSheetRows(CatalogueFile(AppSettings::Get().PathData), kCoveringSheet, CString(), rows))
        return;
    m_coverings.ResetContent();
    int matching = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        m_coverings.AddString(rows[i]["typ krytiny"]);
        // A covering matches by exact equality of its stored resistance with the room's; if
        // several match, the last one is selected.
        if (ReadStoredText(rows[i]["tepelOdpor"]).value == m_values.coveringResistance)
            matching = int(i);
    }
    // No covering of the room's resistance: none is chosen, the room's covering stays.
    m_coverings.SetCurSel(matching);
    // With nothing selected this returns at once, leaving the room's covering values.
    OnSelchangeCovering();
}

void CParamSoustTypA::OnSelchangeCovering()
{
    const int selected = m_coverings.GetCurSel();
    if (selected < 0)
        return;
    CString name;
    m_coverings.GetLBText(selected, name);
    CString sql;
    // The covering name goes through SqlTextLiteral so that it is quoted as text in the query.
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%s", kCoveringSheet, "typ krytiny", SqlTextLiteral(name).GetString());
    std::vector<SheetTexts> rows;
    // Only a single matching row updates the three covering values; none or several leave them as
    // they were.
    if (ReadSheetRows(CatalogueFile(AppSettings::Get().PathData), kCoveringSheet, sql, rows) && rows.size() == 1)
    {
        m_values.coveringThickness = ReadStoredText(rows[0]["vrstva"]).value;
        m_values.coveringConductivity = ReadStoredText(rows[0]["vodivost"]).value;
        m_values.coveringResistance = ReadStoredText(rows[0]["tepelOdpor"]).value;
    }
    ShowAllValues();
}

// The editor opens on the current reference. Only after OK with a build-up chosen are the
// reference replaced and the list refilled, and the refill selects that key and loads its layers.
void CParamSoustTypA::OnBuildUpEditor()
{
    CSkladbaPodlahy editor(this);
    editor.m_strKey = m_strBuildUpReference;
    // Closed without a build-up picked or saved, the room keeps its own layers.
    if (editor.DoModal() != IDOK || !editor.m_bChosen)
        return;
    m_strBuildUpReference = editor.m_strKey;
    FillBuildUpList();
}

void CParamSoustTypA::OnPaint()
{
    CPaintDC dc(this);
    DrawCrossSection(dc);
}

// A fixed schematic of a type-A floor in client pixels: covering, screed with the pipes,
// insulation, ceiling and plaster, with the thickness, spacing and diameter dimensions.
void CParamSoustTypA::DrawCrossSection(CDC& dc)
{
    CPen thin(PS_SOLID, 1, kDark);
    CPen grey(PS_SOLID, 1, kGrey);
    CPen pipe(PS_SOLID, 3, kDark);
    CPen bold(PS_SOLID, 2, kBlack);
    CPen line(PS_SOLID, 1, kBlack);
    CPen dotted(PS_DOT, 1, kBlack);
    CPen* old = dc.SelectObject(&thin);
    dc.SelectStockObject(NULL_BRUSH);
    // The frame 145..326 by 35..266 is the same area as the 181 by 231 hatch image placed at 145,
    // 35.
    dc.Rectangle(145, 35, 326, 266);

    // The hatching goes through an image of its own and onto the page by AND: black strokes on
    // the page's light ground, as inverting strokes would show them.
    CDC hatchDc;
    CBitmap hatch;
    if (hatchDc.CreateCompatibleDC(&dc) && hatch.CreateCompatibleBitmap(&dc, 181, 231))
    {
        CBitmap* oldBitmap = hatchDc.SelectObject(&hatch);
        hatchDc.FillSolidRect(0, 0, 181, 231, 0xFFFFFF);
        CPen* oldPen = hatchDc.SelectObject(&dotted);
        for (int x = 149; x < 325; x += 4) // screed
        {
            // Page coordinates minus 145 and 35 give image coordinates: the first stroke at x 149
            // lands at image x 4.
            hatchDc.MoveTo(x - 145, 40 - 35);
            hatchDc.LineTo(x - 145, 103 - 35);
        }
        hatchDc.SelectObject(&grey);
        // Starting 89 px left of the frame lets diagonals that begin outside it still enter it.
        // Each stroke rises one pixel per pixel from y 254 to y 165, across the ceiling band, and
        // is clipped to x 145..325: for x = 68 it runs from (145, 177) to (157, 165).
        for (int x = 145 - 89; x < 325; x += 12) // ceiling, diagonal
        {
            const int left = std::max(x, 145);
            const int right = std::min(x + 89, 325);
            hatchDc.MoveTo(left - 145, 254 - 35 - (left - x));
            hatchDc.LineTo(right - 145, 254 - 35 - (right - x));
        }
        hatchDc.SelectObject(oldPen);
        // SRCAND keeps the page wherever the image is white and darkens it where a stroke was
        // drawn.
        dc.BitBlt(145, 35, 181, 231, &hatchDc, 0, 0, SRCAND);
        hatchDc.SelectObject(oldBitmap);
    }

    dc.SelectObject(&bold);
    // The bold lines are the layer boundaries that the hatching, wave and plaster fill between.
    for (int y : {35, 39, 105, 166, 255, 265})
    {
        dc.MoveTo(145, y);
        dc.LineTo(325, y);
    }
    // The insulation: a zig-zag of nine waves, its turns rounded.
    dc.SelectObject(&line);
    std::vector<POINT> wave;
    // Each half-wave is 10 px wide, so 180 px hold 18 of them, nine waves. For i = 5 the phase is
    // 0.5, the ramp 0.5, the cosine easing gives 0.5 and y = 107 + 28 = 135; y stays within
    // 107..163, inside the band between 105 and 166.
    const double step = 180.0 / 18.0;
    for (int i = 0; i <= 180; ++i)
    {
        const double x = 145.0 + i;
        const double phase = std::fmod(i / step, 2.0);
        const double ramp = phase < 1.0 ? phase : 2.0 - phase;
        const double rounded = 0.5 - 0.5 * std::cos(ramp * 3.14159265358979);
        wave.push_back({LONG(x), LONG(std::lround(107.0 + rounded * 56.0))});
    }
    dc.Polyline(wave.data(), int(wave.size()));
    // The plaster: short strokes down to a wavy edge.
    for (int n = 1; 145 + n < 325; n += 2)
    {
        dc.MoveTo(145 + n, 256);
        dc.LineTo(145 + n, int(260.0 + 5.0 * std::sin(n * 3.14159265358979 / 6.0)));
    }
    // The pipes and their leaders.
    dc.SelectObject(&pipe);
    // Three pipes 14 px across, centred at y 86 and 60 px apart.
    for (int x : {175, 235, 295})
        dc.Ellipse(x - 7, 79, x + 7, 93);
    dc.SelectObject(&thin);
    // Leaders rise from the first two pipes to y 20, and the dimension at y 25 between them marks
    // the spacing.
    for (int x : {175, 235})
    {
        dc.MoveTo(x, 79);
        dc.LineTo(x, 20);
    }
    // Dimensions: the layers' thicknesses, the spacing and the pipe's diameter.
    dc.MoveTo(335, 39);
    dc.LineTo(335, 166);
    for (int y : {38, 104, 166})
    {
        dc.MoveTo(330, y);
        dc.LineTo(341, y);
    }
    dc.MoveTo(176, 25);
    dc.LineTo(235, 25);
    // The lines at y 78 and 94 bound one pipe, and the arrows at x 338 mark its diameter.
    for (int y : {78, 94})
    {
        dc.MoveTo(288, y);
        dc.LineTo(341, y);
    }
    const POINT arrows[][3] = {{{176, 25}, {182, 22}, {182, 28}}, {{234, 25}, {228, 22}, {228, 28}},
                               {{338, 78}, {335, 72}, {341, 72}}, {{338, 94}, {335, 100}, {341, 100}}};
    CBrush dark(kDark);
    CBrush* oldBrush = dc.SelectObject(&dark);
    for (const auto& arrow : arrows)
        dc.Polygon(arrow, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}
