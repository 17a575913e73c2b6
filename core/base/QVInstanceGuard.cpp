/*
 * Claims a data folder for one process with a lock file, and lets a later start reach the holder
 * through a local socket whose name both sides derive from the folder. claim() comes first; when
 * it returns false, askRunningToFront() sends one line to the holder and waits for one line back.
 * The holder answers from its event loop, so requests are served once that loop runs, and it
 * passes each valid one on through frontRequested().
 */
#include "core/base/QVInstanceGuard.h"

#include "core/base/QVLogging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

namespace {

constexpr char kFrontRequest[] = "front\n";
constexpr char kFrontAnswer[] = "ok\n";

} // namespace

QVInstanceGuard::QVInstanceGuard(QString dataFolder, QObject* parent)
    : QObject(parent),
      m_folder(dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                    : std::move(dataFolder))
{
}

QVInstanceGuard::~QVInstanceGuard()
{
    if (m_server)
        m_server->close();
}

QString QVInstanceGuard::serverName() const
{
    // Named after the folder, so that each home has its own; in the runtime folder (private to
    // the user) when there is one, since a socket path has little room.
    const QString canonical = QFileInfo(m_folder).canonicalFilePath(); // one name for a folder reached by a link
    // canonicalFilePath() is empty while the folder does not exist, and the path as given is
    // hashed instead. claim() therefore makes the folder before it asks for the name.
    const QByteArray key = QCryptographicHash::hash((canonical.isEmpty() ? m_folder : canonical).toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    const QString file = QStringLiteral("terminal-%1.sock").arg(QString::fromLatin1(key));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime.isEmpty() ? m_folder : runtime).filePath(file);
}

bool QVInstanceGuard::claim()
{
    if (m_server)
        return true;
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcCore).noquote() << "data folder cannot be made:" << m_folder;
        return true; // nothing to guard: the program runs as before
    }
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("terminal.lock")));
    lock->setStaleLockTime(0); // held as long as its process lives, however long that is
    if (!lock->tryLock(0)) {
        // LockFailedError means that another process holds the lock. After other errors, such as a
        // missing write permission, the program starts unguarded and isClaimed() stays false.
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        qCWarning(lcCore).noquote() << "the lock of the data folder cannot be taken:" << m_folder;
        return true;
    }
    m_lock = std::move(lock);
    const QString name = serverName();
    // Must follow the lock: without it, this could remove the socket of a running holder.
    QLocalServer::removeServer(name); // left by an earlier holder that ended without closing it
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        qCWarning(lcCore).noquote() << "front requests cannot be heard:" << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // A request can arrive in pieces; until its newline is there, the next readyRead
                // tries again.
                if (!peer->canReadLine())
                    return;
                const QByteArray line = peer->readLine(64);
                if (line == kFrontRequest) {
                    qCInfo(lcCore) << "another start of the program on this data folder: the window comes to the front";
                    peer->write(kFrontAnswer);
                    peer->flush();
                    emit frontRequested();
                }
                // Pending bytes are still written before the socket closes, so the answer is not
                // cut off.
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool QVInstanceGuard::askRunningToFront(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer can come in pieces too. Each wait gets the full timeoutMs, so the whole call may
    // take longer than that.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(64) == kFrontAnswer;
}
