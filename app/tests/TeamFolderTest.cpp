// A team's folders kept by a colleague (another user of the machine), worked in by the designer
// (the test, root) through the program's commands: another account's link leads the designer's
// reads only to files its maker could read, and writes only into folders its maker could write;
// a project opened through such links is worked on and saved in the folder it resolves to,
// whatever the link leads to since. A link that may not lead a read or a write is refused, naming
// the link, its owner and whether a read or a write was refused; a start behind it goes on in the
// user's working folder, saying once why. Workbooks are read with python3-xlrd; what else lies on
// disk is compared byte for byte.

#include "MekrFixture.h"

#include "XlrdSheet.h"
#include "app/CMekrDoc.h"
#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "common/ProjectFiles.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/Profile.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CDialog.h"
#include "testing/AnotherUser.h"
#include "testing/PlantedFiles.h"
#include "testing/ScriptedAnswers.h"
#include "testing/TeamGroup.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <cstdio>

#include <fcntl.h>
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
//   domovy/     the colleague's (0755): his link navrhar and root's link koren → the designer's
//               own folder domov/ (0700)
//   systém/     root's (0755), only root may write it: root's link domov → domov/
//   moje/       the designer's private folder (0700), with his private project Dům.kzn
//   sdílená/    root's, everyone may write (1777): a third user's links akce → tym/akce and
//               katalogy → katalogy/2026
//   spolecna/   the team's group folder (the colleague's, setgid 2775): akce/ with the project
//               Dům.kzn, a teammate's (the third user's) link aktualni → akce and the colleague's
//               link jeho → akce
//   sh/         the colleague's (0755): root's folder 2026/ (0770) shared with the team by an
//               access-control list (the group rwx, the project in it rw), and his link aktualni
//               → 2026; root's folders 2025/ (the team may only read it) and 2024/ (the team's
//               entry rwx, the list's mask r-x), each with the project, behind his links lonske
//               → 2025 and predlonske → 2024
//   spolecna/archiv/  the team's folder (2755: the group may not write it), with the project,
//               behind a teammate's link spolecna/archivni
class TeamFolderTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user needs root";
        ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0755), 0);
        for (const char* folder :
             {"tym", "katalogy", "domovy", "domov", "sdílená", "uložené", "moje", "spolecna", "systém", "sh"})
            QDir(QString::fromStdString(FolderPath(folder))).removeRecursively();
        QDir().mkpath(QString::fromStdString(FolderPath("uložené")));
        ASSERT_TRUE(Folder("tym", 0755) && Folder("tym/akce", 0755) && Folder("tym/2027", 0755) &&
                    Folder("katalogy", 0755) && Folder("katalogy/2026", 0755) && Folder("domovy", 0755));
        ASSERT_EQ(::mkdir(FolderPath("domov").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(FolderPath("moje").c_str(), 0700), 0);
        ASSERT_TRUE(Folder("spolecna", 02775, TeamGroup::kGroup) && Folder("spolecna/akce", 02775, TeamGroup::kGroup));
        ASSERT_TRUE(ProjectAt("spolecna/akce/Dům.kzn"));
        ASSERT_TRUE(Folder("spolecna/archiv", 02755, TeamGroup::kGroup) && ProjectAt("spolecna/archiv/Dům.kzn"));
        ASSERT_EQ(::chown(FolderPath("spolecna/akce/Dům.kzn").c_str(), AnotherUser::kUser, TeamGroup::kGroup), 0);
        ASSERT_EQ(::symlink(FolderPath("domov").c_str(), FolderPath("domovy/koren").c_str()), 0);
        ASSERT_EQ(::mkdir(FolderPath("systém").c_str(), 0755), 0);
        ASSERT_EQ(::symlink(FolderPath("domov").c_str(), FolderPath("systém/domov").c_str()), 0);
        ASSERT_TRUE(SharedByList());
        ASSERT_EQ(::mkdir(FolderPath("sdílená").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(FolderPath("sdílená").c_str(), 01777), 0);
        ASSERT_TRUE(ProjectAt("tym/akce/Dům.kzn") && ProjectAt("tym/2027/Dům.kzn"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(FolderPath("tym/akce/Dům.kzn")),
                                QString::fromStdString(FolderPath("moje/Dům.kzn"))));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(FolderPath("tym/akce/Dům.kzn")),
                                QString::fromStdString(FolderPath("moje/Dům.XLS"))));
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
        ASSERT_TRUE(TeamGroup::RunAsMember(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                           [&] { return ::symlink("akce", FolderPath("spolecna/aktualni").c_str()) == 0; }));
        ASSERT_TRUE(TeamGroup::RunAsMember(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                           [&] { return ::symlink("archiv", FolderPath("spolecna/archivni").c_str()) == 0; }));
        ASSERT_TRUE(TeamGroup::RunAsMember(AnotherUser::kUser, AnotherUser::kGroup,
                                           [&] { return ::symlink("akce", FolderPath("spolecna/jeho").c_str()) == 0; }));
        m_private = {"moje/Dům.kzn", "moje/Dům.XLS"};
        m_colleagues = {"tym/akce/Dům.kzn", "tym/2027/Dům.kzn", "katalogy/2026/MekrOrig.xls", "katalogy/2026/MekrData.xls"};
    }
    void TearDown() override
    {
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    bool Folder(const char* name, mode_t mode, gid_t group = AnotherUser::kGroup) const
    {
        const std::string path = FolderPath(name);
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), AnotherUser::kUser, group) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    // The colleague's folder sh/ with root's folder 2026/ in it, closed to all but root's group and
    // the team, whom an access-control list lets in (setfacl), holding the project; his link
    // aktualni → 2026.
    bool SharedByList() const
    {
        const std::string folder = FolderPath("sh/2026");
        const std::string project = folder + "/Dům.kzn";
        const std::string team = std::to_string(TeamGroup::kGroup);
        return Folder("sh", 0755) && ::mkdir(folder.c_str(), 0770) == 0 && ::chmod(folder.c_str(), 0770) == 0 &&
               ProjectAt("sh/2026/Dům.kzn") && ::chown(project.c_str(), 0, 0) == 0 &&
               ::chmod(project.c_str(), 0660) == 0 && SetList("g:" + team + ":rwx", folder) &&
               SetList("g:" + team + ":rw-", project) &&
               AnotherUser::Run([&] { return ::symlink("2026", FolderPath("sh/aktualni").c_str()) == 0; }) &&
               ClosedToTheTeam("2025", "g:" + team + ":r-x", "lonske") &&
               ClosedToTheTeam("2024", "g:" + team + ":rwx,m::r-x", "predlonske");
    }
    // Root's folder sh/<year> (0770) with the project, the list's entries given, behind the
    // colleague's link sh/<link>.
    bool ClosedToTheTeam(const std::string& year, const std::string& entries, const std::string& link) const
    {
        const std::string folder = FolderPath(("sh/" + year).c_str());
        const std::string project = "sh/" + year + "/Dům.kzn";
        return ::mkdir(folder.c_str(), 0770) == 0 && ::chmod(folder.c_str(), 0770) == 0 && ProjectAt(project.c_str()) &&
               ::chown(FolderPath(project.c_str()).c_str(), 0, 0) == 0 &&
               SetList("g:" + std::to_string(TeamGroup::kGroup) + ":r--", FolderPath(project.c_str())) &&
               SetList(entries, folder) &&
               AnotherUser::Run([&] { return ::symlink(year.c_str(), FolderPath(("sh/" + link).c_str()).c_str()) == 0; });
    }
    // The access-control list of path as the system's own tool tells it.
    static std::string AccessList(const std::string& path)
    {
        QProcess getfacl;
        getfacl.start("getfacl", {"-c", "-n", QString::fromStdString(path)});
        getfacl.waitForFinished();
        return getfacl.readAllStandardOutput().toStdString();
    }
    // An entry added to the access-control list of path, by the system's own tool.
    static bool SetList(const std::string& entry, const std::string& path)
    {
        return QProcess::execute("setfacl", {"-m", QString::fromStdString(entry), QString::fromStdString(path)}) == 0;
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
    static std::vector<CString> Shown(const char* caption) { return ScriptedAnswers::ShownTexts(caption); }
    static std::vector<CString> Errors() { return Shown(kErrorCaption); }
    std::vector<std::string> Snapshot(const std::vector<std::string>& names) const
    {
        std::vector<std::string> states;
        for (const std::string& name : names)
            states.push_back(StateOf(FolderPath(name.c_str())));
        return states;
    }

    std::vector<std::string> m_colleagues; // the colleague's files
    std::vector<std::string> m_private;    // the designer's private files
    TeamGroup m_team;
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
        {"the data folder behind a third user's link in a folder everyone may write: File › New copies the "
         "template",
         [this]
         {
             Stop();
             Store("PathData", FolderPath("sdílená/katalogy").c_str());
             Restart({});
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
        {"the working folder in a home behind root's link in a folder only root may write: start, a store and "
         "Save As",
         [this]
         {
             Stop();
             Profile::SetDataFolder((FolderPath("systém/domov") + "/.local/share/Kolp/kalvenrod").c_str());
             Store("PathBase", nullptr);
             Restart({});
             EXPECT_EQ(Doc()->m_strDocPath,
                       CString(FolderPath("systém/domov") + "/.local/share/Kolp/kalvenrod/Nový.XLS"));
             StoreInput();
             Save(FolderPath("systém/domov") + "/Dům.kzn");
         },
         "domov/Dům.kzn", {}},
        {"his link at the project's own name in his folder: Open, a store and Save write his project",
         [this]
         {
             Open(FolderPath("tym/Projekt.kzn"));
             EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), CString(FolderPath("tym/Projekt.XLS")));
             EXPECT_EQ(CString(ProjectModel::Instance().Header.investor1), CString("Dům týmu"));
             StoreInput();
             Save();
         },
         "tym/akce/Dům.kzn", {"tym/akce/Dům.kzn"}},
        {"a teammate's link in the team's group folder: Open, a store and Save",
         [this]
         {
             Open(FolderPath("spolecna/aktualni/Dům.kzn"));
             EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("spolecna/aktualni/Dům.kzn")));
             EXPECT_TRUE(QFile::exists(QString::fromStdString(FolderPath("spolecna/akce/Dům.XLS"))));
             StoreInput();
             Save();
         },
         "spolecna/akce/Dům.kzn", {}},
        {"the group folder's owner's link in it: Open, a store and Save",
         [this]
         {
             Open(FolderPath("spolecna/jeho/Dům.kzn"));
             EXPECT_TRUE(QFile::exists(QString::fromStdString(FolderPath("spolecna/akce/Dům.XLS"))));
             StoreInput();
             Save();
         },
         "spolecna/akce/Dům.kzn", {}},
        {"his link to root's folder shared with the team by an access-control list: Open, a store and Save",
         [this]
         {
             Open(FolderPath("sh/aktualni/Dům.kzn"));
             EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("sh/aktualni/Dům.kzn")));
             EXPECT_TRUE(QFile::exists(QString::fromStdString(FolderPath("sh/2026/Dům.XLS"))));
             StoreInput();
             Save();
         },
         "sh/2026/Dům.kzn", {}},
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
        const std::string listBefore = AccessList(saved);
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
            // Whom an access-control list let in keeps his rights.
            EXPECT_EQ(AccessList(saved), listBefore);
        }
        EXPECT_EQ(Snapshot(untouched), before);
        Stop();
    }
}

// A link of another account leads no read to a file its maker could not read and no write into
// a folder its maker could not write: the colleague's folder link pointed to the designer's
// private folder (before Open, or after it and before a Save As to a path through it) and a third
// user's link in a folder everyone may write into the colleague's folder are refused where they
// would lead the read or the write. The box names the link's own path, its owner and whether a
// read or a write was refused; nothing of the designer's private files or the colleague's
// changes, and the project in use stays.
TEST_F(TeamFolderTest, AnotherAccountsLinkLeadsNoReadOrWriteWhereItsMakerCouldNot)
{
    const std::string noRead = ", který vede k souboru, jejž by jeho autor sám číst nemohl; program čte přes odkaz "
                               "jiného uživatele jen to, co smí číst i jeho autor. Nic se přes něj nečetlo.";
    const auto noWrite = [this](const char* folder)
    {
        return ", který vede do složky " + FolderPath(folder) +
               ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam "
               "smí zapisovat i jeho autor. Nic se přes něj nezapsalo.";
    };
    const auto pointToPrivate = [this]
    {
        ASSERT_TRUE(AnotherUser::Run(
            [&]
            {
                const std::string link = FolderPath("tym/aktualni");
                return ::unlink(link.c_str()) == 0 && ::symlink(FolderPath("moje").c_str(), link.c_str()) == 0;
            }));
    };
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::string file;     // the file refused
        std::string link;     // the link named
        const char* owner;    // its owner
        std::string why;      // the words after the owner
    } rows[] = {
        {"File › Open through his folder link pointed to the designer's private folder",
         [&]
         {
             pointToPrivate();
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("tym/aktualni/Dům.kzn"));
         },
         "tym/aktualni/Dům.kzn", "tym/aktualni", "4321", noRead},
        {"Save As through his folder link pointed to the designer's private folder after Open",
         [&]
         {
             Open(FolderPath("tym/aktualni/Dům.kzn"));
             pointToPrivate();
             ScriptedAnswers::ForgetShown();
             ProjectModel::Instance().Header.investor1 = CString(m_marker);
             ScriptedAnswers::AnswerCommonDialog(IDOK, FolderPath("tym/aktualni/Kopie.kzn").c_str());
             Command(ID_FILE_SAVE_AS);
         },
         "tym/aktualni/Kopie.XLS", "tym/aktualni", "4321", noWrite("moje")},
        {"File › Open of the colleague's project behind a third user's link in a folder everyone may write",
         [&]
         {
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("sdílená/akce/Dům.kzn"));
         },
         "sdílená/akce/Dům.XLS", "sdílená/akce", "4323", noWrite("tym/akce")},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start());
        const std::vector<std::string> colleagues = Snapshot(m_colleagues);
        const std::vector<std::string> privateFiles = Snapshot(m_private);
        row.act();
        const std::string refusal = "Na cestě k souboru " + FolderPath(row.file.c_str()) + " je odkaz " +
                                    FolderPath(row.link.c_str()) + " uživatele " + row.owner + row.why;
        const std::vector<CString> errors = Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].Find(CString(refusal)), -1) << errors[0].str() << "\n" << refusal;
        // The project in use stays: its title is not the refused path.
        EXPECT_NE(Doc()->m_strDocPath, CString(FolderPath(row.file.c_str())));
        EXPECT_EQ(Doc()->m_strDocPath.Find("Kopie"), -1);
        EXPECT_EQ(Snapshot(m_private), privateFiles);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath("moje/Nový.XLS"))));
        EXPECT_EQ(Snapshot(m_colleagues), colleagues);
        Stop();
        EXPECT_EQ(Snapshot(m_private), privateFiles);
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
        {"behind a third user's link into the colleague's folder", FolderPath("sdílená/akce"),
         "Na cestě k souboru " + FolderPath("sdílená/akce") + "/Nový.XLS je odkaz " + FolderPath("sdílená/akce") +
             " uživatele 4323, který vede do složky " + FolderPath("tym/akce") +
             ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam "
             "smí zapisovat i jeho autor. Nic se přes něj nezapsalo."},
        {"behind the colleague's link into the designer's home", FolderPath("domovy/navrhar"),
         "Na cestě k souboru " + FolderPath("domovy/navrhar") + "/Nový.XLS je odkaz " + FolderPath("domovy/navrhar") +
             " uživatele 4321, který vede do složky " + FolderPath("domov") +
             ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam "
             "smí zapisovat i jeho autor. Nic se přes něj nezapsalo."},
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

// The working copy made behind the colleague's folder link goes, at the program's end, from the
// folder it was made in, also once he has pointed his link elsewhere: the next Open of the
// project asks nothing about a file left there, and nothing of his changes.
TEST_F(TeamFolderTest, AWorkingCopyGoesFromTheFolderItWasMadeIn)
{
    const auto pointTo = [this](const char* folder)
    {
        return AnotherUser::Run(
            [&]
            {
                const std::string link = FolderPath("tym/aktualni");
                return ::unlink(link.c_str()) == 0 && ::symlink(folder, link.c_str()) == 0;
            });
    };
    ASSERT_TRUE(Start());
    const std::vector<std::string> before = Snapshot(m_colleagues);
    Open(FolderPath("tym/aktualni/Dům.kzn"));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(FolderPath("tym/akce/Dům.XLS"))));
    ASSERT_TRUE(pointTo("2027"));
    Stop();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath("tym/akce/Dům.XLS"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath("tym/2027/Dům.XLS"))));
    EXPECT_EQ(Snapshot(m_colleagues), before);
    ASSERT_TRUE(pointTo("akce"));
    Restart({});
    ScriptedAnswers::ForgetShown();
    Open(FolderPath("tym/aktualni/Dům.kzn"));
    EXPECT_EQ(Shown("kalvenrod - dotaz"), std::vector<CString>{});
    EXPECT_EQ(Errors(), std::vector<CString>{});
    EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath("tym/aktualni/Dům.kzn")));
    Stop();
}

// Who placed a link is known only where no one else may move links into the folder that holds it.
// A link in a folder that others may write without a sticky bit (the team's group folder, the
// colleague's own folder) is judged as if each of them had placed it, the designer's own (root's)
// too: a teammate who moves the designer's link to his private project into the place of the
// team's project, or exchanges the designer's link to his private folder with the team's project
// folder, leads no read and no write there; nor does root's link to the designer's home lying in
// the colleague's folder. A link into a folder the team may not write (its group bits, the
// access-control list's entry or its mask) leads no write there. Each refusal names the link, its
// owner and who else could have placed it; nothing private or of the team's changes.
TEST_F(TeamFolderTest, ALinkLeadsOnlyWhereEveryoneWhoCouldHavePlacedItCouldGo)
{
    const auto moved = [this](const char* folder, const char* who, const std::string& reason)
    {
        return ", který leží ve složce " + FolderPath(folder) + ", kam může odkazy přesouvat i uživatel " + who +
               ", a vede " + reason;
    };
    const std::string noRead =
        "k souboru, jejž by tento sám číst nemohl; program čte přes odkaz jen to, co smí číst každý, kdo jej mohl "
        "umístit. Nic se přes něj nečetlo.";
    const auto noWrite = [this](const char* folder)
    {
        return "do složky " + FolderPath(folder) +
               ", do níž by tento sám zapsat nemohl; program zapisuje přes odkaz jen tam, kam smí zapisovat každý, "
               "kdo jej mohl umístit. Nic se přes něj nezapsalo.";
    };
    const auto makersNoWrite = [this](const char* folder)
    {
        return ", který vede do složky " + FolderPath(folder) +
               ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam "
               "smí zapisovat i jeho autor. Nic se přes něj nezapsalo.";
    };
    // The teammate (the third user, a member of the team) exchanges two names of the group folder.
    const auto exchange = [this](const char* a, const char* b)
    {
        ASSERT_TRUE(TeamGroup::RunAsMember(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                           [&]
                                           {
                                               return ::renameat2(AT_FDCWD, FolderPath(a).c_str(), AT_FDCWD,
                                                                  FolderPath(b).c_str(), RENAME_EXCHANGE) == 0;
                                           }));
    };
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::string refusal; // in the box
    } rows[] = {
        {"the designer's link to his private project moved by a teammate into the place of the team's project",
         [&]
         {
             ASSERT_EQ(::symlink(FolderPath("moje/Dům.kzn").c_str(), FolderPath("spolecna/akce/muj.kzn").c_str()), 0);
             ASSERT_TRUE(TeamGroup::RunAsMember(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                                [&]
                                                {
                                                    return ::rename(FolderPath("spolecna/akce/muj.kzn").c_str(),
                                                                    FolderPath("spolecna/akce/Dům.kzn").c_str()) == 0;
                                                }));
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("spolecna/akce/Dům.kzn"));
         },
         "Na místě souboru " + FolderPath("spolecna/akce/Dům.kzn") + " je odkaz uživatele root" +
             moved("spolecna/akce", "4321", noRead)},
        {"the designer's link to his private folder exchanged by a teammate with the team's project folder",
         [&]
         {
             ASSERT_EQ(::symlink(FolderPath("moje").c_str(), FolderPath("spolecna/y").c_str()), 0);
             exchange("spolecna/akce", "spolecna/y");
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("spolecna/akce/Dům.kzn"));
         },
         "Na cestě k souboru " + FolderPath("spolecna/akce/Dům.kzn") + " je odkaz " + FolderPath("spolecna/akce") +
             " uživatele root" + moved("spolecna", "4321", noRead)},
        {"Save As after a teammate exchanged the designer's link to his private folder with the project folder",
         [&]
         {
             ASSERT_EQ(::symlink(FolderPath("moje").c_str(), FolderPath("spolecna/y").c_str()), 0);
             Open(FolderPath("spolecna/akce/Dům.kzn"));
             exchange("spolecna/akce", "spolecna/y");
             ScriptedAnswers::ForgetShown();
             ProjectModel::Instance().Header.investor1 = CString(m_marker);
             ScriptedAnswers::AnswerCommonDialog(IDOK, FolderPath("spolecna/akce/Kopie.kzn").c_str());
             Command(ID_FILE_SAVE_AS);
         },
         "Na cestě k souboru " + FolderPath("spolecna/akce/Kopie.XLS") + " je odkaz " + FolderPath("spolecna/akce") +
             " uživatele root" + moved("spolecna", "4321", noWrite("moje"))},
        {"root's link to the designer's home in the colleague's folder",
         [&]
         {
             ASSERT_TRUE(QFile::copy(QString::fromStdString(FolderPath("moje/Dům.kzn")),
                                     QString::fromStdString(FolderPath("domov/Dům.kzn"))));
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("domovy/koren/Dům.kzn"));
         },
         "Na cestě k souboru " + FolderPath("domovy/koren/Dům.kzn") + " je odkaz " + FolderPath("domovy/koren") +
             " uživatele root" + moved("domovy", "4321", noRead)},
        {"a teammate's link into the team's folder the group may only read",
         [&]
         {
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("spolecna/archivni/Dům.kzn"));
         },
         "Na cestě k souboru " + FolderPath("spolecna/archivni/Dům.XLS") + " je odkaz " +
             FolderPath("spolecna/archivni") + " uživatele 4323" + makersNoWrite("spolecna/archiv")},
        {"his link into root's folder whose access-control list lets the team only read",
         [&]
         {
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("sh/lonske/Dům.kzn"));
         },
         "Na cestě k souboru " + FolderPath("sh/lonske/Dům.XLS") + " je odkaz " + FolderPath("sh/lonske") +
             " uživatele 4321" + makersNoWrite("sh/2025")},
        {"his link into root's folder whose access-control list's mask keeps the team from writing",
         [&]
         {
             ScriptedAnswers::ForgetShown();
             Open(FolderPath("sh/predlonske/Dům.kzn"));
         },
         "Na cestě k souboru " + FolderPath("sh/predlonske/Dům.XLS") + " je odkaz " + FolderPath("sh/predlonske") +
             " uživatele 4321" + makersNoWrite("sh/2024")},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start());
        const std::vector<std::string> team = Snapshot({"spolecna/akce/Dům.kzn", "spolecna/archiv/Dům.kzn",
                                                        "sh/2025/Dům.kzn", "sh/2024/Dům.kzn"});
        const std::vector<std::string> colleagues = Snapshot(m_colleagues);
        const std::vector<std::string> privateFiles = Snapshot(m_private);
        row.act();
        const std::vector<CString> errors = Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].Find(CString(row.refusal)), -1) << errors[0].str() << "\n" << row.refusal;
        EXPECT_EQ(Doc()->m_strDocPath.Find("Kopie"), -1);
        EXPECT_EQ(Snapshot(m_private), privateFiles);
        for (const char* made : {"moje/Nový.XLS", "moje/Kopie.XLS", "moje/Kopie.kzn", "spolecna/archiv/Dům.XLS",
                                 "sh/2025/Dům.XLS", "sh/2024/Dům.XLS"})
            EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath(made)))) << made;
        EXPECT_EQ(Snapshot(m_colleagues), colleagues);
        Stop();
        EXPECT_EQ(Snapshot(m_private), privateFiles);
        // The team's projects as they were (the one a teammate replaced by a link aside).
        const std::vector<std::string> teamAfter = Snapshot({"spolecna/akce/Dům.kzn", "spolecna/archiv/Dům.kzn",
                                                             "sh/2025/Dům.kzn", "sh/2024/Dům.kzn"});
        for (std::size_t i = 1; i < team.size(); ++i)
            EXPECT_EQ(teamAfter[i], team[i]);
    }
}

// A designer of the team (a real user, not root, whom the kernel refuses what his rights do not
// allow) meets the colleague's link at the project file's own name: where the working copy beside
// the link cannot be made (the colleague's folder) the Open is refused, and where the save through
// the link cannot be written (the colleague's project folder) the Save is; each message names the
// file, the link, its owner, where it leads and the write refused. A teammate's link into the
// team's group folder opens and saves. The colleague's project keeps its bytes where the write was
// refused.
TEST_F(TeamFolderTest, AWriteRefusedBehindTheColleaguesLinkNamesTheLink)
{
    const struct
    {
        const char* what;
        const char* opened;       // the path opened, in the test's folder
        const char* plantedLink;  // the colleague's link planted for the row (none: the set-up's)
        const char* leadsTo;      // where it leads
        bool opens;
        bool saves;
        const char* refused = ""; // the message's naming of the link and the write
    } rows[] = {
        {"his link at the project's own name in his folder: the working copy beside it", "tym/Projekt.kzn", "",
         "akce/Dům.kzn", false, false,
         "leží za odkazem {link} uživatele 4321, který vede na akce/Dům.kzn; zápis souboru {copy} byl odepřen "
         "(Permission denied)."},
        {"his link at the project's own name in a sticky folder: Save through it into his project folder",
         "sdílená/Jeho.kzn", "sdílená/Jeho.kzn", "tym/akce/Dům.kzn", true, false,
         "leží za odkazem {link} uživatele 4321, který vede na {target}; zápis tam byl odepřen (Permission "
         "denied)."},
        {"a teammate's link in the team's group folder: Open and Save", "spolecna/aktualni/Dům.kzn", "", "", true,
         true},
    };
    const auto replaced = [](std::string text, const std::string& key, const std::string& value)
    {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
        return text;
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(m_team.ReadableByAll());
        ASSERT_TRUE(Start());
        const std::string opened = FolderPath(row.opened);
        const std::string target = *row.leadsTo ? FolderPath(row.leadsTo) : "";
        if (*row.plantedLink)
        {
            ASSERT_TRUE(AnotherUser::Run([&] { return ::symlink(target.c_str(), opened.c_str()) == 0; }));
        }
        const std::vector<std::string> before = Snapshot(m_colleagues);
        std::string shown;
        {
            const AnotherUser::ActingAs designer(AnotherUser::kThirdUser, AnotherUser::kThirdGroup, {TeamGroup::kGroup});
            ASSERT_TRUE(designer.Acting());
            ScriptedAnswers::ForgetShown();
            Open(opened);
            EXPECT_EQ(Doc()->m_strDocPath == CString(opened), row.opens);
            if (row.opens)
                Save();
            for (const char* caption : {kErrorCaption, "kalvenrod - upozornění"})
                for (const CString& text : Shown(caption))
                    shown += text.str() + "\n";
            AppSettings::Get().Modified.fill(0);
        }
        if (row.saves)
        {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(JobName(opened), m_marker);
        }
        else
        {
            const std::string expected =
                "Soubor " + opened + " " +
                replaced(replaced(replaced(row.refused, "{link}", opened), "{target}", target), "{copy}",
                         ProjectFiles::WorkingCopyOf(CString(opened)).str());
            EXPECT_NE(shown.find(expected), std::string::npos) << shown;
            EXPECT_EQ(shown.find("nelze zapisovat"), std::string::npos) << shown;
            EXPECT_EQ(Snapshot(m_colleagues), before);
        }
        struct stat link{};
        if (*row.plantedLink)
        {
            ASSERT_EQ(::lstat(opened.c_str(), &link), 0);
            EXPECT_TRUE(S_ISLNK(link.st_mode));
        }
        Stop();
    }
}
