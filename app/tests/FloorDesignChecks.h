#pragma once
// What every floor design stored in a project must hold, read as python3-xlrd reads the
// workbook, and the steps of the floor calculation settings that the design tests take.

#include "XlrdSheet.h"

#include "platform/core/CString.h"

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class CNavrhPodlahovky;

// The column of the room number and the circuit label of "SeznamM$".
extern const char* const kRoomNumberColumn;

// The cell as a number, 0 when empty.
double StoredNumber(const XlrdSheet::Row& row, const char* column);

// What the checks read of one designed floor circuit.
struct CircuitFacts
{
    std::string label;
    double roomTemperature = 0.0;    // θi, °C
    double flow = 0.0, back = 0.0;   // °C
    double designedDifference = 0.0; // ΔθH, K
    double edgeArea = 0.0, occupiedArea = 0.0;
    double heatFlux = 0.0;           // W/m²
    double surfaceTemperature = 0.0; // θF,m, °C
    double missing = 0.0;            // "Chybí", W
    double load = 0.0;               // W
    // The edge zone's flux beside an occupied zone, W/m², as the design reckoned it; below 0
    // when it is not known (a stored row holds none): then it is what "Chybí" leaves to it.
    double edgeFlux = -1.0;
};
std::ostream& operator<<(std::ostream& os, const CircuitFacts& c);

// Why a designed circuit is none a designer can build (each the rule, the value and its bound);
// empty when it is one.
std::vector<std::string> UnbuildableReasons(const CircuitFacts& circuit, double returnMargin);

// Every designed floor circuit of the stored design is one a designer can build: its flow and
// return give its heat-medium difference as their logarithmic mean (within 3 %), its return
// stays MinDifVratOdTi above its room, its mean surface temperature keeps within its limit
// (room + 9 K where the flux is the occupied zone's, else + 15 K with an edge zone), an edge
// zone beside an occupied one keeps within room + 15 K (never above 35 °C) by its own flux, and
// "Chybí" is its load less what both zones give. Gives the labels of the circuits checked.
std::vector<std::string> ExpectBuildableCircuits(const std::vector<XlrdSheet::Row>& stored);

// A circuit's figures as a window or a report shows them: q, θF,m, the spacing and "Chybí".
struct ShownCircuit
{
    CString flux, surface, spacing, missing;
};

// The figures of every circuit row of the floor design grid, by label.
std::map<std::string, ShownCircuit> GridCircuits(CNavrhPodlahovky& d);

// The circuit lines of report 3 printed into the PDF, by label.
std::map<std::string, ShownCircuit> ReportCircuits(const std::string& pdf);

// The header's first row as xlrd reads the project.
XlrdSheet::Row StoredHeader(const CString& project);
// The floor design's own pair stored in the header ("SIGMA_PODLAHY"), flow and return; 0 and 0
// when none is stored.
std::pair<double, double> StoredDesignPair(const CString& project);

// A value of the project's header, as the program writes it.
void SetHeaderValue(const CString& project, const char* column, const char* value);
// The system gradient of the project's header, as the heating-type split leaves it.
void SetSystemGradient(const CString& project, const char* gradient);

// What the floor calculation settings show and do on their OK.
struct SettingsVisit
{
    CString flow, back;
    bool flowLocked = false;
    bool returnLocked = false;
    bool refused = false;         // the first OK left the dialog open
    std::vector<CString> boxes;   // shown by that OK
    bool focusOnEnabledEdit = true;
    CString flowAfter, backAfter; // after the first OK
};

// Scripts the next floor calculation settings: reads them, presses OK, and OK again when the
// first was refused; with a picture name, renders the dialog into the pictures folder first.
void VisitSettings(SettingsVisit& visit, const char* picture = nullptr);
