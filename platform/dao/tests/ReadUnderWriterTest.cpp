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
#include "testing/OtherProgram.h"
#include "testing/VersionsSeen.h"
#include "testing/WholeSecondStamps.h"
#include "testing/WholeSecondVolume.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
