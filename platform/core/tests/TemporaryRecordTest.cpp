// The record of the temporaries that saves made, beside other local users: a save trusts the
// record only when it and its folder are the user's alone, removes only a file of the exact name
// a save of the same file gives its temporary, through its folder and never through a link,
// is never held by what lies at the record's name, and keeps the record small.
#include "platform/core/FileOps.h"
#include "platform/core/PrivateFolder.h"
#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"
#include "testing/KilledSave.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Put(const std::string& path, const std::string& bytes)
{
    return bool(std::ofstream(path, std::ios::binary) << bytes);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// What lies at path: whether it is there, its owner, mode and bytes.
std::string StateOf(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " + Get(path);
}

// The record's line for a file that lies at path now, under the name entry.
std::string EntryFor(const std::string& path, const std::string& entry)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + entry + "\n";
}

// A saver's state folder (XDG_STATE_HOME), a catalogue in a folder that everybody may write, and
// a folder of the saver's own with a file that must outlive every save.
class Scene
{
public:
    Scene()
    {
        EXPECT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0);
        EXPECT_EQ(::mkdir(State().c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(Shared().c_str(), 0777), 0);
        EXPECT_EQ(::chmod(Shared().c_str(), 0777), 0);
        EXPECT_EQ(::mkdir(Mine().c_str(), 0700), 0);
        EXPECT_TRUE(Put(Catalogue(), "katalog"));
        EXPECT_TRUE(Put(Precious(), "vzácné"));
    }

    std::string State() const { return m_dir.filePath("stav").toStdString(); }
    std::string RecordFolder() const { return State() + "/kalvenrod"; }
    std::string Record() const { return RecordFolder() + "/temporaries"; }
    std::string Shared() const { return m_dir.filePath("sdílená").toStdString(); }
    std::string Mine() const { return m_dir.filePath("moje").toStdString(); }
    std::string Catalogue() const { return Shared() + "/katalog.xls"; }
    std::string Precious() const { return Mine() + "/precious.txt"; }
    // Another user's file in that user's own folder, and that user's link to the folder in the
    // shared folder; the file is named as a temporary of the catalogue would be.
    std::string Theirs() const { return m_dir.filePath("jeho").toStdString(); }
    std::string TheirLink() const { return Shared() + "/k-nemu"; }
    std::string TheirFile() const
    {
        const std::string path = Theirs() + "/.katalog.xls.AbCd12";
        EXPECT_EQ(::mkdir(Theirs().c_str(), 0777), 0);
        EXPECT_EQ(::chmod(Theirs().c_str(), 0777), 0);
        if (::geteuid() == 0)
            EXPECT_EQ(::chown(Theirs().c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
        EXPECT_TRUE(AnotherUser::Run(
            [&]
            {
                return Put(path, "jeho soubor") && ::chmod(path.c_str(), 0640) == 0 &&
                       ::symlink(Theirs().c_str(), TheirLink().c_str()) == 0;
            }));
        return path;
    }
    // A name in the shared folder that starts as a temporary of the catalogue does, and is none.
    std::string Forged() const { return Shared() + "/.katalog.xls.x"; }

    // A save of the catalogue in a child process that may take 10 s at most; true when it
    // finished and succeeded.
    bool SaveFinishes() const
    {
        return BoundedChild::Succeeds([&] { return FileOps::WriteAtomically(Catalogue().c_str(), "nový katalog"); });
    }

    // A save of the catalogue killed at a step; the path of its temporary.
    std::string KilledSave(FileOps::SaveStep at = FileOps::SaveStep::Written) const
    {
        return ::KilledSave::StoppedAt(at, [&] { FileOps::WriteAtomically(Catalogue().c_str(), "rozepsaný"); });
    }

    // The user's own record folder and record, with these modes.
    void OwnRecord(const std::string& text, mode_t folderMode, mode_t recordMode) const
    {
        ::mkdir(RecordFolder().c_str(), folderMode);
        EXPECT_EQ(::chmod(RecordFolder().c_str(), folderMode), 0);
        EXPECT_TRUE(Put(Record(), text));
        EXPECT_EQ(::chmod(Record().c_str(), recordMode), 0);
    }

    // Another user's link at the forged name, into the saver's folder.
    bool LinkIntoMine() const
    {
        return AnotherUser::Run([&] { return ::symlink(Mine().c_str(), Forged().c_str()) == 0; });
    }

    // The user's hidden file in the shared folder, named as a temporary of the catalogue would be.
    std::string LookAlike() const
    {
        const std::string path = Shared() + "/.katalog.xls.AbCd12";
        EXPECT_TRUE(Put(path, "vypadá jako dočasný"));
        return path;
    }

    // Another process of the user holds the record's lock until the scene ends.
    void HoldRecordLock()
    {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        ::mkdir(RecordFolder().c_str(), 0700);
        m_holder = ::fork();
        if (m_holder == 0)
        {
            const int lock = ::open((Record() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
            const char held = lock >= 0 && ::flock(lock, LOCK_EX) == 0 ? 'y' : 'n';
            (void)::write(pipe[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(pipe[1]);
        char held = 0;
        EXPECT_EQ(::read(pipe[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        ::close(pipe[0]);
    }

    // The names in the shared folder.
    std::vector<std::string> SharedNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Shared()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ~Scene()
    {
        if (m_holder > 0)
        {
            ::kill(m_holder, SIGKILL);
            ::waitpid(m_holder, nullptr, 0);
        }
    }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_state{"XDG_STATE_HOME", State().c_str()};
    pid_t m_holder = -1;
};

// Every step of a save, from the naming of its temporary in the record to the temporary given
// its mode.
const std::pair<FileOps::SaveStep, const char*> kSaveSteps[] = {
    {FileOps::SaveStep::Named, "named"},   {FileOps::SaveStep::Created, "created"},
    {FileOps::SaveStep::Made, "made"},     {FileOps::SaveStep::Written, "written"},
    {FileOps::SaveStep::Synced, "synced"}, {FileOps::SaveStep::ModeSet, "mode set"}};

constexpr uid_t kOther = AnotherUser::kUser;
constexpr gid_t kOtherGroup = AnotherUser::kGroup;
} // namespace

TEST(TemporaryRecord, AnEntryIsActedOnOnlyWhenTheRecordIsTheUsersAloneAndTheNameIsATemporarysExactly)
{
    // What another user did, or what lies in the record, and whether the save must remove the
    // file the record names.
    struct Case
    {
        const char* what;
        std::function<std::string(const Scene&)> prepare; // the path the record names
        bool removed;
    };
    const Case cases[] = {
        {"another user's state folder names a file behind that user's link",
         [](const Scene& s)
         {
             EXPECT_EQ(::chown(s.State().c_str(), kOther, kOtherGroup), 0);
             EXPECT_TRUE(s.LinkIntoMine());
             const std::string text = EntryFor(s.Precious(), s.Forged() + "/precious.txt");
             EXPECT_TRUE(AnotherUser::Run(
                 [&]
                 {
                     return ::mkdir(s.RecordFolder().c_str(), 0755) == 0 && Put(s.Record(), text) &&
                            ::chmod(s.Record().c_str(), 0644) == 0;
                 }));
             return s.Precious();
         },
         false},
        {"the user's own record names a file behind another user's link",
         [](const Scene& s)
         {
             EXPECT_TRUE(s.LinkIntoMine());
             s.OwnRecord(EntryFor(s.Precious(), s.Forged() + "/precious.txt"), 0700, 0600);
             return s.Precious();
         },
         false},
        {"the user's own record names another user's file in his folder through his link",
         [](const Scene& s)
         {
             const std::string path = s.TheirFile();
             s.OwnRecord(EntryFor(path, s.TheirLink() + "/.katalog.xls.AbCd12"), 0700, 0600);
             return path;
         },
         false},
        {"the user's own record names another user's file at the exact name of a temporary of the catalogue",
         [](const Scene& s)
         {
             const std::string path = s.Shared() + "/.katalog.xls.AbCd12";
             EXPECT_TRUE(AnotherUser::Run([&] { return Put(path, "jeho soubor") && ::chmod(path.c_str(), 0640) == 0; }));
             s.OwnRecord(EntryFor(path, path), 0700, 0600);
             return path;
         },
         // Run as the same user (not as root), the other user is the user himself.
         ::geteuid() != 0},
        {"a record that others may write names a look-alike",
         [](const Scene& s)
         {
             const std::string path = s.LookAlike();
             s.OwnRecord(EntryFor(path, path), 0700, 0666);
             return path;
         },
         false},
        {"a record in a folder that others may write names a look-alike",
         [](const Scene& s)
         {
             const std::string path = s.LookAlike();
             s.OwnRecord(EntryFor(path, path), 0777, 0600);
             return path;
         },
         false},
        {"another user's record names a look-alike",
         [](const Scene& s)
         {
             const std::string path = s.LookAlike();
             s.OwnRecord(EntryFor(path, path), 0755, 0600);
             EXPECT_EQ(::chown(s.Record().c_str(), kOther, kOtherGroup), 0);
             return path;
         },
         false},
        {"the user's own record names a killed save's temporary", [](const Scene& s) { return s.KilledSave(); },
         true},
        {"the user's own record, in the folder the group may write as older versions made it, names a killed "
         "save's temporary",
         [](const Scene& s)
         {
             const std::string path = s.KilledSave();
             EXPECT_EQ(::chmod(s.RecordFolder().c_str(), 0775), 0);
             return path;
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Scene scene;
        const std::string named = c.prepare(scene);
        ASSERT_FALSE(named.empty());
        ASSERT_TRUE(Exists(named));
        const std::string before = StateOf(named);
        EXPECT_TRUE(scene.SaveFinishes());
        EXPECT_EQ(Get(scene.Catalogue()), "nový katalog");
        EXPECT_EQ(Exists(named), !c.removed);
        if (!c.removed)
        {
            EXPECT_EQ(StateOf(named), before);
        }
        EXPECT_EQ(Get(scene.Precious()), "vzácné");
        struct stat folder{};
        if (c.removed && ::stat(scene.RecordFolder().c_str(), &folder) == 0)
            EXPECT_EQ(folder.st_mode & 07777, 0700u);
    }
}

TEST(TemporaryRecord, NothingAtTheRecordsNameHoldsASaveAndTheRecordStaysSmall)
{
    struct Case
    {
        const char* what;
        std::function<void(Scene&)> prepare;
    };
    const Case cases[] = {
        {"another process of the user holds the record's lock", [](Scene& s) { s.HoldRecordLock(); }},
        {"the user's own FIFO as the record",
         [](const Scene& s)
         {
             s.OwnRecord("", 0700, 0600);
             ::unlink(s.Record().c_str());
             EXPECT_EQ(::mkfifo(s.Record().c_str(), 0600), 0);
         }},
        {"the user's own FIFO as the record's lock",
         [](const Scene& s)
         {
             s.OwnRecord("", 0700, 0600);
             EXPECT_EQ(::mkfifo((s.Record() + ".lock").c_str(), 0600), 0);
         }},
        {"another user's FIFO as the record in that user's state folder",
         [](const Scene& s)
         {
             EXPECT_EQ(::chown(s.State().c_str(), kOther, kOtherGroup), 0);
             EXPECT_TRUE(AnotherUser::Run(
                 [&]
                 {
                     return ::mkdir(s.RecordFolder().c_str(), 0777) == 0 &&
                            ::chmod(s.RecordFolder().c_str(), 0777) == 0 &&
                            ::mkfifo(s.Record().c_str(), 0666) == 0 && ::chmod(s.Record().c_str(), 0666) == 0;
                 }));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.prepare(scene);
        EXPECT_TRUE(scene.SaveFinishes());
        EXPECT_EQ(Get(scene.Catalogue()), "nový katalog");
    }
}

// Entries of a killed save of another file stay until that file's next save, and so do those of
// a file system this process does not see; entries whose folder is gone, or whose file is gone
// from its file system, go, and the record never grows past its bound, whatever was there before.
TEST(TemporaryRecord, EntriesOfGoneFilesAreDroppedAndTheRecordIsBounded)
{
    const Scene scene;
    const std::string other = scene.Shared() + "/.jiný.xls.AbCd12";
    ASSERT_TRUE(Put(other, "zbytek jiného uložení"));
    const std::string removed = scene.Shared() + "/odebraná";
    ASSERT_TRUE(AnotherUser::Run([&] { return ::mkdir(removed.c_str(), 0755) == 0; }));
    // A killed save's temporary that the user removed since, and one on another file system
    // (a mount that this process does not see).
    struct stat shared{};
    ASSERT_EQ(::stat(scene.Shared().c_str(), &shared), 0);
    const std::string removedFile = scene.Shared() + "/.smazaný.xls.AbCd12";
    const std::string unseen = scene.Shared() + "/.nevidím.xls.AbCd12";
    std::string text;
    for (int i = 0; text.size() < 20u << 20; ++i)
        text += "1 " + std::to_string(i) + " " + removed + "/.výkres.xls.Ab" + std::to_string(100 + i % 900) + "\n";
    text += EntryFor(other, other) + std::to_string(shared.st_dev) + " 7 " + removedFile + "\n" +
            std::to_string(shared.st_dev + 1) + " 7 " + unseen + "\n";
    scene.OwnRecord(text, 0700, 0600);
    ASSERT_TRUE(AnotherUser::Run([&] { return ::rmdir(removed.c_str()) == 0; }));

    EXPECT_TRUE(scene.SaveFinishes());
    const std::string after = Get(scene.Record());
    EXPECT_LE(after.size(), std::size_t(1) << 20);
    // Entries that only fill the record, of files that are still there, give way as well.
    std::string full;
    for (int i = 0; full.size() < 4u << 20; ++i)
        full += EntryFor(other, other);
    scene.OwnRecord(full, 0700, 0600);
    EXPECT_TRUE(scene.SaveFinishes());
    EXPECT_LE(Get(scene.Record()).size(), std::size_t(1) << 20);
    EXPECT_EQ(after.find(removed), std::string::npos);
    EXPECT_NE(after.find(other), std::string::npos);
    EXPECT_EQ(after.find(removedFile), std::string::npos);
    EXPECT_NE(after.find(unseen), std::string::npos);
    EXPECT_TRUE(Exists(other));
}

// A save killed at any step, from the naming of its temporary in the record to the temporary
// given its mode: the next save of the file leaves nothing of it in the folder.
TEST(TemporaryRecord, NothingOfASaveKilledAtAnyStepOutlivesTheNextSave)
{
    for (const auto& [step, what] : kSaveSteps)
    {
        SCOPED_TRACE(what);
        const Scene scene;
        ASSERT_FALSE(scene.KilledSave(step).empty());
        EXPECT_EQ(Get(scene.Catalogue()), "katalog");
        EXPECT_TRUE(scene.SaveFinishes());
        EXPECT_EQ(scene.SharedNames(), std::vector<std::string>{"katalog.xls"});
        EXPECT_EQ(Get(scene.Catalogue()), "nový katalog");
    }
}

// A record past its bound keeps its newest entries: a killed save's entry, written last after a
// mebibyte of others, still has its temporary removed.
TEST(TemporaryRecord, ARecordPastItsBoundKeepsItsNewestEntries)
{
    const Scene scene;
    const std::string killed = scene.KilledSave();
    ASSERT_TRUE(Exists(killed));
    struct stat shared{};
    ASSERT_EQ(::stat(scene.Shared().c_str(), &shared), 0);
    // Entries of temporaries on a file system this process does not see: they stay.
    std::string older;
    for (int i = 0; older.size() < 2u << 20; ++i)
        older += std::to_string(shared.st_dev + 1) + " " + std::to_string(i + 1) + " " + scene.Shared() +
                 "/.nevidím.xls.Ab" + std::to_string(1000 + i % 9000) + "\n";
    const std::string newest = std::to_string(shared.st_dev + 1) + " 3 " + scene.Shared() + "/.poslední.xls.AbCd12\n";
    scene.OwnRecord(older + newest + Get(scene.Record()), 0700, 0600);

    EXPECT_TRUE(scene.SaveFinishes());
    EXPECT_FALSE(Exists(killed));
    EXPECT_EQ(Get(scene.Catalogue()), "nový katalog");
    const std::string after = Get(scene.Record());
    EXPECT_LE(after.size(), std::size_t(1) << 20);
    EXPECT_NE(after.find(newest), std::string::npos);
    EXPECT_EQ(after.find(killed), std::string::npos);
}

namespace
{
// The user's runtime folder, where the programs' private scratch folders lie, and the record,
// both the test's own; a save of a scratch workbook into a private folder stopped at a step.
class ScratchFolders : public ::testing::Test
{
protected:
    std::string Runtime() const { return m_runtime.path().toStdString(); }
    std::string Record() const { return m_state.path().toStdString() + "/kalvenrod/temporaries"; }
    bool Recorded(const std::string& path) const { return Get(Record()).find(" " + path + "\n") != std::string::npos; }

    // The save of "Dům$.xls" into a new private folder in a child process, which is killed
    // after the step; paused there instead, holding its temporary, when paused is given. The
    // path of its temporary.
    std::string SaveStoppedAt(FileOps::SaveStep at, pid_t* paused = nullptr) const
    {
        return KilledSave::StoppedAt(
            at,
            []
            {
                const PrivateFolder folder;
                FileOps::WriteAtomically(folder.Path("Dům$.xls").c_str(), "rozepsaný");
            },
            paused);
    }

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_state;
    ScopedEnvironment m_runtimeVariable{"XDG_RUNTIME_DIR", Runtime().c_str()};
    ScopedEnvironment m_stateVariable{"XDG_STATE_HOME", m_state.path().toUtf8().constData()};
};
} // namespace

// A save into a private scratch folder killed at any step leaves its temporary there, where no
// later save of the same name looks (each scratch folder is new). The next start removes it and
// its entry, and the folder it leaves empty; killed before its file was made, the save leaves
// only the entry, which goes, and its empty folder, which the record does not name.
TEST_F(ScratchFolders, WhatAKilledSaveLeftInAScratchFolderGoesAtTheNextStart)
{
    for (const auto& [step, what] : kSaveSteps)
    {
        SCOPED_TRACE(what);
        const std::string temporary = SaveStoppedAt(step);
        const std::string folder = std::filesystem::path(temporary).parent_path().string();
        ASSERT_EQ(std::filesystem::path(folder).parent_path().string(), Runtime()) << temporary;
        EXPECT_EQ(Exists(temporary), step != FileOps::SaveStep::Named);
        EXPECT_TRUE(Recorded(temporary));

        PrivateFolder::SweepKilled();
        EXPECT_FALSE(Exists(temporary));
        EXPECT_FALSE(Recorded(temporary));
        EXPECT_EQ(Exists(folder), step == FileOps::SaveStep::Named);
        std::filesystem::remove(folder);
    }
}

// What a save still running left stays with its entry, as do the remains of a killed save
// anywhere but in a private scratch folder (the next save of that file removes them), and in a
// folder of that name that others may enter or that is a link.
TEST_F(ScratchFolders, ARunningSaveAndRemainsElsewhereStay)
{
    pid_t running = -1;
    const std::string held = SaveStoppedAt(FileOps::SaveStep::Written, &running);
    ASSERT_GT(running, 0);

    const std::string open = SaveStoppedAt(FileOps::SaveStep::Written);
    const std::string openFolder = std::filesystem::path(open).parent_path().string();
    ASSERT_EQ(::chmod(openFolder.c_str(), 0755), 0);

    const std::string linked = SaveStoppedAt(FileOps::SaveStep::Written);
    const std::string linkedFolder = std::filesystem::path(linked).parent_path().string();
    const std::string target = Runtime() + "/jinde";
    ASSERT_EQ(::rename(linkedFolder.c_str(), target.c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), linkedFolder.c_str()), 0);

    QTemporaryDir projects;
    const std::string project = projects.filePath("Dům.XLS").toStdString();
    ASSERT_TRUE(Put(project, "projekt"));
    const std::string besideProject = KilledSave::StoppedAt(FileOps::SaveStep::Written, [&]
                                                            { FileOps::WriteAtomically(project.c_str(), "rozepsaný"); });
    ASSERT_FALSE(besideProject.empty());

    PrivateFolder::SweepKilled();
    for (const std::string& path : {held, open, linked, besideProject})
    {
        EXPECT_TRUE(Exists(path)) << path;
        EXPECT_TRUE(Recorded(path)) << path;
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    // Its process gone, the held one goes at the next start.
    PrivateFolder::SweepKilled();
    EXPECT_FALSE(Exists(held));
    EXPECT_FALSE(Recorded(held));
    EXPECT_FALSE(Exists(std::filesystem::path(held).parent_path().string()));
    EXPECT_TRUE(Exists(open));
    EXPECT_TRUE(Exists(besideProject));
}
