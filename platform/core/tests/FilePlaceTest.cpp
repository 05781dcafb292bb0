// Where a picked path lies is decided when it is picked: a folder renamed and a new one made under
// its old name afterwards does not move the pick, and whether two picks are one file is told by
// the folder and the name, never by the text.

#include "platform/core/FilePlace.h"

#include "platform/core/FileOps.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string("(none)");
}

void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class FilePlaceTest : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return m_root.path().toStdString() + "/" + name; }
    QTemporaryDir m_root;
};
} // namespace

TEST_F(FilePlaceTest, APickIsTheFolderItNamedWhenPicked)
{
    ASSERT_EQ(::mkdir(Path("akce").c_str(), 0755), 0);
    Put(Path("akce/Dům.kzn"), "starý");
    const FilePlace before = FilePlace::Picked(Path("akce/Dům.kzn"));
    ASSERT_TRUE(before.IsResolved());
    const FilePlace beforeAgain = FilePlace::Picked(Path("akce/Dům.kzn"));
    const FilePlace copyBefore = before.Beside(Path("akce/Dům.XLS"));
    EXPECT_TRUE(before.SameFileAs(beforeAgain));
    EXPECT_FALSE(before.SameFileAs(copyBefore));
    EXPECT_TRUE(copyBefore.SameFileAs(FilePlace::Picked(Path("akce/Dům.XLS"))));

    ASSERT_EQ(std::rename(Path("akce").c_str(), Path("akce-2025").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("akce").c_str(), 0755), 0);
    const FilePlace after = FilePlace::Picked(Path("akce/Dům.kzn"));
    ASSERT_TRUE(after.IsResolved());
    // Neither name holds a file in the new folder yet: the folders tell them apart.
    EXPECT_FALSE(after.SameFileAs(before));
    EXPECT_FALSE(after.Beside(Path("akce/Dům.XLS")).SameFileAs(copyBefore));
    EXPECT_TRUE(before.Exists());
    EXPECT_FALSE(after.Exists());

    // A copy by places goes from the renamed folder into the new one, under the same text.
    int error = 0;
    ASSERT_TRUE(FileOps::CopyAtomically(before.Resolve(FileOps::LastLink::FollowToRead),
                                        after.Resolve(FileOps::LastLink::FollowOwn), &error))
        << error;
    EXPECT_EQ(Get(Path("akce/Dům.kzn")), "starý");
    Put(Path("akce/Dům.kzn"), "nový");
    EXPECT_EQ(Get(Path("akce-2025/Dům.kzn")), "starý");
    EXPECT_FALSE(after.SameFileAs(before));

    // The folder reached through a link of the user's own is the folder itself.
    ASSERT_EQ(::symlink("akce-2025", Path("odkaz").c_str()), 0);
    EXPECT_TRUE(FilePlace::Picked(Path("odkaz/Dům.kzn")).SameFileAs(before));
    EXPECT_TRUE(FilePlace::Picked(Path("odkaz/Dům.XLS")).SameFileAs(copyBefore));
}

TEST_F(FilePlaceTest, APickWhoseFolderIsMissingFailsAsItsTextDoes)
{
    const FilePlace missing = FilePlace::Picked(Path("nikde/Dům.kzn"));
    EXPECT_FALSE(missing.IsResolved());
    EXPECT_EQ(missing.Error(), ENOENT);
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Resolve(FileOps::LastLink::FollowOwn).error, ENOENT);
    EXPECT_FALSE(missing.SameFileAs(FilePlace::Picked(Path("nikde/Dům.kzn"))));
}
