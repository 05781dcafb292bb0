// Saving a workbook: killed saves leave nothing that lasts, a failure names its cause and
// keeps the file, a save keeps what the file was (mode, owner, the link that leads to it),
// and only a change of content counts as another program's change.
#include "Fixtures.h"
#include "datalib/CData.h"
#include "platform/core/FileOps.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
CString NoteOf(const CString& path)
{
    CData data;
    CString text = "?";
    if (data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("SeznamM$", "", 0))
        data.GetStringValue("Poznámka", text, 1, -1, 0);
    return text;
}

// Temporary files of saves of Projekt.xls: ".Projekt.xls.XXXXXX".
std::vector<std::string> Temporaries(const SmallFolder& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : folder.FileNames())
        if (name.rfind(".Projekt.xls.", 0) == 0)
            found.push_back(name);
    return found;
}

// A save of path in a child process that is killed half-way through writing.
void SaveKilledHalfWay(const CString& path)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        FileOps::ReplaceAtomically(path.GetString(),
                                   [](const char* temporary)
                                   {
                                       const int fd = ::open(temporary, O_WRONLY);
                                       const std::string half(4096, 'h');
                                       (void)!::write(fd, half.data(), half.size());
                                       ::raise(SIGKILL);
                                       return true;
                                   });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
} // namespace

TEST(WorkbookSave, AKilledSaveLeavesATemporaryThatTheNextSaveRemoves)
{
    // The saves' record of temporaries of its own, not shared with the tests that run beside it.
    QTemporaryDir state;
    ScopedEnvironment ownRecord("XDG_STATE_HOME", state.path().toUtf8().constData());
    FixtureFolder fixtures;
    SmallFolder folder;
    const CString path = folder.Path("Projekt.xls");
    CData data;
    ASSERT_NO_FATAL_FAILURE(OpenWithAChange(fixtures, path, data));
    const std::string before = FileBytes(path);
    for (int kill = 0; kill < 3; ++kill)
        ASSERT_NO_FATAL_FAILURE(SaveKilledHalfWay(path));
    // Each save clears what the killed one before it left: only the last one's stays.
    EXPECT_EQ(Temporaries(folder).size(), 1u);
    EXPECT_TRUE(FileBytes(path) == before);
    // A save that is still running holds its temporary: that one stays.
    const CString running = folder.Path(".Projekt.xls.BEZI01");
    const int held = ::open(running.GetString(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Temporaries of other files are none of this save's business.
    const CString other = folder.Path(".Jiný.xls.abcdef");
    ASSERT_TRUE(FileOps::WriteAtomically(other.GetString(), "cizí"));

    EXPECT_EQ(data.Flush(), 1) << data.GetErrorText().str();
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{".Projekt.xls.BEZI01"});
    EXPECT_TRUE(FileOps::Exists(other.GetString()));
    ::close(held);
    data.Close();
    EXPECT_EQ(NoteOf(path), "změna");
}

TEST(WorkbookSave, AFailedSaveNamesItsCauseAndKeepsTheFile)
{
    const struct
    {
        const char* what;
        // Makes the save fail; returns the system's error it fails with.
        std::function<int(SmallFolder& folder, const CString& path)> breakSave;
    } cases[] = {
        {"read-only file, whoever saves it",
         [](SmallFolder&, const CString& path)
         {
             ::chmod(path.GetString(), 0444);
             return EACCES;
         }},
        {"full disk",
         [](SmallFolder& folder, const CString&)
         {
             if (!folder.Mounted())
                 return 0;
             folder.Fill();
             return ENOSPC;
         }},
        {"file size beyond the process's limit", [](SmallFolder&, const CString&) { return EFBIG; }},
    };
    for (const auto& c : cases)
    {
        FixtureFolder fixtures;
        SmallFolder folder;
        const CString path = folder.Path("Projekt.xls");
        CData data;
        ASSERT_NO_FATAL_FAILURE(OpenWithAChange(fixtures, path, data));
        const std::string before = FileBytes(path);
        const int error = c.breakSave(folder, path);
        if (error == 0)
            continue; // this machine mounts no small disk: the size limit below stands for it
        int flushed = 0;
        if (error == EFBIG)
        {
            FileSizeLimit limit(512);
            flushed = data.Flush();
        }
        else
            flushed = data.Flush();
        EXPECT_EQ(flushed, 0) << c.what;
        EXPECT_EQ(data.GetErrorCode(), 3043) << c.what;
        EXPECT_NE(data.GetErrorText().Find(std::strerror(error)), -1) << c.what << ": " << data.GetErrorText().str();
        EXPECT_TRUE(FileBytes(path) == before) << c.what;
        EXPECT_TRUE(Temporaries(folder).empty()) << c.what;
        folder.Empty();
        ::chmod(path.GetString(), 0644);
    }
}

TEST(WorkbookSave, KeepsWhatTheFileWasAndCountsOnlyChangedContent)
{
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char* what;
        // Done before the file is opened (through the returned path).
        std::function<CString(SmallFolder& folder, const CString& path)> before;
        // Done while the change waits to be written, as another program might.
        std::function<void(const CString& path)> meanwhile;
    } cases[] = {
        {"mode and owner",
         [root](SmallFolder&, const CString& path)
         {
             ::chmod(path.GetString(), 0640);
             if (root)
                 (void)!::chown(path.GetString(), 4321, 4322);
             return path;
         },
         [](const CString&) {}},
        {"opened through a symbolic link",
         [](SmallFolder& folder, const CString& path)
         {
             const CString link = folder.Path("Odkaz.xls");
             std::filesystem::create_symlink(path.str(), link.str());
             return link;
         },
         [](const CString&) {}},
        {"touched by another program", [](SmallFolder&, const CString& path) { return path; },
         [](const CString& path)
         {
             const timespec later[2] = {{std::time(nullptr) + 60, 0}, {std::time(nullptr) + 60, 0}};
             ::utimensat(AT_FDCWD, path.GetString(), later, 0);
         }},
        {"mode changed by another program", [](SmallFolder&, const CString& path) { return path; },
         [](const CString& path) { ::chmod(path.GetString(), 0604); }},
    };
    for (const auto& c : cases)
    {
        FixtureFolder fixtures;
        SmallFolder folder;
        const CString path = folder.Path("Projekt.xls");
        std::filesystem::copy_file(fixtures.ProjectWorkbook().str(), path.str());
        const CString openAs = c.before(folder, path);
        CData data;
        ASSERT_NO_FATAL_FAILURE(OpenWithAChange(fixtures, path, data, openAs)) << c.what;
        c.meanwhile(path);
        struct stat was;
        ASSERT_EQ(::lstat(path.GetString(), &was), 0);

        EXPECT_EQ(data.Flush(), 1) << c.what << ": " << data.GetErrorText().str();
        data.Close();
        struct stat now;
        ASSERT_EQ(::lstat(path.GetString(), &now), 0);
        EXPECT_EQ(now.st_mode, was.st_mode) << c.what;
        EXPECT_EQ(now.st_uid, was.st_uid) << c.what;
        EXPECT_EQ(now.st_gid, was.st_gid) << c.what;
        EXPECT_EQ(NoteOf(path), "změna") << c.what;
        if (openAs != path)
        {
            EXPECT_TRUE(std::filesystem::is_symlink(openAs.str())) << c.what;
        }
        EXPECT_TRUE(Temporaries(folder).empty()) << c.what;
    }
}

// A workbook in a colleague's folder that only he may write, reached through links: through his
// folder link and his link at its own name it is read and written, as he could himself; through a
// third user's link in a folder everyone may write it is read, and a change is refused naming the
// link; the colleague's link to the user's private folder leads not even a read. What is refused
// says which link, whose, and whether a read or a write.
TEST(WorkbookSave, GoesThroughAnotherAccountsLinkOnlyWhereItsMakerCouldGo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    FixtureFolder fixtures;
    const std::filesystem::path base = std::filesystem::temp_directory_path() / ("tym-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    const auto folder = [&](const char* name, uid_t owner, mode_t mode)
    {
        const std::string path = (base / name).string();
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), owner, owner + 1) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    };
    const auto link = [&](const std::string& target, const char* name, uid_t owner)
    {
        const std::string path = (base / name).string();
        return ::symlink(target.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), owner, owner + 1) == 0;
    };
    ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
    ASSERT_TRUE(folder("jeho", 4321, 0755) && folder("jeho/akce", 4321, 0755) && folder("sdílená", 0, 01777) &&
                folder("moje", 0, 0700));
    const CString project((base / "jeho/akce/Projekt.xls").string());
    std::filesystem::copy_file(fixtures.ProjectWorkbook().str(), project.str());
    ASSERT_EQ(::chmod(project.GetString(), 0644), 0);
    const CString privateProject((base / "moje/Projekt.xls").string());
    std::filesystem::copy_file(fixtures.ProjectWorkbook().str(), privateProject.str());
    ASSERT_TRUE(link("akce", "jeho/aktualni", 4321) && link("akce/Projekt.xls", "jeho/Odkaz.xls", 4321) &&
                link((base / "jeho/akce").string(), "sdílená/akce", 4323) &&
                link((base / "moje").string(), "jeho/moje", 4321));
    const CString onItsName((base / "jeho/Odkaz.xls").string());
    const CString shared((base / "sdílená/akce/Projekt.xls").string());
    const CString intoPrivate((base / "jeho/moje/Projekt.xls").string());
    const struct
    {
        const char* what;
        CString path;
        bool read;
        bool written;
        std::string refusal; // of the first refused step
    } cases[] = {
        {"his folder link", CString((base / "jeho/aktualni/Projekt.xls").string()), true, true, ""},
        {"his link at the workbook's name", onItsName, true, true, ""},
        {"a third user's link in a folder everyone may write", shared, true, false,
         "Na cestě k souboru " + shared.str() + " je odkaz " + (base / "sdílená/akce").string() +
             " uživatele 4323, který vede do složky " + (base / "jeho/akce").string() +
             ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam smí "
             "zapisovat i jeho autor. Nic se přes něj nezapsalo."},
        {"his link to the user's private folder", intoPrivate, false, false,
         "Na cestě k souboru " + intoPrivate.str() + " je odkaz " + (base / "jeho/moje").string() +
             " uživatele 4321, který vede k souboru, jejž by jeho autor sám číst nemohl; program čte přes odkaz "
             "jiného uživatele jen to, co smí číst i jeho autor. Nic se přes něj nečetlo."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string before = FileBytes(project);
        CData data;
        data.m_bShowErrors = 0;
        ASSERT_EQ(data.Open(c.path, "Excel 8.0", 0, 0) != 0, c.read) << data.GetErrorText().str();
        if (c.read)
        {
            CString note;
            EXPECT_TRUE(data.OpenTable("SeznamM$", "", 0) && data.GetStringValue("Poznámka", note, 1, -1, 0));
            EXPECT_TRUE(data.SetStringValue("Poznámka", "změna", 1, 0));
            EXPECT_EQ(data.Flush() != 0, c.written);
        }
        if (!c.written)
            EXPECT_EQ(data.GetErrorText().str().find(c.refusal) != std::string::npos, true) << data.GetErrorText().str();
        data.Close();
        if (c.written)
            EXPECT_EQ(NoteOf(project), "změna");
        else
            EXPECT_EQ(FileBytes(project), before);
        EXPECT_EQ(FileBytes(privateProject), FileBytes(fixtures.ProjectWorkbook()));
        std::filesystem::copy_file(fixtures.ProjectWorkbook().str(), project.str(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(base);
}
