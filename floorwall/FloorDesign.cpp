#include "floorwall/FloorDesign.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredFigure.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/CircuitHydraulics.h"
#include "floorwall/DesignRoomsReader.h"
#include "floorwall/FloorCalculationSettings.h"
#include "floorwall/FloorWallIds.h"
#include "floorwall/SupplyRouteIndex.h"
#include "floorwall/WallDesignStore.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/CircuitLabel.h"
#include "hydraulics/NumberReading.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{
constexpr const char* kResultSheet = "SeznamM$";
constexpr const char* kHeaderSheet = "DataAkce$";
constexpr const char* kKind = "TYP_ZAZNAMU";
constexpr double kSupplyPipeGain = 0.135; // W per metre of supply pipe and W/m² of flux
constexpr double kShortfallTolerance = 1.0; // W a circuit may lack before warmer water is named
constexpr double kHeatBalanceTolerance = 10.0; // W the spacing chosen by the heat balance may lack
constexpr double kWarmerFlowStep = 0.05; // K a flow must rise by to count as warmer water (its shown digit)

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

template <class... Args> CString Formatted(UINT id, const Args&... args)
{
    CString text;
    text.Format(Loaded(id), args...);
    return text;
}

void AddDistinct(std::vector<CString>& list, const CString& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

UINT FaultText(CCSN_EN_1264::DesignFault fault)
{
    using Fault = CCSN_EN_1264::DesignFault;
    switch (fault)
    {
    case Fault::TemperaturesNotAboveRoom: return IDS_FAULT_TEMPERATURES;
    case Fault::ScreedConductivity: return IDS_FAULT_SCREED;
    case Fault::DownwardResistance: return IDS_FAULT_RESISTANCE;
    case Fault::MaxSurfaceTemperature: return IDS_FAULT_SURFACE;
    case Fault::NoCandidate: return IDS_FAULT_NO_CANDIDATE;
    case Fault::FlowExcessTooSmall: return IDS_FAULT_FLOW_EXCESS;
    case Fault::NotConverged: return IDS_FAULT_NOT_CONVERGED;
    case Fault::ReturnBelowMargin: return IDS_FAULT_RETURN_MARGIN;
    case Fault::NoHeatingArea: return IDS_FAULT_NO_AREA;
    case Fault::None: break;
    }
    return 0;
}

// The area of a room's circuits merged again: the parts of a division summed back to the
// nanometre², so that the area comes back as the undivided one was, whatever digits the
// division's quotients left (an area of up to nine decimals is itself).
double MergedArea(double sum)
{
    constexpr double kPerSquareMetre = 1e9;
    return std::round(sum * kPerSquareMetre) / kPerSquareMetre;
}

// The number of a stored text, read whole with either decimal separator; 0 when it is none.
double Number(const CString& text)
{
    return ReadStoredText(text).value;
}
} // namespace

FloorDesign::FloorDesign()
{
    m_calc.m_rangeReporter = [this](const CString& text) { AddDistinct(m_rangeTexts, text); };
}

FloorDesign::~FloorDesign()
{
    ClearData();
}

bool FloorDesign::IsActive(const CMistPodlahVytap* room)
{
    return room && room->m_nFloorHeating;
}

// ---------------------------------------------------------------------------------------
// Loading and storing

void FloorDesign::LoadProjectData(StoredCells cells)
{
    m_bLoadStopped = 0;
    m_bDesignStored = 0;
    m_strLoadError.Empty();
    AppSettings& settings = AppSettings::Get();
    const CString path = settings.CurrentProjectPath();
    CData data;
    if (OpenWorkbookTable(data, path, kResultSheet, "") == 0)
    {
        // Rows that cannot be placed: the rooms read so far stay, and are never stored over them.
        if (!ReadDesignRooms(data, m_rooms, m_strLoadError, cells))
            m_bLoadStopped = 1;
        data.CloseTable();
        data.Close();
    }

    CData header;
    if (OpenWorkbookTable(header, path, kHeaderSheet, "") == 0)
    {
        NumberCell reference;
        if (header.GetCell("dThetaVDes", CData::CellField::Number, reference.text, reference.formulaError, 0, 0))
            m_dReferenceValue = StoredNumber(reference, 0.0, {kHeaderSheet, 0, "dThetaVDes"});
        CString text;
        header.GetCell("Teplotní spád", CData::CellField::Number, text, 0, 0);
        if (!text.IsEmpty())
            settings.TemperaturePair = text;
        // The design's own pair; a project never designed (or of an older program, which kept
        // it in the system gradient) starts from the system gradient within the floor's limits.
        const NumberCell pair = ReadNumberCell(header, kDesignPairColumn, 0);
        if (pair.formulaError || !WallDesignStore::TemperaturesAreNumbers(pair.text))
            RecordStoredNumberFault(
                {{kHeaderSheet, 0, kDesignPairColumn}, pair.text, "platí výchozí teploty", RefusalReason(pair)});
        if (!pair.text.IsEmpty())
            TakeDesignTemperatures(pair.text);
        else if (!text.IsEmpty())
            ResetDesignTemperaturesFromPair();
        ReadDesignMade(header);
        header.CloseTable();
        header.Close();
    }
    SettleUndesignedCircuits();
}

// The mark of a design made by a press: "1", else "0" or nothing; any other value is named and
// the design is known by its circuits' spacings alone.
void FloorDesign::ReadDesignMade(CData& header)
{
    NumberCell made = ReadNumberCell(header, kDesignMadeColumn, 0);
    made.text.Trim();
    m_bDesignStored = made.text == "1" ? 1 : 0;
    if (!made.text.IsEmpty() && made.text != "0" && made.text != "1")
        RecordStoredNumberFault({{kHeaderSheet, 0, kDesignMadeColumn},
                                 made.text,
                                 "návrh se pozná podle roztečí okruhů",
                                 RefusalReason(made, "není 0 ani 1")});
}

void FloorDesign::TakeDesignTemperatures(const CString& pair)
{
    AppSettings& settings = AppSettings::Get();
    const int hash = pair.Find(char32_t('#'));
    const double flow = Number(hash < 0 ? pair : pair.Left(hash));
    const double ret = hash < 0 ? 0.0 : Number(pair.Mid(hash + 1));
    settings.DesignFlowTemperature = flow > 0.0 ? flow : 50.0;
    settings.DesignReturnTemperature = ret > 0.0 ? ret : 45.0;
}

CString FloorDesign::DesignTemperaturesText()
{
    const AppSettings& settings = AppSettings::Get();
    return FigureText("%.1f", settings.DesignFlowTemperature) + "#"
           + FigureText("%.1f", settings.DesignReturnTemperature);
}

// The pair the design works with is the one its store writes and the next opening reads: each
// temperature as a spreadsheet shows it (a flow reckoned as 57.80000000000001 is 57.8).
void FloorDesign::SettleDesignTemperatures()
{
    AppSettings& settings = AppSettings::Get();
    settings.DesignFlowTemperature = ShownFigure(settings.DesignFlowTemperature);
    settings.DesignReturnTemperature = ShownFigure(settings.DesignReturnTemperature);
}

// The rooms with their radiators and circuits, and the header's design values, stored as one:
// the sheet is put in place only whole, with the header values beside it.
int FloorDesign::SaveProjectData()
{
    m_strError.Empty();
    if (m_bLoadStopped)
    {
        m_strError = m_strLoadError;
        return 1;
    }
    // The system gradient ("Teplotní spád") is the designer's and is left as it is. A project
    // of an older layout gets the columns of the design's own pair and of its mark in its header.
    ProjectSheetStore store(kResultSheet);
    store.AddColumnWhereMissing(kHeaderSheet, kDesignPairColumn);
    store.AddColumnWhereMissing(kHeaderSheet, kDesignMadeColumn);
    if (!store.Begin())
        return 1;
    if (!WriteRows(store.Table()))
        store.Refuse();
    SettleDesignTemperatures();
    store.SetFirstRowFigure(kHeaderSheet, "dThetaVDes", "%.1f", m_dReferenceValue);
    store.SetFirstRowValue(kHeaderSheet, kDesignPairColumn, DesignTemperaturesText());
    store.SetFirstRowValue(kHeaderSheet, kDesignMadeColumn, m_bDesigned || HasDesign() ? "1" : "0");
    return store.Put() ? 0 : 1;
}

// The building row, then each room's row, its radiators and its circuits. False at the first
// row that was refused.
bool FloorDesign::WriteRows(CData& data) const
{
    int row = 0;
    // An element writer appends one row; a row count that did not grow is a refused row.
    auto appended = [&](auto write) {
        const int before = data.m_nRecordCount;
        write();
        return data.m_nRecordCount == before + 1 ? (++row, true) : false;
    };
    const CString& buildingStyle = AppSettings::Get().RowFormats[0];
    if (!data.AddRow() || !data.SetStringValue("NázevM", "objekt", -1, 0) || !data.SetStringValue(kKind, "1", -1, 0)
        || !data.SetStringValue("Format", buildingStyle.IsEmpty() ? CString("000000|d2b48c|T|1") : buildingStyle, -1,
                                0))
        return false;
    ++row;
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!room)
            continue;
        if (!room->WriteRow(&data, row))
            return false;
        ++row;
        for (COtopneTeleso* radiator : room->m_radiators)
            if (radiator && !appended([&] { radiator->WriteRow(&data, row); }))
                return false;
        if (room->m_nFloorHeating)
            for (CTopnyOkruh* circuit : room->m_floorCircuits)
                if (circuit && !appended([&] { circuit->SaveToTable(&data, row, 4); }))
                    return false;
        if (room->m_nWallHeating)
            for (CTopnyOkruh* circuit : room->m_wallCircuits)
                if (circuit && !appended([&] { circuit->SaveToTable(&data, row, 5); }))
                    return false;
    }
    return true;
}

void FloorDesign::ClearData()
{
    m_roomNames.clear();
    m_circuitLabels.clear();
    m_routeRooms.clear();
    m_mergedManifolds.clear();
    m_calc.m_spacings.clear();
    for (CMistPodlahVytap* room : m_rooms)
        delete room;
    m_rooms.clear();
}

// ---------------------------------------------------------------------------------------
// Preparation

void FloorDesign::AssignPipes(int fromSettings)
{
    std::map<std::string, CTopnaTrubka> loaded;
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room))
            continue;
        for (CTopnyOkruh* circuit : room->m_floorCircuits)
        {
            if (!circuit)
                continue;
            const CString code = fromSettings ? AppSettings::Get().KodTopTrub : circuit->m_pPipe->m_strCode;
            auto found = loaded.find(code.str());
            if (found == loaded.end())
            {
                found = loaded.emplace(code.str(), CTopnaTrubka()).first;
                found->second.LoadFromDatabase(code);
            }
            circuit->m_pPipe->CopyFrom(&found->second);
        }
    }
}

void FloorDesign::ApplyDesignTemperatures()
{
    SettleDesignTemperatures();
    const AppSettings& settings = AppSettings::Get();
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (CTopnyOkruh* circuit : room->m_floorCircuits)
                if (circuit)
                {
                    circuit->m_dFlowTemperature = settings.DesignFlowTemperature;
                    circuit->m_dReturnTemperature = settings.DesignReturnTemperature;
                    circuit->m_dSpread = settings.DesignFlowTemperature - settings.DesignReturnTemperature;
                }
}

void FloorDesign::MergeRoomCircuits()
{
    m_mergedManifolds.clear();
    for (CMistPodlahVytap* room : m_rooms)
    {
        // A room left for its areas or circuits keeps them as the designer wrote them.
        if (!IsActive(room) || IsLeftForAreas(*room) || room->m_floorCircuits.empty() || !room->m_floorCircuits.front())
            continue;
        for (const CTopnyOkruh* c : room->m_floorCircuits)
            if (c && c->m_nManifold > 0)
                m_mergedManifolds.emplace_back(c->m_strLabel, c->m_nManifold);
        CTopnyOkruh* first = room->m_floorCircuits.front();
        for (size_t j = room->m_floorCircuits.size() - 1; j >= 1; --j)
        {
            CTopnyOkruh* other = room->m_floorCircuits[j];
            if (other)
            {
                first->m_dOccupiedArea += other->m_dOccupiedArea;
                first->m_dEdgeArea += other->m_dEdgeArea;
                first->m_dRequiredOutput += other->m_dRequiredOutput;
            }
            room->m_floorCircuits.erase(room->m_floorCircuits.begin() + long(j));
            room->m_nCurrentCircuit = 0;
            delete other;
            AppSettings::Get().Modified[AppSettings::FloorArea] = 1;
        }
        room->m_nCircuitCount = int(room->m_floorCircuits.size());
        first->m_dOccupiedArea = MergedArea(first->m_dOccupiedArea);
        first->m_dEdgeArea = MergedArea(first->m_dEdgeArea);
        // Nothing of an earlier design goes into this one (the supply pipes' gains of its loops
        // among them): a press gives the same circuits after a press as after opening.
        first->m_dSpacing = first->m_dLoopLength = first->m_dMassFlowKgPerS = 0.0;
        first->m_dPressureLoss = first->m_dPressureReserve = 0.0;
        first->m_dEdgeAreaRead = first->m_dEdgeArea;
        first->m_dOccupiedAreaRead = first->m_dOccupiedArea;
        first->m_dTotalArea = first->m_dExternalArea + first->m_dOccupiedArea + first->m_dEdgeArea;
        first->m_nSeparateEdgeZone = (first->m_dEdgeArea > 0.0 && first->m_dOccupiedArea > 0.0) ? 1 : 0;
        first->BuildDescription();
    }
}

int FloorDesign::CheckForeignPipeAreas(bool leaveRooms)
{
    const double edgeSpacing = AppSettings::Get().MinimumSpacing();
    const SupplyRouteIndex routes(m_rooms);
    int faults = 0;
    for (CMistPodlahVytap* room : m_rooms)
    {
        // A room already left keeps its areas as they are: nothing here is reckoned from them.
        if (!IsActive(room) || IsLeftForAreas(*room))
            continue;
        const CTopnyOkruh* failing = nullptr;
        for (CTopnyOkruh* c : room->m_floorCircuits)
        {
            if (!c)
                continue;
            c->m_strSupplyValues.Empty();
            c->m_dForeignLength = 0.0;
            for (const SupplyRouteIndex::Passage& passage : routes.Through(c->m_strLabel))
                if (passage.supplier != c && passage.length > 0.0)
                {
                    c->m_dForeignLength += passage.length;
                    c->m_strSupplyValues += "[" + passage.supplier->m_strLabel + passage.segment;
                }
            c->m_dExternalArea = c->m_dForeignLength * edgeSpacing;
            CString message;
            if (c->CheckAreaSplit(&message))
            {
                if (!faults++)
                    m_strError = message;
                if (!failing)
                    failing = c;
                continue;
            }
            c->m_dExternalAreaRead = c->m_dExternalArea;
        }
        if (failing && leaveRooms)
        {
            LeaveRoomWithReason(*room, Formatted(IDS_ROOM_LEFT_FOREIGN_PIPES, failing->m_strLabel.GetString()));
            LeaveRoomUndesigned(*room);
        }
    }
    // In a press the rooms are left and named: the box of one circuit is the editing's alone.
    if (leaveRooms)
        m_strError.Empty();
    return faults > 0 ? 1 : 0;
}

int FloorDesign::CheckRoomCapacity()
{
    int left = 0;
    for (const CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room) || IsLeftForAreas(*room))
            continue;
        if (int(room->m_floorCircuits.size()) > kMaxRoomCircuits)
        {
            LeaveRoomWithReason(*room, Formatted(IDS_ROOM_LEFT_CIRCUITS_BEYOND, kMaxRoomCircuits));
            ++left;
            continue;
        }
        double area = 0.0;
        bool numbers = true;
        for (const CTopnyOkruh* c : room->m_floorCircuits)
        {
            if (!c)
                continue;
            for (double value : {c->m_dEdgeArea, c->m_dOccupiedArea, c->m_dExternalArea, c->m_dTotalArea})
                numbers = numbers && std::isfinite(value) && value >= 0.0;
            area += std::max(c->m_dTotalArea, c->m_dEdgeArea + c->m_dOccupiedArea + c->m_dExternalArea);
        }
        if (!numbers || !(area <= kMaxRoomArea))
        {
            LeaveRoomWithReason(*room, Formatted(IDS_ROOM_LEFT_AREA_BEYOND, kMaxRoomArea));
            ++left;
        }
    }
    return left;
}

void FloorDesign::LeaveRoomWithReason(const CMistPodlahVytap& room, const CString& reason)
{
    m_roomsLeft.insert(room.m_strNumber.str());
    AddDistinct(m_roomsLeftLines, room.m_strNumber + ": " + reason);
}

CString FloorDesign::CircuitsBeyondLettersText(const CString& roomNumber)
{
    return Formatted(IDS_ROOM_CIRCUITS_BEYOND, roomNumber.GetString(), kMaxRoomCircuits);
}

int FloorDesign::FindOrAddRouteRoom(const CString& name, int add)
{
    const auto found = std::find(m_routeRooms.begin(), m_routeRooms.end(), name);
    if (found != m_routeRooms.end())
        return int(found - m_routeRooms.begin());
    if (!add)
        return -1;
    m_routeRooms.push_back(name);
    return int(m_routeRooms.size()) - 1;
}

void FloorDesign::CollectRouteRooms()
{
    m_routeRooms.clear();
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room))
            continue;
        const int p = FindOrAddRouteRoom(room->m_strNumber, 1);
        for (const CTopnyOkruh* circuit : room->m_floorCircuits)
        {
            if (!circuit)
                continue;
            const CString& route = circuit->m_strSupplyChain;
            for (int open = route.Find(char32_t('[')); open >= 0; open = route.Find(char32_t('['), open + 1))
            {
                const CString label = RouteEntryLabel(route, open);
                if (label.ReverseFind(char32_t('/')) < 0)
                    break;
                const CString name = RoomPartOfLabel(label);
                const int at = FindOrAddRouteRoom(name, 0);
                if (at < 0 || at >= p)
                    m_routeRooms.insert(m_routeRooms.begin() + p, name);
            }
        }
    }
    RemoveDuplicateRouteRooms();
    // Names of routes that are no active room would take numbers no room answers to.
    std::erase_if(m_routeRooms, [this](const CString& name) {
        return std::none_of(m_rooms.begin(), m_rooms.end(),
                            [&name](const CMistPodlahVytap* r) { return IsActive(r) && r->m_strNumber == name; });
    });
    AssignRouteRoomIndices();
}

void FloorDesign::RemoveDuplicateRouteRooms()
{
    std::vector<CString> kept;
    for (const CString& name : m_routeRooms)
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            kept.push_back(name);
    m_routeRooms.swap(kept);
}

void FloorDesign::AssignRouteRoomIndices()
{
    for (CMistPodlahVytap* room : m_rooms)
        if (room)
            room->m_nRouteRoomIndex = IsActive(room) ? FindOrAddRouteRoom(room->m_strNumber, 0) : -1;
}

void FloorDesign::ResetRoomSums()
{
    for (CMistPodlahVytap* room : m_rooms)
        if (room)
            room->ResetSums();
}

void FloorDesign::CollectForeignPipeGains()
{
    const SupplyRouteIndex routes(m_rooms);
    for (CMistPodlahVytap* room : m_rooms)
        if (room)
            room->CollectForeignPipeGains(routes);
}

void FloorDesign::DistributeRoomLoads(int recalculate)
{
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            room->DistributeLoad(recalculate);
}

// ---------------------------------------------------------------------------------------
// The design press

void FloorDesign::TakeSmallestSpacing()
{
    if (!m_calc.m_spacings.empty())
        AppSettings::Get().MinimRoztec = MinimumSpacingText(m_calc.m_spacings.front());
}

CString FloorDesign::SigmaQuestion() const
{
    const AppSettings& settings = AppSettings::Get();
    const double sigma = settings.DesignFlowTemperature - settings.DesignReturnTemperature;
    if (m_bDesigned || sigma == 5.0)
        return CString();
    return Formatted(sigma > 5.0 ? IDS_SIGMA_ABOVE : IDS_SIGMA_BELOW, sigma);
}

void FloorDesign::ResetDesignTemperaturesFromPair()
{
    AppSettings& settings = AppSettings::Get();
    const CString& pair = settings.TemperaturePair;
    const int hash = pair.Find(char32_t('#'));
    double flow = Number(hash < 0 ? pair : pair.Left(hash));
    if (hash >= 0 && hash + 1 < pair.GetLength())
        settings.DesignReturnTemperature = Number(pair.Mid(hash + 1));
    if (flow <= 0.0)
        flow = 50.0;
    // A radiator gradient's flow is more than a floor takes, and its spread is not the floor's.
    settings.DesignFlowTemperature = std::min(flow, kHighestFloorFlowTemperature);
    settings.DesignReturnTemperature = settings.DesignFlowTemperature - settings.ZakladSigma;
}

int FloorDesign::RunWithPreparation()
{
    CollectRouteRooms();
    ResetRoomSums();
    CollectForeignPipeGains();
    DistributeRoomLoads(1);
    return RunDesign();
}

// No press designs with a pair the settings would refuse, whatever the pair came from (a stored
// design, the system's gradient): the flow at most the floor's warmest, the spread at least the
// settings' least, the return above the warmest room the floor can serve by its margin, the flow
// raised for it within the floor's warmest, as the settings correct it.
void FloorDesign::CapDesignTemperatures()
{
    AppSettings& settings = AppSettings::Get();
    const double flow = settings.DesignFlowTemperature;
    FloorTemperatures t{flow, settings.DesignReturnTemperature, flow - settings.DesignReturnTemperature};
    const CMistPodlahVytap* warmest = WarmestServableRoom();
    HoldFloorTemperaturesWithinLimits(t, warmest ? warmest->m_dRoomTemperature : -273.0);
    settings.DesignFlowTemperature = t.flow;
    settings.DesignReturnTemperature = t.ret;
    // Warmer water than the source was set to give is the designer's to know, and whose room it serves.
    if (warmest && WriteNumber("%.1f", t.flow) != WriteNumber("%.1f", flow) && t.flow > flow)
        m_flowRaise = Formatted(IDS_FLOW_RAISED, WriteNumber("%.1f", flow).GetString(),
                                WriteNumber("%.1f", t.flow).GetString(), WriteNumber("%.1f", t.ret).GetString(),
                                warmest->m_strNumber.GetString(),
                                WriteNumber("%.1f", warmest->m_dRoomTemperature).GetString());
}

int FloorDesign::BeginPress()
{
    m_strError.Empty();
    m_flowRaise.Empty();
    m_rangeTexts.clear();
    m_undesigned.clear();
    m_unsettledRooms.clear();
    m_flowShortfalls.clear();
    m_spacingShortfalls.clear();
    m_floorLimits.clear();
    m_roomsLeftLines.clear();
    m_roomsLeft.clear();
    m_calc.CollectPipeSpacings();
    // A room whose circuits no press can take is left before any figure of it is reckoned with.
    CheckRoomCapacity();
    CapDesignTemperatures();
    if (!m_calc.m_spacings.empty())
        return 0;
    m_strError = Loaded(IDS_NO_PIPE_SPACING);
    return 1;
}

namespace
{
// What a press changes: the rooms with their circuits, the design values and the flags.
struct PressState
{
    std::vector<std::unique_ptr<CMistPodlahVytap>> rooms;
    double referenceValue = 0.0;
    double flowTemperature = 0.0;
    double returnTemperature = 0.0;
    CString minimumSpacing;
    int designFlag = 0;
    int floorModified = 0;
    int designed = 0, userMode = 0, resultsShown = 0, unsaved = 0;
};
} // namespace

int FloorDesign::KeepingStateOnFailure(int (FloorDesign::*press)())
{
    AppSettings& settings = AppSettings::Get();
    PressState before;
    for (const CMistPodlahVytap* room : m_rooms)
        before.rooms.push_back(room ? room->Clone() : nullptr);
    before.referenceValue = m_dReferenceValue;
    before.flowTemperature = settings.DesignFlowTemperature;
    before.returnTemperature = settings.DesignReturnTemperature;
    before.minimumSpacing = settings.MinimRoztec;
    before.designFlag = settings.FloorDesignFlag;
    before.floorModified = settings.Modified[AppSettings::FloorArea];
    before.designed = m_bDesigned;
    before.userMode = m_nUserMode;
    before.resultsShown = m_bResultsShown;
    before.unsaved = m_bUnsaved;

    const int result = (this->*press)();
    if (result == 0)
    {
        SettleDesignTemperatures();
        return 0;
    }
    for (CMistPodlahVytap* room : m_rooms)
        delete room;
    m_rooms.clear();
    for (std::unique_ptr<CMistPodlahVytap>& room : before.rooms)
        m_rooms.push_back(room.release());
    m_dReferenceValue = before.referenceValue;
    settings.DesignFlowTemperature = before.flowTemperature;
    settings.DesignReturnTemperature = before.returnTemperature;
    settings.MinimRoztec = before.minimumSpacing;
    settings.FloorDesignFlag = before.designFlag;
    settings.Modified[AppSettings::FloorArea] = before.floorModified;
    m_bDesigned = before.designed;
    m_nUserMode = before.userMode;
    m_bResultsShown = before.resultsShown;
    m_bUnsaved = before.unsaved;
    m_bNoLimitsRun = 0;
    CollectRouteRooms();
    return result;
}

int FloorDesign::Design()
{
    if (BeginPress())
        return 1;
    return KeepingStateOnFailure(&FloorDesign::DesignPress);
}

int FloorDesign::Recalculate()
{
    if (BeginPress())
        return 1;
    return KeepingStateOnFailure(&FloorDesign::RecalculatePress);
}

int FloorDesign::DesignPress()
{
    // The project's water is never warmer than the flow the settings hold at the press.
    const double ceiling = std::min(AppSettings::Get().DesignFlowTemperature, kHighestFloorFlowTemperature);
    m_calc.m_flowCeiling = ceiling;
    // The pair a first press sets is one the settings take as it is: its return above every room.
    m_calc.m_lowestPairReturn = HighestServableRoomTemperature() + AppSettings::Get().MinDifVratOdTi;
    const int result = DesignRuns();
    m_calc.m_flowCeiling.reset();
    m_calc.m_lowestPairReturn.reset();
    if (result == 0)
        NoteShortfalls(ceiling);
    return result;
}

int FloorDesign::DesignRuns()
{
    TakeSmallestSpacing();
    AssignPipes(1);
    ApplyDesignTemperatures();
    MergeRoomCircuits();
    CheckForeignPipeAreas(true);
    if (!m_bDesigned)
    {
        // The first press's first run finds the design pair; with it the press designs as every
        // later press does, from the rooms' merged circuits, so the same data and settings give
        // the same circuits whichever press it is.
        if (RunWithPreparation())
            return 1;
        m_bDesigned = 1;
        m_nUserMode = 1;
        m_bResultsShown = 1;
        ApplyDesignTemperatures();
        const auto manifolds = m_mergedManifolds; // the circuits' manifolds before the press
        MergeRoomCircuits();
        m_mergedManifolds = manifolds;
        CheckForeignPipeAreas(true);
    }
    if (RunWithPreparation())
        return 1;
    ApplyDesignTemperatures();
    CheckForeignPipeAreas(true);
    if (RunWithPreparation())
        return 1;
    m_bNoLimitsRun = 1;
    ApplyDesignTemperatures();
    CheckForeignPipeAreas(true);
    return RunWithPreparation();
}

int FloorDesign::RecalculatePress()
{
    AssignPipes(1);
    ApplyDesignTemperatures();
    m_nUserMode = 1;
    CheckForeignPipeAreas(true);
    m_bNoLimitsRun = 1;
    const int result = RunWithPreparation();
    if (result == 0)
        NoteShortfalls(AppSettings::Get().DesignFlowTemperature);
    return result;
}

// ---------------------------------------------------------------------------------------
// One run

// The circuit that needs the highest flow temperature: with rooms of one temperature and one
// floor, the one of the highest heat flux. A later circuit wins only with strictly more, so of
// equal ones the first stays; circuits whose need cannot be reckoned come after all others,
// by their heat flux.
int FloorDesign::FindCriticalCircuit()
{
    bool found = false;
    bool foundNeed = false;
    double largest = 0.0; // the need, °C, or without one the heat flux
    m_nCriticalRoom = m_nCriticalCircuit = -1;
    ReckonEdgeZones();
    for (const CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room))
            continue;
        for (size_t i = 0; i < room->m_floorCircuits.size(); ++i)
        {
            const CTopnyOkruh* c = room->m_floorCircuits[i];
            if (!c)
                continue;
            if (c->m_dSpacing > 0.0)
                m_bResultsShown = 1;
            if (!(c->m_dHeatFlux > 0.0) || IsLeftForAreas(*room)
                || std::find(m_criticalPassedOver.begin(), m_criticalPassedOver.end(), c) != m_criticalPassedOver.end())
                continue;
            const std::optional<double> need = m_calc.RequiredFlowTemperature(*room, *c);
            const bool wins = need ? (!foundNeed || *need > largest)
                                   : (!foundNeed && (!found || c->m_dHeatFlux > largest));
            if (!wins)
                continue;
            largest = need ? *need : c->m_dHeatFlux;
            foundNeed = foundNeed || need.has_value();
            found = true;
            m_nCriticalRoom = room->m_nRouteRoomIndex;
            m_nCriticalCircuit = int(i);
        }
    }
    return found ? 1 : 0;
}

CMistPodlahVytap* FloorDesign::FindRoom(int number) const
{
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room) && room->m_nRouteRoomIndex == number)
            return room;
    return nullptr;
}

void FloorDesign::ClearDesignLists()
{
    m_spacingResults.clear();
    m_fluxResults.clear();
    m_thirdResults.clear();
    m_secondPassResults.clear();
}

void FloorDesign::ClearDoneFlags()
{
    for (CMistPodlahVytap* room : m_rooms)
        if (room)
            for (CTopnyOkruh* c : room->m_floorCircuits)
                if (c)
                    c->m_nDone = 0;
}

void FloorDesign::MarkRoomsForIteration()
{
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            room->MarkForIteration();
}

void FloorDesign::ReckonEdgeZones()
{
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (CTopnyOkruh* c : room->m_floorCircuits)
                if (c)
                    m_calc.ReckonEdgeZone(*room, *c);
}

void FloorDesign::ComputeUncoveredLoads()
{
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (CTopnyOkruh* c : room->m_floorCircuits)
                if (c)
                    m_calc.SettleCircuit(*room, *c, CCSN_EN_1264::Limits::Keep);
}

double FloorDesign::MaxPressureLoss(int manifold) const
{
    double largest = 0.0;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (const CTopnyOkruh* c : room->m_floorCircuits)
                if (c && (manifold <= 0 || (c->m_nManifold == manifold && !c->m_nDone)))
                    largest = std::max(largest, c->m_dPressureLoss);
    return largest;
}

void FloorDesign::ComputeThrottling()
{
    const double largest = MaxPressureLoss(-2);
    if (!(largest > 0.0))
        return;
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (CTopnyOkruh* c : room->m_floorCircuits)
                if (c)
                    c->m_dPressureReserve = largest - c->m_dPressureLoss;
}

void FloorDesign::SumUncoveredLoads()
{
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room))
            continue;
        double sum = 0.0;
        for (const CTopnyOkruh* c : room->m_floorCircuits)
            if (c)
                sum += c->m_dOutputDifference;
        room->m_dFloorDifference = sum;
    }
}

double FloorDesign::HighestRoomTemperature() const
{
    double highest = -273.0;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            highest = std::max(highest, room->m_dRoomTemperature);
    return highest;
}

double FloorDesign::HighestServableRoomTemperature() const
{
    const CMistPodlahVytap* warmest = WarmestServableRoom();
    return warmest ? warmest->m_dRoomTemperature : -273.0;
}

const CMistPodlahVytap* FloorDesign::WarmestServableRoom() const
{
    const CMistPodlahVytap* warmest = nullptr;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room) && !IsLeftForAreas(*room)
            && (!warmest || room->m_dRoomTemperature > warmest->m_dRoomTemperature) && WaterCanServe(*room))
            warmest = room;
    return warmest;
}

bool FloorDesign::WaterCanServe(const CMistPodlahVytap& room) const
{
    if (!FloorWaterCanServeRoom(room.m_dRoomTemperature))
        return false;
    bool anyCircuit = false;
    for (const CTopnyOkruh* c : room.m_floorCircuits)
        if (c)
        {
            anyCircuit = true;
            if (m_calc.FloorGivesOutputAtAnyWater(room, *c))
                return true;
        }
    return !anyCircuit;
}

void FloorDesign::SumRoomValues(int manifold, double& length, double& massFlow, double& pressureLoss,
                                double& heat) const
{
    length = massFlow = pressureLoss = heat = 0.0;
    if (manifold < 1)
        return;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (const CTopnyOkruh* c : room->m_floorCircuits)
                if (c && c->m_nManifold == manifold)
                {
                    length += c->m_dLoopLength + c->m_dOwnSupplyLength;
                    massFlow += c->m_dMassFlowKgPerS;
                    pressureLoss = std::max(pressureLoss, c->m_dPressureLoss);
                    heat += c->m_dRequiredOutput - c->m_dOutputDifference
                            + c->m_dHeatFlux * c->m_dOwnSupplyLength * kSupplyPipeGain;
                }
}

void FloorDesign::NoteUndesigned(const CTopnyOkruh& circuit)
{
    const UINT reason = FaultText(m_calc.m_lastFault);
    const CString named = circuit.m_strLabel + ": ";
    // A circuit is named once, with the first reason found for it.
    const bool alreadyNamed = std::any_of(m_undesigned.begin(), m_undesigned.end(),
                                          [&named](const CString& line) { return line.Left(named.GetLength()) == named; });
    if (reason && !alreadyNamed)
        m_undesigned.push_back(named + Loaded(reason));
}

// A critical circuit left undesigned ends the run only where the design temperatures were to
// come from it: a first design not held at the flow ceiling (there they are the ceiling's).
bool FloorDesign::PairFollowsCriticalCircuit() const
{
    return !m_bDesigned && !m_calc.m_atFlowCeiling;
}

void FloorDesign::NoteShortfalls(double ceiling)
{
    const double spread = AppSettings::Get().DesignFlowTemperature - AppSettings::Get().DesignReturnTemperature;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (const CTopnyOkruh* c : room->m_floorCircuits)
            {
                // A circuit left undesigned is named with its reason alone: it gives nothing.
                if (!c || !(c->m_dOutputDifference > kShortfallTolerance) || !(c->m_dSpacing > 0.0)
                    || !(c->m_dMeanTemperatureDifference > 0.0))
                    continue;
                // Where no water makes the floor carry the load, warmer water is not what helps.
                const std::optional<double> most = m_calc.MostOutput(*room, *c);
                if (most && *most < c->m_dRequiredOutput - kShortfallTolerance)
                {
                    AddDistinct(m_floorLimits, FloorLimitLine(*room, *c, *most, spread));
                    continue;
                }
                // Short beyond what the heat balance lets pass: another spacing with the same water.
                const bool beyondTolerance = c->m_dOutputDifference > kHeatBalanceTolerance;
                const std::optional<double> covering = beyondTolerance ? m_calc.CoveringSpacing(*room, *c)
                                                                       : std::nullopt;
                if (covering)
                {
                    AddDistinct(m_spacingShortfalls, Formatted(IDS_SPACING_COVERS, c->m_strLabel.GetString(),
                                                               WriteNumber("%.3f", *covering).GetString(),
                                                               WriteNumber("%.3f", c->m_dSpacing).GetString()));
                    continue;
                }
                // Else warmer water: with the design's spread, or where that is not what held it
                // back, with the circuit's own.
                std::optional<double> needed = m_calc.FlowTemperatureForLoad(*room, *c, spread);
                if (beyondTolerance && !(needed && *needed > ceiling))
                    needed = m_calc.FlowTemperatureForLoad(*room, *c, c->m_dFlowTemperature - c->m_dReturnTemperature);
                if (needed && *needed > ceiling)
                    AddDistinct(m_flowShortfalls, Formatted(IDS_FLOW_NEEDED, c->m_strLabel.GetString(),
                                                            WriteNumber("%.1f", *needed).GetString(),
                                                            WriteNumber("%.1f", ceiling).GetString()));
            }
}

// What the design leaves the circuit missing at its water, as the grid's "Chybí" shows it; where
// warmer water would bring the floor to its limit, that flow and what the floor gives there.
CString FloorDesign::FloorLimitLine(const CMistPodlahVytap& room, const CTopnyOkruh& c, double most,
                                    double spread) const
{
    const CString missing = WriteNumber("%.1f", c.m_dOutputDifference);
    const std::optional<double> limitFlow = m_calc.FlowTemperatureForLoad(room, c, spread);
    if (!limitFlow || !(*limitFlow > c.m_dFlowTemperature + kWarmerFlowStep) || !(most > c.m_dDeliveredOutput))
        return Formatted(IDS_FLOOR_LIMIT_REACHED, c.m_strLabel.GetString(), missing.GetString());
    return Formatted(IDS_FLOOR_LIMIT_AT_FLOW, c.m_strLabel.GetString(), missing.GetString(),
                     WriteNumber("%.1f", *limitFlow).GetString(), WriteNumber("%.0f", most).GetString(),
                     WriteNumber("%.0f", c.m_dRequiredOutput - most).GetString());
}

int FloorDesign::FinishRun(int result)
{
    ClearDoneFlags();
    ComputeUncoveredLoads();
    ComputeThrottling();
    SumUncoveredLoads();
    AppSettings::Get().FloorDesignFlag = 1;
    m_bNoLimitsRun = 0;
    m_bUnsaved = 1;
    return result;
}

void FloorDesign::AddSplitCopies(CMistPodlahVytap& room, CTopnyOkruh& source, const CTopnyOkruh* plainPart, int n)
{
    for (int k = 1; k < n; ++k)
    {
        const CTopnyOkruh& from = k < m_division.edgeParts || !plainPart ? source : *plainPart;
        auto* copy = new CTopnyOkruh;
        room.m_floorCircuits.push_back(copy);
        room.m_nCircuitCount = int(room.m_floorCircuits.size());
        const int letter = int(room.m_floorCircuits.size());
        copy->BuildLabel(&source, letter);
        for (const auto& [label, manifold] : m_mergedManifolds)
            if (label == copy->m_strLabel)
                copy->m_nManifold = manifold;
        copy->m_dEquivalentArea = copy->m_dInsulationOnlyArea = 0.0;
        copy->m_dOccupiedArea = from.m_dOccupiedArea;
        copy->m_dOccupiedAreaRead = from.m_dOccupiedAreaRead;
        copy->m_dEdgeArea = from.m_dEdgeArea;
        copy->m_dEdgeAreaRead = from.m_dEdgeAreaRead;
        copy->m_dTotalArea = from.m_dTotalArea;
        copy->m_dHeatFlux = from.m_dHeatFlux;
        copy->m_dSpacing = from.m_dSpacing;
        copy->m_dLoopLength = from.m_dLoopLength;
        copy->m_dOutputDifference = from.m_dOutputDifference;
        copy->m_dDeliveredOutput = from.m_dDeliveredOutput;
        copy->m_dRequiredOutput = from.m_dRequiredOutput;
        copy->m_dMassFlowKgPerS = from.m_dMassFlowKgPerS;
        copy->m_dPressureLoss = from.m_dPressureLoss;
        copy->m_dMeanSurfaceTemperature = from.m_dMeanSurfaceTemperature;
        copy->m_nSeparateEdgeZone = from.m_nSeparateEdgeZone;
        copy->m_nDone = 1;
    }
}

void FloorDesign::RestoreSavedCircuit(CTopnyOkruh& c) const
{
    c.m_dOccupiedArea = c.m_dOccupiedAreaRead = m_saved.occupied;
    c.m_dEdgeArea = c.m_dEdgeAreaRead = m_saved.edge;
    c.m_dRequiredOutput = m_saved.required;
    c.m_dOutputDifference = m_saved.uncovered;
    c.m_dDeliveredOutput = m_saved.delivered;
    c.m_dTotalArea = m_saved.total;
    c.m_nSeparateEdgeZone = m_saved.separateEdge;
}

void FloorDesign::TakePartAreas(CTopnyOkruh& part, bool edgePart) const
{
    const int n = m_division.parts;
    part.m_dEdgeArea = edgePart ? m_division.edgeOfEdgePart : 0.0;
    part.m_dOccupiedArea = edgePart ? m_division.occupiedOfEdgePart : m_division.occupiedOfPlainPart;
    part.m_dEdgeAreaRead = part.m_dEdgeArea;
    part.m_dOccupiedAreaRead = part.m_dOccupiedArea;
    // The area of the supply pipes through the circuit goes equally on its parts.
    const double external = (m_saved.total - m_saved.occupied - m_saved.edge) / n;
    part.m_dTotalArea = external + part.m_dOccupiedArea + part.m_dEdgeArea;
    part.m_nSeparateEdgeZone = edgePart ? m_saved.separateEdge : 0;
}

// Each part carries the share of the undivided load its weighted area gives it, so the parts
// together carry it exactly.
void FloorDesign::TakePartLoad(CTopnyOkruh& part, const CTopnyOkruh& edgePart, const CTopnyOkruh& plainPart) const
{
    const double whole = m_division.edgeParts * edgePart.WeightedArea()
                         + m_division.PlainParts() * plainPart.WeightedArea();
    const double share = whole > 0.0 ? part.WeightedArea() / whole : 1.0 / m_division.parts;
    part.m_dRequiredOutput = m_saved.required * share;
    part.m_dOutputDifference = m_saved.uncovered * share;
}

bool FloorDesign::SplitCircuit(CMistPodlahVytap& room, CTopnyOkruh& c, int& n, int& firstAttempt)
{
    if (firstAttempt)
    {
        m_saved = {c.m_dOccupiedArea, c.m_dEdgeArea,        c.m_dRequiredOutput, c.m_dOutputDifference,
                   c.m_dDeliveredOutput, c.m_dTotalArea, c.m_nSeparateEdgeZone};
        firstAttempt = 0;
    }
    ++n;
    if (int(room.m_floorCircuits.size()) + n - 1 > kMaxRoomCircuits)
    {
        LeaveRoomForAreas(room, c, Formatted(IDS_ROOM_LEFT_BEYOND_LETTERS, kMaxRoomCircuits));
        return false;
    }
    m_division = CircuitAreaDivision::Divide(m_saved.occupied, m_saved.edge, m_saved.separateEdge != 0, n,
                                             c.m_dSpacing, AppSettings::Get().MinimumSpacing());
    if (!m_division.possible)
    {
        LeaveRoomForAreas(room, c,
                          Formatted(IDS_ROOM_LEFT_BELOW_MINIMUM, n, CircuitAreaDivision::kMinimumPartArea,
                                    m_saved.edge));
        return false;
    }
    TakePartAreas(c, true);
    CTopnyOkruh plain = c;
    TakePartAreas(plain, false);
    TakePartLoad(c, c, plain);
    return true;
}

void FloorDesign::LeaveRoomForAreas(CMistPodlahVytap& room, CTopnyOkruh& circuit, const CString& limit)
{
    RestoreSavedCircuit(circuit);
    LeaveRoomWithReason(room, limit);
    LeaveRoomUndesigned(room);
}

void FloorDesign::LeaveRoomUndesigned(CMistPodlahVytap& room)
{
    for (CTopnyOkruh* c : room.m_floorCircuits)
        if (c)
        {
            m_calc.MarkUndesigned(room, *c, CCSN_EN_1264::DesignFault::None);
            c->m_nDone = 1;
        }
}

bool FloorDesign::IsLeftForAreas(const CMistPodlahVytap& room) const
{
    return m_roomsLeft.count(room.m_strNumber.str()) > 0;
}

bool FloorDesign::DesignCurrentCircuit(CMistPodlahVytap& room, int& n, int& firstAttempt)
{
    CTopnyOkruh& circuit = *room.CurrentCircuit();
    // The project's flow is held: a short circuit's spread is its own to narrow.
    m_calc.NarrowSpreadWhereShort(room, circuit);
    for (;;)
    {
        bool within = ComputeCircuitHydraulics(room, m_calc).withinLimits;
        if (m_bNoLimitsRun)
        {
            circuit.m_nDone = 1;
            return true;
        }
        // Of a division, the parts without edge zone are judged by their own loops.
        std::optional<CTopnyOkruh> plain;
        if (within && n > 1 && m_division.PlainParts() > 0)
        {
            plain = circuit;
            TakePartAreas(*plain, false);
            TakePartLoad(*plain, circuit, *plain);
            m_calc.SettleCircuit(room, *plain, CCSN_EN_1264::Limits::Keep);
            within = ComputeCircuitHydraulics(room, *plain, m_calc).withinLimits;
        }
        if (within)
        {
            if (n > 1)
                AddSplitCopies(room, circuit, plain ? &*plain : nullptr, n);
            circuit.m_nDone = 1;
            n = 1;
            firstAttempt = 1;
            return true;
        }
        m_bSplitHappened = 1;
        if (!SplitCircuit(room, circuit, n, firstAttempt))
        {
            n = 1;
            firstAttempt = 1;
            return false;
        }
    }
}

FloorDesign::CriticalOutcome FloorDesign::DesignCriticalRoom(CMistPodlahVytap& criticalRoom, int& n,
                                                            int& firstAttempt)
{
    int critical = 1;
    std::vector<const CTopnyOkruh*> visited;
    criticalRoom.m_nCurrentCircuit = m_nCriticalCircuit;
    for (;;)
    {
        CTopnyOkruh* circuit = criticalRoom.CurrentCircuit();
        visited.push_back(circuit);
        ClearDesignLists();
        double r = m_calc.DesignCircuitBySpacing(criticalRoom, 1, m_spacingResults, m_fluxResults, m_thirdResults,
                                                 m_dReferenceValue, m_nUserMode, critical, m_bNoLimitsRun);
        bool designed = r > 0.0;
        if (!designed && m_calc.m_lastFault == CCSN_EN_1264::DesignFault::None)
        {
            circuit->m_dHeatFlux = std::fabs(r) * 0.9990009990009991;
            circuit->ComputeUncoveredLoad(criticalRoom.m_dFloorLoad);
            ClearDesignLists();
            r = m_calc.DesignCircuitBySpacing(criticalRoom, 1, m_spacingResults, m_fluxResults, m_thirdResults,
                                              m_dReferenceValue, m_nUserMode, critical, m_bNoLimitsRun);
            // Still no spacing carries it: left undesigned and named, as bad input is.
            if (r < 0.0)
                m_calc.MarkUndesigned(criticalRoom, *circuit, CCSN_EN_1264::DesignFault::NoCandidate);
            designed = r > 0.0;
        }
        if (!designed && m_calc.m_lastFault != CCSN_EN_1264::DesignFault::None)
        {
            // Inputs the calculation cannot use: named after the run, never retried.
            NoteUndesigned(*circuit);
            if (critical && PairFollowsCriticalCircuit())
            {
                circuit->m_nDone = 1;
                return CriticalOutcome::PassedOver;
            }
        }
        if (designed)
        {
            circuit->m_dSpacing = r;
            if (!DesignCurrentCircuit(criticalRoom, n, firstAttempt))
                return CriticalOutcome::RoomLeft;
        }
        // The next circuit of the room not yet designed nor looked at in this phase.
        int next = -1;
        for (size_t i = 0; i < criticalRoom.m_floorCircuits.size(); ++i)
        {
            const CTopnyOkruh* c = criticalRoom.m_floorCircuits[i];
            if (c && !c->m_nDone && std::find(visited.begin(), visited.end(), c) == visited.end())
            {
                next = int(i);
                break;
            }
        }
        if (next < 0)
            return CriticalOutcome::Designed;
        criticalRoom.m_nCurrentCircuit = next;
        critical = 0;
    }
}

int FloorDesign::RunDesign()
{
    AppSettings& settings = AppSettings::Get();
    m_bSplitHappened = 0;
    settings.FloorDesignFlag = 0;
    // The circuits named after a run are those the run left undesigned or unsettled.
    m_undesigned.clear();
    m_unsettledRooms.clear();
    if (m_calc.m_spacings.empty())
    {
        m_strError = Loaded(IDS_NO_PIPE_SPACING);
        return 1;
    }
    TakeSmallestSpacing();
    ClearDoneFlags();
    MarkRoomsForIteration();
    int n = 1;
    int firstAttempt = 1;
    double previousSum = 0.0;

    // Phase 1: the critical room, its critical circuit first. Where the design pair was to come
    // from a critical circuit that cannot be designed, that circuit is passed over (named, left
    // undesigned) and the next one in need sets the pair: one room never stops the rest.
    m_criticalPassedOver.clear();
    // Rooms left for their areas leave the rest to phase 2 even where none of those is in need.
    bool found = FindCriticalCircuit();
    if (!found && m_roomsLeft.empty())
        return 1;
    while (found)
    {
        CMistPodlahVytap* criticalRoom = FindRoom(m_nCriticalRoom);
        if (!criticalRoom || m_nCriticalCircuit < 0
            || m_nCriticalCircuit >= int(criticalRoom->m_floorCircuits.size())
            || !criticalRoom->m_floorCircuits[size_t(m_nCriticalCircuit)])
            return 1;
        // A room left undesigned sets no pair: the next room in need does.
        const double reference = m_dReferenceValue;
        const double flow = settings.DesignFlowTemperature;
        const double back = settings.DesignReturnTemperature;
        const CriticalOutcome outcome = DesignCriticalRoom(*criticalRoom, n, firstAttempt);
        if (outcome == CriticalOutcome::Designed)
            break;
        if (outcome == CriticalOutcome::RoomLeft)
        {
            m_dReferenceValue = reference;
            settings.DesignFlowTemperature = flow;
            settings.DesignReturnTemperature = back;
            // A pair already made is not the critical room's to set: the rest follow in phase 2.
            if (m_bDesigned)
                break;
        }
        m_criticalPassedOver.push_back(criticalRoom->m_floorCircuits[size_t(m_nCriticalCircuit)]);
        // None left in need: the rooms are designed for the pair as the settings hold it.
        found = FindCriticalCircuit();
    }
    m_criticalPassedOver.clear();

    if (!m_bDesigned)
        ApplyDesignTemperatures();

    // Phase 2: every room in the order of its number, rooms crossed by routes first.
    const int keptMode = m_nUserMode;
    for (int i = 0; i < int(m_rooms.size()); ++i)
    {
        CheckForeignPipeAreas(true);
        ResetRoomSums();
        CollectForeignPipeGains();
        DistributeRoomLoads(1);
        CMistPodlahVytap* room = FindRoom(i);
        if (!room)
            continue;
        if (IsLeftForAreas(*room))
        {
            LeaveRoomUndesigned(*room);
            continue;
        }
        for (int pass = 1;; ++pass)
        {
            for (size_t index = 0; index < room->m_floorCircuits.size(); ++index)
            {
                CTopnyOkruh* circuit = room->m_floorCircuits[index];
                if (!circuit || circuit->m_nDone)
                    continue;
                room->m_nCurrentCircuit = int(index);
                ClearDesignLists();
                m_nUserMode = keptMode;
                const double r = m_calc.DesignCircuitForFlowTemperature(*room, m_spacingResults,
                                                                        m_fluxResults, m_thirdResults,
                                                                        m_secondPassResults, m_nUserMode);
                if (r <= 0.0)
                {
                    if (m_calc.m_lastFault != CCSN_EN_1264::DesignFault::None)
                    {
                        NoteUndesigned(*circuit);
                        continue;
                    }
                    circuit->ComputeUncoveredLoad(room->m_dFloorLoad);
                    m_nUserMode = 1;
                    // A lowering that ran to its end keeps its last step at the largest spacing:
                    // the circuit is designed so, its lengths, flow and pressure loss with it.
                    const double largest = m_calc.DesignCircuitAtLargestSpacing(*room);
                    const CCSN_EN_1264::DesignFault fault = m_calc.m_lastFault;
                    if (fault != CCSN_EN_1264::DesignFault::None
                        && !(fault == CCSN_EN_1264::DesignFault::NotConverged && largest > 0.0))
                    {
                        NoteUndesigned(*circuit);
                        continue;
                    }
                }
                if (!DesignCurrentCircuit(*room, n, firstAttempt))
                    break;
            }
            if (!room->m_nIterationMark || IsLeftForAreas(*room))
                break;
            const double sum = room->UncoveredLoadSum();
            if (!(std::fabs(previousSum - sum) > settings.MinDifChybi))
                break;
            if (pass >= m_nMaxLoadPasses)
            {
                // The load does not settle: the room keeps its last values and is named.
                AddDistinct(m_unsettledRooms, room->m_strNumber);
                break;
            }
            previousSum = sum;
            room->CollectForeignPipeGains(m_rooms);
            room->DistributeLoad(1);
            // The room is designed again under its new load.
            for (CTopnyOkruh* circuit : room->m_floorCircuits)
                if (circuit)
                    circuit->m_nDone = 0;
        }
    }
    return FinishRun(0);
}

// ---------------------------------------------------------------------------------------
// Finders and lists

CTopnyOkruh* FloorDesign::FindCircuitByLabel(const CString& label, int& roomIndex) const
{
    roomIndex = -1;
    for (size_t r = 0; r < m_rooms.size(); ++r)
    {
        CMistPodlahVytap* room = m_rooms[r];
        if (!room)
            continue;
        for (size_t i = 0; i < room->m_floorCircuits.size(); ++i)
            if (room->m_floorCircuits[i] && room->m_floorCircuits[i]->m_strLabel == label)
            {
                roomIndex = int(r);
                room->m_nCurrentCircuit = int(i);
                return room->m_floorCircuits[i];
            }
    }
    return nullptr;
}

CMistPodlahVytap* FloorDesign::FindRoomOfLabel(const CString& label, int& index) const
{
    // The room of the circuit with that label, else the room whose whole number is its room part.
    for (size_t r = 0; r < m_rooms.size(); ++r)
        if (m_rooms[r])
            for (const CTopnyOkruh* c : m_rooms[r]->m_floorCircuits)
                if (c && c->m_strLabel == label)
                {
                    index = int(r);
                    return m_rooms[r];
                }
    const CString part = RoomPartOfLabel(label);
    for (size_t r = 0; r < m_rooms.size(); ++r)
        if (m_rooms[r] && m_rooms[r]->m_strNumber == part)
        {
            index = int(r);
            return m_rooms[r];
        }
    index = -1;
    return nullptr;
}

CMistPodlahVytap* FloorDesign::FindRoomByName(const CString& name, int& index) const
{
    for (size_t r = 0; r < m_rooms.size(); ++r)
        if (m_rooms[r] && m_rooms[r]->m_strNumber == name)
        {
            index = int(r);
            return m_rooms[r];
        }
    index = -1;
    return nullptr;
}

int FloorDesign::CountCircuits() const
{
    int count = 0;
    for (const CMistPodlahVytap* room : m_rooms)
    {
        if (!IsActive(room))
            continue;
        if (room->m_nRouteRoomIndex == m_nCriticalRoom)
            break;
        count += int(room->m_floorCircuits.size());
    }
    return count;
}

void FloorDesign::BuildNameLists(int activeOnly)
{
    m_roomNames.clear();
    m_circuitLabels.clear();
    for (const CMistPodlahVytap* room : m_rooms)
    {
        if (!room || (activeOnly && !IsActive(room)))
            continue;
        m_roomNames.push_back(room->m_strNumber);
        for (const CTopnyOkruh* c : room->m_floorCircuits)
            if (c && c->m_strLabel.GetLength() > 2)
                m_circuitLabels.push_back(c->m_strLabel);
        if (IsActive(room) && room->m_floorCircuits.empty() && !room->m_strNumber.IsEmpty())
            m_circuitLabels.push_back(room->m_strNumber + "/A");
    }
}

void FloorDesign::SettleUndesignedCircuits()
{
    if (!HasDesign())
        return;
    for (CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (CTopnyOkruh* c : room->m_floorCircuits)
                if (c && !(c->m_dSpacing > 0.0))
                    m_calc.SettleCircuit(*room, *c, CCSN_EN_1264::Limits::Keep);
}

bool FloorDesign::HasDesign() const
{
    if (m_bDesignStored)
        return true;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (const CTopnyOkruh* c : room->m_floorCircuits)
                if (c && c->m_dSpacing > 0.0)
                    return true;
    return false;
}

namespace
{
bool HoldsDesign(const CTopnyOkruh& circuit)
{
    return circuit.m_dSpacing > 0.0 && circuit.m_dMeanTemperatureDifference > 0.0;
}

// Two values of a design's basis are the same within what the dialog's texts keep of them.
bool SameBasis(const std::vector<double>& before, const std::vector<double>& after)
{
    if (before.size() != after.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(std::fabs(before[i] - after[i]) <= 0.051 * std::max(1e-3, std::min(1.0, std::fabs(before[i])))))
            return false;
    return true;
}
} // namespace

FloorDesign::RoomDesignSnapshot FloorDesign::SnapshotRoomDesign(const CMistPodlahVytap& room)
{
    RoomDesignSnapshot snapshot;
    // A code below 1 (or 11) is the type A floor that the dialog stores as 1.
    const int systemType = room.m_nSystemType < 1 || room.m_nSystemType == 11 ? 1 : room.m_nSystemType;
    snapshot.basis = {room.m_dRoomTemperature,
                      double(systemType),
                      room.m_dFloorLoad,
                      room.m_dCoveringResistance,
                      room.m_dLoadLayerResistance,
                      room.m_dInsulationResistance,
                      room.m_dCeilingResistance,
                      room.m_dPlasterResistance,
                      room.m_dPlasterTransfer,
                      room.m_dScreedConductivity,
                      room.m_dScreedThickness,
                      room.m_dInsulationThickness,
                      room.m_dInsulationConductivity,
                      room.m_dReinforcementConductivity,
                      room.m_dReinforcementShare,
                      room.m_dLamellaRatio,
                      room.m_dLamellaThickness,
                      room.m_dLamellaConductivity,
                      room.m_dCharacteristicFactor,
                      double(room.m_floorCircuits.size())};
    for (const CTopnyOkruh* c : room.m_floorCircuits)
    {
        snapshot.circuits.push_back(c ? *c : CTopnyOkruh());
        if (c)
            snapshot.basis.insert(snapshot.basis.end(), {c->m_dOccupiedArea, c->m_dEdgeArea, c->m_dRequiredOutput,
                                                         c->m_dOwnSupplyLength, c->m_dFloorTemperatureValue});
    }
    return snapshot;
}

bool FloorDesign::KeepOrDropRoomDesign(CMistPodlahVytap& room, const RoomDesignSnapshot& before)
{
    const RoomDesignSnapshot after = SnapshotRoomDesign(room);
    const bool kept = SameBasis(before.basis, after.basis);
    if (kept)
    {
        // The design stands: each circuit as it was, under the label and supply route given now.
        for (std::size_t i = 0; i < room.m_floorCircuits.size() && i < before.circuits.size(); ++i)
            if (CTopnyOkruh* c = room.m_floorCircuits[i])
            {
                const CString label = c->m_strLabel;
                const CString chain = c->m_strSupplyChain;
                *c = before.circuits[i];
                c->m_strLabel = label;
                c->m_strSupplyChain = chain;
            }
    }
    else
    {
        room.DistributeLoad(1);
        for (CTopnyOkruh* c : room.m_floorCircuits)
            if (c && (c->m_dSpacing > 0.0 || HoldsDesign(*c)))
                m_calc.MarkUndesigned(room, *c, CCSN_EN_1264::DesignFault::None);
    }
    ComputeUncoveredLoads();
    SumUncoveredLoads();
    return kept;
}

bool FloorDesign::SplitSupplyCrossesCircuits() const
{
    for (const CMistPodlahVytap* room : m_rooms)
    {
        if (!room)
            continue;
        for (const CTopnyOkruh* c : room->m_floorCircuits)
        {
            if (!c)
                continue;
            const CString& list = c->m_strSupplyValues;
            for (int at = list.Find("{L="); at >= 2; at = list.Find("{L=", at + 1))
                if (list.GetAt(at - 2) == char32_t('/') && list.GetAt(at - 1) != char32_t('A'))
                    return true;
        }
    }
    return false;
}

int FloorDesign::LastPipeItem() const
{
    int item = 0;
    for (const CMistPodlahVytap* room : m_rooms)
        if (IsActive(room))
            for (const CTopnyOkruh* c : room->m_floorCircuits)
            {
                if (!c || !c->m_pPipe || c->m_pPipe->m_strCode.IsEmpty())
                    continue;
                const int dash = c->m_pPipe->m_strCode.Find(char32_t('-'));
                if (dash >= 0)
                    item = ReadInteger(c->m_pPipe->m_strCode.Mid(dash + 1));
            }
    return item;
}

CString FloorDesign::WarningText() const
{
    CString text = m_flowRaise;
    auto section = [&text](UINT heading, const std::vector<CString>& lines) {
        if (lines.empty())
            return;
        if (!text.IsEmpty())
            text += "\n\n";
        text += Loaded(heading);
        for (const CString& line : lines)
            text += "\n" + line;
    };
    section(IDS_WARN_OUT_OF_TABLE, m_rangeTexts);
    section(IDS_WARN_SPACING_SHORT, m_spacingShortfalls);
    section(IDS_WARN_FLOW_CEILING, m_flowShortfalls);
    section(IDS_WARN_FLOOR_LIMIT, m_floorLimits);
    section(IDS_WARN_UNDESIGNED, m_undesigned);
    section(IDS_WARN_ROOMS_LEFT, m_roomsLeftLines);
    section(IDS_WARN_UNSETTLED, m_unsettledRooms);
    return text;
}

FloorDesign::Deletion FloorDesign::DeleteCircuit(const CString& labelText, CString& routesMessage)
{
    const CString label = labelText;
    routesMessage.Empty();
    int roomIndex = -1;
    CTopnyOkruh* circuit = FindCircuitByLabel(label, roomIndex);
    if (!circuit)
        return Deletion::NotFound;
    CMistPodlahVytap* room = m_rooms[size_t(roomIndex)];
    std::vector<CTopnyOkruh*>& circuits = room->m_floorCircuits;
    if (circuits.size() == 1)
    {
        const bool radiators = std::any_of(room->m_radiators.begin(), room->m_radiators.end(),
                                           [](const COtopneTeleso* r) { return r != nullptr; });
        if (room->m_nWallHeating || radiators)
            return Deletion::Refused;
        m_rooms.erase(m_rooms.begin() + roomIndex);
        circuit = nullptr; // goes with its room
    }
    else
    {
        circuits.erase(std::find(circuits.begin(), circuits.end(), circuit));
        const double remaining = double(circuits.size());
        for (CTopnyOkruh* c : circuits)
        {
            if (!c)
                continue;
            c->m_dOccupiedArea += circuit->m_dOccupiedArea / remaining;
            c->m_dEdgeArea += circuit->m_dEdgeArea / remaining;
            c->m_dRequiredOutput += circuit->m_dRequiredOutput / remaining;
            c->m_dTotalArea += circuit->m_dTotalArea / remaining;
            c->m_dOccupiedAreaRead = c->m_dOccupiedArea;
            c->m_dEdgeAreaRead = c->m_dEdgeArea;
            c->m_dSpacing = c->m_dLoopLength = c->m_dMassFlowKgPerS = 0.0;
            c->m_dPressureLoss = c->m_dPressureReserve = 0.0;
        }
        room->m_nCurrentCircuit = 0;
        room->m_nCircuitCount = int(circuits.size());
        const CString part = RoomPartOfLabel(circuit->m_strLabel);
        for (size_t i = 0; i < circuits.size(); ++i)
            if (circuits[i])
                circuits[i]->m_strLabel = CircuitLabel(part, int(i) + 1);
        room = nullptr; // the room stays
    }
    AppSettings::Get().Modified[AppSettings::FloorArea] = 1;

    // Route entries through the deleted room's circuits lead nowhere now.
    const CString roomNumber = RoomPartOfLabel(label);
    std::vector<CString> touched;
    for (CMistPodlahVytap* r : m_rooms)
    {
        if (!r)
            continue;
        for (CTopnyOkruh* c : r->m_floorCircuits)
            if (c && RemoveRouteEntriesOfRoom(c->m_strSupplyChain, roomNumber))
                AddDistinct(touched, r->m_strNumber);
    }
    delete circuit;
    delete room;
    if (!touched.empty())
    {
        CString list;
        for (const CString& name : touched)
            list += name + ";  ";
        list.TrimRight(";  ");
        routesMessage = Formatted(IDS_ROUTES_TO_CORRECT, list.GetString());
    }
    CheckForeignPipeAreas();
    ResetRoomSums();
    CollectForeignPipeGains();
    DistributeRoomLoads(1);
    // In a design every circuit keeps the figures of its own spacing and water; the room's
    // circuits that lost theirs give nothing until the next press.
    if (HasDesign())
    {
        ComputeUncoveredLoads();
        SumUncoveredLoads();
    }
    return Deletion::Removed;
}
