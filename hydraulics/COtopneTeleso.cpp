/*
 * Reads and writes one radiator as a row of the result table. Each cell read is remembered with
 * the value taken from it, so that WriteRow can store an unchanged value exactly as its cell was.
 * ReadRow reads from a row of an open table, and WriteRow appends a new row and fills it.
 * WorkingRadiator holds one process-wide record used for the project's design values.
 */
#include "hydraulics/COtopneTeleso.h"

#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"

IMPLEMENT_DYNCREATE(COtopneTeleso, CObject)

namespace
{
CString Cell(CData* data, const char* column, int row)
{
    CString text;
    data->GetCell(column, CData::CellField::Text, text, row, 0);
    return text;
}

// The row format comes from the settings at index 4, with a fixed default when that setting is
// empty.
CString RadiatorRowFormat()
{
    const CString& format = AppSettings::Get().RowFormats[4];
    return format.IsEmpty() ? CString("000000|e6e6fa||1") : format;
}
} // namespace

double COtopneTeleso::TakePositive(const char* column, double fallback, StoredColumnCells* held)
{
    const double stored = StoredCellNumber(*m_pData, column, m_nRow, fallback);
    // Example: an empty cell or a 0 for the room temperature gives 20.
    const double value = stored > 0.0 ? stored : fallback;
    m_taken.Take(column, m_nRow, value, held);
    return value;
}

CString COtopneTeleso::TakeText(const char* column, StoredColumnCells* held)
{
    const CString text = Cell(m_pData, column, m_nRow);
    m_taken.TakeText(column, m_nRow, text, held);
    return text;
}

void COtopneTeleso::ReadRow(CData* data, int row, StoredColumnCells* held)
{
    m_pData = data;
    m_nRow = row;
    m_taken.Clear();
    using namespace ResultSheet;
    m_strRoomNumber = TakeText(Number, held);
    m_strCount = TakeText(ItemCount, held);
    m_strCatalogueKey = TakeText(ItemText, held);
    // The format cell is read without being taken, and WriteRow writes the format from the
    // settings instead.
    m_strFormat = Cell(data, Format, row);
    // Sections are taken as read with a fallback of 0, without the above-zero rule that the other
    // numbers follow.
    m_nSections = StoredCellInteger(*data, Sections, row, 0);
    m_taken.Take(Sections, row, m_nSections, held);
    m_dRoom = TakePositive(RoomTemperature, 20.0, held);
    m_dRoomLoss = TakePositive(RoomLoss, 0.0, held);
    m_dOutput = TakePositive(Heating, 0.0, held);
    // The radiator output column is written from the output; its own cell is kept while the two
    // agree.
    m_taken.TakeWrittenOver(*data, RadiatorOutput, row, held);
    m_dCoveringFactor = TakePositive(CoveringFactor, 1.0, held);
    m_dConnectionFactor = TakePositive(ConnectionFactor, 1.0, held);
    m_dCoverFactor = TakePositive(CoverFactor, 1.0, held);
    m_dPlacementFactor = TakePositive(PlacementFactor, 1.0, held);
    m_dTemperatureFactor = TakePositive(TemperatureFactor, 1.0, held);
}

void COtopneTeleso::WriteRow(CData* data, int row)
{
    m_pData = data;
    m_nRow = row;
    using namespace ResultSheet;
    data->AddRow();
    auto put = [data](const char* column, const CString& text) { data->SetStringValue(column, text, -1, 0); };
    auto number = [&](const char* column, double value, const CString& changed) {
        m_taken.Store(*data, column, value, changed);
    };
    // Record type "3" goes on every row this writes, and floor heating is always written as "Ne"
    // here.
    put(Format, RadiatorRowFormat());
    put(RecordType, "3");
    m_taken.StoreText(*data, Number, m_strRoomNumber);
    m_taken.StoreText(*data, ItemText, m_strCatalogueKey);
    m_taken.StoreText(*data, ItemCount, m_strCount);
    put(FloorHeating, "Ne");
    number(Sections, m_nSections, WriteInteger(m_nSections));
    number(RoomTemperature, m_dRoom, WriteNumber("%.1f", m_dRoom));
    number(ConnectionFactor, m_dConnectionFactor, WriteNumber("%.3f", m_dConnectionFactor));
    number(CoveringFactor, m_dCoveringFactor, WriteNumber("%.3f", m_dCoveringFactor));
    number(TemperatureFactor, m_dTemperatureFactor, WriteNumber("%.3f", m_dTemperatureFactor));
    number(PlacementFactor, m_dPlacementFactor, WriteNumber("%.3f", m_dPlacementFactor));
    number(CoverFactor, m_dCoverFactor, WriteNumber("%.3f", m_dCoverFactor));
    m_taken.Store(*data, RoomLoss, "%.1f", m_dRoomLoss);
    // Heating and radiator output are both written from the one output value, which matches the
    // TakeWrittenOver in ReadRow.
    m_taken.Store(*data, Heating, "%.1f", m_dOutput);
    m_taken.Store(*data, RadiatorOutput, "%.1f", m_dOutput);
}

// Constructed on the first call and shared for the rest of the process, so a change made through
// one caller is seen by all.
COtopneTeleso& WorkingRadiator()
{
    static COtopneTeleso radiator;
    return radiator;
}
