#include "FloorProjectFixture.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "testing/ScriptedAnswers.h"

#include <QFile>

void FloorProjectFixture::StartOnProject(const std::vector<RowCells>& rows)
{
    ASSERT_TRUE(Start());
    m_project = (FolderPath("data") + "/Projekt.XLS").c_str();
    ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString(m_project.GetString())));
    AppendRows(m_project, "SeznamM$", rows);
    AppSettings::Get().PathBase = m_project;
    UseFloorSettings();
    ScriptedAnswers::Reset();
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
}

void FloorProjectFixture::Floor(const std::function<int(CNavrhPodlahovky&)>& actions)
{
    bool opened = false;
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY,
                              [&](CDialog& dialog)
                              {
                                  opened = true;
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
