#include "player_app/single_instance.h"

#include <QDir>
#include <QLocalSocket>

namespace {

constexpr char kSocketName[] = "ravinta.socket";
/// An address is one line; the running Ravinta answers this line once it has taken it.
constexpr char kTaken[] = "taken\n";
/// Longer lines are no address that Ravinta opens.
constexpr qint64 kMaxAddressBytes = 64 * 1024;

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(dataDir).filePath(QLatin1String(kSocketName)))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

bool SingleInstance::handOver(const QString& address) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kHandOverMs))
        return false;
    socket.write(address.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kHandOverMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kHandOverMs))
            return false;
    }
    return socket.readLine() == kTaken;
}

bool SingleInstance::listen()
{
    // A socket left by a Ravinta that ended without closing it answers no one; handOver() found none that answers.
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxAddressBytes)
                    socket->abort();
                return;
            }
            const QString address = QString::fromUtf8(socket->readLine()).trimmed();
            socket->write(kTaken);
            socket->disconnectFromServer();
            emit addressReceived(address);
        });
    }
}
