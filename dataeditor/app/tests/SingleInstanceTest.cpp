#include "SobrelFixture.h"

#include "dataeditor/app/CMainFrame.h"
#include "dataeditor/app/SingleInstance.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "platform/frame/CMDIChildWnd.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/CSobrelView.h"
#include "platform/core/Profile.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CommonDialogs.h"
#include "testing/AnotherUser.h"
#include "testing/StrangerListener.h"

#include <QDir>
#include <QFileInfo>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class SingleInstanceTest : public SobrelFixture
{
protected:
    void SetUp() override
    {
        SobrelFixture::SetUp();
        ProvideBoth();
        m_workbook = Folder("MekrData.xls");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KALVENROD_BIN_DIR "/MekrData.xls"), m_workbook));
    }
    void TearDown() override
    {
        if (m_second.state() != QProcess::NotRunning)
        {
            m_second.kill();
            m_second.waitForFinished();
        }
        SobrelFixture::TearDown();
    }

    // Starts the built program as a second process of the same user; without a runtime folder
    // the program looks for one of its own in the temporary folder Folder("tmp").
    void StartSecond(const QStringList& arguments, bool withRuntimeFolder = true)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", Folder("config"));
        if (withRuntimeFolder)
            environment.insert("XDG_RUNTIME_DIR", Folder("runtime"));
        else
        {
            environment.remove("XDG_RUNTIME_DIR");
            environment.insert("TMPDIR", Folder("tmp"));
        }
        m_second.setProcessEnvironment(environment);
        m_second.setProcessChannelMode(QProcess::ForwardedChannels);
        m_second.start(QStringLiteral(KALVENROD_BIN_DIR "/Sobrel"), arguments);
        ASSERT_TRUE(m_second.waitForStarted());
    }
    // Serves this process's events until the second one ends (false when it still runs).
    bool SecondEnds(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_second.state() != QProcess::NotRunning && timer.elapsed() < milliseconds)
        {
            UiTest::ProcessEvents(20);
            m_second.waitForFinished(10);
        }
        return m_second.state() == QProcess::NotRunning;
    }
    CSobrelDoc* ActiveDocument() const
    {
        auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
        return child ? dynamic_cast<CSobrelDoc*>(child->GetActiveDocument()) : nullptr;
    }

    QString m_workbook;
    QProcess m_second;
};
} // namespace

TEST_F(SingleInstanceTest, SecondStartHandsTheFileAndTableToTheFirstAndEnds)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_app->firstInstance);
    const int documents = m_app->GetOpenDocumentCount();
    StartSecond({m_workbook, "-tabulka:Mekr_Ot$"});
    ASSERT_TRUE(SecondEnds(20000));
    EXPECT_EQ(m_second.exitCode(), 0);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents + 1);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->tableName, "Mekr_Ot$");
    EXPECT_EQ(ActiveDocument()->GetPathName(), m_workbook.toUtf8().constData());

    // Without a file the first instance only comes to the front.
    StartSecond({});
    ASSERT_TRUE(SecondEnds(20000));
    EXPECT_EQ(m_app->GetOpenDocumentCount(), documents + 1);
}

TEST_F(SingleInstanceTest, ALockHolderThatDoesNotAnswerLeavesTheStartItsOwnWindow)
{
    SingleInstance silent("Sobrel");
    ASSERT_TRUE(silent.Create());
    StartSecond({m_workbook, "-tabulka:Mekr_Ot$"});
    EXPECT_FALSE(SecondEnds(2000));
}

// Without XDG_RUNTIME_DIR the socket and the lock lie in a folder of the user's own in the
// temporary folder. One that another local user made first, or any that is not a folder of the
// user's alone, is not used: the start is an instance on its own, and a squatter listening there
// neither swallows it nor learns the catalogue's path.
TEST_F(SingleInstanceTest, AFolderOfAnotherUserIsNotUsedAndTheStartKeepsItsWindow)
{
    const QString folder = Folder("tmp") + QStringLiteral("/sobrel-%1").arg(::geteuid());
    const QByteArray path = folder.toUtf8();
    struct Case
    {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool link; // a link to a folder of the user's own
    };
    const Case cases[] = {
        {"made first by another user, open to all", 65534, 0777, false},
        {"the user's own, open to others", ::geteuid(), 0755, false},
        {"a link to a folder of the user's own", ::geteuid(), 0700, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QDir(Folder("tmp")).removeRecursively();
        QDir().mkpath(Folder("own"));
        QDir().mkpath(Folder("tmp"));
        ::chmod(Folder("own").toUtf8().constData(), 0700);
        if (c.link)
            ASSERT_EQ(::symlink(Folder("own").toUtf8().constData(), path.constData()), 0);
        else
        {
            ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
            ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
            ASSERT_EQ(::chown(path.constData(), c.owner, c.owner), 0);
        }
        // The squatter answers every line as an instance would and keeps what it is told.
        QLocalServer squatter;
        QByteArray heard;
        QObject::connect(&squatter, &QLocalServer::newConnection, &squatter, [&] {
            QLocalSocket* socket = squatter.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &heard] {
                while (socket->canReadLine())
                {
                    const QByteArray line = socket->readLine();
                    heard += line;
                    socket->write(line);
                }
                heard += socket->readAll();
            });
        });
        ASSERT_TRUE(squatter.listen(folder + QStringLiteral("/Sobrel-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}-%1")
                                                 .arg(::geteuid())));
        StartSecond({m_workbook, "-tabulka:Mekr_Ot$"}, false);
        EXPECT_FALSE(SecondEnds(3000));
        EXPECT_TRUE(heard.isEmpty()) << heard.constData();
        m_second.kill();
        m_second.waitForFinished();
    }
}

// A runtime folder that the environment names is trusted no more than one found in the
// temporary folder, and whoever listens at the instance's socket is asked nothing unless it runs
// as the user: the start is then an instance on its own, and the stranger learns no path.
TEST_F(SingleInstanceTest, AListenerOfAnotherUserIsToldNothing)
{
    const QString named = Folder("named");
    const ScopedEnvironment tempFolder("TMPDIR", Folder("tmp").toUtf8().constData());
    QDir().mkpath(Folder("tmp"));
    struct Case
    {
        const char* name;
        uid_t owner;
        mode_t mode;
    };
    const Case cases[] = {
        {"XDG_RUNTIME_DIR names another user's folder", StrangerListener::kStranger, 0700},
        {"XDG_RUNTIME_DIR names a folder open to all", ::geteuid(), 0777},
        {"the user's own runtime folder, where another user listens", ::geteuid(), 0700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QDir(named).removeRecursively();
        ASSERT_EQ(::mkdir(named.toUtf8().constData(), 0700), 0);
        ASSERT_EQ(::chmod(named.toUtf8().constData(), c.mode), 0);
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", named.toUtf8().constData());
        StrangerListener stranger(
            (named + QStringLiteral("/Sobrel-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}-%1").arg(::getuid())).toStdString());
        ASSERT_TRUE(stranger.Listening());
        ASSERT_EQ(::chown(named.toUtf8().constData(), c.owner, c.owner), 0);
        SingleInstance start("Sobrel");
        EXPECT_FALSE(start.Forward((m_workbook + "\tMekr_Ot$\t").toUtf8().constData()));
        EXPECT_FALSE(stranger.Heard());
    }
}

TEST_F(SingleInstanceTest, WithOneInstanceOffASecondWindowOpens)
{
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    Profile::WriteInt("Options", "oneInstance", 0);
    ASSERT_TRUE(Start());
    StartSecond({m_workbook, "-tabulka:Mekr_Ot$"});
    EXPECT_FALSE(SecondEnds(2000));
}

TEST_F(SingleInstanceTest, StartAfterACrashGivesTheListedFilesTheirWriteBitsBack)
{
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    const QByteArray first = Folder("a.xls").toUtf8();
    const QByteArray second = Folder("b.xls").toUtf8();
    for (const QByteArray& path : {first, second})
    {
        QFile file(QString::fromUtf8(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ::chmod(path.constData(), 0444);
    }
    Profile::WriteString("WritingFiles", "file0", first.constData());
    Profile::WriteString("WritingFiles", "file1", second.constData());
    Profile::WriteString("WritingFiles", "file2", Folder("gone.xls").toUtf8().constData());
    ASSERT_TRUE(Start());
    for (const QByteArray& path : {first, second})
    {
        struct stat status;
        ASSERT_EQ(::stat(path.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0644u);
    }
    EXPECT_EQ(Profile::GetString("WritingFiles", "file0", "none"), "none");
    EXPECT_EQ(Profile::GetString("WritingFiles", "file2", "none"), "none");
}

TEST_F(SingleInstanceTest, TheLastInstanceToEndDropsTheListOfFilesBeingWritten)
{
    ASSERT_TRUE(Start());
    Profile::WriteString("WritingFiles", "file1", "/nikde/a.xls");
    {
        SingleInstance other("Sobrel");
        other.Create();
        Stop();
        EXPECT_EQ(Profile::GetString("WritingFiles", "file1", ""), "/nikde/a.xls");
    }
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    ASSERT_TRUE(Start());
    Profile::WriteString("WritingFiles", "file1", "/nikde/a.xls");
    Stop();
    EXPECT_EQ(Profile::GetString("WritingFiles", "file1", "none"), "none");
}

namespace
{
// The mode of a file (permission bits), 0 when there is none.
mode_t ModeOf(const QString& path)
{
    struct stat status;
    return ::stat(path.toUtf8().constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What the read-only mark did on one road, against what it is to do.
struct MarkCheck
{
    std::string what;
    std::string seen;
    std::string expected;
};

std::string Octal(mode_t mode)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode));
    return text;
}

struct MarkRoad
{
    const char* name;
    std::vector<MarkCheck> (*run)(SingleInstanceTest&);
};
} // namespace

class ReadOnlyMark : public SingleInstanceTest
{
public:
    using SingleInstanceTest::ActiveDocument;
    using SingleInstanceTest::SecondEnds;
    using SingleInstanceTest::StartSecond;
    using SobrelFixture::Folder;
    using SobrelFixture::m_app;
    using SobrelFixture::Start;
    using SobrelFixture::Stop;
    using SobrelFixture::LastMessage;
    using SingleInstanceTest::m_second;
    using SingleInstanceTest::m_workbook;

    // The catalogue "katalog.xls" in the folder, with the mode (group bits too).
    QString Catalogue(const char* folder, mode_t mode)
    {
        QDir().mkpath(Folder(folder));
        const QString path = Folder(folder) + "/katalog.xls";
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(m_workbook, path));
        ::chmod(path.toUtf8().constData(), mode);
        return path;
    }
    static std::string Listed(int number)
    {
        return Profile::GetString("WritingFiles", ("file" + std::to_string(number)).c_str(), "").str();
    }
};

namespace
{
std::vector<MarkCheck> OpenedFromTheCommandLine(SingleInstanceTest& fixture)
{
    auto& t = static_cast<ReadOnlyMark&>(fixture);
    const QString path = t.Catalogue("cmd", 0664);
    if (!t.Start({path.toUtf8().constData(), "-tabulka:Mekr_Ot$"}))
        return {{"started", "no", "yes"}};
    UiTest::ProcessEvents(50);
    std::vector<MarkCheck> checks = {{"mode while open", Octal(ModeOf(path)), "0444"},
                                     {"listed while open", ReadOnlyMark::Listed(1), path.toStdString()}};
    t.Stop();
    checks.push_back({"mode after the end", Octal(ModeOf(path)), "0664"});
    return checks;
}

std::vector<MarkCheck> ACrashedSessionsMarkTakenOffAtTheNextStart(SingleInstanceTest& fixture)
{
    auto& t = static_cast<ReadOnlyMark&>(fixture);
    const QString path = t.Catalogue("crash", 0664);
    t.StartSecond({path, "-tabulka:Mekr_Ot$"});
    // The other editor has the catalogue open once it took the write bits.
    for (int i = 0; i < 6000 && ModeOf(path) != 0444; ++i)
        ::usleep(10000);
    std::vector<MarkCheck> checks = {{"mode while open", Octal(ModeOf(path)), "0444"}};
    t.m_second.kill();
    t.m_second.waitForFinished();
    checks.push_back({"mode after the crash", Octal(ModeOf(path)), "0444"});
    if (!t.Start())
        return {{"started", "no", "yes"}};
    checks.push_back({"mode at the next start", Octal(ModeOf(path)), "0664"});
    checks.push_back({"list emptied", ReadOnlyMark::Listed(1), ""});
    return checks;
}

std::vector<MarkCheck> AFolderLinkRePointedWhileOpen(SingleInstanceTest& fixture)
{
    auto& t = static_cast<ReadOnlyMark&>(fixture);
    const QString old = t.Catalogue("2026", 0664);
    const QString now = t.Catalogue("2027", 0664);
    // The colleague's own link in his folder, re-pointed by him.
    const QString colleagues = t.Folder("kolega");
    QDir().mkpath(colleagues);
    ::chmod(t.Folder("").toUtf8().constData(), 0755);
    ::chown(colleagues.toUtf8().constData(), AnotherUser::kUser, AnotherUser::kGroup);
    const QString link = colleagues + "/aktualni";
    const std::string target2026 = t.Folder("2026").toStdString(), target2027 = t.Folder("2027").toStdString();
    if (!AnotherUser::Run([&] { return ::symlink(target2026.c_str(), link.toUtf8().constData()) == 0; }))
        return {{"link made", "no", "yes"}};
    if (!t.Start({(link + "/katalog.xls").toUtf8().constData(), "-tabulka:Mekr_Ot$"}))
        return {{"started", "no", "yes"}};
    CSobrelDoc* document = t.ActiveDocument();
    if (!document)
        return {{"opened", "no", "yes"}};
    std::vector<MarkCheck> checks = {{"2026 while open", Octal(ModeOf(old)), "0444"}};
    const std::string before2027 = [&] {
        QFile file(now);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    if (!AnotherUser::Run([&] {
            return ::unlink(link.toUtf8().constData()) == 0 && ::symlink(target2027.c_str(), link.toUtf8().constData()) == 0;
        }))
        return {{"link re-pointed", "no", "yes"}};
    document->View()->Grid()->SetItemText(1, 1, "upraveno");
    document->SetModifiedFlag();
    // Save: the box names both files and offers another name; No leaves both as they are.
    ScriptedAnswers::AnswerBox(IDNO);
    document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    const CString box = t.LastMessage();
    const QString real2026 = QFileInfo(old).canonicalFilePath(), real2027 = QFileInfo(now).canonicalFilePath();
    checks.push_back({"the box names both",
                      box.Find(real2026.toUtf8().constData()) >= 0 && box.Find(real2027.toUtf8().constData()) >= 0 &&
                              box.Find("jiný program") < 0
                          ? "both"
                          : box.str(),
                      "both"});
    const std::string after2027 = [&] {
        QFile file(now);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    checks.push_back({"2027 untouched", after2027 == before2027 ? "untouched" : "written", "untouched"});
    checks.push_back({"still modified", document->IsModified() ? "yes" : "no", "yes"});
    // Yes: the opened file is offered under its own name, and the table goes there once the
    // keeper agrees to replace the table the file holds.
    ScriptedAnswers::AnswerBox(IDYES);
    ScriptedAnswers::AnswerBox(IDYES);
    CommonDialogScript::AnswerNext(IDOK, real2026.toUtf8().constData());
    document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    checks.push_back({"saved to the opened file", document->IsModified() ? "no: " + t.LastMessage().str() : "yes", "yes"});
    checks.push_back({"2027 still untouched", [&] {
                          QFile file(now);
                          return file.open(QIODevice::ReadOnly) && file.readAll().toStdString() == before2027 ? "untouched" : "written";
                      }(),
                      "untouched"});
    t.Stop();
    checks.push_back({"2026 after the end", Octal(ModeOf(old)), "0664"});
    checks.push_back({"2027 after the end", Octal(ModeOf(now)), "0664"});
    return checks;
}
} // namespace

// Each road by which a catalogue is opened puts the read-only mark on the file opened and takes
// it off that very file, giving back exactly the mode it had, at the end or at the next start.
TEST_F(ReadOnlyMark, TheMarkGoesOnAndComesOffTheFileOpened)
{
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    const MarkRoad roads[] = {
        {"opened from the command line", OpenedFromTheCommandLine},
        {"a crashed session's mark taken off at the next start", ACrashedSessionsMarkTakenOffAtTheNextStart},
        {"a folder link re-pointed while the catalogue is open", AFolderLinkRePointedWhileOpen},
    };
    for (const MarkRoad& road : roads)
    {
        SCOPED_TRACE(road.name);
        ScriptedAnswers::Reset();
        for (const MarkCheck& check : road.run(*this))
            EXPECT_EQ(check.seen, check.expected) << check.what;
        Stop();
    }
}
