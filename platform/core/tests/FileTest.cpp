/*
 * Tests the file layer built over POSIX calls. CFile reads, writes and seeks, and reports failures
 * as CFileException causes. CStdioFile reads lines given as UTF-8 or code page 1250 and writes
 * UTF-8. The Windows-style attribute, copy, move and delete calls keep their return rules. FileOps
 * opens only regular files and replaces files whole through a temporary in the same folder,
 * following links. Each fixture test works in its own temporary folder, and FileCount proves that
 * no temporary is left behind.
 */
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/FileOps.h"
#include "testing/BoundedChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// The cause of the CFileException* that action throws (none when it throws nothing).
template <class Action> int ThrownCause(Action action)
{
    try
    {
        action();
    }
    catch (CFileException* e)
    {
        const int cause = e->m_cause;
        // A caught CFileException* belongs to the catcher, who releases it with Delete after
        // reading the cause.
        e->Delete();
        return cause;
    }
    return CFileException::none;
}

class FileTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Hidden files count too, so a temporary left beside a file is seen whatever its name.
    int FileCount() const { return int(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size()); }

    QTemporaryDir m_dir;
};

TEST_F(FileTest, WritesReadsAndSeeks)
{
    const std::string path = Path("data.bin");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("abcdef", 6);
        EXPECT_EQ(f.GetLength(), 6u);
        EXPECT_EQ(f.GetFileName(), "data.bin");
        EXPECT_EQ(f.GetFileTitle(), "data");
    }
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    char buffer[8] = {};
    f.Seek(2, CFile::begin);
    // Reading 8 bytes from offset 2 of a 6-byte file returns the 4 that remain. The zeroed buffer
    // keeps them NUL-terminated for EXPECT_STREQ.
    EXPECT_EQ(f.Read(buffer, 8), 4u);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(f.SeekToEnd(), 6u);
    // At the end of the file a read returns 0, not an error.
    EXPECT_EQ(f.Read(buffer, 8), 0u);
}

TEST_F(FileTest, FailuresCarryTheirCause)
{
    CFile f;
    CFileException error;
    // Given an exception object, Open reports failure by returning false and filling it in. The
    // constructor below has no such out-parameter and throws instead.
    EXPECT_FALSE(f.Open(Path("missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_NE(error.GetMessageText().Find("nebyl nalezen"), -1);
    try
    {
        CFile missing(Path("missing.txt").c_str(), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        char text[20];
        // Whatever the message's length, it must fit with its terminator in 20 bytes, and the size
        // check proves that it does.
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_LT(std::string(text).size(), sizeof text);
        e->Delete();
    }
    // A folder opened as a file is refused as accessDenied, not as fileNotFound.
    EXPECT_FALSE(f.Open(m_dir.path().toUtf8().constData(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

TEST_F(FileTest, ReadOnlyAttributeProtectsTheFile)
{
    const std::string path = Path("chráněný.kzn");
    Put(path, "x");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
    EXPECT_EQ(status.m_size, 1u);
    // The read-only flag set through CFileStatus also shows in GetFileAttributes, so both views
    // read one state.
    status.m_attribute |= CFile::readOnly;
    CFile::SetStatus(path.c_str(), status);
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
    EXPECT_TRUE(GetFileAttributes(path.c_str()) & FILE_ATTRIBUTE_READONLY);

    CFile f;
    CFileException error;
    EXPECT_FALSE(f.Open(path.c_str(), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(DeleteFile(path.c_str()));
    // Even WriteAtomically, which replaces the file rather than writing into it, is refused while
    // the flag is set, and the content stays x.
    EXPECT_FALSE(FileOps::WriteAtomically(path.c_str(), "new"));
    EXPECT_EQ(Get(path), "x");

    // Clearing the flag with FILE_ATTRIBUTE_NORMAL is what lets DeleteFile succeed.
    EXPECT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(path.c_str()));
    EXPECT_FALSE(FileOps::Exists(path.c_str()));
    // A missing path yields INVALID_FILE_ATTRIBUTES, while a folder carries
    // FILE_ATTRIBUTE_DIRECTORY.
    EXPECT_EQ(GetFileAttributes(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(GetFileAttributes(m_dir.path().toUtf8().constData()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FileTest, TextIsReadAsUtf8OrCodePage1250)
{
    struct Case
    {
        const char* bytes;
        const char* first;
        const char* second;
    };
    // Each case gives raw bytes and the first two lines expected back as UTF-8 text. Both CR LF
    // and LF end a line and are left out of it. The third case shows that an empty line comes back
    // empty rather than being skipped.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "čaj\r\nžluťoučký\n",
         "čaj", "žluťoučký"},
        {"\xE8"
         "aj\r\n\x9Elu\x9Do\xF9"
         "ka",
         "čaj", "žluťoůka"},
        {"a\n\nb", "a", ""},
    };
    for (const Case& c : cases)
    {
        const std::string path = Path("text.txt");
        Put(path, c.bytes);
        CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
        CString line;
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, c.first);
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, c.second);
    }
    // The file now holds the last case: a, an empty line, then b with no final newline. That makes
    // three lines, after which ReadString fails and leaves line empty. The bound of 10 stops the
    // loop should ReadString never fail.
    CStdioFile f(Path("text.txt").c_str(), CFile::modeRead);
    CString line;
    int lines = 0;
    while (f.ReadString(line) && lines < 10)
        ++lines;
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, ShortBufferKeepsWholeCharacters)
{
    const std::string path = Path("lines.txt");
    Put(path, "žžž\r\nb\n");
    CStdioFile f(path.c_str(), CFile::modeRead);
    // With six bytes, a third ž would need 7 bytes with the terminator, so the first read stops
    // after two whole ž (4 bytes) rather than split one. The next read gets the last ž and the
    // line end, with CR LF given back as one newline.
    char buffer[6];
    ASSERT_TRUE(f.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "žž");
    ASSERT_TRUE(f.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "ž\n");
    ASSERT_TRUE(f.ReadString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "b\n");
    // At the end of the file the buffer form returns nullptr.
    EXPECT_EQ(f.ReadString(buffer, sizeof buffer), nullptr);
}

TEST_F(FileTest, WritesUtf8Text)
{
    const std::string path = Path("out.txt");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("Tepelné ztráty\n");
    }
    EXPECT_EQ(Get(path), "Tepelné ztráty\n");
}

TEST_F(FileTest, CopyMoveAndDelete)
{
    const std::string a = Path("a.xls"), b = Path("b.xls"), c = Path("c.xls");
    Put(a, "A");
    // A third argument of TRUE refuses an existing target, and FALSE overwrites it. A missing
    // source fails either way.
    EXPECT_TRUE(CopyFile(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(Get(b), "A");
    Put(b, "B");
    EXPECT_FALSE(CopyFile(a.c_str(), b.c_str(), TRUE));
    EXPECT_TRUE(CopyFile(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(Get(b), "A");
    EXPECT_FALSE(CopyFile(c.c_str(), b.c_str(), FALSE));

    Put(c, "C");
    // MoveFile refuses an existing target, while MOVEFILE_REPLACE_EXISTING lets the move replace
    // it.
    EXPECT_FALSE(MoveFile(c.c_str(), b.c_str()));
    EXPECT_TRUE(MoveFileEx(c.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Get(b), "C");
    EXPECT_FALSE(FileOps::Exists(c.c_str()));
    CFile::Rename(b.c_str(), c.c_str());
    EXPECT_TRUE(FileOps::Exists(c.c_str()));
    CFile::Remove(c.c_str());
    EXPECT_FALSE(FileOps::Exists(c.c_str()));
    // Removing a file that is already gone throws, with fileNotFound as the cause.
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(c.c_str()); }), CFileException::fileNotFound);
    // Only a.xls is left, since b was moved to c and c was then removed.
    EXPECT_EQ(FileCount(), 1);
}

// Only a regular file is opened for reading, and at once: a FIFO with no writer, a folder and a
// missing name give no descriptor and say why (each in a child process that an alarm would end,
// should the open wait); a regular file reads as any file, its reads waiting for data again.
TEST_F(FileTest, OnlyARegularFileIsOpenedForReading)
{
    const std::string file = Path("katalog.xls"), fifo = Path("roura.xls"), folder = Path("slozka");
    Put(file, "obsah");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const struct
    {
        const char* what;
        std::string path;
        int error;
    } refused[] = {
        {"a FIFO", fifo, FileOps::NotARegularFile},
        {"a folder", folder, FileOps::NotARegularFile},
        {"a missing name", Path("nic.xls"), ENOENT},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(BoundedChild::Succeeds([&] {
            errno = 0;
            // errno is cleared first so that the check sees the error this open set, not one left
            // over from before.
            return FileOps::OpenRegularForReading(c.path.c_str()) < 0 && errno == c.error;
        })) << c.what;

    const int fd = FileOps::OpenRegularForReading(file.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    // The descriptor is close-on-exec, so a program started from this process does not inherit it.
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char buffer[16] = {};
    EXPECT_EQ(::read(fd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "obsah");
    ::close(fd);
}

TEST_F(FileTest, AtomicReplaceKeepsTheOldFileOnFailure)
{
    const std::string path = Path("projekt.kzn");
    Put(path, "old");
    // The writer leaves half the content and returns false, so the original must stay and its
    // temporary must be removed.
    EXPECT_FALSE(FileOps::ReplaceAtomically(path.c_str(),
                                            [](const char* temporary)
                                            {
                                                std::ofstream(temporary) << "half";
                                                return false;
                                            }));
    EXPECT_EQ(Get(path), "old");
    EXPECT_EQ(FileCount(), 1); // no temporary file left behind

    std::string temporaryName;
    EXPECT_TRUE(FileOps::ReplaceAtomically(path.c_str(),
                                           [&](const char* temporary)
                                           {
                                               // The temporary beside the file, reached through its descriptor.
                                               temporaryName = std::filesystem::read_symlink(temporary).string();
                                               std::ofstream(temporary) << "new";
                                               return true;
                                           }));
    EXPECT_EQ(Get(path), "new");
    // The temporary's own name, read through the descriptor link, lies in the file's folder, which
    // keeps the final rename within one file system.
    EXPECT_EQ(QFileInfo(QString::fromStdString(temporaryName)).absolutePath(), m_dir.path());
    EXPECT_EQ(FileCount(), 1);

    // With no file there yet, WriteAtomically creates one.
    EXPECT_TRUE(FileOps::WriteAtomically(Path("nový.kzn").c_str(), "created"));
    EXPECT_EQ(Get(Path("nový.kzn")), "created");
}

// A scratch file left to the system's cache is replaced as any file: whole, in one step, with the
// mode of the file it replaces, and no temporary left beside it.
TEST_F(FileTest, AFileLeftToTheCacheIsReplacedAsAnyFile)
{
    const std::string path = Path("scratch.xls");
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    int error = 0;
    // Leaving the data to the system's cache changes nothing else. The content arrives whole, the
    // replaced file's mode 0640 is carried over, and the folder still holds one file.
    EXPECT_TRUE(FileOps::WriteAtomically(path.c_str(), "nový obsah", &error, FileOps::Sync::CacheOnly)) << error;
    EXPECT_EQ(Get(path), "nový obsah");
    struct stat status{};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileTest, ArchiveRoundTrip)
{
    const std::string path = Path("grid.dat");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Declared after the file, the archive is destroyed first, so it is done with the file
        // before the file closes at the end of the scope.
        CArchive ar(&f, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        ar << LONG(-5) << 2.5 << CString("Místnost");
    }
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    LONG n = 0;
    double d = 0;
    CString s;
    ar >> n >> d >> s;
    EXPECT_EQ(n, -5);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(s, "Místnost");
    // A read past the last stored value throws, with endOfFile as the cause.
    EXPECT_EQ(ThrownCause([&] { ar >> n; }), CFileException::endOfFile);
}
} // namespace

#include "platform/core/SystemTime.h"

namespace
{
TEST(SystemTime, TicksTempFolder)
{
    const DWORD start = GetTickCount();
    Sleep(20);
    // The unsigned DWORD subtraction gives the right elapsed time even across a wrap of the tick
    // count.
    EXPECT_GE(GetTickCount() - start, 20u);
    char path[512];
    const DWORD length = GetTempPath(sizeof path, path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(path[length - 1], '/');
    EXPECT_TRUE(FileOps::IsDirectory(path));
    // Given a buffer too small, GetTempPath returns the size it needs including the terminator,
    // one more than the length it returns on success.
    EXPECT_EQ(GetTempPath(1, path), length + 1);
}
} // namespace

TEST_F(FileTest, AtomicSaveThroughLinksWritesTheFileTheyLeadTo)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links; // link name, what it points to
        const char* savedAs;
    } cases[] = {
        {"absolute link", {{"odkaz.kzn", nullptr}}, "odkaz.kzn"},
        {"relative link", {{"odkaz.kzn", "projekt.kzn"}}, "odkaz.kzn"},
        {"link to a link", {{"druhý.kzn", "projekt.kzn"}, {"odkaz.kzn", "druhý.kzn"}}, "odkaz.kzn"},
    };
    for (const auto& c : cases)
    {
        const std::string real = Path("projekt.kzn");
        Put(real, "staré");
        // A null target makes the link point to the real file's absolute path. The other targets
        // are relative names in the same folder.
        for (const auto& [name, target] : c.links)
            ASSERT_EQ(::symlink(target ? target : real.c_str(), Path(name).c_str()), 0) << c.what;
        int error = -1;
        // Saving through a link must replace the file it leads to, not the link itself. So every
        // link stays a link while the real file gets the new content.
        EXPECT_TRUE(FileOps::WriteAtomically(Path(c.savedAs).c_str(), "nové", &error)) << c.what << ": " << error;
        EXPECT_EQ(Get(real), "nové") << c.what;
        for (const auto& [name, target] : c.links)
        {
            struct stat st;
            EXPECT_TRUE(::lstat(Path(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << c.what << ": " << name;
            ::unlink(Path(name).c_str());
        }
        // Once the links are unlinked, only projekt.kzn should remain. System also lists entries
        // such as broken links, so a leftover temporary or link would show in the count.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1) << c.what;
    }
}
