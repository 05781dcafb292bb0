#include "DocumentFixture.h"

#include "platform/core/FileOps.h"
#include "platform/core/Profile.h"
#include "platform/frame/CRecentFileList.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "testing/AnotherUser.h"
#include "testing/FileSizeLimit.h"
#include "testing/PlantedFiles.h"
#include "testing/TeamGroup.h"

#include <QProcess>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>

TEST_F(DocumentFixture, TheRoadOfAWorkbookTableFromChoiceToSaveAndBack)
{
    ASSERT_TRUE(Start());
    std::vector<CString> offered;
    CSobrelDoc* a = Open("A$", &offered);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tableName, "A$");
    EXPECT_NE(std::find(offered.begin(), offered.end(), "B$"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "A"), offered.end());
    EXPECT_EQ(Grid(a).GetItemText(1, 1), "Radiátor");
    EXPECT_EQ(a->View()->ColumnInfo(1)->description, "Název výrobku");
    EXPECT_EQ(a->View()->ColumnInfo(3)->type, 12);
    EXPECT_EQ(a->View()->ColumnInfo(2)->decimals, 2);

    // While open, the file has no write bits and is listed as being written.
    const QByteArray path = m_path.toUtf8();
    EXPECT_EQ(Mode(m_path) & 0222, 0u);
    EXPECT_EQ(Profile::GetString("WritingFiles", "file1", ""), path.constData());

    // "%n%" is the entry n of the table list.
    const auto bEntry = std::find(a->tableList.begin(), a->tableList.end(), "B$");
    ASSERT_NE(bEntry, a->tableList.end());
    m_app->requestedTable.Format("%%%d%%", int(bEntry - a->tableList.begin()));
    CSobrelDoc* b = Open();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tableName, "B$");

    // A$ is shown elsewhere: choosing it brings that window up and opens nothing.
    const int documents = m_app->GetOpenDocumentCount();
    std::vector<CString> again;
    EXPECT_EQ(Open("A$", &again), nullptr);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents);
    EXPECT_NE(std::find(again.begin(), again.end(), "A$ (otevřena)"), again.end());
    auto* frame = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), a);

    // Edit and save: the old file stays as ".bak", the other sheets as they were.
    const QByteArray before = Bytes(m_path);
    Grid(a).SetItemText(1, 1, "Radiátor deskový");
    Grid(a).SetItemText(3, 3, QString(300, u'ž').toUtf8().constData());
    a->SetModifiedFlag();
    ASSERT_TRUE(a->DoSave(path.constData()));
    EXPECT_FALSE(a->IsModified());
    EXPECT_EQ(Bytes(m_path + ".bak"), before);
    EXPECT_FALSE(QFile::exists(Folder("katalog$.xls")));
    const std::string sheets = Xlrd(m_path);
    EXPECT_NE(sheets.find("A|'Radiátor deskový'|1234.5|'krátká"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("|0.1234567891|"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("B|'K1'"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("AInfo|'Název výrobku'"), std::string::npos) << sheets;
    EXPECT_EQ(Mode(m_path) & 0222, 0u);

    // Closed, the file has its mode back; opened again, it shows the edit.
    a->OnCloseDocument();
    b->OnCloseDocument();
    EXPECT_EQ(Mode(m_path), 0644u);
    CSobrelDoc* reopened = Open("A$");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Grid(reopened).GetItemText(1, 1), "Radiátor deskový");
    EXPECT_EQ(Grid(reopened).GetItemText(3, 3), QString(300, u'ž').toUtf8().constData());
}

// A real keeps every digit as read until its cell is edited, whatever its display shows; numbers
// reach the file without their thousands separators.
TEST_F(DocumentFixture, UneditedRealsAreSavedWithEveryDigitWhateverTheirDisplay)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    CSobrelGrid& grid = *a->View()->Grid();
    for (int r = 1; r <= 3; ++r)
        grid.RetypeCell(r, 2);
    const CString point(std::string(1, m_app->decimalPoint));
    EXPECT_EQ(grid.GetItemText(2, 2), "0" + point + "12");
    EXPECT_EQ(grid.GetItemText(1, 2), "1" + m_app->thousandSeparator + "234" + point + "50");
    grid.SetItemText(3, 2, "99" + point + "5");
    a->SetModifiedFlag();
    ASSERT_TRUE(a->DoSave(m_path.toUtf8().constData()));
    const std::string sheets = Xlrd(m_path);
    EXPECT_NE(sheets.find("A|'Radiátor'|1234.5|"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("A|'Trubka'|0.1234567891|"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("A|'Ventil'|99.5|"), std::string::npos) << sheets;
}

TEST_F(DocumentFixture, TextColumnsAreSizedByTheirFirstRowsAndLongTextsMakeMemo)
{
    ASSERT_TRUE(Start());
    m_app->options.dataGuessRows = 2;
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    Grid(a).SetItemText(3, 1, "a much longer name than the others");
    Grid(a).SetItemText(1, 3, QString(256, u'x').toUtf8().constData());
    Grid(a).SetItemText(2, 3, "");
    a->SetModifiedFlag();
    ASSERT_TRUE(a->DoSave(m_path.toUtf8().constData()));
    EXPECT_EQ(a->View()->ColumnInfo(1)->type, 10);
    EXPECT_EQ(a->View()->ColumnInfo(1)->size, 8); // "Radiátor", the longer of the first two
    EXPECT_EQ(a->View()->ColumnInfo(3)->type, 12);

    Grid(a).SetItemText(1, 3, "short again");
    a->SetModifiedFlag();
    ASSERT_TRUE(a->DoSave(m_path.toUtf8().constData()));
    EXPECT_EQ(a->View()->ColumnInfo(3)->type, 10);
    EXPECT_EQ(a->View()->ColumnInfo(3)->size, 255);
}

TEST_F(DocumentFixture, FailedSavesLeaveTheFileAndTheDocumentAsTheyWere)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    const QByteArray before = Bytes(m_path);
    const CString title = a->GetTitle();
    Grid(a).SetItemText(1, 1, "změna");
    a->SetModifiedFlag();

    // The new file cannot be written: the disk is full.
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(a->DoSave(m_path.toUtf8().constData()));
    }

    // More rows than a sheet holds.
    CGridCtrl& grid = Grid(a);
    grid.SetRowCount(70001);
    a->View()->rowCount = 70000;
    MessageBoxes::ClearShown();
    EXPECT_FALSE(a->DoSave(m_path.toUtf8().constData()));
    CString tooMany;
    tooMany.LoadString(IDS_SAVE_ADD_ROW_FAILED);
    EXPECT_EQ(LastMessage(), tooMany);
    grid.SetRowCount(4);
    a->View()->rowCount = 3;

    for (const CString& leftOver : {CString("katalog$.xls"), CString("katalog.xls.bak")})
        EXPECT_FALSE(QFile::exists(Folder(leftOver)));
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_TRUE(a->IsModified());
    EXPECT_EQ(a->GetTitle(), title);
    EXPECT_EQ(a->GetPathName(), m_path.toUtf8().constData());
    EXPECT_EQ(a->tableName, "A$");
}

TEST_F(DocumentFixture, AFileWithoutWriteBitsOpensReadOnlyAndIsLeftAlone)
{
    ::chmod(m_path.toUtf8().constData(), 0440);
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->readOnly);
    EXPECT_TRUE(a->GetTitle().Find("[jen ke čtení]") > 0) << a->GetTitle();
    EXPECT_EQ(Profile::GetString("WritingFiles", "file1", "none"), "none");
    a->OnCloseDocument();
    EXPECT_EQ(Mode(m_path), 0440u);
}

TEST_F(DocumentFixture, RenameThenSaveLeavesTheTableUnderItsNewNameOnly)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    DialogScript::OnNext(IDD_TABLE_NAME, [](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_TABLE_NAME, "Ceník$");
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    a->OnRenameTable();
    EXPECT_EQ(a->tableName, "Ceník$");
    EXPECT_EQ(a->storedTableName, "A$");
    EXPECT_TRUE(a->GetTitle().Find("Ceník") > 0);
    ASSERT_EQ(a->View()->Journal().size(), 1u);
    ASSERT_TRUE(a->DoSave(m_path.toUtf8().constData()));
    const std::string sheets = Xlrd(m_path);
    EXPECT_NE(sheets.find("Ceník|'Radiátor'"), std::string::npos) << sheets;
    EXPECT_EQ(sheets.find("\nA|"), std::string::npos) << sheets;
    EXPECT_FALSE(a->nameChanged);
}

TEST_F(DocumentFixture, DeletingATableKeepsTheOtherSheetsAndAFailedCopyKeepsTheFile)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* b = Open("B$");
    ASSERT_NE(b, nullptr);
    const QByteArray before = Bytes(m_path);
    const int documents = m_app->GetOpenDocumentCount();
    MessageBoxes::AnswerNext(IDYES);
    {
        FileSizeLimit full(1024);
        b->OnDeleteTable();
    }
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents);

    MessageBoxes::AnswerNext(IDYES);
    b->OnDeleteTable();
    const std::string sheets = Xlrd(m_path);
    EXPECT_EQ(sheets.find("B|"), std::string::npos) << sheets;
    EXPECT_NE(sheets.find("A|'Radiátor'"), std::string::npos) << sheets;
    EXPECT_EQ(Bytes(m_path + ".bak"), before);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents - 1);
}

// Whatever lies at the name "katalog$.xls" beside the catalogue is none of the editor's: the
// user's own file or folder, or a file or a link that another user put into a shared folder,
// stays exactly as it was through a save, a failed save and the deletion of a table, and each
// does its work. A link put at the backup's name is replaced itself: the file it led to stays.
TEST_F(DocumentFixture, WhatLiesAtTheScratchNameStaysThroughSavesAndDeletions)
{
    ASSERT_TRUE(Start());
    const QByteArray made = Bytes(m_path);
    const std::string path = m_path.toStdString();
    const std::string scratch = Folder("katalog$.xls").toStdString();
    const std::string backup = path + ".bak";
    QDir().mkpath(Folder("jinde"));
    const std::string elsewhere = Folder("jinde/vlastni.xls").toStdString();
    for (const PlantedFiles::Case& c : PlantedFiles::kCases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(scratch);
        std::filesystem::remove_all(backup);
        {
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(made);
        }
        ::chmod(path.c_str(), 0644);
        std::ofstream(elsewhere) << "the user's file elsewhere";
        ASSERT_TRUE(PlantedFiles::Plant(c, scratch, elsewhere));
        if (c.kind == PlantedFiles::Kind::Link)
            ASSERT_TRUE(PlantedFiles::Plant(c, backup, elsewhere));
        const std::string planted = PlantedFiles::At(scratch);

        CSobrelDoc* a = Open("A$");
        ASSERT_NE(a, nullptr);
        Grid(a).SetItemText(1, 1, "Radiátor deskový");
        a->SetModifiedFlag();
        ASSERT_TRUE(a->DoSave(path.c_str()));
        EXPECT_NE(Xlrd(m_path).find("A|'Radiátor deskový'"), std::string::npos);
        EXPECT_EQ(Bytes(m_path + ".bak"), made);
        EXPECT_EQ(PlantedFiles::At(scratch), planted);

        const QByteArray saved = Bytes(m_path);
        Grid(a).SetItemText(1, 1, "Radiátor článkový");
        a->SetModifiedFlag();
        {
            FileSizeLimit full(1024);
            EXPECT_FALSE(a->DoSave(path.c_str()));
        }
        EXPECT_EQ(Bytes(m_path), saved);
        EXPECT_EQ(PlantedFiles::At(scratch), planted);
        a->SetModifiedFlag(FALSE);
        a->OnCloseDocument();

        CSobrelDoc* b = Open("B$");
        ASSERT_NE(b, nullptr);
        MessageBoxes::AnswerNext(IDYES);
        b->OnDeleteTable();
        const std::string sheets = Xlrd(m_path);
        EXPECT_EQ(sheets.find("B|"), std::string::npos) << sheets;
        EXPECT_NE(sheets.find("A|'Radiátor deskový'"), std::string::npos) << sheets;
        EXPECT_EQ(Bytes(m_path + ".bak"), saved);
        EXPECT_EQ(PlantedFiles::At(scratch), planted);
        EXPECT_EQ(PlantedFiles::Bytes(elsewhere), "the user's file elsewhere");
    }
}

TEST_F(DocumentFixture, AnEngineWriteThatFailsFailsTheSaveAndLeavesNoNewFile)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    const QByteArray before = Bytes(m_path);
    CGridCtrl& grid = Grid(a);
    grid.SetRowCount(2001);
    for (int r = 4; r <= 2000; ++r)
        grid.SetItemText(r, 1, QString::number(r * 7919).repeated(20).toUtf8().constData());
    a->View()->rowCount = 2000;
    a->SetModifiedFlag();

    // Files may grow to 64 KB only: the copy of the small sheets fits, the table does not.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL saved = a->DoSave(m_path.toUtf8().constData());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(m_path), before);
    EXPECT_FALSE(QFile::exists(Folder("katalog$.xls")));
    EXPECT_TRUE(a->IsModified());
}

TEST_F(DocumentFixture, AnotherTableOfTheSameFileOpensBesideTheFirstWhateverThePathSays)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetDocTemplate() != nullptr);
    CCmdUI state;
    state.m_nID = ID_OPEN_ANOTHER_TABLE;
    state.DoUpdate(a, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    DialogScript::OnNext(IDD_TABLE_CHOICE, [](CDialog& dialog) {
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_TABLE_LIST));
        list->SetCurSel(list->FindStringExact(-1, "B$"));
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    const int documents = m_app->GetOpenDocumentCount();
    a->OnOpenAnotherTable();
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents + 1);

    // The same file under another path is the same file: its open tables carry the marker.
    QFile::link(m_path, Folder("odkaz.xls"));
    m_path = Folder("odkaz.xls");
    std::vector<CString> offered;
    EXPECT_EQ(Open("A$", &offered), nullptr);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "B$ (otevřena)"), offered.end());
}

TEST_F(DocumentFixture, AFailedSaveKeepsTheRecentFileList)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    CRecentFileList& recent = *m_app->m_pRecentFileList;
    const int size = recent.GetSize();
    const CString first = size ? recent[0] : CString();
    a->SetModifiedFlag();
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(a->DoSave(Folder("jinam.xls").toUtf8().constData()));
    }
    EXPECT_EQ(recent.GetSize(), size);
    EXPECT_EQ(size ? recent[0] : CString(), first);
    EXPECT_EQ(a->GetPathName(), m_path.toUtf8().constData());
}

// A Boolean column is written as 1 and 0, whichever words the language shows for true and false.
TEST_F(DocumentFixture, BooleansAreSavedAsOneAndZeroInEveryLanguage)
{
    const QString made = Folder("sklad.xls");
    RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
p = book.add_sheet('P')
p.write(0, 0, 'Kód'); p.write(0, 1, 'Skladem')
for r, (code, stocked) in enumerate([('K1', True), ('K2', False), ('K3', True)]):
    p.write(r + 1, 0, code); p.write(r + 1, 1, stocked)
info = book.add_sheet('PInfo')
info.write(0, 0, 'Kód'); info.write(0, 1, 'Skladem'); info.write(2, 1, 'dbBoolean')
book.save(sys.argv[1])
)",
              {made});
    for (const char* language : {"CZ", "EN"})
    {
        m_path = Folder("sklad-") + language + ".xls";
        ASSERT_TRUE(QFile::copy(made, m_path));
        Profile::WriteString("Options", "lang", language);
        ASSERT_TRUE(Start()) << language;
        CSobrelDoc* p = Open("P$");
        ASSERT_NE(p, nullptr) << language;
        ASSERT_EQ(p->View()->ColumnInfo(2)->type, 1) << language;
        const CString yes = Grid(p).GetItemText(1, 2);
        const CString no = Grid(p).GetItemText(2, 2);
        EXPECT_NE(yes, no) << language;
        Grid(p).SetItemText(1, 2, no);
        Grid(p).SetItemText(2, 2, yes);
        p->SetModifiedFlag();
        ASSERT_TRUE(p->DoSave(m_path.toUtf8().constData())) << language;
        const std::string sheets = Xlrd(m_path);
        EXPECT_NE(sheets.find("P|'K1'|0"), std::string::npos) << language << ": " << yes << "/" << no << "\n" << sheets;
        EXPECT_NE(sheets.find("P|'K2'|1"), std::string::npos) << language << "\n" << sheets;
        EXPECT_NE(sheets.find("P|'K3'|1"), std::string::npos) << language << "\n" << sheets;
        Stop();
    }
}

// A right click in the table shows the grid's context menu; with one cell selected the cell
// under the pointer becomes the focus cell first, a block stays as it is.
TEST_F(DocumentFixture, RightClickShowsTheContextMenuOverTheCellClicked)
{
    ASSERT_TRUE(Start());
    CSobrelDoc* document = Open("A$");
    ASSERT_NE(document, nullptr);
    CGridCtrl& grid = Grid(document);
    grid.SetFocusCell(1, 1);
    grid.SetSelectedRange(1, 1, 1, 1);
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(2, 2, rect));
    CPoint point = rect.CenterPoint();
    grid.ClientToScreen(&point);
    MenuScript::Clear();
    grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.GetSafeHwnd()), MAKELPARAM(point.x, point.y));
    ASSERT_EQ(MenuScript::Shown().size(), 1u);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 2, 2, 2));

    grid.SetSelectedRange(1, 1, 2, 2);
    grid.SendMessage(WM_CONTEXTMENU, WPARAM(grid.GetSafeHwnd()), MAKELPARAM(point.x, point.y));
    EXPECT_EQ(MenuScript::Shown().size(), 2u);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 2, 2));
}

// In a folder that another user may write, that user moves the open catalogue away and puts a
// link to a private file of the editor's user in its place. Neither a save (File > Save, or Yes
// when closing), nor Cancel when closing, nor a plain close writes that file or changes its
// mode; a refused save names the cause.
TEST_F(DocumentFixture, ACatalogueSwappedForALinkIsNeitherWrittenNorChmoddedThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    ASSERT_TRUE(Start());
    const std::string path = m_path.toStdString();
    QDir().mkpath(Folder("jinde"));
    const std::string secret = Folder("jinde/soukromy.xls").toStdString();
    const CString refused = "Tabulku se nepodařilo uložit do katalogu\n" + CString(path) +
                            ":\nna místě katalogu je teď odkaz nebo jiný soubor, než jaký byl otevřen; nic se "
                            "přes něj nezapsalo.\nPůvodní soubor zůstal beze změny.";
    const struct
    {
        const char* what;
        bool modified;
        int answer; // to the question whether to save, when closing
        bool refusalShown;
    } cases[] = {
        {"File > Save", true, 0, true},
        {"closing, Yes to saving", true, IDYES, true},
        {"closing, Cancel", true, IDCANCEL, false},
        {"a plain close", false, 0, false},
    };
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0777), 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(secret) << "soukromé";
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        CSobrelDoc* a = Open("A$");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(AnotherUser::Run(
            [&]
            {
                return ::rename(path.c_str(), (path + ".pryč").c_str()) == 0 &&
                       ::symlink(secret.c_str(), path.c_str()) == 0;
            }));
        MessageBoxes::ClearShown();
        if (c.modified)
        {
            Grid(a).SetItemText(1, 1, "Radiátor deskový");
            a->SetModifiedFlag();
        }
        if (c.answer == 0 && c.modified)
            EXPECT_FALSE(a->DoSave(path.c_str()));
        else if (c.answer != 0)
        {
            MessageBoxes::AnswerNext(c.answer);
            EXPECT_FALSE(a->SaveModified());
        }
        EXPECT_EQ(PlantedFiles::Bytes(secret), "soukromé");
        EXPECT_EQ(Mode(QString::fromStdString(secret)), 0600u);
        bool shown = false;
        for (const MessageBoxRequest& box : MessageBoxes::Shown())
            shown = shown || box.text == refused;
        EXPECT_EQ(shown, c.refusalShown);
        a->SetModifiedFlag(FALSE);
        a->OnCloseDocument();
        EXPECT_EQ(PlantedFiles::Bytes(secret), "soukromé");
        EXPECT_EQ(Mode(QString::fromStdString(secret)), 0600u);
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::rename((path + ".pryč").c_str(), path.c_str()), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0); // moved away while the editor had it read-only
    }
}

// The editor keeps the mode and owner of the catalogue it writes: through a save, a save under
// another name over an existing catalogue, and the close that gives the catalogue its write bits
// back.
TEST_F(DocumentFixture, SaveAndCloseKeepTheCataloguesModeAndOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_TRUE(Start());
    const std::string path = m_path.toStdString();
    const std::string other = Folder("jiny.xls").toStdString();
    const struct
    {
        const char* what;
        const std::string* savedAs; // null: closed without a save
    } cases[] = {{"save, then close", &path}, {"save under another name, then close", &other}, {"close", nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(path, other, std::filesystem::copy_options::overwrite_existing);
        for (const std::string* file : {&path, &other})
        {
            ASSERT_EQ(::chown(file->c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
            ASSERT_EQ(::chmod(file->c_str(), 0640), 0);
        }
        CSobrelDoc* a = Open("A$");
        ASSERT_NE(a, nullptr);
        if (c.savedAs)
        {
            Grid(a).SetItemText(1, 1, "Radiátor deskový");
            a->SetModifiedFlag();
            MessageBoxes::AnswerNext(IDYES); // the other catalogue's table A is replaced
            EXPECT_TRUE(a->DoSave(c.savedAs->c_str()));
        }
        a->OnCloseDocument();
        for (const std::string* file : {&path, &other})
        {
            struct stat st{};
            ASSERT_EQ(::lstat(file->c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u) << *file;
            EXPECT_EQ(st.st_uid, AnotherUser::kUser) << *file;
            EXPECT_EQ(st.st_gid, AnotherUser::kGroup) << *file;
        }
    }
}

// The editor's Save under another name where another user planted links in a folder that he
// owns or that the editor's user owns and lets others write: at the catalogue's name, in a
// middle folder of its path, or behind the user's own link. Nothing is written through them:
// the save is refused naming the catalogue, and the private workbook the links lead to keeps
// its bytes, mode, owner and inode, wherever his link lies. His link in a middle folder that
// leads to a folder of his own is followed, as a folder of the path the user chose: the save
// lands where it leads.
TEST_F(DocumentFixture, TheEditorsSaveGoesThroughNoOtherUsersLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    ASSERT_TRUE(Start());
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0); // the other user passes through
    QDir().mkpath(Folder("jinde"));
    const std::string privateFolder = Folder("jinde").toStdString();
    const std::string secret = privateFolder + "/soukromy.xls";
    ASSERT_TRUE(std::filesystem::copy_file(m_path.toStdString(), secret));
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::string hisFolder = Folder("jeho").toStdString();
    ASSERT_EQ(::mkdir(hisFolder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(hisFolder.c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
    const auto state = [](const std::string& path)
    {
        struct stat st{};
        ::lstat(path.c_str(), &st);
        return PlantedFiles::Bytes(path) + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
               std::to_string(st.st_ino) + " " + std::to_string(st.st_ctim.tv_nsec);
    };
    const struct
    {
        const char* what;
        bool hisFolder; // the folder is the other user's (0755, or 0777 where shared), else the
                        // editor's user's at 01777
        const char* link;     // the link's name in the folder
        std::string leadsTo;  // where it leads
        const char* savedAt;  // the name saved, in the folder
        bool ownLinkFirst;    // the name saved is the user's own link to the planted one
        bool shared = false;
        bool goes = false;    // the save goes where the link leads
        std::string landsAt = {}; // where it lands then
    } cases[] = {
        {"his link at the catalogue's name, his folder", true, "novy.xls", secret, "novy.xls", false},
        {"his link at the catalogue's name, the user's sticky folder", false, "novy.xls", secret, "novy.xls", false},
        {"his link in a middle folder, his folder that others may write", true, "mezi", privateFolder,
         "mezi/soukromy.xls", false, true},
        {"his link in a middle folder, the user's sticky folder", false, "mezi", privateFolder, "mezi/soukromy.xls",
         false},
        {"the user's own link to his link", false, "cizi.xls", secret, "muj.xls", true},
        {"his link in a middle folder to the user's folder, his folder that only he may write", true, "mezi",
         privateFolder, "mezi/soukromy.xls", false},
        {"his link in a middle folder to a folder of his, his folder that only he may write", true, "mezi", hisFolder,
         "mezi/katalog.xls", false, false, true, hisFolder + "/katalog.xls"},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder(("pole" + std::to_string(++index)).c_str()).toStdString();
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        if (c.hisFolder)
            ASSERT_EQ(::chown(folder.c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
        if (!c.hisFolder || c.shared)
            ASSERT_EQ(::chmod(folder.c_str(), c.hisFolder ? 0777 : 01777), 0);
        const std::string link = folder + "/" + c.link;
        ASSERT_TRUE(AnotherUser::Run([&] { return ::symlink(c.leadsTo.c_str(), link.c_str()) == 0; }));
        const std::string saved = folder + "/" + c.savedAt;
        if (c.ownLinkFirst)
            ASSERT_EQ(::symlink(link.c_str(), saved.c_str()), 0);
        const std::string before = state(secret);
        CSobrelDoc* a = Open("A$");
        ASSERT_NE(a, nullptr);
        Grid(a).SetItemText(1, 1, "Radiátor deskový");
        a->SetModifiedFlag();
        MessageBoxes::ClearShown();
        MessageBoxes::AnswerNext(IDYES); // any question about a table of that name
        EXPECT_EQ(a->DoSave(saved.c_str()) != FALSE, c.goes);
        if (c.goes)
        {
            EXPECT_NE(PlantedFiles::Bytes(c.landsAt).find("deskov"), std::string::npos);
            EXPECT_EQ(state(secret), before);
            a->OnCloseDocument();
            continue;
        }
        bool named = false;
        for (const MessageBoxRequest& box : MessageBoxes::Shown())
            named = named || box.text.Find(saved.c_str()) != -1;
        EXPECT_TRUE(named);
        EXPECT_EQ(state(secret), before);
        struct stat planted{};
        EXPECT_EQ(::lstat(link.c_str(), &planted), 0);
        EXPECT_TRUE(S_ISLNK(planted.st_mode));
        a->SetModifiedFlag(FALSE);
        a->OnCloseDocument();
        EXPECT_EQ(state(secret), before);
    }
}

// The editor names a link it refuses, its owner and whether a read or a write was refused: a
// third user's link in a folder everyone may write to the keeper's private catalogue is not
// followed to open it, and a colleague's link at the catalogue's own name, leading into a third
// user's folder, opens the catalogue there but leads no save into that folder. The catalogues
// the links lead to keep their bytes.
TEST_F(DocumentFixture, ARefusedLinkIsNamedWithItsOwnerAndTheStepRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    ASSERT_TRUE(Start());
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0); // the other users pass through
    const std::string secret = Folder("jinde/soukromy.xls").toStdString();
    const std::string thirds = Folder("treti/jeho.xls").toStdString();
    QDir().mkpath(Folder("jinde"));
    ASSERT_EQ(::mkdir(Folder("treti").toUtf8().constData(), 0755), 0);
    ASSERT_EQ(::chown(Folder("treti").toUtf8().constData(), AnotherUser::kThirdUser, AnotherUser::kThirdGroup), 0);
    ASSERT_TRUE(std::filesystem::copy_file(m_path.toStdString(), secret));
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::copy_file(m_path.toStdString(), thirds));
    ASSERT_EQ(::chmod(thirds.c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(Folder("vsech").toUtf8().constData(), 0777), 0);
    ASSERT_EQ(::chmod(Folder("vsech").toUtf8().constData(), 0777), 0);
    ASSERT_EQ(::mkdir(Folder("kolegy").toUtf8().constData(), 0755), 0);
    ASSERT_EQ(::chown(Folder("kolegy").toUtf8().constData(), AnotherUser::kUser, AnotherUser::kGroup), 0);
    const std::string strangers = Folder("vsech/katalog.xls").toStdString();
    const std::string colleagues = Folder("kolegy/katalog.xls").toStdString();
    ASSERT_TRUE(AnotherUser::RunAs(AnotherUser::kThirdUser, AnotherUser::kThirdGroup,
                                   [&] { return ::symlink(secret.c_str(), strangers.c_str()) == 0; }));
    ASSERT_TRUE(AnotherUser::Run([&] { return ::symlink(thirds.c_str(), colleagues.c_str()) == 0; }));
    const std::string secretBefore = PlantedFiles::Bytes(secret);
    const std::string thirdsBefore = PlantedFiles::Bytes(thirds);

    // The stranger's link: the open is refused, naming the link, its owner and the read.
    m_path = QString::fromStdString(strangers);
    MessageBoxes::ClearShown();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(LastMessage(), CString("Na místě souboru " + strangers +
                                     " je odkaz uživatele 4323, který vede k souboru, jejž by jeho autor sám číst "
                                     "nemohl; program čte přes odkaz jiného uživatele jen to, co smí číst i jeho "
                                     "autor. Nic se přes něj nečetlo."));

    // The colleague's link: the catalogue opens; its save is refused, naming the link, its owner
    // and the write.
    m_path = QString::fromStdString(colleagues);
    CSobrelDoc* a = Open("A$");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Grid(a).GetItemText(1, 1), "Radiátor");
    Grid(a).SetItemText(1, 1, "Radiátor deskový");
    a->SetModifiedFlag();
    MessageBoxes::ClearShown();
    a->DoSave(colleagues.c_str());
    bool named = false;
    std::string shown;
    for (const MessageBoxRequest& box : MessageBoxes::Shown())
    {
        shown += box.text.str() + "\n";
        named = named || box.text.Find(("Na místě souboru " + colleagues + " je odkaz uživatele 4321, který vede do "
                                        "složky " + Folder("treti").toStdString() +
                                        ", do níž by jeho autor sám zapsat nemohl")
                                           .c_str()) != -1;
    }
    EXPECT_TRUE(named) << shown;
    EXPECT_NE(shown.find("Nic se přes něj nezapsalo."), std::string::npos) << shown;
    a->SetModifiedFlag(FALSE);
    a->OnCloseDocument();
    EXPECT_EQ(PlantedFiles::Bytes(secret), secretBefore);
    EXPECT_EQ(PlantedFiles::Bytes(thirds), thirdsBefore);
    struct stat link{};
    ASSERT_EQ(::lstat(colleagues.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

// A colleague's link at the catalogue's own name, saved by a designer of his team (a real user,
// not root, whom the kernel refuses what his rights do not allow): into the colleague's folder
// that only he may write the save is refused, and the message names the link, its owner, where
// it leads and that the write there was refused, not a folder that would be read-only; into the
// team's folder the save goes where the link leads (no backup kept). The link stays a link; the
// colleague's catalogue keeps its bytes where the write was refused, the team's its group and mode
// where it was written.
TEST_F(DocumentFixture, ASaveBehindAColleaguesLinkIsNamedWhereTheWriteIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    TeamGroup team;
    ASSERT_TRUE(team.ReadableByAll());
    ASSERT_TRUE(Start());
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0); // the other users pass through
    const auto folder = [&](const char* name, mode_t mode, gid_t group)
    {
        const std::string path = Folder(name).toStdString();
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), AnotherUser::kUser, group) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    };
    const auto catalogue = [&](const char* name, mode_t mode, gid_t group)
    {
        const std::string path = Folder(name).toStdString();
        return std::filesystem::copy_file(m_path.toStdString(), path) &&
               ::chown(path.c_str(), AnotherUser::kUser, group) == 0 && ::chmod(path.c_str(), mode) == 0;
    };
    ASSERT_TRUE(folder("jeho", 0755, AnotherUser::kGroup) && catalogue("jeho/katalog.xls", 0644, AnotherUser::kGroup));
    ASSERT_TRUE(folder("tymu", 02775, TeamGroup::kGroup) && catalogue("tymu/katalog.xls", 0664, TeamGroup::kGroup));
    ASSERT_TRUE(folder("kolegy", 0755, AnotherUser::kGroup));
    // No backup beside the link: the designer may not write the colleague's folder that holds it.
    m_app->options.backup = 0;
    const struct
    {
        const char* what;
        const char* link;    // his link, in his folder kolegy/
        const char* leadsTo; // his catalogue it leads to
        bool saves;
    } rows[] = {
        {"his link to his catalogue in his folder that only he may write", "kolegy/katalog.xls", "jeho/katalog.xls",
         false},
        {"his link to the team's catalogue in the team's folder", "kolegy/tymovy.xls", "tymu/katalog.xls", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::string link = Folder(row.link).toStdString();
        const std::string target = Folder(row.leadsTo).toStdString();
        ASSERT_TRUE(AnotherUser::Run([&] { return ::symlink(target.c_str(), link.c_str()) == 0; }));
        const std::string before = PlantedFiles::Bytes(target);
        m_path = QString::fromStdString(link);
        std::string shown;
        bool saved = false;
        SaveAsTeamDesigner(saved, shown);
        if (HasFatalFailure())
            return;
        struct stat planted{};
        ASSERT_EQ(::lstat(link.c_str(), &planted), 0);
        EXPECT_TRUE(S_ISLNK(planted.st_mode));
        struct stat written{};
        ASSERT_EQ(::stat(target.c_str(), &written), 0);
        if (row.saves)
        {
            EXPECT_TRUE(saved) << shown;
            EXPECT_EQ(shown, "");
            EXPECT_NE(PlantedFiles::Bytes(target).find("deskov"), std::string::npos);
            // The team keeps its catalogue: its group and mode stay.
            EXPECT_EQ(written.st_gid, TeamGroup::kGroup);
            EXPECT_EQ(written.st_mode & 07777, 0664u);
            continue;
        }
        EXPECT_EQ(written.st_uid, AnotherUser::kUser);
        EXPECT_EQ(PlantedFiles::Bytes(target), before);
        EXPECT_NE(shown.find("katalog leží za odkazem " + link + " uživatele 4321, který vede na " + target +
                             "; zápis tam byl odepřen (Permission denied)."),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("jen pro čtení"), std::string::npos) << shown;
    }
}

// A designer of the team (a real user, not root) saves a catalogue that a colleague's link leads
// him to, backups on: the old catalogue is kept beside the file written, in the team's folder
// where its owner writes, never beside the colleague's link in his own folder. What another user
// keeps at the backup's name stays: the designer's backup takes a name of his own beside it, and
// where that one is another user's too the save is refused naming it. While the backup is copied
// the catalogue's name may be swapped for a link to a private file: the backup still holds the
// old catalogue and the private file keeps its bytes.
TEST_F(DocumentFixture, TheBackupLiesBesideTheFileWrittenAndReplacesNoOtherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user needs root";
    TeamGroup team;
    ASSERT_TRUE(team.ReadableByAll());
    ASSERT_TRUE(Start());
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0755), 0); // the other users pass through
    m_app->options.backup = 1;
    const passwd* account = ::getpwuid(AnotherUser::kThirdUser);
    const std::string designersBackup =
        "katalog.xls." + (account ? std::string(account->pw_name) : std::to_string(AnotherUser::kThirdUser)) + ".bak";
    const std::string original = PlantedFiles::Bytes(m_path.toStdString());
    const struct
    {
        const char* what;
        const char* saved;   // the name the designer opens and saves, under the row's folder
        const char* written; // the file it leads to
        int othersBackups;   // the colleague's files at the backup's names: none, at ".bak", at both
        bool swapWhileCopied;
        const char* backupAt; // where the old catalogue is kept; null: the save is refused
    } rows[] = {
        {"his link at the catalogue's name to the team's catalogue", "kolegy/katalog.xls", "tymu/katalog.xls", 0, false,
         "tymu/katalog.xls.bak"},
        {"his folder link to the team's folder", "kolegy/aktualni/katalog.xls", "tymu/katalog.xls", 0, false,
         "tymu/katalog.xls.bak"},
        {"his link at the name into root's folder shared with the team by an access list", "kolegy/seznam.xls",
         "seznam/katalog.xls", 0, false, "seznam/katalog.xls.bak"},
        {"his own backup beside the team's catalogue", "kolegy/katalog.xls", "tymu/katalog.xls", 1, false, nullptr},
        {"his files at both backup names", "kolegy/katalog.xls", "tymu/katalog.xls", 2, false, nullptr},
        {"the catalogue's name swapped for his link while the backup is copied", "kolegy/katalog.xls",
         "tymu/katalog.xls", 0, true, "tymu/katalog.xls.bak"},
    };
    int index = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::string base = Folder(("zaloha" + std::to_string(++index)).c_str()).toStdString();
        const auto at = [&](const std::string& relative) { return base + "/" + relative; };
        const auto folder = [&](const char* name, uid_t owner, gid_t group, mode_t mode)
        {
            return ::mkdir(at(name).c_str(), 0700) == 0 && ::chown(at(name).c_str(), owner, group) == 0 &&
                   ::chmod(at(name).c_str(), mode) == 0;
        };
        const auto file = [&](const std::string& name, const std::string& bytes, uid_t owner, gid_t group, mode_t mode)
        {
            std::ofstream(at(name), std::ios::binary) << bytes;
            return ::chown(at(name).c_str(), owner, group) == 0 && ::chmod(at(name).c_str(), mode) == 0;
        };
        const auto list = [](const std::string& entry, const std::string& path)
        { return QProcess::execute("setfacl", {"-m", QString::fromStdString(entry), QString::fromStdString(path)}) == 0; };
        const std::string teamEntry = "g:" + std::to_string(TeamGroup::kGroup);
        ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
        ASSERT_TRUE(folder("kolegy", AnotherUser::kUser, AnotherUser::kGroup, 0755) &&
                    folder("tymu", AnotherUser::kUser, TeamGroup::kGroup, 02775) &&
                    folder("seznam", 0, 0, 0770) && list(teamEntry + ":rwx", at("seznam")) &&
                    folder("navrhare", AnotherUser::kThirdUser, AnotherUser::kThirdGroup, 0700));
        ASSERT_TRUE(file("tymu/katalog.xls", original, AnotherUser::kUser, TeamGroup::kGroup, 0664) &&
                    file("seznam/katalog.xls", original, 0, 0, 0660) &&
                    list(teamEntry + ":rw-", at("seznam/katalog.xls")) &&
                    file("navrhare/soukromy.xls", "soukromé", AnotherUser::kThirdUser, AnotherUser::kThirdGroup, 0600));
        if (row.othersBackups > 0)
        {
            ASSERT_TRUE(file("tymu/katalog.xls.bak", "jeho záloha", AnotherUser::kUser, TeamGroup::kGroup, 0664));
        }
        if (row.othersBackups > 1)
        {
            ASSERT_TRUE(file("tymu/" + designersBackup, "jeho druhá", AnotherUser::kUser, TeamGroup::kGroup, 0664));
        }
        ASSERT_TRUE(AnotherUser::Run(
            [&]
            {
                return ::symlink(at("tymu/katalog.xls").c_str(), at("kolegy/katalog.xls").c_str()) == 0 &&
                       ::symlink(at("tymu").c_str(), at("kolegy/aktualni").c_str()) == 0 &&
                       ::symlink(at("seznam/katalog.xls").c_str(), at("kolegy/seznam.xls").c_str()) == 0 &&
                       ::symlink(at("navrhare/soukromy.xls").c_str(), at("tymu/x.xls").c_str()) == 0;
            }));
        // The colleague's files at the backup's names and the designer's private file.
        std::vector<std::string> others = {"navrhare/soukromy.xls"};
        if (row.othersBackups > 0)
            others.push_back("tymu/katalog.xls.bak");
        if (row.othersBackups > 1)
            others.push_back("tymu/" + designersBackup);
        const auto state = [&](const std::string& name)
        {
            struct stat st{};
            ::lstat(at(name).c_str(), &st);
            return PlantedFiles::Bytes(at(name)) + " mode " + std::to_string(st.st_mode) + " owner " +
                   std::to_string(st.st_uid) + " inode " + std::to_string(st.st_ino);
        };
        std::vector<std::string> othersBefore;
        for (const std::string& name : others)
            othersBefore.push_back(state(name));
        bool swapped = false;
        if (row.swapWhileCopied)
            FileOps::OnSaveStepForTests(
                [&](FileOps::SaveStep step, const char* temporary)
                {
                    if (!swapped && step == FileOps::SaveStep::Written &&
                        std::string(temporary).find("/.katalog.xls.bak.") != std::string::npos)
                        swapped = ::renameat2(AT_FDCWD, at("tymu/katalog.xls").c_str(), AT_FDCWD,
                                              at("tymu/x.xls").c_str(), RENAME_EXCHANGE) == 0;
                });
        m_path = QString::fromStdString(at(row.saved));
        std::string shown;
        bool saved = false;
        SaveAsTeamDesigner(saved, shown);
        FileOps::OnSaveStepForTests({});
        if (HasFatalFailure())
            return;
        EXPECT_EQ(swapped, row.swapWhileCopied);
        // Nothing is kept beside the colleague's link, in his folder.
        for (const char* name : {"kolegy/katalog.xls.bak", "kolegy/seznam.xls.bak"})
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(at(name)))) << name;
        for (std::size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(state(others[i]), othersBefore[i]) << others[i];
        const std::string backupAt =
            row.backupAt ? row.backupAt : row.othersBackups == 1 ? "tymu/" + designersBackup : std::string();
        if (backupAt.empty())
        {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(PlantedFiles::Bytes(at(row.written)) == original);
            EXPECT_NE(shown.find("na jejím místě " + at("tymu/" + designersBackup) + " je soubor uživatele " +
                                 FileOps::UserName(AnotherUser::kUser)),
                      std::string::npos)
                << shown;
            continue;
        }
        EXPECT_TRUE(saved) << shown;
        EXPECT_EQ(shown, "");
        EXPECT_TRUE(PlantedFiles::Bytes(at(backupAt)) == original) << backupAt << " holds other than the old catalogue";
        EXPECT_NE(PlantedFiles::Bytes(at(row.written)).find("deskov"), std::string::npos);
        struct stat written{};
        ASSERT_EQ(::lstat(at(row.written).c_str(), &written), 0);
        EXPECT_TRUE(S_ISREG(written.st_mode));
        // The team may still write what a member saved: its group and mode, or its access list.
        if (std::string(row.written).rfind("tymu/", 0) == 0)
        {
            EXPECT_EQ(written.st_gid, TeamGroup::kGroup);
            EXPECT_EQ(written.st_mode & 07777, 0664u);
        }
        else
        {
            QProcess getfacl;
            getfacl.start("getfacl", {"-c", "-n", QString::fromStdString(at(row.written))});
            getfacl.waitForFinished();
            EXPECT_NE(getfacl.readAllStandardOutput().toStdString().find("group:" + std::to_string(TeamGroup::kGroup) +
                                                                         ":rw-"),
                      std::string::npos);
        }
    }
}
