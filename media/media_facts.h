#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace ztcm {

/// What a media file holds, as the running engine reads it without playing it.
struct MediaFacts
{
    qint64 durationMs = 0;
    QSize resolution{0, 0}; ///< 0 x 0 without pictures.
};

/// Reads media files for code that may link no engine: the engine of the back end that is linked answers between its
/// MediaEngine::init() and uninit(), and code or a test that links none installs a reader of its own. GUI thread.
namespace media_facts {

using Reader = std::optional<MediaFacts> (*)(const QString& file);

/// Replaces the reader; nullptr takes it back.
void setReader(Reader reader);

/// The facts of the file, or nothing when it does not open or no reader is installed.
std::optional<MediaFacts> read(const QString& file);

} // namespace media_facts

} // namespace ztcm
