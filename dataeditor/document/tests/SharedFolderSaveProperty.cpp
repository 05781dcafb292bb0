// The property of the data editor's Save in a catalogue folder that another user shares, and in
// a team's set-ups (the catalogue behind a colleague's folder link, the editor's home behind his
// link, where nothing is refused):
// whoever owns the folder, the links at the catalogue's name, at the names the editor makes
// (the backup, the scratch name beside it) and in a middle folder of the path, and whatever
// another user's process swaps meanwhile, opening a table, editing it and saving it change no
// file but the save's and remove none; where nothing stands in the way, the save lies at the
// name the user chose. Scenes come from a fixed seed, a failing one is printed whole; what is
// checked is what lies on disk, never what the editor answered.
#include "DocumentFixture.h"

#include "platform/core/Profile.h"
#include "platform/frame/FrameIds.h"
#include "testing/SharedFolderScene.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace SharedFolderScene;

const std::vector<std::string> kMadeNames = {"katalog.xls.bak", "katalog$.xls"};
const std::vector<std::string> kCommands = {"Uložit"};

class SharedFolderSaveProperty : public DocumentFixture
{
protected:
    // Open of the chosen name, a typed price, Save, the end of the editor (its settings kept in
    // the home behind the colleague's link where the scene has one).
    void Run(const Scene& scene, const Layout& layout, const std::string& marker)
    {
        ScriptedAnswers::Reset();
        for (bool yes : scene.answers)
            ScriptedAnswers::AnswerBox(yes ? IDYES : IDNO);
        const bool home = scene.setup == Setup::HomeBehindLink;
        Profile::SetConfigFolder(home ? (layout.Home() + "/.config").c_str() : Folder("config").toUtf8().constData());
        ASSERT_TRUE(Start());
        {
            std::optional<NameSwapper> swapper;
            if (scene.race)
                swapper.emplace(layout.Swapped().first, layout.Swapped().second);
            m_path = QString::fromStdString(layout.Chosen());
            if (CSobrelDoc* document = Open("A$"))
            {
                FillCell(document->View(), 1, 1, marker.c_str());
                document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            }
        }
        Stop();
        m_errors.clear();
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.Icon() == MB_ICONSTOP)
                m_errors.push_back(box.text.str());
        ScriptedAnswers::Reset();
        Profile::SetConfigFolder(Folder("config").toUtf8().constData());
    }

    std::vector<std::string> m_errors; // the error boxes of the last run
    TeamGroup m_team;
};
} // namespace

TEST_F(SharedFolderSaveProperty, NoFileButTheSavesChangesAndTheSaveLiesAtTheChosenName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    // Another user reaches the shared folder through the test's folder.
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0);
    Generator generator(20261213);
    Layout layout(Folder("scéna").toStdString(), "katalog.xls", SharedFolderScene::Bytes(m_path.toStdString()), kMadeNames);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int n = 0; n < 120 && std::chrono::steady_clock::now() < until; ++n)
    {
        const Scene scene = generator.Next(kMadeNames.size(), int(kCommands.size()),
                                           {Setup::Shared, Setup::ColleaguesFolderLink, Setup::HomeBehindLink});
        SCOPED_TRACE("case " + std::to_string(n) + ": " + Describe(scene, kMadeNames, "", kCommands));
        ASSERT_TRUE(layout.Lay(scene, ""));
        const std::vector<std::string> victims = layout.Victims(false);
        const std::vector<std::string> before = layout.Snapshot(victims);
        const std::string marker = "Ulozeno-" + std::to_string(n);

        Run(scene, layout, marker);

        EXPECT_EQ(layout.Changed(victims, before), std::vector<std::string>{});
        // Nothing private was read into a place others may read.
        EXPECT_EQ(layout.PrivateInTheSharedFolder(false), std::vector<std::string>{});
        if (layout.NothingInTheWay(false))
        {
            // The save lies where the chosen name leads, and nothing good was refused.
            EXPECT_TRUE(Holds(layout.ProjectFolder() + "/katalog.xls", marker));
            EXPECT_EQ(m_errors, std::vector<std::string>{});
        }
    }
}
