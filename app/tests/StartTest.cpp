/*
 * Tests how the program starts. It parses the command line and maps the help-file path. It reads a
 * project-info INI file into the folder settings and reports an unusable file or entry in one box.
 * It checks a project's content silently, reads settings at start and writes them at exit, posts
 * the owner-data and basic-data dialogs, and picks language packs. MekrFixture supplies Start,
 * Stop, Store, Stored and FolderPath, and ScriptedAnswers records and answers each box and dialog,
 * so a test reads what the user saw from it. Loops that call TearDown then SetUp give each case a
 * fresh fixture.
 */
#include "MekrFixture.h"

#include "app/CMekrDoc.h"
#include "app/CMojeCommandLineInfo.h"
#include "app/LanguageLibraries.h"
#include "app/MekrIds.h"
#include "heatloss/InputRanges.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "platform/frame/FrameIds.h"
#include "common/AppSettings.h"
#include "platform/core/Profile.h"
#include "platform/core/Resources.h"
#include "testing/UiTest.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>

#include <fstream>
#include <QFile>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>

namespace
{
// One ParseParam input, the flag it is parsed with, and the project-info path and file name
// expected afterwards.
struct ParameterCase
{
    const char* parameter;
    BOOL flag;
    const char* infoPath;
    const char* file;
};

// The prefix matches in any letter case but only at the start, so "moje orbeldocinfo.ini:a" is
// just a file name. A parameter parsed with FALSE sets the info path and is also kept whole as the
// file name, while "x" parsed with TRUE sets neither.
TEST(CommandLineTest, ProjectInfoParameter)
{
    const ParameterCase cases[] = {
        {"orbeldocinfo.ini:C:\\x\\y.ini", TRUE, "C:\\x\\y.ini", ""},
        {"OrbelDocInfo.INI:/home/Novák/Info.ini", TRUE, "/home/Novák/Info.ini", ""},
        {"ORBELDOCINFO.INI:/srv/akce.ini", FALSE, "/srv/akce.ini", "ORBELDOCINFO.INI:/srv/akce.ini"},
        {"x", TRUE, "", ""},
        {"/data/Dům.kzn", FALSE, "", "/data/Dům.kzn"},
        {"moje orbeldocinfo.ini:a", FALSE, "", "moje orbeldocinfo.ini:a"},
    };
    for (const ParameterCase& c : cases)
    {
        // A fresh object for each case, so fields set by an earlier case cannot make a later one
        // pass.
        CMojeCommandLineInfo info;
        info.ParseParam(c.parameter, c.flag, TRUE);
        EXPECT_EQ(info.m_strProjectInfoPath, c.infoPath) << c.parameter;
        EXPECT_EQ(info.m_strFileName, c.file) << c.parameter;
    }
}

// Only a ".hlp" extension, in any letter case, becomes ".chm"; the folder keeps its case, and a
// path without an extension, or an empty one, comes back unchanged.
TEST(HelpFileTest, HelpExtensionBecomesChm)
{
    const std::pair<const char*, const char*> cases[] = {{"/opt/kalvenrod/Mekr.HLP", "/opt/kalvenrod/Mekr.chm"},
                                                         {"/opt/Kalvenrod/Mekr.hlp", "/opt/Kalvenrod/Mekr.chm"},
                                                         {"/opt/kalvenrod/Mekr.Hlp", "/opt/kalvenrod/Mekr.chm"},
                                                         {"/opt/kalvenrod/Mekr", "/opt/kalvenrod/Mekr"},
                                                         {"", ""}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(CMekrApp::HelpFilePathOf(path), expected);
}

class StartTest : public MekrFixture
{
};

TEST_F(StartTest, CommandLineSetsTheProjectInfoPathAndIgnoresOtherFlags)
{
    // The leading "/" makes the info parameter a switch, so, as in the first ParseParam case, it
    // sets only the info path and no file; the unknown "-x" changes nothing.
    ASSERT_TRUE(Start({"-x", "/orbeldocinfo.ini:C:\\x\\y.ini"}));
    EXPECT_EQ(AppSettings::Get().ProjectInfoPath, "C:\\x\\y.ini");
    EXPECT_TRUE(AppSettings::Get().CommandLineFile.IsEmpty());
}

TEST_F(StartTest, ProjectInfoFileSetsTheFolders)
{
    const QString info = m_folder.filePath("akce.ini");
    QFile file(info);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The folders must exist, because entries naming a missing folder are left out.
    for (const char* folder : {"akce", "sobrel", "ceníky", "práce"})
        QDir(m_folder.path()).mkpath(folder);
    // "All" names the editor as a file, so an empty file is made at that path.
    QFile editor(QString::fromStdString(FolderPath("sobrel/Sobrel")));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.close();
    const std::string project = FolderPath("akce") + "/Dům.XLS";
    // "Data" is written with a trailing slash and "Work" without one; the checks below expect both
    // settings without it.
    file.write(("[PROJEKT]\nDbLegenda=" + project + "\n[SLOZKY]\nAll=" + FolderPath("sobrel/Sobrel") +
                "\nData=" + FolderPath("ceníky") + "/\nWork=" + FolderPath("práce") + "\n")
                   .c_str());
    file.close();
    ASSERT_TRUE(Start({CString("/ORBELDOCINFO.INI:") + info.toUtf8().constData()}));
    const AppSettings& settings = AppSettings::Get();
    EXPECT_EQ(settings.PathEdit, CString(FolderPath("sobrel/Sobrel")));
    EXPECT_EQ(settings.PathList, CString(FolderPath("ceníky")));
    EXPECT_EQ(settings.PathDump, CString(FolderPath("práce")));
    // The new project of the start is made in the folder of the project-info file's project.
    auto* doc = dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // Trace: DbLegenda is ".../akce/Dům.XLS", so the start's new project becomes
    // ".../akce/Nový.XLS".
    EXPECT_EQ(doc->m_strDocPath, CString(FolderPath("akce") + "/Nový.XLS"));
    // A readable file with usable entries must not show any box.
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
}

TEST_F(StartTest, MissingProjectInfoFileIsReportedAndChangesNothing)
{
    ASSERT_TRUE(Start({CString("/orbeldocinfo.ini:") + m_folder.filePath("chybí.ini").toUtf8().constData()}));
    // The start tells of it; the basic data that follow read the file again and tell it too.
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
        EXPECT_NE(box.text.Find("chybí.ini"), -1);
    // PathData keeps the fixture's "data" folder, since nothing from the missing file was used.
    EXPECT_EQ(AppSettings::Get().PathData, CString(FolderPath("data")));
}

// A project-info file that names a FIFO, a device or a folder does not hold up the start: the
// start says which file it did not read and why, and goes on with the folders it had.
TEST_F(StartTest, AProjectInfoFileThatIsNoRegularFileIsReportedAndTheStartGoesOn)
{
    const std::string fifo = FolderPath("akce.ini");
    // A FIFO with no writer is one of the three kinds tried, along with a character device and a
    // folder.
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    for (const std::string& path : {fifo, std::string("/dev/zero"), FolderPath("data")})
    {
        SCOPED_TRACE(path);
        // Clears the boxes of the previous path, so index 0 is this start's message.
        ScriptedAnswers::Reset();
        ASSERT_TRUE(Start({CString("/ORBELDOCINFO.INI:") + path.c_str()}));
        ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
                  CString("Soubor s údaji o projektu ") + path.c_str() +
                      " nebyl přečten: není to obyčejný soubor (je to složka, roura nebo zařízení). Program "
                      "pokračuje bez něj.");
        EXPECT_EQ(AppSettings::Get().PathData, CString(FolderPath("data")));
    }
}

// Relative folders and a relative project path are taken from the folder of the file.
TEST_F(StartTest, RelativePathsOfTheProjectInfoFileAreTakenFromItsFolder)
{
    for (const char* folder : {"hostitel/akce", "ceníky", "hostitel/práce"})
        QDir(m_folder.path()).mkpath(folder);
    // Here "sobrel" is a plain file beside the info file's folder, which "All=../sobrel/" must
    // reach.
    QFile editor(m_folder.filePath("sobrel"));
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.close();
    const QString info = m_folder.filePath("hostitel/akce.ini");
    QFile file(info);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Trace from the folder "hostitel": "../sobrel/" gives FolderPath("sobrel") without the slash,
    // "..\\ceníky" shows that a backslash counts as a separator, "./práce" gives "hostitel/práce",
    // and DbLegenda gives "hostitel/akce".
    file.write("[PROJEKT]\nDbLegenda=akce/Dům.XLS\n[SLOZKY]\nAll=../sobrel/\nData=..\\ceníky\nWork=./práce\n");
    file.close();
    ASSERT_TRUE(Start({CString("/ORBELDOCINFO.INI:") + info.toUtf8().constData()}));
    const AppSettings& settings = AppSettings::Get();
    EXPECT_EQ(settings.PathEdit, CString(FolderPath("sobrel")));
    EXPECT_EQ(settings.PathList, CString(FolderPath("ceníky")));
    EXPECT_EQ(settings.PathDump, CString(FolderPath("hostitel/práce")));
    auto* doc = dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_strDocPath, CString(FolderPath("hostitel/akce") + "/Nový.XLS"));
}

// A project-info file whose "DbLegenda" names a device, or whose "Data" names a device, a folder
// of the system's process information or a missing folder, or whose entries were written on
// another machine: the start names the file and, in one warning, each entry left out with its
// path and the reason, and goes on without them; the basic data that follow say it no more.
TEST_F(StartTest, AProjectInfoEntryThatNamesNothingUsableIsNamedAndLeftOut)
{
    const struct
    {
        const char* lines;
        const char* shown; // the lines of the entries left out
    } cases[] = {
        {"[PROJEKT]\nDbLegenda=/dev/null\n",
         "DbLegenda (/dev/null): není to obyčejný soubor (je to složka, roura nebo zařízení)"},
        {"[SLOZKY]\nData=/dev/full\n", "Data (/dev/full): není to složka"},
        {"[SLOZKY]\nData=/proc/self\n",
         "Data (/proc/self): je to složka systému (údaje o procesech nebo zařízeních), ne složka pro soubory"},
        {"[SLOZKY]\nData=/nikde/ceníky\n", "Data (/nikde/ceníky): složka neexistuje"},
        {"[PROJEKT]\nDbLegenda=C:\\Projekty\\Novak\\dum.xls\n[SLOZKY]\nAll=C:\\Program Files\\Sobrel.exe\n"
         "Data=\\nikde\\ceníky\nWork=/dev/null\n",
         "DbLegenda (C:\\Projekty\\Novak\\dum.xls): cesta s písmenem jednotky patří jinému počítači\n"
         "All (C:\\Program Files\\Sobrel.exe): cesta s písmenem jednotky patří jinému počítači\n"
         "Data (\\nikde\\ceníky): složka neexistuje\n"
         "Work (/dev/null): není to složka"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines);
        // Each case starts from a fresh folder and application, so settings from the previous case
        // cannot hide a leak.
        TearDown();
        SetUp();
        // The host's file, as another user wrote it.
        const std::string info = FolderPath("akce.ini");
        std::ofstream(info) << c.lines;
        // The numeric owner only has to differ from the test's own; the assertion requires the
        // right to give a file away.
        ASSERT_EQ(::chown(info.c_str(), 4321, 4322), 0);
        ASSERT_TRUE(Start({CString("/ORBELDOCINFO.INI:") + info.c_str()}));
        // Lets the posted basic-data step run, so the count of 1 also proves that the later steps
        // report nothing again.
        UiTest::ProcessEvents();
        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
        const MessageBoxRequest& box = ScriptedAnswers::ShownBoxes()[0];
        EXPECT_EQ(box.text, CString("Ze souboru s údaji o projektu ") + info.c_str() + " nebyly použity tyto údaje:\n" +
                                c.shown + "\nProgram pokračuje bez nich.");
        EXPECT_EQ(box.caption, CString("kalvenrod - upozornění"));
        EXPECT_EQ(box.Icon(), UINT(MB_ICONEXCLAMATION));
        const AppSettings& settings = AppSettings::Get();
        // None of the rejected paths may turn up in any folder setting.
        for (const char* foreign : {"/dev", "/proc", "/nikde", "C:"})
        {
            EXPECT_EQ(settings.PathList.Find(foreign), -1) << foreign;
            EXPECT_EQ(settings.PathEdit.Find(foreign), -1) << foreign;
            EXPECT_EQ(settings.PathDump.Find(foreign), -1) << foreign;
            EXPECT_EQ(settings.PathBase.Find(foreign), -1) << foreign;
        }
        auto* doc = dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument());
        ASSERT_NE(doc, nullptr);
        // Find returns 0 only when the path begins with "/dev/".
        EXPECT_NE(doc->m_strDocPath.Find("/dev/"), 0) << doc->m_strDocPath.str();
        EXPECT_EQ(doc->m_strDocPath.Find("C:"), -1) << doc->m_strDocPath.str();
    }
}

TEST_F(StartTest, ProjectContentIsCheckedSilently)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* variant;
        BOOL result;
    } cases[] = {{"úplný", TRUE}, {"bez-rozvodu", FALSE}};
    for (const auto& c : cases)
    {
        const std::string path = FolderPath("projekt.XLS");
        // The script writes the workbook variant named on its command line; std::system returns 0
        // only when it exited normally with 0.
        const std::string command = std::string("/usr/bin/python3 '") + KALVENROD_SOURCE_DIR +
                                    "/app/tests/make_project.py' '" + path + "' " + c.variant;
        ASSERT_EQ(std::system(command.c_str()), 0);
        AppSettings::Get().PathBase = path.c_str();
        // Boxes from the start are forgotten, so the check below covers only the detection.
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(m_app->DetectProjectContent(), c.result) << c.variant;
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << c.variant;
    }
}

TEST_F(StartTest, SettingsAreReadAtStartAndWrittenAtExit)
{
    // Stored with a decimal comma, and read as 120.5.
    Store("MaxDelkaOkruhu", "120,5");
    Store("KodSysPodl", "9005-0014");
    ASSERT_TRUE(Start());
    AppSettings& settings = AppSettings::Get();
    EXPECT_DOUBLE_EQ(settings.MaxDelkaOkruhu, 120.5);
    EXPECT_EQ(settings.KodSysPodl, "9001-0014");
    EXPECT_EQ(settings.ErrorCaption(), "kalvenrod - chyba");
    settings.StenovParapet = 899.9;
    Stop();
    // 899.9 is written as "899": the fraction is dropped, not rounded.
    EXPECT_EQ(Stored("StenovParapet"), "899");
    EXPECT_EQ(Stored("KodSysPodl"), "9001-0014");
    // Values the test never set are written at exit too.
    EXPECT_EQ(Stored("Language"), "Cz");
    EXPECT_EQ(Stored("UserFirm"), "Topení Novák s.r.o.");
}

// The program's first steps: without the owner data the settings sheet once the main window is
// up; a new project then goes on to its basic data; a project named on the command line does not.
TEST_F(StartTest, StartGoesOnToTheOwnerDataAndANewProjectsBasicData)
{
    const struct
    {
        const char* name;
        bool ownerMissing;
        bool projectOnCommandLine;
        std::vector<UINT> dialogs;
    } cases[] = {
        {"owner data present", false, false, {IDD_BASE}},
        {"owner data missing", true, false, {IDS_SETTINGS_TITLE, IDD_BASE}},
        {"project on the command line", false, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.ownerMissing)
            Store("UserBase", "");
        bool frameWasUp = false;
        ScriptedAnswers::OnDialog(IDS_SETTINGS_TITLE, [&](CDialog&) {
            // Records whether the main window was already visible, which holds only in the
            // owner-data-missing case.
            frameWasUp = m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->IsWindowVisible();
            return IDCANCEL;
        });
        std::vector<CString> arguments;
        if (c.projectOnCommandLine)
        {
            const QString project = m_folder.filePath("Dům.kzn");
            // A real workbook under a .kzn name, so the command line names an existing project.
            ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", project));
            arguments.push_back(project.toUtf8().constData());
        }
        ASSERT_TRUE(Start(arguments));
        UiTest::ProcessEvents();
        EXPECT_EQ(ScriptedAnswers::ShownDialogs(), c.dialogs);
        EXPECT_EQ(frameWasUp, c.ownerMissing);
    }
}

// New goes on to the basic data once the command has ended; a New that made nothing, Open and
// Save do not.
TEST_F(StartTest, NewPostsTheBasicDataCommand)
{
    // Runs the start's posted steps first, so the dialogs below belong to the cases alone.
    ASSERT_TRUE(Start());
    UiTest::ProcessEvents();
    const QString project = m_folder.filePath("Dům.kzn");
    ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", project));
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::vector<UINT> dialogs;
    } cases[] = {
        {"New", [&] { Command(ID_FILE_NEW); }, {IDD_BASE}},
        {"Open",
         [&] {
             ScriptedAnswers::AnswerCommonDialog(IDOK, project.toUtf8().constData());
             Command(ID_FILE_OPEN);
         },
         {}},
        {"New without the template",
         [&] {
             // With the template gone New makes nothing; this case is last because the removal
             // lasts for the rest of the test.
             QFile::remove(m_folder.filePath("data/MekrOrig.xls"));
             Command(ID_FILE_NEW);
         },
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedAnswers::ForgetShown();
        bool commandEnded = false;
        // Fails if the basic data open inside the command rather than after it returns.
        ScriptedAnswers::OnDialog(IDD_BASE, [&](CDialog&) {
            EXPECT_TRUE(commandEnded);
            return IDCANCEL;
        });
        c.act();
        commandEnded = true;
        // Nothing is shown while the command itself runs; the posted dialog appears only at
        // ProcessEvents.
        EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty());
        UiTest::ProcessEvents();
        EXPECT_EQ(ScriptedAnswers::ShownDialogs(), c.dialogs);
    }
    // Drops the handler, which captures this test's locals, before they go out of scope.
    ScriptedAnswers::Reset();
}

// Language packs "Mekr_De.so" and "Mekr_En.so" lie in the packs folder of the tests.
struct LanguageCase
{
    // Names the Language entry's value in the profile.
    const char* stored; // null: none stored
    bool packs;
    const char* language;
    const char* idleText;
};

class LanguageTest : public MekrFixture
{
};

TEST_F(LanguageTest, StoredLanguageWithItsPackOrTheBuiltInOne)
{
    const LanguageCase cases[] = {
        {nullptr, false, "Cz", "Připraven"}, {"Cz", true, "Cz", "Připraven"},  {nullptr, true, "De", "Bereit"},
        {"En", false, "Cz", "Připraven"},   {"En", true, "En", "Ready"},       {"Xy", true, "Cz", "Připraven"},
    };
    for (const LanguageCase& c : cases)
    {
        if (c.stored)
            Store("Language", c.stored);
        else
            Profile::WriteString("Settings", "Language", nullptr);
        CMekrApp app;
        app.m_strLanguageFolder = c.packs ? KALVENROD_MEKR_PACK_DIR : m_noPacks.path().toUtf8().constData();
        app.SelectLanguageResources();
        EXPECT_EQ(AppSettings::Get().Language, c.language) << (c.stored ? c.stored : "none");
        CString idle;
        // Loaded through the resource handle that SelectLanguageResources has just set.
        idle.LoadString(IDS_IDLE);
        EXPECT_EQ(idle, c.idleText) << (c.stored ? c.stored : "none");
        // Restores the executable's resources, so the next case and later tests start from the
        // built-in strings.
        AfxSetResourceHandle(AfxGetInstanceHandle());
    }
}

// The message that a field takes whole numbers only, in either language, with the value as typed.
TEST_F(LanguageTest, AFractionInAWholeNumberFieldIsToldInTheChosenLanguage)
{
    const struct
    {
        const char* stored;
        const char* message;
    } cases[] = {
        {"Cz", "Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"En", "Room temperature Ti [°C] = 20,7 is not a whole number: this value takes whole numbers only !!"},
    };
    for (const auto& c : cases)
    {
        Store("Language", c.stored);
        CMekrApp app;
        app.m_strLanguageFolder = KALVENROD_MEKR_PACK_DIR;
        app.SelectLanguageResources();
        // The value keeps its comma as typed, in both languages.
        EXPECT_EQ(c.message, TypedNotWhole(InputField::RoomTi, "20,7").Text().str()) << c.stored;
        AfxSetResourceHandle(AfxGetInstanceHandle());
    }
}

TEST_F(LanguageTest, FirstPackInNameOrderIsWrittenAtExit)
{
    m_app->m_strLanguageFolder = KALVENROD_MEKR_PACK_DIR;
    ASSERT_TRUE(Start());
    // Both packs in the test folder load.
    EXPECT_EQ(m_app->m_languages.Modules().size(), 2u);
    Stop();
    // "De" sorts before "En".
    EXPECT_EQ(Stored("Language"), "De");
}

TEST(LanguageLibrariesTest, FilesOfOtherProgramsAndBrokenPacksAreSkipped)
{
    QTemporaryDir folder;
    QFile::copy(QString(KALVENROD_MEKR_PACK_DIR) + "/Mekr_En.so", folder.filePath("Mekr_En.so"));
    // A working pack under another program's prefix must be skipped by its name alone.
    QFile::copy(QString(KALVENROD_MEKR_PACK_DIR) + "/Mekr_En.so", folder.filePath("Sobrel_De.so"));
    QFile broken(folder.filePath("Mekr_Aa.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A file with the right name that does not load as a library must be skipped too.
    broken.write("not a library");
    broken.close();
    LanguageLibraries languages;
    languages.Load(folder.path().toStdString(), "Mekr");
    ASSERT_EQ(languages.Modules().size(), 1u);
    // The only loaded pack is chosen when no language is asked for.
    EXPECT_EQ(languages.Choose(""), "En");
    // The built-in language has no module of its own.
    EXPECT_EQ(languages.ModuleOf("Cz"), nullptr);
}
} // namespace
