/*
 * Tests the editor's version check against a web server on the loopback interface that gives one
 * fixed reply. The fixture starts the editor, then swaps the function that opens addresses for one
 * that only records the address. Each test scripts the answers to the message boxes before calling
 * Check. The server records the path it was asked for, so a test sees what was requested and,
 * through the shown boxes and the recorded address, what the user was offered.
 */
#include "SobrelFixture.h"

#include "dataeditor/app/CVersionCheck.h"
#include "testing/ScriptedAnswers.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace
{
// A web server on the loopback interface that answers every request with one reply.
class LoopbackServer
{
public:
    // Listens on a free port of the loopback address; Address and Port report the port it got.
    LoopbackServer(int status, const QByteArray& body)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, status, body] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, status, body] {
                const QByteArray request = socket->readAll();
                // A request line reads method, path, protocol, so the second space-separated word
                // is the path; value(1) gives an empty array when there is none.
                m_path = request.split(' ').value(1);
                const QByteArray reason = status == 200 ? "OK" : "Not Found";
                // A whole reply with Content-Length and Connection: close, so the client knows
                // where the body ends.
                socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                              "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
    }
    CString Address() const { return CString("http://127.0.0.1:") + QByteArray::number(m_server.serverPort()).constData(); }
    quint16 Port() const { return m_server.serverPort(); }
    // Public so tests can read the requested path; empty until a request arrives.
    QByteArray m_path;

private:
    QTcpServer m_server;
};

// Builds the answer body from five elements; only the version and the address vary between tests.
QByteArray Answer(const char* version, const char* url)
{
    return QByteArray("<version>") + version +
           "</version><versionText>Nová verze editoru</versionText><versionURL>" + url +
           "</versionURL><versionURLText>stránku ke stažení</versionURLText><versionInfo>Opravy chyb</versionInfo>";
}

class VersionCheck : public SobrelFixture
{
protected:
    void SetUp() override
    {
        SobrelFixture::SetUp();
        ProvideBoth();
        ASSERT_TRUE(Start());
        // No browser starts: the address the check would open is stored in m_opened.
        CVersionCheck::SetUrlOpener([this](const CString& url) { m_opened = url; });
    }
    void TearDown() override
    {
        // The opener is reset before the editor stops, so no later call reaches this fixture's
        // m_opened once the fixture is gone.
        CVersionCheck::SetUrlOpener(nullptr);
        SobrelFixture::TearDown();
    }
    bool Check(LoopbackServer& server)
    {
        // Checks as version 1.7 against the server's address and the path of the answer file.
        CVersionCheck check(1.7, server.Address(), "versionInfo/Sobrel150CZ.txt", "Sobrel", "", nullptr);
        return check.Check(true);
    }
    CString m_opened;
};
} // namespace

TEST_F(VersionCheck, SameVersionSaysSoAndNoLeavesTheBrowserAlone)
{
    LoopbackServer server(200, Answer("1.7", "http://example.org/sobrel"));
    ScriptedAnswers::AnswerBox(IDNO);
    EXPECT_TRUE(Check(server));
    // The client adds the leading slash to the path.
    EXPECT_EQ(server.m_path, "/versionInfo/Sobrel150CZ.txt");
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_TRUE(LastMessage().Find("nejnovější verzi") >= 0) << LastMessage();
    // Even the up-to-date message asks Yes or No; the scripted No leaves m_opened empty.
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].Buttons(), UINT(MB_YESNO));
    EXPECT_TRUE(m_opened.IsEmpty());
}

TEST_F(VersionCheck, NewerVersionOffersTheAddressAndYesOpensIt)
{
    // 1.71 is newer than 1.7, so the box begins with versionText and carries versionInfo.
    LoopbackServer server(200, Answer("1.71", "http://example.org/sobrel"));
    ScriptedAnswers::AnswerBox(IDYES);
    EXPECT_TRUE(Check(server));
    EXPECT_TRUE(LastMessage().Find("Nová verze editoru") == 0) << LastMessage();
    EXPECT_TRUE(LastMessage().Find("Opravy chyb") > 0);
    EXPECT_EQ(m_opened, "http://example.org/sobrel");
}

TEST_F(VersionCheck, AnEmptyElementCountsAsMissing)
{
    // An empty versionURL counts as missing: Check fails without showing any box.
    LoopbackServer server(200, Answer("1.71", ""));
    EXPECT_FALSE(Check(server));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_TRUE(m_opened.IsEmpty());
}

TEST_F(VersionCheck, MissingAnswerFileReportsTheServer)
{
    LoopbackServer server(404, "nothing here");
    EXPECT_FALSE(Check(server));
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_TRUE(LastMessage().Find("nevrátil informace") > 0) << LastMessage();
    // A 404 reply is reported in one box with the error icon.
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].Icon(), UINT(MB_ICONERROR));
}

// The version's address comes from the network: Yes opens an http or https address only.
TEST_F(VersionCheck, OnlyAWebAddressOfTheAnswerIsOpened)
{
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/sobrel", true},   {"HTTP://example.org/sobrel", true},
        {"file:///etc/passwd", false},          {"smb://server/share/setup.exe", false},
        {"javascript:alert(1)", false},         {"/usr/bin/xterm", false},
        {"ftp://example.org/sobrel.tgz", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        m_opened.Empty();
        ScriptedAnswers::Reset();
        // A fresh server and reset answers per case, so boxes of earlier cases are not counted.
        LoopbackServer server(200, Answer("1.71", c.url));
        ScriptedAnswers::AnswerBox(IDYES);
        EXPECT_TRUE(Check(server));
        // Uppercase HTTP is accepted, so the scheme is compared without regard to case.
        EXPECT_EQ(m_opened, c.opened ? c.url : "");
        // A refused address shows two boxes, the offer answered Yes and then the refusal; an
        // opened one shows only the offer.
        const std::size_t boxes = c.opened ? 1 : 2;
        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), boxes);
        if (!c.opened)
        {
            EXPECT_EQ(LastMessage(), CString("Adresu ") + c.url +
                                         " program neotevře: otevírá jen webové adresy http a https.");
        }
    }
}

// An address without a scheme is asked over https; an address of another scheme is not asked.
TEST_F(VersionCheck, TheQuestionGoesOverHttpsUnlessTheAddressSaysHttp)
{
    LoopbackServer server(200, Answer("1.7", ""));
    const CString port = QByteArray::number(server.Port()).constData();
    // With no scheme the request goes over https, which the plain loopback server cannot read, so
    // it never records the plain request path.
    CVersionCheck plain(1.7, "127.0.0.1:" + port, "versionInfo/Sobrel150CZ.txt", "Sobrel", "", nullptr);
    plain.Check(true);
    // Whatever the loopback server got, it was no request in plain text.
    EXPECT_NE(server.m_path, "/versionInfo/Sobrel150CZ.txt");

    // Addresses of other schemes are refused before any request: Check fails, content stays empty
    // and the refusal is the last box shown.
    const char* const others[] = {"file:///etc", "ftp://127.0.0.1"};
    for (const char* address : others)
    {
        SCOPED_TRACE(address);
        ScriptedAnswers::Reset();
        CVersionCheck check(1.7, address, "versionInfo/Sobrel150CZ.txt", "Sobrel", "", nullptr);
        EXPECT_FALSE(check.Check(true));
        EXPECT_TRUE(check.content.IsEmpty());
        EXPECT_EQ(LastMessage(), CString("Adresu ") + address +
                                     " program neotevře: otevírá jen webové adresy http a https.");
    }
}
