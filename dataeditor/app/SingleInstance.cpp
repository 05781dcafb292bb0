/*
 * Lets one editor per user serve the later starts. Create's exclusive flock on the lock file tells
 * the first instance, which then clears a stale socket name; all instances then keep a shared
 * lock, so ReleaseIsLast's exclusive attempt succeeds only for the last one. The first instance
 * serves the socket through Listen and Serve, and a later start's Forward speaks their line
 * protocol: the question, then activate, then an optional sized open request.
 */
#include "dataeditor/app/SingleInstance.h"

#include "platform/core/UserRuntime.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const SingleInstance::kAreYouMe = "UWM_AreYouMe-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}";
const char* const SingleInstance::kFileOpen = "UWM_FileOpen-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}";
const char* const SingleInstance::kActivate = "Activate-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}";

namespace
{
// How long a later start waits for its open request to be handled, since the answer is written
// only after onOpen returns.
constexpr int kHandledWaitMs = 60000;

// Reads one newline-ended line without surrounding whitespace; false when waitMs pass with no more
// data, so a partial line is never returned.
bool ReadLine(QLocalSocket& socket, QByteArray& line, int waitMs)
{
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(waitMs))
            return false;
    line = socket.readLine().trimmed();
    return true;
}

// One connection of the server: lines of questions, an open request with its text.
void Serve(QLocalSocket* socket, const std::function<void()>& onRaise,
           const std::function<void(const CString&)>& onOpen)
{
    // Bytes can arrive split, or several requests at once, so they collect here and are taken only
    // line by line.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [=] {
        buffer->append(socket->readAll());
        for (;;)
        {
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QByteArray line = buffer->left(end).trimmed();
            if (line == SingleInstance::kAreYouMe)
            {
                buffer->remove(0, end + 1);
                socket->write(QByteArray(SingleInstance::kAreYouMe) + '\n');
                socket->flush();
            }
            else if (line == SingleInstance::kActivate)
            {
                buffer->remove(0, end + 1);
                onRaise();
                socket->write("0\n");
                socket->flush();
            }
            else if (line.startsWith(SingleInstance::kFileOpen))
            {
                // The number after the key is the byte count of the text that follows the line,
                // e.g. 9 for an eight-character request and its zero byte; until that many bytes
                // are buffered nothing is removed, and the next readyRead tries again.
                const qsizetype size = line.mid(qsizetype(strlen(SingleInstance::kFileOpen))).trimmed().toLongLong();
                if (buffer->size() < end + 1 + size)
                    return; // the text has not arrived yet
                const QByteArray text = buffer->mid(end + 1, size);
                buffer->remove(0, end + 1 + size);
                // The text is cut at its first zero byte, which drops the terminator Forward
                // sends; a size of 0 is answered without calling onOpen.
                if (size > 0)
                    onOpen(CString(QByteArray(text.constData(), qstrnlen(text.constData(), text.size())).constData()));
                socket->write("0\n");
                socket->flush();
            }
            else
            {
                // Any other line ends the connection; the disconnected signal then deletes the
                // socket.
                socket->disconnectFromServer();
                return;
            }
        }
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}
} // namespace

SingleInstance::SingleInstance(const CString& appName) : m_appName(appName) {}

SingleInstance::~SingleInstance()
{
    m_server.reset();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

CString SingleInstance::SocketPath() const
{
    const std::string folder = UserRuntime::Folder("sobrel");
    if (folder.empty())
        return CString();
    CString path;
    path.Format("%s/%s-{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}-%u", folder.c_str(), LPCTSTR(m_appName),
                unsigned(::getuid()));
    return path;
}

CString SingleInstance::LockPath() const
{
    const CString socket = SocketPath();
    return socket.IsEmpty() ? socket : socket + ".lock";
}

bool SingleInstance::Create()
{
    const CString lock = LockPath();
    // Without a folder of the user's own, this start is an instance on its own: it neither
    // asks nor serves, and leaves the list of files being written to the others.
    if (lock.IsEmpty())
        return m_first = false;
    // O_NOFOLLOW refuses a link put at the lock's name; every start opens the file, the first one
    // creates it.
    m_lockFd = ::open(lock, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0)
        return m_first = true; // no lock to be had: behave as the only instance
    m_first = ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0;
    // Only the holder of the exclusive lock removes the name, which a crashed first instance can
    // leave behind and which would make listen fail; a running first instance still holds its
    // lock, so its name is never taken away.
    if (m_first)
        QLocalServer::removeServer(QString::fromUtf8(LPCTSTR(SocketPath())));
    // Every instance holds the lock shared from now on; the first one downgrades.
    ::flock(m_lockFd, LOCK_SH);
    return m_first;
}

bool SingleInstance::Forward(const CString& request, int answerMs)
{
    const CString path = SocketPath();
    if (path.IsEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromUtf8(LPCTSTR(path)));
    if (!socket.waitForConnected(answerMs))
        return false;
    // Another user could listen at the name: nothing, not even the question, is said to a stranger.
    if (!UserRuntime::PeerIsUser(int(socket.socketDescriptor())))
    {
        socket.abort();
        return false;
    }
    // The reply must echo the question exactly; any other answer means something other than an
    // editor listens.
    socket.write(QByteArray(kAreYouMe) + '\n');
    socket.flush();
    QByteArray reply;
    if (!ReadLine(socket, reply, answerMs) || reply != kAreYouMe)
        return false;
    // Activate is sent even without a request, so a bare start brings the first window to the
    // front.
    socket.write(QByteArray(kActivate) + '\n');
    socket.flush();
    if (!ReadLine(socket, reply, answerMs))
        return false;
    if (!request.IsEmpty())
    {
        // The text with its zero byte, as the block of shared memory held it.
        const QByteArray text(LPCTSTR(request), request.GetLength() + 1);
        socket.write(QByteArray(kFileOpen) + ' ' + QByteArray::number(text.size()) + '\n' + text);
        socket.flush();
        if (!ReadLine(socket, reply, kHandledWaitMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen(std::function<void()> onRaise, std::function<void(const CString&)> onOpen)
{
    const CString path = SocketPath();
    if (path.IsEmpty())
        return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(QString::fromUtf8(LPCTSTR(path))))
    {
        m_server.reset();
        return false;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRaise, onOpen] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            Serve(socket, onRaise, onOpen);
    });
    return true;
}

bool SingleInstance::ReleaseIsLast()
{
    m_server.reset();
    // Without a lock file, the start counts as last only when Create made it the only instance.
    if (m_lockFd < 0)
        return m_first;
    ::flock(m_lockFd, LOCK_UN);
    const bool last = ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0;
    ::close(m_lockFd);
    m_lockFd = -1;
    return last;
}
