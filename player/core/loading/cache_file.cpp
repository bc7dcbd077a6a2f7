#include "player/core/loading/cache_file.h"

#include "base/log_stream.h"
#include "model/util.h"
#include "player/core/runtime/resource.h"

#include <QDir>
#include <QUrl>

namespace ztcp {

QString cacheFileName(const Resource& resource)
{
    return resource.id() + '.' + resource.extension();
}

QString widgetPageFileName(const QString& widgetKey)
{
    // Escaped, any key makes a plain name.
    return "widget_" + QString::fromLatin1(QUrl::toPercentEncoding(widgetKey)) + ".html";
}

QString cacheFilePath(const QString& dir, const QString& name)
{
    // Joined by hand, because QDir takes a name that starts with a colon for an absolute path.
    if (ztc::util::IsPlainFileName(name.toStdString()))
        return QDir(dir).absolutePath() + '/' + name;

    ztcb::logStream(ztcb::LogLevel::Error).debug() << "dozerovez: refused the file name" << name;
    return {};
}

} // namespace ztcp
