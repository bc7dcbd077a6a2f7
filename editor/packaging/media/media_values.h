#pragma once

#include <QString>

#include <optional>

/// What the media tasks pass on to an encoder of one medium.
struct MediaValues
{
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int videoBitRate = 0;
    int audioBitRate = 0;
    int sampleRate = 0;
    qint64 duration = 0; ///< In milliseconds.

    /// Opens the file in a player of its own for a moment; none when it does not open.
    static std::optional<MediaValues> of(const QString& path);
};
