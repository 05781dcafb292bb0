// Deleting a table from its catalogue when something stands in the way: the editor tells that
// the table was not deleted and keeps it open, and what another program put at the catalogue's
// name since the table was opened is neither deleted nor rewritten.
#include "DocumentFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "testing/AnotherUser.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Whether a name is a link itself.
bool IsLink(const QString& path)
{
    // lstat looks at the name itself rather than what it points to, and a name that cannot be
    // examined counts as no link.
    struct stat status;
    return ::lstat(path.toUtf8().constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file at path replaced as another program saves it: a new file renamed over the name.
void ReplacedByAnotherProgram(const QString& path)
{
    // The copy is made beside the name and renamed over it in one step, so the name then holds the
    // same bytes as a different file from the one the editor opened.
    const QString fresh = path + ".novy";
    ASSERT_TRUE(QFile::copy(path, fresh));
    ASSERT_EQ(::rename(fresh.toUtf8().constData(), path.toUtf8().constData()), 0);
}

// What lies at path, for telling that it was left as it was: whether it is there, its owner,
// mode and bytes.
std::string StateOf(const QString& path)
{
    // lstat again, so a link's own owner and mode are recorded; a missing name reads as "nothing"
    // and a file that cannot be read as "unreadable", so either change still shows in a
    // comparison.
    struct stat status{};
    if (::lstat(path.toUtf8().constData(), &status) != 0)
        return "nothing";
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    return std::to_string(status.st_uid) + " " + std::to_string(status.st_mode) + " " + bytes.toStdString();
}
} // namespace

TEST_F(DocumentFixture, ADeleteThatCannotBeDoneIsToldAndDeletesNothing)
{
    ASSERT_TRUE(Start());
    // The fixture's catalogue serves the cases on the file of several tables, where the table B$
    // is opened; single is a one-sheet workbook written by xlwt.
    const QString several = m_path;
    const QString single = Folder("jediny.xls");
    RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.add_sheet('Ceník').write(0, 0, 'Název')
book.save(sys.argv[1])
)",
              {single});
    // Read once, so every case rewrites its catalogue from the same bytes.
    const QByteArray singleBytes = Bytes(single);
    const QByteArray severalBytes = Bytes(several);
    const QString elsewhere = Folder("vlastni.txt");
    // Another user may write the catalogues' folder, as a shared folder.
    ASSERT_EQ(::chmod(m_dir.path().toUtf8().constData(), 0777), 0);
    struct Case
    {
        const char* what;
        // A reference on purpose: the bytes to write are chosen by comparing its address with
        // single's, so each case must name single or several themselves.
        const QString& catalogue;
        const char* table;
        // Runs after the table is opened and before the delete, as what another program or user
        // does meanwhile.
        std::function<void(const QString& path)> meanwhile;
        // Such cases are skipped when not running as root.
        bool needsAnotherUser = false;
    };
    const Case cases[] = {
        {"the backup's name holds a folder with files: the only table's file cannot be kept",
         single, nullptr,
         [](const QString& path)
         {
             // A file cannot be renamed over a folder, and the file inside keeps the folder from
             // being removed as empty.
             ASSERT_TRUE(QDir().mkpath(path + ".bak/obsah"));
         }},
        {"another program saved the only table's file anew", single, nullptr, ReplacedByAnotherProgram},
        {"the only table's name became a link to the user's own file", single, nullptr,
         [&](const QString& path)
         {
             ASSERT_EQ(::unlink(path.toUtf8().constData()), 0);
             // The table's name now leads to the user's private file, which the delete must
             // neither remove nor rewrite through the link.
             ASSERT_EQ(::symlink(elsewhere.toUtf8().constData(), path.toUtf8().constData()), 0);
         }},
        {"another user swapped the only table's name for his link to the user's own file", single, nullptr,
         [&](const QString& path)
         {
             const std::string name = path.toStdString();
             ASSERT_TRUE(AnotherUser::Run(
                 [&]
                 {
                     // Made under a side name and renamed over the table's name, so the swap
                     // happens in one step and the link belongs to the other user.
                     return ::symlink(elsewhere.toUtf8().constData(), (name + ".jeho").c_str()) == 0 &&
                            ::rename((name + ".jeho").c_str(), name.c_str()) == 0;
                 }));
         }},
        {"another program saved the file of several tables anew", several, "B$", ReplacedByAnotherProgram},
        {"another user's files at both of the only table's backup names", single, nullptr,
         [](const QString& path)
         {
             const passwd* account = ::getpwuid(::geteuid());
             // The second backup name is the catalogue's name, a dot, the running user's name and
             // ".bak"; the user part is empty when no account is found.
             const std::string own = path.toStdString() + "." + (account ? account->pw_name : "") + ".bak";
             ASSERT_TRUE(AnotherUser::Run(
                 [&]
                 {
                     return bool(std::ofstream(path.toStdString() + ".bak") << "jeho") &&
                            bool(std::ofstream(own) << "jeho druhá");
                 }));
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.needsAnotherUser && ::geteuid() != 0)
            continue;
        // Leftovers of the previous case are cleared at both backup names, and the catalogue and
        // the private file are written anew.
        std::filesystem::remove_all((c.catalogue + ".bak").toStdString());
        if (const passwd* account = ::getpwuid(::geteuid()))
            std::filesystem::remove_all(c.catalogue.toStdString() + "." + account->pw_name + ".bak");
        QFile::remove(c.catalogue);
        QFile::remove(elsewhere);
        {
            QFile file(c.catalogue);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(&c.catalogue == &single ? singleBytes : severalBytes);
        }
        {
            QFile file(elsewhere);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's file elsewhere");
        }
        // The private file is readable only by its owner, and its owner, mode and bytes are kept
        // for comparison.
        ASSERT_EQ(::chmod(elsewhere.toUtf8().constData(), 0600), 0);
        const std::string victim = StateOf(elsewhere);
        m_path = c.catalogue;
        CSobrelDoc* document = Open(c.table);
        ASSERT_NE(document, nullptr);
        c.meanwhile(c.catalogue);
        // Recorded after meanwhile, so the checks compare with what the other program left, not
        // with the file as opened.
        const bool link = IsLink(c.catalogue);
        const QByteArray before = Bytes(c.catalogue);
        const std::string backupBefore = StateOf(c.catalogue + ".bak");
        // The failed delete must keep the table open, so this count must not change.
        const int documents = m_app->GetOpenDocumentCount();
        // Earlier boxes are forgotten so that LastMessage is the delete's, and yes answers its
        // confirmation so the delete is attempted.
        ScriptedAnswers::ForgetShown();
        MessageBoxes::AnswerNext(IDYES);
        document->OnDeleteTable();

        EXPECT_EQ(m_app->GetOpenDocumentCount(), documents);
        const CString told = LastMessage();
        const CString heading = LanguageText(IDS_DELETE_TABLE_FAILED);
        // Only the part before the first newline is compared with the failure heading; the next
        // check looks for the catalogue's path anywhere in the message.
        EXPECT_EQ(told.Left(heading.Find("\n")), heading.Left(heading.Find("\n"))) << told.str();
        EXPECT_GE(told.Find(c.catalogue.toUtf8().constData()), 0) << told.str();
        EXPECT_EQ(IsLink(c.catalogue), link);
        EXPECT_EQ(Bytes(c.catalogue), before);
        EXPECT_EQ(Bytes(elsewhere), "the user's file elsewhere");
        EXPECT_EQ(StateOf(elsewhere), victim);
        EXPECT_EQ(StateOf(c.catalogue + ".bak"), backupBefore);
        // Closed unsaved only when still open, with the modified flag cleared so closing asks
        // nothing, so the next case opens a fresh document.
        if (m_app->GetOpenDocumentCount() == documents)
        {
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        }
    }
}
