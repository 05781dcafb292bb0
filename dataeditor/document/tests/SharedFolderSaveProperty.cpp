// The property of the data editor's Save in a catalogue folder that another user shares:
// whoever owns the folder, the links at the catalogue's name, at the names the editor makes
// (the backup, the scratch name beside it) and in a middle folder of the path, and whatever
// another user's process swaps meanwhile, opening a table, editing it and saving it change no
// file but the save's and remove none; where nothing stands in the way, the save lies at the
// name the user chose. Scenes come from a fixed seed, a failing one is printed whole; what is
// checked is what lies on disk, never what the editor answered.
#include "DocumentFixture.h"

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
    // Open of the chosen name, a typed price, Save, the end of the editor.
    void Run(const Scene& scene, const Layout& layout, const std::string& marker)
    {
        ScriptedAnswers::Reset();
        for (bool yes : scene.answers)
            ScriptedAnswers::AnswerBox(yes ? IDYES : IDNO);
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
        ScriptedAnswers::Reset();
    }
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
        const Scene scene = generator.Next(kMadeNames.size(), int(kCommands.size()));
        SCOPED_TRACE("case " + std::to_string(n) + ": " + Describe(scene, kMadeNames, "", kCommands));
        ASSERT_TRUE(layout.Lay(scene, ""));
        const std::vector<std::string> victims = layout.Victims(false);
        const std::vector<std::string> before = layout.Snapshot(victims);
        const std::string marker = "Ulozeno-" + std::to_string(n);

        Run(scene, layout, marker);

        EXPECT_EQ(layout.Changed(victims, before), std::vector<std::string>{});
        if (layout.NothingInTheWay(false))
        {
            EXPECT_TRUE(Holds(layout.Chosen(), marker));
        }
    }
}
