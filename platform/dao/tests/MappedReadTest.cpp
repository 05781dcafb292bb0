// A workbook file is read in place from a read-only mapping of it. These tests hold the mapped
// read to the read of the file's bytes copied into memory: the same workbook, or the same error,
// for the test workbooks, a large one and damaged ones; and a file cut short while mapped.
#include "platform/dao/MappedFile.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <algorithm>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace workbook;

namespace
{

// What a read gave: the bytes the workbook writes back as (every sheet, cell, name and the date
// system), or the text of the error it met.
std::string Outcome(const std::function<Workbook()>& read)
{
    try
    {
        const std::vector<std::uint8_t> bytes = WorkbookToBytes(read());
        return std::string("workbook ") + std::string(bytes.begin(), bytes.end());
    }
    catch (const WorkbookError& error)
    {
        return std::string("error ") + error.what();
    }
}

std::string MappedOutcome(const std::string& path)
{
    return Outcome([&] { return ReadWorkbook(path); });
}

// Whether the bytes read as a workbook.
bool AWorkbook(const std::vector<std::uint8_t>& bytes)
{
    try
    {
        ReadWorkbookFromBytes(bytes.data(), bytes.size());
        return true;
    }
    catch (const WorkbookError&)
    {
        return false;
    }
}

// Read as the program reads the bytes of a workbook it cannot map.
std::string CopiedOutcome(const std::string& path)
{
    return Outcome(
        [&]
        {
            const std::vector<std::uint8_t> bytes = ReadFileVersion(path, AWorkbook).bytes;
            return ReadWorkbookFromBytes(bytes.data(), bytes.size());
        });
}

// A workbook of several megabytes: its file is given back to the system in many steps.
Workbook LargeBook()
{
    Workbook book;
    for (int s = 0; s < 3; ++s)
    {
        Worksheet& sheet = book.AddSheet("List" + std::to_string(s + 1));
        for (int r = 0; r < 40000; ++r)
        {
            sheet.SetText(r, 0, "místnost " + std::to_string(s * 40000 + r));
            sheet.SetNumber(r, 1, r * 0.5);
            sheet.SetNumber(r, 2, 44000 + r % 400, NumberFormatKind::Date);
            sheet.SetBoolean(r, 3, r % 3 == 0);
            sheet.SetText(r, 4, r % 2 ? "kuchyň" : "obývací pokoj");
        }
    }
    return book;
}

Workbook TwoSheetBook()
{
    Workbook book;
    Worksheet& sheet = book.AddSheet("Místnosti");
    sheet.SetText(0, 0, "Název");
    sheet.SetText(0, 1, "Plocha;2");
    for (int r = 1; r < 40; ++r)
    {
        sheet.SetText(r, 0, "pokoj " + std::to_string(r));
        sheet.SetNumber(r, 1, r * 1.25, r % 5 ? NumberFormatKind::General : NumberFormatKind::Currency);
    }
    book.AddSheet("Prázdný");
    return book;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}

QStringList WorkbooksIn(const QString& folder)
{
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.xls", "*.kzn"}, QDir::Files))
        paths << file.absoluteFilePath();
    return paths;
}

} // namespace

TEST(MappedRead, GivesWhatTheCopiedBytesGive)
{
    QTemporaryDir dir;
    const std::string large = dir.filePath("large.xls").toStdString();
    WriteWorkbook(LargeBook(), large);
    ASSERT_GT(QFileInfo(QString::fromStdString(large)).size(), 4 << 20);
    const std::string empty = dir.filePath("empty.xls").toStdString();
    WriteBytes(empty, {});
    // Long empty: no copy that emptied it is still under way.
    const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, empty.c_str(), past, 0), 0);
    QStringList paths = {QString::fromStdString(large), QString::fromStdString(empty)};
    paths << WorkbooksIn(KALVENROD_TEST_DATA_DIR "/data") << WorkbooksIn(KALVENROD_SOURCE_DIR "/platform/dao/fuzz/corpus")
          << WorkbooksIn(KALVENROD_BIN_DIR);
    for (const QString& path : paths)
        EXPECT_EQ(MappedOutcome(path.toStdString()), CopiedOutcome(path.toStdString())) << path.toStdString();
    EXPECT_EQ(MappedOutcome(large).rfind("workbook ", 0), 0u);
    EXPECT_EQ(MappedOutcome(empty).rfind("error ", 0), 0u);
}

// Any file cut short or with bytes changed reads mapped as it reads copied: the same workbook
// or the same error, never a crash.
RC_GTEST_PROP(MappedRead, ADamagedFileReadsAsItsCopiedBytes, ())
{
    static const std::vector<std::uint8_t> good = WorkbookToBytes(TwoSheetBook());
    std::vector<std::uint8_t> bytes = good;
    bytes.resize(*rc::gen::inRange<std::size_t>(1, good.size() + 1));
    const auto changes = *rc::gen::container<std::vector<std::pair<std::size_t, std::uint8_t>>>(
        rc::gen::pair(rc::gen::inRange<std::size_t>(0, bytes.size()), rc::gen::arbitrary<std::uint8_t>()));
    for (const auto& [at, value] : changes)
        bytes[at] = value;
    QTemporaryDir dir;
    const std::string path = dir.filePath("damaged.xls").toStdString();
    WriteBytes(path, bytes);
    // Dated ahead of the clock, where no write in place could have put it: the read takes the
    // file at once instead of waiting for its young stamp to settle.
    const timespec ahead[2] = {{::time(nullptr) + 86400, 0}, {::time(nullptr) + 86400, 0}};
    RC_ASSERT(::utimensat(AT_FDCWD, path.c_str(), ahead, 0) == 0);
    RC_ASSERT(MappedOutcome(path) == CopiedOutcome(path));
}

namespace
{
// A file of pages pages of the byte 0xAB, open for reading and writing.
int FileOfPages(const std::string& path, long pages)
{
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    const std::vector<std::uint8_t> page(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), 0xAB);
    for (long i = 0; i < pages; ++i)
        if (::write(descriptor, page.data(), page.size()) != static_cast<ssize_t>(page.size()))
            return -1;
    return descriptor;
}
} // namespace

// Another program cuts the file short while it is mapped: the bytes beyond its new end read as
// zeros instead of ending the program, and the mapping says the file shrank.
TEST(MappedRead, AFileCutShortReadsAsZerosBeyondItsEnd)
{
    QTemporaryDir dir;
    const long page = ::sysconf(_SC_PAGESIZE);
    const int descriptor = FileOfPages(dir.filePath("cut.bin").toStdString(), 4);
    ASSERT_GE(descriptor, 0);
    const std::unique_ptr<MappedFile> mapped = MappedFile::Map(descriptor);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->Size(), std::size_t(4 * page));
    EXPECT_EQ(mapped->Data()[page], 0xAB);
    EXPECT_FALSE(mapped->Faulted());
    ASSERT_EQ(::ftruncate(descriptor, page), 0);
    EXPECT_EQ(mapped->Data()[page - 1], 0xAB);
    EXPECT_EQ(mapped->Data()[2 * page], 0);
    EXPECT_EQ(mapped->Data()[4 * page - 1], 0);
    EXPECT_TRUE(mapped->Faulted());
    ::close(descriptor);
}

// The pages given back read again from the file.
TEST(MappedRead, PagesGivenBackReadAgainFromTheFile)
{
    QTemporaryDir dir;
    const long page = ::sysconf(_SC_PAGESIZE);
    const int descriptor = FileOfPages(dir.filePath("back.bin").toStdString(), 3);
    const std::unique_ptr<MappedFile> mapped = MappedFile::Map(descriptor);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->Data()[0], 0xAB);
    mapped->GiveBackBefore(2 * page + 7);
    EXPECT_EQ(mapped->Data()[0], 0xAB);
    EXPECT_EQ(mapped->Data()[3 * page - 1], 0xAB);
    ::close(descriptor);
}

// What cannot be mapped is read as a stream.
TEST(MappedRead, OnlyARegularFileWithBytesIsMapped)
{
    QTemporaryDir dir;
    const int empty = FileOfPages(dir.filePath("empty.bin").toStdString(), 0);
    EXPECT_FALSE(MappedFile::Map(empty));
    ::close(empty);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_FALSE(MappedFile::Map(pipe[0]));
    ::close(pipe[0]);
    ::close(pipe[1]);
    EXPECT_FALSE(MappedFile::Map(-1));
}

namespace
{
// Whether a process ended by a bus error: killed by the signal, or, in a build with the address
// sanitizer, ended by the sanitizer's report of it.
bool EndedByBusError(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return true;
#endif
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
}
} // namespace

// A fault in memory that is not a mapped workbook file still ends the program as it would
// without the mapping's guard.
TEST(MappedReadDeathTest, AFaultElsewhereStillEndsTheProgram)
{
    QTemporaryDir dir;
    const long page = ::sysconf(_SC_PAGESIZE);
    const int guarded = FileOfPages(dir.filePath("guarded.bin").toStdString(), 1);
    const std::unique_ptr<MappedFile> mapped = MappedFile::Map(guarded);
    ASSERT_TRUE(mapped);
    const int other = FileOfPages(dir.filePath("other.bin").toStdString(), 2);
    void* raw = ::mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE, other, 0);
    ASSERT_NE(raw, MAP_FAILED);
    ASSERT_EQ(::ftruncate(other, 0), 0);
    const volatile std::uint8_t* bytes = static_cast<const std::uint8_t*>(raw);
    EXPECT_EXIT((void)bytes[page], EndedByBusError, "");
    ::munmap(raw, 2 * page);
    ::close(other);
    ::close(guarded);
}

// A bus-error signal that no fault raised (sent with kill) does what it does without the guard,
// and the guard stays: a file cut short afterwards still reads as zeros.
TEST(MappedReadDeathTest, ASentBusErrorIsPassedOnAndLeavesTheGuard)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const std::string path = dir.filePath("sent.bin").toStdString();
    const long page = ::sysconf(_SC_PAGESIZE);
    // The signal sent; then, when told to, the file cut short and read beyond its new end: exits
    // with 0 when the read gave zeros and the mapping tells that a page could not be read.
    const auto send = [&](bool thenCut)
    {
        const int descriptor = FileOfPages(path, 3);
        const std::unique_ptr<MappedFile> mapped = MappedFile::Map(descriptor);
        if (!mapped)
            ::_exit(2);
        ::kill(::getpid(), SIGBUS);
        if (!thenCut)
            ::_exit(5);
        if (::ftruncate(descriptor, page) != 0)
            ::_exit(3);
        const volatile std::uint8_t beyond = mapped->Data()[2 * page];
        ::_exit(beyond == 0 && mapped->Faulted() ? 0 : 4);
    };
    // Without a handler of its own the program ends, as the signal's default action does.
    EXPECT_EXIT(send(false), EndedByBusError, "");
    // A program that ignores the signal ignores the sent one, and its guard still works.
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGBUS, &ignore, &before);
    EXPECT_EXIT(send(true), ::testing::ExitedWithCode(0), "");
    ::sigaction(SIGBUS, &before, nullptr);
}

namespace
{
// The bytes of a file.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The bytes with every "pokoj" spelled "salon": the same workbook of other values, the same size.
std::vector<std::uint8_t> OtherValues(std::vector<std::uint8_t> bytes)
{
    const std::string from = "pokoj", to = "salon";
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
        at = std::copy(to.begin(), to.end(), at);
    return bytes;
}

// Another process writes bytes at the start of the file in place (it is neither replaced nor
// truncated), then ends.
void RewriteInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int descriptor = ::open(path.c_str(), O_WRONLY);
        const bool written = descriptor >= 0 && ::pwrite(descriptor, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Another process cuts the file to half its size.
void CutInHalf(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::truncate(path.c_str(), off_t(FileBytes(path).size() / 2)) == 0 ? 0 : 1);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
}

// The file's times of a day long past, so that any write now moves them.
void Backdate(const std::string& path)
{
    const timespec past[2] = {{1600000000, 123456789}, {1600000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
}
} // namespace

// Another program writes the file once while it is read: in place with the same size, in place
// and longer, or cut short. Whichever road the read takes (in place from memory, or copied), it
// gives no mix of old and new bytes: it reads the file again once the change has settled and
// gives what the file then holds, as a read of those bytes alone gives it (a file cut short is
// read again until it is no longer young, and then told damaged); what lies on disk is the other
// program's. The other program's change is made as the read begins, and the read's waits are
// its own: however long the machine takes over either, one change is read again.
TEST(ReadWhileAnotherProgramWrites, AFileChangedDuringTheReadIsReadAgain)
{
    const std::vector<std::uint8_t> original = WorkbookToBytes(TwoSheetBook());
    const std::vector<std::uint8_t> other = OtherValues(original);
    ASSERT_NE(other, original);
    std::vector<std::uint8_t> longer = other;
    longer.resize(longer.size() + 3 * 4096, 0);
    struct Change
    {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::vector<std::uint8_t> onDisk;
    };
    const Change changes[] = {
        {"the same size in place", [&](const std::string& path) { RewriteInPlace(path, other); }, other},
        {"longer in place", [&](const std::string& path) { RewriteInPlace(path, longer); }, longer},
        {"cut short", [&](const std::string& path) { CutInHalf(path); },
         std::vector<std::uint8_t>(original.begin(), original.begin() + std::ptrdiff_t(original.size() / 2))},
    };
    struct Road
    {
        const char* what;
        std::function<std::string(const std::string& path)> read;
    };
    const Road roads[] = {{"mapped", MappedOutcome}, {"copied", CopiedOutcome}};
    for (const Road& road : roads)
        for (const Change& change : changes)
        {
            SCOPED_TRACE(std::string(road.what) + ", " + change.what);
            QTemporaryDir dir;
            const std::string path = dir.filePath("dum.xls").toStdString();
            const std::string alone = dir.filePath("samotny.xls").toStdString();
            WriteBytes(alone, change.onDisk);
            Backdate(alone);
            WriteBytes(path, original);
            Backdate(path);
            EXPECT_EQ(road.read(path).rfind("workbook ", 0), 0u);
            int reads = 0;
            OnReadStartedForTests(
                [&](const std::string& read)
                {
                    if (read == path && reads++ == 0)
                        change.make(path);
                });
            const std::string outcome = road.read(path);
            OnReadStartedForTests({});
            std::string asAlone = road.read(alone);
            for (std::size_t at; (at = asAlone.find(alone)) != std::string::npos;)
                asAlone.replace(at, alone.size(), path);
            EXPECT_EQ(outcome, asAlone);
            // A file left as no workbook is read again until it is no longer young.
            if (asAlone.rfind("workbook ", 0) == 0)
            {
                EXPECT_EQ(reads, 2);
            }
            else
            {
                EXPECT_GT(reads, 2);
            }
            EXPECT_EQ(FileBytes(path), change.onDisk);
        }
}
