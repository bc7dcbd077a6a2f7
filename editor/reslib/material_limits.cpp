#include "editor/reslib/material_limits.h"

#include "base/util.h"

#include <QFileInfo>

namespace material_limits {

Kind kindOf(const QString& suffix)
{
    // The suffix tests take an empty suffix for every kind; a file without one is none of them.
    if (suffix.isEmpty())
        return Kind::Other;
    if (ztcb::util::isImageSuffix(suffix))
        return suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0 ? Kind::Gif : Kind::Image;
    if (ztcb::util::isAudioSuffix(suffix))
        return Kind::Audio;
    if (ztcb::util::isVideoSuffix(suffix))
        return Kind::Video;
    return Kind::Other;
}

qint64 limitOf(Kind kind)
{
    switch (kind) {
    case Kind::Image:
    case Kind::Gif:
        return kImageBytes;
    case Kind::Audio:
        return kAudioBytes;
    case Kind::Video:
        return kVideoBytes;
    case Kind::Other:
        break;
    }
    return 0;
}

bool isImportable(const QString& path)
{
    const QFileInfo file(path);
    const Kind kind = kindOf(file.suffix());
    return kind != Kind::Other && file.size() <= limitOf(kind);
}

} // namespace material_limits
