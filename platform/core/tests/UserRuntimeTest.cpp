// The user's runtime folder beside other local users: without $XDG_RUNTIME_DIR a folder of the
// user's own in the temporary folder, trusted only while it is one.

#include "platform/core/UserRuntime.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr uid_t kOtherUser = 65534;

mode_t ModeOf(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}
} // namespace

TEST(UserRuntime, WithoutXdgRuntimeDirOnlyAFolderOfTheUsersOwnIsUsed)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", "");
    const ScopedEnvironment tempFolder("TMPDIR", temp.path().toUtf8().constData());
    const std::string folder = temp.path().toStdString() + "/kalvenrod-" + std::to_string(::geteuid());
    const std::string own = temp.path().toStdString() + "/vlastní";
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    struct Case
    {
        const char* name;
        std::function<void()> prepare; // what lies at the folder's path before
        bool used;
    };
    const Case cases[] = {
        {"none yet: made", [] {}, true},
        {"the user's own, 0700", [&] { ::mkdir(folder.c_str(), 0700); }, true},
        {"made first by another user, 0777",
         [&] {
             ::mkdir(folder.c_str(), 0777);
             ::chmod(folder.c_str(), 0777);
             ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
         },
         false},
        {"another user's, 0700",
         [&] {
             ::mkdir(folder.c_str(), 0700);
             ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
         },
         false},
        {"the user's own, open to others", [&] { ::mkdir(folder.c_str(), 0700), ::chmod(folder.c_str(), 0755); },
         false},
        {"a link to a folder of the user's own", [&] { ASSERT_EQ(::symlink(own.c_str(), folder.c_str()), 0); }, false},
        {"a file", [&] { QFile file(QString::fromStdString(folder)); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(folder));
        QDir(QString::fromStdString(folder)).removeRecursively();
        c.prepare();
        EXPECT_EQ(UserRuntime::Folder(), c.used ? folder : std::string());
        EXPECT_EQ(UserRuntime::SocketPath("kad14"), c.used ? folder + "/kad14" : std::string());
        EXPECT_EQ(UserRuntime::SocketPath("/cesta/kad14"), "/cesta/kad14");
        if (c.used)
            EXPECT_EQ(ModeOf(folder), mode_t(0700));
    }
    // The folder a link led to is left as it was.
    EXPECT_EQ(ModeOf(own), mode_t(0700));
}

TEST(UserRuntime, XdgRuntimeDirIsTheRuntimeFolderWhenItExists)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const ScopedEnvironment set("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData());
    EXPECT_EQ(UserRuntime::Folder(), runtime.path().toStdString());
    EXPECT_EQ(UserRuntime::SocketPath("kad14"), runtime.path().toStdString() + "/kad14");
}

TEST(UserRuntime, APeerOfTheSameUserIsTheUser)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(UserRuntime::PeerIsUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(UserRuntime::PeerIsUser(-1));
}

// A runtime folder that the environment names is trusted no more than one found in the temporary
// folder: one that is not the user's alone is passed over for the user's own fallback folder.
TEST(UserRuntime, XdgRuntimeDirIsUsedOnlyWhenItIsTheUsersAlone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ScopedEnvironment tempFolder("TMPDIR", temp.path().toUtf8().constData());
    const std::string named = temp.path().toStdString() + "/běh";
    const std::string own = temp.path().toStdString() + "/vlastní";
    const std::string fallback = temp.path().toStdString() + "/kalvenrod-" + std::to_string(::geteuid());
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    struct Case
    {
        const char* name;
        std::function<void()> prepare; // what lies at the named path
        bool used;
    };
    const Case cases[] = {
        {"the user's own, 0700", [&] { ::mkdir(named.c_str(), 0700); }, true},
        {"another user's, 0700",
         [&] {
             ::mkdir(named.c_str(), 0700);
             ASSERT_EQ(::chown(named.c_str(), kOtherUser, kOtherUser), 0);
         },
         false},
        {"another user's, open to all",
         [&] {
             ::mkdir(named.c_str(), 0777);
             ::chmod(named.c_str(), 0777);
             ASSERT_EQ(::chown(named.c_str(), kOtherUser, kOtherUser), 0);
         },
         false},
        {"the user's own, open to others", [&] { ::mkdir(named.c_str(), 0700), ::chmod(named.c_str(), 0755); }, false},
        {"a link to a folder of the user's own", [&] { ASSERT_EQ(::symlink(own.c_str(), named.c_str()), 0); }, false},
        {"nothing", [] {}, false},
    };
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", named.c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(named));
        QDir(QString::fromStdString(named)).removeRecursively();
        c.prepare();
        const std::string expected = c.used ? named : fallback;
        EXPECT_EQ(UserRuntime::Folder(), expected);
        EXPECT_EQ(UserRuntime::SocketPath("kad14"), expected + "/kad14");
    }
}
