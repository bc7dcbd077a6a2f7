#include "editor/effects/library/push_effect_library_task.h"

#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"

PushEffectLibraryTask::PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent)
    : PushLibraryTask(forced, parent)
    , m_library(library)
{}

ResourceManager* PushEffectLibraryTask::store() const
{
    return m_library.data();
}

QString PushEffectLibraryTask::libraryId() const
{
    return effect_library_platform::libraryId();
}

void PushEffectLibraryTask::clean()
{
    m_library->value()->Clean();
}

QString PushEffectLibraryTask::toXml() const
{
    return m_library->toXml();
}

int PushEffectLibraryTask::latestVersion() const
{
    return m_library->latestVersion();
}

void PushEffectLibraryTask::setLatestVersion(int version)
{
    m_library->setLatestVersion(version);
}

void PushEffectLibraryTask::markSaved(int version)
{
    m_library->setLatestVersion(version);
    m_library->setBaseVersion(version);
    m_library->setModified(false);
}
