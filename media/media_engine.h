#pragma once

#include <QString>

namespace ztcm {

/// Starts and ends the engine of whichever back end is linked. The other classes of the media layer work only between
/// `init` and `uninit`. GUI thread.
class MediaEngine
{
public:
    MediaEngine() = delete;

    /// The engines are linked in, so neither looks at `enginePath`.
    static bool init(const QString& enginePath);
    /// Names the engine's trace file. Ignored before `init`, and in the player library.
    static void setTrackFile(const QString& path);
    static void uninit();
};

} // namespace ztcm
