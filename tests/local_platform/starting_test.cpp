#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/replaced_program.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <sys/stat.h>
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
    // Left by a kill while the lock was written, by a process that has gone, and by one killed a moment ago, which
    // stays until its parent reaps it.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const pid_t unreaped = fork();
    if (unreaped == 0)
        _exit(0);
    ASSERT_GT(unreaped, 0);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(unreaped), &ended, WEXITED | WNOWAIT), 0);
    for (const QByteArray& left : {QByteArray(), lockOf(gone), lockOf(unreaped)}) {
        writeLock(left);
        EXPECT_NO_THROW(RunningPlatform()) << left.toStdString();
    }
    waitpid(unreaped, nullptr, 0);

    // A process that runs keeps the folder, also once its program's file was replaced.
    writeLock(lockOf(getpid()));
    EXPECT_THROW(RunningPlatform(), std::runtime_error);
    const ReplacedProgram replaced;
    ASSERT_TRUE(replaced.runs());
    writeLock(replaced.lockContent());
    EXPECT_THROW(RunningPlatform(), std::runtime_error);
    // Another program that took the number of a platform that has gone does not.
    writeLock(replaced.lockContent().replace("replaced-program", "velbor-platform"));
    EXPECT_NO_THROW(RunningPlatform());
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

TEST(APlatformStart, TakesADataFolderThatWasCopiedWithLooserRightsToItsOwner)
{
    RunningPlatform platform;
    ASSERT_FALSE(platform.createCourseware("Copied").isEmpty());
    ASSERT_EQ(platform.stop(), 0);

    // As a copy or a restore made with the usual mask leaves the folder.
    const mode_t usualMask = umask(S_IWGRP | S_IWOTH);
    const QDir data(scratchPath("platform"));
    const QString looseFile = data.absoluteFilePath("files/loose.txt");
    ASSERT_TRUE(QFile(looseFile).open(QIODevice::WriteOnly));
    const auto folderRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                              | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup;
    const auto fileRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& folder : {data.absolutePath(), data.absoluteFilePath("files")})
        ASSERT_TRUE(QFile::setPermissions(folder, folderRights));
    for (const QString& file : {data.absoluteFilePath("platform.db"), looseFile})
        ASSERT_TRUE(QFile::setPermissions(file, fileRights));

    platform.start();
    umask(usualMask);
    EXPECT_FALSE(platform.createCourseware("Written after").isEmpty());

    QStringList entries{data.absolutePath()};
    for (QDirIterator each(data.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
         each.hasNext();)
        entries.append(each.next());
    for (const char* name : {"platform.db", "platform.db-wal", "platform.db-shm", "files"})
        EXPECT_TRUE(entries.contains(data.absoluteFilePath(name))) << name;
    for (const QString& entry : entries)
        EXPECT_EQ(QFile::permissions(entry) & 0x0077, 0) << entry.toStdString();
}
