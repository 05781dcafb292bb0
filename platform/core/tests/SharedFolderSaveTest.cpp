// Saving into a folder that another user may write too: what that user puts in place of the
// save's temporary file is never written, given the saved file's mode or owner, renamed or
// removed, and the save fails naming the folder; files that only look like temporaries stay.
#include "platform/core/CFile.h"
#include "platform/core/CFileException.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/FileOps.h"
#include "platform/core/HeldFolder.h"
#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"
#include "testing/TeamGroup.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace
{
constexpr uid_t kOtherUser = AnotherUser::kUser;
constexpr gid_t kOtherGroup = AnotherUser::kGroup;

std::string Get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct stat StatOf(const std::string& path)
{
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st;
}

// A catalogue in a folder that everybody may write, and another user's file outside it.
class SharedFolderSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0);
        ASSERT_EQ(::mkdir(Shared().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(Shared().c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(Outside().c_str(), 0755), 0);
        Put(Catalogue(), "katalog");
        ASSERT_EQ(::chmod(Catalogue().c_str(), 0600), 0);
        Put(Foreign(), "cizí");
        ASSERT_EQ(::chmod(Foreign().c_str(), 0644), 0);
        if (::geteuid() == 0)
        {
            ASSERT_EQ(::chown(Outside().c_str(), kOtherUser, kOtherGroup), 0);
            ASSERT_EQ(::chown(Foreign().c_str(), kOtherUser, kOtherGroup), 0);
        }
        m_foreignBefore = StatOf(Foreign());
    }
    void TearDown() override { FileOps::OnSaveStepForTests({}); }

    std::string Shared() const { return m_dir.filePath("katalogy").toStdString(); }
    std::string Outside() const { return m_dir.filePath("venku").toStdString(); }
    std::string Catalogue() const { return Shared() + "/katalog.xls"; }
    std::string Foreign() const { return Outside() + "/cizí.xls"; }

    // The other user's file outside the folder is as it was.
    void ExpectForeignFileUntouched(const char* what) const
    {
        const struct stat now = StatOf(Foreign());
        EXPECT_EQ(Get(Foreign()), "cizí") << what;
        EXPECT_EQ(now.st_mode, m_foreignBefore.st_mode) << what;
        EXPECT_EQ(now.st_uid, m_foreignBefore.st_uid) << what;
        EXPECT_EQ(now.st_gid, m_foreignBefore.st_gid) << what;
        EXPECT_EQ(now.st_ctim.tv_sec, m_foreignBefore.st_ctim.tv_sec) << what;
        EXPECT_EQ(now.st_ctim.tv_nsec, m_foreignBefore.st_ctim.tv_nsec) << what;
    }

    QTemporaryDir m_dir;
    struct stat m_foreignBefore{};
};

// The three ways a file is saved: bytes, a copy, and a writer given the temporary's path.
const struct
{
    const char* what;
    std::function<bool(const std::string& target, const std::string& source, int* error)> save;
} kSaves[] = {
    {"bytes",
     [](const std::string& target, const std::string&, int* error)
     { return FileOps::WriteAtomically(target.c_str(), "nový katalog", error); }},
    {"copy",
     [](const std::string& target, const std::string& source, int* error)
     {
         Put(source, "nový katalog");
         return FileOps::CopyAtomically(source.c_str(), target.c_str(), error);
     }},
    {"writer",
     [](const std::string& target, const std::string&, int* error)
     {
         return FileOps::ReplaceAtomically(
             target.c_str(),
             [](const char* temporary)
             {
                 std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                 out << "nový katalog";
                 return bool(out.flush());
             },
             error);
     }},
};

const struct
{
    FileOps::SaveStep step;
    const char* name;
} kSteps[] = {{FileOps::SaveStep::Made, "made"},
              {FileOps::SaveStep::Written, "written"},
              {FileOps::SaveStep::Synced, "synced"},
              {FileOps::SaveStep::ModeSet, "mode and owner set"}};
} // namespace

TEST_F(SharedFolderSave, ALinkPutInPlaceOfTheTemporaryIsNeitherFollowedNorRemoved)
{
    const std::string source = m_dir.filePath("zdroj.xls").toStdString();
    for (const auto& save : kSaves)
    {
        for (const auto& at : kSteps)
        {
            const std::string what = std::string(save.what) + ", " + at.name;
            std::string temporary;
            FileOps::OnSaveStepForTests(
                [&](FileOps::SaveStep step, const char* path)
                {
                    if (step != at.step)
                        return;
                    temporary = path;
                    // The other user watches the folder and renames a link over the new temporary.
                    const std::string link = Shared() + "/.odkaz";
                    EXPECT_TRUE(AnotherUser::Run(
                        [&]
                        {
                            return ::symlink(Foreign().c_str(), link.c_str()) == 0 &&
                                   ::rename(link.c_str(), temporary.c_str()) == 0;
                        }))
                        << what;
                });
            int error = 0;
            EXPECT_FALSE(save.save(Catalogue(), source, &error)) << what;
            EXPECT_EQ(error, FileOps::TemporaryReplaced) << what;
            const CString message = CFileException::WriteFailureText(error, Catalogue().c_str());
            EXPECT_NE(message.Find(("Ve složce " + Shared() + " někdo jiný nahradil").c_str()), -1)
                << what << ": " << message.str();
            ExpectForeignFileUntouched(what.c_str());
            EXPECT_EQ(Get(Catalogue()), "katalog") << what;
            EXPECT_EQ(StatOf(Catalogue()).st_mode & 07777, 0600u) << what;
            // The link is not the save's: it stays where the other user put it.
            ASSERT_FALSE(temporary.empty()) << what;
            EXPECT_TRUE(S_ISLNK(StatOf(temporary).st_mode)) << what;
            ::unlink(temporary.c_str());
        }
    }
    FileOps::OnSaveStepForTests({});
    for (const auto& save : kSaves)
    {
        int error = 0;
        EXPECT_TRUE(save.save(Catalogue(), source, &error)) << save.what << ": " << error;
        EXPECT_EQ(Get(Catalogue()), "nový katalog") << save.what;
        EXPECT_EQ(StatOf(Catalogue()).st_mode & 07777, 0600u) << save.what;
        Put(Catalogue(), "katalog");
    }
    ExpectForeignFileUntouched("saved");
}

// A save removes only the temporaries that saves made and recorded; the user's hidden files
// beside the file stay, also one named exactly as a temporary would be.
TEST_F(SharedFolderSave, FilesThatOnlyLookLikeTemporariesStay)
{
    const std::string source = m_dir.filePath("zdroj.xls").toStdString();
    const char* const hidden[] = {".katalog.xls.zaloha", ".katalog.xls.backup", ".katalog.xls.A1b2C3"};
    for (const char* name : hidden)
        Put(Shared() + "/" + name, name);
    for (const auto& save : kSaves)
    {
        int error = 0;
        EXPECT_TRUE(save.save(Catalogue(), source, &error)) << save.what << ": " << error;
        for (const char* name : hidden)
            EXPECT_EQ(Get(Shared() + "/" + name), name) << save.what;
    }
}

// What another user put at a name in the shared folder: a link leads the change of a file's mode
// or times nowhere, and a FIFO holds no copy.
TEST_F(SharedFolderSave, NoModeOrTimeIsSetThroughALinkAndNoCopyWaitsForAFifo)
{
    const std::string link = Shared() + "/odkaz.xls";
    const std::string fifo = Shared() + "/roura.xls";
    ASSERT_TRUE(AnotherUser::Run(
        [&] { return ::symlink(Foreign().c_str(), link.c_str()) == 0 && ::mkfifo(fifo.c_str(), 0666) == 0; }));
    const struct
    {
        const char* what;
        std::function<bool()> change;
    } changes[] = {
        {"read-only", [&] { return SetFileAttributes(link.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE; }},
        {"writable", [&] { return SetFileAttributes(link.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE; }},
        {"status",
         [&]
         {
             CFileStatus status;
             status.m_mtime = CTime(1000000000);
             status.m_attribute = CFile::readOnly;
             try
             {
                 CFile::SetStatus(link.c_str(), status);
                 return true;
             }
             catch (CFileException* e)
             {
                 e->Delete();
                 return false;
             }
         }},
    };
    for (const auto& c : changes)
    {
        EXPECT_FALSE(c.change()) << c.what;
        ExpectForeignFileUntouched(c.what);
    }
    EXPECT_TRUE(BoundedChild::Succeeds([&] { return !CopyFile(fifo.c_str(), Catalogue().c_str(), FALSE); }))
        << "the copy from a FIFO waited or succeeded";
    EXPECT_EQ(Get(Catalogue()), "katalog");
}

// Another user who may write the folder puts a link at the name a save writes (in place of the
// catalogue moved away, or at a new name), leading to a private file of the saver's: the save
// writes nothing through it, also in a sticky folder and whatever the kernel's own protection of
// links is set to, and says why. A link that leads nowhere makes no file where it leads.
TEST_F(SharedFolderSave, ALinkAtTheSavedNameIsFollowedOnlyWhenItIsTheSaversOwn)
{
    const std::string source = m_dir.filePath("zdroj.xls").toStdString();
    const std::string secret = m_dir.filePath("soukromý.xls").toStdString();
    const std::string nowhere = m_dir.filePath("nikde.xls").toStdString();
    Put(secret, "soukromé");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const struct
    {
        const char* what;
        mode_t folderMode;
        std::string name;
        std::string leadsTo;
        bool byAnotherUser;
    } cases[] = {
        {"the catalogue moved away, another user's link in its place", 0777, Catalogue(), secret, true},
        {"another user's link at a new name in a sticky folder", 01777, Shared() + "/nový.xls", secret, true},
        {"the saver's own link that leads nowhere", 0755, Shared() + "/ztracený.xls", nowhere, false},
    };
    for (const auto& c : cases)
    {
        if (c.byAnotherUser && ::geteuid() != 0)
            continue; // without root the other user is the saver
        for (const auto& save : kSaves)
        {
            const std::string what = std::string(c.what) + ", " + save.what;
            ASSERT_EQ(::chmod(Shared().c_str(), c.folderMode), 0);
            const auto plant = [&]
            {
                if (c.name == Catalogue() && ::rename(Catalogue().c_str(), (Catalogue() + ".pryč").c_str()) != 0)
                    return false;
                return ::symlink(c.leadsTo.c_str(), c.name.c_str()) == 0;
            };
            ASSERT_TRUE(c.byAnotherUser ? AnotherUser::Run(plant) : plant()) << what;
            const struct stat secretBefore = StatOf(secret);
            int error = 0;
            EXPECT_FALSE(save.save(c.name, source, &error)) << what;
            EXPECT_EQ(error, FileOps::ForeignLink) << what;
            const CString message = CFileException::WriteFailureText(error, c.name.c_str());
            EXPECT_NE(message.Find(("Na místě souboru " + c.name + " je odkaz").c_str()), -1) << message.str();
            EXPECT_EQ(Get(secret), "soukromé") << what;
            EXPECT_EQ(StatOf(secret).st_mode, secretBefore.st_mode) << what;
            EXPECT_EQ(StatOf(secret).st_ctim.tv_nsec, secretBefore.st_ctim.tv_nsec) << what;
            EXPECT_FALSE(FileOps::Exists(nowhere.c_str())) << what;
            EXPECT_TRUE(S_ISLNK(StatOf(c.name).st_mode)) << what;
            ::unlink(c.name.c_str());
            if (c.name == Catalogue())
                ASSERT_EQ(::rename((Catalogue() + ".pryč").c_str(), Catalogue().c_str()), 0);
        }
    }
    ExpectForeignFileUntouched("links");
}

// A path is resolved once, each of its names through a descriptor: a link in a middle folder is
// checked as one at the last name. Saves and reads go through the saver's own links and root's,
// never through another user's, and root never through its own link into a folder that another
// user may name files in. What the refused path leads to is neither written nor read, and no
// temporary is left on the way.
TEST_F(SharedFolderSave, EveryLinkOnThePathIsCheckedBeforeAnythingIsWrittenOrRead)
{
    const std::string source = m_dir.filePath("zdroj.xls").toStdString();
    const std::string privateFolder = m_dir.filePath("soukromá").toStdString();
    const std::string secret = privateFolder + "/tajný.xls";
    ASSERT_EQ(::mkdir(privateFolder.c_str(), 0700), 0);
    Put(secret, "tajné");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    // The saver's own folder, closed to others, with a catalogue.
    const std::string ownFolder = m_dir.filePath("vlastní").toStdString();
    const std::string own = ownFolder + "/katalog.xls";
    ASSERT_EQ(::mkdir(ownFolder.c_str(), 0755), 0);
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char* what;
        bool needsAnotherUser;
        std::function<bool()> plant;
        std::string path;    // saved and read
        std::string written; // the file a save that may go writes, empty when it is refused
    } cases[] = {
        {"the saver's link in a middle folder", false,
         [&] { return ::symlink(ownFolder.c_str(), m_dir.filePath("moje").toUtf8().constData()) == 0; },
         m_dir.filePath("moje").toStdString() + "/katalog.xls", own},
        {"the saver's link to the saver's link in a middle folder", false,
         [&]
         {
             return ::symlink(ownFolder.c_str(), m_dir.filePath("první").toUtf8().constData()) == 0 &&
                    ::symlink("první", m_dir.filePath("druhá").toUtf8().constData()) == 0;
         },
         m_dir.filePath("druhá").toStdString() + "/katalog.xls", own},
        {"root's own link into a folder that others may write", true,
         [&] { return ::symlink(Catalogue().c_str(), m_dir.filePath("můj.xls").toUtf8().constData()) == 0; },
         m_dir.filePath("můj.xls").toStdString(), ""},
        {"another user's link in a middle folder of the shared folder", true,
         [&] { return AnotherUser::Run([&] { return ::symlink(privateFolder.c_str(), (Shared() + "/cizí").c_str()) == 0; }); },
         Shared() + "/cizí/tajný.xls", ""},
        {"another user's link in a middle folder leading to the saver's link", true,
         [&]
         {
             return ::symlink(privateFolder.c_str(), m_dir.filePath("moje").toUtf8().constData()) == 0 &&
                    AnotherUser::Run([&] { return ::symlink(m_dir.filePath("moje").toUtf8().constData(), (Shared() + "/cizí").c_str()) == 0; });
         },
         Shared() + "/cizí/tajný.xls", ""},
        {"the saver's link to another user's link in a middle folder", true,
         [&]
         {
             return AnotherUser::Run([&] { return ::symlink(privateFolder.c_str(), (Shared() + "/cizí").c_str()) == 0; }) &&
                    ::symlink((Shared() + "/cizí").c_str(), m_dir.filePath("moje").toUtf8().constData()) == 0;
         },
         m_dir.filePath("moje").toStdString() + "/tajný.xls", ""},
        {"root's own link to a file of another user's folder", true,
         [&] { return ::symlink(Foreign().c_str(), m_dir.filePath("můj.xls").toUtf8().constData()) == 0; },
         m_dir.filePath("můj.xls").toStdString(), ""},
    };
    for (const auto& c : cases)
    {
        if (c.needsAnotherUser && !root)
            continue; // without root the other user is the saver
        for (const auto& save : kSaves)
        {
            const std::string what = std::string(c.what) + ", " + save.what;
            ::unlink(m_dir.filePath("moje").toUtf8().constData());
            ::unlink(m_dir.filePath("první").toUtf8().constData());
            ::unlink(m_dir.filePath("druhá").toUtf8().constData());
            ::unlink(m_dir.filePath("můj.xls").toUtf8().constData());
            ::unlink((Shared() + "/cizí").c_str());
            Put(Catalogue(), "katalog");
            Put(own, "katalog");
            ASSERT_TRUE(c.plant()) << what;
            const struct stat secretBefore = StatOf(secret);
            const int read = FileOps::OpenRegularForReading(c.path.c_str());
            const int readError = errno;
            if (read >= 0)
                ::close(read);
            EXPECT_EQ(read >= 0, !c.written.empty()) << what;
            if (c.written.empty())
                EXPECT_EQ(readError, FileOps::ForeignLink) << what;
            int error = 0;
            EXPECT_EQ(save.save(c.path, source, &error), !c.written.empty()) << what << ": " << error;
            if (c.written.empty())
                EXPECT_EQ(error, FileOps::ForeignLink) << what;
            else
                EXPECT_EQ(Get(c.written), "nový katalog") << what;
            EXPECT_EQ(Get(secret), "tajné") << what;
            EXPECT_EQ(StatOf(secret).st_mode, secretBefore.st_mode) << what;
            EXPECT_EQ(StatOf(secret).st_ino, secretBefore.st_ino) << what;
            EXPECT_EQ(StatOf(secret).st_ctim.tv_nsec, secretBefore.st_ctim.tv_nsec) << what;
            EXPECT_EQ(QDir(QString::fromStdString(privateFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1) << what;
            if (c.written != Catalogue())
                EXPECT_EQ(Get(Catalogue()), "katalog") << what;
            ExpectForeignFileUntouched(what.c_str());
        }
    }
}

// A name the program makes itself (a working copy, a backup) or renames and removes: another
// user's link there is replaced, set aside or removed itself, never followed, and a file is
// removed only while its name still is the file the program made.
TEST_F(SharedFolderSave, ALinkAtANameTheProgramMakesIsNeverFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    const std::string source = m_dir.filePath("zdroj.xls").toStdString();
    Put(source, "kopie");
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    // The name is a backup's: the catalogue's name with ".bak".
    const std::string catalogue = Shared() + "/Dům.XLS";
    const std::string name = catalogue + ".bak";
    const std::string aside = Shared() + "/Dům (1).XLS";
    const struct
    {
        const char* what;
        std::function<bool()> act;
        std::string atName; // what lies at the name after the act: "link", "copy" or "nothing"
    } cases[] = {
        {"a copy to the name", [&] { return FileOps::CopyToMadeName(source.c_str(), name.c_str()); }, "copy"},
        {"a backup at the name",
         [&]
         {
             Put(catalogue, "kopie");
             return FileOps::KeepBackupBeside(FileOps::Resolve(catalogue.c_str(), FileOps::LastLink::FollowOwn));
         },
         "copy"},
        {"the name moved aside", [&] { return MoveFile(name.c_str(), aside.c_str()) != FALSE; }, "nothing"},
        {"the name deleted", [&] { return DeleteFile(name.c_str()) != FALSE; }, "nothing"},
        {"the name as a made file removed", [&] { return !FileOps::RemoveFileIfStill(name.c_str(), FileOps::IdentityOfName(Foreign().c_str())); }, "link"},
    };
    for (const mode_t folderMode : {mode_t(0777), mode_t(01777)})
        for (const auto& c : cases)
        {
            const std::string what = std::string(c.what) + ", folder " + std::to_string(folderMode);
            ASSERT_EQ(::chmod(Shared().c_str(), folderMode), 0);
            ::unlink(name.c_str());
            ::unlink(aside.c_str());
            ASSERT_TRUE(AnotherUser::Run([&] { return ::symlink(Foreign().c_str(), name.c_str()) == 0; })) << what;
            EXPECT_TRUE(c.act()) << what;
            const struct stat at = StatOf(name);
            if (c.atName == "copy")
            {
                EXPECT_TRUE(S_ISREG(at.st_mode)) << what;
                EXPECT_EQ(Get(name), "kopie") << what;
            }
            else if (c.atName == "link")
                EXPECT_TRUE(S_ISLNK(at.st_mode)) << what;
            else
                EXPECT_FALSE(FileOps::IdentityOfName(name.c_str()).exists) << what;
            if (c.what == std::string("the name moved aside"))
                EXPECT_TRUE(S_ISLNK(StatOf(aside).st_mode)) << what;
            ExpectForeignFileUntouched(what.c_str());
        }
    // The file made is removed while its name is that file, and not once another file took the name.
    ::unlink(name.c_str());
    ASSERT_TRUE(FileOps::CopyToMadeName(source.c_str(), name.c_str()));
    const FileOps::NameIdentity made = FileOps::IdentityOfName(name.c_str());
    ASSERT_EQ(::rename(name.c_str(), aside.c_str()), 0);
    Put(name, "jiný");
    EXPECT_FALSE(FileOps::RemoveFileIfStill(name.c_str(), made));
    EXPECT_EQ(Get(name), "jiný");
    EXPECT_TRUE(FileOps::RemoveFileIfStill(aside.c_str(), made));
    EXPECT_FALSE(FileOps::Exists(aside.c_str()));
}

namespace
{
// What lies at the name a save writes, and where a link there leads.
enum class AtName
{
    Nothing,
    File,
    OwnLinkToFile,
    OwnLinkToNowhere,
    ForeignLinkToFile,
    ForeignLinkToNowhere,
    OwnLinkToForeignLink,
    ForeignLinkToOwnLink,
};

const char* const kAtNameTexts[] = {"nothing",
                                    "a file",
                                    "the saver's link to a file",
                                    "the saver's link to nowhere",
                                    "another user's link to a file",
                                    "another user's link to nowhere",
                                    "the saver's link to another user's link to a file",
                                    "another user's link to the saver's link to a file"};

bool Foreign(AtName at)
{
    return at == AtName::ForeignLinkToFile || at == AtName::ForeignLinkToNowhere ||
           at == AtName::OwnLinkToForeignLink || at == AtName::ForeignLinkToOwnLink;
}

// A link at name to target, the saver's or (lchown) another user's.
void Link(const std::string& target, const std::string& name, bool foreign)
{
    RC_ASSERT(::symlink(target.c_str(), name.c_str()) == 0);
    if (foreign)
        RC_ASSERT(::lchown(name.c_str(), kOtherUser, kOtherGroup) == 0);
}
} // namespace

// Whatever lies at the saved name, in a folder of any mode: a save writes the file itself, or the
// file that the saver's own links lead to where no one else may move links into the folder; through
// any link of another user's on the way, one of the saver's that others could have placed, or to
// nowhere, it writes nothing, makes nothing and fails with ForeignLink.
RC_GTEST_PROP(SharedFolderSaveProperty, ASaveGoesOnlyWhereTheSaversOwnLinksLead, ())
{
    const int kinds = ::geteuid() == 0 ? 8 : 4; // another user's links need root
    const auto at = static_cast<AtName>(*rc::gen::inRange(0, kinds));
    const mode_t folderMode = *rc::gen::element<mode_t>(0755, 0777, 01777);
    const int saveIndex = *rc::gen::inRange(0, 3);
    RC_LOG() << kAtNameTexts[int(at)] << ", folder " << std::oct << folderMode << ", " << kSaves[saveIndex].what;

    QTemporaryDir dir;
    const std::string folder = dir.filePath("sdílená").toStdString();
    RC_ASSERT(::mkdir(folder.c_str(), 0755) == 0);
    const std::string name = folder + "/katalog.xls";
    const std::string file = dir.filePath("soubor.xls").toStdString();
    const std::string via = dir.filePath("mezi.xls").toStdString();
    const std::string nowhere = dir.filePath("nikde.xls").toStdString();
    Put(file, "starý");
    RC_ASSERT(::chmod(file.c_str(), 0640) == 0);
    switch (at)
    {
    case AtName::Nothing:
        break;
    case AtName::File:
        Put(name, "starý");
        break;
    case AtName::OwnLinkToFile:
    case AtName::ForeignLinkToFile:
        Link(file, name, at == AtName::ForeignLinkToFile);
        break;
    case AtName::OwnLinkToNowhere:
    case AtName::ForeignLinkToNowhere:
        Link(nowhere, name, at == AtName::ForeignLinkToNowhere);
        break;
    case AtName::OwnLinkToForeignLink:
    case AtName::ForeignLinkToOwnLink:
        Link(file, via, at == AtName::OwnLinkToForeignLink);
        Link(via, name, at == AtName::ForeignLinkToOwnLink);
        break;
    }
    RC_ASSERT(::chmod(folder.c_str(), folderMode) == 0);
    const struct stat fileBefore = StatOf(file);

    int error = 0;
    const bool saved = kSaves[saveIndex].save(name, dir.filePath("zdroj.xls").toStdString(), &error);
    // The saver's own link leads the save only where no one else could have put it at the name.
    const bool othersMayPlace = (folderMode & 022) && !(folderMode & S_ISVTX);
    const bool throughALink = at == AtName::OwnLinkToFile && !othersMayPlace;
    const bool mayGo = at == AtName::Nothing || at == AtName::File || throughALink;
    if (at == AtName::OwnLinkToFile && othersMayPlace)
        RC_ASSERT(S_ISLNK(StatOf(name).st_mode));
    RC_ASSERT(saved == mayGo);
    if (!mayGo)
        RC_ASSERT(error == FileOps::ForeignLink);
    RC_ASSERT(!FileOps::Exists(nowhere.c_str()));
    if (throughALink)
        RC_ASSERT(S_ISLNK(StatOf(name).st_mode));
    if (mayGo)
        RC_ASSERT(Get(name) == "nový katalog");
    RC_ASSERT(Get(file) == (throughALink ? "nový katalog" : "starý"));
    RC_ASSERT((StatOf(file).st_mode & 07777) == 0640u); // kept, whoever wrote it
    if (!throughALink)
        RC_ASSERT(StatOf(file).st_ctim.tv_nsec == fileBefore.st_ctim.tv_nsec);
}

namespace
{
constexpr uid_t kThirdUser = AnotherUser::kThirdUser;
constexpr gid_t kThirdGroup = AnotherUser::kThirdGroup;

// A team's folders as a colleague (another user) keeps them: his folder "tym" that only he may
// write, with his project folder "akce", his link "aktualni" to it and his link "soubor.xls" to
// its catalogue; links of his in a folder everyone may write, in a folder his group may write and
// in a third user's folder, all leading to "akce"; his link "cizí" to a folder of the third
// user's and his link "moje" to the user's private folder; a third user's link in the folder
// everyone may write to "akce"; the team's group folder "spolecna" (setgid, 2775) with its folder
// "akce" and a teammate's (the third user's) link "aktualni" to it.
class ColleaguesLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user needs root";
        ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0);
        ASSERT_TRUE(Folder("tym", kOtherUser, 0755) && Folder("tym/akce", kOtherUser, 0755) &&
                    Folder("sdílená", 0, 01777) && Folder("skupina", kOtherUser, 0775) &&
                    Folder("třetí", kThirdUser, 0755) && Folder("třetího", kThirdUser, 0755) &&
                    Folder("soukromá", 0, 0700) && Folder("spolecna", kOtherUser, 02775, TeamGroup::kGroup) &&
                    Folder("spolecna/akce", kOtherUser, 02775, TeamGroup::kGroup));
        Put(Path("tym/akce/katalog.xls"), "katalog");
        Put(Path("třetího/katalog.xls"), "třetího");
        Put(Path("soukromá/katalog.xls"), "soukromý");
        Put(Path("spolecna/akce/katalog.xls"), "katalog");
        ASSERT_TRUE(Link("akce", "tym/aktualni") && Link("akce/katalog.xls", "tym/soubor.xls") &&
                    Link(Path("tym/akce"), "sdílená/odkaz") && Link(Path("tym/akce"), "skupina/odkaz") &&
                    Link(Path("tym/akce"), "třetí/odkaz") && Link(Path("třetího"), "tym/cizí") &&
                    Link(Path("soukromá"), "tym/moje") &&
                    Link(Path("tym/akce"), "sdílená/třetího", kThirdUser, kThirdGroup) &&
                    Link("akce", "spolecna/aktualni", kThirdUser, TeamGroup::kGroup) &&
                    Link("akce", "spolecna/muj", 0, 0) && Link(Path("soukromá"), "spolecna/y", 0, 0));
    }

    std::string Path(const std::string& relative) const { return m_dir.filePath(QString::fromStdString(relative)).toStdString(); }
    bool Folder(const std::string& relative, uid_t owner, mode_t mode, gid_t group = gid_t(-1)) const
    {
        const std::string path = Path(relative);
        if (group == gid_t(-1))
            group = owner == kOtherUser ? kOtherGroup : owner == kThirdUser ? kThirdGroup : 0;
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), owner, group) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    // The link (the colleague's unless another owner is given) at relative to target.
    bool Link(const std::string& target, const std::string& relative, uid_t owner = kOtherUser,
              gid_t group = kOtherGroup) const
    {
        const std::string path = Path(relative);
        return ::symlink(target.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), owner, group) == 0;
    }

    QTemporaryDir m_dir;
    TeamGroup m_team;
};
} // namespace

// Another account's link leads a read only to a file its maker could read, and a write only into
// a folder its maker could write, and so for everyone who may have placed it (the owner of the
// folder that holds it, and everyone who may write that folder without a sticky bit): the
// colleague's links into his own folders are followed for both, also at the file's own name, in a
// sticky folder everyone may write and in his folder that his own group may write; his link in a
// third user's folder only to read (the third user could have placed it); his link into a third
// user's folder only to read; his link into the user's private folder and
// a third user's link into the colleague's folder not to write (the first not to read either); a
// teammate's link in the team's group folder leads to where the group writes, and so does the
// user's own link there; his own link there to his private folder, which any member could have
// moved there, leads neither a read nor a write. A refusal names the
// link's own path, its owner and why, and says whether a read or a write was refused.
TEST_F(ColleaguesLinks, LeadOnlyWhereTheirMakerCouldGo)
{
    const auto onTheWay = [this](const std::string& path, const std::string& link, const char* owner)
    { return "Na cestě k souboru " + path + " je odkaz " + Path(link) + " uživatele " + owner; };
    const auto noWrite = [this](const std::string& folder)
    {
        return ", který vede do složky " + Path(folder) +
               ", do níž by jeho autor sám zapsat nemohl; program zapisuje přes odkaz jiného uživatele jen tam, kam "
               "smí zapisovat i jeho autor.";
    };
    const std::string noRead = ", který vede k souboru, jejž by jeho autor sám číst nemohl; program čte přes odkaz "
                               "jiného uživatele jen to, co smí číst i jeho autor.";
    const std::string movedBy4321 =
        ", který leží ve složce " + Path("spolecna") + ", kam může odkazy přesouvat i uživatel 4321, a vede ";
    const struct
    {
        const char* what;
        std::string path;
        std::string file;        // what the path leads to
        bool read;               // the read goes
        bool write;              // the save goes
        std::string readRefusal; // of what does not go, without the words of read or write
        std::string writeRefusal;
    } cases[] = {
        {"his folder link in his folder", Path("tym/aktualni/katalog.xls"), Path("tym/akce/katalog.xls"), true, true},
        {"his link at the file's name in his folder", Path("tym/soubor.xls"), Path("tym/akce/katalog.xls"), true, true},
        {"his link in a folder everyone may write", Path("sdílená/odkaz/katalog.xls"), Path("tym/akce/katalog.xls"),
         true, true},
        {"his link in his folder that his group may write", Path("skupina/odkaz/katalog.xls"),
         Path("tym/akce/katalog.xls"), true, true},
        {"his link in a third user's folder, where the third user could have placed it", Path("třetí/odkaz/katalog.xls"),
         Path("tym/akce/katalog.xls"), true, false, "",
         onTheWay(Path("třetí/odkaz/katalog.xls"), "třetí/odkaz", "4321") + ", který leží ve složce " + Path("třetí") +
             ", kam může odkazy přesouvat i uživatel 4323, a vede do složky " + Path("tym/akce") +
             ", do níž by tento sám zapsat nemohl; program zapisuje přes odkaz jen tam, kam smí zapisovat každý, "
             "kdo jej mohl umístit."},
        {"his link into a third user's folder", Path("tym/cizí/katalog.xls"), Path("třetího/katalog.xls"), true, false,
         "", onTheWay(Path("tym/cizí/katalog.xls"), "tym/cizí", "4321") + noWrite("třetího")},
        {"his link into the user's private folder", Path("tym/moje/katalog.xls"), Path("soukromá/katalog.xls"), false,
         false, onTheWay(Path("tym/moje/katalog.xls"), "tym/moje", "4321") + noRead,
         onTheWay(Path("tym/moje/katalog.xls"), "tym/moje", "4321") + noWrite("soukromá")},
        {"a third user's link into his folder", Path("sdílená/třetího/katalog.xls"), Path("tym/akce/katalog.xls"),
         true, false, "", onTheWay(Path("sdílená/třetího/katalog.xls"), "sdílená/třetího", "4323") + noWrite("tym/akce")},
        {"a teammate's link in the team's group folder", Path("spolecna/aktualni/katalog.xls"),
         Path("spolecna/akce/katalog.xls"), true, true},
        {"the user's own link in the team's group folder to the team's folder", Path("spolecna/muj/katalog.xls"),
         Path("spolecna/akce/katalog.xls"), true, true},
        {"the user's own link in the team's group folder to his private folder, as a teammate may have put it",
         Path("spolecna/y/katalog.xls"), Path("soukromá/katalog.xls"), false, false,
         onTheWay(Path("spolecna/y/katalog.xls"), "spolecna/y", "root") + movedBy4321 +
             "k souboru, jejž by tento sám číst nemohl; program čte přes odkaz jen to, co smí číst každý, kdo jej "
             "mohl umístit.",
         onTheWay(Path("spolecna/y/katalog.xls"), "spolecna/y", "root") + movedBy4321 + "do složky " +
             Path("soukromá") +
             ", do níž by tento sám zapsat nemohl; program zapisuje přes odkaz jen tam, kam smí zapisovat každý, "
             "kdo jej mohl umístit."},
    };
    for (const auto& c : cases)
        for (const auto& save : kSaves)
        {
            const std::string what = std::string(c.what) + ", " + save.what;
            Put(c.file, "katalog");
            const struct stat before = StatOf(c.file);
            const int read = FileOps::OpenRegularForReading(c.path.c_str());
            const int readError = errno;
            EXPECT_EQ(read >= 0, c.read) << what;
            if (read >= 0)
                ::close(read);
            else
            {
                EXPECT_EQ(CFileException::ReadFailureText(readError, c.path.c_str()).str(),
                          c.readRefusal + " Nic se přes něj nečetlo.")
                    << what;
                // A file opened by the file class tells the same.
                CFile file;
                CFileException error;
                EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead, &error)) << what;
                EXPECT_EQ(error.GetMessageText().str(), c.readRefusal + " Nic se přes něj nečetlo.") << what;
            }
            int error = 0;
            EXPECT_EQ(save.save(c.path, m_dir.filePath("zdroj.xls").toStdString(), &error), c.write) << what;
            EXPECT_EQ(Get(c.file), c.write ? "nový katalog" : "katalog") << what;
            if (!c.write)
            {
                EXPECT_EQ(CFileException::WriteFailureText(error, c.path.c_str()).str(),
                          c.writeRefusal + " Nic se přes něj nezapsalo.")
                    << what;
                EXPECT_EQ(StatOf(c.file).st_ino, before.st_ino) << what;
                EXPECT_EQ(StatOf(c.file).st_ctim.tv_nsec, before.st_ctim.tv_nsec) << what;
            }
            EXPECT_TRUE(S_ISLNK(StatOf(Path("tym/soubor.xls")).st_mode)) << what;
        }
    // At a name the program makes his link is replaced itself, never followed.
    Put(Path("zdroj.xls"), "kopie");
    EXPECT_TRUE(FileOps::CopyToMadeName(Path("zdroj.xls").c_str(), Path("tym/soubor.xls").c_str()));
    EXPECT_TRUE(S_ISREG(StatOf(Path("tym/soubor.xls")).st_mode));
    EXPECT_EQ(Get(Path("tym/akce/katalog.xls")), "katalog");
}

// A folder held once is where every later path under its text goes, whatever its link leads to
// since; a path elsewhere is walked as ever.
TEST_F(ColleaguesLinks, APathUnderAHeldFolderGoesWhereTheFolderWasFound)
{
    ASSERT_TRUE(Folder("tym/2027", kOtherUser, 0755));
    Put(Path("tym/2027/katalog.xls"), "jiný");
    const HeldFolder held(Path("tym/aktualni/katalog.xls"));
    ASSERT_TRUE(held.IsHeld());
    // The colleague points his link to another folder.
    ASSERT_TRUE(AnotherUser::Run(
        [&]
        {
            return ::unlink(Path("tym/aktualni").c_str()) == 0 && ::symlink("2027", Path("tym/aktualni").c_str()) == 0;
        }));
    EXPECT_TRUE(FileOps::WriteAtomically(Path("tym/aktualni/katalog.xls").c_str(), "uloženo"));
    EXPECT_TRUE(FileOps::Exists(Path("tym/aktualni/katalog.xls").c_str()));
    EXPECT_EQ(Get(Path("tym/akce/katalog.xls")), "uloženo");
    EXPECT_EQ(Get(Path("tym/2027/katalog.xls")), "jiný");
    // Through the kernel's name of the folder as well.
    EXPECT_TRUE(FileOps::WriteAtomically(Path("tym/akce/katalog.xls").c_str(), "znovu"));
    EXPECT_EQ(Get(Path("tym/akce/katalog.xls")), "znovu");
    // A folder whose text only begins like the held one's is its own.
    ASSERT_TRUE(Folder("tym/aktualni2", kOtherUser, 0755));
    EXPECT_TRUE(FileOps::WriteAtomically(Path("tym/aktualni2/katalog.xls").c_str(), "vedle"));
    EXPECT_EQ(Get(Path("tym/aktualni2/katalog.xls")), "vedle");
}
