// Whether a file is still the one read: by its stamp where the stamp proves it, else by its
// content (its digest, or the bytes themselves where the snapshot keeps them). A stamp taken within the file system's time granularity of the file's last change
// proves nothing, so a change within that tick that keeps the stamp is still seen.
#include "platform/core/FileSnapshot.h"
#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"
#include "testing/WholeSecondStamps.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

TEST(FileSnapshot, TellsTheFileReadFromAChangedOne)
{
    struct Case
    {
        const char* what;
        bool wholeSeconds;
        std::function<void(const std::string& path)> change;
        bool stillMatches;
    };
    const Case cases[] = {
        {"left alone", false, [](const std::string&) {}, true},
        {"its mode changed", false, [](const std::string& path) { ::chmod(path.c_str(), 0444); }, true},
        {"rewritten with the same bytes", false, [](const std::string& path) { Write(path, "pokoj01"); }, true},
        {"rewritten at the same size", false, [](const std::string& path) { Write(path, "pokoj02"); }, false},
        {"rewritten longer, the same bytes first", false, [](const std::string& path) { Write(path, "pokoj01a"); },
         false},
        {"rewritten at the same size within the second, whole-second stamps", true,
         [](const std::string& path) { Write(path, "pokoj02"); }, false},
        {"replaced by a rename", false,
         [](const std::string& path) {
             Write(path + ".novy", "pokoj01 a víc");
             std::rename((path + ".novy").c_str(), path.c_str());
         },
         false},
        {"removed", false, [](const std::string& path) { std::remove(path.c_str()); }, false},
    };
    QTemporaryDir dir;
    int file = 0;
    for (const Case& c : cases)
    {
        const std::string path = dir.filePath(QString::number(++file)).toStdString();
        std::unique_ptr<WholeSecondStamps> wholeSeconds;
        if (c.wholeSeconds)
        {
            wholeSeconds = std::make_unique<WholeSecondStamps>();
            WholeSecondStamps::AtTheStartOfASecond();
        }
        Write(path, "pokoj01");
        FileSnapshot snapshot = FileSnapshot::Take(path);
        ASSERT_TRUE(snapshot.HasFile()) << c.what;
        // A file this process wrote is taken without reading it again; a change is told alike.
        // Such files stay until the process ends: a later test's file given the same inode would
        // be taken for the version written here.
        static QTemporaryDir writtenDir;
        const std::string here = writtenDir.filePath(QString::number(file)).toStdString();
        ASSERT_TRUE(FileOps::WriteAtomically(here.c_str(), "pokoj01")) << c.what;
        FileSnapshot writtenHere = FileSnapshot::Take(here);
        ASSERT_TRUE(writtenHere.HasFile()) << c.what;
        const std::int64_t takenAt = FileSnapshot::Now();
        const std::string written = "pokoj01";
        FileSnapshot kept(FileOps::StampOf(path.c_str()), takenAt,
                          std::make_shared<const std::vector<std::uint8_t>>(written.begin(), written.end()));
        c.change(path);
        c.change(here);
        EXPECT_EQ(snapshot.StillMatches(path), c.stillMatches) << c.what;
        EXPECT_EQ(kept.StillMatches(path), c.stillMatches) << c.what << ", the content kept";
        EXPECT_EQ(writtenHere.StillMatches(here), c.stillMatches) << c.what << ", written by this process";
    }
}

// A file that was not there is still the one read while there is none.
TEST(FileSnapshot, OfNoFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("zadny").toStdString();
    FileSnapshot none = FileSnapshot::Take(path);
    EXPECT_FALSE(none.HasFile());
    EXPECT_TRUE(none.StillMatches(path));
    Write(path, "nový");
    EXPECT_FALSE(none.StillMatches(path));
}

// A stamp older than the read by more than the granularity proves the file unchanged; one as
// young as the read does not.
TEST(FileSnapshot, OnlyASettledStampProvesNothingChanged)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("soubor").toStdString();
    Write(path, "obsah");
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(path.c_str());
    ASSERT_TRUE(stamp);
    const std::int64_t changed = std::max(stamp->modifiedNs, stamp->changedNs);
    const FileSnapshot young(stamp, changed + 1000000, "obsah", 5);
    const FileSnapshot settled(stamp, changed + 3000000000, "obsah", 5);
    EXPECT_FALSE(young.StampProvesUnchanged(stamp));
    EXPECT_TRUE(settled.StampProvesUnchanged(stamp));
    FileOps::Stamp touched = *stamp;
    touched.modifiedNs += 1;
    EXPECT_FALSE(settled.StampProvesUnchanged(touched));
}

// Another user who may write the folder renames a FIFO over the file read: the check tells a
// changed file at once and waits for no writer, whichever way the snapshot keeps the content.
TEST(FileSnapshot, AFifoPutInPlaceOfTheFileIsAChangeAndHoldsNothingUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0777), 0);
    const std::string path = dir.filePath("katalog.xls").toStdString();
    const std::string fifo = dir.filePath(".roura").toStdString();
    Write(path, "pokoj01");
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'p', 'o', 'k', 'o', 'j', '0', '1'});
    const struct
    {
        const char* what;
        std::function<FileSnapshot()> take;
    } ways[] = {
        {"digest", [&] { return FileSnapshot::Take(path); }},
        {"bytes", [&] { return FileSnapshot(FileOps::StampOf(path.c_str()), FileSnapshot::Now(), bytes); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        Write(path, "pokoj01");
        FileSnapshot snapshot = way.take();
        ASSERT_TRUE(AnotherUser::Run([&] { return ::mkfifo(fifo.c_str(), 0666) == 0 && ::rename(fifo.c_str(), path.c_str()) == 0; }));
        EXPECT_TRUE(BoundedChild::Succeeds([&] { return !snapshot.StillMatches(path); }))
            << "the check waited or saw no change";
        ::unlink(path.c_str());
    }
}
