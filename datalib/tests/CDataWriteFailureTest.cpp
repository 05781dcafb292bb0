// Writes that cannot reach the file: the caller learns it from Flush and the error state,
// the file stays as it was, and a copy that fails leaves no half of itself behind.
#include "Fixtures.h"
#include "datalib/CData.h"
#include "testing/AnotherUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One way to make the file's place fail after the open object already holds an unsaved change,
// paired with the error code Flush must then report.
struct WriteFailure
{
    const char* name;
    // Breaks the place after the change was made; false when the machine cannot do it.
    std::function<bool(SmallFolder& place, const FixtureFolder& fixtures, const CString& path)> breakPlace;
    int errorCode;
};

// gtest calls this to print a parameter, so a failing case is shown by its name.
void PrintTo(const WriteFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

// Built once on first call and returned by reference, so ValuesIn and the name generator below use
// the same objects for the whole run.
const std::vector<WriteFailure>& WriteFailures()
{
    static const std::vector<WriteFailure> cases = {
        {"ReadOnlyFolder", [](SmallFolder& place, const FixtureFolder&, const CString&) { return place.MakeReadOnly(); },
         3043},
        {"ReplacedByAnotherProgram",
         [](SmallFolder&, const FixtureFolder& fixtures, const CString& path)
         {
             // Another workbook is copied beside the target under a second name and renamed over
             // it, so the path holds a different file in one step while data is still open.
             const CString theirs = fixtures.WorkbookWithEmptySheet("Jejich.xls");
             std::filesystem::copy_file(theirs.str(), path.str() + ".nový");
             std::filesystem::rename(path.str() + ".nový", path.str());
             return true;
         },
         3197},
        {"FullDisk",
         [](SmallFolder& place, const FixtureFolder&, const CString&)
         {
             // Filling needs the small mounted file system; without it the case returns false and
             // is skipped.
             if (!place.Mounted())
                 return false;
             place.Fill();
             return true;
         },
         3043},
    };
    return cases;
}

class FailedWrite : public testing::TestWithParam<WriteFailure>
{
};
} // namespace

TEST_P(FailedWrite, FlushGivesZeroAndKeepsTheFile)
{
    FixtureFolder fixtures;
    SmallFolder place;
    const CString path = place.Path("Projekt.xls");
    CData data;
    // OpenWithAChange uses ASSERTs, which only return from that helper; ASSERT_NO_FATAL_FAILURE
    // stops this test too.
    ASSERT_NO_FATAL_FAILURE(OpenWithAChange(fixtures, path, data));
    if (!GetParam().breakPlace(place, fixtures, path))
        GTEST_SKIP() << "this machine cannot make the place fail";
    // The bytes are taken after the place is broken, so in the replaced case they are the other
    // workbook, not the project.
    const std::string before = FileBytes(path);

    // The refused flush returns 0, and the file must keep these bytes both now and after Close, so
    // the change is not written later either.
    EXPECT_EQ(data.Flush(), 0);
    EXPECT_EQ(data.GetErrorCode(), GetParam().errorCode);
    EXPECT_FALSE(data.GetErrorText().IsEmpty());
    EXPECT_TRUE(FileBytes(path) == before) << FileBytes(path).size() << " bytes, before " << before.size();
    data.Close();
    EXPECT_TRUE(FileBytes(path) == before) << FileBytes(path).size() << " bytes, before " << before.size();
}

INSTANTIATE_TEST_SUITE_P(Places, FailedWrite, testing::ValuesIn(WriteFailures()),
                         [](const testing::TestParamInfo<WriteFailure>& info) { return info.param.name; });

TEST(Flush, WritesNowAndAFailedWriteWaitsForTheNext)
{
    FixtureFolder fixtures;
    SmallFolder place;
    if (!place.Mounted())
        GTEST_SKIP() << "this machine cannot mount a small file system";
    const CString path = place.Path("Projekt.xls");
    CData data;
    ASSERT_NO_FATAL_FAILURE(OpenWithAChange(fixtures, path, data));
    place.Fill();
    // With the disk full the flush fails; after Empty the same pending change is written by the
    // next Flush, which also leaves the error code at 0.
    EXPECT_EQ(data.Flush(), 0);
    place.Empty();
    EXPECT_EQ(data.Flush(), 1);
    EXPECT_EQ(data.GetErrorCode(), 0);

    // Another object finds the change in the file while the first is still open.
    const std::string written = FileBytes(path);
    // After a successful Flush the change is already on disk, so Close must leave the bytes
    // unchanged.
    data.Close();
    EXPECT_TRUE(FileBytes(path) == written);
    CData reader;
    CString text;
    // A separate CData then reads row 1's Poznámka back as "změna".
    ASSERT_TRUE(reader.Open(path, "Excel 8.0", 0, 1));
    ASSERT_TRUE(reader.OpenTable("SeznamM$", "", 0));
    EXPECT_TRUE(reader.GetStringValue("Poznámka", text, 1, -1, 0));
    EXPECT_EQ(text, "změna");
}

TEST(Flush, NeedsAnOpenDatabaseAndWritesADatabaseFile)
{
    FixtureFolder fixtures;
    CData data;
    // Flush with no database open returns 0.
    EXPECT_EQ(data.Flush(), 0);
    // A .mdb database created with an empty type string; Flush returns 1 there once a row is
    // added.
    ASSERT_TRUE(data.Create(fixtures.Path("Katalog.mdb"), ""));
    data.AddColBeforeCreateTable("Název", dbText, 50, -2);
    ASSERT_TRUE(data.CreateTable("Seznam"));
    ASSERT_TRUE(data.AddRow());
    ASSERT_TRUE(data.SetStringValue("Název", "Deska", -1, 0));
    EXPECT_EQ(data.Flush(), 1);
}

TEST(ErrorState, FindTellsNothingFoundFromAFailure)
{
    FixtureFolder fixtures;
    CData data;
    // Opening a missing file sets code 3024; ClearError then resets both the code and its text.
    EXPECT_FALSE(data.Open(fixtures.Path("Chybí.xls"), "Excel 8.0", 0, 0));
    EXPECT_EQ(data.GetErrorCode(), 3024);
    data.ClearError();
    EXPECT_EQ(data.GetErrorCode(), 0);
    EXPECT_TRUE(data.GetErrorText().IsEmpty());

    ASSERT_TRUE(data.Open(fixtures.ProjectWorkbook(), "Excel 8.0", 0, 0));
    // A query ending in WHERE fails to open with a non-zero code, and the next OpenTable on the
    // same sheet still succeeds.
    EXPECT_FALSE(data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE", 0));
    EXPECT_NE(data.GetErrorCode(), 0);
    ASSERT_TRUE(data.OpenTable("SeznamM$", "", 0));
    // A search that finds nothing is no failure.
    EXPECT_FALSE(data.Find(10, "[Číslo]='999'", 0));
    // The code stays 0 after a search with no match, which tells it apart from the failed
    // OpenTable above.
    EXPECT_EQ(data.GetErrorCode(), 0);
}

TEST(FailedCopy, LeavesAnExistingTargetAsItWas)
{
    FixtureFolder fixtures;
    const CString source = fixtures.ProjectWorkbook();
    // The target already holds the source's second sheet: the copy fails after the first.
    const CString target = fixtures.Path("Cíl.xls");
    {
        // make exists only in this block, so it is destroyed before the target's bytes are taken.
        CData make;
        ASSERT_TRUE(make.Create(target, "Excel 8.0"));
        make.AddColBeforeCreateTable("Název", dbText, 50, -2);
        ASSERT_TRUE(make.CreateTable("SeznamM"));
    }
    const std::string before = FileBytes(target);
    CData data;
    ASSERT_TRUE(data.Open(source, "Excel 8.0", 0, 0));
    // Checks the order the failure depends on: DataAkce$ comes first, so part of the copy is done
    // before the clash.
    ASSERT_EQ(data.m_aTableNames[0], "DataAkce$");
    // The failed copy returns 0 with code 3010, the target keeps its bytes and the source stays
    // open.
    EXPECT_EQ(data.Copy(target, -1), 0);
    EXPECT_EQ(data.GetErrorCode(), 3010);
    EXPECT_TRUE(FileBytes(target) == before);
    EXPECT_TRUE(data.IsOpen());
}

TEST(FailedCopy, LeavesNoTargetOnAFullDisk)
{
    FixtureFolder fixtures;
    SmallFolder place;
    if (!place.Mounted())
        GTEST_SKIP() << "this machine cannot mount a small file system";
    // The disk is filled once, before both passes, so each copy runs out of room while writing.
    place.Fill();
    for (const char* type : {"Excel 8.0", "Access"})
    {
        SCOPED_TRACE(type);
        CData data;
        if (CString(type) == "Access")
        {
            // The Access source is built in the fixture folder, off the full disk; 200 rows of 200
            // characters give the copy data to write.
            ASSERT_TRUE(data.Create(fixtures.Path("Katalog.mdb"), ""));
            data.AddColBeforeCreateTable("Název", dbText, 255, -2);
            ASSERT_TRUE(data.CreateTable("Seznam"));
            for (int r = 0; r < 200; ++r)
                ASSERT_TRUE(data.AddRow() && data.SetStringValue(0, CString(std::string(200, 'x')), -1));
            // Only the table is closed; the database stays open for Copy.
            data.CloseTable();
        }
        else
            ASSERT_TRUE(data.Open(fixtures.ProjectWorkbook(), type, 0, 0));
        const CString target = place.Path(CString(type) == "Access" ? "Kopie.mdb" : "Kopie.xls");
        // The copy must fail with a non-zero code and leave no file at the target.
        EXPECT_EQ(data.Copy(target, -1), 0);
        EXPECT_FALSE(std::filesystem::exists(target.str()));
        EXPECT_NE(data.GetErrorCode(), 0);
    }
}

// A copy to a new target that fails removes what it made and nothing else: what another user put
// at the names of the log files a database may leave beside it stays, a link as a link.
TEST(FailedCopy, LeavesWhatOthersPutBesideTheTarget)
{
    FixtureFolder fixtures;
    const std::string shared = fixtures.Path("sdílená").str();
    const std::string elsewhere = fixtures.Path("jinde.txt").str();
    // The fixture folder is made traversable and the shared folder writable by everyone; chmod
    // follows mkdir because mkdir's mode is reduced by the umask.
    ASSERT_EQ(::chmod(std::filesystem::path(shared).parent_path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    std::ofstream(elsewhere) << "jinde";
    const std::string target = shared + "/Kopie.xls";
    // Before the copy, another user puts a file at the target's -journal name and a link to
    // jinde.txt at its -wal name.
    ASSERT_TRUE(AnotherUser::Run(
        [&]
        {
            return bool(std::ofstream(target + "-journal") << "cizí") &&
                   ::symlink(elsewhere.c_str(), (target + "-wal").c_str()) == 0;
        }));
    CData data;
    ASSERT_TRUE(data.Open(fixtures.ProjectWorkbook(), "Excel 8.0", 0, 0));
    // The callback returns false, and the copy must then return 0.
    EXPECT_EQ(data.Copy(CString(target), {}, [](CData&) { return false; }), 0);
    struct stat st;
    EXPECT_NE(::lstat(target.c_str(), &st), 0);
    ASSERT_EQ(::lstat((target + "-journal").c_str(), &st), 0);
    // The journal keeps its owner: the other user when the test runs as root, otherwise the
    // effective user.
    EXPECT_EQ(st.st_uid, ::geteuid() == 0 ? AnotherUser::kUser : ::geteuid());
    ASSERT_EQ(::lstat((target + "-wal").c_str(), &st), 0);
    // lstat does not follow the link, so this confirms -wal is still a link; after Close the file
    // it points to must still read "jinde".
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    data.Close();
    std::ifstream in(elsewhere);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "jinde");
}
