/*
 * Checks Profile, which keeps the program's settings in an INI file under the user's configuration
 * folder and answers the Win32 registry calls from the same files. Before each test the fixture
 * sets the registry key and the profile name, and its TemporaryProfile member supplies the
 * configuration and machine folders the tests write under. Hand-written files must read as
 * written, and a write must change only the line of its own entry. Entries written in one batch
 * must leave the file as writing them one at a time does. The XDG settings of the session decide
 * the data and documents folders.
 */
#include "platform/core/FileOps.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TemporaryProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
class ProfileTest : public ::testing::Test
{
protected:
    // The same key and profile name in every test make the settings file the configuration folder,
    // then the key's folder, then the profile name with .ini.
    void SetUp() override
    {
        Profile::SetRegistryKey("Kolp");
        Profile::SetProfileName("kalvenrod");
    }
    // Reads a file's whole contents for comparison with the expected text.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Reads one string value through the registry calls. It returns empty when the key or value is
    // missing or the value does not fit the hundred-byte buffer.
    static std::string ReadRegistryString(HKEY root, const char* path, const char* name)
    {
        HKEY key = nullptr;
        std::string text;
        if (RegOpenKey(root, path, &key) == ERROR_SUCCESS)
        {
            char buffer[100];
            // size carries the buffer's capacity in and the stored size out.
            DWORD size = sizeof buffer;
            if (RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) ==
                ERROR_SUCCESS)
                text = buffer;
            RegCloseKey(key);
        }
        return text;
    }

    // Provides the ConfigFolder and MachineFolder the tests write under.
    TemporaryProfile m_profile;
};

TEST_F(ProfileTest, WrittenProfileIsAnIniFileThatReadsBack)
{
    EXPECT_TRUE(Profile::WriteInt("Settings", "ProCAD", 121));
    EXPECT_TRUE(Profile::WriteString("Settings", "UserFirm", "Topení Novák, s.r.o."));
    EXPECT_TRUE(Profile::WriteString("Settings", "KritPomerCizi", "0,95"));
    const std::string path = m_profile.ConfigFolder().toStdString() + "/Kolp/kalvenrod.ini";
    EXPECT_EQ(Profile::FilePath(), path);
    const std::string ini = Read(path);
    EXPECT_NE(ini.find("[Settings]"), std::string::npos);
    EXPECT_NE(ini.find("ProCAD=121"), std::string::npos);

    // The written values read back as written, the comma of 0,95 included.
    EXPECT_EQ(Profile::GetInt("Settings", "ProCAD", 120), 121u);
    EXPECT_EQ(Profile::GetString("Settings", "UserFirm"), "Topení Novák, s.r.o.");
    EXPECT_EQ(Profile::GetString("Settings", "KritPomerCizi"), "0,95");
    // GetInt returns the default for a missing entry or one that is no number. Its result is UINT,
    // so a default of -1 comes back as UINT(-1).
    EXPECT_EQ(Profile::GetInt("Settings", "Missing", 120), 120u);
    EXPECT_EQ(Profile::GetInt("Settings", "UserFirm", 7), 7u);
    EXPECT_EQ(Profile::GetString("Settings", "Missing", "default"), "default");
    EXPECT_EQ(Profile::GetString("Other", "ProCAD"), "");
    EXPECT_EQ(Profile::GetInt("Settings", "Negative", -1), UINT(-1));

    // A null value removes the entry, and a null entry name removes the whole section.
    EXPECT_TRUE(Profile::WriteString("Settings", "UserFirm", nullptr));
    EXPECT_EQ(Profile::GetString("Settings", "UserFirm", "gone"), "gone");
    EXPECT_TRUE(Profile::WriteString("Settings", nullptr, nullptr));
    EXPECT_EQ(Profile::GetInt("Settings", "ProCAD", 120), 120u);
}

// Registry keys under HKEY_CURRENT_USER, then Software, the key, the profile name and a section,
// read and write the same INI entries that Profile writes.
TEST_F(ProfileTest, RegistryReadsTheSameFile)
{
    Profile::WriteString("WritingFiles", "a", "/data/a.xls");
    Profile::WriteString("WritingFiles", "b", "/data/b.xls");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kolp\\kalvenrod\\WritingFiles", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char buffer[100];
    DWORD size = sizeof buffer, type = 0;
    ASSERT_EQ(RegQueryValueEx(key, "a", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "/data/a.xls");
    // The size counts the terminating null: eleven characters of /data/a.xls plus one.
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(type, REG_SZ);
    DWORD needed = 0;
    // A null data pointer asks only for the size needed.
    EXPECT_EQ(RegQueryValueEx(key, "b", nullptr, nullptr, nullptr, &needed), ERROR_SUCCESS);
    EXPECT_EQ(needed, 12u);
    // Five bytes is too small for the value, so the call reports ERROR_MORE_DATA.
    DWORD small = 5;
    EXPECT_EQ(RegQueryValueEx(key, "b", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &small),
              ERROR_MORE_DATA);
    EXPECT_EQ(RegQueryValueEx(key, "c", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_FILE_NOT_FOUND);

    int count = 0;
    // Enumeration fails past the last value; the cap of ten only bounds the loop.
    for (DWORD i = 0; i < 10; ++i)
    {
        char name[64];
        DWORD nameSize = sizeof name;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ++count;
    }
    EXPECT_EQ(count, 2);
    // Deleting a value a second time fails, because the first call removed it.
    EXPECT_EQ(RegDeleteValue(key, "a"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "a"), ERROR_FILE_NOT_FOUND);
    // A REG_DWORD written through the registry reads back through Profile as an integer, and the
    // deleted value falls back to its default.
    const DWORD number = 42;
    EXPECT_EQ(RegSetValueEx(key, "n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(Profile::GetInt("WritingFiles", "n", 0), 42u);
    EXPECT_EQ(Profile::GetString("WritingFiles", "a", "x"), "x");

    // Opening a section that does not exist fails and sets the handle to null.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kolp\\kalvenrod\\Nothing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

// HKEY_LOCAL_MACHINE reads an INI file in the machine folder, from the same key folder and profile
// name.
TEST_F(ProfileTest, MachineValuesComeFromBesideTheProgram)
{
    // No machine file: the installation folder is the program's own.
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kolp\\kalvenrod", "InstallDir"),
              FileOps::ProgramFolder());
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kolp\\kalvenrod", "Other"), "");
    QDir().mkpath(m_profile.MachineFolder() + "/Kolp");
    // Once the General section of the machine file names InstallDir, that value replaces the
    // program folder.
    std::ofstream(m_profile.MachineFolder().toStdString() + "/Kolp/kalvenrod.ini")
        << "[General]\nInstallDir=/opt/kalvenrod\n";
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kolp\\kalvenrod", "InstallDir"),
              "/opt/kalvenrod");
}

// A settings file written by hand, one value read from it, one write, and the file after it.
struct SettingsFileCase
{
    // Label streamed with each failure.
    const char* what;
    std::string before;
    const char* readSection;
    const char* readEntry;
    const char* expected;
    const char* writeSection;
    const char* writeEntry;
    const char* value; // null: the entry is removed
    std::string after;
};

// Reading strips quotes and the blanks around a value, matches names without regard to case, and
// takes the first of two equal keys. Writing keeps the file's comments, order, line ends and byte
// order mark, and changes only the entry's line. A new key goes after its section's last key, and
// a new section goes at the end. A value that would not read back is quoted with \x escapes. A
// name containing = is refused, and a file holding NUL bytes is left alone.
const SettingsFileCase settingsFileCases[] = {
    {"backslashes are not escapes, new keys follow the section's last key with its line ends",
     "[Settings]\r\nDataDir=C:\\Kalvenrod\\Data\\new\r\nTab=a\\tb\r\n\r\n[Other]\r\nx=1\r\n", "Settings",
     "DataDir", "C:\\Kalvenrod\\Data\\new", "Settings", "UserFirm", "Novák",
     "[Settings]\r\nDataDir=C:\\Kalvenrod\\Data\\new\r\nTab=a\\tb\r\nUserFirm=Novák\r\n\r\n[Other]\r\nx="
     "1\r\n"},
    {"';' and ',' belong to the value", "[Settings]\nUserFirm=Topení Novák, s.r.o.; Brno\nKrit=0,95\n",
     "Settings", "UserFirm", "Topení Novák, s.r.o.; Brno", "Settings", "Krit", "0,9",
     "[Settings]\nUserFirm=Topení Novák, s.r.o.; Brno\nKrit=0,9\n"},
    {"code page 1250 is decoded and kept", "[Settings]\nUserFirm=Topen\xed Nov\xe1k\nProCAD=120\n",
     "Settings", "UserFirm", "Topení Novák", "Settings", "ProCAD", "121",
     "[Settings]\nUserFirm=Topen\xed Nov\xe1k\nProCAD=121\n"},
    {"names match without regard to case", "[SETTINGS]\nprocad=120\n", "settings", "ProCAD", "120",
     "Settings", "PROCAD", "7", "[SETTINGS]\nprocad=7\n"},
    {"comments, blank lines and order stay",
     "; written by hand\n[A]\nx=1\n\n[Settings]\n# note\nb=2\na=1\n; end\n", "A", "x", "1", "Settings", "b",
     "3", "; written by hand\n[A]\nx=1\n\n[Settings]\n# note\nb=3\na=1\n; end\n"},
    {"spaces around the '=' stay, around the value do not count", "[S]\nKey = old value  \n", "S", "key",
     "old value", "S", "Key", "new", "[S]\nKey = new\n"},
    {"a byte order mark stays", "\xEF\xBB\xBF[A]\nx=1\n", "a", "x", "1", "A", "x", "2",
     "\xEF\xBB\xBF[A]\nx=2\n"},
    {"a new section goes at the end", "[A]\nx=1", "A", "x", "1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
    {"a removed entry takes its own line only", "[A]\nx=1\ny=2\n; z\n", "A", "y", "2", "A", "Y", nullptr,
     "[A]\nx=1\n; z\n"},
    {"the first of two equal keys counts", "[A]\nx=1\nX=2\n", "A", "X", "1", "a", "x", "3",
     "[A]\nx=3\nX=2\n"},
    {"a file that is not text is never rewritten", std::string("[A]\nx=1\n\0\0", 10), "A", "x", "", "A", "x",
     "2", std::string("[A]\nx=1\n\0\0", 10)},
    {"quotes around a value go; a value that would not read back is written between quotes",
     "[A]\np=\"C:\\temp\\new\"\nq=\"  padded  \"\n", "A", "p", "C:\\temp\\new", "A", "x", "\ta\\b\n\nc\n",
     "[A]\np=\"C:\\temp\\new\"\nq=\"  padded  \"\nx=\"\\x09a\\x5Cb\\x0A\\x0Ac\\x0A\"\n"},
    {"a name that would read back as another is not written", "[A]\nx=1\n", "A", "x", "1", "A", "y=z", "2",
     "[A]\nx=1\n"},
};

TEST_F(ProfileTest, HandWrittenSettingsFilesReadAsWrittenAndOneWriteChangesItsOwnLine)
{
    const std::string path = m_profile.ConfigFolder().toStdString() + "/Kolp/kalvenrod.ini";
    QDir().mkpath(m_profile.ConfigFolder() + "/Kolp");
    for (const SettingsFileCase& c : settingsFileCases)
    {
        // Binary mode keeps the CRLF line ends and the NUL bytes exactly as given.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
        EXPECT_EQ(Profile::GetString(c.readSection, c.readEntry), c.expected) << c.what;
        // WriteString must return FALSE exactly when the file is expected to stay as it was, as it
        // does for a refused name or a file that is not text.
        const bool unchanged = c.after == c.before;
        EXPECT_EQ(Profile::WriteString(c.writeSection, c.writeEntry, c.value), unchanged ? FALSE : TRUE)
            << c.what;
        EXPECT_EQ(Read(path), c.after) << c.what;
        // A stored value must read back as it was written, with its quotes and escapes undone.
        if (!unchanged && c.value)
        {
            EXPECT_EQ(Profile::GetString(c.writeSection, c.writeEntry), c.value) << c.what;
        }
    }
}

// Entries written together leave the file as the same entries written one after another: on
// each hand-written file, values changed, added (in its sections, in one it lacks), removed, one
// that would not read back and a name that is refused.
TEST_F(ProfileTest, EntriesWrittenTogetherLeaveTheFileAsWritingThemOneByOne)
{
    const std::string path = m_profile.ConfigFolder().toStdString() + "/Kolp/kalvenrod.ini";
    QDir().mkpath(m_profile.ConfigFolder() + "/Kolp");
    const std::vector<std::pair<const char*, std::vector<Profile::Entry>>> writes = {
        {"A", {{"x", CString("5")}, {"new", CString("n")}, {"y", std::nullopt}, {"x", CString("6")}}},
        {"Settings", {{"UserFirm", CString("Nová firma")}, {"b", std::nullopt}, {"a", CString("\tb")}}},
        {"Recent File List",
         {{"File1", CString("/home/novak/b.xls")},
          {"File2", CString("/home/novak/a.xls")},
          {"File3", std::nullopt}}},
        {"S", {{"Key", CString("  padded  ")}, {"y=z", CString("2")}, {"Other", CString("")}}},
    };
    // Besides every hand-written file, the empty start checks writing into an empty file.
    std::vector<std::string> starts = {""};
    for (const SettingsFileCase& c : settingsFileCases)
        starts.push_back(c.before);
    for (const std::string& start : starts)
        for (const auto& [section, entries] : writes)
        {
            SCOPED_TRACE("file: " + start + " section: " + section);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
            // eachStored becomes false if any single write fails. Calling WriteString before the
            // && keeps every later write running after a failure.
            bool eachStored = true;
            for (const Profile::Entry& entry : entries)
                eachStored = Profile::WriteString(section, entry.name,
                                                  entry.value ? entry.value->GetString() : nullptr) &&
                             eachStored;
            const std::string oneByOne = Read(path);
            // The file is reset to the same start before WriteStrings, so both ways of writing
            // begin alike.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
            const bool together = Profile::WriteStrings(section, entries);
            EXPECT_EQ(Read(path), oneByOne);
            EXPECT_EQ(together, eachStored);
        }
}

// Writing through a symbolic link updates the file it names and leaves the link in place.
TEST_F(ProfileTest, AWriteThroughALinkChangesTheFileItNames)
{
    QDir().mkpath(m_profile.ConfigFolder() + "/Kolp");
    const std::string real = m_profile.ConfigFolder().toStdString() + "/real.ini";
    std::ofstream(real) << "[A]\nx=1\n";
    ASSERT_TRUE(QFile::link(QString::fromStdString(real), m_profile.ConfigFolder() + "/Kolp/kalvenrod.ini"));
    EXPECT_TRUE(Profile::WriteInt("A", "x", 2));
    EXPECT_TRUE(QFileInfo(m_profile.ConfigFolder() + "/Kolp/kalvenrod.ini").isSymLink());
    EXPECT_EQ(Read(real), "[A]\nx=2\n");
}

TEST_F(ProfileTest, LongValueReadsAsEmptyThroughAHundredByteBuffer)
{
    // An empty section writes at the root of the profile's key, which the registry reads under the
    // key itself. The 120-byte value overflows the helper's buffer, so it reads as empty.
    Profile::WriteString("", "Long", std::string(120, 'x').c_str());
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Kolp\\kalvenrod", "Long"), "");
}

// The user's folders follow the XDG settings of the session unless a test set its own.
TEST(ProfileUserFoldersTest, DataAndDocumentsFoldersFollowTheXdgSettings)
{
    // HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a temporary home. The user-dirs.dirs file
    // there names the documents folder, with $HOME expanded.
    QTemporaryDir home;
    const QString config = home.filePath("nastaveni");
    QDir().mkpath(config);
    QFile dirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
    dirs.close();
    ScopedEnvironment homeVariable("HOME", home.path().toUtf8().constData());
    ScopedEnvironment dataVariable("XDG_DATA_HOME", home.filePath("data").toUtf8().constData());
    ScopedEnvironment configVariable("XDG_CONFIG_HOME", config.toUtf8().constData());
    // Empty overrides make Profile derive both folders from the environment.
    Profile::SetDataFolder("");
    Profile::SetDocumentsFolder("");
    const struct
    {
        const char* key;
        std::string data;
    } cases[] = {{"Kolp", home.filePath("data/Kolp/kalvenrod").toStdString()},
                 {"", home.filePath("data/kalvenrod").toStdString()}};
    // The data folder is the XDG data home, then the registry key when one is set, then the
    // profile name; the documents folder does not depend on the key.
    for (const auto& c : cases)
    {
        Profile::SetRegistryKey(c.key);
        Profile::SetProfileName("kalvenrod");
        EXPECT_EQ(Profile::DataFolder(), c.data) << c.key;
        EXPECT_EQ(Profile::DocumentsFolder(), home.filePath("Dokumenty").toStdString());
    }
    // Folders set explicitly win over the environment.
    Profile::SetDataFolder("/srv/data");
    Profile::SetDocumentsFolder("/srv/dokumenty");
    EXPECT_EQ(Profile::DataFolder(), "/srv/data");
    EXPECT_EQ(Profile::DocumentsFolder(), "/srv/dokumenty");
    // Clearing the overrides and the key keeps later tests from inheriting them.
    Profile::SetDataFolder("");
    Profile::SetDocumentsFolder("");
    Profile::SetRegistryKey("");
}
} // namespace
