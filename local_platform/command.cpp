#include "local_platform/command.h"

#include <QDebug>
#include <QProcess>

namespace platform {

std::optional<QByteArray> Command::run() const
{
    constexpr int kCancelCheckMs = 100;
    constexpr int kLoggedErrorBytes = 500;

    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kCancelCheckMs)) {
        if (cancelled && *cancelled)
            process.kill();
    }

    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << "failed:" << process.readAllStandardError().right(kLoggedErrorBytes);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QStringList untrustedMediaInput(const QString& path)
{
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
