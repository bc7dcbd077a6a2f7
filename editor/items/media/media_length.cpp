/*
 * Takes the player's length when it is positive, and opens the file only for a medium that lacks a
 * length of its own.
 */
#include "editor/items/media/media_length.h"

#include "editor/items/element/derived_kinds.h"
#include "media/media_facts.h"

namespace media_length {

qint64 toStore(const Element& medium, qint64 played, const QString& file)
{
    if (played > 0)
        return played;
    if (!derived_kinds::lacksLength(medium))
        return 0;
    const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(file);
    return facts ? facts->durationMs : 0;
}

} // namespace media_length
