/*
 * Tests ProjectInfoFile, which reads a sectioned key=value project info file in two ways.
 * ReadProjectInfo fills the header fields and ReadProjectFolders fills the folder and project
 * paths; each returns a message instead of values when the file cannot be read. KeepUsableEntries
 * and KeepUsableProjectPath then drop any path that does not name a usable file or folder,
 * returning one message for each entry dropped. The low-level reader is driven by Open, then
 * repeated ReadInfoLine calls, each followed by Line or LookupInfoKey. The fixture writes each
 * file into a temporary folder, so no test depends on files outside it.
 */
#include "TestProjects.h"

#include "heatloss/HeatLossIds.h"
#include "heatloss/ProjectHeader.h"
#include "heatloss/ProjectInfoFile.h"
#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

class ProjectInfoFileTest : public ::testing::Test
{
protected:
    // Writes in binary mode so CR, LF and raw bytes reach the reader unchanged. A name may include
    // a subfolder, which must already exist.
    CString Write(const std::string& text, const char* name = "info.ini")
    {
        const std::string path = folder.Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return CString(path);
    }

    TempFolder folder;
};

// Both readers must ignore the key before any head and the keys under [DOKUMENT], [PROFESE] and
// [JINE]. Heads and keys match regardless of case, and "[ZAKAZKA 2024]" still counts as the
// ZAKAZKA section. The "\\\\" puts two backslashes in the file.
const char* const kInfo = "nazev1=before any head\n"
                          "[DOKUMENT]\n"
                          "Nazev1=document\n"
                          "\n"
                          "  ; a comment\n"
                          "[Projekt]\n"
                          "NAZEV2 = Budova, část B  \n"
                          "nazev1=Bytový dům Hlinky\n"
                          "Projektant=Ing. Novák\n"
                          "DbLegenda=/data/projekty/hlinky.kzn\n"
                          "DbStruktura=/data/struktura\n"
                          "[ZAKAZKA 2024]\n"
                          "Nazev1=Stavební bytové družstvo\n"
                          "Poznamka=ZC a AC dodá investor\n"
                          "ZC=\n"
                          "AC=A-17\n"
                          "[PROFESE]\n"
                          "ZC=profession\n"
                          "[Slozky]\n"
                          "All=/opt/sobrel\\\\\n"
                          "Data=/srv/ceniky/\n"
                          "Work=C:\\prace\\\n"
                          "[JINE]\n"
                          "AC=other\n";

TEST_F(ProjectInfoFileTest, HeaderValues)
{
    const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(Write(kInfo));
    EXPECT_TRUE(info.message.IsEmpty());
    EXPECT_EQ("Bytový dům Hlinky", info.building1.value_or("-"));
    // The key matches despite its case and the blank before "=". The value keeps the blank after
    // "=" but loses its trailing blanks.
    EXPECT_EQ(" Budova, část B", info.building2.value_or("-"));
    EXPECT_EQ("Ing. Novák", info.author.value_or("-"));
    EXPECT_EQ("/data/projekty/hlinky.kzn", info.projectPath.value_or("-"));
    EXPECT_EQ("Stavební bytové družstvo", info.investor1.value_or("-"));
    // ZAKAZKA has no Nazev2, so investor2 stays unset rather than empty.
    EXPECT_FALSE(info.investor2.has_value());
    EXPECT_EQ("", info.orderNumber.value_or("-")); // "ZC=" and not the note's "ZC"
    EXPECT_EQ("A-17", info.archiveNumber.value_or("-"));
    EXPECT_EQ("ZC a AC dodá investor", info.note.value_or("-"));

    ProjectHeader header;
    header.investor2 = "kept";
    header.orderNumber = "Z-1";
    // ApplyTo copies only the fields that hold a value. The unset investor2 leaves "kept" in
    // place, while the empty order number clears "Z-1".
    info.ApplyTo(header);
    EXPECT_EQ("kept", header.investor2);
    EXPECT_EQ("", header.orderNumber);
    EXPECT_EQ("Bytový dům Hlinky", header.building1);
}

TEST_F(ProjectInfoFileTest, Folders)
{
    const ProjectFolders folders = ProjectInfoFile::ReadProjectFolders(Write(kInfo));
    EXPECT_TRUE(folders.message.IsEmpty());
    // Trailing slashes and backslashes are removed from folder values. A Windows path keeps its
    // backslashes at this stage.
    EXPECT_EQ("/opt/sobrel", folders.pathEdit.value_or("-"));
    EXPECT_EQ("/srv/ceniky", folders.pathList.value_or("-"));
    EXPECT_EQ("C:\\prace", folders.pathDump.value_or("-"));
    EXPECT_EQ("/data/projekty/hlinky.kzn", folders.projectPath.value_or("-"));
    EXPECT_EQ("/data/struktura", folders.structure.value_or("-"));
}

TEST_F(ProjectInfoFileTest, LinesWithoutEqualsAndLongValues)
{
    // Longer than the 49 characters a value may keep.
    const std::string sixty(60, 'n');
    // "ZCZ-44" is a line without "=", and "Nazev1 Školka" is another such line following an
    // earlier Nazev1 entry.
    const CString path = Write("[ZAKAZKA]\nPoznamka=" + sixty + "\nZCZ-44\n[PROJEKT]\nNazev1=Škola\nNazev1 " +
                               "Školka\n");
    const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(path);
    // The note is cut to its first 49 characters.
    EXPECT_EQ(std::string(49, 'n'), info.note.value_or("-").str());
    // Without "=": the key's own letters are taken off the front.
    EXPECT_EQ("-44", info.orderNumber.value_or("-"));
    EXPECT_EQ(" Školka", info.building1.value_or("-")); // the later line wins
}

// A long note is one line: no piece of it is read as a line of its own, so it never sets the
// order number, the archive number or a folder, whatever text it carries past 398 characters.
TEST_F(ProjectInfoFileTest, ALongLineIsReadWholeAndItsValueCut)
{
    // Together with its key, this note line is 399 characters long before its tail.
    const std::string note = "Poznamka=" + std::string(390, 'p');
    const struct
    {
        const char* name;
        std::string tail; // what the note carries past the 398th character
    } cases[] = {{"ZC", "ZC=Z-99"}, {"AC", "AC=A-99"}, {"Nazev1", "Nazev1=jiny"}, {"All", "All=/tmp/jinde"}};
    for (const auto& c : cases)
    {
        // Under ZAKAZKA the order and archive numbers are set before the long note, and the SLOZKY
        // folder after it. A tail read as a line of its own would overwrite one of them or set
        // investor1.
        const CString path = Write("[ZAKAZKA]\nZC=Z-1\nAC=A-1\n" + note + c.tail + "\n[SLOZKY]\nAll=/opt/edit\n");
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(path);
        EXPECT_EQ("Z-1", info.orderNumber.value_or("-")) << c.name;
        EXPECT_EQ("A-1", info.archiveNumber.value_or("-")) << c.name;
        EXPECT_FALSE(info.investor1.has_value()) << c.name;
        EXPECT_EQ(std::string(49, 'p'), info.note.value_or("-").str()) << c.name;
        EXPECT_EQ("/opt/edit", ProjectInfoFile::ReadProjectFolders(path).pathEdit.value_or("-")) << c.name;
    }
}

// The same file in the encodings and line ends that hosts write.
TEST_F(ProjectInfoFileTest, EncodingsAndLineEnds)
{
    // CRLF line ends, Czech letters and one character that UTF-16 stores as a surrogate pair.
    const std::u16string text = u"[ZAKAZKA]\r\nZC=Z-7\r\nPoznamka=Příliš žluťoučký kůň 𝄞\r\n[PROJEKT]\r\nNazev1=Škola\r\n";
    // Writes the byte-order mark and then each code unit in the chosen byte order.
    auto utf16 = [&](bool bigEndian)
    {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t unit : text)
        {
            const char high = char(unit >> 8), low = char(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string utf8 = "[ZAKAZKA]\nZC=Z-7\nPoznamka=Příliš žluťoučký kůň 𝄞\n[PROJEKT]\nNazev1=Škola\n";
    std::string crOnly = utf8;
    // Turns every LF into CR, so CR alone ends each line.
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"UTF-16 LE", utf16(false)},
                 {"UTF-16 BE", utf16(true)},
                 {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
                 {"CR alone ends a line", crOnly},
                 {"mixed line ends", "[ZAKAZKA]\rZC=Z-7\r\nPoznamka=Příliš žluťoučký kůň 𝄞\n[PROJEKT]\n\rNazev1=Škola"}};
    for (const auto& c : cases)
    {
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(Write(c.bytes));
        EXPECT_TRUE(info.message.IsEmpty()) << c.name;
        EXPECT_EQ("Z-7", info.orderNumber.value_or("-")) << c.name;
        EXPECT_EQ("Příliš žluťoučký kůň 𝄞", info.note.value_or("-")) << c.name;
        EXPECT_EQ("Škola", info.building1.value_or("-")) << c.name;
    }

    // UTF-16 that does not decode is unreadable: the file's message, nothing taken from it.
    using namespace std::string_literals;
    // The three inputs are: an odd trailing byte; a lone low surrogate in little-endian order; and
    // a big-endian high surrogate followed by a unit that is not a low surrogate.
    const std::string broken[] = {utf16(false) + "x", "\xFF\xFE\x00\xDC"s, "\xFE\xFF\xD8\x00\x00\x41"s};
    for (const std::string& bytes : broken)
    {
        const CString path = Write(bytes);
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(path);
        EXPECT_EQ(UINT(IDS_HL_INFO_FILE_NOT_READ), info.message.id);
        EXPECT_EQ("Soubor s údaji o projektu " + path +
                      " nebyl přečten: jeho text v kódování UTF-16 je poškozen. Program pokračuje bez něj.",
                  info.message.Text());
        EXPECT_FALSE(info.orderNumber.has_value());
        // The folder reader reports the same unreadable file with the same message id.
        EXPECT_EQ(UINT(IDS_HL_INFO_FILE_NOT_READ), ProjectInfoFile::ReadProjectFolders(path).message.id);
    }
}

TEST_F(ProjectInfoFileTest, Code1250File)
{
    // "Nazev1=Škola" in code page 1250: Š is 0x8A.
    const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(Write("[PROJEKT]\r\nNazev1=\x8Akola\r\n"));
    // The bytes are not UTF-8 and carry no mark, so they are decoded as code page 1250 and come
    // back as UTF-8.
    EXPECT_EQ("Škola", info.building1.value_or("-"));
}

// Only a regular file of at most 1 MB is read: a missing or unreadable file, a folder, a FIFO
// (which a host might name, and which must not hold up the start), a device or a larger file
// gives one message that names the file and says why, and nothing is taken from it.
TEST_F(ProjectInfoFileTest, WhatIsNotAReadableRegularFileOfAtMost1MBGivesOneMessageAndNothingElse)
{
    const std::string entry = "[PROJEKT]\nNazev1=Škola\n[SLOZKY]\nAll=/opt/edit\n";
    // Padding made of ";" characters, which the reader treats as comments, brings the file to
    // exactly kMaxBytes. One more ";" makes it too large.
    const std::string padding(ProjectInfoFile::kMaxBytes - entry.size(), ';');
    const CString fifo(folder.Path("roura.ini"));
    // Creates a named pipe; a reader that opened it to read would wait for a writer.
    ASSERT_EQ(0, ::mkfifo(fifo.str().c_str(), 0600));
    const CString locked = Write(entry, "zamceny.ini");
    ::chmod(locked.str().c_str(), 0);
    const bool lockedReadable = ::access(locked.str().c_str(), R_OK) == 0; // as root
    const struct
    {
        CString path;
        const char* why; // nullptr: read
    } cases[] = {
        {CString(folder.Path("chybí.ini")), "soubor neexistuje"},
        {CString(folder.Path("")), "není to obyčejný soubor (je to složka, roura nebo zařízení)"},
        {fifo, "není to obyčejný soubor (je to složka, roura nebo zařízení)"},
        {"/dev/zero", "není to obyčejný soubor (je to složka, roura nebo zařízení)"},
        {Write(entry + padding + ";", "velky.ini"), "soubor je větší než 1 MB"},
        {locked, lockedReadable ? nullptr : "chybí oprávnění ke čtení"},
        {Write(entry + padding, "presne.ini"), nullptr}, // 1 MB exactly
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path.str());
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(c.path);
        const ProjectFolders folders = ProjectInfoFile::ReadProjectFolders(c.path);
        if (!c.why)
        {
            EXPECT_TRUE(info.message.IsEmpty());
            EXPECT_EQ("Škola", info.building1.value_or("-"));
            EXPECT_EQ("/opt/edit", folders.pathEdit.value_or("-"));
            continue;
        }
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), info.message.icon);
        EXPECT_EQ("Soubor s údaji o projektu " + c.path + " nebyl přečten: " + c.why + ". Program pokračuje bez něj.",
                  info.message.Text());
        EXPECT_FALSE(info.building1.has_value());
        EXPECT_EQ(info.message.Text(), folders.message.Text());
        EXPECT_FALSE(folders.pathEdit.has_value());
    }
    ::chmod(locked.str().c_str(), 0600);

    // An empty path means there is no info file, so no message is given.
    EXPECT_TRUE(ProjectInfoFile::ReadProjectInfo("").message.IsEmpty());
}

// A relative project path or folder, ".." included, is taken from the folder of the file, not
// from the folder the program was started in; absolute and Windows drive paths stay.
TEST_F(ProjectInfoFileTest, RelativePathsAreTakenFromTheFolderOfTheFile)
{
    const std::string base = folder.Path("hostitel");
    ASSERT_EQ(0, ::mkdir(base.c_str(), 0700));
    // Holds a plain relative path, a "./" path, "../" with a trailing slash, "..\" with
    // backslashes, and a drive path.
    const CString path = Write("[PROJEKT]\nDbLegenda=projekty/Dům.kzn\nDbStruktura=./struktura\n"
                               "[SLOZKY]\nAll=../sobrel/\nData=..\\ceníky\\\nWork=C:\\prace\n",
                               "hostitel/akce.ini");
    const ProjectFolders folders = ProjectInfoFile::ReadProjectFolders(path);
    EXPECT_TRUE(folders.message.IsEmpty());
    EXPECT_EQ(base + "/projekty/Dům.kzn", folders.projectPath.value_or("-").str());
    EXPECT_EQ(base + "/struktura", folders.structure.value_or("-").str());
    // ".." is resolved against the file's folder and the trailing slash removed, giving the
    // temporary folder's "sobrel".
    EXPECT_EQ(folder.Path("sobrel"), folders.pathEdit.value_or("-").str());
    // Backslashes in a relative path act as separators.
    EXPECT_EQ(folder.Path("ceníky"), folders.pathList.value_or("-").str());
    EXPECT_EQ("C:\\prace", folders.pathDump.value_or("-").str());
    EXPECT_EQ(base + "/projekty/Dům.kzn", ProjectInfoFile::ReadProjectInfo(path).projectPath.value_or("-").str());

    // A file named by a relative path: its folder is taken from the folder the program runs in.
    const std::filesystem::path started = std::filesystem::current_path();
    // The previous working folder is restored before any expectation is checked, so a failure
    // cannot leave later tests in the wrong folder.
    std::filesystem::current_path(base);
    const ProjectFolders relative = ProjectInfoFile::ReadProjectFolders("akce.ini");
    std::filesystem::current_path(started);
    EXPECT_EQ(base + "/projekty/Dům.kzn", relative.projectPath.value_or("-").str());
}

namespace
{
// Writes a path the way a Windows host would.
std::string Backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Gives the slashed form in which a kept backslashed value is expected.
std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
} // namespace

// An entry is used only when it names what it stands for: "Data" and "Work" an existing folder
// the user can write in, "All" a regular file, "DbLegenda" a regular file (or a new one) in such
// a folder. Anything else is left out with a message naming the entry, the path and the reason.
TEST_F(ProjectInfoFileTest, EntriesThatNameNothingUsableAreLeftOutAndNamed)
{
    const std::string dir = folder.Path("složka");
    const std::string file = folder.Path("Sobrel");
    ASSERT_EQ(0, ::mkdir(dir.c_str(), 0700));
    // A real regular file, so "All" and "DbLegenda" have something valid to name.
    std::ofstream(file) << "#!/bin/sh\n";
    const std::string notRegular = "není to obyčejný soubor (je to složka, roura nebo zařízení)";
    const std::string system = "je to složka systému (údaje o procesech nebo zařízeních), ne složka pro soubory";
    const std::string drive = "cesta s písmenem jednotky patří jinému počítači";
    const struct
    {
        const char* entry;
        std::string path;
        std::string why; // empty: used
    } cases[] = {
        {"Data", dir, ""},
        {"Data", "/dev/full", "není to složka"},
        {"Data", "/proc/self", system},
        {"Data", "/proc", system},
        {"Data", folder.Path("chybí"), "složka neexistuje"},
        {"Work", dir, ""},
        {"Work", "/sys", system},
        {"Work", file, "není to složka"},
        {"All", file, ""},
        {"All", "/dev/null", notRegular},
        {"All", dir, notRegular},
        {"All", folder.Path("chybí"), "soubor neexistuje"},
        {"DbLegenda", file, ""},
        {"DbLegenda", dir + "/Dům.XLS", ""}, // a new project
        {"DbLegenda", "/dev/null", notRegular},
        {"DbLegenda", dir, notRegular},
        {"DbLegenda", "/proc/self/Dům.XLS", "jeho složku /proc/self nelze použít: " + system},
        {"DbLegenda", folder.Path("chybí") + "/Dům.XLS",
         "jeho složku " + folder.Path("chybí") + " nelze použít: složka neexistuje"},
        // Paths written on another machine, checked as they are used.
        {"DbLegenda", "C:\\Projekty\\Novak\\dum.xls", drive},
        {"DbLegenda", "\\nikde\\Novak\\dum.xls", "jeho složku /nikde/Novak nelze použít: složka neexistuje"},
        {"DbLegenda", Backslashed(dir + "/Dům.XLS"), ""},
        {"Data", "C:\\prace", drive},
        {"Data", Backslashed(dir), ""},
        {"Work", "d:\\data", drive},
        {"All", "C:\\Program Files\\Sobrel.exe", drive},
        {"All", Backslashed(file), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + "=" + c.path);
        // DbLegenda is read from the PROJEKT section; the other entries are read from SLOZKY.
        const std::string section = std::string(c.entry) == "DbLegenda" ? "[PROJEKT]" : "[SLOZKY]";
        ProjectFolders folders = ProjectInfoFile::ReadProjectFolders(Write(section + "\n" + c.entry + "=" + c.path + "\n"));
        // Reading never judges the paths; only KeepUsableEntries checks them.
        ASSERT_TRUE(folders.message.IsEmpty());
        // Unusable entries are reset in folders, and each one gives a message.
        const std::vector<HeatLossMessage> messages = ProjectInfoFile::KeepUsableEntries(folders);
        const std::optional<CString>& value = std::string(c.entry) == "Data"   ? folders.pathList
                                              : std::string(c.entry) == "Work" ? folders.pathDump
                                              : std::string(c.entry) == "All"  ? folders.pathEdit
                                                                               : folders.projectPath;
        if (c.why.empty())
        {
            EXPECT_TRUE(messages.empty());
            // A kept value has its backslashes turned into slashes.
            EXPECT_EQ(Slashed(c.path), value.value_or("-").str());
            continue;
        }
        EXPECT_FALSE(value.has_value());
        ASSERT_EQ(1u, messages.size());
        // Each message gives the entry, the path as written, and the reason. For DbLegenda the
        // reason may concern the folder that holds the file.
        EXPECT_EQ(std::string(c.entry) + " (" + c.path + "): " + c.why, messages[0].Text().str());
    }

    // The header reader's project path follows the same rule.
    std::optional<CString> device = CString("/dev/null");
    // A single optional path is reset and gives one message, the same as a DbLegenda entry.
    EXPECT_EQ(1u, ProjectInfoFile::KeepUsableProjectPath(device).size());
    EXPECT_FALSE(device.has_value());
}

TEST_F(ProjectInfoFileTest, ReadInfoLine)
{
    ProjectInfoFile file;
    // The file holds a blank line, an indented comment, a head and a key, each with surrounding
    // blanks, and then a 400-character line.
    ASSERT_TRUE(file.Open(Write("\n  ;x\n  [Hlava]  \n  klic = hodnota \n" + std::string(400, 'a') + "\n")));
    // Blank and ";" lines are skipped. ReadInfoLine returns 1 for a head and 0 for an ordinary
    // line, and Line holds the text trimmed.
    EXPECT_EQ(1, file.ReadInfoLine());
    EXPECT_EQ("[Hlava]", file.Line());
    EXPECT_EQ(0, file.ReadInfoLine());
    EXPECT_EQ("klic = hodnota", file.Line());
    CString value;
    // The key matches regardless of case, and the value is everything after "=" with its leading
    // blank kept.
    EXPECT_EQ(1, file.LookupInfoKey("KLIC", value));
    EXPECT_EQ(" hodnota", value);
    // The line has "=", so the key must equal the whole part before it; a prefix such as "kl" does
    // not match.
    EXPECT_EQ(0, file.LookupInfoKey("kl", value));
    EXPECT_EQ(0, file.ReadInfoLine());
    EXPECT_EQ(400, file.Line().GetLength()); // a long line is read whole
    // Past the last line, ReadInfoLine returns 1 with an empty Line.
    EXPECT_EQ(1, file.ReadInfoLine());
    EXPECT_TRUE(file.Line().IsEmpty());
}

TEST_F(ProjectInfoFileTest, AnyBytesReadSafely)
{
    // Heads, keys, separators, blanks, line ends and bytes that are no UTF-8, mixed at random.
    const std::string pieces[] = {"[PROJEKT]", "[ZAKAZKA]", "[SLOZKY]", "Nazev1", "ZC", "AC", "All", "=",
                                  ";", " ", "\\", "\n", "\r\n", "\x8A", "\xC3", "\xFF\xFE", "ž",
                                  std::string(420, 'x')};
    // A fixed seed makes every round repeatable.
    std::mt19937 random(17);
    for (int round = 0; round < 60; ++round)
    {
        std::string text;
        // Each file is built from 0 to 59 random pieces.
        for (int k = int(random() % 60); k > 0; --k)
            text += pieces[random() % std::size(pieces)];
        const CString path = Write(text);
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(path);
        for (const std::optional<CString>* value : {&info.building1, &info.investor1, &info.orderNumber, &info.note})
            if (*value)
            {
                // Whatever the bytes, each header value stays within 49 characters and is valid
                // UTF-8.
                EXPECT_LE(value->value().GetLength(), 49);
                EXPECT_TRUE(Utf8::IsValid(value->value().str()));
            }
        const ProjectFolders folders = ProjectInfoFile::ReadProjectFolders(path);
        if (folders.pathEdit)
        {
            // A folder value never keeps a trailing backslash, even one assembled at random.
            EXPECT_TRUE(folders.pathEdit->IsEmpty() || folders.pathEdit->Right(1) != "\\");
        }
    }
}

} // namespace
