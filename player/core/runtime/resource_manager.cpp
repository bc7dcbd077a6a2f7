#include "player/core/runtime/resource_manager.h"

#include "base/log_stream.h"
#include "model/util.h"
#include "player/core/runtime/resource.h"
#include "player/core/runtime/resource_ids.h"
#include <QDir>
#include <QFileInfo>

namespace ztcp {

ResourceManager::ResourceManager(ztc::ResourceManager& value)
    : m_value(value)
{
    setTempDir(QDir::tempPath());
}

ztc::Resource* ResourceManager::resource(const QString& id) const
{
    return m_value.GetById(resource_ids::toModel(id));
}

QString ResourceManager::resourceAbsoluteFilePath(const QString& id) const
{
    const ztc::Resource* record = resource(id);
    return record ? resourceAbsoluteFilePath(id, Resource(record).extension()) : QString();
}

QString ResourceManager::resourceAbsoluteFilePath(const QString& id, const QString& extension) const
{
    if (id.isEmpty())
        return {};

    const QString name = id + '.' + extension;
    // Joined by hand, because QDir takes a name that starts with a colon for an absolute path.
    if (ztc::util::IsPlainFileName(name.toStdString()))
        return QDir(rootDir()).absolutePath() + '/' + name;

    // Items ask again at every paint.
    if (!m_loggedNames.contains(name)) {
        m_loggedNames.insert(name);
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "dozerovez: refused the resource file name" << name;
    }
    return {};
}

QString ResourceManager::resourceAbsoluteUrl(const QString& id) const
{
    const QString url = Resource(resource(id)).url();
    if (m_rootUrl.isEmpty() || url.isEmpty())
        return {};
    return (m_rootUrl.endsWith('/') ? m_rootUrl : m_rootUrl + '/') + (url.startsWith('/') ? url.mid(1) : url);
}

QString ResourceManager::resourceAbsoluteAddress(const QString& id) const
{
    const QString path = resourceAbsoluteFilePath(id);
    return m_rootUrl.isEmpty() || QFileInfo::exists(path) ? path : resourceAbsoluteUrl(id);
}

QString ResourceManager::resourceIdByUrl(const QString& url)
{
    return QFileInfo(url).completeBaseName();
}

} // namespace ztcp
