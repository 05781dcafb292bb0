/*
 * Reads and writes the wall heating design in the project workbook. LoadRooms opens the room sheet
 * and hands it to the design rooms reader. LoadTemperatures reads the header's temperature text
 * and, if asked, the system gradient, closing the table before parsing through
 * ReadStoredTemperatures. Store rewrites the room sheet through one ProjectSheetStore, with rows
 * from WriteRows and the temperature text in the header's first row.
 */
#include "floorwall/WallDesignStore.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/DesignRoomsReader.h"
#include "floorwall/FloorWallIds.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/RadiatorConditions.h"
#include "hydraulics/ResultSheetColumns.h"

namespace WallDesignStore
{
namespace
{
// The value 1 is written as the record type of the building row, while 4 and 5 are handed to
// SaveToTable as the kind of floor and wall circuits.
constexpr int kBuildingRow = 1;
constexpr int kFloorCircuitRow = 4;
constexpr int kWallCircuitRow = 5;
// These are the defaults for a supply or return that is not above 0.
constexpr double kDefaultSupply = 50.0; // °C
constexpr double kDefaultReturn = 42.0; // °C

CString ProjectPath()
{
    return AppSettings::Get().CurrentProjectPath();
}

void CloseTable(CData& table)
{
    table.CloseTable();
    table.Close();
}

// One element's rows appended; false when the database met an error or no row was added.
template <class Write> bool Appended(CData& table, Write&& write)
{
    // The error is cleared first so that an earlier error does not fail this element. Success
    // needs both no error and a grown record count.
    const int before = table.m_nRecordCount;
    table.ClearError();
    write();
    return table.GetErrorCode() == 0 && table.m_nRecordCount > before;
}

bool WriteRows(CData& table, const std::vector<CMistPodlahVytap*>& rooms)
{
    // The building row comes first; without it nothing else is written.
    const bool first = Appended(table, [&] {
        table.AddRow();
        table.SetStringValue(ResultSheet::Name, "objekt", -1, 0);
        table.SetStringValue(ResultSheet::RecordType, WriteInteger(kBuildingRow), -1, 0);
        table.SetStringValue(ResultSheet::Format, AppSettings::Get().RowFormats[0], -1, 0);
    });
    if (!first)
        return false;
    for (CMistPodlahVytap* room : rooms)
    {
        if (!room)
            continue;
        // The first element that fails stops the whole write, and Store then refuses the sheet.
        if (!Appended(table, [&] { room->WriteRow(&table, table.m_nRecordCount); }))
            return false;
        for (COtopneTeleso* radiator : room->m_radiators)
            if (radiator && !Appended(table, [&] { radiator->WriteRow(&table, table.m_nRecordCount); }))
                return false;
        // Kind 0 skips a list. Floor circuits are written only for floor-heated rooms and wall
        // circuits only for wall-heated ones, even when the other list holds circuits.
        const std::pair<int, const std::vector<CTopnyOkruh*>*> lists[] = {
            {room->m_nFloorHeating ? kFloorCircuitRow : 0, &room->m_floorCircuits},
            {room->m_nWallHeating ? kWallCircuitRow : 0, &room->m_wallCircuits}};
        for (const auto& [kind, circuits] : lists)
        {
            if (!kind)
                continue;
            for (CTopnyOkruh* circuit : *circuits)
                if (circuit && !Appended(table, [&] { circuit->SaveToTable(&table, table.m_nRecordCount, kind); }))
                    return false;
        }
    }
    return true;
}
} // namespace

int LoadRooms(CData& table, std::vector<CMistPodlahVytap*>& rooms, CString& message)
{
    message.Empty();
    // A sheet that does not open leaves the message empty.
    if (OpenWorkbookTable(table, ProjectPath(), kRoomSheet, "") != 0)
        return 1;
    const bool read = ReadDesignRooms(table, rooms, message);
    // The table is closed even when reading failed, and the rooms read until then stay in the
    // vector.
    CloseTable(table);
    return read ? 0 : 1;
}

bool TemperaturesAreNumbers(const CString& text)
{
    const int hash = text.Find('#');
    // The text after "#" is checked only when a "#" is present.
    return ReadStoredText(hash < 0 ? text : text.Left(hash)).kind != StoredText::NotNumber &&
           (hash < 0 || ReadStoredText(text.Mid(hash + 1)).kind != StoredText::NotNumber);
}

void ParseTemperatures(const CString& text, WallDesign::Temperatures& t)
{
    // Each part a number as a cell holds one; a part that is no number counts as not given.
    const int hash = text.Find('#');
    // "55#45" gives supply 55, return 45 and drop 10. "55" gives return 55 and drop 0.
    t.supply = ReadStoredText(hash < 0 ? text : text.Left(hash)).value;
    if (hash < 0)
        t.ret = t.supply;
    else if (hash < text.GetLength() - 1)
        t.ret = ReadStoredText(text.Mid(hash + 1)).value;
    // An empty text clears the return so that it takes the 42 °C default below.
    if (text.IsEmpty())
        t.ret = 0.0;
    if (t.supply <= 0.0)
        t.supply = kDefaultSupply;
    if (t.ret <= 0.0)
        t.ret = kDefaultReturn;
    t.drop = t.supply - t.ret;
}

int LoadTemperatures(CData& table, WallDesign::Temperatures& t, CString* systemPair)
{
    if (OpenWorkbookTable(table, ProjectPath(), kHeaderSheet, "") != 0)
        return 1;
    // The cell is read before the table closes and is parsed only afterwards.
    const NumberCell temperatures = ReadNumberCell(table, kTemperatureColumn, 0);
    if (systemPair)
    {
        systemPair->Empty();
        // The gradient is read only when the caller asks for it.
        table.GetCell(kSystemGradientColumn, CData::CellField::Number, *systemPair, 0, 0);
    }
    CloseTable(table);
    ReadStoredTemperatures(temperatures, t);
    return 0;
}

void ReadStoredTemperatures(const NumberCell& cell, WallDesign::Temperatures& t)
{
    ParseTemperatures(cell.text, t);
    // The parsed values, defaults included, stay in t even when the text is recorded as a fault.
    if (cell.formulaError || !TemperaturesAreNumbers(cell.text))
        RecordStoredNumberFault(
            {{kHeaderSheet, 0, kTemperatureColumn}, cell.text, "platí výchozí teploty", RefusalReason(cell)});
}

int Store(const std::vector<CMistPodlahVytap*>& rooms, const WallDesign::Temperatures& t, const CString& columnsFrom)
{
    ProjectSheetStore store(kRoomSheet, columnsFrom);
    if (!store.Begin())
        return 1;
    // A partial write is refused instead of stored, since the sheet is put in place only whole.
    if (!WriteRows(store.Table(), rooms))
        store.Refuse();
    // The header's temperature text is made from the supply and return only; the drop is not
    // stored.
    store.SetFirstRowValue(kHeaderSheet, kTemperatureColumn, TemperatureGradientText(t.supply, t.ret));
    return store.Put() ? 0 : 1;
}
} // namespace WallDesignStore
