#include "base/deployment.h"
#include "base/held_lock.h"
#include "base/owner_files.h"
#include "local_platform/routes/routes.h"
#include "local_platform/sample/sample_course.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QGuiApplication>
#include <QLockFile>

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

void serve(const QDir& dataDir, int port, bool withSample, const sigset_t& stopSignals)
{
    if (const QString error = ztcb::Deployment::current().error(); !error.isEmpty())
        throw std::runtime_error(error.toStdString());
    // First, so that a port in use is told at once, before the seconds that the sample course takes.
    platform::Server server;
    const int boundPort = server.bind(port);

    umask(S_IRWXG | S_IRWXO);
    dataDir.mkpath(dataDir.absolutePath());
    const QString lockPath = dataDir.absoluteFilePath("lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (!ztcb::tryLockUnlessHeld(lock, lockPath)) {
        const bool taken = ztcb::isHeldByRunningProgram(lockPath) || lock.error() == QLockFile::LockFailedError;
        throw std::runtime_error((taken ? "another platform is using " : "cannot write to ")
                                 + dataDir.absolutePath().toStdString());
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
