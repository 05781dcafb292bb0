// Another program writes the project file in place, one version after another, while the
// designer opens it with File › Open: the project opened is one whole version of the file, its
// header values all of version A or all of version B as the versions were made and its working
// copy holding that version's bytes, or the open is refused, naming the project file as one
// that changed while it was read. Beside a program that only reads the project file, every open
// succeeds. The same on a real file system of whole seconds where the machine lets a test mount
// one.
#include "MekrFixture.h"

#include "app/MekrIds.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "platform/frame/FrameIds.h"
#include "testing/PausedCopy.h"
#include "testing/ReadWaits.h"
#include "testing/ScriptedAnswers.h"
#include "testing/VersionsSeen.h"
#include "testing/WholeSecondVolume.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using VersionsSeen::Seen;

namespace
{
const char* const kHeaderColumns[] = {"Název zakázky", "Název zakázky2",  "Název projektu", "Název projektu2",
                                      "Vypracoval",    "Zakázkové číslo", "Archivní číslo", "Poznámka"};

std::vector<CString> HeaderValues(const char* word)
{
    std::vector<CString> values;
    for (std::size_t c = 0; c < std::size(kHeaderColumns); ++c)
        values.emplace_back((std::string(word) + " " + std::to_string(c + 1)).c_str());
    return values;
}

std::vector<CString> HeaderInTheModel()
{
    const ProjectHeader& header = ProjectModel::Instance().Header;
    return {header.investor1, header.investor2,   header.building1,     header.building2,
            header.author,    header.orderNumber, header.archiveNumber, header.note};
}

} // namespace

class ProjectReadWhileWritten : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        QDir(m_folder.path()).mkpath("akce");
        ASSERT_TRUE(Start());
        MakeVersions();
    }

    // Version A: the template with its header values; version B: the same with other values.
    void MakeVersions()
    {
        const std::string made = FolderPath("akce") + "/verze.kzn";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(FolderPath("data") + "/MekrOrig.xls"),
                                QString::fromStdString(made)));
        CData data;
        ASSERT_TRUE(data.Open(made.c_str(), "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
        for (std::size_t c = 0; c < std::size(kHeaderColumns); ++c)
            ASSERT_TRUE(data.SetStringValue(kHeaderColumns[c], m_headerA[c], 0, 0)) << kHeaderColumns[c];
        data.Close();
        m_a = VersionsSeen::FileBytes(made);
        m_b = VersionsSeen::Respelled(m_a, "pokoj", "salon");
        ASSERT_NE(m_a, m_b);
        QFile::remove(QString::fromStdString(made));
    }

    // File › Open of the project, and what it gave.
    Seen OpenProject()
    {
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, CString(m_project.c_str()));
        Command(ID_FILE_OPEN);
        const auto& boxes = ScriptedAnswers::ShownBoxes();
        if (!boxes.empty())
            return boxes.front().text.Find(("Soubor " + m_project + " se během čtení změnil").c_str()) >= 0
                       ? Seen::Refused
                       : Seen::Other;
        const Seen header = VersionsSeen::VersionOf(HeaderInTheModel(), m_headerA, m_headerB);
        const Seen workingCopy = VersionsSeen::VersionOf(VersionsSeen::FileBytes(m_workingCopy), m_a, m_b);
        return header == workingCopy ? header : Seen::Mixed;
    }

    std::vector<CString> m_headerA = HeaderValues("pokoj"), m_headerB = HeaderValues("salon");
    std::vector<std::uint8_t> m_a, m_b;
    std::string m_project = FolderPath("akce") + "/Dum.kzn";
    std::string m_workingCopy = FolderPath("akce") + "/Dum.XLS";
};

TEST_F(ProjectReadWhileWritten, TheProjectOpenedIsOneWholeVersionOrRefused)
{
    VersionsSeen::ExpectOneWholeVersionEachBesideOthers(m_project, m_a, m_b,
                                                        [&](VersionsSeen::Tally& tally)
                                                        { tally.Add("Soubor › Otevřít", OpenProject()); });
}

// As memory sticks (FAT) and many network shares keep them.
TEST_F(ProjectReadWhileWritten, OnAFileSystemOfWholeSecondsTheProjectOpenedIsOneWholeVersionOrRefused)
{
    const WholeSecondVolume volume;
    if (volume.Folder().empty())
        GTEST_SKIP() << volume.WhyNot();
    SCOPED_TRACE(volume.Kind());
    m_project = volume.Folder() + "/Dum.kzn";
    m_workingCopy = volume.Folder() + "/Dum.XLS";
    VersionsSeen::ExpectOneWholeVersionEachBesideOthers(
        m_project, m_a, m_b,
        [&](VersionsSeen::Tally& tally) { tally.Add("Soubor › Otevřít", OpenProject()); }, true);
}

namespace
{
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
              qint64(bytes.size()));
}

void Backdate(const std::string& path)
{
    const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
}

} // namespace

// File › Open reads a project at once unless another program is still writing it: a project
// copied onto a file system of whole seconds keeping its date waits for nothing. A project
// caught empty by another program's copy that paused is waited out and opened as the copy leaves
// it; so is one of any age caught empty by a copy at its start (cp, cp -p) while it still carries
// its old times, also on a file system of whole seconds;
// one that another program goes on emptying is refused as a file that changed while it was
// read, never told as damaged. The waits are the reads' own, told by them.
TEST_F(ProjectReadWhileWritten, AProjectIsReadAtOnceUnlessAnotherProgramIsStillWritingIt)
{
    const WholeSecondVolume volume;
    struct Row
    {
        const char* what;
        bool onWholeSecondVolume;
        // Puts the project at path.
        std::function<void(const std::string& path)> make;
        // Another program's step as the nth wait of a read begins.
        std::function<void(const std::string& path, int wait)> onWait;
        // Opened as version A; else refused as a file that changed while it was read.
        bool opened;
        bool waits;
    };
    const auto copyEnds = [&](const std::string& path, int wait)
    {
        if (wait == 1)
            WriteBytes(path, m_a);
    };
    // Its bytes a copy of the project knows no more of than whether there are any: a copy that
    // pauses after writing a part is read as it stands (the programs do not tell such a pause
    // from a finished write).
    const auto emptiesAgain = [&](const std::string& path, int) { WriteBytes(path, {}); };
    const auto caughtEmpty = [](const std::string& path) { PausedCopy::Leave(path, ""); };
    // An old project as a copy over it leaves it a moment after its start: the bytes given, the
    // old times not yet moved.
    const auto caughtAtItsStart = [&](std::size_t size)
    {
        return [this, size](const std::string& path)
        {
            WriteBytes(path, std::vector<std::uint8_t>(m_a.begin(), m_a.begin() + std::ptrdiff_t(size)));
            Backdate(path);
        };
    };
    const auto copyKeepingTimesEnds = [&](const std::string& path, int wait)
    {
        if (wait == 1)
        {
            WriteBytes(path, m_a);
            Backdate(path);
        }
    };
    const Row rows[] = {
        {"an old project caught empty by cp at its start; the copy ends while the program looks again", false,
         caughtAtItsStart(0), copyEnds, true, true},
        {"an old project caught empty by cp -p at its start; the copy ends while the program looks again", false,
         caughtAtItsStart(0), copyKeepingTimesEnds, true, true},
        {"on whole seconds, an old project caught empty by cp at its start", true, caughtAtItsStart(0), copyEnds, true,
         true},
        {"copied keeping its date (as cp -p copies)", true,
         [&](const std::string& path)
         {
             const std::string source = FolderPath("akce") + "/zdroj.kzn";
             WriteBytes(source, m_a);
             Backdate(source);
             ASSERT_EQ(std::system(("cp --preserve=timestamps '" + source + "' '" + path + "'").c_str()), 0);
         },
         [](const std::string&, int) {}, true, false},
        {"caught empty by a copy that paused; the copy ends while the program waits", false, caughtEmpty,
         copyEnds, true, true},
        {"emptied again at every wait", false, caughtEmpty, emptiesAgain, false, true},
    };
    int file = 0;
    bool leftOut = false;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::string name = "/Dum" + std::to_string(++file) + ".kzn";
        if (row.onWholeSecondVolume && volume.Folder().empty())
        {
            leftOut = true;
            continue;
        }
        const std::string project = (row.onWholeSecondVolume ? volume.Folder() : FolderPath("akce")) + name;
        row.make(project);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, CString(project.c_str()));
        const ReadWaits waits([&](int wait) { row.onWait(project, wait); });
        Command(ID_FILE_OPEN);
        const auto& boxes = ScriptedAnswers::ShownBoxes();
        if (row.opened)
        {
            EXPECT_TRUE(boxes.empty()) << boxes[0].text.GetString();
            EXPECT_EQ(HeaderInTheModel(), m_headerA);
        }
        else
        {
            ASSERT_FALSE(boxes.empty());
            EXPECT_GE(boxes[0].text.Find(("Soubor " + project + " se během čtení změnil").c_str()), 0)
                << boxes[0].text.GetString();
            EXPECT_LT(boxes[0].text.Find("poškozen"), 0) << boxes[0].text.GetString();
        }
        EXPECT_EQ(waits.Count() > 0, row.waits) << waits.Count();
    }
    if (leftOut)
        GTEST_SKIP() << "rows on a file system of whole seconds left out: " << volume.WhyNot();
}
