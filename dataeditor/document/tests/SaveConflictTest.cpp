// Saving a table whose file another program changed since it was opened, and saves that fail:
// the editor asks before it writes over another program's change, and a failed save names the
// catalogue and the cause.
#include "DocumentFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "platform/frame/FrameIds.h"
#include "testing/BoundedChild.h"
#include "testing/SmallFolder.h"
#include "testing/WholeSecondStamps.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

namespace
{
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class SaveConflict : public DocumentFixture
{
protected:
    CSobrelDoc* OpenA()
    {
        if (!m_app && !Start())
            return nullptr;
        return Open("A$");
    }
    // The table's second row named "Kotel" in the grid, not saved yet.
    static void EditName(CSobrelDoc* document)
    {
        Grid(document).SetItemText(1, 1, "Kotel");
        document->SetModifiedFlag();
    }
    static void Save(CSobrelDoc* document) { document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE); }
    // In a child process: the pool of threads that paints big windows did not come along.
    static void HideWindowsInChild()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    }
    // The workbook at path as another program writes it: "Trubka" become "Trubky" in A.
    static QByteArray ChangedByAnotherProgram(const QString& path)
    {
        const QString changed = path + ".jiny";
        RunPython(R"(
import sys, xlrd, xlwt
source = xlrd.open_workbook(sys.argv[1])
book = xlwt.Workbook(encoding='utf-8')
for s in source.sheets():
    sheet = book.add_sheet(s.name)
    for r in range(s.nrows):
        for c, value in enumerate(s.row_values(r)):
            if value != '':
                sheet.write(r, c, 'Trubky' if value == 'Trubka' else value)
book.save(sys.argv[2])
)",
                  {path, changed});
        QFile file(changed);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QFile::remove(changed);
        return bytes;
    }
};
} // namespace

// Another program's change of the open table, by a rename or, on a file system that keeps whole
// seconds, in place at the same size within the second of the open: the save asks first. Yes
// writes over the change, No saves under another name and leaves the change, Cancel writes
// nothing.
TEST_F(SaveConflict, AnotherProgramsChangeIsNotOverwrittenWithoutAQuestion)
{
    struct Change
    {
        const char* what;
        bool wholeSeconds;
        std::function<void(const QString& path, const QByteArray& bytes)> apply;
    };
    const Change changes[] = {
        {"replaced by a rename", false,
         [](const QString& path, const QByteArray& bytes) {
             WriteFile(path + ".novy", bytes);
             ASSERT_EQ(std::rename((path + ".novy").toUtf8().constData(), path.toUtf8().constData()), 0);
         }},
        {"rewritten in place at the same size within the second", true,
         [](const QString& path, const QByteArray& bytes) { WriteFile(path, bytes); }},
    };
    struct Answer
    {
        int button;
        const char* savedTable; // in the file that was opened
        const char* otherFileTable; // in the file given to save under another name
        bool modified;
    };
    const Answer answers[] = {
        {IDYES, "A|'Kotel'|", nullptr, false},
        {IDNO, "A|'Trubky'|", "A|'Kotel'|", false},
        {IDCANCEL, "A|'Trubky'|", nullptr, true},
    };
    const QString original = m_path;
    const QByteArray changed = ChangedByAnotherProgram(original);
    ASSERT_EQ(changed.size(), Bytes(original).size());
    int file = 0;
    for (const Change& change : changes)
        for (const Answer& answer : answers)
        {
            const std::string what = std::string(change.what) + ", answer " + std::to_string(answer.button);
            m_path = Folder(("katalog" + std::to_string(++file) + ".xls").c_str());
            ASSERT_TRUE(QFile::copy(original, m_path));
            const QString other = Folder(("jiny" + std::to_string(file) + ".xls").c_str());
            std::unique_ptr<WholeSecondStamps> wholeSeconds;
            if (change.wholeSeconds)
            {
                wholeSeconds = std::make_unique<WholeSecondStamps>();
                WholeSecondStamps::AtTheStartOfASecond();
            }
            CSobrelDoc* document = OpenA();
            ASSERT_NE(document, nullptr) << what;
            EditName(document);
            change.apply(m_path, changed);

            ScriptedAnswers::Reset();
            ScriptedAnswers::AnswerBox(answer.button);
            if (answer.button == IDNO)
                ScriptedAnswers::AnswerCommonDialog(IDOK, other.toUtf8().constData());
            Save(document);
            ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty()) << what;
            EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
                      LanguageFormat(IDS_SAVE_FILE_CHANGED, m_path.toUtf8().constData()))
                << what;
            EXPECT_NE(Xlrd(m_path).find(answer.savedTable), std::string::npos) << what << "\n" << Xlrd(m_path);
            EXPECT_EQ(QFile::exists(other), answer.otherFileTable != nullptr) << what;
            if (answer.otherFileTable)
            {
                EXPECT_NE(Xlrd(other).find(answer.otherFileTable), std::string::npos) << what;
                EXPECT_EQ(document->GetPathName(), CString(other.toUtf8().constData())) << what;
            }
            EXPECT_EQ(document->IsModified() != FALSE, answer.modified) << what;
            EXPECT_FALSE(QFile::exists(QFileInfo(m_path).absolutePath() + "/katalog" + QString::number(file) + "$.xls"))
                << what;
            ScriptedAnswers::Reset();
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        }
}

// The editor's own saves are no other program's change: a second save of the table asks
// nothing, nor does the save of another window of the file after the first one saved and closed.
TEST_F(SaveConflict, TheEditorsOwnSavesAskNothing)
{
    CSobrelDoc* a = OpenA();
    ASSERT_NE(a, nullptr);
    CSobrelDoc* b = Open("B$");
    ASSERT_NE(b, nullptr);
    ScriptedAnswers::Reset();
    EditName(a);
    Save(a);
    Grid(a).SetItemText(2, 1, "Trubka 2");
    Save(a);
    a->OnCloseDocument();
    Grid(b).SetItemText(1, 1, "K2");
    b->SetModifiedFlag();
    Save(b);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << LastMessage().str();
    const std::string sheets = Xlrd(m_path);
    for (const char* line : {"A|'Kotel'|", "A|'Trubka 2'|", "B|'K2'"})
        EXPECT_NE(sheets.find(line), std::string::npos) << line << "\n" << sheets;
}

// A save that the disk or the folder refuses names the catalogue and the cause, not a scratch
// file; the catalogue stays as it was and the table modified: the table saved into its own
// catalogue on a full disk, and saved as a new catalogue into a read-only folder.
TEST_F(SaveConflict, AFailedSaveNamesTheCatalogueAndTheCause)
{
    struct Case
    {
        const char* what;
        bool saveAs;
        std::function<bool(SmallFolder& place)> breakPlace;
        std::function<CString(const QString& folder)> cause;
    };
    const Case cases[] = {
        {"a full disk", false,
         [](SmallFolder& place) {
             place.Fill();
             return true;
         },
         [](const QString&) { return LanguageText(IDS_CAUSE_DISK_FULL); }},
        {"a read-only folder", true, [](SmallFolder& place) { return place.MakeReadOnly(); },
         [](const QString& folder) { return LanguageFormat(IDS_CAUSE_FOLDER_READ_ONLY, folder.toUtf8().constData()); }},
    };
    ASSERT_TRUE(Start());
    const QString original = m_path;
    for (const Case& c : cases)
    {
        SmallFolder place;
        if (!place.Mounted())
            GTEST_SKIP() << "no small file system can be mounted here";
        const QString inPlace = QString::fromUtf8(place.Path("katalog.xls").str().c_str());
        if (!c.saveAs)
            ASSERT_TRUE(QFile::copy(original, inPlace));
        m_path = c.saveAs ? original : inPlace;
        CSobrelDoc* document = Open("A$");
        ASSERT_NE(document, nullptr) << c.what;
        EditName(document);
        const QByteArray before = Bytes(m_path);
        ASSERT_TRUE(c.breakPlace(place)) << c.what;
        ScriptedAnswers::Reset();
        if (c.saveAs)
        {
            ScriptedAnswers::AnswerCommonDialog(IDOK, inPlace.toUtf8().constData());
            document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
        }
        else
            Save(document);
        CString expected;
        expected.Format(LanguageText(IDS_SAVE_FAILED_BECAUSE), inPlace.toUtf8().constData(),
                        LPCTSTR(c.cause(QFileInfo(inPlace).absolutePath())));
        EXPECT_EQ(LastMessage(), expected) << c.what;
        EXPECT_EQ(Bytes(m_path), before) << c.what;
        EXPECT_TRUE(document->IsModified()) << c.what;
        ScriptedAnswers::Reset();
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// Under the process's file-size limit Save and Save As fail like on a full disk: the editor goes
// on, names the catalogue and the cause, and keeps the table modified. Each runs in a child
// process that the limit's signal would end.
TEST_F(SaveConflict, AFileSizeLimitEndsNoSave)
{
    const struct
    {
        const char* what;
        bool saveAs;
    } cases[] = {{"Uložit", false}, {"Uložit jako", true}};
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        CSobrelDoc* document = Open("A$");
        ASSERT_NE(document, nullptr) << c.what;
        EditName(document);
        const QString target = c.saveAs ? Folder("jiny.xls") : m_path;
        const QByteArray before = Bytes(m_path);
        const pid_t child = ::fork();
        if (child == 0)
        {
            HideWindowsInChild();
            ScriptedAnswers::Reset();
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
            if (c.saveAs)
            {
                ScriptedAnswers::AnswerCommonDialog(IDOK, target.toUtf8().constData());
                document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
            }
            else
                Save(document);
            CString expected;
            expected.Format(LanguageText(IDS_SAVE_FAILED_BECAUSE), target.toUtf8().constData(),
                            LPCTSTR(LanguageText(IDS_CAUSE_DISK_FULL)));
            const bool told = LastMessage() == expected;
            if (!told)
                std::fprintf(stderr, "%s\n", LastMessage().GetString());
            ::_exit(told && document->IsModified() ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << c.what << ": ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        EXPECT_EQ(Bytes(m_path), before) << c.what;
        EXPECT_FALSE(QFile::exists(Folder("jiny.xls"))) << c.what;
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// Save As onto a read-only catalogue names it.
TEST_F(SaveConflict, ARefusedReadOnlyCatalogueIsNamed)
{
    CSobrelDoc* document = OpenA();
    ASSERT_NE(document, nullptr);
    const QString target = Folder("zamceny.xls");
    ASSERT_TRUE(QFile::copy(m_path, target));
    ASSERT_EQ(::chmod(target.toUtf8().constData(), 0444), 0);
    EditName(document);
    ScriptedAnswers::Reset();
    ScriptedAnswers::AnswerCommonDialog(IDOK, target.toUtf8().constData());
    document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_EQ(LastMessage(), LanguageFormat(IDS_SAVE_READONLY, target.toUtf8().constData()));
    EXPECT_TRUE(document->IsModified());
}

// A FIFO at the name the table is saved under (picked in Save As, or put in place of the catalogue
// in a shared folder) is no workbook: the save says so at once and offers another name; nothing
// waits on the FIFO or goes into it. Each save runs in a child process that an alarm would end.
TEST_F(SaveConflict, AFifoAtTheNameIsNoWorkbookAndHoldsNoSaveUp)
{
    const struct
    {
        const char* what;
        bool inPlaceOfTheCatalogue;
        int answer;
        const char* otherName;
    } cases[] = {
        {"Uložit jako na rouru, Storno", false, IDCANCEL, nullptr},
        {"Uložit jako na rouru, jiný název", false, IDOK, "jiny.xls"},
        {"Uložit, katalog nahrazen rourou", true, IDCANCEL, nullptr},
    };
    ASSERT_TRUE(Start());
    const QString original = m_path;
    const QByteArray catalogue = Bytes(original);
    for (const auto& c : cases)
    {
        m_path = original;
        if (c.inPlaceOfTheCatalogue)
        {
            m_path = Folder("sdileny.xls");
            ASSERT_TRUE(QFile::copy(original, m_path)) << c.what;
        }
        CSobrelDoc* document = Open("A$");
        ASSERT_NE(document, nullptr) << c.what;
        EditName(document);
        const QString fifo = c.inPlaceOfTheCatalogue ? m_path : Folder("roura.xls");
        const QString other = c.otherName ? Folder(c.otherName) : QString();
        if (c.inPlaceOfTheCatalogue)
        {
            ASSERT_TRUE(QFile::remove(m_path)) << c.what;
        }
        ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0) << c.what;
        const CString expected = LanguageFormat(IDS_SAVE_NOT_A_WORKBOOK, fifo.toUtf8().constData());
        const bool told = BoundedChild::Succeeds([&] {
            HideWindowsInChild();
            ScriptedAnswers::Reset();
            if (c.inPlaceOfTheCatalogue)
                ScriptedAnswers::AnswerBox(IDYES); // the catalogue changed: saved all the same
            else
                ScriptedAnswers::AnswerCommonDialog(IDOK, fifo.toUtf8().constData());
            ScriptedAnswers::AnswerBox(c.answer);
            if (c.otherName)
                ScriptedAnswers::AnswerCommonDialog(IDOK, other.toUtf8().constData());
            if (c.inPlaceOfTheCatalogue)
                Save(document);
            else
                document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
            const auto& shown = ScriptedAnswers::ShownBoxes();
            const bool named = std::any_of(shown.begin(), shown.end(), [&](const auto& box) { return box.text == expected; });
            if (!named)
                std::fprintf(stderr, "%s\n", LastMessage().GetString());
            return named && bool(document->IsModified()) == other.isEmpty();
        });
        EXPECT_TRUE(told) << c.what;
        struct stat status;
        EXPECT_TRUE(::lstat(fifo.toUtf8().constData(), &status) == 0 && S_ISFIFO(status.st_mode)) << c.what;
        EXPECT_EQ(Bytes(original), catalogue) << c.what;
        if (c.otherName)
        {
            const std::string sheets = QFile::exists(other) ? Xlrd(other) : std::string();
            EXPECT_NE(sheets.find("A|'Kotel'|"), std::string::npos) << c.what << "\n" << sheets;
        }
        QFile::remove(fifo);
        QFile::remove(other);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
    m_path = original;
}
