/*
 * Writes one heating circuit into one grid row for three grids: the circuit grid
 * (FormatGridCells), the design grid (FormatDesignGridRow) and the summary table
 * (FormatTableCells). Each of the three first resolves the row through RowFor, which appends when
 * the given index is out of range. It then writes cells through the Put helpers, which set the
 * text and its alignment together, and last colours cells and marks broken limits with
 * MarkGridCell. Limits and colours come from AppSettings, with colours numbered from 1 into its
 * Colours list.
 */
#include "hydraulics/ui/CircuitGridRows.h"

#include "common/AppSettings.h"
#include "controls/grid/fmt/CFmtGridCtrl.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "platform/gdi/GdiTypes.h"

namespace
{
// Alignment flags handed to SetItemFormat: numbers right-aligned, texts left-aligned.
constexpr UINT kNumber = DT_RIGHT;
constexpr UINT kText = DT_LEFT;

// Callers number colours from 1, so Colour(1) reads Colours[0] and Colour(4) reads Colours[3].
COLORREF Colour(int number)
{
    return AppSettings::Get().Colours[std::size_t(number - 1)];
}

// An index below zero, or at or past GetRowCount, appends a new row headed by the given text and
// returns the index InsertRow gives. An index in range is reused as it is, with its heading
// untouched.
int RowFor(CGridCtrl& grid, int row, const CString& heading)
{
    if (row < 0 || row >= grid.GetRowCount())
        row = grid.InsertRow(heading);
    return row;
}
} // namespace

void FormatGridCells(const CTopnyOkruh& c, int row, CGridCtrl& grid, bool sizeGrid)
{
    row = RowFor(grid, row, "");
    // The external area belongs to the edge zone only when the row had an edge zone alone.
    const bool externalOnEdge = c.m_dEdgeAreaRead > 0.0 && !(c.m_dOccupiedAreaRead > 0.0);
    // Example: edge read 5 m², occupied read 0 and external read 3 put the 3 m² into the edge
    // column. With occupied read 2 as well, the 3 m² go into the occupied column instead.
    const double occupied = c.m_dOccupiedArea + (externalOnEdge ? 0.0 : c.m_dExternalAreaRead);
    const double edge = c.m_dEdgeArea + (externalOnEdge ? c.m_dExternalAreaRead : 0.0);
    PutGridText(grid, row, 0, c.m_strLabel);
    PutGridNumber(grid, row, 1, "%.2f", occupied);
    PutGridNumber(grid, row, 2, "%.2f", edge);
    PutGridNumber(grid, row, 3, "%.1f", c.m_dRequiredOutput);
    PutGridNumber(grid, row, 4, "%.1f", c.m_dHeatFlux);
    PutGridNumber(grid, row, 5, "%.3f", c.m_dSpacing);
    PutGridNumber(grid, row, 6, "%.1f", c.m_dMeanSurfaceTemperature);
    PutGridNumber(grid, row, 7, "%.1f", c.m_dLoopLength);
    PutGridNumber(grid, row, 8, "%.1f", c.m_dOwnSupplyLength);
    PutGridNumber(grid, row, 9, "%.1f", c.m_dForeignLength);
    PutGridNumber(grid, row, 10, "%.1f", c.m_dFlowTemperature);
    PutGridNumber(grid, row, 11, "%.1f", c.m_dReturnTemperature);
    PutGridText(grid, row, 12, c.m_strSupplyChain);
    PutGridText(grid, row, 13, c.m_strSupplyValues);
    // The listed columns take the plain background colour 4; column 9 is coloured just below by
    // the foreign area check.
    for (int column : {0, 3, 4, 5, 6, 7, 10, 11, 12})
        grid.SetItemBkColour(row, column, Colour(4));
    // Example: occupied plus edge of 10 m² with KritPomerCizi 0.3 gives 3, which is below an
    // external area of 4 m², so the foreign length cell gets colour 1. The check uses
    // m_dExternalArea, not the read value added above.
    const bool foreignTooLarge = (occupied + edge) * AppSettings::Get().KritPomerCizi < c.m_dExternalArea;
    grid.SetItemBkColour(row, 9, foreignTooLarge ? Colour(1) : Colour(4));
    grid.RedrawRow(row);
    if (sizeGrid)
        grid.AutoSize(3);
}

double ShownSurfaceLimit(const CTopnyOkruh& circuit, double roomTemperature)
{
    return circuit.m_dOccupiedArea > 0.0 ? roomTemperature + 9.0 : circuit.m_dMaxSurfaceTemperature;
}

void FormatDesignGridRow(const CTopnyOkruh& c, int row, CFmtGridCtrl& grid, double roomTemperature)
{
    const AppSettings& settings = AppSettings::Get();
    row = RowFor(grid, row, "");
    const double limit = ShownSurfaceLimit(c, roomTemperature);
    // The mass flow is held per second; ×3600 gives kg/h, so 0.05 kg/s shows as 180.0 and is
    // compared with MaxTokOkruhem in those units.
    const double flowKgPerH = c.m_dMassFlowKgPerS * 3600.0;
    PutGridText(grid, row, 0, c.m_strLabel);
    // These columns get an empty text so that a reused row keeps nothing from an earlier circuit;
    // columns 31 to 33 are not written here.
    for (int column : {1, 2, 7, 8, 11, 13, 14, 28, 29})
        PutGridText(grid, row, column, "");
    PutGridNumber(grid, row, 3, "%.1f", limit);
    PutGridNumber(grid, row, 4, "%.1f", c.m_dMeanSurfaceTemperature);
    PutGridNumber(grid, row, 5, "%.1f", c.m_dFloorTemperatureValue);
    PutGridNumber(grid, row, 6, "%.1f", c.m_dRequiredOutput);
    PutGridNumber(grid, row, 9, "%9.1f", c.m_dCoveredHeat);
    PutGridNumber(grid, row, 10, "%.1f", c.m_dOutputDifference);
    PutGridNumber(grid, row, 15, "%.2f", c.m_dEdgeArea);
    PutGridNumber(grid, row, 16, "%.2f", c.m_dOccupiedArea);
    PutGridNumber(grid, row, 17, "%.1f", c.m_dHeatFlux);
    PutGridNumber(grid, row, 18, "%10.3f", c.m_dSpacing);
    PutGridNumber(grid, row, 19, "%.1f", c.m_dLoopLength);
    PutGridNumber(grid, row, 20, "%.1f", c.m_dOwnSupplyLength);
    PutGridNumber(grid, row, 21, "%.1f", c.m_dForeignLength);
    PutGridNumber(grid, row, 22, "%9.1f", c.m_dMeanTemperatureDifference);
    PutGridNumber(grid, row, 23, "%9.1f", c.m_dSpread);
    PutGridNumber(grid, row, 24, "%.1f", c.m_dFlowTemperature);
    PutGridNumber(grid, row, 25, "%.1f", c.m_dReturnTemperature);
    PutGridNumber(grid, row, 26, "%9.1f", flowKgPerH);
    PutGridNumber(grid, row, 27, "%9.1f", c.m_dPressureLoss);
    PutGridInteger(grid, row, 30, c.m_nManifold);
    PutGridText(grid, row, 34, c.m_strFormat);
    grid.RedrawRow(row);
    grid.ApplyCellFormat(row, FALSE, 34, c.m_strFormat);
    // These four columns get the plain background colour 3 first. The MarkGridCell calls after
    // them override it with colour 1 only where a limit is broken.
    for (int column : {27, 18, 10, 26})
        grid.SetItemBkColour(row, column, Colour(3));
    MarkGridCell(grid, row, 10, c.m_dOutputDifference > 0.0);
    MarkGridCell(grid, row, 26, flowKgPerH > settings.MaxTokOkruhem);
    // Unlike FormatGridCells, the sum here includes the external area itself. Example: edge 4,
    // occupied 6 and external 2 with KritPomerCizi 0.1 give 1.2 < 2, so the foreign length is
    // marked.
    MarkGridCell(grid, row, 21,
         (c.m_dEdgeArea + c.m_dOccupiedArea + c.m_dExternalArea) * settings.KritPomerCizi < c.m_dExternalArea);
    MarkGridCell(grid, row, 4, limit < c.m_dMeanSurfaceTemperature);
    MarkGridCell(grid, row, 27, c.m_dPressureLoss > settings.EffectiveMaxTlakZtrata());
    // Own supply and loop are checked as one length, and both columns are marked together.
    // Example: 25 m + 80 m against a MaxDelkaOkruhu of 100 marks both.
    const bool tooLong = c.m_dOwnSupplyLength + c.m_dLoopLength > settings.MaxDelkaOkruhu;
    MarkGridCell(grid, row, 19, tooLong);
    MarkGridCell(grid, row, 20, tooLong);
}

void FormatTableCells(const CTopnyOkruh& c, CFmtGridCtrl& grid, const CString& roomText, int row)
{
    CString heading;
    // The heading is the row count before any insert, so with a header and two rows an appended
    // row is headed "3". When an existing row is reused, the heading goes unused.
    heading.Format("%d", grid.GetRowCount());
    row = RowFor(grid, row, heading);
    const double flowKgPerH = c.m_dMassFlowKgPerS * 3600.0;
    PutGridText(grid, row, 1, roomText);
    PutGridText(grid, row, 2, c.m_strLabel);
    PutGridNumber(grid, row, 3, "%.1f", c.m_dHeatFlux);
    PutGridNumber(grid, row, 4, "%.1f", c.m_dDeliveredOutput);
    PutGridNumber(grid, row, 5, "%.2f", c.m_dEdgeArea);
    PutGridInteger(grid, row, 6, c.m_nElementCount);
    PutGridNumber(grid, row, 7, "%.2f", c.m_dOccupiedArea);
    PutGridNumber(grid, row, 8, "%.1f", c.m_dOwnSupplyLength);
    PutGridNumber(grid, row, 9, "%.1f", c.m_dLoopLength);
    PutGridNumber(grid, row, 10, "%.3f", flowKgPerH);
    PutGridNumber(grid, row, 11, "%.0f", c.m_dPressureLoss);
    PutGridInteger(grid, row, 12, c.m_nManifold);
    PutGridText(grid, row, 13, c.m_strFormat);
    grid.RedrawRow(row);
    grid.ApplyCellFormat(row, FALSE, 13, c.m_strFormat);
    // This table checks the pressure loss against a fixed 35000, not against
    // EffectiveMaxTlakZtrata as the design grid does.
    MarkGridCell(grid, row, 11, c.m_dPressureLoss > 35000.0);
    MarkGridCell(grid, row, 10, flowKgPerH > AppSettings::Get().MaxTokOkruhem);
    // Redraws the whole row once more so that the marks just set show.
    grid.RedrawRow(row);
}

void PutGridText(CGridCtrl& grid, int row, int column, const CString& text)
{
    grid.SetItemText(row, column, text);
    grid.SetItemFormat(row, column, kText);
}

void PutGridNumber(CGridCtrl& grid, int row, int column, const char* format, double value)
{
    // WriteNumber turns the value into text with the given printf format.
    grid.SetItemText(row, column, WriteNumber(format, value));
    grid.SetItemFormat(row, column, kNumber);
}

void PutGridInteger(CGridCtrl& grid, int row, int column, int value)
{
    CString text;
    text.Format("%d", value);
    grid.SetItemText(row, column, text);
    grid.SetItemFormat(row, column, kNumber);
}

// Marking only adds colours. With marked false, the cell keeps whatever colours it already has, so
// callers set the plain background before calling this.
void MarkGridCell(CGridCtrl& grid, int row, int column, bool marked)
{
    if (!marked)
        return;
    grid.SetItemFgColour(row, column, Colour(2));
    grid.SetItemBkColour(row, column, Colour(1));
    grid.RedrawCell(row, column);
}
