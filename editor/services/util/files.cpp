/*
 * Helpers for files and for file addresses in text: sorting by suffix, adding up sizes, deleting,
 * private writing and naming temporary files. The path extractors share one parser and differ only
 * in the filter that they pass to it.
 */
#include "editor/services/util/files.h"

#include "base/util.h"
#include "editor/services/settings/global_settings.h"
#include "model/util.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace util {

namespace {

bool isMediaSuffix(const QString& suffix)
{
    return ztcb::util::isAudioSuffix(suffix) || ztcb::util::isVideoSuffix(suffix);
}

} // namespace

QString resourceType(const QString& suffix)
{
    if (suffix.compare("ttf", Qt::CaseInsensitive) == 0)
        return QStringLiteral("font");
    if (ztcb::util::isImageSuffix(suffix))
        return QStringLiteral("picture");
    return isMediaSuffix(suffix) ? QStringLiteral("media") : QStringLiteral("data");
}

double calculateFilesSize(const QList<QString>& paths)
{
    qint64 size = 0;
    for (const QString& path : paths)
        size += QFileInfo(path).size();
    // A double holds whole numbers exactly up to 2^53, far beyond usual file sizes.
    return static_cast<double>(size);
}

void removeFiles(const QString& folder, const QSet<QString>& names)
{
    QDir dir(folder);
    for (const QString& name : names) {
        // QDir::remove() would also take a relative path that leads out of the folder, hence the
        // check of each name.
        if (ztc::util::IsPlainFileName(name.toStdString()))
            dir.remove(name);
    }
}

bool writePrivateFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Some file systems have no permissions to set.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The permissions are set before any content is written. Until commit() renames the temporary
    // file over `path`, the old file stays; a short write skips the commit and leaves it
    // untouched.
    return file.write(content) == content.size() && file.commit();
}

QString snapshotTempFileName(const QString& suffix)
{
    return GlobalSettings::tempDir().absoluteFilePath(
        QStringLiteral("Velbor_%1.%2").arg(ztcb::util::generateUuidString(), suffix));
}

QStringList extractPaths(const QString& text, const std::function<bool(const QString&)>& filter)
{
    QStringList paths;
    const QStringList lines = text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QUrl url(line);
        if (url.isLocalFile() && (!filter || filter(url.toLocalFile())))
            paths.append(url.toLocalFile());
    }
    return paths;
}

QStringList extractPaths(const QString& text)
{
    return extractPaths(text, [](const QString& path) {
        const QString suffix = QFileInfo(path).suffix();
        return ztcb::util::isImageSuffix(suffix) || isMediaSuffix(suffix);
    });
}

QStringList extractMediaPaths(const QString& text)
{
    return extractPaths(text, [](const QString& path) { return isMediaSuffix(QFileInfo(path).suffix()); });
}

bool containsWebImageUrl(const QString& html)
{
    return html.contains("<img src=");
}

} // namespace util
