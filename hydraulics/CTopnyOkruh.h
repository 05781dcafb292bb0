#pragma once
// One heating circuit of a room (a floor circuit, row kind 4, or a wall circuit, row kind 5):
// areas, output and flux, spacing and lengths, temperatures, mass flow and pressure loss, and
// the pipe it is laid with. Kept as a circuit row of "SeznamM$".

#include "common/CloningPtr.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/TakenCellValues.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <memory>
#include <optional>

class CData;
class StoredColumnCells;

class CTopnyOkruh : public CObject
{
    DECLARE_DYNCREATE(CTopnyOkruh)

public:
    CTopnyOkruh();
    ~CTopnyOkruh() override;
    // A copy holds a copy of the pipe.
    CTopnyOkruh(const CTopnyOkruh&) = default;
    CTopnyOkruh& operator=(const CTopnyOkruh&) = default;

    void SetMaxSurfaceTemperature(double roomTemperature);
    void SetMeanSurfaceTemperature(double roomTemperature);
    // θF,max over this room: + 15 K with an edge zone, else + 9 K, never above 35 °C.
    [[nodiscard]] double MaxSurfaceTemperatureAt(double roomTemperature) const;
    // The limit of the mean surface temperature that the heat flux gives: the flux is the
    // occupied zone's where there is one, whose limit is the room + 9 K; else θF,max.
    [[nodiscard]] double MeanSurfaceLimit(double roomTemperature) const;
    // The largest heat flux whose mean surface temperature keeps within MeanSurfaceLimit.
    [[nodiscard]] double MeanSurfaceFluxLimit(double roomTemperature) const;
    // The largest heat flux whose mean surface excess, as SetMeanSurfaceTemperature reckons it,
    // is not above this excess (K); 0 for an excess not above 0.
    [[nodiscard]] static double FluxWithinSurfaceExcess(double excess);
    // θF,max of the zone the heat flux stands for: the occupied zone's room + 9 K (never above
    // 35 °C) where there is one, else MaxSurfaceTemperatureAt; an edge zone beside it has its own.
    [[nodiscard]] double ZoneMaxSurfaceTemperatureAt(double roomTemperature) const;
    // The edge zone as its own spacing carries it with the circuit's water: its heat transfer
    // coefficient KH (W/m²K) and the most it may give within its own limits (W/m²). Derived by
    // the floor calculation for the room; never stored.
    void SetEdgeZone(double coefficient, double fluxLimit);
    // The edge zone's heat flux at the circuit's Δθ_H, what its own spacing gives with the
    // circuit's water; without a reckoned edge zone, the occupied zone's flux weighted 1.75 as
    // the load is spread.
    [[nodiscard]] double EdgeZoneFlux() const;
    // The largest Δθ_H at which the edge zone keeps within its own limit: one water feeds both
    // zones, so the circuit's Δθ_H may not pass it. Infinite without a reckoned edge zone.
    [[nodiscard]] double EdgeZoneDifferenceLimit() const;
    // Whether the edge zone gives more than its limit at the circuit's Δθ_H.
    [[nodiscard]] bool EdgeZoneOverItsLimit() const;
    // The area which at the heat flux gives the circuit's output: both zones, each by its own flux.
    [[nodiscard]] double OutputArea() const;
    // The occupied-zone flux with which both zones give this output, at a spacing whose Δθ_H per
    // W/m² of occupied flux is kelvinPerFlux (without an edge zone: the output over the area).
    [[nodiscard]] double OccupiedFluxForOutput(double output, double kelvinPerFlux) const;
    // What both zones give at this occupied-zone flux and that Δθ_H per W/m² (W).
    [[nodiscard]] double OutputAtOccupiedFlux(double occupiedFlux, double kelvinPerFlux) const;
    [[nodiscard]] bool HasReckonedEdgeZone() const;
    void ComputePipeLength();
    // Return and flow temperature from the room temperature, the spread and the mean
    // temperature difference; with the flag also the project's design temperatures.
    // false, and nothing changed, when the spread or the mean difference is not above 0.
    bool ComputeSupplyTemperatures(double roomTemperature, int setProjectTemperatures);
    void SetTemperatureSpread(double spread);
    // A sibling of the source circuit (or an empty circuit) with the letter (1 = "A").
    void BuildLabel(const CTopnyOkruh* source, int letterNumber);
    // Water content in m³; empty when the pipe code names no known pipe.
    [[nodiscard]] std::optional<double> WaterVolume() const;
    [[nodiscard]] std::optional<double> WaterVolumeWithSupplyPipe() const;
    // Spread, mass flow, pressure loss and delivered output of a wall circuit. false, and
    // nothing changed, for a spread not above 0, an element count below 1 or an unknown
    // characteristic.
    bool ComputeFlowAndPressureDrop();
    // Fills the circuit from the row of the open "SeznamM$". With held, the table's cells as
    // stored, each cell is kept beside the number or text taken from it.
    void ReadFromTable(CData* data, int row, int kind, StoredColumnCells* held = nullptr);
    // Appends the circuit's row to the open "SeznamM$": a number or a text still the one taken
    // from its cell is stored as that cell was (its kind, value and number format).
    void SaveToTable(CData* data, int row, int kind);
    int HasData() const;
    void DistributeHeatFlux();
    // The length of this circuit's segment in a supply chain, the segment into the out text.
    double ParseDescription(const CString& chain, CString& segment) const;
    // 0 when the areas fit (fitted when needed); 1 when the external area exceeds the total,
    // with the message text to show.
    int CheckAreaSplit(CString* message = nullptr);
    void BuildDescription();
    // The areas as the load is spread: the edge zone weighted 1.75 beside an occupied zone.
    double WeightedArea() const;
    // The output difference: the required output less what both zones give at the heat flux;
    // without a heat flux it is the room's floor share ("ZTRATA_PODL") less the covered heat,
    // and without that share it stays as it is.
    void ComputeUncoveredLoad(std::optional<double> roomFloorShare);
    int IsHeatingCircuit() const;

    CloningPtr<CTopnaTrubka> m_pPipe;
    CString m_strHeatingMark;
    CString m_strLabel;
    double m_dSpacing = 0.0;             // m
    double m_dLoopLength = 0.0;          // m
    double m_dOwnSupplyLength = 0.0;     // m
    double m_dRequiredOutput = 0.0;      // W
    double m_dSurchargeFactor = 1.04;
    double m_dHeatFlux = 0.0;            // W/m²
    double m_dWorkingFlux = 0.0;         // W/m²
    double m_dEdgeFlux = 0.0;            // W/m²
    double m_dOccupiedFlux = 0.0;        // W/m²
    double m_dDeliveredOutput = 0.0;     // W
    double m_dOutputDifference = 0.0;    // W
    double m_dTotalArea = 0.0;           // m²
    double m_dEdgeArea = 0.0;            // m², AR
    double m_dOccupiedArea = 0.0;        // m², AA
    double m_dMaxSurfaceTemperature = 0.0;  // °C
    double m_dMeanSurfaceTemperature = 0.0; // °C
    double m_dCoveredHeat = 0.0;         // W
    double m_dSpare = 0.0;
    double m_dForeignLength = 0.0;       // m
    double m_dExternalArea = 0.0;        // m²
    double m_dEquivalentArea = 0.0;      // m²
    double m_dInsulationOnlyArea = 0.0;  // m²
    double m_dEdgeAreaRead = 0.0;        // m², as last read
    double m_dOccupiedAreaRead = 0.0;    // m², as last read
    double m_dExternalAreaRead = 0.0;    // m², as last read
    double m_dFlowTemperature = 50.0;    // °C
    double m_dReturnTemperature = 45.0;  // °C
    double m_dMeanTemperatureDifference = -1.0; // K
    double m_dSpread = 5.0;              // K
    double m_dFloorTemperatureValue = 0.0; // °C
    double m_dMassFlowKgPerS = 0.0;      // kg/s
    CString m_strSupplyChain;
    CString m_strSupplyChainRead;
    CString m_strSupplyValues;
    CString m_strPipeCount;
    CString m_strFormat;
    double m_dPressureLoss = 0.0;        // Pa
    double m_dPressureReserve = 0.0;     // Pa
    int m_nThrottling = 0;
    int m_nManifold = 0;
    int m_nSeparateEdgeZone = 0;
    int m_nAreasAdjusted = 0;
    int m_nElementCount = 0;
    int m_nDone = 0;                     // designed in the current run of the floor design
    double m_dEdgeCoefficient = 0.0;     // W/m²K, KH of the edge zone at its own spacing
    double m_dEdgeFluxLimit = 0.0;       // W/m², the most the edge zone gives
    bool m_bEdgeZoneReckoned = false;    // the two above hold for the current room
    CData* m_pData = nullptr;            // not owned
    int m_nRow = -1;

private:
    // The value taken from the column's cell, remembered with the cell when held is given.
    double Taken(const char* column, double value, StoredColumnCells* held);
    double ReadColumnNumber(const char* column, StoredColumnCells* held);
    double ReadPositiveColumnNumber(const char* column, double fallback, StoredColumnCells* held);
    // A whole number of a column: a value that is none, or not above 0, gives the fallback.
    int ReadPositiveColumnWhole(const char* column, int fallback, StoredColumnCells* held);
    void WriteColumnNumber(const char* column, const char* format, double value) const;
    void WriteColumnWhole(const char* column, int value) const;
    // A text column's value: as the cell it was taken from while it is still that text.
    void WriteTakenText(const char* column, const CString& text) const;
    void WriteColumnText(const char* column, const CString& text) const;
    // A column of texts: a number as a spreadsheet shows it.
    CString ReadColumnText(const char* column) const;
    // The same, remembered with its cell when held is given.
    CString TakeColumnText(const char* column, StoredColumnCells* held);

    TakenCellValues m_taken;
};
