#include "base/deployment.h"
#include "base/owner_files.h"
#include "local_platform/routes/routes.h"
#include "local_platform/sample/sample_course.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <iostream>

#include <malloc.h>
#include <sys/stat.h>

namespace {

constexpr int kDefaultPort = 8686;

/// A request's body and what is read of it are blocks of many megabytes, which go back to the system as they are freed
/// only while they are mapped apart. By default the allocator raises that threshold to the largest block freed, and
/// then keeps them in its heaps, so that the platform would stay at the peak of every burst.
void keepLargeBlocksApart()
{
    constexpr int kMappedApartBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedApartBytes);
}

/// Must run before any thread starts, since threads inherit the mask.
sigset_t blockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

/// Whether a lock that this process could not take names a process that still runs. Qt removes a lock whose process
/// has gone only when it can write a second lock file beside it, which a full disk prevents, and never one that names
/// no process, as a kill in the middle of writing it leaves.
bool isHeldByALivingProcess(const QLockFile& lock)
{
    qint64 pid = 0;
    QString hostName;
    QString application;
    if (!lock.getLockInfo(&pid, &hostName, &application) || pid <= 0)
        return false;
    // A process of another machine that shares the folder cannot be asked.
    if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName())
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void serve(const QDir& dataDir, int port, bool withSample, const sigset_t& stopSignals)
{
    if (const QString error = ztcb::Deployment::current().error(); !error.isEmpty())
        throw std::runtime_error(error.toStdString());
    // First, so that a port in use is told at once, before the seconds that the sample course takes.
    platform::Server server;
    const int boundPort = server.bind(port);

    umask(S_IRWXG | S_IRWXO);
    dataDir.mkpath(dataDir.absolutePath());
    QLockFile lock(dataDir.absoluteFilePath("lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock() && lock.error() == QLockFile::LockFailedError && !isHeldByALivingProcess(lock)) {
        QFile::remove(dataDir.absoluteFilePath("lock"));
        lock.tryLock();
    }
    if (!lock.isLocked()) {
        const char* reason =
            lock.error() == QLockFile::LockFailedError ? "another platform is using " : "cannot write to ";
        throw std::runtime_error(reason + dataDir.absolutePath().toStdString());
    }

    // Every lesson and account is the school's alone, also in a folder that was copied or restored with looser rights,
    // and SQLite gives its journals the rights of the database.
    ztcb::keepTreeToOwner(dataDir.absolutePath());
    platform::Services services(dataDir, QCoreApplication::applicationDirPath() + "/../resources", withSample);
    try {
        if (withSample)
            platform::SampleCourse(services).installIfNew();
    } catch (const std::exception& error) {
        qWarning() << "The sample course could not be made:" << error.what();
    }

    server.setLargeBodyFolder(services.files.stagingPath());
    platform::addAllRoutes(server, services);
    server.serve();
    std::cout << "http://127.0.0.1:" << boundPort << '/' << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    // Before the services that its handlers use go.
    server.stop();
    services.packager.stop();
}

} // namespace

int main(int argc, char** argv)
{
    keepLargeBlocksApart();
    const sigset_t stopSignals = blockStopSignals();
    // The sample course's pictures are painted with fonts, which need a graphical application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("A courseware platform for this machine. Prints its address when it is ready.");
    parser.addHelpOption();
    parser.addOptions({
        {"data", "The folder that holds its records and files.", "folder"},
        {"port", "The loopback port; 0 picks a free one.", "number", QString::number(kDefaultPort)},
        {"no-sample", "Leaves a new school empty, without the sample course or the first contents of its shared "
                      "libraries."},
    });
    parser.process(application);
    bool isPort = false;
    const int port = parser.value("port").toUShort(&isPort);
    if (parser.value("data").isEmpty() || !isPort)
        parser.showHelp(2);

    try {
        serve(parser.value("data"), port, !parser.isSet("no-sample"), stopSignals);
    } catch (const std::exception& error) {
        std::cerr << "velbor-platform: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
