// Another program writes a workbook in place, one version after another, each in two writes a
// pause apart, so that reads begin while a version's write is under way; this one reads it all
// the while, by every road that reads a workbook from disk. Each read gives one whole version,
// its rooms all those of version A or all those of version B as the versions were made, or
// refuses the file as one that changed while it was read. On a file system with fine times, with
// whole-second stamps, and on a real file system of whole seconds where the machine lets a test
// mount one. Beside a program that only reads the file, no read is refused.
#include "platform/core/FileOps.h"
#include "platform/dao/JetDatabase.h"
#include "platform/dao/JetError.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"
#include "platform/core/SteadyRead.h"
#include "testing/OtherProgram.h"
#include "testing/ReadWaits.h"
#include "testing/VersionsSeen.h"
#include "testing/WholeSecondStamps.h"
#include "testing/WholeSecondVolume.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using VersionsSeen::Seen;

namespace
{
constexpr int kRooms = 120;
const std::string kSheet = "Místnosti";

std::vector<std::string> Rooms(const char* word)
{
    std::vector<std::string> rooms;
    for (int r = 0; r < kRooms; ++r)
    {
        char room[32];
        std::snprintf(room, sizeof room, "%s %03d", word, r);
        rooms.push_back(room);
    }
    return rooms;
}

// The two versions of the file: the same workbook of other rooms, at the same size.
struct Versions
{
    std::vector<std::string> roomsA = Rooms("pokoj"), roomsB = Rooms("salon");
    std::vector<std::uint8_t> a, b;

    Versions()
    {
        workbook::Workbook book;
        auto& sheet = book.AddSheet(kSheet);
        sheet.SetText(0, 0, "Název");
        sheet.SetText(0, 1, "Plocha;2");
        for (int r = 0; r < kRooms; ++r)
        {
            sheet.SetText(r + 1, 0, roomsA[std::size_t(r)]);
            sheet.SetNumber(r + 1, 1, 10.0 + r);
        }
        a = workbook::WorkbookToBytes(book);
        b = VersionsSeen::Respelled(a, "pokoj", "salon");
    }
    Seen OfBytes(const std::vector<std::uint8_t>& bytes) const
    {
        return VersionsSeen::VersionOf(bytes, a, b);
    }
    Seen OfRooms(const std::vector<std::string>& rooms) const
    {
        return VersionsSeen::VersionOf(rooms, roomsA, roomsB);
    }
};

bool SaysChanged(const std::string& text)
{
    return text.find("se během čtení změnil") != std::string::npos;
}

// The roads that read a workbook from disk, each giving what it saw of the file at path.
struct Road
{
    const char* name;
    std::function<Seen(const Versions& versions, const std::string& path, const std::string& copy)> read;
};

const Road kRoads[] = {
    {"sešit čtený na místě",
     [](const Versions& versions, const std::string& path, const std::string&)
     {
         try
         {
             const workbook::Workbook book = workbook::ReadWorkbook(path);
             std::vector<std::string> rooms;
             for (int r = 1; r <= kRooms; ++r)
                 rooms.emplace_back(book.Sheet(0).TextAt(r, 0));
             return versions.OfRooms(rooms);
         }
         catch (const workbook::WorkbookError& error)
         {
             return SaysChanged(error.what()) ? Seen::Refused : Seen::Other;
         }
     }},
    {"bajty souboru",
     [](const Versions& versions, const std::string& path, const std::string&)
     {
         try
         {
             return versions.OfBytes(workbook::ReadFileVersion(path).bytes);
         }
         catch (const workbook::WorkbookError& error)
         {
             return SaysChanged(error.what()) ? Seen::Refused : Seen::Other;
         }
     }},
    {"databáze",
     [](const Versions& versions, const std::string& path, const std::string&)
     {
         try
         {
             const auto db = jet::OpenDatabase(path, "Excel 8.0", true, false);
             const auto rows = db->Open("SELECT * FROM [" + kSheet + "$]");
             std::vector<std::string> rooms;
             for (int r = 0; r < rows->Count(); ++r)
                 rooms.push_back(rows->Get(r, 0).text);
             db->Close();
             return versions.OfRooms(rooms);
         }
         catch (const jet::JetError& error)
         {
             return SaysChanged(error.what()) ? Seen::Refused : Seen::Other;
         }
     }},
    {"kopie",
     [](const Versions& versions, const std::string& path, const std::string& copy)
     {
         int error = 0;
         if (FileOps::CopyAtomically(path.c_str(), copy.c_str(), &error))
             return versions.OfBytes(VersionsSeen::FileBytes(copy));
         return error == FileOps::ChangedWhileRead ? Seen::Refused : Seen::Other;
     }},
};

// Reads the file by the next road in turn.
class EveryRoad
{
public:
    EveryRoad(const Versions& versions, std::string path) : m_versions(versions), m_path(std::move(path)) {}
    void operator()(VersionsSeen::Tally& tally)
    {
        const Road& road = kRoads[m_next++ % std::size(kRoads)];
        tally.Add(road.name, road.read(m_versions, m_path, m_copy.filePath("kopie.xls").toStdString()));
    }

private:
    const Versions& m_versions;
    std::string m_path;
    QTemporaryDir m_copy;
    std::size_t m_next = 0;
};
} // namespace

TEST(ReadUnderAnotherProgram, EachReadIsOneWholeVersionOrRefused)
{
    const Versions versions;
    ASSERT_NE(versions.a, versions.b);
    QTemporaryDir dir;
    const std::string path = dir.filePath("dum.xls").toStdString();
    EveryRoad read(versions, path);
    VersionsSeen::ExpectOneWholeVersionEachBesideOthers(path, versions.a, versions.b, std::ref(read));
}

// As memory sticks (FAT) and many network shares keep them.
TEST(ReadUnderAnotherProgram, OnAFileSystemOfWholeSecondsEachReadIsOneWholeVersionOrRefused)
{
    const WholeSecondVolume volume;
    if (volume.Folder().empty())
        GTEST_SKIP() << volume.WhyNot();
    SCOPED_TRACE(volume.Kind());
    const Versions versions;
    const std::string path = volume.Folder() + "/dum.xls";
    EveryRoad read(versions, path);
    VersionsSeen::ExpectOneWholeVersionEachBesideOthers(path, versions.a, versions.b, std::ref(read), true);
}

namespace
{
// How another program's copy of version B over the file stands as a read finds it.
enum class Copy
{
    // cp: the file emptied, its old times not yet moved; then written anew.
    Emptied,
    // cp -p: the same, and then given its old times back.
    EmptiedKeepingTimes,
    // Written anew in place, half written as its old times still stand.
    HalfWritten,
    // Written beside it and renamed over it.
    Renamed
};

void SetModified(const std::string& path, const timespec& when)
{
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec ModifiedOf(const std::string& path)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

void Overwrite(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), size), ssize_t(size));
    ::close(fd);
}

// The file at path is version A of the age given (its modification time that far back), and the
// copy of version B over it stands as copy says; the returned step ends the copy.
std::function<void()> CopyCaughtAtItsStart(const std::string& path, const Versions& versions, std::int64_t ageNs,
                                           Copy copy)
{
    VersionsSeen::MakeFileElsewhere(path, versions.a);
    if (ageNs > 0)
    {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t at = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - ageNs;
        SetModified(path, timespec{time_t(at / 1000000000), long(at % 1000000000)});
    }
    const timespec old = ModifiedOf(path);
    switch (copy)
    {
    case Copy::Emptied:
    case Copy::EmptiedKeepingTimes:
        Overwrite(path, versions.b, 0);
        SetModified(path, old);
        return [=, &versions]
        {
            Overwrite(path, versions.b, versions.b.size());
            if (copy == Copy::EmptiedKeepingTimes)
                SetModified(path, old);
        };
    case Copy::HalfWritten:
        Overwrite(path, versions.b, versions.b.size() / 2);
        SetModified(path, old);
        return [=, &versions] { Overwrite(path, versions.b, versions.b.size()); };
    case Copy::Renamed:
        VersionsSeen::MakeFileElsewhere(path + ".kopie", versions.b);
        return [=] { ASSERT_EQ(::rename((path + ".kopie").c_str(), path.c_str()), 0); };
    }
    return {};
}
} // namespace

// Another program copies version B over the workbook (cp, cp -p, a rewrite in place, a rename) and
// a read finds the copy at its start: the file emptied or half written while it still carries its
// old times, whatever its age (an hour old, settled a moment ago, just written). Each road reads
// the completed copy whole, the copy ending as the read looks at the file again; a rename gives
// either whole version. Nothing is refused as damaged.
TEST(ReadUnderAnotherProgram, ACopyCaughtAtItsStartIsReadWhole)
{
    const Versions versions;
    QTemporaryDir dir;
    const std::string path = dir.filePath("dum.xls").toStdString();
    const struct
    {
        const char* what;
        std::int64_t ns;
    } ages[] = {{"hodinu starý", 3600LL * 1000000000}, {"usazený před chvílí", 300000000}, {"právě zapsaný", 0}};
    const struct
    {
        const char* what;
        Copy copy;
    } copies[] = {{"cp", Copy::Emptied},
                  {"cp -p", Copy::EmptiedKeepingTimes},
                  {"přepis na místě", Copy::HalfWritten},
                  {"přejmenování", Copy::Renamed}};
    for (const auto& age : ages)
        for (const auto& copy : copies)
            for (const Road& road : kRoads)
            {
                // A road that reads bytes of any kind cannot tell a half-written workbook.
                const bool knowsWorkbooks = std::string(road.name) != "kopie" && std::string(road.name) != "bajty souboru";
                if (copy.copy == Copy::HalfWritten && !knowsWorkbooks)
                    continue;
                SCOPED_TRACE(std::string(age.what) + ", " + copy.what + ", " + road.name);
                const std::function<void()> finish = CopyCaughtAtItsStart(path, versions, age.ns, copy.copy);
                bool finished = false;
                const ReadWaits waits(
                    [&](int)
                    {
                        if (!std::exchange(finished, true))
                            finish();
                    });
                const Seen seen = road.read(versions, path, dir.filePath("kopie.xls").toStdString());
                if (copy.copy == Copy::Renamed)
                    EXPECT_TRUE(seen == Seen::VersionA || seen == Seen::VersionB) << VersionsSeen::NameOf(seen);
                else
                    EXPECT_EQ(VersionsSeen::NameOf(seen), VersionsSeen::NameOf(Seen::VersionB));
                if (!finished)
                    finish();
                ::unlink((path + ".kopie").c_str());
            }
}

// The waits of a read of the workbook at path (act(n) as the nth begins), and its refusal.
std::int64_t WaitsOfARead(const std::string& path, const std::function<void(int)>& act, std::string& refusal)
{
    std::int64_t waited = 0;
    int n = 0;
    SteadyRead::OnWaitForTests(
        [&](std::int64_t ns)
        {
            waited += ns;
            act(++n);
        });
    refusal.clear();
    try
    {
        workbook::ReadWorkbook(path);
    }
    catch (const workbook::WorkbookError& error)
    {
        refusal = error.what();
    }
    SteadyRead::OnWaitForTests({});
    return waited;
}

// A file that stays no workbook is refused as damaged after one look again (one settling time);
// one that another program keeps changing is refused as changed while it was read.
TEST(ReadUnderAnotherProgram, ANoWorkbookIsRefusedAfterOneLookAgain)
{
    QTemporaryDir dir;
    const std::string damaged = dir.filePath("poskozeny.xls").toStdString();
    VersionsSeen::MakeFileElsewhere(damaged, std::vector<std::uint8_t>(4096, 'x'));
    SetModified(damaged, timespec{1000000000, 0});
    std::string refusal;
    const std::int64_t waited = WaitsOfARead(damaged, [](int) {}, refusal);
    EXPECT_NE(refusal.find("poškozen"), std::string::npos) << refusal;
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 200000000);

    // Another program writes it anew at every look again.
    WaitsOfARead(
        damaged,
        [&](int n) { VersionsSeen::MakeFileElsewhere(damaged, std::vector<std::uint8_t>(4096, char('a' + n % 26))); },
        refusal);
    EXPECT_TRUE(SaysChanged(refusal)) << refusal;
}

// On a file system of whole seconds a damaged file written moments before is refused after about
// one settling time there (3 s of waits).
TEST(ReadUnderAnotherProgram, OnAFileSystemOfWholeSecondsAYoungNoWorkbookIsRefusedAfterOneSettlingTime)
{
    const WholeSecondVolume volume;
    if (volume.Folder().empty())
        GTEST_SKIP() << volume.WhyNot();
    SCOPED_TRACE(volume.Kind());
    const std::string young = volume.Folder() + "/poskozeny.xls";
    VersionsSeen::MakeFileElsewhere(young, std::vector<std::uint8_t>(4096, 'x'));
    std::string refusal;
    const std::int64_t waited = WaitsOfARead(young, [](int) {}, refusal);
    EXPECT_NE(refusal.find("poškozen"), std::string::npos) << refusal;
    EXPECT_LE(waited, 3500000000LL);
}
