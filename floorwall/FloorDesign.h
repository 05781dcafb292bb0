#pragma once
// The floor heating design without a window: the project's design rooms with their circuits
// and radiators, loaded from "SeznamM$" and "DataAkce$" and stored back, the design run over
// them by EN 1264 with its splits and load iterations, and the sums per manifold the reports
// read. Nothing here asks or shows: the results and the texts of the boxes to show are left
// in the members for the design dialog (or a report) to use.

#include "floorwall/CCSN_EN_1264.h"
#include "floorwall/CircuitAreaDivision.h"
#include "floorwall/DesignRoomsReader.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class CData;
class CMistPodlahVytap;
class CTopnyOkruh;

class FloorDesign
{
public:
    FloorDesign();
    ~FloorDesign();
    FloorDesign(const FloorDesign&) = delete;
    FloorDesign& operator=(const FloorDesign&) = delete;

    // The header columns the floor design writes: its own flow and return ("flow#return", exact
    // numbers), and "1" once a press has made the design, even one that left every circuit
    // undesigned, so that the project opens as it was stored and a press designs as before.
    static constexpr const char* kDesignPairColumn = "SIGMA_PODLAHY";
    static constexpr const char* kDesignMadeColumn = "NAVRH_PODLAHY";

    // Storing and loading.
    // Reads the rooms from "SeznamM$" and the reference value and design temperatures from
    // "DataAkce$" of the current project (the design's own pair, else the system gradient). A
    // load that stopped early leaves m_strLoadError set and m_bLoadStopped = 1 (the rooms read
    // so far stay; saving them would lose the rest). A design loaded only to be read (printed)
    // keeps no stored cells beside its values (StoredCells::NotKept).
    void LoadProjectData(StoredCells cells = StoredCells::Kept);
    // Rewrites "SeznamM$" whole from the rooms together with the design's values of
    // "DataAkce$" (never the system gradient "Teplotní spád"; a header without the column of
    // the design's own pair gets it); the sheet is replaced only when all was written. 0 done; 1 with m_strError set (a load that stopped early) or the failure
    // already shown, the project then as it was.
    int SaveProjectData();
    // The design flow and return temperatures from a "flow#return" text (0 or less: 50 and 45).
    static void TakeDesignTemperatures(const CString& pair);
    // The design flow and return temperatures as "flow#return", each as a spreadsheet shows it
    // (at most 15 significant digits) and reading back as the pair settled.
    static CString DesignTemperaturesText();
    // Takes the pair to the figures its text stores, so that what is designed is what is stored.
    static void SettleDesignTemperatures();
    // Empties the name lists and the spacing list and deletes every room.
    void ClearData();

    // Preparation steps over the active rooms.
    void AssignPipes(int fromSettings);
    void ApplyDesignTemperatures();
    void MergeRoomCircuits();
    // 1 when a circuit's foreign pipe area exceeds its heating area (m_strError names the first).
    // In a press (leaveRooms) each room with such a circuit is left undesigned and named with
    // it, the rest designed; m_strError stays empty then.
    int CheckForeignPipeAreas(bool leaveRooms = false);
    // Leaves undesigned, and names, each room whose circuits cover more area than a room holds,
    // an area below zero or no number, or more circuits than letters; the number of such rooms.
    int CheckRoomCapacity();
    // The refusal of a circuit beyond the last letter "Z" of the room.
    static CString CircuitsBeyondLettersText(const CString& roomNumber);
    void CollectRouteRooms();
    int FindOrAddRouteRoom(const CString& name, int add);
    void RemoveDuplicateRouteRooms();
    void AssignRouteRoomIndices();
    void ResetRoomSums();
    void CollectForeignPipeGains();
    void DistributeRoomLoads(int recalculate);

    // The design press without its questions and the settings dialog: spacing list, pipes,
    // temperatures, merged circuits and the three runs. 0 when the third run succeeded; a press
    // that fails leaves the rooms, their circuits and the design values as they were before it.
    int Design();
    // The recalculation after the settings: no merging, no splitting. 0 on success; a failed
    // one changes nothing, as a failed press.
    int Recalculate();
    // One run over all rooms: 0 when every circuit of every room was designed, 1 when stopped.
    int RunDesign();

    // "MinimRoztec" from the smallest spacing of the list, when it has one.
    void TakeSmallestSpacing();

    // The sigma question of a first design, empty when the spread is 5.0 K.
    CString SigmaQuestion() const;
    // The design temperatures from the project's temperature-drop text (a No to the question,
    // and a project without a floor design of its own): its flow, at most 60 °C, and that flow
    // less ZakladSigma.
    void ResetDesignTemperaturesFromPair();

    // Steps and finders of the run.
    int FindCriticalCircuit();
    CMistPodlahVytap* FindRoom(int number) const;
    void ClearDesignLists();
    void ClearDoneFlags();
    void MarkRoomsForIteration();
    void ComputeUncoveredLoads();
    // Each circuit's edge zone in its room, as the calculation reckons it from its own spacing.
    void ReckonEdgeZones();
    void ComputeThrottling();
    void SumUncoveredLoads();
    double MaxPressureLoss(int manifold) const;
    double HighestRoomTemperature() const;
    // The same of the rooms a floor's water can serve at all (FloorWaterCanServeRoom): the room
    // the design pair keeps its return above. A warmer room is left undesigned and named.
    double HighestServableRoomTemperature() const;
    // The warmest of those rooms; null when there is none.
    const CMistPodlahVytap* WarmestServableRoom() const;
    // Whether a floor's water can serve the room at all: a return its margin above it within the
    // floor's warmest flow, and a floor that gives something at the coolest such water.
    bool WaterCanServe(const CMistPodlahVytap& room) const;
    // Sums of the circuits of one manifold: lengths, mass flows, the largest pressure loss
    // and the heat delivered; all 0 for a manifold below 1 or without circuits.
    void SumRoomValues(int manifold, double& length, double& massFlow, double& pressureLoss, double& heat) const;

    CTopnyOkruh* FindCircuitByLabel(const CString& label, int& roomIndex) const;
    CMistPodlahVytap* FindRoomOfLabel(const CString& label, int& index) const;
    CMistPodlahVytap* FindRoomByName(const CString& name, int& index) const;
    // The circuits of the rooms before the critical room (the grid row of its first circuit).
    int CountCircuits() const;
    void BuildNameLists(int activeOnly);
    // A loaded design: stored as made by a press, or any circuit of an active room carries a
    // spacing.
    bool HasDesign() const;
    // In a loaded design, a circuit without a spacing gives nothing: not the share of its room's
    // load the reader spread on it; its whole load stays uncovered.
    void SettleUndesignedCircuits();

    // What a room's design rests on (its floor, temperature, load, its circuits' areas, loads
    // and supplies) and its circuits as they were, taken before its construction dialog runs.
    struct RoomDesignSnapshot
    {
        std::vector<double> basis;
        std::vector<CTopnyOkruh> circuits;
    };
    static RoomDesignSnapshot SnapshotRoomDesign(const CMistPodlahVytap& room);
    // After the room's construction dialog was confirmed on a designed project: where nothing
    // the design rests on changed, its circuits keep their design (the dialog's estimate is
    // dropped); else the room's load is spread again and its designed circuits lose their
    // design until the next press, the whole load missing. Whether the room kept its design.
    bool KeepOrDropRoomDesign(CMistPodlahVytap& room, const RoomDesignSnapshot& before);
    // A split circuit's supply crosses another circuit: the design button is then refused.
    bool SplitSupplyCrossesCircuits() const;
    // The item number of the last floor circuit's pipe code (the bill's pipe item); 0 for none.
    int LastPipeItem() const;

    // Deleting the circuit of that label (the Delete key of the design grid).
    enum class Deletion
    {
        NotFound,
        Refused, // the room's only circuit, and the room has wall heating or radiators
        Removed
    };
    // A room's only circuit takes the room with it; of several, the others share its areas and
    // load and are lettered again. The supply route entries through the room's circuits go;
    // routesMessage then names the rooms whose routes need the user's correction.
    Deletion DeleteCircuit(const CString& label, CString& routesMessage);

    // The text of the one box after a run: the distinct out-of-range texts, the circuits left
    // undesigned with their reason and the rooms whose load did not settle. Empty when none.
    CString WarningText() const;

    // An active room: not null and with floor heating.
    static bool IsActive(const CMistPodlahVytap* room);

    static constexpr double kMaxRoomArea = 10000.0; // m² of circuits a room holds
    static constexpr int kMaxRoomCircuits = 26;     // one letter each, "A" to "Z"

    std::vector<CMistPodlahVytap*> m_rooms; // owned
    CCSN_EN_1264 m_calc;
    std::vector<double> m_spacingResults;
    std::vector<double> m_fluxResults;
    std::vector<double> m_thirdResults;
    std::vector<double> m_secondPassResults;
    double m_dReferenceValue = 0.0; // ΔθV,des, K ("dThetaVDes")
    int m_nCriticalRoom = -1;
    int m_nCriticalCircuit = -1;
    int m_bDesigned = 0;
    int m_bDesignStored = 0; // the project was stored after a press had made its design
    int m_nUserMode = 0;
    int m_bResultsShown = 0;
    int m_bSplitHappened = 0;
    int m_bNoLimitsRun = 0;
    int m_bShowAllRows = 1;
    int m_bUnsaved = 0;
    int m_bLoadStopped = 0;
    int m_nMaxLoadPasses = 50; // passes of a room's load iteration before it counts as unsettled
    std::vector<CString> m_roomNames;
    std::vector<CString> m_circuitLabels;
    std::vector<CString> m_routeRooms;
    // The manifold each circuit was put on before the circuits were merged: a circuit that the
    // split makes again under its label goes back on it.
    std::vector<std::pair<CString, int>> m_mergedManifolds;

    CString m_strError;      // the stop box of the last step that failed
    CString m_strLoadError;  // the box of a load that stopped early
    std::vector<CString> m_rangeTexts;     // distinct, in the order met
    std::vector<CString> m_undesigned;     // "label: reason"
    std::vector<CString> m_unsettledRooms; // room labels
    // The circuits designed at the settings' flow that would need a warmer one, with that flow.
    std::vector<CString> m_flowShortfalls;
    std::vector<CString> m_floorLimits; // circuits whose load the floor carries at no flow
    // Circuits short beyond the heat balance's tolerance that another spacing with their own
    // water would cover, with that spacing.
    std::vector<CString> m_spacingShortfalls;
    // The rooms a press leaves undesigned as their circuits cannot be divided within the limits:
    // "number: the limit", and the numbers (the press's later runs pass them by).
    std::vector<CString> m_roomsLeftLines;
    // The press's raise of the design flow for a warm room: the room and both flows; empty when none.
    CString m_flowRaise;
    std::set<std::string> m_roomsLeft;

private:
    // How the first phase of a run ended with the critical room: designed, passed over as the
    // design pair cannot come from its critical circuit, or the room left undesigned for its areas.
    enum class CriticalOutcome { Designed, PassedOver, RoomLeft };
    CriticalOutcome DesignCriticalRoom(CMistPodlahVytap& criticalRoom, int& n, int& firstAttempt);
    // Critical circuits of this run that could not set the design pair; the search passes them.
    std::vector<const CTopnyOkruh*> m_criticalPassedOver;
    // The header's mark of a design made by a press, read into m_bDesignStored.
    void ReadDesignMade(CData& header);
    // Hydraulics and limits of the room's current circuit, dividing it while it breaks a limit.
    // False when it cannot be divided within the limits: the room is then left undesigned.
    bool DesignCurrentCircuit(CMistPodlahVytap& room, int& n, int& firstAttempt);
    // Divides the circuit into n parts, itself the first; false when the parts would break the
    // smallest area or the letters of the room (the room is then left undesigned and named).
    bool SplitCircuit(CMistPodlahVytap& room, CTopnyOkruh& circuit, int& n, int& firstAttempt);
    // A part of the current division: its areas and its share of the undivided load.
    void TakePartAreas(CTopnyOkruh& part, bool edgePart) const;
    void TakePartLoad(CTopnyOkruh& part, const CTopnyOkruh& edgePart, const CTopnyOkruh& plainPart) const;
    // The undivided values the first split attempt saved, back in the circuit.
    void RestoreSavedCircuit(CTopnyOkruh& circuit) const;
    // The copies of the divided circuit: parts with edge zone after the source, then plain parts.
    void AddSplitCopies(CMistPodlahVytap& room, CTopnyOkruh& source, const CTopnyOkruh* plainPart, int n);
    // The room undesigned for the rest of the press, named with the limit (its circuit undivided).
    void LeaveRoomForAreas(CMistPodlahVytap& room, CTopnyOkruh& circuit, const CString& limit);
    // The room passed by the rest of the press and named with its reason.
    void LeaveRoomWithReason(const CMistPodlahVytap& room, const CString& reason);
    void LeaveRoomUndesigned(CMistPodlahVytap& room);
    bool IsLeftForAreas(const CMistPodlahVytap& room) const;
    void NoteUndesigned(const CTopnyOkruh& circuit);
    // Names each circuit left short with what would cover it: nothing within the floor's limits,
    // another spacing with its own water, or warmer water than the ceiling.
    void NoteShortfalls(double ceiling);
    // The line naming a circuit the floor's limit leaves short (most: the floor's best, W).
    CString FloorLimitLine(const CMistPodlahVytap& room, const CTopnyOkruh& circuit, double most,
                           double spread) const;
    bool PairFollowsCriticalCircuit() const;
    int FinishRun(int result);
    bool WriteRows(CData& data) const;
    int RunWithPreparation();
    int DesignPress();
    int DesignRuns();
    int RecalculatePress();
    // Runs a press; when it fails, what it changed is put back as it was.
    int KeepingStateOnFailure(int (FloorDesign::*press)());
    // The design pair within the limits the floor calculation settings hold.
    void CapDesignTemperatures();
    // Caps the pair, clears the messages of an earlier press and fills the spacing list; 1 when
    // it is empty.
    int BeginPress();

    struct SavedCircuit
    {
        double occupied = 0.0, edge = 0.0, required = 0.0, uncovered = 0.0, delivered = 0.0, total = 0.0;
        int separateEdge = 0;
    } m_saved;
    CircuitAreaDivision m_division; // of the circuit being split
};
