/*
 * Forwards each read to one process-wide function pointer, kept without a lock, or answers nothing
 * while it is null.
 */
#include "media/media_facts.h"

namespace ztcm::media_facts {

namespace {

Reader installed = nullptr;

} // namespace

void setReader(Reader reader)
{
    installed = reader;
}

std::optional<MediaFacts> read(const QString& file)
{
    return installed ? installed(file) : std::nullopt;
}

} // namespace ztcm::media_facts
