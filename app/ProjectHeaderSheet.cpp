/*
 * Reads and writes the header sheet of a project workbook through a ProjectHeaderSheet that holds
 * references to the header, settings, radiator choice, version mark and as-read record it fills.
 * Read takes each column the sheet holds, mostly from row 0, through the stored-number readers,
 * and then records with RememberAsRead the text the program would write for each cell that was not
 * empty. Write rebuilds those texts with CellTexts and sets only the cells whose text differs from
 * that record, so a Read before Write is what lets unchanged cells stay as stored. UnknownColumns
 * lists the sheet's columns outside the header's own and the design's.
 */
#include "app/ProjectHeaderSheet.h"

#include "app/DocumentIds.h"
#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "common/SettingRanges.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "floorwall/FloorDesign.h"
#include "floorwall/WallDesignStore.h"
#include "heatloss/BuildingTypeText.h"
#include "heatloss/ModelCapacity.h"
#include "heatloss/ProjectHeader.h"
#include "heatloss/ProjectModel.h"
#include "hydraulics/COtopneTeleso.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// Used by ReadTemperatureDrop when the supply or return part is not a number greater than 0.
constexpr double kDefaultSupplyTemperature = 50.0; // °C
constexpr double kDefaultReturnTemperature = 45.0; // °C

// Column headers are resource strings, so every lookup and comparison uses the loaded text.
CString ColumnName(UINT id)
{
    CString name;
    name.LoadString(id);
    return name;
}

// The format mark as the program writes it ("1.0", "1.1"): a spreadsheet that took the mark for a
// number shows 1.0 as "1"; a mark that is a whole number gets its ".0" back.
CString FormatMark(const CString& text)
{
    const StoredText read = ReadStoredText(text);
    const std::optional<double> whole =
        read.kind == StoredText::Number ? NumberText::WholeNumberOf(read.value) : std::nullopt;
    // A mark outside 0..1e9 is returned as read, which keeps int(*whole) within int range; "1"
    // gives "1.0", while "1.1" is not whole and stays.
    if (!whole || *whole < 0 || *whole > 1e9)
        return text;
    CString mark;
    mark.Format("%d.0", int(*whole));
    return mark;
}

CString IntText(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

// The long texts of the header, in the order they are written.
std::vector<std::pair<UINT, CString*>> LongTexts(ProjectHeader& h)
{
    return {{IDS_COL_JOB, &h.investor1},         {IDS_COL_JOB2, &h.investor2},
            {IDS_COL_PROJECT, &h.building1},     {IDS_COL_PROJECT2, &h.building2},
            {IDS_COL_AUTHOR, &h.author},         {IDS_COL_DATE, &h.date},
            {IDS_COL_JOB_NUMBER, &h.orderNumber}, {IDS_COL_ARCHIVE_NUMBER, &h.archiveNumber},
            {IDS_COL_NOTE, &h.note}};
}
} // namespace

// Names are compared by exact match and the unknown ones are joined in the sheet's own column
// order, so columns "A" and "B" give "A, B".
CString ProjectHeaderSheet::UnknownColumns(CData& data)
{
    std::vector<CString> known = {ColumnName(IDS_COL_PROG_VER), ColumnName(IDS_COL_ALTITUDE),
                                  ColumnName(IDS_COL_TEMPERATURE_REGION), ColumnName(IDS_COL_WIND),
                                  ColumnName(IDS_COL_BUILDING_NUMBER), ColumnName(IDS_COL_ALLOWANCE),
                                  ColumnName(IDS_COL_OUTDOOR_TEMPERATURE), ColumnName(IDS_COL_BUILDING_TYPE),
                                  ColumnName(IDS_COL_TEMPERATURE_DROP), ColumnName(IDS_COL_PRICE_LIST),
                                  ColumnName(IDS_COL_CONDITION), ColumnName(IDS_COL_LENGTH_CHOICE),
                                  ColumnName(IDS_COL_WIDTH_CHOICE), ColumnName(IDS_COL_HEIGHT_CHOICE),
                                  ColumnName(IDS_COL_MIN_SPACING), ColumnName(IDS_COL_MAX_PRESSURE),
                                  ColumnName(IDS_COL_MAX_CIRCUIT), ColumnName(IDS_COL_BASE_SIGMA),
                                  // written by the floor and wall heating design
                                  "dThetaVDes", WallDesignStore::kTemperatureColumn,
                                  FloorDesign::kDesignPairColumn, FloorDesign::kDesignMadeColumn};
    // A local header serves only to get the long-text column ids from LongTexts; the field
    // pointers are not used here.
    ProjectHeader header;
    for (const auto& [column, field] : LongTexts(header))
        known.push_back(ColumnName(column));
    CString unknown;
    for (int i = 0; i < data.m_aColNames.GetSize(); ++i)
    {
        const CString& name = data.m_aColNames[i];
        if (std::find(known.begin(), known.end(), name) == known.end())
            unknown += (unknown.IsEmpty() ? "" : ", ") + name;
    }
    return unknown;
}

ProjectHeaderSheet::ProjectHeaderSheet(ProjectHeader& header, AppSettings& settings,
                                       RadiatorCatalogueChoice& radiators, CString& version,
                                       HeaderCellsAsRead& asRead)
    : m_header(header), m_settings(settings), m_radiators(radiators), m_version(version), m_asRead(asRead)
{
}

bool ProjectHeaderSheet::Has(CData& data, UINT column)
{
    return data.GetColIndex(ColumnName(column), 0) >= 0;
}

CString ProjectHeaderSheet::Value(CData& data, UINT column, int row)
{
    // Empty when the row is past the records, the column is missing or the cell cannot be read as
    // text.
    CString text;
    if (row >= data.m_nRecordCount || !Has(data, column) ||
        !data.GetCell(ColumnName(column), CData::CellField::Text, text, row, 0))
        return CString();
    // An empty text is checked against the number cell, so a formula's error that reads as empty
    // is named rather than silently dropped.
    if (text.IsEmpty())
        NameErrorTakenAsEmpty(data, column, Number(data, column, row), row);
    return text;
}

void ProjectHeaderSheet::NameErrorTakenAsEmpty(CData& data, UINT column, const NumberCell& number, int row)
{
    // A really empty cell is not named; only a formula's error is.
    if (number.formulaError)
        RecordErrorTakenAsEmpty({data.m_strTable, row, ColumnName(column)}, number.text);
}

NumberCell ProjectHeaderSheet::Number(CData& data, UINT column, int row)
{
    if (row >= data.m_nRecordCount || !Has(data, column))
        return NumberCell();
    return ReadNumberCell(data, ColumnName(column), row);
}

CString ProjectHeaderSheet::WithoutTrailingZeros(const CString& number)
{
    // Only text with a separator is trimmed, so whole numbers such as "200" keep their zeros;
    // "3.000" becomes "3." and then "3".
    CString text = number;
    if (text.FindOneOf(".,") < 0)
        return text;
    text.TrimRight("0");
    text.TrimRight(".,");
    return text;
}

double ProjectHeaderSheet::StoredValue(CData& data, UINT column, double whenBlank, int row)
{
    return StoredNumber(Number(data, column, row), whenBlank, {data.m_strTable, row, ColumnName(column)});
}

double ProjectHeaderSheet::StoredValue(CData& data, UINT column, double whenBlank, const StoredRange& range, int row)
{
    return StoredNumber(Number(data, column, row), whenBlank, {data.m_strTable, row, ColumnName(column)}, range);
}

int ProjectHeaderSheet::StoredWhole(CData& data, UINT column, int whenBlank, int row)
{
    return StoredInteger(Number(data, column, row), whenBlank, {data.m_strTable, row, ColumnName(column)});
}

void ProjectHeaderSheet::ReadPositive(CData& data, UINT column, double& setting, const StoredRange& range, int row)
{
    // The current setting is the blank value, so an empty or rejected cell returns it unchanged; a
    // value of 0 or less also leaves the setting as it was.
    const double value = StoredValue(data, column, setting, range, row);
    if (value > 0)
        setting = value;
}

// "supply#return"; without "#" both are the one number; a "#" at the end keeps the return.
// Each is a number as a cell holds one; a part that is no number counts as not given. A formula's
// error ("#NUM!") is one value, not a pair.
void ProjectHeaderSheet::ReadTemperatureDrop(CData& data, const NumberCell& cell)
{
    const CString& text = cell.text;
    // The raw text is kept so CellTexts writes back the pair exactly as read.
    m_settings.TemperaturePair = text;
    // A formula's error is forced to "no #" so "#NUM!" is not split into a pair.
    const int hash = cell.formulaError ? -1 : text.Find('#');
    const StoredPlace place{data.m_strTable, 0, ColumnName(IDS_COL_TEMPERATURE_DROP)};
    const double supply = StoredNumber(hash < 0 ? cell : NumberCell(text.Left(hash)), 0.0, place);
    // Examples: "55#45" has hash 2 and length 5, so the return is read from "45"; "55#" has hash 2
    // and length 3, so the return is kept; "60" with no "#" gives 60 for both.
    if (hash < 0 || hash < text.GetLength() - 1)
    {
        const double returnTemperature = StoredNumber(hash < 0 ? cell : NumberCell(text.Mid(hash + 1)), 0.0, place);
        m_settings.DesignReturnTemperature = returnTemperature > 0 ? returnTemperature : kDefaultReturnTemperature;
    }
    // The working radiator copies both temperatures only after they are settled, so it gets the
    // return kept from before when the pair ended in "#".
    m_settings.DesignFlowTemperature = supply > 0 ? supply : kDefaultSupplyTemperature;
    WorkingRadiator().m_dSupply = m_settings.DesignFlowTemperature;
    WorkingRadiator().m_dReturn = m_settings.DesignReturnTemperature;
}

void ProjectHeaderSheet::Read(CData& data)
{
    // The version mark is left unchanged when the column is missing.
    if (Has(data, IDS_COL_PROG_VER))
        m_version = FormatMark(Value(data, IDS_COL_PROG_VER));
    // A missing column leaves the field as it was; a present one is cut by ModelText to maxChars.
    const auto readText = [&](UINT column, CString& field, int maxChars) {
        if (Has(data, column))
            field = ModelText(Value(data, column), maxChars);
    };
    for (auto& [column, field] : LongTexts(m_header))
        readText(column, *field, HEADER_TEXT_CHARS);
    readText(IDS_COL_TEMPERATURE_REGION, m_header.temperatureRegion, HEADER_TEXT_CHARS);
    if (Has(data, IDS_COL_ALTITUDE))
    {
        // A text, read as a number cell's every digit; a formula's error is an empty text, named
        // as in the header's other texts.
        const NumberCell altitude = Number(data, IDS_COL_ALTITUDE);
        NameErrorTakenAsEmpty(data, IDS_COL_ALTITUDE, altitude);
        // The altitude digits are trimmed of trailing zeros before being cut to the short-text
        // length.
        m_header.altitude =
            altitude.formulaError ? CString() : ModelText(WithoutTrailingZeros(altitude.text), HEADER_SHORT_TEXT_CHARS);
    }
    readText(IDS_COL_WIND, m_header.windyLandscape, HEADER_SHORT_TEXT_CHARS);

    m_header.B = StoredWhole(data, IDS_COL_BUILDING_NUMBER, 0);
    m_header.p2 = StoredValue(data, IDS_COL_ALLOWANCE, 0.0);
    m_header.Te = StoredWhole(data, IDS_COL_OUTDOOR_TEMPERATURE, 0);
    m_header.buildingType = StoredWhole(data, IDS_COL_BUILDING_TYPE, 0);
    // The type text is derived right after the type so the two stay consistent.
    m_header.buildingTypeText = BuildingTypeText(m_header.buildingType);
    if (Has(data, IDS_COL_TEMPERATURE_DROP))
        ReadTemperatureDrop(data, Number(data, IDS_COL_TEMPERATURE_DROP));

    // The catalogue fields are read whether or not a catalogue is chosen; CellTexts writes them
    // back only while one is.
    m_radiators.priceList = StoredWhole(data, IDS_COL_PRICE_LIST, 0);
    m_radiators.condition = Value(data, IDS_COL_CONDITION);
    m_radiators.lengthChoice = Value(data, IDS_COL_LENGTH_CHOICE);
    m_radiators.widthChoice = Value(data, IDS_COL_WIDTH_CHOICE);
    m_radiators.heightChoice = Value(data, IDS_COL_HEIGHT_CHOICE);

    // The spacing is kept as the cell's trimmed text, not as a number, and only when the stored
    // value differs from the current minimum; with a current minimum of 0.1, a cell "0.150" gives
    // "0.15".
    const CString spacing = Number(data, IDS_COL_MIN_SPACING).text;
    const double leastSpacing = m_settings.MinimumSpacing();
    if (StoredValue(data, IDS_COL_MIN_SPACING, leastSpacing, SettingRanges::MinimRoztec) != leastSpacing)
        m_settings.MinimRoztec = WithoutTrailingZeros(spacing);
    ReadPositive(data, IDS_COL_MAX_PRESSURE, m_settings.MaxTlakZtrata, SettingRanges::MaxTlakZtrata);
    ReadPositive(data, IDS_COL_MAX_CIRCUIT, m_settings.MaxDelkaOkruhu, SettingRanges::MaxDelkaOkruhu);
    ReadPositive(data, IDS_COL_BASE_SIGMA, m_settings.ZakladSigma, SettingRanges::ZakladSigma);
    // Row 1 of the same column holds the minimum spreading difference.
    ReadPositive(data, IDS_COL_BASE_SIGMA, m_settings.MinDifSigma, SettingRanges::MinDifSigma, 1);
    // Runs last so the remembered texts reflect every value after reading.
    RememberAsRead(data);
}

void ProjectHeaderSheet::RememberAsRead(CData& data)
{
    // Cells that were empty get no entry, so the next Write fills them with the program's text.
    m_asRead.texts.clear();
    for (const CellText& cell : CellTexts())
        if (!Number(data, cell.column, cell.row).text.IsEmpty())
            m_asRead.texts[{cell.column, cell.row}] = cell.text;
}

std::vector<ProjectHeaderSheet::CellText> ProjectHeaderSheet::CellTexts() const
{
    // Row-0 cells come first in column order, then the single row-1 cell; numbers use IntText and
    // SettingNumberText so the texts match what Write compares and writes.
    std::vector<std::pair<UINT, CString>> row0 = {{IDS_COL_PROG_VER, m_version}};
    for (auto& [column, field] : LongTexts(m_header))
        row0.emplace_back(column, *field);
    row0.insert(row0.end(), {{IDS_COL_ALTITUDE, m_header.altitude},
                             {IDS_COL_TEMPERATURE_REGION, m_header.temperatureRegion},
                             {IDS_COL_WIND, m_header.windyLandscape},
                             {IDS_COL_BUILDING_NUMBER, IntText(m_header.B)},
                             {IDS_COL_ALLOWANCE, SettingNumberText(m_header.p2)},
                             {IDS_COL_OUTDOOR_TEMPERATURE, IntText(m_header.Te)},
                             {IDS_COL_BUILDING_TYPE, IntText(m_header.buildingType)},
                             {IDS_COL_TEMPERATURE_DROP, m_settings.TemperaturePair}});
    // The catalogue columns are part of the cells only while a catalogue is chosen, so otherwise
    // Write leaves them untouched.
    if (m_radiators.chosen)
        row0.insert(row0.end(), {{IDS_COL_PRICE_LIST, IntText(m_radiators.priceList)},
                                 {IDS_COL_CONDITION, m_radiators.condition},
                                 {IDS_COL_LENGTH_CHOICE, m_radiators.lengthChoice},
                                 {IDS_COL_WIDTH_CHOICE, m_radiators.widthChoice},
                                 {IDS_COL_HEIGHT_CHOICE, m_radiators.heightChoice}});
    row0.insert(row0.end(), {{IDS_COL_MIN_SPACING, m_settings.MinimRoztec},
                             {IDS_COL_MAX_PRESSURE, SettingNumberText(m_settings.MaxTlakZtrata)},
                             {IDS_COL_MAX_CIRCUIT, SettingNumberText(m_settings.MaxDelkaOkruhu)},
                             {IDS_COL_BASE_SIGMA, SettingNumberText(m_settings.ZakladSigma)}});
    std::vector<CellText> cells;
    for (auto& [column, text] : row0)
        cells.push_back({column, 0, text});
    cells.push_back({IDS_COL_BASE_SIGMA, 1, SettingNumberText(m_settings.MinDifSigma)});
    return cells;
}

int ProjectHeaderSheet::Write(CData& data)
{
    // Two rows are needed because the minimum spreading difference lives in row 1; if a row cannot
    // be added nothing is written and 0 is returned.
    while (data.m_nRecordCount < 2)
        if (!data.AddRow())
            return 0;
    int written = 1;
    for (const CellText& cell : CellTexts())
    {
        const auto asRead = m_asRead.texts.find({cell.column, cell.row});
        // Skips columns the sheet lacks and cells whose text equals what was read or last written,
        // leaving them as stored.
        if (!Has(data, cell.column) || (asRead != m_asRead.texts.end() && asRead->second == cell.text))
            continue;
        // A successful write updates the record so the next Write skips the cell; a failure sets
        // the result to 0 but the remaining cells are still tried.
        if (data.SetStringValue(ColumnName(cell.column), cell.text, cell.row, 0))
            m_asRead.texts[{cell.column, cell.row}] = cell.text;
        else
            written = 0;
    }
    return written;
}
