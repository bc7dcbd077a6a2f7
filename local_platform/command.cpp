/*
 * Runs an external program to its end under a time limit and a cancel flag, and builds the input
 * arguments for media tools.
 */
#include "local_platform/command.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QProcess>

namespace platform {

std::optional<QByteArray> Command::run() const
{
    constexpr int kCancelCheckMs = 100;
    constexpr int kLoggedErrorBytes = 500;

    const QDeadlineTimer deadline = timeLimit.count() > 0 ? QDeadlineTimer(timeLimit.count()) : QDeadlineTimer::Forever;
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    bool killed = false;
    // Waiting in short slices lets the flag and the deadline be looked at between them.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kCancelCheckMs)) {
        // After the kill the loop only waits for the process to end, so it is killed once.
        if (killed || !((cancelled && *cancelled) || deadline.hasExpired()))
            continue;
        if (deadline.hasExpired())
            qWarning() << program << "ran out of time.";
        process.kill();
        killed = true;
    }

    // A process ended by the kill counts as crashed, so cancellation and timeout come out here
    // too.
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << "failed:" << process.readAllStandardError().right(kLoggedErrorBytes);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QStringList untrustedMediaInput(const QString& path)
{
    // ffmpeg applies options to the input that follows them, so the whitelists must come before
    // -i.
    return {"-loglevel",
            "error",
            "-format_whitelist",
            "mov,mp3,wav,aac,flac,ogg,asf,avi,flv,matroska,mpegts",
            "-protocol_whitelist",
            "file",
            "-i",
            "file:" + path};
}

} // namespace platform
