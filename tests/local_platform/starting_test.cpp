#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace test_support;

namespace {

void writeLock(const QByteArray& content)
{
    QDir().mkpath(scratchPath("platform"));
    QFile lock(scratchPath("platform/lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(content);
}

QByteArray lockOf(qint64 pid)
{
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

TEST(DataLock, OneThatNoLivingProcessHoldsDoesNotStopAStart)
{
    // Left by a kill while the lock was written, and by a process that has gone.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    for (const QByteArray& left : {QByteArray(), lockOf(gone)}) {
        writeLock(left);
        EXPECT_NO_THROW(RunningPlatform()) << left.toStdString();
    }

    // A process that runs keeps the folder.
    writeLock(lockOf(getpid()));
    EXPECT_THROW(RunningPlatform(), std::runtime_error);
}

TEST(APlatformStart, SaysAtOnceThatItsPortIsTaken)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    QProcess platform;
    // With the sample course, which would take seconds to make before a later look at the port.
    platform.start(toQString(buildPath("bin/velbor-platform")),
                   {"--data", scratchPath("platform"), "--port", QString::number(other.serverPort())});
    ASSERT_TRUE(platform.waitForFinished(60'000));
    EXPECT_EQ(platform.exitCode(), 1);
    EXPECT_TRUE(platform.readAllStandardError().contains("is taken by another program"));
    // It has not begun anything else: the data folder is not even locked.
    EXPECT_FALSE(QFile::exists(scratchPath("platform")));
}
