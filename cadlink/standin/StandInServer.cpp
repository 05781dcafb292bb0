#include "StandInServer.h"

#include "platform/core/UserRuntime.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalSocket>

StandInServer::StandInServer(Drawing& drawing, PickScript& script, EventLog& log, const StandInOptions& options)
    : m_drawing(drawing), m_script(script), m_log(log), m_options(options)
{
    connect(&m_server, &QLocalServer::newConnection, this, &StandInServer::Accept);
}

bool StandInServer::Listen(const QString& socketName)
{
    // A bare name lies where the bridge looks for it: in the user's runtime folder.
    const std::string path = UserRuntime::SocketPath(socketName.toStdString());
    // An unresolvable name makes Listen fail, and main then exits with 2.
    if (path.empty())
        return false;
    const QString socketPath = QString::fromStdString(path);
    // Removes a socket file left by an earlier run, which would otherwise make listen fail.
    QLocalServer::removeServer(socketPath);
    return m_server.listen(socketPath);
}

void StandInServer::Accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection())
    {
        auto* model = new ObjectModel(m_drawing, m_script, m_log, m_options);
        m_log.Write(QJsonObject{{"connected", true}});
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, model] { Serve(socket, model); });
        connect(socket, &QLocalSocket::disconnected, socket,
                [this, socket, model]
                {
                    m_log.Write(QJsonObject{{"disconnected", true}});
                    delete model;
                    socket->deleteLater();
                });
    }
}

void StandInServer::Serve(QLocalSocket* socket, ObjectModel* model)
{
    if (socket->property("silent").toBool())
        return;
    while (socket->canReadLine())
    {
        const QJsonDocument request = QJsonDocument::fromJson(socket->readLine());
        const Reply reply = model->Handle(request.object());
        if (reply.silent)
        {
            // Once a reply is silent, the connection's later requests are never read or answered,
            // so the bridge's waits run out.
            socket->setProperty("silent", true);
            return;
        }
        socket->write(QJsonDocument(reply.body).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
        if (reply.quit)
        {
            // Waits up to a second so the quit reply reaches the bridge before the event loop
            // ends.
            socket->waitForBytesWritten(1000);
            QCoreApplication::exit(0);
            return;
        }
    }
}
