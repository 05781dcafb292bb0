// A team's folders kept by a colleague (another user of the machine), worked in by the designer
// (the test, root) through the program's commands: the colleague's links in folders that only he
// may write lead the designer's reads, and the folders of the paths the designer chose, where
// they lead; a project opened through them is worked on and saved in the folder it resolves to,
// whatever the link leads to since. A third user's link in a folder everyone may write is
// refused, naming the link, its owner and whether a read or a write was refused; a start behind
// it goes on in the user's working folder, saying once why. Workbooks are read with
// python3-xlrd; what else lies on disk is compared byte for byte.

#include "MekrFixture.h"

#include "XlrdSheet.h"
#include "app/CMekrDoc.h"
#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/Profile.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CDialog.h"
#include "testing/AnotherUser.h"
#include "testing/PlantedFiles.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kInputGridDialog = 249; // the heat-loss input table
constexpr const char* kErrorCaption = "kalvenrod - chyba";

std::string StateOf(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    return PlantedFiles::Bytes(path) + " mode " + std::to_string(st.st_mode) + " owner " +
           std::to_string(st.st_uid) + " inode " + std::to_string(st.st_ino) + " changed " +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

// The team's folders:
//   tym/        the colleague's (0755): akce/ (his project folder) with the
//               project Dům.kzn; his link aktualni → akce; his link Projekt.kzn → akce/Dům.kzn
//   katalogy/   the colleague's (0755): 2026/ with the template and the catalogue; his link
//               aktualni → 2026
//   domovy/     the colleague's (0755): his link navrhar → the designer's own folder domov/
//   sdílená/    root's, everyone may write (1777): a third user's links akce → tym/akce and
//               katalogy → katalogy/2026
class TeamFolderTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user needs root";
        ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0755), 0);
        for (const char* folder : {"tym", "katalogy", "domovy", "domov", "sdílená", "uložené"})
            QDir(QString::fromStdString(FolderPath(folder))).removeRecursively();
        QDir().mkpath(QString::fromStdString(FolderPath("uložené")));
        ASSERT_TRUE(Folder("tym", 0755) && Folder("tym/akce", 0755) && Folder("tym/2027", 0755) &&
                    Folder("katalogy", 0755) && Folder("katalogy/2026", 0755) && Folder("domovy", 0755));
        ASSERT_EQ(::mkdir(FolderPath("domov").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(FolderPath("sdílená").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(FolderPath("sdílená").c_str(), 01777), 0);
        ASSERT_TRUE(ProjectAt("tym/akce/Dům.kzn") && ProjectAt("tym/2027/Dům.kzn"));
        for (const char* name : {"MekrOrig.xls", "MekrData.xls"})
            ASSERT_TRUE(CopyAsColleagues(std::string(KALVENROD_BIN_DIR "/") + name, "katalogy/2026/" + std::string(name)));
        ASSERT_TRUE(AnotherUser::Run(
            [&]
            {
                return ::symlink("akce", FolderPath("tym/aktualni").c_str()) == 0 &&
                       ::symlink("akce/Dům.kzn", FolderPath("tym/Projekt.kzn").c_str()) == 0 &&
                       ::symlink("2026", FolderPath("katalogy/aktualni").c_str()) == 0 &&
                       ::symlink(FolderPath("domov").c_str(), FolderPath("domovy/navrhar").c_str()) == 0;
            }));
        ASSERT_TRUE(AnotherUser::RunAs(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                       [&]
                                       {
                                           return ::symlink(FolderPath("tym/akce").c_str(),
                                                            FolderPath("sdílená/akce").c_str()) == 0 &&
                                                  ::symlink(FolderPath("katalogy/2026").c_str(),
                                                            FolderPath("sdílená/katalogy").c_str()) == 0;
                                       }));
        m_colleagues = {"tym/akce/Dům.kzn", "tym/2027/Dům.kzn", "katalogy/2026/MekrOrig.xls", "katalogy/2026/MekrData.xls"};
    }
    void TearDown() override
    {
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    bool Folder(const char* name, mode_t mode) const
    {
        const std::string path = FolderPath(name);
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), AnotherUser::kUser, AnotherUser::kGroup) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    bool CopyAsColleagues(const std::string& from, const std::string& name) const
    {
        const std::string path = FolderPath(name.c_str());
        return QFile::copy(QString::fromStdString(from), QString::fromStdString(path)) &&
               ::chown(path.c_str(), AnotherUser::kUser, AnotherUser::kGroup) == 0 && ::chmod(path.c_str(), 0664) == 0;
    }
    // A project of one building type, the colleague's, at name.
    bool ProjectAt(const char* name) const
    {
        const std::string path = FolderPath(name);
        if (!CopyAsColleagues(KALVENROD_BIN_DIR "/MekrOrig.xls", name))
            return false;
        CData data;
        const bool written = data.Open(CString(path), "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0) &&
                             data.SetStringValue("Typ budovy", "1", 0, 0) &&
                             data.SetStringValue("Název zakázky", "Dům týmu", 0, 0);
        data.Close();
        return written;
    }
    CMekrDoc* Doc() const { return dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument()); }

    void Open(const std::string& path)
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, path.c_str());
        Command(ID_FILE_OPEN);
    }
    // The heat-loss input confirmed: a store of its sheet into the working copy.
    void StoreInput()
    {
        ScriptedAnswers::OnDialog(kInputGridDialog,
                                  [](CDialog& d)
                                  {
                                      UiTest::Click(d.GetDlgItem(IDOK));
                                      return IDCANCEL;
                                  });
        Command(ID_INPUT_DATA);
    }
    // The job's name changed to the row's marker and the project saved (to saveAs when it asks
    // for a name).
    void Save(const std::string& saveAs = "")
    {
        ProjectModel::Instance().Header.investor1 = CString(m_marker);
        AppSettings::Get().Modified[AppSettings::General] = 1;
        if (!saveAs.empty())
            ScriptedAnswers::AnswerCommonDialog(IDOK, saveAs.c_str());
        Command(ID_FILE_SAVE);
    }
    // The job's name in the workbook as python3-xlrd reads it; "(none)" when it reads none.
    static std::string JobName(const std::string& workbook)
    {
        try
        {
            const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(workbook, "DataAkce");
            return rows.empty() ? std::string("(none)") : XlrdSheet::Cell(rows[0], "Název zakázky");
        }
        catch (const std::exception&)
        {
            return "(none)";
        }
    }
    static std::vector<CString> Shown(const char* caption)
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.caption == caption)
                texts.push_back(box.text);
        return texts;
    }
    static std::vector<CString> Errors() { return Shown(kErrorCaption); }
    std::vector<std::string> Snapshot(const std::vector<std::string>& names) const
    {
        std::vector<std::string> states;
        for (const std::string& name : names)
            states.push_back(StateOf(FolderPath(name.c_str())));
        return states;
    }

    std::vector<std::string> m_colleagues; // the colleague's files
    std::string m_marker = "Uloženo";
};

// What a row does and which of the colleague's files it writes.
struct TeamRow
{
    const char* what;
    std::function<void()> act;
    std::string saved;   // the file the save writes (in the test's folder)
    std::vector<std::string> writes; // the colleague's files the row may change
};
} // namespace

// The colleague's links in his own folders lead the designer's reads and the folders of the
// paths the designer chose: File › New copies the template from behind his data-folder link, a
// project behind his folder link opens, its store and Save work in the folder it resolves to (also
// once he has pointed his link elsewhere), and a start whose working folder lies behind his link
// to the designer's home stores and saves. Nothing else of his changes, and nothing is refused.
TEST_F(TeamFolderTest, TheColleaguesLinksInHisOwnFoldersLeadReadsAndSaves)
{
    const TeamRow rows[] = {
        {"the data folder behind his link: File › New copies the template",
         [this]
         {
             Stop(); // which keeps the settings in use
             Store("PathData", FolderPath("katalogy/aktualni").c_str());
             Restart({});
             EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("data") + "/Nový.XLS"));
             Command(ID_FILE_NEW);
             StoreInput();
             Save(FolderPath("uložené") + "/Nový dům.kzn");
         },
         "uložené/Nový dům.kzn", {}},
        {"a project behind his folder link: Open, a store and Save",
         [this]
         {
             Open(FolderPath("tym/aktualni/Dům.kzn"));
             EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("tym/aktualni/Dům.kzn")));
             EXPECT_TRUE(QFile::exists(QString::fromStdString(FolderPath("tym/akce/Dům.XLS"))));
             StoreInput();
             Save();
         },
         "tym/akce/Dům.kzn", {"tym/akce/Dům.kzn"}},
        {"his folder link pointed elsewhere after Open: the store and Save stay where it was opened",
         [this]
         {
             Open(FolderPath("tym/aktualni/Dům.kzn"));
             ASSERT_TRUE(AnotherUser::Run(
                 [&]
                 {
                     const std::string link = FolderPath("tym/aktualni");
                     return ::unlink(link.c_str()) == 0 && ::symlink("2027", link.c_str()) == 0;
                 }));
             StoreInput();
             Save();
             EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath("tym/2027/Dům.XLS"))));
         },
         "tym/akce/Dům.kzn", {"tym/akce/Dům.kzn"}},
        {"the working folder in a home behind his link: start, a store and Save As",
         [this]
         {
             Stop();
             Profile::SetDataFolder((FolderPath("domovy/navrhar") + "/.local/share/Kolp/kalvenrod").c_str());
             Store("PathBase", nullptr);
             Restart({});
             EXPECT_EQ(Doc()->m_strDocPath,
                       CString(FolderPath("domovy/navrhar") + "/.local/share/Kolp/kalvenrod/Nový.XLS"));
             StoreInput();
             Save(FolderPath("domovy/navrhar") + "/Dům.kzn");
         },
         "domov/Dům.kzn", {}},
    };
    for (const TeamRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start());
        std::vector<std::string> untouched;
        for (const std::string& name : m_colleagues)
            if (std::find(row.writes.begin(), row.writes.end(), name) == row.writes.end())
                untouched.push_back(name);
        const std::vector<std::string> before = Snapshot(untouched);
        const std::string saved = FolderPath(row.saved.c_str());
        struct stat savedBefore{};
        const bool savedOver = ::lstat(saved.c_str(), &savedBefore) == 0;
        ScriptedAnswers::ForgetShown();
        row.act();
        EXPECT_EQ(Errors(), std::vector<CString>{});
        EXPECT_EQ(Shown("kalvenrod - upozornění"), std::vector<CString>{});
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(JobName(saved), m_marker);
        if (savedOver)
        {
            // Saved over the colleague's project: his owner and mode stay.
            struct stat after{};
            ::lstat(saved.c_str(), &after);
            EXPECT_EQ(after.st_uid, savedBefore.st_uid);
            EXPECT_EQ(after.st_mode, savedBefore.st_mode);
        }
        EXPECT_EQ(Snapshot(untouched), before);
        Stop();
    }
}

// The colleague's link at the project's own name is followed to read: the project opens, in its
// working copy beside the name chosen. Save does not write through the link and says so, naming
// the link and its owner; his project stays as it was, and Save As puts the work elsewhere.
TEST_F(TeamFolderTest, HisLinkAtTheProjectsNameIsReadButNotWrittenThrough)
{
    ASSERT_TRUE(Start());
    const std::vector<std::string> before = Snapshot(m_colleagues);
    ScriptedAnswers::ForgetShown();
    Open(FolderPath("tym/Projekt.kzn"));
    EXPECT_EQ(Errors(), std::vector<CString>{});
    EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("tym/Projekt.kzn")));
    EXPECT_EQ(CString(ProjectModel::Instance().Header.investor1), CString("Dům týmu"));
    EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), CString(FolderPath("tym/Projekt.XLS")));
    StoreInput();
    EXPECT_EQ(Errors(), std::vector<CString>{});
    Save();
    EXPECT_EQ(Errors(), std::vector<CString>{CString("Problémy při kopírování souboru " + FolderPath("tym/Projekt.kzn") +
                                                     "\nNa místě souboru " + FolderPath("tym/Projekt.kzn") +
                                                     " je odkaz uživatele 4321; odkaz vlastníka složky program na místě "
                                                     "souboru sleduje jen při čtení. Nic se přes něj nezapsalo.")});
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Snapshot(m_colleagues), before);
    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::AnswerCommonDialog(IDOK, (FolderPath("uložené") + "/Můj dům.kzn").c_str());
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(Errors(), std::vector<CString>{});
    EXPECT_EQ(JobName(FolderPath("uložené") + "/Můj dům.kzn"), m_marker);
    EXPECT_EQ(Snapshot(m_colleagues), before);
}

// A third user's link in a folder everyone may write is followed neither to read the template
// nor to open a project: the box names the link's own path, its owner and that nothing was read,
// and nothing of the colleague's changes.
TEST_F(TeamFolderTest, AThirdUsersLinkIsRefusedNamingItAndTheRead)
{
    const std::string third = "uživatele 4323; odkaz leží ve složce, do níž smějí zapisovat i další uživatelé, a "
                              "cizím odkazům tam program nevěří. Nic se přes něj nečetlo.";
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::string file;  // the file refused
        std::string link;  // the link named
    } rows[] = {
        {"File › New from the data folder behind his link",
         [this]
         {
             Stop();
             Store("PathData", FolderPath("sdílená/katalogy").c_str());
             Restart({});
             ScriptedAnswers::ForgetShown();
             Command(ID_FILE_NEW);
         },
         "sdílená/katalogy/MekrOrig.xls", "sdílená/katalogy"},
        {"File › Open of a project behind his link",
         [this]
         {
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("sdílená/akce/Dům.kzn"));
         },
         "sdílená/akce/Dům.kzn", "sdílená/akce"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start());
        const std::vector<std::string> before = Snapshot(m_colleagues);
        const CString previous = AppSettings::Get().CurrentProjectPath();
        row.act();
        const std::string file = FolderPath(row.file.c_str());
        const std::string refusal =
            "Na cestě k souboru " + file + " je odkaz " + FolderPath(row.link.c_str()) + " " + third;
        const std::vector<CString> errors = Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].Find(CString(refusal)), -1) << errors[0].str();
        EXPECT_EQ(errors[0].Find("zapsal"), -1) << errors[0].str();
        EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), previous);
        EXPECT_EQ(Snapshot(m_colleagues), before);
        Stop();
    }
}

// A start whose last project lay in a folder that cannot be used goes on in the user's working
// folder and says once why: behind a third user's link in a folder everyone may write, or gone.
// The project made there stores and saves; the next File › New says nothing more.
TEST_F(TeamFolderTest, AStartBehindALinkItMayNotFollowGoesOnInTheWorkingFolder)
{
    const struct
    {
        const char* what;
        std::string lastFolder; // of the stored last project
        std::string why;        // in the box
    } rows[] = {
        {"behind a third user's link", FolderPath("sdílená/akce"),
         "Na cestě k souboru " + FolderPath("sdílená/akce") + "/Nový.XLS je odkaz " + FolderPath("sdílená/akce") +
             " uživatele 4323; odkaz leží ve složce, do níž smějí zapisovat i další uživatelé, a cizím odkazům tam "
             "program nevěří. Nic se přes něj nezapsalo."},
        {"gone", FolderPath("smazaná"),
         "Složka " + FolderPath("smazaná") + " neexistuje. (No such file or directory)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        Store("PathBase", (row.lastFolder + "/Dům.XLS").c_str());
        const std::vector<std::string> before = Snapshot(m_colleagues);
        ASSERT_TRUE(Start());
        const std::string working = m_userData.path().toStdString();
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
        EXPECT_EQ(Shown("kalvenrod - upozornění"),
                  std::vector<CString>{CString("Ve složce posledního projektu " + row.lastFolder +
                                               " nelze založit nový projekt: " + row.why +
                                               "\n\nNový projekt se proto zakládá v pracovní složce " + working + ".")});
        EXPECT_EQ(Doc()->m_strDocPath, CString(working + "/Nový.XLS"));
        ScriptedAnswers::ForgetShown();
        StoreInput();
        Save(FolderPath("uložené") + "/Dům.kzn");
        Command(ID_FILE_NEW);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 0u);
        EXPECT_EQ(JobName(FolderPath("uložené") + "/Dům.kzn"), m_marker);
        EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("uložené") + "/Nový.XLS"));
        EXPECT_EQ(Snapshot(m_colleagues), before);
        Stop();
    }
}
