/*
 * Decides per station and per user whether this process is the first one. A lock file in the temp
 * directory is tried without waiting, and only its holder opens a local server; texts received
 * there are emitted as messageReceived. A later process finds the lock held and can pass a text to
 * the holder with sendToFirst. release drops the server and then the lock.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <unistd.h>

namespace {

// Socket and lock names must be plain file names; the user keeps two logins on one machine apart.
QString fileSafeName(const QString &name)
{
    // The hash covers the name and the user id and keeps 16 hex characters. Two users on the same
    // station therefore get different files, even though every character outside letters, digits,
    // _ and - becomes _.
    const QByteArray hash = QCryptographicHash::hash((name + QString::number(getuid())).toUtf8(),
                                                     QCryptographicHash::Sha1).toHex().left(16);
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return safe + '-' + QString::fromLatin1(hash);
}

} // namespace

QString TSingleInstance::NameFor(const QString &applicationTitle, int stationNumber)
{
    return QStringLiteral("PREVINST:") + applicationTitle + QString::number(stationNumber);
}

TSingleInstance::TSingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
    , name_(name)
    , socketName_(fileSafeName(name))
{
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(socketName_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // a lock of a dead process is taken over at once
    first_ = lock_->tryLock(0);
    if (!first_)
        return;
    // A socket file left by an instance that ended without cleanup would make listen fail. It is
    // removed, since holding the lock shows no other holder is listening.
    QLocalServer::removeServer(socketName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                emit messageReceived(QString::fromUtf8(socket->readAll()));
                // Each connection carries one message: after the first read, the connection is
                // closed and the socket deletes itself on disconnect.
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    server_->listen(socketName_);
}

TSingleInstance::~TSingleInstance()
{
    release();
}

void TSingleInstance::release()
{
    server_.reset();
    if (lock_ && first_)
        lock_->unlock();
    lock_.reset();
}

bool TSingleInstance::sendToFirst(const QString &text, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // An empty text is sent as one space, so the other end still receives bytes to read.
    socket.write(text.isEmpty() ? QByteArray(" ") : text.toUtf8());
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
