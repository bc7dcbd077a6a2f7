#pragma once

#include <QString>

namespace ztcp {

class Resource;

/// The name of a resource's file in the cache.
QString cacheFileName(const Resource& resource);
/// The absolute path for a name that comes from a courseware. A name that would lead out of `dir` is logged, and gives
/// a null path.
QString cacheFilePath(const QString& dir, const QString& name);

} // namespace ztcp
