#pragma once

#include <QString>

class Element;

namespace media_length {

/// The length in milliseconds that a save stores for an audio or a video: what the item's player read of the file,
/// else, for a medium that stores none, what the engine reads of it as the save runs, since off the screen no item
/// opens its file. 0 when neither knows it.
qint64 toStore(const Element& medium, qint64 played, const QString& file);

} // namespace media_length
