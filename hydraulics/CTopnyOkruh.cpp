/*
 * Models one floor or wall heating circuit of a room: its areas, water temperatures, heat flux,
 * pipe length, flow and pressure loss. It is stored as a row of the result table whose record kind
 * is 4 for floor and 5 for wall. ReadFromTable and SaveToTable move the circuit to and from a row,
 * keeping each cell read beside its value through m_taken. The calculation methods work on shared
 * members: heat flux and areas feed the surface temperatures, the edge zone, the loop length and
 * the flow and pressure drop. The constructor and ComputeSupplyTemperatures tie the water
 * temperatures to the project settings.
 */
#include "hydraulics/CTopnyOkruh.h"

#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "hydraulics/CircuitLabel.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PressureDrop.h"
#include "hydraulics/ProjectVersion.h"
#include "hydraulics/ResultSheetColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_DYNCREATE(CTopnyOkruh, CObject)

namespace
{
constexpr double kSpecificHeat = 4186.8;      // J/(kg·K)
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kPresent = 0.0;              // a value counts as present above this
const double kNoStoredNumber = std::numeric_limits<double>::quiet_NaN(); // a cell without a number

// The row format comes from the settings at that index, or from the fixed default when that
// setting is empty.
CString RowFormat(int index, const char* fallback)
{
    const CString& format = AppSettings::Get().RowFormats[index];
    return format.IsEmpty() ? CString(fallback) : format;
}

CString FloorRowFormat()
{
    return RowFormat(6, "000000|f9f0b0||1");
}

CString WallRowFormat()
{
    return RowFormat(2, "000000|ffffe0||1");
}

// Removes from the position up to and including the next "]" (to the end when there is none).
void RemoveSegment(CString& text, int position)
{
    // Example: in "[a{L=2}][b" removing at 0 leaves "[b", and with no "]" after the position the
    // rest of the text goes.
    const int end = text.Find("]", position);
    text.Delete(position, end < 0 ? text.GetLength() - position : end - position + 1);
}
} // namespace

// A new circuit starts from the project's design temperatures, its default mean temperature
// difference and its spread.
CTopnyOkruh::CTopnyOkruh() : m_pPipe(std::make_unique<CTopnaTrubka>())
{
    const AppSettings& settings = AppSettings::Get();
    m_dFlowTemperature = settings.DesignFlowTemperature;
    m_dReturnTemperature = settings.DesignReturnTemperature;
    m_dMeanTemperatureDifference = settings.DefaultMeanTemperatureDifference;
    m_dSpread = settings.ZakladSigma;
}

CTopnyOkruh::~CTopnyOkruh() = default;

// Example: at 20 °C a circuit with an edge area gives min(35, 35) = 35, and one without gives 29.
double CTopnyOkruh::MaxSurfaceTemperatureAt(double roomTemperature) const
{
    return std::min(roomTemperature + (std::fabs(m_dEdgeArea) != 0.0 ? 15.0 : 9.0), 35.0);
}

void CTopnyOkruh::SetMaxSurfaceTemperature(double roomTemperature)
{
    m_dMaxSurfaceTemperature = MaxSurfaceTemperatureAt(roomTemperature);
}

namespace
{
// The mean surface excess of a heat flux: the inverse of q = 8.92 ΔθF^1.1.
double SurfaceExcess(double heatFlux)
{
    return std::pow(heatFlux * 0.11210762331838565, 0.9090909090909091);
}
} // namespace

void CTopnyOkruh::SetMeanSurfaceTemperature(double roomTemperature)
{
    // A zero flux leaves the surface at room temperature.
    m_dMeanSurfaceTemperature = roomTemperature;
    if (m_dHeatFlux != 0.0)
        m_dMeanSurfaceTemperature += SurfaceExcess(m_dHeatFlux);
}

// A circuit with an occupied area is held to 9 K above the room, without the cap of 35; otherwise
// MaxSurfaceTemperatureAt decides.
double CTopnyOkruh::MeanSurfaceLimit(double roomTemperature) const
{
    return m_dOccupiedArea > 0.0 ? roomTemperature + 9.0 : MaxSurfaceTemperatureAt(roomTemperature);
}

double CTopnyOkruh::MeanSurfaceFluxLimit(double roomTemperature) const
{
    return FluxWithinSurfaceExcess(MeanSurfaceLimit(roomTemperature) - roomTemperature);
}

double CTopnyOkruh::FluxWithinSurfaceExcess(double excess)
{
    // A limit not above 0, or NaN, allows no flux.
    if (!(excess > 0.0))
        return 0.0;
    // The flux whose surface excess, as SetMeanSurfaceTemperature reckons it, is not above the limit.
    double flux = 8.92 * std::pow(excess, 1.1);
    // Example: an excess of 9 K gives about 100; the loop then steps down by one representable
    // double at most eight times, so rounding in pow cannot leave SurfaceExcess just over the
    // limit.
    for (int i = 0; i < 8 && SurfaceExcess(flux) > excess; ++i)
        flux = std::nextafter(flux, 0.0);
    return flux;
}

double CTopnyOkruh::ZoneMaxSurfaceTemperatureAt(double roomTemperature) const
{
    // Unlike MeanSurfaceLimit, this keeps the cap of 35 for a circuit with an occupied area.
    return m_dOccupiedArea > 0.0 ? std::min(roomTemperature + 9.0, 35.0) : MaxSurfaceTemperatureAt(roomTemperature);
}

void CTopnyOkruh::SetEdgeZone(double coefficient, double fluxLimit)
{
    // Negative inputs are clamped to 0, and the zone counts as reckoned until BuildLabel with no
    // source clears it.
    m_dEdgeCoefficient = std::max(coefficient, 0.0);
    m_dEdgeFluxLimit = std::max(fluxLimit, 0.0);
    m_bEdgeZoneReckoned = true;
}

bool CTopnyOkruh::HasReckonedEdgeZone() const
{
    return m_nSeparateEdgeZone && m_bEdgeZoneReckoned;
}

double CTopnyOkruh::EdgeZoneFlux() const
{
    // Without a separate edge zone there is no edge flux. Before the zone is reckoned, its flux is
    // estimated as 1.75 times the circuit flux, the ratio DistributeHeatFlux uses. Afterwards it
    // is the coefficient times the mean temperature difference, with a negative difference
    // counting as 0.
    if (!m_nSeparateEdgeZone)
        return 0.0;
    if (!m_bEdgeZoneReckoned)
        return 1.75 * m_dHeatFlux;
    return m_dEdgeCoefficient * std::max(m_dMeanTemperatureDifference, 0.0);
}

double CTopnyOkruh::EdgeZoneDifferenceLimit() const
{
    // Infinity means no limit, for a zone not reckoned or a coefficient not above 0; a flux limit
    // of 175 with a coefficient of 17.5 gives 10.
    if (!HasReckonedEdgeZone() || !(m_dEdgeCoefficient > 0.0))
        return std::numeric_limits<double>::infinity();
    return m_dEdgeFluxLimit / m_dEdgeCoefficient;
}

bool CTopnyOkruh::EdgeZoneOverItsLimit() const
{
    // The relative margin of 1e-9 keeps a flux equal to its limit, up to rounding, from counting
    // as over it.
    return HasReckonedEdgeZone() && EdgeZoneFlux() > m_dEdgeFluxLimit * (1.0 + 1e-9);
}

double CTopnyOkruh::OutputArea() const
{
    if (!HasReckonedEdgeZone() || !(m_dHeatFlux > 0.0))
        return WeightedArea();
    // Example: occupied 10, edge 2, edge flux 150 and circuit flux 100 give 10 + 2 × 1.5 = 13.
    return m_dOccupiedArea + m_dEdgeArea * EdgeZoneFlux() / m_dHeatFlux;
}

double CTopnyOkruh::OutputAtOccupiedFlux(double occupiedFlux, double kelvinPerFlux) const
{
    // kelvinPerFlux turns the occupied flux into the temperature difference that the edge
    // coefficient multiplies; without a reckoned zone the weighted area is used instead.
    if (!HasReckonedEdgeZone())
        return WeightedArea() * occupiedFlux;
    return (m_dOccupiedArea + m_dEdgeArea * m_dEdgeCoefficient * kelvinPerFlux) * occupiedFlux;
}

double CTopnyOkruh::OccupiedFluxForOutput(double output, double kelvinPerFlux) const
{
    // This is the inverse of OutputAtOccupiedFlux, and a circuit with no reckoned zone and no area
    // gives 0.
    if (!HasReckonedEdgeZone())
    {
        const double area = WeightedArea();
        return area > 0.0 ? output / area : 0.0;
    }
    // Both zones follow the same water.
    return output / (m_dOccupiedArea + m_dEdgeArea * m_dEdgeCoefficient * kelvinPerFlux);
}

void CTopnyOkruh::ComputePipeLength()
{
    // Without a spacing or a flux there is no loop.
    if (!(m_dSpacing > kPresent) || !(m_dHeatFlux > kPresent))
    {
        m_dLoopLength = 0.0;
        return;
    }
    double length = 0.0;
    if (m_nSeparateEdgeZone)
    {
        // With a separate edge zone, the edge area is laid at the settings' minimum spacing and
        // the occupied area at the circuit's own spacing; a minimum of 0 leaves the edge part out.
        const double edgeSpacing = AppSettings::Get().MinimumSpacing();
        const double edgePart = edgeSpacing != 0.0 ? m_dEdgeArea / edgeSpacing : 0.0;
        length = m_dOccupiedArea / m_dSpacing + edgePart;
    }
    else
    {
        length = (m_dOccupiedArea + m_dEdgeArea) / m_dSpacing;
    }
    // The length rounds up to the next multiple of 0.5, except that fractions within about 1e-8 of
    // a whole number round down: 12.3 gives 12.5, 12.7 gives 13.0 and 12.0 stays 12.0.
    const double whole = std::floor(length);
    m_dLoopLength = whole + 0.5 * std::floor(2.0 * (length - whole + 0.49999999));
}

bool CTopnyOkruh::ComputeSupplyTemperatures(double roomTemperature, int setProjectTemperatures)
{
    // Both spread and mean difference must be above 0, so the -1 that ReadFromTable uses for a
    // missing mean difference makes this return false with nothing changed.
    if (!(m_dSpread > 0.0) || !(m_dMeanTemperatureDifference > 0.0))
        return false;
    // This inverts the logarithmic mean of the water's excesses over the room. Example: room 20,
    // spread 5 and mean difference 10 give a return temperature of 20 + 5 / (e^0.5 − 1) ≈ 27.7 and
    // a flow temperature of ≈ 32.7.
    m_dReturnTemperature = roomTemperature + m_dSpread / (std::exp(m_dSpread / m_dMeanTemperatureDifference) - 1.0);
    m_dFlowTemperature = m_dReturnTemperature + m_dSpread;
    // With setProjectTemperatures the result also becomes the project design temperatures that new
    // circuits and SetTemperatureSpread start from.
    if (setProjectTemperatures)
    {
        AppSettings::Get().DesignFlowTemperature = m_dFlowTemperature;
        AppSettings::Get().DesignReturnTemperature = m_dReturnTemperature;
    }
    return true;
}

void CTopnyOkruh::SetTemperatureSpread(double spread)
{
    m_dSpread = spread;
    // The flow temperature is taken from the project setting, not kept from the circuit.
    m_dFlowTemperature = AppSettings::Get().DesignFlowTemperature;
    m_dReturnTemperature = m_dFlowTemperature - spread;
}

void CTopnyOkruh::BuildLabel(const CTopnyOkruh* source, int letterNumber)
{
    // A letterNumber of 1 gives 'A', 2 gives 'B', and so on.
    const char32_t letter = char32_t(letterNumber + 64);
    if (!source)
    {
        // Without a source the label is just a slash and the letter, the areas, fluxes and chains
        // are cleared, and the temperatures go back to the project defaults.
        m_strLabel = "/" + CString::FromCodePoint(letter);
        m_dMaxSurfaceTemperature = m_dOccupiedArea = m_dEdgeArea = 0.0;
        m_dEdgeAreaRead = m_dOccupiedAreaRead = m_dExternalAreaRead = 0.0;
        m_dForeignLength = m_dTotalArea = m_dFloorTemperatureValue = m_dRequiredOutput = 0.0;
        m_dInsulationOnlyArea = m_dEquivalentArea = m_dExternalArea = 0.0;
        m_dWorkingFlux = m_dEdgeFlux = m_dOccupiedFlux = m_dSpare = m_dCoveredHeat = 0.0;
        const AppSettings& settings = AppSettings::Get();
        m_dFlowTemperature = settings.DesignFlowTemperature;
        m_dReturnTemperature = settings.DesignReturnTemperature;
        m_dMeanTemperatureDifference = settings.DefaultMeanTemperatureDifference;
        m_dSpread = settings.ZakladSigma;
        m_strSupplyChain.Empty();
        m_strSupplyChainRead.Empty();
        m_strSupplyValues.Empty();
        m_bEdgeZoneReckoned = false;
    }
    else
    {
        // With a source, the new circuit of the same room takes that circuit's pipe, areas,
        // temperatures, fluxes, supply chain and edge-zone state.
        m_strLabel = CircuitLabel(RoomPartOfLabel(source->m_strLabel), letterNumber);
        m_pPipe->CopyFrom(source->m_pPipe.get());
        m_dExternalAreaRead = source->m_dExternalAreaRead;
        m_dExternalArea = source->m_dExternalArea;
        m_dEquivalentArea = source->m_dEquivalentArea;
        m_dForeignLength = source->m_dForeignLength;
        m_dSpare = source->m_dSpare;
        m_dRequiredOutput = source->m_dRequiredOutput;
        m_dFloorTemperatureValue = source->m_dFloorTemperatureValue;
        m_dEdgeArea = source->m_dEdgeArea;
        m_dOccupiedArea = source->m_dOccupiedArea;
        m_dEdgeAreaRead = source->m_dEdgeAreaRead;
        m_dOccupiedAreaRead = source->m_dOccupiedAreaRead;
        m_dTotalArea = source->m_dTotalArea;
        m_dMaxSurfaceTemperature = source->m_dMaxSurfaceTemperature;
        m_dMeanTemperatureDifference = source->m_dMeanTemperatureDifference;
        m_dFlowTemperature = source->m_dFlowTemperature;
        m_dReturnTemperature = source->m_dReturnTemperature;
        m_dSpread = source->m_dSpread;
        m_dSurchargeFactor = source->m_dSurchargeFactor;
        m_dEdgeFlux = source->m_dEdgeFlux;
        m_dOccupiedFlux = source->m_dOccupiedFlux;
        m_dWorkingFlux = source->m_dWorkingFlux;
        m_dOwnSupplyLength = source->m_dOwnSupplyLength;
        m_strSupplyChain = source->m_strSupplyChain;
        m_strSupplyChainRead = source->m_strSupplyChainRead;
        m_strSupplyValues = source->m_strSupplyValues;
        m_dEdgeCoefficient = source->m_dEdgeCoefficient;
        m_dEdgeFluxLimit = source->m_dEdgeFluxLimit;
        m_bEdgeZoneReckoned = source->m_bEdgeZoneReckoned;
    }
    // In both cases the design results start empty: count, spacing, flux, loop length, flow and
    // pressure. The separate edge-zone flag is derived again from the areas now held.
    m_strPipeCount.Empty();
    m_strFormat = FloorRowFormat();
    m_dMeanSurfaceTemperature = m_dPressureReserve = m_dPressureLoss = m_dInsulationOnlyArea = 0.0;
    m_dMassFlowKgPerS = m_dOutputDifference = m_dDeliveredOutput = m_dHeatFlux = 0.0;
    m_dCoveredHeat = m_dLoopLength = m_dSpacing = 0.0;
    m_nElementCount = m_nManifold = m_nThrottling = m_nAreasAdjusted = 0;
    m_nSeparateEdgeZone = (m_dEdgeArea > kPresent && std::fabs(m_dOccupiedArea) > kPresent) ? 1 : 0;
}

std::optional<double> CTopnyOkruh::WaterVolume() const
{
    // An unknown pipe index gives no volume; the loop and the circuit's own supply share the
    // circuit pipe's diameter, as d² × π/4 × length.
    const std::optional<double> d = PipeInnerDiameter(PipeIndexFromCode(m_pPipe->m_strCode));
    if (!d)
        return std::nullopt;
    return *d * *d * kQuarterPi * (m_dOwnSupplyLength + m_dLoopLength);
}

std::optional<double> CTopnyOkruh::WaterVolumeWithSupplyPipe() const
{
    const std::optional<double> d = PipeInnerDiameter(PipeIndexFromCode(m_pPipe->m_strCode));
    // Unlike WaterVolume, the own supply length uses the diameter that PipeInnerDiameter gives for
    // index 35, and if either diameter is missing there is no volume.
    const std::optional<double> supply = PipeInnerDiameter(35);
    if (!d || !supply)
        return std::nullopt;
    return *d * *d * kQuarterPi * m_dLoopLength + *supply * *supply * kQuarterPi * m_dOwnSupplyLength;
}

bool CTopnyOkruh::ComputeFlowAndPressureDrop()
{
    const double spread = m_dFlowTemperature - m_dReturnTemperature;
    // A spread not above 0 or fewer than one element returns false with every member unchanged,
    // and so does a flow that the pressure-drop characteristic cannot give.
    if (!(spread > 0.0) || m_nElementCount < 1)
        return false;
    // The mass flow is heat over specific heat times spread. Example: flux 100 over an area of 10
    // with a 5 K spread gives 1000 / (4186.8 × 5) ≈ 0.048 kg/s, which is passed on as about 172
    // per hour.
    const double loopFlow = m_dHeatFlux * m_dOccupiedArea / (kSpecificHeat * spread);
    const double supplyFlow = m_dHeatFlux * m_dEdgeArea / (kSpecificHeat * spread);
    const std::optional<double> loopDrop = PressureDropCharacteristic(3600.0 * loopFlow, 32);
    const std::optional<double> supplyDrop = PressureDropCharacteristic(3600.0 * supplyFlow, 35);
    if (!loopDrop || !supplyDrop)
        return false;
    m_dSpread = spread;
    m_dMassFlowKgPerS = supplyFlow;
    // The loop drop is shared over the elements and raised by 10 %, and the supply drop applies
    // over the own supply length.
    m_dPressureLoss = *loopDrop * m_dLoopLength / m_nElementCount * 1.1 + *supplyDrop * m_dOwnSupplyLength;
    m_dDeliveredOutput = m_dHeatFlux * m_dEdgeArea;
    return true;
}

CString CTopnyOkruh::ReadColumnText(const char* column) const
{
    CString text;
    m_pData->GetCell(column, CData::CellField::Text, text, m_nRow, 0);
    return text;
}

// The value is remembered with its cell so that SaveToTable can write that cell unchanged while
// the value stays the same.
double CTopnyOkruh::Taken(const char* column, double value, StoredColumnCells* held)
{
    m_taken.Take(column, m_nRow, value, held);
    return value;
}

CString CTopnyOkruh::TakeColumnText(const char* column, StoredColumnCells* held)
{
    const CString text = ReadColumnText(column);
    m_taken.TakeText(column, m_nRow, text, held);
    return text;
}

double CTopnyOkruh::ReadColumnNumber(const char* column, StoredColumnCells* held)
{
    return Taken(column, StoredCellNumber(*m_pData, column, m_nRow, 0.0), held);
}

double CTopnyOkruh::ReadPositiveColumnNumber(const char* column, double fallback, StoredColumnCells* held)
{
    // A stored value not above 0 gives the fallback, and the value taken is the one remembered.
    const double value = StoredCellNumber(*m_pData, column, m_nRow, 0.0);
    return Taken(column, value > 0.0 ? value : fallback, held);
}

int CTopnyOkruh::ReadPositiveColumnWhole(const char* column, int fallback, StoredColumnCells* held)
{
    // The fallback serves both for an unreadable cell and for a result that is not above 0.
    const int value = StoredCellInteger(*m_pData, column, m_nRow, fallback);
    return int(Taken(column, value > 0 ? value : fallback, held));
}

void CTopnyOkruh::WriteColumnText(const char* column, const CString& text) const
{
    m_pData->SetStringValue(column, text, -1, 0);
}

void CTopnyOkruh::WriteColumnNumber(const char* column, const char* format, double value) const
{
    m_taken.Store(*m_pData, column, format, value);
}

void CTopnyOkruh::WriteTakenText(const char* column, const CString& text) const
{
    m_taken.StoreText(*m_pData, column, text);
}

void CTopnyOkruh::WriteColumnWhole(const char* column, int value) const
{
    m_taken.Store(*m_pData, column, value, WriteInteger(value));
}

void CTopnyOkruh::ReadFromTable(CData* data, int row, int kind, StoredColumnCells* held)
{
    using namespace ResultSheet;
    // m_pData and m_nRow stay set after reading, and the taken values of an earlier row are
    // cleared first.
    m_pData = data;
    m_nRow = row;
    m_taken.Clear();
    const AppSettings& settings = AppSettings::Get();
    m_strLabel = TakeColumnText(Number, held);
    // The areas as read are also kept in the ...Read members, so the stored figures stay known
    // after CheckAreaSplit adjusts the working ones.
    m_dEdgeArea = m_dEdgeAreaRead = ReadPositiveColumnNumber("Pl_Okrajová", 0.0, held);
    m_dOccupiedArea = m_dOccupiedAreaRead = ReadPositiveColumnNumber("Pl_Využitá", 0.0, held);
    m_dEquivalentArea = ReadPositiveColumnNumber("Pl_Equival", 0.0, held);
    m_dExternalArea = m_dExternalAreaRead = ReadPositiveColumnNumber("Pl_Extern", 0.0, held);
    m_dInsulationOnlyArea = ReadPositiveColumnNumber("Pl_Jen_Izolace", 0.0, held);
    // A separate edge zone exists only when both the edge and occupied areas are above 0, and the
    // total is their sum with the external area, which CheckAreaSplit later compares against.
    m_nSeparateEdgeZone = (m_dEdgeArea > kPresent && m_dOccupiedArea > kPresent) ? 1 : 0;
    m_dTotalArea = m_dOccupiedArea + m_dExternalArea + m_dEdgeArea;

    m_dFlowTemperature = ReadPositiveColumnNumber("Přívodní teplota", settings.DesignFlowTemperature, held);
    m_dReturnTemperature = ReadPositiveColumnNumber("Vratná teplota", settings.DesignReturnTemperature, held);
    // The temperatures fall back to the project design values and the spread to their difference;
    // a missing mean difference becomes -1, which ComputeSupplyTemperatures refuses.
    m_dSpread = ReadPositiveColumnNumber("SIGMA_OKR", m_dFlowTemperature - m_dReturnTemperature, held);
    m_dMeanTemperatureDifference = ReadPositiveColumnNumber("deltaHGj", -1.0, held);

    m_dSpacing = ReadPositiveColumnNumber("Rozteč Trubek", 0.0, held);
    m_dMassFlowKgPerS = ReadPositiveColumnNumber("Hmot_Průtok", 0.0, held);
    // Kind 5 reads the wall output column, and any other kind reads the floor column.
    m_dDeliveredOutput = ReadPositiveColumnNumber(kind == 5 ? "Q_STEN_SKUT" : "Q_PODL_SKUT", 0.0, held);
    m_dPressureLoss = ReadPositiveColumnNumber("TlakZtráta", 0.0, held);
    m_dPressureReserve = ReadPositiveColumnNumber("TlakRezerva", 0.0, held);
    m_nThrottling = ReadPositiveColumnWhole("Škrcení", 0, held);
    m_nManifold = ReadPositiveColumnWhole("Rozdělovač", 0, held);
    m_dMeanSurfaceTemperature = ReadPositiveColumnNumber("TEPL_PODL", 0.0, held);
    m_dLoopLength = ReadPositiveColumnNumber("Délka Topení", 0.0, held);
    m_dOwnSupplyLength = ReadPositiveColumnNumber("Délka vlastní", 0.0, held);
    m_dForeignLength = ReadPositiveColumnNumber("Délka cizí", 0.0, held);

    const CString code = TakeColumnText(ItemText, held);
    // An empty code takes the project's default pipe code. A floor circuit with its own code makes
    // that code the new project default, a process-wide change.
    if (code.IsEmpty())
        m_pPipe->m_strCode = settings.KodTopTrub;
    else
    {
        m_pPipe->m_strCode = code;
        if (kind == 4)
            AppSettings::Get().KodTopTrub = code;
    }

    m_strPipeCount = TakeColumnText(ItemCount, held);
    m_strSupplyChain = m_strSupplyChainRead = TakeColumnText("RETEZ_PRIVODU", held);
    m_strSupplyValues = TakeColumnText("HODNOTY_PRI", held);
    // A missing or non-positive element count becomes 4.
    m_nElementCount = ReadPositiveColumnWhole(Sections, 4, held);
    // A flux of 0 is a circuit left undesigned and stays so; a cell without a number is an
    // older file's circuit, whose flux is estimated from its load below.
    const double storedFlux = StoredCellNumber(*m_pData, "HustotaTepToku", m_nRow, kNoStoredNumber);
    const bool fluxStored = !std::isnan(storedFlux);
    m_dHeatFlux = Taken("HustotaTepToku", storedFlux > 0.0 ? storedFlux : 0.0, held);
    m_nAreasAdjusted = 0;
    m_dSpare = ReadColumnNumber("DUMMY_1", held);
    // The room loss of a circuit row is written from its required output; its own cell is kept
    // while the two agree.
    m_taken.TakeWrittenOver(*data, RoomLoss, row, held);

    // Files of project version "1.0" have no output-difference columns, so those reads are skipped
    // and the member keeps its value.
    const bool firstVersion = ProjectProgramVersion() == "1.0";
    if (kind == 5)
    {
        m_strHeatingMark = TakeColumnText(WallHeating, held);
        m_dFloorTemperatureValue = ReadColumnNumber("Tepl_Podlahy", held);
        m_dRequiredOutput = ReadPositiveColumnNumber(WallShare, 0.0, held);
        if (!firstVersion)
            m_dOutputDifference = ReadColumnNumber("Q_STEN_DIFF", held);
    }
    else if (kind == 4)
    {
        m_strHeatingMark = TakeColumnText(FloorHeating, held);
        m_dFloorTemperatureValue = ReadColumnNumber("Tepl_Podlahy", held);
        m_dRequiredOutput = ReadPositiveColumnNumber(FloorShare, 0.0, held);
        m_dCoveredHeat = ReadPositiveColumnNumber(Heating, 0.0, held);
        if (!firstVersion)
            m_dOutputDifference = ReadColumnNumber("Q_PODL_DIFF", held);
        // Only a floor circuit whose flux cell holds no number gets an estimated flux. This runs
        // last, because DistributeHeatFlux uses the required output and the areas read above.
        if (!fluxStored && m_dTotalArea > kPresent)
            DistributeHeatFlux();
    }
    // The format is read but not taken, and SaveToTable writes it from the settings.
    m_strFormat = ReadColumnText(Format);
}

void CTopnyOkruh::SaveToTable(CData* data, int row, int kind)
{
    using namespace ResultSheet;
    m_pData = data;
    m_nRow = row;
    // The row is appended first, so every write below goes to it; a kind other than 4 or 5 gets
    // only the common columns, with no format or record type.
    data->AddRow();
    if (kind == 5)
    {
        WriteColumnText(Format, WallRowFormat());
        WriteColumnText(RecordType, "5");
        WriteColumnWhole(Sections, m_nElementCount);
        WriteColumnText(FloorHeating, "Ne");
        WriteTakenText(WallHeating, m_strHeatingMark);
        WriteColumnNumber("Q_STEN_SKUT", "%.1f", m_dDeliveredOutput);
        WriteColumnNumber(WallShare, "%.1f", m_dRequiredOutput);
        WriteColumnNumber("Q_STEN_DIFF", "%.1f", m_dOutputDifference);
    }
    else if (kind == 4)
    {
        WriteColumnText(Format, FloorRowFormat());
        WriteColumnText(RecordType, "4");
        WriteTakenText(FloorHeating, m_strHeatingMark);
        WriteColumnText(WallHeating, "Ne");
        WriteColumnNumber("Q_PODL_SKUT", "%.1f", m_dDeliveredOutput);
        WriteColumnNumber(FloorShare, "%.1f", m_dRequiredOutput);
        WriteColumnNumber(Heating, "%.1f", m_dCoveredHeat);
        WriteColumnNumber("Q_PODL_DIFF", "%.1f", m_dOutputDifference);
    }
    WriteTakenText(Number, m_strLabel);
    if (m_pPipe)
        WriteTakenText(ItemText, m_pPipe->m_strCode);
    WriteTakenText(ItemCount, m_strPipeCount);
    WriteColumnNumber("Pl_Okrajová", "%.1f", m_dEdgeArea);
    // The occupied area is written as its absolute value.
    WriteColumnNumber("Pl_Využitá", "%.1f", std::fabs(m_dOccupiedArea));
    WriteColumnNumber("Přívodní teplota", "%.1f", m_dFlowTemperature);
    WriteColumnNumber("Vratná teplota", "%.1f", m_dReturnTemperature);
    WriteColumnNumber("SIGMA_OKR", "%.1f", m_dSpread);
    WriteColumnNumber("deltaHGj", "%.4f", m_dMeanTemperatureDifference);
    WriteColumnNumber("Rozteč Trubek", "%.4f", m_dSpacing);
    WriteColumnNumber("Tepl_Podlahy", "%.1f", m_dFloorTemperatureValue);
    WriteColumnNumber("Hmot_Průtok", "%.4f", m_dMassFlowKgPerS);
    WriteColumnNumber("TlakRezerva", "%.1f", m_dPressureReserve);
    WriteColumnNumber("HustotaTepToku", "%.1f", m_dHeatFlux);
    WriteColumnWhole("Škrcení", m_nThrottling);
    // The room loss column is written from the required output, which the TakeWrittenOver in
    // ReadFromTable relies on.
    WriteColumnNumber(RoomLoss, "%.1f", m_dRequiredOutput);
    WriteColumnNumber("TlakZtráta", "%.1f", m_dPressureLoss);
    WriteColumnWhole("Rozdělovač", m_nManifold);
    WriteColumnNumber("Pl_Extern", "%.1f", m_dExternalArea);
    WriteColumnNumber("Pl_Jen_Izolace", "%.1f", m_dInsulationOnlyArea);
    WriteColumnNumber("TEPL_PODL", "%.1f", m_dMeanSurfaceTemperature);
    WriteColumnNumber("Délka vlastní", "%.1f", m_dOwnSupplyLength);
    WriteColumnNumber("Délka Topení", "%.1f", m_dLoopLength);
    WriteColumnNumber("Délka cizí", "%.1f", m_dForeignLength);
    WriteTakenText("RETEZ_PRIVODU", m_strSupplyChain);
    WriteTakenText("HODNOTY_PRI", m_strSupplyValues);
    WriteColumnNumber("DUMMY_1", "%.1f", m_dSpare);
    WriteColumnNumber("Pl_Equival", "%.1f", m_dEquivalentArea);
}

int CTopnyOkruh::IsHeatingCircuit() const
{
    // Only a circuit with no flux, no loop, no own supply length and an external area above 0
    // counts as not heating.
    return (m_dHeatFlux > 0.0 || m_dLoopLength > 0.0 || m_dOwnSupplyLength > 0.0 || !(m_dExternalArea > 0.0)) ? 1 : 0;
}

int CTopnyOkruh::HasData() const
{
    // A circuit that is not heating always counts as having its data, while a heating one needs a
    // manifold number above 0.
    if (!IsHeatingCircuit())
        return 1;
    return m_nManifold > 0 ? 1 : 0;
}

void CTopnyOkruh::DistributeHeatFlux()
{
    const double q = m_dRequiredOutput;
    const bool edge = m_dEdgeArea > kPresent;
    const bool occupied = m_dOccupiedArea > kPresent;
    if (edge && occupied)
    {
        // The edge flux is 1.75 times the occupied flux. Example: a required output of 1350 over
        // edge 2 and occupied 10 gives x = 1350 / (350 + 1000) = 1, so 175 at the edge and 100
        // elsewhere.
        const double x = q / (175.0 * m_dEdgeArea + 100.0 * m_dOccupiedArea);
        m_dEdgeFlux = 175.0 * x;
        m_dHeatFlux = m_dWorkingFlux = m_dOccupiedFlux = 100.0 * x;
    }
    else if (occupied)
    {
        m_dEdgeFlux = 0.0;
        m_dHeatFlux = m_dWorkingFlux = m_dOccupiedFlux = q / m_dOccupiedArea;
    }
    else if (edge)
    {
        m_dOccupiedFlux = 0.0;
        m_dHeatFlux = m_dWorkingFlux = m_dEdgeFlux = q / m_dEdgeArea;
    }
    else
    {
        // With neither area present, every flux is 0.
        m_dHeatFlux = m_dWorkingFlux = m_dEdgeFlux = m_dOccupiedFlux = 0.0;
    }
}

double CTopnyOkruh::WeightedArea() const
{
    double area = m_dEdgeArea + m_dOccupiedArea;
    // With both zones present, the edge counts 1.75 times, as in DistributeHeatFlux: edge 2 and
    // occupied 10 give 13.5.
    if (m_dEdgeArea > kPresent && m_dOccupiedArea > kPresent)
        area += 0.75 * m_dEdgeArea;
    return area;
}

void CTopnyOkruh::ComputeUncoveredLoad(std::optional<double> roomFloorShare)
{
    // A designed circuit's shortfall is its required output less what its output area delivers at
    // the flux. An undesigned one uses the room's floor share less the covered heat when that
    // share is given, and otherwise keeps its difference.
    if (m_dHeatFlux > kPresent)
    {
        m_dOutputDifference = m_dRequiredOutput - OutputArea() * m_dHeatFlux;
        if (HasReckonedEdgeZone())
            m_dEdgeFlux = EdgeZoneFlux();
    }
    else if (roomFloorShare)
        m_dOutputDifference = *roomFloorShare - m_dCoveredHeat;
}

double CTopnyOkruh::ParseDescription(const CString& chain, CString& segment) const
{
    segment.Empty();
    // The circuit's entry is found by "[" and the label, and then its brace part up to and
    // including "]", or to the end without one. The length is read after "L=", and 0 comes back
    // when the entry, the brace or the mark is missing.
    const int start = chain.Find(("[" + m_strLabel).GetString());
    if (start < 0)
        return 0.0;
    const int open = chain.Find(char32_t('{'), start);
    if (open < 0)
        return 0.0;
    const int close = chain.Find(char32_t(']'), open);
    segment = close < 0 ? chain.Mid(open) : chain.Mid(open, close - open + 1);
    const int length = segment.Find("L=");
    return length > 0 ? ReadRouteLength(segment.Mid(length + 2)) : 0.0;
}

int CTopnyOkruh::CheckAreaSplit(CString* message)
{
    // Totals that agree within 0.0001 need no change.
    if (std::fabs(m_dTotalArea - (m_dOccupiedArea + m_dExternalArea + m_dEdgeArea)) < 0.0001)
        return 0;
    // A total below the external area cannot be split; the message, when asked for, hands the
    // split to the user, and 1 comes back.
    if (m_dTotalArea < m_dExternalArea)
    {
        if (message)
        {
            CString detail;
            detail.Format("(Plocha přípojek přes okruh '%s' je větší než jeho plocha pro vytápění!)",
                          m_strLabel.GetString());
            *message = CString("Pro zadané rozdělení ploch nejsem schopen provést výpočet,\n"
                               "rozdělení ploch je nyní na uživateli!\n") + detail;
        }
        return 1;
    }
    // Otherwise the occupied area takes the rest: total 20, external 3 and edge 4 give 13. If that
    // goes negative, the excess comes off the edge area: total 5, external 3 and edge 4 give edge
    // 2 and occupied 0.
    m_dOccupiedArea = m_dTotalArea - (m_dExternalArea + m_dEdgeArea);
    if (m_dOccupiedArea < 0.0)
    {
        if (std::fabs(m_dOccupiedArea) >= 0.0001)
            m_dEdgeArea -= std::fabs(m_dOccupiedArea);
        m_dOccupiedArea = 0.0;
    }
    m_nAreasAdjusted = 1;
    return 0;
}

void CTopnyOkruh::BuildDescription()
{
    const int slash = m_strLabel.ReverseFind(char32_t('/'));
    // Nothing is done without a chain, or without a slash after the first character of the label.
    if (m_strSupplyChain.IsEmpty() || slash < 1)
        return;
    // Entries through the circuits of the room itself go (one at the very start stays).
    CString work = m_strSupplyChain;
    const CString room = RoomPartOfLabel(m_strLabel);
    for (int at = FindRouteEntryOfRoom(work, room); at > 0; at = FindRouteEntryOfRoom(work, room))
        RemoveSegment(work, at);
    // The character before each later "{" becomes 'A', so entries that differed only there get the
    // same head and merge below.
    for (int brace = work.Find(char32_t('{'), 1); brace > 0; brace = work.Find(char32_t('{'), brace + 1))
        work.SetAt(brace - 1, char32_t('A'));

    m_strSupplyChain.Empty();
    // Each pass takes the text up to and including the next "L=" as the head, reads its length and
    // drops the rest of that entry. It then adds the lengths of every later entry with the same
    // head and removes those entries. The chain is rebuilt as one entry per head, with the summed
    // length to one decimal.
    for (int mark = work.Find("L=", 1); mark > 0; mark = work.Find("L=", 1))
    {
        const CString head = work.Left(mark + 2);
        work.Delete(0, head.GetLength());
        double length = ReadRouteLength(work);
        RemoveSegment(work, 0);
        for (int again = work.Find(head.GetString()); again >= 0; again = work.Find(head.GetString()))
        {
            length += ReadRouteLength(work.Mid(again + head.GetLength()));
            RemoveSegment(work, again);
        }
        m_strSupplyChain += head + WriteStoredNumber("%.1f", length) + "}" + "]";
    }
}
