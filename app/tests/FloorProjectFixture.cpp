/*
 * Sets up and drives a program under test for the floor design tests. StartOnProject copies a
 * template workbook, appends rows to its SeznamM$ sheet and points the settings at it. The dialog
 * helpers register a scripted handler before they issue the command that opens the dialog, so the
 * handler is in place when the dialog appears. The Stored helpers read the workbook back for
 * checks. The row builders give rooms and circuits as column and value pairs, and TestRoomFloor
 * and TestPipe give the physics model the matching inputs.
 */
#include "FloorProjectFixture.h"

#include "FloorDesignChecks.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/frame/FrameIds.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <algorithm>

void FloorProjectFixture::StartOnProject(const std::vector<RowCells>& rows)
{
    // ASSERT_TRUE returns from this void method on failure, so no later step runs without a
    // started program.
    ASSERT_TRUE(Start());
    m_project = (FolderPath("data") + "/Projekt.XLS").c_str();
    // Copied as the program copies (its reads know the copy it made: no wait for a young stamp).
    ASSERT_TRUE(FileOps::CopyAtomically(KALVENROD_BIN_DIR "/MekrOrig.xls", m_project));
    // Rows go into the copy before the settings point at it, so the project that is read already
    // holds them.
    AppendRows(m_project, "SeznamM$", rows);
    AppSettings::Get().PathBase = m_project;
    UseFloorSettings();
    ScriptedAnswers::Reset();
}

void FloorProjectFixture::SaveAndOpenAgain(const char* name)
{
    EXPECT_TRUE(QDir(m_folder.path()).mkpath("akce"));
    const CString project = CString(FolderPath("akce") + "/" + name + ".kzn");
    // The save dialog's answer is scripted before ID_FILE_SAVE, so the save writes to
    // akce/<name>.kzn without a dialog waiting for input.
    ScriptedAnswers::AnswerCommonDialog(IDOK, project);
    Command(ID_FILE_SAVE);
    Restart({project});
    // Settings are set again after the restart, and m_project is taken from the reopened project
    // so that Stored reads the saved file.
    UseFloorSettings();
    m_project = AppSettings::Get().CurrentProjectPath();
}

void FloorProjectFixture::UseFloorSettings()
{
    AppSettings& settings = AppSettings::Get();
    settings.PathList = KALVENROD_BIN_DIR;
    settings.PathData = KALVENROD_BIN_DIR;
    settings.MinimRoztec = "0.075";
    settings.KodTopTrub = "9001-0004";
    settings.MaxTlakZtrata = 30000.0;
    settings.StartFloorWithSettings = 0;
    // As the settings file holds them, for every project opened from now on.
    settings.KeepAsSettingsFileValues();
}

void FloorProjectFixture::ConfirmWallDesign()
{
    bool opened = false;
    // The handler presses the dialog's own OK button and then hands IDCANCEL back as its answer;
    // without the opened flag, a command that never showed the dialog would pass unnoticed.
    ScriptedAnswers::OnDialog(IDD_NAVRH_STENOVKY,
                              [&opened](CDialog& wall)
                              {
                                  opened = true;
                                  Press(wall, IDC_WALL_DESIGN_OK);
                                  return IDCANCEL;
                              });
    Command(ID_WALL_DESIGN);
    EXPECT_TRUE(opened) << "the wall design opened";
}

void FloorProjectFixture::Floor(const std::function<int(CNavrhPodlahovky&)>& actions)
{
    bool opened = false;
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY,
                              [&](CDialog& dialog)
                              {
                                  opened = true;
                                  // The caller's actions get the dialog as its floor design type
                                  // and give back the result code the dialog answers with.
                                  return actions(static_cast<CNavrhPodlahovky&>(dialog));
                              });
    Command(ID_FLOOR_DESIGN);
    EXPECT_TRUE(opened);
}

void FloorProjectFixture::TearDown()
{
    ScriptedAnswers::AnswerBox(IDNO); // the new project's question when the program ends
    MekrFixture::TearDown();
}

void FloorProjectFixture::Press(CDialog& dialog, int id)
{
    UiTest::Click(dialog.GetDlgItem(id));
}

RowCells FloorRoomRow(const char* number, const char* name, const char* floorLoad, const char* temperature,
                      const char* covering)
{
    RowCells cells = {{kRoomNumberColumn, number}, {"TYP_ZAZNAMU", "2"},   {"NázevM", name},
                      {"TeplotaM", temperature},   {"ZtrátaM", floorLoad}, {"ZTRATA_PODL", floorLoad}};
    // An empty covering string leaves the "R krytiny" cell out altogether rather than writing an
    // empty value.
    if (*covering)
        cells.emplace_back("R krytiny", covering);
    return cells;
}

RowCells FloorCircuitRow(const char* label, const char* occupiedArea, const char* edgeArea)
{
    return {{kRoomNumberColumn, label},
            {"TYP_ZAZNAMU", "4"},
            {"Format", "000000|f9f0b0||1"},
            {"Pl_Využitá", occupiedArea},
            {"Pl_Okrajová", edgeArea}};
}

FloorPhysics::Floor TestRoomFloor(double covering)
{
    FloorPhysics::Floor floor;
    floor.coveringResistance = covering;
    return floor;
}

FloorPhysics::Pipe TestPipe()
{
    FloorPhysics::Pipe pipe;
    // 16 mm in place of the model's default 17 mm; the other pipe fields keep their defaults.
    pipe.outerDiameter = 0.016;
    return pipe;
}

void FloorProjectFixture::DesignAgain(CNavrhPodlahovky& d)
{
    // The settings dialog opened by the design button is answered with OK; the handler is
    // registered before the press so it is ready.
    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                              [](CDialog& settings)
                              {
                                  Press(settings, IDOK);
                                  return IDCANCEL;
                              });
    Press(d, IDC_NP_DESIGN);
}

std::vector<CString> FloorProjectFixture::Boxes()
{
    std::vector<CString> texts;
    for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
        texts.push_back(box.text);
    return texts;
}

bool FloorProjectFixture::ShownBoxWith(const char* part)
{
    const std::vector<CString> boxes = Boxes();
    // A box matches when its text contains part anywhere (Find returns -1 when it is absent).
    return std::any_of(boxes.begin(), boxes.end(), [part](const CString& text) { return text.Find(part) >= 0; });
}

std::vector<XlrdSheet::Row> FloorProjectFixture::Stored() const
{
    std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(m_project.str(), "SeznamM");
    // The first sheet row is dropped; an empty sheet gives an empty list.
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

XlrdSheet::Row FloorProjectFixture::StoredRow(const char* label, const char* kind) const
{
    for (const XlrdSheet::Row& row : Stored())
        if (XlrdSheet::Cell(row, kRoomNumberColumn) == label && XlrdSheet::Cell(row, "TYP_ZAZNAMU") == kind)
            return row;
    // A missing row adds a failure that does not stop the test, and an empty row is returned for
    // the caller to go on with.
    ADD_FAILURE() << "no stored row " << label;
    return {};
}

std::vector<std::string> FloorProjectFixture::StoredLabels() const
{
    std::vector<std::string> labels;
    // Each label is the kind, then ":", then the room number; for example a kind 4 circuit row
    // labelled "1.01a" gives "4:1.01a".
    for (const XlrdSheet::Row& row : Stored())
        labels.push_back(XlrdSheet::Cell(row, "TYP_ZAZNAMU") + ":" + XlrdSheet::Cell(row, kRoomNumberColumn));
    return labels;
}
