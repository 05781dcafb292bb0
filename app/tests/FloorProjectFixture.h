#pragma once
// The program started on a project made from the template whose results sheet holds the rows
// a test gives, with the floor design's settings of the tests: the catalogues beside the
// program, the smallest spacing 0.075 m, the pipe 9001-0004, 30 000 Pa a circuit.

#include "FloorPhysicsModel.h"
#include "MekrFixture.h"
#include "XlrdSheet.h"

#include "../../hydraulics/tests/HydraulicsFixtures.h"

#include <functional>

class CDialog;
class CNavrhPodlahovky;

// A room's row of "SeznamM$" heated by its floor: its load, temperature and floor covering (R).
RowCells FloorRoomRow(const char* number, const char* name, const char* floorLoad, const char* temperature = "20",
                      const char* covering = "");
// A floor circuit's row, to be designed: its occupied zone and its edge zone (m²).
RowCells FloorCircuitRow(const char* label, const char* occupiedArea, const char* edgeArea = "0");

// The floor of the tests' rooms, as the test's reading of EN 1264 takes it: the screed and the
// insulation the room reader gives a room that names only its covering (R); the pipe of the
// tests' settings, 16 × 2 of PE-X.
FloorPhysics::Floor TestRoomFloor(double covering);
FloorPhysics::Pipe TestPipe();

class FloorProjectFixture : public MekrFixture
{
public:
    static void Press(CDialog& dialog, int id);
    // The design press of a designed dialog: the floor calculation settings first, taken as they are.
    static void DesignAgain(CNavrhPodlahovky& d);
    // The texts of the boxes shown so far, and whether one holds this part.
    static std::vector<CString> Boxes();
    static bool ShownBoxWith(const char* part);
    // The floor design's settings of the tests.
    static void UseFloorSettings();
    // The rows of "SeznamM$" below the building row, as xlrd reads the working copy.
    std::vector<XlrdSheet::Row> Stored() const;
    XlrdSheet::Row StoredRow(const char* label, const char* kind) const;
    // "kind:label" of every stored row.
    std::vector<std::string> StoredLabels() const;

protected:
    // Starts the program on the project with these rows of "SeznamM$" below the building row.
    void StartOnProject(const std::vector<RowCells>& rows);
    // The project saved as the designer's file of this name in the folder "akce", the program
    // ended and started again on it, with the floor design's settings of the tests.
    void SaveAndOpenAgain(const char* name);
    // The floor design command with these actions in its dialog; the dialog ends with their result.
    void Floor(const std::function<int(CNavrhPodlahovky&)>& actions);
    // The wall design opened and closed with its OK, which stores it (the floor circuits too).
    void ConfirmWallDesign();
    void TearDown() override;

    CString m_project;
};
