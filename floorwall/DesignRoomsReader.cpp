/*
 * Builds room objects from the table's rows in order: each room row opens a new room, and the
 * radiator, floor circuit and wall circuit rows after it go into that room until the next room
 * row. The room being filled is already in rooms, so the caller owns every room made, even when
 * reading stops early. A room is finished before the next one starts and after the last row, which
 * gives a floor-heated room without circuit rows its own circuit and then lets it take its
 * radiators' output.
 */
#include "floorwall/DesignRoomsReader.h"

#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "datalib/StoredColumnCells.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorWallIds.h"
#include "floorwall/RowBeforeRoom.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/CircuitLabel.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"

#include <cmath>
#include <memory>
#include <new>
#include <optional>

namespace
{
constexpr int kRoomRow = 2;
constexpr int kRadiatorRow = 3;
constexpr int kFloorCircuitRow = 4;
constexpr int kWallCircuitRow = 5;
constexpr int kFloorCircuitStyle = 6;            // among the application's row styles
constexpr double kDefaultTemperatureBelow = 5.0; // °C, for a stored value below 0.5 in magnitude

// Circuits read from their own rows and from a room row both start with surface temperatures set
// from the room's temperature.
std::unique_ptr<CTopnyOkruh> ReadFloorCircuit(CData& table, int row, const CMistPodlahVytap& room,
                                              StoredColumnCells* held)
{
    auto circuit = std::make_unique<CTopnyOkruh>();
    circuit->ReadFromTable(&table, row, kFloorCircuitRow, held);
    circuit->SetMaxSurfaceTemperature(room.m_dRoomTemperature);
    circuit->SetMeanSurfaceTemperature(room.m_dRoomTemperature);
    return circuit;
}

// The circuit that a floor-heated room row without circuit rows describes; then the room
// takes its radiators' output.
void FinishRoom(CData& table, CMistPodlahVytap* room, StoredColumnCells* held)
{
    if (!room)
        return;
    if (room->m_nFloorHeating && room->m_floorCircuits.empty() && room->m_nRow >= 0)
    {
        std::unique_ptr<CTopnyOkruh> circuit = ReadFloorCircuit(table, room->m_nRow, *room, held);
        circuit->m_dOwnSupplyLength = 0.0;
        if (std::fabs(circuit->m_dFloorTemperatureValue) < 0.5)
            circuit->m_dFloorTemperatureValue = kDefaultTemperatureBelow;
        const CString& style = AppSettings::Get().RowFormats[kFloorCircuitStyle];
        // An empty row style in the settings falls back to a fixed format.
        circuit->m_strFormat = style.IsEmpty() ? CString("000000|f9f0b0||1") : style;
        circuit->m_strLabel = CircuitLabel(room->m_strNumber, 1);
        room->m_floorCircuits.push_back(circuit.release());
        // The circuit count is kept equal to the list's size after each append.
        room->m_nCircuitCount = int(room->m_floorCircuits.size());
    }
    room->TakeRadiatorOutput();
}

// An element row of the room above: a radiator, a floor circuit or a wall circuit.
void ReadElement(CData& table, int row, int kind, CMistPodlahVytap& room, StoredColumnCells* held)
{
    if (kind == kRadiatorRow)
    {
        auto radiator = std::make_unique<COtopneTeleso>();
        radiator->ReadRow(&table, row, held);
        room.m_radiators.push_back(radiator.release());
    }
    else if (kind == kFloorCircuitRow)
    {
        room.m_floorCircuits.push_back(ReadFloorCircuit(table, row, room, held).release());
        room.m_nCircuitCount = int(room.m_floorCircuits.size());
        // A floor circuit row marks its room as floor-heated, and its circuit makes the list
        // non-empty, so FinishRoom adds no circuit from the room row.
        room.m_nFloorHeating = 1;
    }
    else
    {
        auto circuit = std::make_unique<CTopnyOkruh>();
        circuit->ReadFromTable(&table, row, kWallCircuitRow, held);
        room.m_wallCircuits.push_back(circuit.release());
        room.m_nWallHeating = 1;
    }
}
} // namespace

bool ReadDesignRooms(CData& table, std::vector<CMistPodlahVytap*>& rooms, CString& message, StoredCells cells)
{
    CMistPodlahVytap* current = nullptr;
    // The rows' cells as stored, kept so that a value no design changes is stored back so.
    std::optional<StoredColumnCells> kept;
    // With NotKept, held stays null and every record is read without its stored cells.
    if (cells == StoredCells::Kept)
        kept.emplace(table);
    StoredColumnCells* const held = kept ? &*kept : nullptr;
    try
    {
        for (int row = 0; row < table.m_nRecordCount; ++row)
        {
            // Rows whose record type is none of the four kinds are passed over.
            const int kind = StoredCellInteger(table, ResultSheet::RecordType, row, 0);
            if (kind == kRoomRow)
            {
                FinishRoom(table, current, held);
                auto room = std::make_unique<CMistPodlahVytap>();
                room->ReadRow(&table, row, held);
                // The room enters the list before release, so if push_back throws, the unique_ptr
                // still frees it; after that the list owns it.
                rooms.push_back(room.get());
                current = room.release();
            }
            else if (kind == kRadiatorRow || kind == kFloorCircuitRow || kind == kWallCircuitRow)
            {
                if (!current)
                {
                    message = RowBeforeRoomMessage(table, row, kind);
                    return false;
                }
                ReadElement(table, row, kind, *current, held);
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        message.LoadString(IDS_LOW_MEMORY);
        return false;
    }
    FinishRoom(table, current, held);
    return true;
}
