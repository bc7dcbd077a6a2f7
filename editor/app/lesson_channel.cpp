#include "editor/app/lesson_channel.h"

#include "base/held_lock.h"
#include "editor/services/settings/global_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kShown[] = "shown\n";
constexpr char kNotHere[] = "not here\n";
/// A request is one key and a line end.
constexpr qint64 kMaxRequestBytes = 512;

/// The lesson's name in this user's data folder, so that a test home or another user has lessons of its own.
QByteArray digestOf(const QString& key)
{
    const QByteArray named = GlobalSettings::rootDir().absolutePath().toUtf8() + '\n' + key.toUtf8();
    return QCryptographicHash::hash(named, QCryptographicHash::Sha256).toHex().left(24);
}

/// What an editor held of a lesson that another editor has taken over since: the lock file and the socket by the
/// lesson's name are the other's now, and letting go of them would remove them. Kept, unused, while the process runs.
struct TakenOver
{
    std::vector<std::unique_ptr<QLockFile>> locks;
    std::vector<std::unique_ptr<QLocalServer>> servers;
};

TakenOver& takenOver()
{
    static TakenOver* const kept = new TakenOver;
    return *kept;
}

/// What a stop signal removes of the lesson held, as a close by the window does: an end by Ctrl+C or a kill would
/// leave the socket in the temporary folder and the lock in the data folder. The handler may only call what is safe
/// in one, so the paths wait in fixed buffers, and it removes them only while the lock file is still the one held.
struct HeldFiles
{
    char socket[PATH_MAX] = {};
    char lock[PATH_MAX] = {};
    int lockDescriptor = -1;
};

HeldFiles heldFiles[2];
// The buffer that the handler reads, or -1; the other is written while it may run.
std::atomic<int> heldIndex{-1};

void removeHeldFilesAndStop(int signalNumber)
{
    const int index = heldIndex.load();
    if (index >= 0) {
        const HeldFiles& held = heldFiles[index];
        struct stat open = {};
        struct stat named = {};
        if (fstat(held.lockDescriptor, &open) == 0 && stat(held.lock, &named) == 0 && open.st_dev == named.st_dev
            && open.st_ino == named.st_ino) {
            unlink(held.socket);
            unlink(held.lock);
        }
    }
    // Ends as the signal ends a program that does not handle it.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

/// Takes the stop signals that end the program by default, once: one that is ignored, as by a program started in the
/// background, or that another part handles, stays as it is.
void handleStopSignals()
{
    static const bool handled = [] {
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction current = {};
            if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction action = {};
            action.sa_handler = removeHeldFilesAndStop;
            sigemptyset(&action.sa_mask);
            sigaction(signalNumber, &action, nullptr);
        }
        return true;
    }();
    (void)handled;
}

bool copyPath(char (&buffer)[PATH_MAX], const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() >= PATH_MAX)
        return false;
    std::memcpy(buffer, encoded.constData(), static_cast<size_t>(encoded.size()) + 1);
    return true;
}

// The channel whose files the handler removes; a process holds one lesson, tests hold more.
const void* heldBy = nullptr;

/// Tells the handler what `owner` holds, or with a null file, that it holds nothing now.
void announceHeldFiles(const void* owner, const QString& socket, const QString& lock, const QFile* lockFile)
{
    if (!lockFile && owner != heldBy)
        return;
    heldBy = nullptr;
    const int previous = heldIndex.exchange(-1);
    if (!lockFile || !lockFile->isOpen())
        return;
    const int next = previous == 0 ? 1 : 0;
    HeldFiles& held = heldFiles[next];
    if (!copyPath(held.socket, socket) || !copyPath(held.lock, lock))
        return;
    held.lockDescriptor = lockFile->handle();
    handleStopSignals();
    heldBy = owner;
    heldIndex.store(next);
}

} // namespace

LessonChannel::LessonChannel(std::function<bool(const QString& key)> showsLesson, QObject* parent)
    : QObject(parent)
    , m_showsLesson(std::move(showsLesson))
{
    makeServer();
}

void LessonChannel::makeServer()
{
    m_server = new QLocalServer(this);
    // Only this user's editors may ask.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LessonChannel::answerConnection);
}

LessonChannel::~LessonChannel()
{
    release();
}

QString LessonChannel::keyOf(int environment, const QString& coursewareId)
{
    return QStringLiteral("%1/%2").arg(environment).arg(coursewareId);
}

QString LessonChannel::lockPath(const QString& key)
{
    return GlobalSettings::tempDir().absoluteFilePath(
        QStringLiteral("open_%1.lock").arg(QString::fromLatin1(digestOf(key))));
}

QString LessonChannel::serverName(const QString& key)
{
    return QStringLiteral("velbor-%1").arg(QString::fromLatin1(digestOf(key)));
}

void LessonChannel::ask(const QString& key, QObject* context, std::function<void(Answer)> done, int patienceMs) const
{
    if (key == m_heldKey) {
        done(Answer::NotHeld);
        return;
    }
    // A lock whose editor has ended is stale, and the probe removes it.
    QLockFile probe(lockPath(key));
    probe.setStaleLockTime(0);
    if (ztcb::tryLockUnlessHeld(probe, lockPath(key))) {
        probe.unlock();
        done(Answer::NotHeld);
        return;
    }
    auto* socket = new QLocalSocket(context);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    auto finish = std::make_shared<std::function<void(Answer)>>(std::move(done));
    const auto end = [socket, finish](Answer answer) {
        if (!*finish)
            return;
        const auto callback = std::move(*finish);
        *finish = nullptr;
        socket->abort();
        socket->deleteLater();
        callback(answer);
    };
    connect(socket, &QLocalSocket::connected, socket, [socket, key] { socket->write(key.toUtf8() + '\n'); });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, end] {
        if (socket->canReadLine())
            end(socket->readLine() == kShown ? Answer::Shown : Answer::NotHeld);
    });
    connect(socket, &QLocalSocket::errorOccurred, socket, [end] { end(Answer::NoAnswer); });
    connect(timeout, &QTimer::timeout, socket, [end] { end(Answer::NoAnswer); });
    timeout->start(patienceMs);
    socket->connectToServer(serverName(key));
}

bool LessonChannel::hold(const QString& key)
{
    if (key == m_heldKey)
        return true;
    release();
    auto lock = std::make_unique<QLockFile>(lockPath(key));
    // Held for as long as the lesson is open, which may be days.
    lock->setStaleLockTime(0);
    if (!ztcb::tryLockUnlessHeld(*lock, lockPath(key)))
        return false;
    m_lock = std::move(lock);
    m_lockFile = std::make_unique<QFile>(lockPath(key));
    m_lockFile->open(QIODevice::ReadOnly);
    m_heldKey = key;
    // A socket left by an editor that ended without closing it is nobody's now.
    const QString name = serverName(key);
    QLocalServer::removeServer(name);
    // The stop signals' handler knows both files before the socket shows that the lesson is held: a signal that came
    // in between left them both. Qt puts a socket of a plain name in the temporary folder.
    const QString socket = QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name;
    announceHeldFiles(this, socket, lockPath(key), m_lockFile.get());
    if (!m_server->listen(name))
        qWarning().noquote() << "LessonChannel: cannot take requests for the open lesson:" << m_server->errorString();
    else if (m_server->fullServerName() != socket)
        announceHeldFiles(this, m_server->fullServerName(), lockPath(key), m_lockFile.get());
    return true;
}

bool LessonChannel::takeOver(const QString& key)
{
    if (hold(key))
        return true;
    QFile::remove(lockPath(key));
    return hold(key);
}

bool LessonChannel::holdsLockFile() const
{
    // The file stays open, so its number is nobody else's while the channel holds it.
    struct stat held = {};
    struct stat named = {};
    return m_lockFile && m_lockFile->isOpen() && fstat(m_lockFile->handle(), &held) == 0
           && stat(QFile::encodeName(m_lockFile->fileName()).constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

void LessonChannel::release()
{
    announceHeldFiles(this, {}, {}, nullptr);
    if (m_lock && !holdsLockFile()) {
        m_server->disconnect(this);
        m_server->setParent(nullptr);
        takenOver().servers.emplace_back(m_server);
        takenOver().locks.push_back(std::move(m_lock));
        makeServer();
    }
    m_server->close();
    m_lock.reset();
    m_lockFile.reset();
    m_heldKey.clear();
}

void LessonChannel::answerConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequestBytes)
                    socket->abort();
                return;
            }
            const QString key = QString::fromUtf8(socket->readLine(kMaxRequestBytes)).trimmed();
            const bool shown = !m_heldKey.isEmpty() && key == m_heldKey && m_showsLesson(key);
            socket->write(shown ? kShown : kNotHere);
            socket->disconnectFromServer();
            // Held for a lesson that this editor no longer shows, as after a failed open: another may open it.
            if (!shown && key == m_heldKey)
                release();
        });
    }
}
