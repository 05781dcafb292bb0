/*
 * Turns the circuit rows into totals, and the totals into an ordered list of catalogue item
 * numbers with their raw quantities, one list for floor and one for wall. MakeBillLine turns each
 * item into a line using the catalogue that ReadBillCatalogue read. MergeDuplicateItems then folds
 * repeated items into their first line. SummariseBill forms the texts shown beside the bill, and
 * WriteBillSheet stores the rows in the project workbook together with the design basis.
 * KeptBillQuantities reads the previous bill's sheet, so that ChangedBillQuantities can list what
 * a new bill changes.
 */
#include "floorwall/BillOfMaterials.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "floorwall/BillDesignBasis.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProductCatalogue.h"

#include <algorithm>
#include <cmath>

namespace
{

// Adds a circuit to the count of its manifold index (a negative index counts as 0).
void CountOnManifold(BillTotals& totals, int manifold)
{
    // The vector grows to fit the index. For example, manifold 3 on a vector of size 1 resizes it
    // to 4, and the new entries start at 0.
    const std::size_t index = std::size_t(std::max(manifold, 0));
    if (totals.circuitsPerManifold.size() <= index)
        totals.circuitsPerManifold.resize(index + 1, 0);
    ++totals.circuitsPerManifold[index];
}

// The manifold and cabinet rows of every manifold index from 1 on; false when an index carries
// more than 12 circuits (the list then holds the stop).
bool AddManifolds(BillList& list, const BillTotals& totals, int base, bool countCircuits)
{
    // The loop starts at 1, so circuits on no manifold (index 0) get no manifold or cabinet row.
    for (std::size_t index = 1; index < totals.circuitsPerManifold.size(); ++index)
    {
        const int circuits = totals.circuitsPerManifold[index];
        if (circuits == 0)
            continue;
        if (circuits > kMaxManifoldCircuits)
        {
            // Everything added before is dropped too, pipe rows included. A stopped list therefore
            // has no items, and callers see this through Stopped().
            list.items.clear();
            list.stopManifold = int(index);
            list.stopCount = circuits;
            return false;
        }
        if (countCircuits)
            list.circuits += circuits;
        // The smallest manifold has two outlets.
        const int outlets = std::max(circuits, 2);
        ++list.manifolds;
        // The manifold item is base + outlets - 2. For example, base 25 with 5 circuits gives 28,
        // and one or two circuits give the base itself.
        list.items.push_back({base + outlets - 2, 1.0});
        list.items.push_back({CabinetItemForCircuits(outlets), 1.0});
    }
    return true;
}

void AddMarked(BillList& list, const std::vector<int>& markedItems)
{
    for (int item : markedItems)
        list.items.push_back({item, 0.0, true});
}

} // namespace

BillTotals SumFloorCircuits(const std::vector<BillCircuitRow>& rows)
{
    BillTotals totals;
    // Index 0 exists from the start, so the vector is never empty.
    totals.circuitsPerManifold.assign(1, 0);
    for (const BillCircuitRow& row : rows)
    {
        totals.area += row.area;
        // On the floor, the supply lengths are added to the pipe; the wall sum keeps them apart.
        totals.pipeLength += row.loopLength + row.supplyLength;
        totals.output += row.output - row.otherSources - row.missing;
        // The floor leaves totals.circuits at 0: FloorBillItems counts circuits per manifold
        // instead.
        CountOnManifold(totals, row.manifold);
    }
    return totals;
}

BillTotals SumWallCircuits(const std::vector<BillCircuitRow>& rows)
{
    BillTotals totals;
    totals.circuitsPerManifold.assign(1, 0);
    for (const BillCircuitRow& row : rows)
    {
        totals.area += row.area;
        totals.pipeLength += row.loopLength;
        totals.supplyLength += row.supplyLength;
        totals.segments += row.segments;
        ++totals.circuits;
        CountOnManifold(totals, row.manifold);
    }
    return totals;
}

int CabinetItemForCircuits(int outlets)
{
    // Outlets 2–4 give 54, 5–7 give 55, 8–10 give 56, and 11 or more give 57.
    if (outlets < 5)
        return 54;
    if (outlets < 8)
        return 55;
    if (outlets < 11)
        return 56;
    return 57;
}

double BillQuantity(double quantity)
{
    // NaN, infinity, zero and negative quantities all become 0.
    if (!std::isfinite(quantity) || quantity <= 0.0)
        return 0.0;
    const double whole = std::round(quantity);
    // For example, 51.0000000001 stays 51, while 50.3 rounds up to 51.
    if (std::fabs(quantity - whole) <= 1e-9)
        return whole;
    return std::ceil(quantity);
}

int PerTwoHundredMetres(double pipeLength)
{
    // For example, 400.4 m gives trunc(399.9) = 399, so 1; 400.6 m gives 400, so 2. Any length
    // below 0.5 m truncates to 0 or less and gives 0.
    const long metres = long(std::trunc(pipeLength - 0.5));
    return int(std::max(metres, 0L) / 200);
}

int ItemNumberOfCode(const CString& code)
{
    const int dash = code.Find('-');
    return dash < 0 ? 0 : ReadInteger(code.Mid(dash + 1));
}

int FloorSystemItemOfCode(const CString& code)
{
    const int dash = code.Find('-');
    // Only a code whose part before the dash reads as maker 9001 can name a floor system.
    if (dash < 0 || ReadInteger(code.Left(dash)) != kBillMaker)
        return 0;
    const int item = ItemNumberOfCode(code);
    return item == 14 || item == 15 || item == 72 ? item : 0;
}

int DetectFloorSystem(const std::vector<BillCircuitRow>& rows, const CString& dataFolder, const CString& kodSysPodl)
{
    int item = ItemNumberOfCode(kodSysPodl);
    const bool anyBuildUp =
        std::any_of(rows.begin(), rows.end(), [](const BillCircuitRow& row) { return !row.buildUpKey.IsEmpty(); });
    // With no build-up on any row, the workbook is not opened.
    if (!anyBuildUp)
        return item;
    CData data;
    CString sql;
    sql.Format("SELECT * FROM [%s] WHERE [%s] > 0", "Mekr_USkP$", "Pořadí");
    // A nonzero result means the table did not open, and the item from the setting is kept.
    if (OpenWorkbookTable(data, JoinPath(dataFolder, "MekrData.xls"), "Mekr_USkP$", sql) != 0)
        return item;
    // The layer codes of every build-up, in the sheet's order.
    std::map<CString, std::vector<CString>> layers;
    for (int r = 0; r < data.m_nRecordCount; ++r)
    {
        CString key;
        CString code;
        data.GetStringValue("Odkaz", key, r, -1, 0);
        data.GetStringValue("Kód položky", code, r, -1, 0);
        // Only rows with "Pořadí" above 0 are read, because of the query. The codes are grouped by
        // "Odkaz" in the sheet's order.
        layers[key].push_back(code);
    }
    data.CloseTable();
    data.Close();
    for (const BillCircuitRow& row : rows)
    {
        if (row.buildUpKey.IsEmpty())
            continue;
        const auto found = layers.find(row.buildUpKey);
        if (found == layers.end())
            continue;
        // Every match overwrites the item, so the last system code of the last matching row
        // decides.
        for (const CString& code : found->second)
            if (const int system = FloorSystemItemOfCode(code))
                item = system;
    }
    return item;
}

BillList FloorBillItems(const BillTotals& totals, int pipeItem, int floorSystemItem, const EquipmentChoice& choice,
                        const std::vector<int>& markedItems)
{
    BillList list;
    const double area = totals.area;
    const double length = totals.pipeLength;
    // Only pipe items 4, 7 and 9 get a pipe row and a per-200 m row; any other pipe item gets
    // neither.
    const bool knownPipe = pipeItem == 4 || pipeItem == 7 || pipeItem == 9;
    if (knownPipe)
    {
        list.items.push_back({pipeItem, length});
        // Pipe 4 gives 78, pipe 7 gives 80 and pipe 9 gives 81.
        const int perTwoHundred = pipeItem == 4 ? 78 : pipeItem == 7 ? 80 : 81;
        list.items.push_back({perTwoHundred, double(PerTwoHundredMetres(length))});
    }
    // For example, 250 m of pipe gives 15.
    list.items.push_back({11, 0.06 * length});
    if (choice.mixingSets)
    {
        list.items.push_back({258, double(choice.mixingSetCount)});
        // These zero rows come before the manifold rows. MergeDuplicateItems adds the later
        // cabinet rows into them, so the cabinets appear at this place.
        for (int cabinet = 54; cabinet <= 57; ++cabinet)
            list.items.push_back({cabinet, 0.0});
        list.items.push_back({1054, 0.0});
    }
    // A VSS station uses manifold items from 38, any other station from 25.
    const int base = choice.stationKind == kStationVss ? 38 : 25;
    if (!AddManifolds(list, totals, base, true))
        return list;
    // These rows have quantity 0, so MergeDuplicateItems never folds them into the real manifold
    // rows above.
    for (int outlets = 0; outlets <= 10; ++outlets)
        list.items.push_back({base + outlets, 0.0});
    // A VSS station takes 19 whatever the pipe is. Otherwise pipe 7 gives 61, pipe 9 gives 62, and
    // any other pipe gives 59.
    int pairItem = 59;
    if (choice.stationKind == kStationVss)
        pairItem = 19;
    else if (pipeItem == 7)
        pairItem = 61;
    else if (pipeItem == 9)
        pairItem = 62;
    // Two per circuit on a manifold; circuits on index 0 are not counted.
    list.items.push_back({pairItem, 2.0 * list.circuits});
    list.items.push_back({50, double(list.manifolds)});
    // Any other floor system item, 0 included, adds no system row.
    if (floorSystemItem == 14 || floorSystemItem == 15)
        list.items.push_back({floorSystemItem, area});
    else if (floorSystemItem == 72)
    {
        list.items.push_back({72, area});
        list.items.push_back({74, 3.0 * length});
    }
    list.items.push_back({64, 1.1 * area});
    list.items.push_back({65, 0.0});
    list.items.push_back({67, 0.17 * area});
    AddMarked(list, markedItems);
    return list;
}

BillList WallBillItems(const BillTotals& totals, const std::vector<int>& markedItems)
{
    BillList list;
    list.circuits = totals.circuits;
    const double area = totals.area;
    const double circuits = totals.circuits;
    const double segments = totals.segments;
    // The wall list has a fixed order; items 78, 129 and 11 have quantity 0.
    list.items = {{102, totals.pipeLength}, {107, 1.5 * area}, {110, 8.0 * area}, {120, 15.0 * area},
                  {114, 2.0 * segments},    {122, 2.0 * circuits}, {78, 0.0},      {19, 2.0 * circuits},
                  {124, 2.0 * circuits},    {112, 2.0 * segments}, {127, totals.supplyLength},
                  {129, 0.0},               {11, 0.0}};
    constexpr int base = 38;
    // Circuits are not counted here, because list.circuits already holds every wall circuit.
    if (!AddManifolds(list, totals, base, false))
        return list;
    for (int outlets = 0; outlets <= 10; ++outlets)
        list.items.push_back({base + outlets, 0.0});
    const double manifolds = list.manifolds;
    list.items.push_back({50, manifolds});
    list.items.push_back({135, manifolds});
    list.items.push_back({137, manifolds});
    list.items.push_back({139, 1.0});
    AddMarked(list, markedItems);
    return list;
}

namespace
{
// True when the price written with that many decimals is the price.
bool ShownWhole(double price, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // For example, 12.5 with 0 decimals rounds to 13, which is 0.5 off, so the test fails. For
    // prices above 1, the tolerance grows with the price.
    return std::fabs(std::round(price * scale) / scale - price) <= 1e-9 * std::max(1.0, std::fabs(price));
}
} // namespace

CString PriceText(double price, const CString& language)
{
    // For example, 5200 in Czech gives "5200,-". A price such as 5200.5 goes on to the decimals
    // below.
    if (language == "Cz" && ShownWhole(price, 0))
        return WriteNumber("%.0f,-", price);
    int decimals = 2;
    // For example, 3.125 fails at 2 decimals and passes at 3. The count stops at
    // kMostPriceDecimals even if the price is still not shown exactly.
    while (decimals < kMostPriceDecimals && !ShownWhole(price, decimals))
        ++decimals;
    CString format;
    format.Format("%%.%df", decimals);
    return WriteNumber(format, price);
}

double PriceOfText(const CString& text)
{
    return ReadNumber(PriceNumberText(text));
}

CString PriceNumberText(const CString& text)
{
    CString number = text;
    number.TrimRight();
    // Trailing space is trimmed first, so "5200,- " loses its ",-" too.
    if (number.Right(2) == ",-")
        number = number.Left(number.GetLength() - 2);
    return number;
}

const CatalogueItem* BillCatalogue::Find(int item) const
{
    const auto found = items.find(item);
    return found == items.end() ? nullptr : &found->second;
}

std::vector<int> BillCatalogue::MarkedItems(const CString& marker) const
{
    std::vector<int> marked;
    for (int item : order)
        if (const CatalogueItem* row = Find(item); row && row->dodatVolba.Find(marker) >= 0)
            marked.push_back(item);
    return marked;
}

std::vector<CString> BillCatalogue::ChapterHeadings(int item) const
{
    const auto headingRow = [this](int number) {
        const CatalogueItem* row = Find(number);
        // A heading is a number with exactly one catalogue row and an empty unit.
        return row && row->rows == 1 && row->mj.IsEmpty();
    };
    // Downward over the numbers the catalogue has, to the first heading row.
    auto it = items.lower_bound(item);
    int first = 0;
    while (it != items.begin())
    {
        --it;
        if (headingRow(it->first))
        {
            first = it->first;
            break;
        }
    }
    std::vector<CString> headings;
    if (first == 0)
        return headings;
    int lowest = first;
    while (lowest > 1 && headingRow(lowest - 1))
        --lowest;
    for (int number = lowest; number <= first; ++number)
        headings.push_back(Find(number)->nazev);
    return headings;
}

CString BillCatalogue::GroupHeading(int item) const
{
    const std::vector<CString> headings = ChapterHeadings(item);
    // front() holds the lowest number, which is the highest heading.
    return headings.empty() ? CString() : headings.front();
}

CString BillCataloguePath(const CString& priceListFolder)
{
    return ProductCatalogue::CataloguePath(priceListFolder, kBillMaker);
}

bool ReadBillCatalogue(const CString& path, BillCatalogue& catalogue)
{
    // The catalogue is reset first, so a failed open leaves it empty apart from its path.
    catalogue = BillCatalogue();
    catalogue.path = path;
    CData data;
    if (OpenWorkbookTable(data, path, ProductCatalogue::DataSheet, CString()) != 0)
        return false;
    ReadBillCatalogueRows(data, catalogue);
    data.CloseTable();
    data.Close();
    return true;
}

void ReadBillCatalogueRows(CData& data, BillCatalogue& catalogue)
{
    // A catalogue holds no dates: a cell shown as one is a number.
    const auto text = [&data](const char* column, int row) {
        CString value;
        data.GetNumberText(column, value, row, 0);
        return value;
    };
    for (int r = 0; r < data.m_nRecordCount; ++r)
    {
        // The key with every digit, whatever the column's decimals: one that is no whole number is
        // named by the catalogue, and its row is no item.
        const std::optional<int> key = CatalogueKey(data, ProductCatalogue::RecordColumn, r, catalogue.path);
        if (!key || *key < 0)
            continue;
        const int item = *key;
        // Only the first row of a number fills its texts. Later rows only raise rows, which keeps
        // the number from being a heading.
        auto [it, added] = catalogue.items.try_emplace(item);
        if (!added)
        {
            ++it->second.rows;
            continue;
        }
        CatalogueItem& row = it->second;
        row.polozka = text("Položka", r);
        row.typ = text("Typ", r);
        row.nazev = text("Název", r);
        row.mj = text("Mj", r);
        row.cena = ReadNumberCell(data, "Cena", r);
        row.dodatVolba = text("Dodat_volba", r);
        // order gets each number once, at its first row.
        catalogue.order.push_back(item);
    }
}

BillLine MakeBillLine(const BillItem& item, const BillCatalogue& catalogue)
{
    BillLine line;
    line.item = item.item;
    const CatalogueItem* row = catalogue.Find(item.item);
    // For an unknown item, the line stays not found, with quantity and price 0.
    if (!row)
        return line;
    line.found = true;
    line.quantity = BillQuantity(item.quantity);
    // The catalogue's price as it is: the bill shows it with its decimals, so the row's value is
    // still the one the user can check.
    const StoredText price = ReadStoredText(row->cena.text);
    if (row->cena.formulaError || price.kind == StoredText::NotNumber)
    {
        // An empty broken cell is shown as "?", so the line still reads as unpriced.
        line.brokenPrice = row->cena.text.IsEmpty() ? CString("?") : row->cena.text;
        RecordStoredNumberFault({CataloguePlace(catalogue.path, item.item, "Cena"), row->cena.text,
                                 "položka zůstává bez ceny", RefusalReason(row->cena)});
        return line;
    }
    line.price = price.value;
    return line;
}

std::vector<int> MergeDuplicateItems(std::vector<BillLine>& lines)
{
    std::vector<int> changed;
    for (std::size_t r = 0; r + 1 < lines.size(); ++r)
    {
        if (lines[r].hidden)
            continue;
        for (std::size_t s = r + 1; s < lines.size(); ++s)
        {
            BillLine& later = lines[s];
            if (later.item != lines[r].item || later.hidden || !later.found || later.quantity <= 0.0)
                continue;
            lines[r].quantity += later.quantity;
            later.quantity = 0.0;
            later.hidden = true;
            changed.push_back(int(r));
            changed.push_back(int(s));
        }
    }
    return changed;
}

BillSummary SummariseBill(double totalValue, const BillTotals& totals, int designKind, const CString& language)
{
    BillSummary summary;
    summary.total = PriceText(totalValue, language);
    // Kinds other than the floor get only the total.
    if (designKind != kBillFloor)
        return summary;
    if (totals.area > 0.0)
        summary.perSquareMetre = WriteNumber("%.1f", totalValue / totals.area);
    if (totals.output > 0.0)
        summary.perWatt = WriteNumber("%.1f", totalValue / totals.output);
    // For example, 30 m² over 200 m gives "0.150".
    if (totals.pipeLength > 0.0)
        summary.averageSpacing = WriteNumber("%.3f", totals.area / totals.pipeLength);
    return summary;
}

namespace
{
constexpr const char* kBillHeaderSheet = "DataAkce$";
} // namespace

CString BillSheet(int designKind)
{
    return designKind == kBillWall ? "MateriStenov$" : "MateriPodlah$";
}

std::map<std::string, double> KeptBillQuantities(int designKind)
{
    std::map<std::string, double> kept;
    const CString path = AppSettings::Get().CurrentProjectPath();
    CData data;
    data.m_bShowErrors = 0;
    // With no project path, or a workbook that does not open, the map is empty.
    if (path.IsEmpty() || !data.Open(path, "Excel 8.0", 0, 1))
        return kept;
    const CString sheet = BillSheet(designKind);
    if (data.GetTableIndex(sheet) >= 0 && data.OpenTable(sheet, "", 0))
    {
        for (int row = 0; row < data.m_nRecordCount; ++row)
        {
            CString code, quantity;
            data.GetCell("Kód položky", CData::CellField::Text, code, row, 0);
            data.GetCell("Množství", CData::CellField::Number, quantity, row, 0);
            // Codes are trimmed, rows without a code are skipped, and repeated codes are summed.
            if (!code.Trim().IsEmpty())
                kept[code.str()] += ReadStoredText(quantity).value;
        }
        data.CloseTable();
    }
    data.Close();
    return kept;
}

std::vector<CString> ChangedBillQuantities(const std::map<std::string, double>& kept,
                                           const std::map<std::string, double>& now,
                                           const std::map<std::string, CString>& names)
{
    std::vector<CString> lines;
    // With nothing kept, no lines are returned, even when the new bill has items.
    if (kept.empty())
        return lines; // no bill before this one
    std::map<std::string, std::pair<double, double>> both;
    for (const auto& [code, quantity] : kept)
        both[code].first = quantity;
    for (const auto& [code, quantity] : now)
        both[code].second = quantity;
    for (const auto& [code, quantities] : both)
    {
        // Differences below 0.5 are ignored; for example, 243 against 243.4 gives no line.
        if (std::fabs(quantities.first - quantities.second) < 0.5)
            continue;
        const auto name = names.find(code);
        CString line = CString(code);
        if (name != names.end() && !name->second.IsEmpty())
            line += " " + name->second;
        line += ": " + WriteNumber("%.0f", quantities.first) + " → " + WriteNumber("%.0f", quantities.second);
        lines.push_back(line);
    }
    return lines;
}

int WriteBillSheet(int designKind, const std::vector<BillSheetRow>& rows, const CString& language,
                   const CString& designBasis)
{
    ProjectSheetStore store(BillSheet(designKind));
    // The column is asked for before Begin and filled after it, and only when a basis is given. An
    // empty basis leaves the header as it is.
    if (!designBasis.IsEmpty())
        store.AddColumnWhereMissing(kBillHeaderSheet, BillBasisColumn(designKind));
    if (!store.Begin())
        return 1;
    if (!designBasis.IsEmpty())
        store.SetFirstRowValue(kBillHeaderSheet, BillBasisColumn(designKind), designBasis);
    CData& data = store.Table();
    int written = 0;
    for (const BillSheetRow& row : rows)
    {
        // Rows whose quantity is not positive are skipped, and only written rows are counted, so
        // the numbers stay consecutive; for example, the third written row is "003".
        if (ReadStoredText(row.quantity).value <= 0.0)
            continue;
        CString number;
        number.Format("%03d", ++written);
        const std::pair<const char*, CString> cells[] = {
            {"Množství", row.quantity},
            {"Pořadí", number},
            {"Kód položky", row.code},
            {"Položka", row.polozka},
            {"Typ", row.typ},
            {"Název", row.nazev},
            {"Mj", row.mj},
            {"Cena", row.price},
            {"Hodnota", row.value.IsEmpty() ? CString() : PriceText(PriceOfText(row.value), language)}};
        // A failed AddRow or SetStringValue skips the remaining cells, refuses the store and ends
        // the loop.
        bool set = data.AddRow() != 0;
        for (const auto& [column, text] : cells)
            set = set && data.SetStringValue(column, text, -1, 0);
        if (!set)
        {
            store.Refuse();
            break;
        }
    }
    // Put's result decides the return: 0 when stored, 1 when not.
    return store.Put() ? 0 : 1;
}
