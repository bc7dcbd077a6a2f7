#include "editor/packaging/library/push_resource_library_task.h"

#include "editor/document/resources/resource_library.h"
#include "editor/services/settings/global_settings.h"

PushResourceLibraryTask::PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent)
    : PushLibraryTask(forced, parent)
    , m_library(library)
{}

ResourceManager* PushResourceLibraryTask::store() const
{
    return m_library.data();
}

QString PushResourceLibraryTask::libraryId() const
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

void PushResourceLibraryTask::clean()
{
    m_library->value()->Clean();
}

QString PushResourceLibraryTask::toXml() const
{
    return m_library->toXml();
}

int PushResourceLibraryTask::latestVersion() const
{
    return m_library->latestVersion;
}

void PushResourceLibraryTask::setLatestVersion(int version)
{
    m_library->latestVersion = version;
}

void PushResourceLibraryTask::markSaved(int version)
{
    m_library->latestVersion = version;
    m_library->baseVersion = version;
    m_library->modified = false;
}
