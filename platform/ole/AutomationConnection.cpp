/*
 * Opens a local-socket connection to an automation server and exchanges newline-terminated JSON
 * requests and replies over it. Open resolves the name, connects, and checks that the peer runs as
 * the same user before it builds the object. Call numbers each request, writes it, then waits in
 * short slices for one reply line and matches its id. Every failure goes through Fail, which marks
 * the connection broken and aborts the socket, so each later Call fails at once.
 */
#include "platform/ole/AutomationConnection.h"

#include "platform/core/UserRuntime.h"
#include "platform/ole/ComRuntime.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>

#include <algorithm>

HRESULT AutomationConnection::Open(const CString& socketName, std::shared_ptr<AutomationConnection>& connection,
                                   int timeoutMs)
{
    // Cleared first, so every failing return leaves the caller with an empty pointer.
    connection.reset();
    if (socketName.IsEmpty())
        return MK_E_UNAVAILABLE;
    const std::string path = UserRuntime::SocketPath(socketName.str());
    if (path.empty())
        return E_ACCESSDENIED;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromUtf8(path.c_str()));
    if (!socket->waitForConnected(timeoutMs))
        return MK_E_UNAVAILABLE;
    // Another user could listen where the CAD program should: nothing is said to a stranger.
    if (!UserRuntime::PeerIsUser(int(socket->socketDescriptor())))
    {
        socket->abort();
        return E_ACCESSDENIED;
    }
    // The constructor is private, so the object is made with new rather than make_shared.
    connection.reset(new AutomationConnection(std::move(socket)));
    return S_OK;
}

AutomationConnection::AutomationConnection(std::unique_ptr<QLocalSocket> socket) : m_socket(std::move(socket)) {}

AutomationConnection::~AutomationConnection()
{
    m_socket->abort();
}

HRESULT AutomationConnection::Fail(HRESULT hr)
{
    m_broken = true;
    m_socket->abort();
    return hr;
}

HRESULT AutomationConnection::Call(QJsonObject request, QJsonObject& reply)
{
    reply = QJsonObject();
    if (m_broken || m_socket->state() != QLocalSocket::ConnectedState)
        return Fail(RPC_E_DISCONNECTED);
    const qint64 id = m_nextId++;
    request.insert("id", id);
    m_socket->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    // Fails only when nothing could be written now, bytes are still pending, and a one-second wait
    // does not send them.
    if (!m_socket->flush() && m_socket->bytesToWrite() > 0 && !m_socket->waitForBytesWritten(1000))
        return Fail(RPC_E_DISCONNECTED);

    QElapsedTimer clock;
    clock.start();
    while (!m_socket->canReadLine())
    {
        if (m_socket->state() != QLocalSocket::ConnectedState)
            return Fail(RPC_E_DISCONNECTED);
        const qint64 left = ComRuntime::CurrentTimeout() - clock.elapsed();
        if (left <= 0)
            return Fail(RPC_E_TIMEOUT);
        // Waits at most 200 ms at a time, so a closed socket or the deadline is noticed soon; with
        // a timeout of 30000 and 29900 ms gone, the last wait is 100 ms.
        m_socket->waitForReadyRead(int(std::min<qint64>(left, 200)));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(m_socket->readLine(), &error);
    // A line carrying another id is a server fault, because each request waits for exactly its own
    // reply.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().value("id").toInteger() != id)
        return Fail(RPC_E_SERVERFAULT);
    reply = document.object();
    return S_OK;
}
