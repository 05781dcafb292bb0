/*
 * A dialog that builds a material bill from the floor or wall design grid it is given. It reads
 * circuit rows from that grid by column heading and totals them. For floor bills it asks for
 * equipment first; it then reads the catalogue and fills its own grid with one line per bill item,
 * merges duplicates and shows totals. m_lines is indexed by grid row minus one, because row 0 is
 * the fixed heading. Only quantities can be edited, and each edit recomputes its line and the
 * totals. OK stores the bill sheet and marks the project modified.
 */
#include "floorwall/dialogs/CBilanceMatPodlah.h"

#include "common/AppSettings.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/dialogs/CDotazVybaveni.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "hydraulics/NumberReading.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WaitCursor.h"

namespace
{
constexpr UINT kHeadingFormat = 37; // centred, vertically centred, one line

// The grid column whose heading is the text (blanks around either ignored); -1 when none.
int ColumnOf(const CGridCtrl& grid, const CString& heading)
{
    // Both headings are trimmed, and the first column that matches wins.
    CString wanted = heading;
    wanted.Trim();
    for (int col = 0; col < grid.GetColumnCount(); ++col)
    {
        CString text = grid.GetItemText(0, col);
        if (text.Trim() == wanted)
            return col;
    }
    return -1;
}

double NumberAt(const CGridCtrl& grid, int row, int col)
{
    // A missing column (-1) reads as 0.
    return col < 0 ? 0.0 : ReadNumber(grid.GetItemText(row, col));
}
} // namespace

BEGIN_MESSAGE_MAP(CBilanceMatPodlah, CDialog)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_BM_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_BM_GRID, OnEndEdit)
END_MESSAGE_MAP()

CBilanceMatPodlah::CBilanceMatPodlah(CWnd* pParent) : CDialog(IDD_BILANCE_MAT, pParent) {}

CString CBilanceMatPodlah::Language() const
{
    return AppSettings::Get().Language;
}

std::vector<BillCircuitRow> CBilanceMatPodlah::ReadDesignRows() const
{
    std::vector<BillCircuitRow> rows;
    // Without a design grid the bill has no circuit rows.
    if (!m_pDesignGrid)
        return rows;
    const CGridCtrl& grid = *m_pDesignGrid;
    // Wall and floor design grids name their area, loop and supply columns differently.
    const bool wall = m_nDesignKind == kBillWall;
    const int area = ColumnOf(grid, wall ? "Plocha okr." : "plocha c.[m2]");
    const int loop = ColumnOf(grid, wall ? "Délka trubky" : "L okruh [m]");
    const int supply = ColumnOf(grid, wall ? "přívod [m]" : "L přívod [m]");
    const int output = ColumnOf(grid, "Qokruh");
    const int other = ColumnOf(grid, "V.zdroj [W]");
    const int missing = ColumnOf(grid, "Chybí [W]");
    const int segments = ColumnOf(grid, "Počet segm.");
    const int manifold = ColumnOf(grid, "Rozdělovač");
    const int buildUp = ColumnOf(grid, "Skladba");
    // Each non-fixed row of the design grid becomes one circuit, and fields whose column is
    // missing stay 0.
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
    {
        BillCircuitRow circuit;
        circuit.area = NumberAt(grid, row, area);
        circuit.loopLength = NumberAt(grid, row, loop);
        circuit.supplyLength = NumberAt(grid, row, supply);
        // Output, other sources, missing power and build-up are read only for floor grids;
        // segments are read only for wall grids.
        if (!wall)
        {
            circuit.output = NumberAt(grid, row, output);
            circuit.otherSources = NumberAt(grid, row, other);
            circuit.missing = NumberAt(grid, row, missing);
            if (buildUp >= 0)
                circuit.buildUpKey = grid.GetItemText(row, buildUp);
        }
        else if (segments >= 0)
            circuit.segments = ReadInteger(grid.GetItemText(row, segments));
        if (manifold >= 0)
            circuit.manifold = ReadInteger(grid.GetItemText(row, manifold));
        rows.push_back(circuit);
    }
    return rows;
}

void CBilanceMatPodlah::SetupGrid()
{
    // The grid starts with one fixed heading row and a fixed first column "Pořadí"; each
    // InsertColumn call with -1 appends a column after it.
    m_grid.SetColumnCount(1);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetItemText(0, 0, "Pořadí");
    m_grid.SetItemFormat(0, 0, kHeadingFormat);
    for (const char* heading :
         {"Kód položky", "Položka", "Popis položky", "Typ", "Název", "Mj", "Množství", "Cena", "Celk. cena"})
        m_grid.InsertColumn(heading, kHeadingFormat, -1);
    m_grid.SetEditable(TRUE);
    m_grid.ResetSelectedRange();
    m_grid.SetRowSelectMode(TRUE);
}

void CBilanceMatPodlah::DetectFloorSystem()
{
    const AppSettings& settings = AppSettings::Get();
    // A pipe item already set (1 or more) is kept; otherwise it is looked up from the catalogue
    // code.
    m_nFloorSystemItem = ::DetectFloorSystem(ReadDesignRows(), settings.PathData, settings.KodSysPodl);
    if (m_nPipeItem < 1)
        m_nPipeItem = ItemNumberOfCode(settings.KodTopTrub);
}

void CBilanceMatPodlah::ShowLine(int row)
{
    // Grid row r maps to m_lines[r - 1]. A line that was not found leaves the row's cells
    // untouched.
    const BillLine& line = m_lines[std::size_t(row - 1)];
    if (!line.found)
        return;
    m_grid.SetItemText(row, ColQuantity, WriteNumber("%.0f", line.quantity));
    // A line whose catalogue price is broken shows the broken cell in its price and no value.
    const bool priced = line.Priced();
    // A broken price shows its cell text in the price column and leaves the value empty.
    m_grid.SetItemText(row, ColPrice, priced ? PriceText(line.price, Language()) : line.brokenPrice);
    m_grid.SetItemText(row, ColValue, priced ? PriceText(line.price * line.quantity, Language()) : CString());
    for (int col : {ColQuantity, ColPrice, ColValue})
        m_grid.SetItemFormat(row, col, DT_RIGHT);
}

void CBilanceMatPodlah::AddCatalogueItem(int row, int item, double quantity)
{
    // m_lines grows to cover the row, so lines stay aligned with grid rows.
    const std::size_t index = std::size_t(row - 1);
    if (m_lines.size() <= index)
        m_lines.resize(index + 1);
    BillLine& line = m_lines[index];
    line = MakeBillLine({item, quantity}, m_catalogue);
    // Without a catalogue the line is recorded, but the grid row keeps only the number given by
    // InsertRow.
    if (!m_bCatalogueRead)
        return;
    CString code;
    // Item 12 gives "0012" after the dash.
    code.Format("%04d-%04d", kBillMaker, item);
    m_grid.SetItemText(row, ColCode, code);
    if (const CatalogueItem* entry = m_catalogue.Find(item))
    {
        m_grid.SetItemText(row, ColPolozka, entry->polozka);
        m_grid.SetItemText(row, ColTyp, entry->typ);
        m_grid.SetItemText(row, ColNazev, entry->nazev);
        m_grid.SetItemText(row, ColMj, entry->mj);
    }
    ShowLine(row);
    m_grid.SetItemText(row, ColHeading, m_catalogue.GroupHeading(item));
    m_grid.RedrawRow(row);
}

int CBilanceMatPodlah::AddItems(const BillList& list)
{
    // A stopped list ends the dialog before any row is added. The return of 1 tells OnInitDialog
    // to stop.
    if (list.Stopped())
    {
        m_nStopManifold = list.stopManifold;
        m_nStopCount = list.stopCount;
        EndDialog(kBillStopped);
        return 1;
    }
    m_nCircuits = list.circuits;
    m_nManifolds = list.manifolds;
    for (const BillItem& item : list.items)
    {
        CString number;
        // The number comes from the current row count: with only the heading row the count is 1,
        // so the first inserted row reads "001".
        number.Format("%03d", m_grid.GetRowCount());
        const int row = m_grid.InsertRow(number);
        AddCatalogueItem(row, item.item, item.quantity);
        if (item.marked)
            for (int col = ColCode; col <= ColValue; ++col)
                m_grid.SetItemBkColour(row, col, m_crMarked);
    }
    m_grid.AutoSizeColumns();
    return 0;
}

int CBilanceMatPodlah::BuildFloorBill()
{
    DetectFloorSystem();
    const std::vector<BillCircuitRow> rows = ReadDesignRows();
    m_totals = SumFloorCircuits(rows);

    CDotazVybaveni question;
    // A station is offered only when the pipe item is 4.
    question.m_nOfferStation = m_nPipeItem == 4 ? 1 : 0;
    // Cancelling the question ends the whole bill dialog.
    if (question.DoModal() != IDOK)
    {
        EndDialog(IDCANCEL);
        return 1;
    }
    CWaitCursor wait;
    EquipmentChoice choice;
    choice.stationKind = question.m_nStationKind;
    choice.mixingSets = question.m_bMixingSets != 0;
    choice.mixingSetCount = question.m_nCount;
    m_nMixingSets = question.m_bMixingSets;

    // Whether the catalogue was read is kept, because AddCatalogueItem fills row texts only when
    // it was.
    m_bCatalogueRead = ReadBillCatalogue(BillCataloguePath(AppSettings::Get().PathList), m_catalogue);
    const BillList list =
        FloorBillItems(m_totals, m_nPipeItem, m_nFloorSystemItem, choice, m_catalogue.MarkedItems("PPPPP"));
    return AddItems(list);
}

int CBilanceMatPodlah::BuildWallBill()
{
    m_totals = SumWallCircuits(ReadDesignRows());
    m_bCatalogueRead = ReadBillCatalogue(BillCataloguePath(AppSettings::Get().PathList), m_catalogue);
    const BillList list = WallBillItems(m_totals, m_catalogue.MarkedItems("SSSSS"));
    // The segment count is kept from the totals of the wall circuits.
    m_nSegments = m_totals.segments;
    return AddItems(list);
}

void CBilanceMatPodlah::MergeDuplicateItems()
{
    // Merged lines are hidden, not removed: the row becomes read-only with zero height, so m_lines
    // and grid rows stay aligned.
    for (int index : ::MergeDuplicateItems(m_lines))
    {
        const int row = index + 1;
        ShowLine(row);
        if (m_lines[std::size_t(index)].hidden)
        {
            m_grid.SetItemState(row, ColQuantity, m_grid.GetItemState(row, ColQuantity) | GVIS_READONLY);
            m_grid.SetRowHeight(row, 0);
        }
        m_grid.RedrawRow(row);
    }
    m_grid.AutoSizeColumns();
    m_grid.Refresh();
}

void CBilanceMatPodlah::RecalculateRow(int row)
{
    // Row 0 and rows beyond m_lines are ignored.
    if (row < 1 || std::size_t(row) > m_lines.size())
        return;
    BillLine& line = m_lines[std::size_t(row - 1)];
    // A text that is not wholly one number keeps the quantity as it was.
    line.quantity = BillQuantity(ReadTypedNumber(m_grid.GetItemText(row, ColQuantity)).value_or(line.quantity));
    if (line.found)
        ShowLine(row);
    else
        m_grid.SetItemText(row, ColQuantity, WriteNumber("%.0f", line.quantity));
    m_grid.AutoSizeColumns();
    m_grid.RedrawRow(row);
    m_grid.Refresh();
}

void CBilanceMatPodlah::UpdateTotals()
{
    double total = 0.0;
    // The total is summed from the value texts shown in the grid.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        total += PriceOfText(m_grid.GetItemText(row, ColValue));
    const BillSummary summary = SummariseBill(total, m_totals, m_nDesignKind, Language());
    SetDlgItemText(IDC_BM_TOTAL, summary.total);
    // The per-area and per-watt figures exist only for floor bills. An empty figure leaves its
    // field as it was.
    if (m_nDesignKind != kBillFloor)
        return;
    if (!summary.perSquareMetre.IsEmpty())
        SetDlgItemText(IDC_BM_PER_AREA, summary.perSquareMetre);
    if (!summary.perWatt.IsEmpty())
        SetDlgItemText(IDC_BM_PER_WATT, summary.perWatt);
}

CString CBilanceMatPodlah::ChangedQuantitiesText() const
{
    // Quantities are summed per code, so split or duplicate rows compare as one. emplace keeps the
    // first row's name, which is its type or, without one, its name.
    std::map<std::string, double> now;
    std::map<std::string, CString> names;
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
    {
        const std::string code = m_grid.GetItemText(row, ColCode).str();
        if (code.empty())
            continue;
        now[code] += ReadNumber(m_grid.GetItemText(row, ColQuantity));
        const CString typ = m_grid.GetItemText(row, ColTyp);
        names.emplace(code, typ.IsEmpty() ? m_grid.GetItemText(row, ColNazev) : typ);
    }
    // Quantities are compared against the bill the project kept before this dialog opened.
    const std::vector<CString> changed = ChangedBillQuantities(m_keptQuantities, now, names);
    if (changed.empty())
        return CString();
    CString text;
    text.LoadString(IDS_BILL_CHANGED_QUANTITIES);
    for (const CString& line : changed)
        text += "\n" + line;
    return text;
}

void CBilanceMatPodlah::ShowEditHint()
{
    CString text;
    text.LoadString(IDS_BILL_EDIT_HINT);
    CString part;
    // The mixing hint is added only for a floor bill with mixing sets.
    if (m_nDesignKind == kBillFloor && m_nMixingSets)
    {
        part.LoadString(IDS_BILL_MIXING_HINT);
        text += part;
    }
    part.LoadString(IDS_BILL_SEPARATE_HINT);
    text += part;
    text += ChangedQuantitiesText();
    MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONINFORMATION);
}

BOOL CBilanceMatPodlah::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // The bill the project keeps, before this one replaces it: what it held is not lost unseen.
    m_keptQuantities = KeptBillQuantities(m_nDesignKind);
    // The grid takes the placeholder control's place in the dialog.
    ReplacePlaceholderByGrid(*this, IDC_BM_GRID, m_grid);
    m_grid.BringWindowToTop();
    SetupGrid();
    if (m_nDesignKind == kBillFloor)
    {
        // A nonzero result means the dialog has already ended.
        if (BuildFloorBill())
            return TRUE;
        MergeDuplicateItems();
        // The total of 0 is passed only to get the average spacing text.
        const BillSummary summary = SummariseBill(0.0, m_totals, kBillFloor, Language());
        SetDlgItemText(IDC_BM_SPACING, summary.averageSpacing);
        UpdateTotals();
        // The dialog is shown before the messages that follow, so they appear with the bill
        // visible.
        ShowWindow(SW_SHOW);
        NameStoredNumberFaults(GetSafeHwnd()); // catalogue prices that are no number
        ShowEditHint();
    }
    else if (m_nDesignKind == kBillWall)
    {
        if (BuildWallBill())
            return TRUE;
        MergeDuplicateItems();
        UpdateTotals();
        ShowWindow(SW_SHOW);
        // Wall bills have no per-watt, per-area or spacing figures, so these fields are hidden.
        for (int id : {IDC_BM_PER_WATT, IDC_BM_PER_WATT_LABEL, IDC_BM_PER_AREA, IDC_BM_PER_AREA_LABEL, IDC_BM_SPACING,
                       IDC_BM_SPACING_LABEL})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        NameStoredNumberFaults(GetSafeHwnd()); // catalogue prices that are no number
        ShowEditHint();
    }
    return TRUE;
}

void CBilanceMatPodlah::OnBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    // Only quantity cells below the heading can be edited; a result of -1 refuses the edit.
    const bool editable = notify->iRow >= 1 && notify->iColumn == ColQuantity;
    *pResult = editable ? 0 : -1;
    if (!editable)
        return;
    // The edited cell becomes the focus and the only selection.
    m_grid.SetFocusCell(notify->iRow, notify->iColumn);
    m_grid.SetSelectedRange(notify->iRow, notify->iColumn, notify->iRow, notify->iColumn);
}

void CBilanceMatPodlah::OnEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    // The end of an edit in any other column is ignored.
    if (notify->iColumn != ColQuantity)
        return;
    RecalculateRow(notify->iRow);
    UpdateTotals();
}

int CBilanceMatPodlah::WriteBillSheet()
{
    std::vector<BillSheetRow> rows;
    // Rows are taken from the grid texts, including rows hidden by merging.
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        rows.push_back({m_grid.GetItemText(row, ColQuantity), m_grid.GetItemText(row, ColCode),
                        m_grid.GetItemText(row, ColPolozka), m_grid.GetItemText(row, ColTyp),
                        m_grid.GetItemText(row, ColNazev), m_grid.GetItemText(row, ColMj),
                        m_grid.GetItemText(row, ColPrice), m_grid.GetItemText(row, ColValue)});
    return ::WriteBillSheet(m_nDesignKind, rows, Language(), m_strDesignBasis);
}

// The bill is stored first; one that could not be stored keeps the dialog open, a stored one
// changes the project.
void CBilanceMatPodlah::OnOK()
{
    // The return value is nonzero when the bill sheet was not written.
    if (WriteBillSheet() != 0)
        return;
    AppSettings& settings = AppSettings::Get();
    settings.Modified[AppSettings::General] = 1;
    // The flag for the bill's own area is set along with the general flag.
    settings.Modified[m_nDesignKind == kBillWall ? AppSettings::WallArea : AppSettings::FloorArea] = 1;
    EndDialog(IDOK);
}
