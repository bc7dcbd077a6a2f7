#pragma once

#include <QStringList>

#include <atomic>
#include <chrono>
#include <optional>

namespace platform {

/// A program to run, without a shell.
struct Command
{
    QString program;
    QStringList arguments;
    QByteArray input = {};
    QString workingFolder = {};
    const std::atomic<bool>* cancelled = nullptr;
    /// Past it the program is stopped; zero sets none.
    std::chrono::milliseconds timeLimit{0};

    /// Waits for it, and answers its standard output; nothing when it failed, was cancelled or ran out of time.
    std::optional<QByteArray> run() const;
};

/// The arguments with which ffmpeg or ffprobe read an uploaded file. They allow only formats that hold their media
/// themselves: a playlist could name any file of this machine.
QStringList untrustedMediaInput(const QString& path);

} // namespace platform
