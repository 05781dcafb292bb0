// The property of the design program's saves in a project folder that another user shares:
// whoever owns the folder, the links at the project's name, at the names the program makes and
// in a middle folder of the path, and whatever another user's process swaps meanwhile, start,
// File › Open, Save, Save As and the heat-loss input's store change no file but the save's and
// remove none; where nothing stands in the way, the save lies where the name the user chose
// leads. So it is in a team's set-ups too (a colleague's link to his project folder, the data
// folder behind his link, the home behind his link), where moreover nothing is refused.
// Scenes come from a fixed seed, a failing one is printed whole; what is checked is what lies
// on disk, never what the program answered.

#include "MekrFixture.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/Profile.h"
#include "platform/ui/CDialog.h"
#include "testing/SharedFolderScene.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace SharedFolderScene;

constexpr int kInputGridDialog = 249; // the heat-loss input table
const std::vector<std::string> kMadeNames = {"Dum.XLS", "Nový.XLS", "Kopie.XLS"};
enum Command
{
    Save,
    SaveAs,
    StoreThenSave
};
const std::vector<std::string> kCommands = {"Uložit", "Uložit jako Kopie.kzn", "vstupní data OK, Uložit"};
// The job's name of the saver's private projects, which no other file holds.
constexpr const char* kPrivateJob = "Soukroma zakazka";

class SharedFolderSaveProperty : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user needs root";
        // Another user reaches the shared folder through the test's folder.
        ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0755), 0);
        m_workbook = ProjectWorkbook("Dum tymu");
        m_privateWorkbook = ProjectWorkbook(kPrivateJob);
        ASSERT_FALSE(m_workbook.empty());
        ASSERT_FALSE(m_privateWorkbook.empty());
    }
    void TearDown() override
    {
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    // The bytes of a project of one building type and the job's name, made from the template.
    std::string ProjectWorkbook(const char* job)
    {
        const QString path = m_folder.filePath(QString("projekt-%1.kzn").arg(job));
        if (!QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", path))
            return {};
        CData data;
        const bool written = data.Open(CString(path.toStdString()), "Excel 8.0", 0, 0) &&
                             data.OpenTable("DataAkce$", "", 0) && data.SetStringValue("Typ budovy", "1", 0, 0) &&
                             data.SetStringValue("Venkovní teplota", "-15", 0, 0) &&
                             data.SetStringValue("Název zakázky", job, 0, 0);
        data.Close();
        return written ? Bytes(path.toStdString()) : std::string();
    }

    // Answers to the questions of the next command, in order; the error boxes shown before are
    // kept in m_errors.
    void Answer(const Scene& scene)
    {
        KeepErrors();
        ScriptedAnswers::Reset();
        for (bool yes : scene.answers)
            ScriptedAnswers::AnswerBox(yes ? IDYES : IDNO);
    }

    void KeepErrors()
    {
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.caption == "kalvenrod - chyba")
                m_errors.push_back(box.text.str());
    }

    // The program's folders as the scene's set-up has them: the data folder behind the
    // colleague's link, or the user's home behind it (with no last project: the start makes the
    // new project there); else the test's own.
    void UseFolders(const Scene& scene, const Layout& layout)
    {
        Store("PathData", scene.setup == Setup::DataFolderBehindLink ? layout.DataFolder().c_str()
                                                                      : FolderPath("data").c_str());
        const bool home = scene.setup == Setup::HomeBehindLink;
        Profile::SetDataFolder(home ? (layout.Home() + "/.local/share/Kolp/kalvenrod").c_str()
                                    : m_userData.path().toUtf8().constData());
        Profile::SetDocumentsFolder(home ? (layout.Home() + "/Dokumenty").c_str()
                                         : m_documents.path().toUtf8().constData());
        Store("PathBase", home ? nullptr : layout.OtherChosen("Nový.XLS").c_str());
    }

    // Start, Open of the chosen name (with the home behind a link: the start's new project
    // instead), a change of the header, the command, the end of the program.
    void Run(const Scene& scene, const Layout& layout, const std::string& marker)
    {
        m_errors.clear();
        Stop(); // which keeps the settings in use
        UseFolders(scene, layout);
        Answer(scene);
        Restart({});
        std::optional<NameSwapper> swapper;
        if (scene.race)
            swapper.emplace(layout.Swapped().first, layout.Swapped().second);
        Answer(scene);
        if (scene.setup != Setup::HomeBehindLink)
        {
            ScriptedAnswers::AnswerCommonDialog(IDOK, layout.Chosen().c_str());
            Command(ID_FILE_OPEN);
        }
        ProjectModel::Instance().Header.investor1 = CString(marker);
        AppSettings::Get().Modified[AppSettings::General] = 1;
        Answer(scene);
        if (scene.command == StoreThenSave)
        {
            ScriptedAnswers::OnDialog(kInputGridDialog,
                                      [](CDialog& d)
                                      {
                                          UiTest::Click(d.GetDlgItem(IDOK));
                                          return IDCANCEL;
                                      });
            Command(ID_INPUT_DATA);
        }
        if (scene.command == SaveAs)
            ScriptedAnswers::AnswerCommonDialog(IDOK, layout.OtherChosen("Kopie.kzn").c_str());
        else if (scene.setup == Setup::HomeBehindLink)
            ScriptedAnswers::AnswerCommonDialog(IDOK, layout.Chosen().c_str()); // the new project's first save
        else
            ScriptedAnswers::AnswerCommonDialog(IDCANCEL);
        Command(scene.command == SaveAs ? ID_FILE_SAVE_AS : ID_FILE_SAVE);
        swapper.reset();
        AppSettings::Get().Modified.fill(0);
        Answer(scene);
        Stop();
        KeepErrors();
        ScriptedAnswers::Reset();
    }

    std::string m_workbook;
    std::string m_privateWorkbook;
    std::vector<std::string> m_errors; // the error boxes of the last run
    TeamGroup m_team;
};
} // namespace

TEST_F(SharedFolderSaveProperty, NoFileButTheSavesChangesAndTheSaveLiesAtTheChosenName)
{
    Generator generator(20261213);
    Layout layout(m_folder.filePath("scéna").toStdString(), "Dum.kzn", m_workbook, kMadeNames,
                  {{"MekrOrig.xls", Bytes(KALVENROD_BIN_DIR "/MekrOrig.xls")},
                   {"MekrData.xls", Bytes(KALVENROD_BIN_DIR "/MekrData.xls")}});
    layout.KeepPrivate(m_privateWorkbook, kPrivateJob);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    for (int n = 0; n < 120 && std::chrono::steady_clock::now() < until; ++n)
    {
        const Scene scene = generator.Next(kMadeNames.size(), int(kCommands.size()));
        SCOPED_TRACE("case " + std::to_string(n) + ": " + Describe(scene, kMadeNames, "Kopie.kzn", kCommands));
        ASSERT_TRUE(layout.Lay(scene, "Kopie.kzn"));
        const bool otherName = scene.command == SaveAs;
        const std::vector<std::string> victims = layout.Victims(otherName);
        const std::vector<std::string> before = layout.Snapshot(victims);
        const std::string marker = "Ulozeno-" + std::to_string(n);

        Run(scene, layout, marker);

        EXPECT_EQ(layout.Changed(victims, before), std::vector<std::string>{});
        // Nothing private was read into a place others may read.
        EXPECT_EQ(layout.PrivateInTheSharedFolder(otherName), std::vector<std::string>{});
        if (layout.NothingInTheWay(otherName))
        {
            // The save lies where the chosen name leads, and nothing good was refused.
            EXPECT_TRUE(Holds(layout.ProjectFolder() + (otherName ? "/Kopie.kzn" : "/Dum.kzn"), marker));
            EXPECT_EQ(m_errors, std::vector<std::string>{});
        }
    }
}
