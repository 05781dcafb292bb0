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

#include <fcntl.h>
#include <sys/mman.h>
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

std::string CopiedOutcome(const std::string& path)
{
    return Outcome(
        [&]
        {
            const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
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
    EXPECT_FALSE(mapped->Shrank());
    ASSERT_EQ(::ftruncate(descriptor, page), 0);
    EXPECT_EQ(mapped->Data()[page - 1], 0xAB);
    EXPECT_EQ(mapped->Data()[2 * page], 0);
    EXPECT_EQ(mapped->Data()[4 * page - 1], 0);
    EXPECT_TRUE(mapped->Shrank());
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
    EXPECT_EXIT((void)bytes[page], ::testing::KilledBySignal(SIGBUS), "");
    ::munmap(raw, 2 * page);
    ::close(other);
    ::close(guarded);
}
