#include "SobrelFixture.h"

#include "dataeditor/app/CMainFrame.h"
#include "dataeditor/app/SingleInstance.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "platform/frame/CMDIChildWnd.h"
#include "testing/StrangerListener.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>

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
