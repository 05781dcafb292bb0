/*
 * Shows the calculation results held in ProjectModel as a list of rooms with the project totals,
 * and on save writes them as rows of the results sheet in the current project workbook.
 * OnInitDialog builds columns, rows and totals in that order. OnSave asks before replacing a sheet
 * that already holds a design. WriteSheet then writes one building row and one row per list item,
 * reading the texts back from the list's columns. The wall-heating areas come from the InputSheet
 * given to the constructor, or from the workbook read again.
 */
#include "heatloss/dialogs/CVysledky.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "heatloss/InputSheet.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/WallHeatingArea.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageMap.h"

namespace
{

const char* const kSheet = "SeznamM$";

struct Column
{
    int width; // pixels; 0 for the columns hidden until dragged open
    int format;
};

// One entry per list column. The two zero widths mark columns 4 and 13, which are inserted at the
// widths below and then collapsed to 0.
constexpr Column kColumnLayout[CVysledky::kColumns] = {
    {44, LVCFMT_RIGHT}, {46, LVCFMT_LEFT},  {60, LVCFMT_LEFT},  {44, LVCFMT_RIGHT}, {0, LVCFMT_RIGHT},
    {65, LVCFMT_RIGHT}, {79, LVCFMT_RIGHT}, {78, LVCFMT_RIGHT}, {81, LVCFMT_RIGHT}, {48, LVCFMT_RIGHT},
    {64, LVCFMT_RIGHT}, {70, LVCFMT_RIGHT}, {57, LVCFMT_RIGHT}, {0, LVCFMT_RIGHT}};
// Widths of the hidden columns as inserted.
constexpr int kSurfaceWidth = 71;
constexpr int kFloorTemperatureWidth = 81;

// Formats one number with a printf-style format; every numeric cell goes through it.
CString Text(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Column names of the results sheet, exactly as the string table holds them.
enum SheetColumn : UINT
{
    NumberColumn = 61641,
    NameColumn = 61642,
    TemperatureColumn = 61643,
    FloorSystemColumn = 61885,
    SystemColumn = 61886,
    AreaColumn = 61887,
    UsedAreaColumn = 61889,
    LossColumn = 61918,
    FormatColumn = 61919,
    PressureDropColumn = 61963,
    FloorShareColumn = 62121,
    AvailableAreaColumn = 62127,
    RecordTypeColumn = 62129,
    WallHeatingColumn = 62132,
    NoText = 61489
};

// The target column is found by the name loaded for its id, so the sheet's headings must equal
// those strings.
void Set(CData& data, UINT column, const CString& value)
{
    data.SetStringValue(Loaded(column), value, -1, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CVysledky, CDialog)
    ON_BN_CLICKED(IDC_RESULTS_SAVE, OnSave)
END_MESSAGE_MAP()

CVysledky::CVysledky(CWnd* pParent) : CDialog(IDD_VYSLEDKY, pParent)
{
}

CVysledky::CVysledky(const InputSheet& input, CWnd* pParent) : CDialog(IDD_VYSLEDKY, pParent), m_input(&input)
{
}

CListCtrl& CVysledky::List()
{
    return *static_cast<CListCtrl*>(GetDlgItem(IDC_RESULTS_LIST));
}

BOOL CVysledky::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    InsertColumns();
    List().SetExtendedStyle(0x21); // grid lines, full-row selection
    InsertRooms();
    ShowTotals();
    AppSettings::Get().Modified[AppSettings::General] = 1;
    return TRUE;
}

void CVysledky::InsertColumns()
{
    for (int c = 0; c < kColumns; ++c)
    {
        // Hidden columns are inserted at their own widths and then set to 0 below.
        const int width = c == 4 ? kSurfaceWidth : c == 13 ? kFloorTemperatureWidth : kColumnLayout[c].width;
        // Headings come from consecutive string ids starting at IDS_RESULTS_HEADING_FIRST, one for
        // each column.
        List().InsertColumn(c, Loaded(IDS_RESULTS_HEADING_FIRST + c), kColumnLayout[c].format, width);
        if (kColumnLayout[c].width == 0)
            List().SetColumnWidth(c, 0);
    }
}

void CVysledky::InsertRooms()
{
    const ProjectModel& model = ProjectModel::Instance();
    // Slot 0 is skipped, so list row r−1 holds room r. Column 0 gets its text from InsertItem,
    // which is why the loop below starts at column 1.
    for (int r = 1; r < model.Rooms.count; ++r)
    {
        const RoomTable::Entry& room = model.Rooms[r];
        const HeatLossResults::Room& result = model.Results[r];
        const int row = List().InsertItem(r - 1, Text("%d", r));
        // The specific losses as the calculation left them (it stops on a room without volume,
        // floor or temperature difference), so that the list shows what the reports print.
        const double q = result.perFloorArea;
        // This order must match kColumnLayout and the columns WriteSheet reads back: 1 for number,
        // 2 for name, 3 for Ti, 8 for total and 11 for floor area.
        const CString texts[kColumns] = {
            Text("%d", r),
            room.number,
            room.name,
            Text("%d", room.Ti),
            Text("%8.2f", result.surface),
            Text("%8.2f", result.volume),
            Text("%8.1f", result.transmission),
            Text("%8.1f", result.ventilation),
            Text("%8.1f", result.total),
            Text("%7.2f", result.perVolume),
            Text("%7.2f", result.perVolumeKelvin),
            Text("%8.2f", result.floorArea),
            Text("%7.2f", q),
            Text("%7.1f", FloorSurfaceTemperature(room.Ti, q)),
        };
        for (int c = 1; c < kColumns; ++c)
            List().SetItemText(row, c, texts[c]);
    }
}

void CVysledky::ShowTotals()
{
    const ProjectModel& model = ProjectModel::Instance();
    SetDlgItemText(IDC_RESULTS_INVESTOR, model.Header.investor1);
    SetDlgItemText(IDC_RESULTS_BUILDING, model.Header.building1);
    SetDlgItemText(IDC_RESULTS_VOLUME, Text("%8.1f", model.Totals.volume));
    SetDlgItemText(IDC_RESULTS_LOSS, Text("%8.1f", model.Totals.total));
    // A zero volume shows 0 instead of dividing by it.
    SetDlgItemText(IDC_RESULTS_PER_VOLUME,
                   Text("%8.2f", model.Totals.volume > 0 ? model.Totals.total / model.Totals.volume : 0.0));
}

void CVysledky::OnSave()
{
    if (SheetHoldsDesign())
    {
        // Any answer other than Yes closes the results with IDCANCEL, without writing.
        const int answer = MessageBox(GetSafeHwnd(), Loaded(IDS_RESULTS_SHEET_IN_USE), Loaded(IDS_HLD_CAPTION_QUESTION),
                                      MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES)
        {
            EndDialog(IDCANCEL);
            return;
        }
    }
    // A sheet that could not be stored leaves the results open (the failure was shown).
    if (WriteSheet())
        EndDialog(IDOK);
}

bool CVysledky::SheetHoldsDesign()
{
    CData data;
    // A sheet that does not open counts as holding no design, so saving goes ahead without asking.
    if (OpenWorkbookTable(data, AppSettings::Get().CurrentProjectPath(), kSheet, "") != 0)
        return false;
    const CString column = Loaded(PressureDropColumn);
    bool holds = false;
    // The loop stops at the first row whose stored value is above 0.
    for (int row = 0; row < data.m_nRecordCount && !holds; ++row)
    {
        CString text;
        data.GetCell(column, CData::CellField::Number, text, row, 0);
        holds = ReadStoredText(text).value > 0.0;
    }
    data.CloseTable();
    data.Close();
    return holds;
}

bool CVysledky::WriteSheet()
{
    AppSettings& settings = AppSettings::Get();
    const CString path = settings.CurrentProjectPath();
    BeginWaitCursor();
    // The input sheet once for the areas of every room: the one the calculation read, else read
    // here; a sheet that does not read, or whose values the loader refuses, gives none.
    InputSheet read;
    const InputSheet* input = m_input;
    // The given sheet is used as it is. Otherwise the workbook is read here, and it is used only
    // when both the read and the loader's check return empty texts.
    if (!input && read.ReadWorkbook(path).IsEmpty() && FirstRefusedValue(read).IsEmpty())
        input = &read;
    std::map<std::string, double> areas;
    if (input)
        areas = AvailableWallHeatingAreas(*input, {settings.StenovDoVysky, settings.StenovOdPodlah, settings.StenovVnitRoh,
                                                   settings.StenovVnejRoh, settings.StenovParapet});
    ProjectSheetStore store(kSheet);
    // If Begin fails, the function returns false with the wait cursor ended, so OnSave keeps the
    // dialog open.
    if (!store.Begin())
    {
        EndWaitCursor();
        return false;
    }
    CData& data = store.Table();
    // For the building row, every column first gets a single space; then the name, the format and
    // record type 1 are set.
    data.AddRow();
    for (int c = 0; c < data.m_nColCount; ++c)
        data.SetStringValue(c, " ", -1);
    Set(data, NameColumn, Loaded(IDS_RESULTS_BUILDING_NAME));
    Set(data, FormatColumn, settings.RowFormats[0]);
    Set(data, RecordTypeColumn, "1");
    CListCtrl& list = List();
    // One row per list item, with record type 2. The texts come from the list, so they keep its
    // formatting, such as the leading spaces of "%8.1f".
    for (int i = 0; i < list.GetItemCount(); ++i)
    {
        const CString name = list.GetItemText(i, 2);
        const auto area = areas.find(name.str());
        // A room whose name has no entry among the areas gets 0.00.
        const double available = area != areas.end() ? area->second : 0.0;
        data.AddRow();
        Set(data, NumberColumn, list.GetItemText(i, 1));
        Set(data, NameColumn, name);
        Set(data, TemperatureColumn, list.GetItemText(i, 3));
        Set(data, LossColumn, list.GetItemText(i, 8));
        // The total loss is written to both the loss and the floor-share columns, and the floor
        // area to both area columns.
        Set(data, FloorShareColumn, list.GetItemText(i, 8));
        Set(data, AreaColumn, list.GetItemText(i, 11));
        Set(data, UsedAreaColumn, list.GetItemText(i, 11));
        Set(data, FloorSystemColumn, settings.KodSysPodl);
        Set(data, SystemColumn, "1");
        Set(data, RecordTypeColumn, "2");
        Set(data, WallHeatingColumn, Loaded(NoText));
        Set(data, FormatColumn, settings.RowFormats[1]);
        Set(data, AvailableAreaColumn, Text("%.2f", available));
    }
    // Put's result decides whether OnSave closes the dialog.
    const bool stored = store.Put();
    EndWaitCursor();
    return stored;
}
