#pragma once

#include <QString>

namespace ztcp {

class Resource;

/// The name of a resource's file in the cache.
QString cacheFileName(const Resource& resource);
/// The name of the file in a courseware's own folder of the cache that holds a web widget's page for offline use.
QString widgetPageFileName(const QString& widgetKey);
/// The absolute path for a name that comes from a courseware. A name that would lead out of `dir` is logged, and gives
/// a null path.
QString cacheFilePath(const QString& dir, const QString& name);

} // namespace ztcp
