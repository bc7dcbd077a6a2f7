/*
 * Checks when a lock file counts as held, by writing locks that name processes in different states
 * and asking isHeldByRunningProgram about each. The states are real: a child that has ended but is
 * not reaped, one that is gone, and a process whose program was replaced. These must stay as they
 * are until the last case has been checked.
 */
#include "base/held_lock.h"

#include "tests/support/qt/paths.h"
#include "tests/support/qt/replaced_program.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace test_support;

namespace {

QByteArray lockOf(qint64 pid, const QString& program = QCoreApplication::applicationName(),
                  const QString& host = QSysInfo::machineHostName())
{
    // Three lines, each with its line break: process number, program name, host name.
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
}

/// A child that has ended and that nobody has reaped yet, as a program killed a moment ago is until its parent
/// waits for it. Reaped with the object.
class Zombie
{
public:
    Zombie()
        : m_pid(fork())
    {
        // _exit skips the exit handlers and buffered output that the child has copied from the
        // test program.
        if (m_pid == 0)
            _exit(0);
        siginfo_t ended{};
        // WNOWAIT waits for the end but leaves the child unreaped; a plain wait would remove the
        // very state that is wanted.
        m_ended = m_pid > 0 && waitid(P_PID, static_cast<id_t>(m_pid), &ended, WEXITED | WNOWAIT) == 0;
    }
    ~Zombie()
    {
        // After a failed fork the number is -1, with which waitpid would wait for any child of
        // this process.
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }
    // A copy would reap the same number twice.
    Zombie(const Zombie&) = delete;
    Zombie& operator=(const Zombie&) = delete;

    bool ended() const { return m_ended; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
    bool m_ended = false;
};

} // namespace

TEST(HeldLock, OnlyAProcessThatRunsTheProgramOfItsLockHoldsIt)
{
    const QString lockPath = scratchPath("held.lock");
    const auto heldWith = [&](const QByteArray& content) {
        QFile lock(lockPath);
        EXPECT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(content);
        // Closing writes out what is buffered, so that the check reads the whole lock.
        lock.close();
        return ztcb::isHeldByRunningProgram(lockPath);
    };
    // Asked before heldWith has run, while no lock has been written.
    EXPECT_FALSE(ztcb::isHeldByRunningProgram(lockPath)) << "no lock";

    const Zombie zombie;
    ASSERT_TRUE(zombie.ended());
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // Reaped at once, so that its number no longer names a process, unlike the zombie's.
    waitpid(gone, nullptr, 0);
    const ReplacedProgram replaced;
    ASSERT_TRUE(replaced.runs());

    // The lock from another machine names process 1, which exists here too but does not run
    // "program": it is held because of its host alone. The renamed lock keeps a running process's
    // number, so only the program's name can tell that it is stale.
    const struct
    {
        const char* what;
        QByteArray lock;
        bool held;
    } cases[] = {
        {"this process", lockOf(getpid()), true},
        {"a process that runs on after its program was replaced", replaced.lockContent(), true},
        {"a process of another machine", lockOf(1, "program", "elsewhere.example"), true},
        {"a process killed and not yet reaped", lockOf(zombie.pid()), false},
        {"a process that has gone", lockOf(gone), false},
        {"another program under the number of one that has gone",
         replaced.lockContent().replace("replaced-program", "velbor-platform"), false},
        {"no process", "", false},
    };
    for (const auto& holder : cases)
        EXPECT_EQ(heldWith(holder.lock), holder.held) << holder.what;
}
