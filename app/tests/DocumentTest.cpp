/*
 * Tests the document's file handling in the running program: start, open, save, save as, new,
 * recent files and close, with the boxes each one shows. Each test drives the frame with Command,
 * queues answers to boxes and file dialogs through ScriptedAnswers before the command that shows
 * them, and then checks the document path, the working-copy path in AppSettings, the ProjectModel
 * header and the bytes of the files on disk. Project files are copies of the template MekrOrig.xls
 * in the fixture's "akce" folder, given header values and read back through CData's "DataAkce$"
 * sheet. SmallDisk gives the failed-save test a real full or read-only file system where the
 * process may mount one. Before a step whose boxes are counted, the tests clear the record with
 * ScriptedAnswers::ForgetShown.
 */
#include "MekrFixture.h"

#include "app/CMekrDoc.h"
#include "common/AppSettings.h"
#include "common/ProjectFiles.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "app/MekrIds.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/frame/CRecentFileList.h"
#include "platform/frame/FrameIds.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest-spi.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Values = std::map<std::string, std::string>;

// A folder on a small file system of the test's own where the machine lets a test mount one
// (root): a full disk and a read-only folder for real. Elsewhere an ordinary folder.
class SmallDisk
{
public:
    explicit SmallDisk(std::string folder) : m_folder(std::move(folder))
    {
        // Worked out once per process. unshare gives the process a mount namespace of its own, and
        // marking "/" recursively private keeps the tmpfs mounts below from reaching the host's
        // namespace. Both calls need privilege, so for an ordinary user this is false and every
        // SmallDisk falls back to a plain folder.
        static const bool ownMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        // The folder is made before the mount is tried, so both branches leave a folder at
        // m_folder, and a tmpfs has a directory to be mounted on.
        QDir().mkpath(QString::fromStdString(m_folder));
        // 128k is small enough that Fill reaches the end after a few dozen 4096-byte blocks.
        // m_mounted is true only if this mount succeeded, and that chooses the branch in every
        // other member.
        m_mounted = ownMounts && ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=128k") == 0;
    }
    // MNT_DETACH unmounts even while a file on the disk is still open. Without a mount, the folder
    // gets back the write permission that MakeReadOnly's 0555 took away.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        else
            ::chmod(m_folder.c_str(), 0755);
    }
    // A copy would unmount or chmod the same folder a second time in its own destructor.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // No file can be written in the folder any more; false when the machine does not let it be.
    bool MakeReadOnly()
    {
        // Remounts the tmpfs read-only and repeats the size option. The result is false if the
        // remount is refused.
        if (m_mounted)
            return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=128k") == 0;
        // Root ignores permission bits, so as root a 0555 folder would still take files; the
        // function then returns false without changing the folder.
        return ::geteuid() != 0 && ::chmod(m_folder.c_str(), 0555) == 0;
    }
    // Takes every free block of the disk; false without a disk of its own.
    bool Fill()
    {
        // Without a tmpfs of its own, filling would use up the machine's real disk, so nothing is
        // written.
        if (!m_mounted)
            return false;
        std::ofstream filler(m_folder + "/výplň", std::ios::binary);
        const std::string block(4096, 'x');
        // Each 4096-byte block is flushed, so the stream fails at the first block the disk cannot
        // hold and the loop ends. The file keeps the space until the disk is unmounted, and the
        // result is true however many blocks fit.
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush())
        {
        }
        return true;
    }

private:
    // The mount point, or the plain folder when no mount was made.
    std::string m_folder;
    bool m_mounted = false;
};

// Each test starts the program in SetUp. Restart, Stop and Command act on that running program,
// and m_frame and m_app point into it. EndProgram is public so that a static pointer to the test
// can reach Stop inside EXPECT_NONFATAL_FAILURE.
class DocumentTest : public MekrFixture
{
public:
    // Stop, for a check of what it reports.
    void EndProgram() { Stop(); }

protected:
    void SetUp() override
    {
        // "akce" is made before Start, so the program finds the folder when it starts. A failed
        // Start stops the test before its body runs.
        MekrFixture::SetUp();
        QDir(m_folder.path()).mkpath("akce");
        ASSERT_TRUE(Start());
    }

    // Null when there is no active document or it is not a CMekrDoc.
    CMekrDoc* Doc() const { return dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument()); }
    static AppSettings& Settings() { return AppSettings::Get(); }
    // The model is a singleton, so its header keeps its values across Restart unless it is reset,
    // as TheWholeRoad does before it restarts.
    static ProjectHeader& Header() { return ProjectModel::Instance().Header; }
    CString Akce(const char* name) const { return CString(FolderPath("akce") + "/" + name); }
    static bool Exists(const CString& path) { return QFile::exists(QString::fromStdString(path.str())); }
    // An empty array when the file cannot be opened, so a missing file compares equal to an empty
    // one.
    static QByteArray Bytes(const CString& path)
    {
        QFile file(QString::fromStdString(path.str()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // QFile::write of a C string writes up to its terminating zero, so "" gives an empty file, as
    // the "Prázdný.kzn" case needs.
    static void Write(const CString& path, const char* bytes)
    {
        QFile file(QString::fromStdString(path.str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A project file made from the template with these header values in row 0.
    CString MakeProject(const char* name, const Values& header = {})
    {
        const CString path = Akce(name);
        // QFile::copy does not overwrite an existing file. The remove lets a loop call MakeProject
        // with one name in every round, as the header test does.
        QFile::remove(QString::fromStdString(path.str()));
        EXPECT_TRUE(QFile::copy(QString::fromStdString(FolderPath("data") + "/MekrOrig.xls"),
                                QString::fromStdString(path.str())));
        CData data;
        EXPECT_TRUE(data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
        // Values go into row 0 by column name. EXPECT rather than ASSERT names the column that
        // failed and goes on.
        for (const auto& [column, value] : header)
            EXPECT_TRUE(data.SetStringValue(column.c_str(), value.c_str(), 0, 0)) << column;
        data.Close();
        return path;
    }
    static CString HeaderValue(const CString& path, const char* column, int row = 0)
    {
        CData data;
        CString value = "<none>";
        if (data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0) && row < data.m_nRecordCount)
            data.GetStringValue(column, value, row, -1, 0);
        return value;
    }
    static int HeaderRows(const CString& path)
    {
        CData data;
        // The number of data rows, or -1 when the file or the sheet cannot be opened.
        return data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0) ? data.m_nRecordCount : -1;
    }
    // A dialog's OK: a value written into the project's working copy.
    static void ChangeWorkingCopy(const char* jobName)
    {
        CData data;
        // Writes to the working copy that CurrentProjectPath names, never to the project file.
        ASSERT_TRUE(data.Open(Settings().CurrentProjectPath(), "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable("SeznamV$", "", 0));
        ASSERT_TRUE(data.AddRow());
        // After AddRow the new row is the last, at m_nRecordCount - 1, and column 0 takes the job
        // name. The InputData flag then marks the document changed, as the dialog's OK would.
        ASSERT_TRUE(data.SetStringValue(0, jobName, data.m_nRecordCount - 1));
        data.Close();
        Settings().Modified[AppSettings::InputData] = 1;
    }
    void Open(const CString& path)
    {
        // The answer is queued before the command because the command shows the open dialog while
        // it runs.
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
    }
    void SaveAs(const CString& path)
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_SAVE_AS);
    }
    // The texts of the boxes shown since the last ForgetShown, in the order they were shown.
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // A click near a control's left edge, where a radio button's circle is.
    static void Click(CDialog& d, int id)
    {
        CWnd* control = d.GetDlgItem(id);
        UiTest::MouseDown(control, CPoint(5, 5));
        UiTest::MouseUp(control, CPoint(5, 5));
    }
    // In the basic data d: the place picker chooses the place, then OK.
    static void ChoosePlace(CDialog& d, const char* place)
    {
        // The answer for the place picker is registered before the click that opens it.
        // FindStringExact with -1 searches the whole list.
        ScriptedAnswers::OnDialog(IDD_BASE_TE, [place](CDialog& t) {
            auto* places = static_cast<CComboBox*>(t.GetDlgItem(IDC_TE_PLACES));
            places->SetCurSel(places->FindStringExact(-1, place));
            // SetCurSel sends no notification of its own, so CBN_CLOSEUP is sent so that the
            // dialog handles the choice.
            t.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TE_PLACES, CBN_CLOSEUP), 0);
            Click(t, IDOK);
            return IDCANCEL;
        });
        Click(d, IDC_BASE_CHOOSE_TE);
    }
};

TEST_F(DocumentTest, StartMakesANewProjectFromTheTemplate)
{
    // With no project file yet, a fresh start names the document after its working copy in the
    // data folder.
    const CString working = CString(FolderPath("data") + "/Nový.XLS");
    EXPECT_EQ(Doc()->m_strDocPath, working);
    EXPECT_EQ(Settings().CurrentProjectPath(), working);
    EXPECT_EQ(Doc()->GetTitle(), working);
    EXPECT_EQ(Doc()->m_strProgVer, "1.1");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    // A clean exit takes the working copy of this run with it.
    Stop();
    // Stop stands for the clean exit.
    EXPECT_FALSE(Exists(working));
}

TEST_F(DocumentTest, OpenWorksInACopyAndTheProjectFileChangesOnlyAtSave)
{
    const CString project = MakeProject("Dum.kzn", {{"Název zakázky", "Rodinný dům"}});
    const QByteArray before = Bytes(project);
    Open(project);
    EXPECT_EQ(Doc()->m_strDocPath, project);
    EXPECT_EQ(Doc()->GetTitle(), project);
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    EXPECT_EQ(Header().investor1, "Rodinný dům");
    // Opening a project takes away the working copy of the new project.
    EXPECT_FALSE(Exists(CString(FolderPath("data") + "/Nový.XLS")));

    // A dialog's OK after a save writes the working copy at once; the project file waits.
    Command(ID_FILE_SAVE);
    const QByteArray saved = Bytes(project);
    const QByteArray workingBefore = Bytes(Akce("Dum.XLS"));
    ChangeWorkingCopy("Kuchyně");
    EXPECT_NE(Bytes(Akce("Dum.XLS")), workingBefore);
    EXPECT_EQ(Bytes(project), saved);
    EXPECT_TRUE(Doc()->IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_NE(Bytes(project), saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    // Compared with the file as MakeProject wrote it, the saved project differs.
    EXPECT_NE(before, Bytes(project));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
}

TEST_F(DocumentTest, AnOpenedWorkbookOfItsOwnIsWorkedInDirectly)
{
    const CString project = MakeProject("Dum.XLS");
    Open(project);
    EXPECT_EQ(Settings().CurrentProjectPath(), project);
    // A ".XLS" project is its own working copy, so no second file appears in the folder.
    EXPECT_EQ(QDir(QString::fromStdString(FolderPath("akce"))).entryList(QDir::Files), QStringList{"Dum.XLS"});
    Stop();
    // Unlike a working copy, the user's own workbook stays after the exit.
    EXPECT_TRUE(Exists(project));
}

// A project that cannot be read is named as the user chose it, never by the working copy made
// of it; the project in use stays.
TEST_F(DocumentTest, AFailedOpenNamesTheProjectFileTheUserChose)
{
    const CString previous = MakeProject("Dum.kzn", {{"Název zakázky", "Dům"}});
    // The project in use, which each failed open must leave in place.
    Open(previous);
    const struct
    {
        const char* name;
        const char* content; // null: a workbook without the header sheet
        const char* message;
    } cases[] = {
        {"Text.kzn", "toto není sešit", "Problémy při práci se souborem "},
        {"Prázdný.kzn", "", "Problémy při práci se souborem "},
        {"BezZáhlaví.kzn", nullptr, "Problémy při práci v tabulce DataAkce$"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString project = Akce(c.name);
        if (c.content)
            Write(project, c.content);
        else
        {
            // A readable workbook that lacks the "DataAkce" sheet, so the open fails at the header
            // sheet rather than at the file.
            workbook::Workbook book;
            book.AddSheet("SeznamV").SetText(0, 0, "Název");
            workbook::WriteWorkbook(book, project.str());
        }
        // Each case counts only its own boxes.
        ScriptedAnswers::ForgetShown();
        Open(project);
        const std::vector<CString> texts = BoxTexts();
        ASSERT_EQ(texts.size(), 1u);
        // A file that cannot be read is named at the end of the message, for example "Problémy při
        // práci se souborem " followed by the path of Text.kzn. The sheet case has the sheet
        // message alone.
        const CString expected = c.content ? CString(c.message) + project : CString(c.message);
        EXPECT_EQ(texts[0], expected);
        // The working copy's ".XLS" name never reaches the user.
        EXPECT_EQ(texts[0].Find(".XLS"), -1);
        EXPECT_EQ(Doc()->m_strDocPath, previous);
        EXPECT_EQ(Header().investor1, "Dům");
        // A failed open leaves no working copy of the file behind.
        EXPECT_FALSE(Exists(ProjectFiles::WorkingCopyOf(project)));
    }
}

// A project another program version may have saved opens with one warning that names what this
// program does not know; its unknown header columns stay in the file at save.
TEST_F(DocumentTest, AProjectOfAnUnknownFormatWarnsOnce)
{
    const struct
    {
        const char* version;
        const char* column; // an extra header column, or null
        std::vector<const char*> warnings;
    } cases[] = {
        {"1.1", nullptr, {}},
        {"", nullptr, {}},
        {"9.9", nullptr, {"nese označení formátu „9.9“, které tento program nezná"}},
        {"1.1", "Tepelné čerpadlo", {"má sloupce, které tento program nezná: Tepelné čerpadlo."}},
        {"9.9", "Tepelné čerpadlo", {"„9.9“", "nezná: Tepelné čerpadlo."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + (c.column ? c.column : ""));
        workbook::Workbook book = workbook::ReadWorkbook(std::string(KALVENROD_BIN_DIR) + "/MekrOrig.xls");
        workbook::Worksheet& header = book.Sheet(book.SheetIndex("DataAkce"));
        // Row 0 holds the column names, so row 1 is the one data row: column 0 takes the version
        // and column 1 the job name.
        header.SetText(1, 0, c.version);
        header.SetText(1, 1, "Dům s čerpadlem");
        if (c.column)
        {
            // The name goes in one past the last column. ColumnEnd then grows by one, so
            // ColumnEnd() - 1 is that new column, and the value goes under it.
            header.SetText(0, header.ColumnEnd(), c.column);
            header.SetText(1, header.ColumnEnd() - 1, "země-voda");
        }
        const CString project = Akce("Cizí.kzn");
        workbook::WriteWorkbook(book, project.str());
        ScriptedAnswers::ForgetShown();
        Open(project);
        EXPECT_EQ(Doc()->m_strDocPath, project);
        EXPECT_EQ(Header().investor1, "Dům s čerpadlem");
        const std::vector<CString> texts = BoxTexts();
        ASSERT_EQ(texts.size(), c.warnings.empty() ? 0u : 1u);
        for (const char* part : c.warnings)
            EXPECT_NE(texts[0].Find(part), -1) << texts[0];
        if (!c.warnings.empty())
        {
            EXPECT_NE(texts[0].Find(project), -1) << texts[0];
            EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].caption, "kalvenrod - upozornění");
        }
        // The flag forces a save. PROG_VER is then written back as read, so "9.9" and "" stay as
        // they were, unlike the "1.0" project that the old-format test sees become "1.1".
        Settings().Modified[AppSettings::BasicData] = 1;
        Command(ID_FILE_SAVE);
        EXPECT_EQ(HeaderValue(project, "PROG_VER"), c.version);
        if (c.column)
            EXPECT_EQ(HeaderValue(project, c.column), "země-voda");
    }
}

// A working copy the user then opens as the project is the user's file from then on.
TEST_F(DocumentTest, AWorkingCopyOpenedAsTheProjectStaysAtExit)
{
    const CString project = MakeProject("Dum.kzn");
    Open(project);
    // Opening the working copy itself as a project makes it the document and the working path at
    // once.
    Open(Akce("Dum.XLS"));
    EXPECT_EQ(Doc()->m_strDocPath, Akce("Dum.XLS"));
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    Header().investor1 = "Uloženo v XLS";
    Settings().Modified[AppSettings::BasicData] = 1;
    Command(ID_FILE_SAVE);
    // After the exit the XLS still holds the saved header, so it was not taken away as a working
    // copy.
    Stop();
    EXPECT_EQ(HeaderValue(Akce("Dum.XLS"), "Název zakázky"), "Uloženo v XLS");
}

TEST_F(DocumentTest, AWorkingCopyThisRunDidNotMakeIsReplacedOnlyWhenTheUserSaysSo)
{
    const struct
    {
        const char* project;
        int answer;
        const char* kept;
    } cases[] = {{"Dum.kzn", IDYES, nullptr}, {"Chata.kzn", IDNO, "Chata (1).XLS"}};
    for (const auto& c : cases)
    {
        const CString project = MakeProject(c.project, {{"Název zakázky", "Nový dům"}});
        const CString working = ProjectFiles::WorkingCopyOf(project);
        // A working copy this run did not make, holding content the test can recognise.
        Write(working, "práce z minula");
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerBox(c.answer);
        Open(project);
        ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty()) << c.project;
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
                  "Soubor " + working + " už existuje (může obsahovat neuloženou práci). Přepsat?");
        EXPECT_EQ(Doc()->m_strDocPath, project);
        EXPECT_EQ(Header().investor1, "Nový dům");
        if (c.kept)
            EXPECT_EQ(Bytes(Akce(c.kept)), QByteArray("práce z minula"));
        // After Yes, "akce" holds Dum.kzn and Dum.XLS, 2 files. After No it holds Dum.kzn,
        // Chata.kzn, Chata.XLS and Chata (1).XLS, 4 files. That count leaves no room for Dum.XLS,
        // so opening Chata must take the earlier working copy away.
        EXPECT_EQ(QDir(QString::fromStdString(FolderPath("akce"))).entryList(QDir::Files).size(),
                  c.kept ? 4 : 2);
    }
}

// A save that fails says why: a read-only project file, a folder that is missing or cannot be
// written, a full disk. The project file, the flags and the title stay as they were.
TEST_F(DocumentTest, FailedSaveTellsItsCauseAndKeepsTheProjectFileFlagsAndTitle)
{
    enum class Fault
    {
        ReadOnlyFile,
        MissingFolder,
        ReadOnlyFolder,
        FullDisk,
        FileSizeLimit
    };
    const struct
    {
        Fault fault;
        const char* saveAs;  // in "akce"; null: Save over the project file
        const char* copied;  // the file the message names first, in "akce"
        const char* cause;   // what it says next, before the system's words ("%s": the folder "akce")
    } cases[] = {
        {Fault::ReadOnlyFile, nullptr, "disk/Dum.kzn", "Soubor %s/disk/Dum.kzn je jen pro čtení. ("},
        {Fault::MissingFolder, "chybí/Dum.kzn", "chybí/Dum.XLS", "Složka %s/chybí neexistuje. ("},
        {Fault::ReadOnlyFolder, nullptr, "disk/Dum.kzn", "Do složky %s/disk nelze zapisovat. ("},
        {Fault::FullDisk, nullptr, "disk/Dum.kzn", "Soubor %s/disk/Dum.XLS nelze zapsat: disk je plný. ("},
        {Fault::FileSizeLimit, nullptr, "disk/Dum.kzn", "Soubor %s/disk/Dum.XLS nelze zapsat: disk je plný. ("},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cause);
        // Each case runs in a fresh program, so a failed save of one case cannot leave its state
        // to the next. The disk of the previous round has already gone when its scope ended.
        TearDown();
        SetUp();
        const std::string akce = FolderPath("akce");
        // The project lies on the small disk, so the disk's state decides how the save ends.
        SmallDisk disk(akce + "/disk");
        const CString project = MakeProject("disk/Dum.kzn");
        Open(project);
        ChangeWorkingCopy("Pokoj");
        const QByteArray before = Bytes(project);
        if (c.fault == Fault::ReadOnlyFile)
            QFile::setPermissions(QString::fromStdString(project.str()), QFile::ReadOwner);
        // Where the machine lets the test make no folder read-only and mounts no small disk, the
        // missing folder and the size limit stand for them.
        if ((c.fault == Fault::ReadOnlyFolder && !disk.MakeReadOnly()) || (c.fault == Fault::FullDisk && !disk.Fill()))
        {
            // Flags are cleared before a case is skipped, so the stop in the next TearDown is not
            // met by the question about a modified project.
            Settings().Modified.fill(0);
            continue;
        }
        ScriptedAnswers::ForgetShown();
        {
            // The limit lives only in this inner scope, so it is gone again before the test reads
            // the files back.
            std::optional<FileSizeLimit> limit;
            if (c.fault == Fault::FileSizeLimit)
                limit.emplace(1024);
            if (c.saveAs)
                SaveAs(Akce(c.saveAs));
            else
                Command(ID_FILE_SAVE);
        }
        CString cause;
        // Puts the "akce" path where "%s" stands. For the missing folder this gives "Složka
        // <akce>/chybí neexistuje. (".
        cause.Format(c.cause, akce.c_str());
        ASSERT_EQ(BoxTexts().size(), 1u);
        // The message names a file, then a line break, then the cause. Only this start is
        // compared, because the system's own words follow it up to the closing ")".
        const CString expected = "Problémy při kopírování souboru " + Akce(c.copied) + "\n" + cause;
        EXPECT_EQ(BoxTexts()[0].Left(expected.GetLength()), expected);
        EXPECT_EQ(BoxTexts()[0].Right(1), ")");
        EXPECT_EQ(Bytes(project), before);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Doc()->m_strDocPath, project);
        EXPECT_EQ(Doc()->GetTitle(), project);
        // Even a failed Save As keeps the working copy where it was.
        EXPECT_EQ(Settings().CurrentProjectPath(), Akce("disk/Dum.XLS"));
        // Write permission comes back, so the file can be removed in teardown.
        QFile::setPermissions(QString::fromStdString(project.str()), QFile::ReadOwner | QFile::WriteOwner);
        Settings().Modified.fill(0);
    }
}

TEST_F(DocumentTest, SaveAsProposesTheJobNameAsAFileName)
{
    EXPECT_EQ(CMekrDoc::ProposedFileName("A/B: dům"), "A_B_ dům");
    EXPECT_EQ(CMekrDoc::ProposedFileName("x*?\"<>|\\\ty"), "x________y");
    EXPECT_EQ(CMekrDoc::ProposedFileName(""), "Nový");
    Header().investor1 = "A/B: dům";
    // Saving a project that has no file yet becomes Save As, which proposes the job name with
    // ".kzn".
    Command(ID_FILE_SAVE);
    ASSERT_EQ(ScriptedAnswers::ShownCommonDialogs().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].kind, "save");
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].initial, "A_B_ dům.kzn");
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].filter, "Vstupní data (*.kzn);;Všechny soubory (*)");
}

TEST_F(DocumentTest, HeaderValuesAreReadAsTheModelHoldsThemAndWrittenBack)
{
    const std::string sixty = "Příliš žluťoučký kůň úpěl ďábelské ódy nad útesem 1234567890";
    // GetLength counts characters here, not bytes. Left(49) below therefore ends exactly at
    // "útesem", and "ano, velmi silný" is cut to its first 9 characters, "ano, velm".
    ASSERT_EQ(CString(sixty.c_str()).GetLength(), 60);
    const struct
    {
        const char* altitude;
        const char* drop;
        double supply;
        double returnTemperature;
        const char* savedAltitude;
    } cases[] = {{"200", "0#0", 50.0, 45.0, "200"},
                 {"250", "55", 55.0, 55.0, "250"},
                 // No return: the start value, whatever the project before had.
                 {"200,50", "50#", 50.0, 45.0, "200,5"},
                 {"200.0", "60#50", 60.0, 50.0, "200"}};
    for (const auto& c : cases)
    {
        // Setting 38 before each open shows that the 45 of the cases without a return does not
        // come from the value held before.
        Settings().DesignReturnTemperature = 38.0;
        const CString project = MakeProject("Dum.kzn", {{"Název zakázky", sixty},
                                                        {"NadmVýška", c.altitude},
                                                        {"Intenzita větrů", "ano, velmi silný"},
                                                        {"Teplotní spád", c.drop},
                                                        {"Typ budovy", "2"},
                                                        {"Venkovní teplota", "-15"},
                                                        {"ZakladSigma", "6"}});
        Open(project);
        EXPECT_EQ(Header().investor1, CString(sixty.c_str()).Left(49)) << c.altitude;
        EXPECT_EQ(Header().altitude, c.savedAltitude);
        EXPECT_EQ(Header().windyLandscape, "ano, velm");
        EXPECT_EQ(Header().buildingType, 2);
        EXPECT_EQ(Header().buildingTypeText, "Administrativní budova");
        EXPECT_EQ(Header().Te, -15);
        EXPECT_DOUBLE_EQ(Settings().DesignFlowTemperature, c.supply) << c.drop;
        EXPECT_DOUBLE_EQ(Settings().DesignReturnTemperature, c.returnTemperature) << c.drop;
        EXPECT_DOUBLE_EQ(Settings().ZakladSigma, 6.0);
        // The template's header sheet starts with one data row.
        ASSERT_EQ(HeaderRows(project), 1);
        Command(ID_FILE_SAVE);
        // Cells the designer did not change stay as stored, every character of them.
        EXPECT_EQ(HeaderValue(project, "NadmVýška"), c.altitude);
        EXPECT_EQ(HeaderValue(project, "Teplotní spád"), c.drop);
        EXPECT_EQ(HeaderValue(project, "Název zakázky"), CString(sixty.c_str()));
        // The header sheet gets its second row, holding the minimum spreading difference.
        ASSERT_EQ(HeaderRows(project), 2);
        EXPECT_EQ(HeaderValue(project, "ZakladSigma", 1), "3.");
        EXPECT_EQ(HeaderValue(project, "Název zakázky", 1), "");
        // A value he changed is written as the model holds it.
        Header().investor1 = "Dům";
        Header().altitude = c.savedAltitude;
        // The changed altitude is written as the model holds it, so "200,5" plus "1" is saved as
        // "200,51".
        Header().altitude += "1";
        Command(ID_FILE_SAVE);
        EXPECT_EQ(HeaderValue(project, "Název zakázky"), "Dům");
        EXPECT_EQ(HeaderValue(project, "NadmVýška"), CString(c.savedAltitude) + "1");
    }
}

TEST_F(DocumentTest, AMissingRecentProjectLeavesTheProjectInUse)
{
    const CString project = MakeProject("Dum.kzn", {{"Název zakázky", "Dům"}});
    Open(project);
    ChangeWorkingCopy("Pokoj");
    const CString missing = Akce("Chybí.kzn");
    // The missing file becomes the first recent entry, the one ID_FILE_MRU_FILE1 opens.
    m_app->m_pRecentFileList->Add(missing);
    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::AnswerBox(IDCANCEL);
    // The project is modified, so the save question comes first. Cancel stops the open, and the
    // missing entry stays in the list.
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], missing);
    ScriptedAnswers::ForgetShown();
    Settings().Modified.fill(0);
    // With the flags cleared no question comes, the missing file is tried, one box names it, and
    // the entry leaves the list.
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Problémy při práci se souborem " + missing});
    EXPECT_EQ(Doc()->GetTitle(), project);
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    EXPECT_EQ(Header().investor1, "Dům");
    EXPECT_NE((*m_app->m_pRecentFileList)[0], missing);
}

TEST_F(DocumentTest, NewWithoutTheTemplateChangesNothing)
{
    const CString project = MakeProject("Dum.kzn", {{"Název zakázky", "Dům"}});
    Open(project);
    ChangeWorkingCopy("Pokoj");
    Settings().Modified.fill(0);
    Settings().Modified[AppSettings::BasicData] = 1;
    // Without the template, New cannot make its working copy.
    QFile::remove(QString::fromStdString(FolderPath("data") + "/MekrOrig.xls"));
    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::AnswerBox(IDNO);
    Command(ID_FILE_NEW);
    // The first box is the save question, answered No. The second names the template that is
    // missing.
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 2u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[1].text,
              CString("Problémy při práci se souborem " + FolderPath("data") + "/MekrOrig.xls"));
    EXPECT_EQ(Doc()->m_strDocPath, project);
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    EXPECT_EQ(Header().investor1, "Dům");
}

// New, Open, a recent file and closing the window each ask about a modified project.
TEST_F(DocumentTest, EveryWayOutAsksAboutAModifiedProject)
{
    const CString project = MakeProject("Dum.kzn", {{"Název zakázky", "Dům"}});
    const CString other = MakeProject("Jiny.kzn", {{"Název zakázky", "Jiný"}});
    // Four ways out, each tried with Cancel, No and Yes: twelve rounds in all.
    const std::function<void()> commands[] = {
        [&] { Command(ID_FILE_NEW); },
        [&] {
            ScriptedAnswers::AnswerCommonDialog(IDOK, other);
            Command(ID_FILE_OPEN);
        },
        [&] {
            // The other project becomes the first recent entry, so ID_FILE_MRU_FILE1 opens it.
            m_app->m_pRecentFileList->Add(other);
            Command(ID_FILE_MRU_FILE1);
        },
        [&] { m_frame->SendMessage(WM_CLOSE); }};
    const char* names[] = {"new", "open", "recent", "close"};
    for (int i = 0; i < 4; ++i)
        for (int answer : {IDCANCEL, IDNO, IDYES})
        {
            SCOPED_TRACE(std::string(names[i]) + " " + std::to_string(answer));
            // A round that closed the window left m_frame null, so the next round starts the
            // program again.
            if (!m_frame)
                Restart({});
            // A cancelled command leaves its file dialog's answer unused.
            ScriptedAnswers::Reset();
            Open(project);
            const QByteArray before = Bytes(project);
            ChangeWorkingCopy("Pokoj");
            Header().investor1 = "Dům po změně";
            ScriptedAnswers::ForgetShown();
            ScriptedAnswers::AnswerBox(answer);
            commands[i]();
            ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
            EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Projekt " + project + " byl změněn. Uložit změny?");
            EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].caption, "kalvenrod - dotaz");
            // Only closing the window takes the main window away.
            const bool closed = !m_app->m_pMainWnd;
            if (answer == IDCANCEL)
            {
                EXPECT_FALSE(closed);
                EXPECT_TRUE(Doc()->IsModified());
                EXPECT_EQ(Doc()->m_strDocPath, project);
                EXPECT_EQ(Header().investor1, "Dům po změně");
            }
            else
            {
                EXPECT_EQ(closed, i == 3);
                // No leaves the project file as it was. Yes writes the changed header into it.
                EXPECT_EQ(Bytes(project) == before, answer == IDNO);
                if (answer == IDYES)
                    EXPECT_EQ(HeaderValue(project, "Název zakázky"), "Dům po změně");
            }
            if (closed)
            {
                // The frame died with the window. Clearing the pointer keeps it from being used
                // until Restart.
                m_frame = nullptr;
                Restart({});
            }
        }
}

// "SeznamM$" of a "1.0" project: fewer columns than the template's, a building row, room 1.01
// with a radiator, a floor circuit and a wall circuit, room 1.02 bare; with a radiator row first
// when stopped.
void WriteOldResultSheet(const CString& project, bool stopped)
{
    CData data;
    ASSERT_TRUE(data.Open(project, "Excel 8.0", 0, 0));
    // The template's result sheet is removed and built again with the shorter column list of the
    // old format.
    ASSERT_TRUE(data.DeleteTable("SeznamM$"));
    const char* columns[] = {"Číslo                Místnosti", "NázevM", "TeplotaM", "ZtrátaM", "TYP_ZAZNAMU",
                             "ZTRATA_PODL", "ZTRATA_STEN", "PočetT", "VětaT", "Vytápění", "Délka Topení", "Format"};
    for (const char* column : columns)
        data.AddColBeforeCreateTable(column, 10, 255, 0);
    ASSERT_TRUE(data.CreateTable("SeznamM"));
    // The new table is closed and the file opened again before rows are added to the sheet.
    data.Close();
    ASSERT_TRUE(data.Open(project, "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable("SeznamM$", "", 0));
    using Row = std::vector<std::pair<const char*, const char*>>;
    std::vector<Row> rows = {
        {{"NázevM", "objekt"}, {"TYP_ZAZNAMU", "1"}},
        {{"Číslo                Místnosti", "1.01"}, {"NázevM", "Pokoj"}, {"TYP_ZAZNAMU", "2"}, {"TeplotaM", "20"},
         {"ZtrátaM", "1500"}, {"ZTRATA_PODL", "400"}, {"ZTRATA_STEN", "950"}},
        {{"Číslo                Místnosti", "1.01"}, {"TYP_ZAZNAMU", "3"}, {"PočetT", "1"}, {"VětaT", "9005-0012"},
         {"Vytápění", "150"}},
        {{"Číslo                Místnosti", "1.01/A"}, {"TYP_ZAZNAMU", "4"}, {"Délka Topení", "55"}},
        {{"Číslo                Místnosti", "1.01/1"}, {"TYP_ZAZNAMU", "5"}, {"Délka Topení", "68"}},
        {{"Číslo                Místnosti", "1.02"}, {"NázevM", "Sklad"}, {"TYP_ZAZNAMU", "2"}}};
    // Inserted right after the building row, the radiator row is sheet row 3, counting the names
    // row as 1. That is the row the box of the unreadable-sheet test names.
    if (stopped)
        rows.insert(rows.begin() + 1, Row{{"TYP_ZAZNAMU", "3"}});
    for (const auto& row : rows)
    {
        ASSERT_TRUE(data.AddRow());
        for (const auto& [column, text] : row)
            ASSERT_TRUE(data.SetStringValue(column, text, -1, 0));
    }
    // The table is closed before the file, so the rows are written.
    data.CloseTable();
    data.Close();
}

// The columns and the kinds and labels of "SeznamM$" as xlrd reads them.
std::string ResultSheetAsXlrdReadsIt(const CString& workbook)
{
    // The first printed line is the number of columns. The second joins "kind:label" of every data
    // row with ';', so the building row, which has no label, shows as "1:".
    return RunPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name("SeznamM")
names = [c.value for c in sheet.row(0)]
print(len(names))
kind, label = names.index("TYP_ZAZNAMU"), names.index("Číslo                Místnosti")
print(";".join(sheet.cell_value(r, kind) + ":" + sheet.cell_value(r, label) for r in range(1, sheet.nrows)))
)",
                     QStringList{QString::fromStdString(workbook.str())});
}

TEST_F(DocumentTest, OldFormatTakesTheTemplatesResultSheetWithEveryRoomAndCircuit)
{
    const CString project = MakeProject("Stary.kzn", {{"PROG_VER", "1.0"}});
    WriteOldResultSheet(project, false);
    // Only the template's first line, its number of columns, is kept for the comparison.
    const std::string templateSheet = ResultSheetAsXlrdReadsIt(CString(FolderPath("data") + "/MekrOrig.xls"));
    const std::string templateColumns = templateSheet.substr(0, templateSheet.find('\n'));
    Open(project);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(Doc()->m_strProgVer, "1.1");
    // The working copy takes the template's columns and keeps every row in order: building, room
    // 1.01, its radiator, its two circuits, then room 1.02.
    EXPECT_EQ(ResultSheetAsXlrdReadsIt(Settings().CurrentProjectPath()),
              templateColumns + "\n1:;2:1.01;3:1.01;4:1.01/A;5:1.01/1;2:1.02\n");
    Settings().Modified[AppSettings::General] = 1;
    Command(ID_FILE_SAVE);
    // The save writes the new format's version into the project file.
    EXPECT_EQ(HeaderValue(project, "PROG_VER"), "1.1");
}

TEST_F(DocumentTest, OldFormatThatCannotBeReadWholeStaysAsItWas)
{
    const CString project = MakeProject("Stary.kzn", {{"PROG_VER", "1.0"}});
    WriteOldResultSheet(project, true);
    // The sheet as it stood, for comparing with the working copy after the open.
    const std::string before = ResultSheetAsXlrdReadsIt(project);
    Open(project);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    // The box names the row that stands before the first room.
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
              "Řádek 3 listu \"SeznamM$\" nelze načíst: otopné těleso stojí před první místností listu.\n"
              "Návrh se neuloží, dokud řádek nebude patřit pod místnost.");
    // The version stays "1.0" and the sheet is left as it was.
    EXPECT_EQ(Doc()->m_strProgVer, "1.0");
    EXPECT_EQ(ResultSheetAsXlrdReadsIt(Settings().CurrentProjectPath()), before);
}

// Start, fill the header, Save As, close, start with the project on the command line.
TEST_F(DocumentTest, TheWholeRoad)
{
    Header().investor1 = "Rodinný dům Novák";
    Header().altitude = "310";
    Header().buildingType = 1;
    // The flag marks the changed header, so the document counts as modified before Save As.
    Settings().Modified[AppSettings::BasicData] = 1;
    const CString project = Akce("Dum.kzn");
    SaveAs(project);
    EXPECT_EQ(Doc()->m_strDocPath, project);
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Dum.XLS"));
    EXPECT_FALSE(Doc()->IsModified());
    ScriptedAnswers::ForgetShown();
    Stop();
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    // The clean exit takes away both the project's working copy and the new project's.
    EXPECT_FALSE(Exists(Akce("Dum.XLS")));
    EXPECT_FALSE(Exists(CString(FolderPath("data") + "/Nový.XLS")));

    // xlrd counts the names row, so nrows 3 matches CData's two data rows: the header, and the
    // second row with ZakladSigma.
    const std::string command = std::string("/usr/bin/python3 -c \"import xlrd,sys; b=xlrd.open_workbook(sys.argv[1]); "
                                            "s=b.sheet_by_name('DataAkce'); h=s.row_values(0); "
                                            "assert s.nrows==3 and len(h)>=27, (s.nrows,len(h)); "
                                            "assert s.cell_value(1,h.index('Název zakázky'))=='Rodinný dům Novák'; "
                                            "assert s.cell_value(2,h.index('ZakladSigma'))!=''\" '") +
                                project.str() + "'";
    // std::system returns 0 only if Python ran and every assert held.
    EXPECT_EQ(std::system(command.c_str()), 0);

    // The model is reset, so the values checked after Restart come from the file and not from what
    // the model held before.
    ProjectModel::Instance().Reset("");
    Restart({project});
    EXPECT_EQ(Doc()->m_strDocPath, project);
    EXPECT_EQ(Header().investor1, "Rodinný dům Novák");
    EXPECT_EQ(Header().altitude, "310");
    const QByteArray saved = Bytes(project);
    Header().investor1 = "Jiný";
    Settings().Modified[AppSettings::BasicData] = 1;
    ScriptedAnswers::AnswerBox(IDCANCEL);
    // Cancel at the save question keeps the main window.
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_NE(m_app->m_pMainWnd, nullptr);
    ScriptedAnswers::AnswerBox(IDNO);
    // No closes without saving, so the file keeps the bytes of the last save.
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Bytes(project), saved);
}

// The basic data on the whole road: command 32772 with Te, B, p2 and the building type from
// their pickers, the order number and the author typed, the heat losses chosen, OK; the header
// holds them, the heat-loss input follows, and after a save the header sheet holds them too.
TEST_F(DocumentTest, BasicDataFromThePickersReachTheSavedHeader)
{
    // The catalogue the pickers read is copied into the data folder.
    ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrData.xls",
                            QString::fromStdString(FolderPath("data") + "/MekrData.xls")));
    // A plain pointer to the static Click, which the nested lambdas can use directly.
    const auto click = &DocumentTest::Click;
    // Every handler is registered before the click that opens its dialog. The inner ones are
    // registered while IDD_BASE is showing.
    ScriptedAnswers::OnDialog(IDD_BASE, [&](CDialog& d) {
        click(d, IDC_BASE_HEAT_LOSS);
        ChoosePlace(d, "Brno");
        ScriptedAnswers::OnDialog(IDD_BASE_B, [&](CDialog& b) {
            click(b, IDC_B_TERRACED);
            click(b, IDC_B_NORMAL_UNPROTECTED);
            click(b, IDOK);
            return IDCANCEL;
        });
        click(d, IDC_BASE_CHOOSE_B);
        ScriptedAnswers::OnDialog(IDD_BASE_P2, [&](CDialog& p) {
            click(p, IDC_P2_SHORT);
            click(p, IDOK);
            return IDCANCEL;
        });
        click(d, IDC_BASE_CHOOSE_P2);
        ScriptedAnswers::OnDialog(IDD_BASE_TYP, [&](CDialog& t) {
            click(t, IDC_TYPE_3);
            click(t, IDOK);
            return IDCANCEL;
        });
        click(d, IDC_BASE_CHOOSE_TYPE);
        d.SetDlgItemText(IDC_BASE_ORDER, "Z-2026-7");
        d.SetDlgItemText(IDC_BASE_AUTHOR, "Ing. Dvořák");
        click(d, IDC_BASE_OK);
        return IDCANCEL;
    });
    ScriptedAnswers::ForgetShown();
    Command(ID_BASIC_DATA);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    // After the basic data's OK, the heat-loss input grid is shown as well.
    EXPECT_EQ(ScriptedAnswers::ShownDialogs(), (std::vector<UINT>{IDD_BASE, IDD_BASE_TE, IDD_BASE_B, IDD_BASE_P2,
                                                                  IDD_BASE_TYP, IDD_DATA_GRID}));
    const ProjectHeader& header = Header();
    EXPECT_EQ(header.Te, -12);
    EXPECT_EQ(header.temperatureRegion, "Brno");
    EXPECT_EQ(header.B, 6);
    EXPECT_DOUBLE_EQ(header.p2, 0.2);
    EXPECT_EQ(header.buildingType, 3);
    EXPECT_EQ(header.orderNumber, "Z-2026-7");
    EXPECT_EQ(header.author, "Ing. Dvořák");
    EXPECT_TRUE(Doc()->IsModified());

    const CString project = Akce("Skola.kzn");
    SaveAs(project);
    const Values expected = {{"Venkovní teplota", "-12"},       {"ChČ budovy", "6"},
                             {"Typ budovy", "3"},               {"Zakázkové číslo", "Z-2026-7"},
                             {"Vypracoval", "Ing. Dvořák"}, {"Teplotní oblast", "Brno"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(HeaderValue(project, column.c_str()), value.c_str()) << column;
    CString p2 = HeaderValue(project, "Přirážka na UZ");
    // The stored value may use a decimal comma, which atof in the C locale would stop at.
    p2.Replace(",", ".");
    EXPECT_DOUBLE_EQ(std::atof(p2.GetString()), 0.2);
}

// For a place whose landscape the climate catalogue does not give (Brno), the B picker offers
// both landscapes also in a saved and reopened project, the stored one checked, so a landscape
// chosen wrongly can be put right.
TEST_F(DocumentTest, TheLandscapeOfAPlaceWithoutOneCanBeChangedAfterSaveAndReopen)
{
    ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrData.xls",
                            QString::fromStdString(FolderPath("data") + "/MekrData.xls")));
    const auto click = &DocumentTest::Click;
    const auto checked = [](CDialog& b, int id) { return static_cast<CButton*>(b.GetDlgItem(id))->GetCheck() != 0; };
    // Picks B in the basic data: the checked button and whether the normal row was offered.
    const auto pickB = [&](bool first, int position, bool& offered, bool& storedChecked, int stored) {
        ScriptedAnswers::OnDialog(IDD_BASE, [&](CDialog& d) {
            click(d, IDC_BASE_HEAT_LOSS);
            if (first)
                ChoosePlace(d, "Brno");
            ScriptedAnswers::OnDialog(IDD_BASE_B, [&](CDialog& b) {
                click(b, IDC_B_DETACHED);
                offered = b.GetDlgItem(IDC_B_NORMAL_PROTECTED)->IsWindowEnabled() &&
                          b.GetDlgItem(IDC_B_WINDY_PROTECTED)->IsWindowEnabled();
                storedChecked = stored == 0 || checked(b, stored);
                click(b, position);
                click(b, IDOK);
                return IDCANCEL;
            });
            click(d, IDC_BASE_CHOOSE_B);
            d.SetDlgItemText(IDC_BASE_ORDER, "Z-2026-8");
            d.SetDlgItemText(IDC_BASE_AUTHOR, "Ing. Dvořák");
            click(d, IDC_BASE_PIPES);
            click(d, IDC_BASE_OK);
            return IDCANCEL;
        });
        Command(ID_BASIC_DATA);
    };
    bool offered = false, storedChecked = false;
    pickB(true, IDC_B_WINDY_UNPROTECTED, offered, storedChecked, 0);
    EXPECT_TRUE(offered);
    const CString project = Akce("Dum.kzn");
    SaveAs(project);
    EXPECT_EQ(HeaderValue(project, "Intenzita větrů"), "ano");
    EXPECT_EQ(HeaderValue(project, "ChČ budovy"), "12");

    // New and then Open, so the picker sees the landscape as it was saved and read back.
    Command(ID_FILE_NEW);
    Open(project);
    ASSERT_EQ(Header().windyLandscape, "ano");
    pickB(false, IDC_B_NORMAL_UNPROTECTED, offered, storedChecked, IDC_B_WINDY_UNPROTECTED);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(storedChecked);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(HeaderValue(project, "Intenzita větrů"), "ne");
    EXPECT_EQ(HeaderValue(project, "ChČ budovy"), "8");
}

// The project of a project-info file ("DbLegenda"): at the start its folder takes the new
// project's working copy; in the basic data an open project of another folder moves there
// through its working copy, as at the start. The program never works in the host's file, and
// the basic data leaves the other areas' change flags as they were.
TEST_F(DocumentTest, ProjectInfoFilePlacesTheProjectThroughItsWorkingCopy)
{
    const CString host = MakeProject("Hostitel.kzn", {{"Název zakázky", "Hostitel"}});
    const QByteArray hostBytes = Bytes(host);
    const CString info = CString(FolderPath("akce.ini"));
    // DbLegenda names the host project. The other keys give the building name and the order number
    // that the basic data takes.
    Write(info, ("[PROJEKT]\nNazev1=Škola\nDbLegenda=" + host.str() + "\n[ZAKAZKA]\nNazev1=Město\nZC=Z-9\n").c_str());
    // The project-info file is passed on the command line, so the new project's working copy goes
    // to the host's folder "akce".
    Restart({CString("/ORBELDOCINFO.INI:") + info});
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Nový.XLS"));

    // An earlier project of another folder, without an order number yet.
    const CString other = CString(FolderPath("data") + "/Jiny.kzn");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(FolderPath("data") + "/MekrOrig.xls"),
                            QString::fromStdString(other.str())));
    Open(other);
    ASSERT_EQ(Settings().CurrentProjectPath(), CString(FolderPath("data") + "/Jiny.XLS"));
    // An input-data change that the basic data must leave as it is.
    Settings().Modified[AppSettings::InputData] = 1;
    ScriptedAnswers::OnDialog(IDD_BASE, [&](CDialog& d) {
        CWnd* pipes = d.GetDlgItem(IDC_BASE_PIPES);
        // The pipes button is pressed with the mouse, as the user presses it.
        UiTest::MouseDown(pipes, CPoint(5, 5));
        UiTest::MouseUp(pipes, CPoint(5, 5));
        d.SetDlgItemText(IDC_BASE_AUTHOR, "Ing. Dvořák");
        UiTest::Click(d.GetDlgItem(IDC_BASE_OK));
        return IDCANCEL;
    });
    Command(ID_BASIC_DATA);
    EXPECT_EQ(Header().orderNumber, "Z-9");
    EXPECT_EQ(Header().building1, "Škola");
    // The project from the data folder now works in "akce" through a working copy of its own.
    EXPECT_EQ(Settings().CurrentProjectPath(), Akce("Jiny.XLS"));
    EXPECT_EQ(Doc()->m_strDocPath, Akce("Jiny.kzn"));
    EXPECT_TRUE(Exists(Akce("Jiny.XLS")));
    // The host's file is never written.
    EXPECT_EQ(Bytes(host), hostBytes);
    EXPECT_EQ(Settings().Modified[AppSettings::InputData], 1);
    EXPECT_EQ(Settings().Modified[AppSettings::BasicData], 1);
    // Flags are cleared, so the teardown's stop raises no save question.
    Settings().Modified.fill(0);
}

// The question at the end about a changed new project: Yes with a name saves it there and the
// program ends; left unanswered (Yes, then a cancelled Save As keeps the program open) the
// test is told at once and the program still ends, instead of waiting for ever.
TEST_F(DocumentTest, TheQuestionAtTheEndOfAChangedNewProject)
{
    Header().investor1 = "Nový investor";
    Settings().Modified[AppSettings::BasicData] = 1;
    const CString project = Akce("Novy.kzn");
    // Yes at the save question, then the file name for the Save As that follows.
    ScriptedAnswers::AnswerBox(IDYES);
    ScriptedAnswers::AnswerCommonDialog(IDOK, project);
    Stop();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(HeaderValue(project, "Název zakázky"), "Nový investor");

    Restart({});
    // A changed new project again, now with no answers queued.
    Settings().Modified[AppSettings::BasicData] = 1;
    // The statement inside EXPECT_NONFATAL_FAILURE may not use local variables or this, so the
    // test is reached through a static pointer.
    static DocumentTest* test;
    test = this;
    EXPECT_NONFATAL_FAILURE(test->EndProgram(), "the program did not end");
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}
} // namespace
