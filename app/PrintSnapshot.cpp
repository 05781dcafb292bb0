/*
 * Fills a PrintSnapshot from a project workbook with what the reports print: the floor and wall
 * design with its rooms and wall temperatures, the distribution sections flattened and sorted by
 * number, and the bill items with their catalogue chapter headings. Each loader first clears its
 * own part of the snapshot. Each opens its sheets through OpenSheet, which turns error messages
 * off, and records any failure as a text in snapshot.problems instead of stopping the print. The
 * free helpers tell which rooms have floor or wall heating and drop null circuit pointers. The
 * snapshot owns the design and asks it to clear its data when destroyed.
 */
#include "app/PrintSnapshot.h"

#include "app/PrintIds.h"
#include "common/CommonIds.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "common/AppSettings.h"
#include "floorwall/BillOfMaterials.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorDesign.h"
#include "floorwall/WallDesignStore.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProductCatalogue.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/DistributionSheet.h"

#include <algorithm>
#include <map>
#include <optional>

namespace
{
// The resource format takes the name as its single string argument.
CString Problem(UINT textId, const CString& name)
{
    CString format;
    format.LoadString(textId);
    CString text;
    text.Format(format, name.GetString());
    return text;
}

// Opens a sheet of the workbook without any message; false and the problem when it fails.
bool OpenSheet(CData& data, const CString& path, const CString& sheet, const CString& sql,
               std::vector<CString>& problems)
{
    // Message boxes are turned off before Open, so a failure shows only through the return value
    // and the problem text.
    data.m_bShowErrors = 0;
    if (!data.Open(path, "Excel 8.0", 0, 1))
    {
        problems.push_back(Problem(IDS_FILE_PROBLEM, path));
        return false;
    }
    if (!data.OpenTable(sheet, sql, 0))
    {
        // The workbook opened but the sheet did not, so it is closed before returning.
        data.Close();
        problems.push_back(Problem(IDS_TABLE_PROBLEM, sheet));
        return false;
    }
    return true;
}

// Adds the section and then its children, recursively and depth first. Each parent therefore comes
// before its subtree, in tree order.
void AppendSections(const CDimenzUsek& section, std::vector<SizingLine>& lines)
{
    SizingLine line;
    line.number = section.m_nNumber;
    line.level = section.m_nLevel;
    line.code = section.m_strDesignation;
    line.item = section.m_strItem;
    line.designation = section.m_strItemDescription;
    line.flow = section.m_dFlowKgPerH;
    line.pipeLength = section.m_dPipeLength;
    line.insertedResistances = section.m_dInsertedResistances;
    line.sectionLoss = section.m_dSectionLoss;
    line.accumulatedLoss = section.m_dAccumulatedLoss;
    lines.push_back(line);
    for (const auto& child : section.m_children)
        AppendSections(*child, lines);
}
} // namespace

PrintSnapshot::PrintSnapshot() = default;

PrintSnapshot::~PrintSnapshot()
{
    if (design)
        design->ClearData();
}

const std::vector<CMistPodlahVytap*>& PrintSnapshot::Rooms() const
{
    // A static empty list keeps the returned reference valid when no design is loaded.
    static const std::vector<CMistPodlahVytap*> none;
    return design ? design->m_rooms : none;
}

bool HasFloorHeating(const CMistPodlahVytap* room)
{
    return FloorDesign::IsActive(room);
}

bool HasWallHeating(const CMistPodlahVytap* room)
{
    // False for a null room and for a zero wall heating flag.
    return room && room->m_nWallHeating;
}

std::vector<const CTopnyOkruh*> PresentCircuits(const std::vector<CTopnyOkruh*>& circuits)
{
    std::vector<const CTopnyOkruh*> present;
    for (const CTopnyOkruh* circuit : circuits)
        if (circuit)
            present.push_back(circuit);
    return present;
}

void LoadDesign(const CString& workbookPath, PrintSnapshot& snapshot)
{
    // The design is dropped first, so every early return below leaves Rooms() empty.
    snapshot.design.reset();
    // The design's own loader tells the user when a sheet does not open: it runs only once
    // both sheets opened here. The workbook stays open meanwhile, so it is read once.
    CData workbook;
    if (!OpenSheet(workbook, workbookPath, "DataAkce$", "", snapshot.problems))
        return;
    // Reads the stored temperatures from row 0 and keeps the wall supply and return in the
    // snapshot before the design loads.
    const NumberCell temperatures = ReadNumberCell(workbook, WallDesignStore::kTemperatureColumn, 0);
    workbook.CloseTable();
    WallDesign::Temperatures wall;
    WallDesignStore::ReadStoredTemperatures(temperatures, wall);
    snapshot.wallSupply = wall.supply;
    snapshot.wallReturn = wall.ret;
    // SeznamM$ is only checked for whether it opens; the loader reads it itself.
    if (!workbook.OpenTable("SeznamM$", "", 0))
    {
        workbook.Close();
        snapshot.problems.push_back(Problem(IDS_TABLE_PROBLEM, "SeznamM$"));
        return;
    }
    workbook.CloseTable();

    // The loader reads the project's path and leaves the values of the design in the settings:
    // printing changes neither.
    AppSettings& settings = AppSettings::Get();
    const AppSettings saved = settings;
    settings.CurrentProjectPath() = workbookPath;
    snapshot.design = std::make_unique<FloorDesign>();
    snapshot.design->LoadProjectData(StoredCells::NotKept);
    // The settings are restored before the load result is checked, so a stopped load leaves them
    // as they were saved too.
    settings = saved;
    workbook.Close();
    // A stopped load keeps its design and adds the loader's error text to the problems.
    if (snapshot.design->m_bLoadStopped)
        snapshot.problems.push_back(snapshot.design->m_strLoadError);
}

void LoadSizingLines(const CString& workbookPath, PrintSnapshot& snapshot)
{
    snapshot.sections.clear();
    CData data;
    if (!OpenSheet(data, workbookPath, DistributionSheet::Sheet, "", snapshot.problems))
        return;
    DistributionSheet::Roots roots;
    const DistributionSheet::LoadResult result = DistributionSheet::LoadTree(&data, roots);
    data.CloseTable();
    data.Close();
    // A negative firstUnreadRow means every row was read. Otherwise 2 is added, so index 0 becomes
    // sheet row 2.
    if (result.firstUnreadRow >= 0)
    {
        // Sheet rows count from 1, after the heading row.
        CString format;
        format.LoadString(IDS_SIZING_ROWS_NOT_READ);
        CString text;
        text.Format(format, result.firstUnreadRow + 2);
        snapshot.problems.push_back(text);
    }
    for (const auto& root : roots)
        AppendSections(*root, snapshot.sections);
    // The stable sort orders by number and keeps the depth-first order of sections that share a
    // number.
    std::stable_sort(snapshot.sections.begin(), snapshot.sections.end(),
                     [](const SizingLine& a, const SizingLine& b) { return a.number < b.number; });
}

void LoadBillItems(const CString& workbookPath, const CString& sheet, const CString& catalogueFolder,
                   PrintSnapshot& snapshot)
{
    snapshot.bill.clear();
    snapshot.billValue = 0.0;
    CData data;
    CString query;
    // The query returns rows in the order given by the sheet's order column.
    query.Format("SELECT * FROM [%s] ORDER BY [%s]", sheet.GetString(), "Pořadí");
    if (!OpenSheet(data, workbookPath, sheet, query, snapshot.problems))
        return;
    const auto text = [&data](const char* column, int row)
    {
        CString value;
        data.GetCell(column, CData::CellField::Text, value, row, 0);
        return value;
    };
    for (int row = 0; row < data.m_nRecordCount; ++row)
    {
        BillReportItem item;
        item.order = StoredCellInteger(data, "Pořadí", row, 0);
        const CString code = text("Kód položky", row);
        item.maker = ReadInteger(code);
        const int dash = code.Find('-');
        // The item number is what ReadInteger reads after the first dash of the code; a code
        // without a dash gives 0. The maker comes from reading the whole code.
        item.item = dash < 0 ? 0 : ReadInteger(code.Mid(dash + 1));
        item.polozka = text("Položka", row);
        item.typ = text("Typ", row);
        item.nazev = text("Název", row);
        item.quantity = text("Množství", row);
        item.mj = text("Mj", row);
        item.price = text("Cena", row);
        item.value = text("Hodnota", row);
        const NumberCell value = ReadNumberCell(data, "Hodnota", row);
        // The value column adds to billValue through StoredNumber, with 0.0 as its default, and
        // with the sheet, row and column passed along with the cell.
        snapshot.billValue +=
            StoredNumber(NumberCell(PriceNumberText(value.text), value.formulaError), 0.0, {sheet, row, "Hodnota"});
        snapshot.bill.push_back(item);
    }
    data.CloseTable();
    data.Close();

    // Each maker's catalogue once; one that does not open is told once.
    std::map<int, std::optional<BillCatalogue>> catalogues;
    for (BillReportItem& item : snapshot.bill)
    {
        // Only printed items with an item number above 1 look up chapter headings.
        if (!item.Printed() || item.item <= 1)
            continue;
        auto [entry, added] = catalogues.try_emplace(item.maker);
        if (added)
        {
            CData catalogue;
            const CString path = ProductCatalogue::CataloguePath(catalogueFolder, item.maker);
            if (OpenSheet(catalogue, path, ProductCatalogue::DataSheet, "", snapshot.problems))
            {
                entry->second.emplace();
                ReadBillCatalogueRows(catalogue, *entry->second);
                catalogue.CloseTable();
                catalogue.Close();
            }
        }
        if (entry->second)
            item.headings = entry->second->ChapterHeadings(item.item);
    }
}
