/*
 * Implements the room record of the floor and wall heating design. It reads the room's row of a
 * table with per-column defaults and writes it back in a fixed column order. It also splits the
 * room's loss between radiators, floor and wall, and spreads the floor load over the room's
 * circuits. ReadRow remembers the table and row that ReadNumber and WriteNumber use, and records
 * each taken cell in m_taken so WriteRow can store unchanged values as they were stored. The room
 * owns its radiators and circuits: the destructor deletes them and Clone copies them.
 * CollectForeignPipeGains sets m_dForeignPipeGain, which DistributeLoad then subtracts before
 * weighting the circuits.
 */
#include "floorwall/CMistPodlahVytap.h"

#include "common/StoredNumbers.h"
#include "floorwall/SupplyRouteIndex.h"

#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProjectVersion.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/CircuitLabel.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CMistPodlahVytap, CObject, 1)

CMistPodlahVytap::CMistPodlahVytap()
{
    // An empty second row format falls back to the built-in format text, the same rule WriteRow
    // uses for the Format column.
    const CString& style = AppSettings::Get().RowFormats[1];
    m_strFormat = style.IsEmpty() ? CString("000000|f0d800|T|1") : style;
}

CMistPodlahVytap::~CMistPodlahVytap()
{
    // Each owned element is deleted once; null entries are harmless to delete.
    for (CTopnyOkruh* circuit : m_floorCircuits)
        delete circuit;
    m_floorCircuits.clear();
    for (CTopnyOkruh* circuit : m_wallCircuits)
        delete circuit;
    m_wallCircuits.clear();
    for (COtopneTeleso* radiator : m_radiators)
        delete radiator;
    m_radiators.clear();
}

namespace
{
// Appends a copy of each element made by its copy constructor; a null entry stays null, so
// positions in the two vectors keep matching.
template <class T> void AppendCopies(const std::vector<T*>& from, std::vector<T*>& to)
{
    for (const T* element : from)
    {
        // The unique_ptr frees the new copy if push_back throws; release runs only after the
        // vector holds it.
        std::unique_ptr<T> copy(element ? new T(*element) : nullptr);
        to.push_back(copy.get());
        copy.release();
    }
}
} // namespace

std::unique_ptr<CMistPodlahVytap> CMistPodlahVytap::Clone() const
{
    // The default copy constructor also copies the element pointers, which the clears below drop.
    // If an AppendCopies call throws, the copy's destructor frees only the copies made so far.
    std::unique_ptr<CMistPodlahVytap> copy(new CMistPodlahVytap(*this));
    // The copy never owns this room's elements, not even for a moment.
    copy->m_radiators.clear();
    copy->m_floorCircuits.clear();
    copy->m_wallCircuits.clear();
    AppendCopies(m_radiators, copy->m_radiators);
    AppendCopies(m_floorCircuits, copy->m_floorCircuits);
    AppendCopies(m_wallCircuits, copy->m_wallCircuits);
    return copy;
}

CTopnyOkruh* CMistPodlahVytap::CurrentCircuit() const
{
    // The index is checked against the vector size. An entry inside the range may still be null.
    if (m_nCurrentCircuit < 0 || m_nCurrentCircuit >= int(m_floorCircuits.size()))
        return nullptr;
    return m_floorCircuits[size_t(m_nCurrentCircuit)];
}

double CMistPodlahVytap::DownwardResistance() const
{
    // With the read defaults: 0.55 + 0.25 + 0.01 + 0.17 = 0.98 m²K/W.
    return m_dInsulationResistance + m_dCeilingResistance + m_dPlasterResistance + m_dPlasterTransfer;
}

namespace
{
// Column names of the room row of "SeznamM$".
namespace Col
{
constexpr const char* Format = "Format";
constexpr const char* Kind = "TYP_ZAZNAMU";
constexpr const char* Number = "Číslo                Místnosti";
constexpr const char* Name = "NázevM";
constexpr const char* FloorCode = "Podlahové     Vytápění";
constexpr const char* WallCode = "Stěnové Vytápění";
constexpr const char* Count = "PočetČl";
constexpr const char* System = "Soustava";
constexpr const char* BuildUp = "Skladba";
constexpr const char* SupplyValues = "HODNOTY_PRI";
} // namespace Col

// In DistributeLoad one square metre of edge zone counts 1.75 times one of occupied zone.
constexpr double kEdgeWeight = 175.0;
constexpr double kOccupiedWeight = 100.0;
constexpr double kSupplyPipeGain = 0.135; // W per metre of supply pipe and W/m² of flux

// With no table the text stays empty.
CString Text(CData* table, const char* column, int row)
{
    CString text;
    if (table)
        table->GetCell(column, CData::CellField::Text, text, row, 0);
    return text;
}

// The layer values of the row in their written order, with their read defaults.
struct LayerColumn
{
    const char* column;
    double CMistPodlahVytap::*member;
};
} // namespace

double CMistPodlahVytap::ReadRawNumber(const char* column) const
{
    // Without a remembered table this is 0; otherwise it is the remembered row's number, with 0.0
    // as the default passed on.
    return m_pTable ? StoredCellNumber(*m_pTable, column, m_nRow, 0.0) : 0.0;
}

double CMistPodlahVytap::ReadNumber(const char* column, double fallback) const
{
    const double value = ReadRawNumber(column);
    // Zero and negatives turn into the fallback: a stored TeplotaM of 0 reads as 20.
    return value > 0.0 ? value : fallback;
}

CString CMistPodlahVytap::TakeText(const char* column, StoredColumnCells* held)
{
    const CString text = Text(m_pTable, column, m_nRow);
    // Records the text read with its column and row in m_taken, so WriteRow can store it as the
    // cell was while it is unchanged.
    m_taken.TakeText(column, m_nRow, text, held);
    return text;
}

double CMistPodlahVytap::TakeNumber(const char* column, double fallback, StoredColumnCells* held)
{
    const double value = ReadNumber(column, fallback);
    // The recorded value is the one after the fallback, so a defaulted cell counts as unchanged
    // only while the member keeps that default.
    m_taken.Take(column, m_nRow, value, held);
    return value;
}

BOOL CMistPodlahVytap::WriteNumber(const char* column, const char* format, double value) const
{
    // FALSE without a table or when m_taken refuses the store; m_taken decides whether the cell
    // goes back as taken or formatted.
    return m_pTable && m_taken.Store(*m_pTable, column, format, value) ? TRUE : FALSE;
}

void CMistPodlahVytap::ReadRow(CData* table, int row, StoredColumnCells* held)
{
    // The table and row must be set before any Take call, which reads through them; clearing
    // m_taken drops the previous row's records.
    m_pTable = table;
    m_nRow = row;
    m_taken.Clear();
    AppSettings& settings = AppSettings::Get();
    m_strNumber = TakeText(Col::Number, held);
    m_strName = TakeText(Col::Name, held);
    // Format is read without being taken: WriteRow always writes the settings format.
    m_strFormat = Text(table, Col::Format, row);

    m_dHeatLoss = TakeNumber("ZtrátaM", 0.0, held);
    m_dLaterCircuitsOutput = TakeNumber("Q_CIZICH_PRI", 0.0, held);
    m_dForeignPipeGain = TakeNumber("Vytápění", 0.0, held);
    m_dRoomTemperature = TakeNumber("TeplotaM", 20.0, held);
    m_dWallLoad = TakeNumber("ZTRATA_STEN", 0.0, held);
    m_dRadiatorLoad = TakeNumber("ZTRATA_TELE", 0.0, held);
    m_dFloorLoad = TakeNumber("ZTRATA_PODL", 0.0, held);
    // The heating flags follow the loads: a positive floor or wall load means that heating is
    // present.
    m_nFloorHeating = m_dFloorLoad > 0.0 ? 1 : 0;
    m_nWallHeating = m_dWallLoad > 0.0 ? 1 : 0;

    m_dFloorOutput = TakeNumber("Q_PODL_SKUT", 0.0, held);
    m_dWallOutput = TakeNumber("Q_STEN_SKUT", 0.0, held);
    m_dRadiatorOutput = TakeNumber("Q_TELE_SKUT", 0.0, held);
    // For a project of version "1.0" the differences are not read and keep their earlier values.
    // Otherwise they are read raw, so zero and negative differences stay.
    if (ProjectProgramVersion() != "1.0")
    {
        m_dFloorDifference = ReadRawNumber("Q_PODL_DIFF");
        m_dWallDifference = ReadRawNumber("Q_STEN_DIFF");
        m_dRadiatorDifference = ReadRawNumber("Q_TELE_DIFF");
    }
    m_dAvailableArea = TakeNumber("Pl_Dispon", 0.0, held);
    m_dRealisedArea = TakeNumber("Pl_Realiz", 0.0, held);
    // Count and system are read as integers and not taken.
    m_nCircuitCount = table ? StoredCellInteger(*table, Col::Count, row, 0) : 0;
    m_nSystemType = table ? StoredCellInteger(*table, Col::System, row, 0) : 0;

    m_strFloorSystemCode = TakeText(Col::FloorCode, held);
    // A non-empty floor code becomes the settings floor code when the room has floor heating or
    // the code contains "9001". WriteRow uses that settings code for a floor heating room whose
    // code is empty.
    if (!m_strFloorSystemCode.IsEmpty() && (m_nFloorHeating || m_strFloorSystemCode.Find("9001") >= 0))
        settings.KodSysPodl = m_strFloorSystemCode;
    m_strBuildUpName = TakeText(Col::BuildUp, held);
    m_dForeignLength = TakeNumber("Délka cizí", 0.0, held);
    m_dOwnLength = TakeNumber("Délka vlastní", 5.0, held);

    m_dCoveringResistance = TakeNumber("R krytiny", 0.011, held);
    m_dLoadLayerResistance = TakeNumber("R RoznášVrstvy", 0.033, held);
    m_dInsulationResistance = TakeNumber("R izolace", 0.55, held);
    m_dCeilingResistance = TakeNumber("R stropu", 0.25, held);
    m_dPlasterResistance = TakeNumber("R omítky", 0.01, held);
    m_dPlasterTransfer = TakeNumber("PRESTUP_OM", 0.17, held);
    m_dCharacteristicFactor = TakeNumber("KOEF_AZ", 1.0, held);
    // The screed conductivity is kept twice, in m_dScreedConductivity and in
    // m_dScreedConductivityCopy.
    m_dScreedConductivity = m_dScreedConductivityCopy = TakeNumber("VODIV_ROZN", 1.2, held);
    m_dScreedThickness = TakeNumber("TLOUST_ROZ", 45.0, held);
    m_dInsulationThickness = TakeNumber("TLOUST_IZO", 32.0, held);
    // The limits default to the thickness just read, for example 32 and 32 when none of the three
    // cells hold a positive number.
    m_dMaxInsulationThickness = TakeNumber("TL_IZ_MAX", m_dInsulationThickness, held);
    m_dMinInsulationThickness = TakeNumber("TL_IZ_MIN", m_dInsulationThickness, held);
    m_dInsulationConductivity = TakeNumber("VODIV_IZOL", 0.04, held);
    m_dReinforcementConductivity = TakeNumber("VODIV_VYZT", 50.0, held);
    m_dReinforcementShare = TakeNumber("PODIL_VYZT", 0.0, held);
    // The reinforced flag follows the share; it is not a column of its own.
    m_bReinforced = m_dReinforcementShare > 0.0;
    m_dLamellaRatio = TakeNumber("SIRKA_V_EL", 0.8, held);
    m_dLamellaThickness = TakeNumber("TLOUST_VOD", 1.0, held);
    m_dLamellaConductivity = TakeNumber("VODIV_VODI", 372.0, held);

    // Reading a row always selects the first circuit.
    m_nCurrentCircuit = 0;
    m_dFloorArea = TakeNumber("Plocha", 0.0, held);
    m_dEdgeArea = TakeNumber("Pl_Okrajová", 0.0, held);
    m_dOccupiedArea = TakeNumber("Pl_Využitá", 0.0, held);
    m_dHeatFluxDensity = TakeNumber("HustotaTepToku", 0.0, held);
    // Missing temperatures take the design flow and return temperatures from the settings.
    m_dFlowTemperature = TakeNumber("Přívodní teplota", settings.DesignFlowTemperature, held);
    m_dReturnTemperature = TakeNumber("Vratná teplota", settings.DesignReturnTemperature, held);
    m_strSupplyValues = TakeText(Col::SupplyValues, held);
}

BOOL CMistPodlahVytap::WriteRow(CData* table, int row)
{
    // Refreshes the radiator output first, so Q_TELE_SKUT holds the sum over the current
    // radiators.
    TakeRadiatorOutput();
    m_pTable = table;
    m_nRow = row;
    // The table and row are remembered even when the table is null or AddRow fails.
    if (!table || !table->AddRow())
        return FALSE;
    const AppSettings& settings = AppSettings::Get();
    const CString no = "Ne";
    auto text = [table](const char* column, const CString& value) {
        return table->SetStringValue(column, value, -1, 0) != 0;
    };
    auto taken = [this, table](const char* column, const CString& value) {
        return m_taken.StoreText(*table, column, value);
    };
    auto number = [this](const char* column, const char* format, double value) {
        return WriteNumber(column, format, value) != 0;
    };
    const CString& roomStyle = settings.RowFormats[1];
    // The && chain stops at the first refused column, leaving the later columns of the row
    // unwritten. The circuit count is written from the vector size, not from m_nCircuitCount.
    bool ok = text(Col::Format, roomStyle.IsEmpty() ? CString("000000|f0d800|T|1") : roomStyle)
              && text(Col::Kind, "2") && taken(Col::Number, m_strNumber) && taken(Col::Name, m_strName)
              && number("Plocha", "%.1f", m_dFloorArea) && number("Pl_Okrajová", "%.1f", m_dEdgeArea)
              && number("Pl_Využitá", "%.1f", m_dOccupiedArea) && text(Col::System, WriteInteger(m_nSystemType))
              && taken(Col::BuildUp, m_strBuildUpName)
              && text(Col::Count, WriteInteger(int(m_floorCircuits.size())))
              && taken(Col::SupplyValues, m_strSupplyValues) && number("ZtrátaM", "%.1f", m_dHeatLoss)
              && number("Délka cizí", "%.1f", m_dForeignLength) && number("TeplotaM", "%.1f", m_dRoomTemperature)
              && number("Q_CIZICH_PRI", "%.1f", m_dLaterCircuitsOutput)
              && number("Vytápění", "%.1f", m_dForeignPipeGain)
              && number("Q_TELE_DIFF", "%.1f", m_dRadiatorDifference);
    // The columns of one heating kind: its code and values, or "Ne" and zeros without it.
    auto heating = [&](int present, CString& code, const CString& fallbackCode, const char* load, const char* output,
                       const char* difference, const char* codeColumn, double loadValue, double outputValue,
                       double differenceValue) {
        // The code is taken by reference, so a present kind with an empty code keeps the fallback
        // in its member. An absent kind writes "Ne" and zeros, while its members keep their
        // values.
        if (present && code.IsEmpty())
            code = fallbackCode;
        return taken(codeColumn, present ? code : no) && number(load, "%.1f", present ? loadValue : 0.0)
               && number(output, "%.1f", present ? outputValue : 0.0)
               && number(difference, "%.1f", present ? differenceValue : 0.0);
    };
    ok = ok
         && heating(m_nFloorHeating, m_strFloorSystemCode, settings.KodSysPodl, "ZTRATA_PODL", "Q_PODL_SKUT",
                    "Q_PODL_DIFF", Col::FloorCode, m_dFloorLoad, m_dFloorOutput, m_dFloorDifference)
         && heating(m_nWallHeating, m_strWallSystemCode, settings.ThirdCode, "ZTRATA_STEN", "Q_STEN_SKUT",
                    "Q_STEN_DIFF", Col::WallCode, m_dWallLoad, m_dWallOutput, m_dWallDifference);
    ok = ok && number("ZTRATA_TELE", "%.1f", m_dRadiatorLoad) && number("Q_TELE_SKUT", "%.1f", m_dRadiatorOutput)
         && number("Pl_Dispon", "%.1f", m_dAvailableArea) && number("Pl_Realiz", "%.1f", m_dRealisedArea)
         && number("Délka vlastní", "%.1f", m_dOwnLength)
         && number("Přívodní teplota", "%.1f", m_dFlowTemperature)
         && number("Vratná teplota", "%.1f", m_dReturnTemperature)
         && number("HustotaTepToku", "%.1f", m_dHeatFluxDensity);
    // The layer values are written with four decimals; the other numbers of the row are written
    // with one.
    static const LayerColumn layers[] = {
        {"R krytiny", &CMistPodlahVytap::m_dCoveringResistance},
        {"R RoznášVrstvy", &CMistPodlahVytap::m_dLoadLayerResistance},
        {"R izolace", &CMistPodlahVytap::m_dInsulationResistance},
        {"R stropu", &CMistPodlahVytap::m_dCeilingResistance},
        {"R omítky", &CMistPodlahVytap::m_dPlasterResistance},
        {"PRESTUP_OM", &CMistPodlahVytap::m_dPlasterTransfer},
        {"VODIV_ROZN", &CMistPodlahVytap::m_dScreedConductivity},
        {"TLOUST_ROZ", &CMistPodlahVytap::m_dScreedThickness},
        {"TLOUST_IZO", &CMistPodlahVytap::m_dInsulationThickness},
        {"TL_IZ_MAX", &CMistPodlahVytap::m_dMaxInsulationThickness},
        {"TL_IZ_MIN", &CMistPodlahVytap::m_dMinInsulationThickness},
        {"VODIV_IZOL", &CMistPodlahVytap::m_dInsulationConductivity},
        {"VODIV_VYZT", &CMistPodlahVytap::m_dReinforcementConductivity},
        {"PODIL_VYZT", &CMistPodlahVytap::m_dReinforcementShare},
        {"SIRKA_V_EL", &CMistPodlahVytap::m_dLamellaRatio},
        {"TLOUST_VOD", &CMistPodlahVytap::m_dLamellaThickness},
        {"VODIV_VODI", &CMistPodlahVytap::m_dLamellaConductivity},
        {"KOEF_AZ", &CMistPodlahVytap::m_dCharacteristicFactor},
    };
    for (const LayerColumn& layer : layers)
        ok = ok && number(layer.column, "%.4f", this->*layer.member);
    return ok ? TRUE : FALSE;
}

void CMistPodlahVytap::TakeRadiatorOutput()
{
    m_dRadiatorOutput = 0.0;
    // Null radiators are skipped; with no radiators the output is 0.
    for (const COtopneTeleso* radiator : m_radiators)
        if (radiator)
            m_dRadiatorOutput += radiator->m_dOutput;
}

void CMistPodlahVytap::GiveRestToRadiators()
{
    // With a loss of 2000, a floor load of 1200 and a wall load of 500, this is 300, or 800
    // without wall heating. A floor load of 2500 gives 0.
    m_dRadiatorLoad = std::max(0.0, m_dHeatLoss - m_dFloorLoad - (m_nWallHeating ? m_dWallLoad : 0.0));
}

void CMistPodlahVytap::ResetSums()
{
    // The foreign length is cleared even in a room without floor heating.
    m_dForeignLength = 0.0;
    // A room without floor heating keeps the floor it was given: a floor heating put on it later
    // lays its circuit there.
    if (!m_nFloorHeating)
        return;
    m_dEdgeArea = m_dOccupiedArea = 0.0;
    // The count includes null entries, which add no area.
    m_nCircuitCount = int(m_floorCircuits.size());
    for (const CTopnyOkruh* circuit : m_floorCircuits)
        if (circuit)
        {
            m_dEdgeArea += circuit->m_dEdgeArea;
            m_dOccupiedArea += circuit->m_dOccupiedArea;
            m_dForeignLength += circuit->m_dForeignLength;
        }
}

void CMistPodlahVytap::DistributeLoad(int recalculate)
{
    // When the foreign gain exceeds the floor load, the load is 0 rather than negative.
    double load = m_dFloorLoad - m_dForeignPipeGain;
    if (load <= 0.0)
        load = 0.0;
    // ResetSums must run first, so the weights below use the circuits' current areas.
    ResetSums();
    const double weighted = kEdgeWeight * m_dEdgeArea + kOccupiedWeight * m_dOccupiedArea;
    // Example: a load of 1000 less a gain of 100 gives 900. An edge area of 2 and an occupied area
    // of 10 give weighted = 350 + 1000 = 1350 and unit ≈ 0.667. A circuit with 2 m² of edge zone
    // then needs 233.3 W.
    const double unit = weighted == 0.0 ? 0.0 : load / weighted;
    m_dLaterCircuitsOutput = 0.0;
    const size_t n = m_floorCircuits.size();
    // Circuits without any area to heat share the load equally: it stays theirs, all of it
    // missing, until they are given an area.
    const auto present = std::count_if(m_floorCircuits.begin(), m_floorCircuits.end(),
                                       [](const CTopnyOkruh* c) { return c != nullptr; });
    // A load of 900 with three non-null circuits and no area gives 300 each.
    const double shareWithoutArea = weighted == 0.0 && present > 0 ? load / double(present) : 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        CTopnyOkruh* c = m_floorCircuits[i];
        if (!c)
            continue;
        // A lone circuit with no unit keeps its earlier required output, less the foreign gain, as
        // its difference, before that output is overwritten.
        if (unit <= 0.0 && c->m_dRequiredOutput > 0.0 && n == 1)
            c->m_dOutputDifference = c->m_dRequiredOutput - m_dForeignPipeGain;
        c->m_dRequiredOutput = weighted == 0.0
                                   ? shareWithoutArea
                                   : (kEdgeWeight * c->m_dEdgeArea + kOccupiedWeight * c->m_dOccupiedArea) * unit;
        // Only circuits not marked done are recalculated. Without heat flux, a lone circuit heated
        // only by foreign pipes takes its surface temperature from the gain per area through the
        // fixed factor and exponent.
        if (recalculate && !c->m_nDone)
        {
            c->DistributeHeatFlux();
            if (c->m_dHeatFlux > 0.0)
                c->SetMeanSurfaceTemperature(m_dRoomTemperature);
            else if (m_dForeignPipeGain > 0.0 && n == 1 && c->m_dTotalArea > 0.0)
                c->m_dMeanSurfaceTemperature
                    = m_dRoomTemperature
                      + std::pow(m_dForeignPipeGain / c->m_dTotalArea * 0.11210762331838565, 0.9090909090909091);
        }
        // The first circuit is excluded, so m_dLaterCircuitsOutput sums the outputs of the
        // circuits after it.
        if (i > 0)
            m_dLaterCircuitsOutput += c->m_dRequiredOutput;
    }
}

void CMistPodlahVytap::CollectForeignPipeGains(const std::vector<CMistPodlahVytap*>& rooms)
{
    // Builds the index on every call; for many rooms, building one SupplyRouteIndex and calling
    // the other overload avoids rebuilding it.
    CollectForeignPipeGains(SupplyRouteIndex(rooms));
}

void CMistPodlahVytap::CollectForeignPipeGains(const SupplyRouteIndex& routes)
{
    // Without floor heating the gain stays 0 and the circuits' covered heat is left untouched.
    m_dForeignPipeGain = 0.0;
    if (!m_nFloorHeating)
        return;
    for (CTopnyOkruh* c : m_floorCircuits)
    {
        if (!c)
            continue;
        c->m_dCoveredHeat = 0.0;
        for (const SupplyRouteIndex::Passage& passage : routes.Through(c->m_strLabel))
        {
            const CTopnyOkruh& d = *passage.supplier;
            if (d.m_dLoopLength > 0.0)
            {
                // For example, 4 m of a supplier's pipe at 80 W/m² gives 4 × 80 × 0.135 = 43.2 W,
                // added to both the room and the circuit.
                const double gain = passage.length * d.m_dHeatFlux * kSupplyPipeGain;
                m_dForeignPipeGain += gain;
                c->m_dCoveredHeat += gain;
            }
        }
    }
}

void CMistPodlahVytap::MarkForIteration()
{
    // The mark is cleared first, so a room without floor heating is never left marked.
    m_nIterationMark = 0;
    if (!m_nFloorHeating)
        return;
    for (const CTopnyOkruh* c : m_floorCircuits)
        if (c && RouteCrossesRoom(c->m_strSupplyChain, m_strNumber))
        {
            m_nIterationMark = 1;
            return;
        }
}

double CMistPodlahVytap::UncoveredLoadSum() const
{
    if (!m_nFloorHeating || !m_nIterationMark)
        return 0.0;
    double sum = 0.0;
    for (const CTopnyOkruh* c : m_floorCircuits)
        if (c)
            sum += std::fabs(c->m_dOutputDifference);
    return sum;
}

double CMistPodlahVytap::MissingWallOutput() const
{
    // A load of 600 with an output of 650 gives −50.
    return m_dWallLoad - m_dWallOutput;
}
