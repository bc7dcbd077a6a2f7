#pragma once

#include <QString>

/// What the timeline and the media library need to know of a media file before they place it.
namespace media_probe {

/// The length of the file in milliseconds, or 0 when it does not open or states no length: a file whose length is
/// not known is never placed, since its slice would last for weeks.
qint64 knownDuration(const QString& file);

/// The same for a length that a player reported.
qint64 knownDuration(qint64 reported);

} // namespace media_probe
