// A read gives one whole version of a file or none: it runs only while the file's contents are
// settled (a change of its mode or date alone waits for nothing), waits a young modification out
// unless what it read is the version this process wrote, runs again after a change however long
// the machine took, waits out a young file that is no whole one yet, and gives up on a file that
// keeps changing; a copy of such a file is not made.
#include "platform/core/ContentDigest.h"
#include "platform/core/FileSnapshot.h"
#include "platform/core/SteadyRead.h"
#include "testing/OtherProgram.h"
#include "testing/PausedCopy.h"
#include "testing/ReadWaits.h"
#include "testing/WholeSecondStamps.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Over the file's bytes, neither truncated nor replaced.
void WriteInPlace(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), ssize_t(text.size()));
    ::close(fd);
}

void Date(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string Content(int fd)
{
    std::string content(64, '\0');
    const ssize_t n = ::pread(fd, content.data(), content.size(), 0);
    content.resize(std::size_t(std::max<ssize_t>(n, 0)));
    return content;
}

void WrittenHere(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(FileOps::WriteAtomically(path.c_str(), text));
}

// The read of the file open at fd, counting its runs (during runs as each begins) and keeping
// what the last one read.
SteadyRead::Result ReadCounting(int fd, const std::function<void(int run)>& during, int& runs,
                                std::string& content)
{
    return SteadyRead::Run(
        fd,
        [&]
        {
            during(++runs);
            content = Content(fd);
            return true;
        },
        [&] { return ContentDigest::Of(content.data(), content.size()); });
}

void Chmod(const std::string& path, mode_t mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}
} // namespace

TEST(SteadyRead, GivesOneWholeVersionOrNone)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string& path)> before;
        // Runs as the read does its nth run (from 1), before it reads.
        std::function<void(const std::string& path, int run)> during;
        SteadyRead::Outcome outcome;
        const char* content;
        int runs; // 0: one or more
        bool waits;
    };
    const auto left = [](const std::string&, int) {};
    const Case cases[] = {
        {"settled and left alone (dated as a copy keeping its date dates it)",
         [](const std::string& path) { Date(path, 1600000000); }, left, SteadyRead::Outcome::Whole, "verze A",
         1, false},
        {"settled, its mode changed just now: read at once",
         [](const std::string& path)
         {
             Date(path, 1600000000);
             Chmod(path, 0444);
             Chmod(path, 0644);
         },
         left, SteadyRead::Outcome::Whole, "verze A", 1, false},
        {"just written: read once its stamp has settled", [](const std::string&) {}, left,
         SteadyRead::Outcome::Whole, "verze A", 1, true},
        {"dated ahead of the clock", [](const std::string& path) { Date(path, ::time(nullptr) + 86400); },
         left, SteadyRead::Outcome::Whole, "verze A", 1, false},
        {"written in place under the first read: read again",
         [](const std::string& path) { Date(path, 1600000000); },
         [](const std::string& path, int run)
         {
             if (run == 1)
                 WriteInPlace(path, "verze B");
         },
         SteadyRead::Outcome::Whole, "verze B", 2, true},
        {"written in place under a first read that the machine held up past the time to give up: read "
         "again",
         [](const std::string& path) { Date(path, 1600000000); },
         [](const std::string& path, int run)
         {
             if (run != 1)
                 return;
             WriteInPlace(path, "verze B");
             std::this_thread::sleep_for(400ms);
         },
         SteadyRead::Outcome::Whole, "verze B", 2, false},
        {"written in place under every read: given up",
         [](const std::string& path) { Date(path, 1600000000); },
         [](const std::string& path, int run) { WriteInPlace(path, run % 2 ? "verze B" : "verze A"); },
         SteadyRead::Outcome::Changed, nullptr, 0, true},
        {"just written by this process: read at once",
         [](const std::string& path) { WrittenHere(path, "verze A"); }, left, SteadyRead::Outcome::Whole,
         "verze A", 1, false},
    };
    QTemporaryDir dir;
    int file = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = dir.filePath(QString::number(++file)).toStdString();
        Write(path, "verze A");
        c.before(path);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        int runs = 0;
        std::string content;
        const ReadWaits waits;
        const SteadyRead::Result result = ReadCounting(
            fd, [&](int run) { c.during(path, run); }, runs, content);
        ::close(fd);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.runs)
            EXPECT_EQ(runs, c.runs);
        else
            EXPECT_GE(runs, 1);
        EXPECT_EQ(waits.Count() > 0, c.waits) << waits.Count();
        if (c.content)
        {
            EXPECT_EQ(content, c.content);
            EXPECT_EQ(result.stamp, FileOps::StampOf(path.c_str()));
            // Only the version written here is taken before its contents settled.
            EXPECT_EQ(FileSnapshot::ContentSettled(result.stamp, result.takenAtNs),
                      std::string(c.what).find("this process") == std::string::npos);
        }
    }
}

// A file that another program's copy has emptied, or written only in part, and that does not
// read as a whole file of its kind while it is young is waited out as one still being written
// and read again: the copy's whole version is read once the copy has ended; a file that goes on
// changing is given up; one left so is taken as it is once it is no longer young (its reader
// then tells it damaged); a version this process wrote, or an old file, is taken at once.
TEST(SteadyRead, AYoungFileThatIsNoWholeOneIsWaitedOutAndReadAgain)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string& path)> before;
        // Runs as the nth wait of the read begins (from 1).
        std::function<void(const std::string& path, int wait)> onWait;
        SteadyRead::Outcome outcome;
        const char* content;
        bool waits;
    };
    const auto left = [](const std::string&, int) {};
    const auto copyEnds = [](const std::string& path, int wait)
    {
        if (wait == 1)
            Write(path, "verze B");
    };
    const Case cases[] = {
        {"caught empty by a copy that paused; the copy ends while the read waits",
         [](const std::string& path) { PausedCopy::Leave(path, ""); }, copyEnds, SteadyRead::Outcome::Whole,
         "verze B", true},
        {"caught half written by a copy that paused; the copy ends while the read waits",
         [](const std::string& path) { PausedCopy::Leave(path, "ver"); }, copyEnds,
         SteadyRead::Outcome::Whole, "verze B", true},
        {"emptied and half written again at every wait: given up",
         [](const std::string& path) { PausedCopy::Leave(path, ""); },
         [](const std::string& path, int wait) { Write(path, wait % 2 ? "ver" : ""); },
         SteadyRead::Outcome::Changed, nullptr, true},
        {"empty and left so: taken as it is once no longer young",
         [](const std::string& path) { PausedCopy::Leave(path, ""); }, left, SteadyRead::Outcome::Whole, "",
         true},
        {"empty, written so by this process: read at once",
         [](const std::string& path) { WrittenHere(path, ""); }, left, SteadyRead::Outcome::Whole, "", false},
        {"empty for long: looked at again once (a copy may have just emptied it), then taken as it is",
         [](const std::string& path)
         {
             Write(path, "");
             Date(path, 1600000000);
         },
         left, SteadyRead::Outcome::Whole, "", true},
        {"empty for long, emptied by a copy that had not yet moved its times: the copy read whole",
         [](const std::string& path)
         {
             Write(path, "");
             Date(path, 1600000000);
         },
         copyEnds, SteadyRead::Outcome::Whole, "verze B", true},
    };
    QTemporaryDir dir;
    int file = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = dir.filePath(QString::number(++file)).toStdString();
        c.before(path);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        std::string content;
        const ReadWaits waits([&](int n) { c.onWait(path, n); });
        const SteadyRead::Result result = SteadyRead::Run(
            fd,
            [&]
            {
                content = Content(fd);
                return true;
            },
            [&] { return ContentDigest::Of(content.data(), content.size()); },
            [&] { return content == "verze A" || content == "verze B"; });
        ::close(fd);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(waits.Count() > 0, c.waits) << waits.Count();
        if (c.content)
        {
            EXPECT_EQ(content, c.content);
        }
    }
}

// On a file system of whole seconds another program writes the file this process has just written
// in place, at the same size, within the second: the stamp stays that of the version written
// here, but what is read is not that version; the read waits for the stamp to settle and gives
// the other program's version.
TEST(SteadyRead, AVersionWrittenHereIsKnownByItsBytesNotItsStamp)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("soubor").toStdString();
    const WholeSecondStamps wholeSeconds;
    WholeSecondStamps::AtTheStartOfASecond();
    WrittenHere(path, "verze A");
    const std::optional<FileOps::Stamp> written = FileOps::StampOf(path.c_str());
    WriteInPlace(path, "verze B");
    ASSERT_EQ(FileOps::StampOf(path.c_str()), written);
    const int fd = ::open(path.c_str(), O_RDONLY);
    int runs = 0;
    std::string content;
    const SteadyRead::Result result = ReadCounting(
        fd, [](int) {}, runs, content);
    ::close(fd);
    EXPECT_EQ(result.outcome, SteadyRead::Outcome::Whole);
    EXPECT_EQ(content, "verze B");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(FileSnapshot::StampSettled(result.stamp, result.takenAtNs));
}

// A read that fails on a file that stays as it is is no change of the file.
TEST(SteadyRead, AFailedReadOfAnUnchangedFileFails)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("soubor").toStdString();
    Write(path, "verze A");
    Date(path, 1600000000);
    const int fd = ::open(path.c_str(), O_RDONLY);
    int runs = 0;
    EXPECT_EQ(SteadyRead::Run(fd, [&] { return ++runs < 0; }).outcome, SteadyRead::Outcome::Failed);
    EXPECT_EQ(runs, 1);
    ::close(fd);
}

// Another program writes the file in place without a pause: no copy of it is made, the error
// says why, and what the copy's name held stays.
TEST(SteadyRead, NoCopyIsMadeOfAFileThatKeepsChanging)
{
    QTemporaryDir dir;
    const std::string from = dir.filePath("zdroj.xls").toStdString();
    const std::string to = dir.filePath("kopie.xls").toStdString();
    const std::vector<std::uint8_t> a(20000, 'a'), b(20000, 'b');
    Write(from, std::string(a.begin(), a.end()));
    Write(to, "předchozí");
    OtherProgram::WriteSchedule schedule;
    schedule.split = a.size() / 2;
    schedule.burst = 600ms;
    schedule.quiet = 0ms;
    schedule.longestWrite = 1s;
    OtherProgram::Child writer(OtherProgram::WriteInPlace(from, {b, a}, schedule));
    int error = 0;
    EXPECT_FALSE(FileOps::CopyAtomically(from.c_str(), to.c_str(), &error));
    EXPECT_EQ(error, FileOps::ChangedWhileRead);
    EXPECT_TRUE(writer.Running());
    writer.Wait();
    std::ifstream kept(to, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "předchozí");
}

// What was written is known by its digest, taken as the bytes go out in pieces, and what a read
// gives by the digest of the bytes read in others: the same bytes give the same digest however
// they are cut, and a byte changed gives another.
RC_GTEST_PROP(ContentDigest, TheSameBytesGiveTheSameDigestHoweverCut, ())
{
    // None, a few, about one of the blocks it digests at a time, and across several.
    constexpr std::size_t kBlock = std::size_t(64) << 10;
    const std::size_t size = *rc::gen::oneOf(rc::gen::inRange<std::size_t>(0, 16),
                                             rc::gen::inRange<std::size_t>(kBlock - 8, kBlock + 8),
                                             rc::gen::inRange<std::size_t>(2 * kBlock, 5 * kBlock));
    std::string bytes(size, '\0');
    std::mt19937 random(*rc::gen::arbitrary<std::uint32_t>());
    for (char& byte : bytes)
        byte = char(random());
    auto cuts =
        *rc::gen::container<std::vector<std::size_t>>(rc::gen::inRange<std::size_t>(0, bytes.size() + 1));
    std::sort(cuts.begin(), cuts.end());
    ContentDigest pieces;
    std::size_t at = 0;
    for (const std::size_t cut : cuts)
    {
        pieces.Add(bytes.data() + at, cut - at);
        at = cut;
    }
    pieces.Add(bytes.data() + at, bytes.size() - at);
    RC_ASSERT(pieces.Value() == ContentDigest::Of(bytes.data(), bytes.size()));
    if (!bytes.empty())
    {
        std::string changed = bytes;
        changed[*rc::gen::inRange<std::size_t>(0, bytes.size())] ^= char(1 + *rc::gen::inRange(0, 255));
        RC_ASSERT(ContentDigest::Of(changed.data(), changed.size()) !=
                  ContentDigest::Of(bytes.data(), bytes.size()));
    }
}
