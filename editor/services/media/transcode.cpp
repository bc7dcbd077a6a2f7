#include "editor/services/media/transcode.h"

#include "editor/services/util/work_files.h"
#include "media/engine_backend/media_converter.h"
#include "media/media_types.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace util {

namespace {

bool transcode(ztcm::MediaConverter& converter, const QString& source, const QString& target)
{
    QEventLoop loop;
    bool succeeded = false;
    QObject::connect(&converter, &ztcm::MediaConverter::failed, &loop, &QEventLoop::quit);
    QObject::connect(&converter, &ztcm::MediaConverter::finished, &loop, [&] {
        succeeded = true;
        loop.quit();
    });
    if (converter.start(source, target, 0, ztcm::kToMediaEnd) && converter.isConverting())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!succeeded) {
        converter.stop();
        QFile::remove(target);
    }
    return succeeded;
}

} // namespace

int transcodeMediaFiles(const QStringList& sources, QStringList& results, const QString& targetSuffix,
                        qint64 keepSizeLimit)
{
    if (sources.isEmpty())
        return results.size();

    ztcm::MediaConverter converter;
    WorkFiles workFiles(sources);
    for (const QString& source : sources) {
        const QFileInfo file(source);
        if (file.suffix() == targetSuffix || (keepSizeLimit >= 0 && file.size() >= keepSizeLimit)) {
            results.append(source);
            continue;
        }
        const QString target = workFiles.claim(source, '.' + targetSuffix);
        if (transcode(converter, source, target))
            results.append(target);
    }
    return results.size();
}

} // namespace util
