/*
 * Checks that adding a file to the recent file list rewrites the settings file in one step. The
 * test kills the save at step 1, 2, 3 and so on, each time starting from the same four-entry list,
 * and requires the file afterwards to hold exactly the old list or the new one. The first run that
 * finishes without being killed must leave the new list, and that run ends the loop.
 */
#include "platform/core/FileOps.h"
#include "platform/core/Profile.h"
#include "platform/frame/CRecentFileList.h"
#include "testing/KilledSave.h"
#include "testing/TemporaryProfile.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <string>

namespace
{
const char* const kOldList = "[Recent File List]\n"
                             "File1=/home/novak/d.xls\n"
                             "File2=/home/novak/c.xls\n"
                             "File3=/home/novak/b.xls\n"
                             "File4=/home/novak/a.xls\n";
const char* const kNewList = "[Recent File List]\n"
                             "File1=/home/novak/nový.xls\n"
                             "File2=/home/novak/d.xls\n"
                             "File3=/home/novak/c.xls\n"
                             "File4=/home/novak/b.xls\n";
} // namespace

// The list goes into the settings file in one write: a program killed at any step of it leaves
// the old list whole or the new one, never part of each.
TEST(RecentFileList, AKilledWriteLeavesTheOldListOrTheNewOneWhole)
{
    TemporaryProfile profile;
    Profile::SetRegistryKey("Kolp");
    Profile::SetProfileName("kalvenrod");
    QDir().mkpath(profile.ConfigFolder() + "/Kolp");
    const std::string path = Profile::FilePath();
    bool killed = true;
    // The loop runs until a save completes. Reaching 99 steps with every run killed fails the
    // final EXPECT_FALSE.
    for (int n = 1; killed && n < 100; ++n)
    {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        // The old list is rewritten before every run, so a run that an earlier kill left finished
        // still starts from the same bytes.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kOldList;
        killed = KilledSave::AtStep(n,
                                    []
                                    {
                                        // Four entries under "File%d" keys. Adding a new path puts
                                        // it at File1 and shifts the others down, so a.xls at
                                        // File4 drops off, which is the difference between
                                        // kOldList and kNewList.
                                        CRecentFileList list(0, "Recent File List", "File%d", 4);
                                        list.ReadList();
                                        list.Add("/home/novak/nový.xls");
                                    });
        const std::string after = KilledSave::Bytes(path);
        // This must hold whether or not the run was killed. Printing `after` shows any mixed or
        // partial content.
        EXPECT_TRUE(after == kOldList || after == kNewList) << after;
        if (!killed)
        {
            // A run that completed must have written the new list, not left the old one.
            EXPECT_EQ(after, kNewList);
        }
    }
    EXPECT_FALSE(killed);
}
