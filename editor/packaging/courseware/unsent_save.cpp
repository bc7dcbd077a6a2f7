#include "editor/packaging/courseware/unsent_save.h"

#include "editor/services/settings/courseware_folders.h"
#include "editor/services/util/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace unsent_save {
namespace {

constexpr char kNoteName[] = "unsent_save.txt";
constexpr char kContentName[] = "editor.xml";

QString pathIn(const QString& coursewareId, const char* name)
{
    const QString folder = courseware_folders::coursewareDir(coursewareId, -1);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray digest(const QString& content)
{
    return QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

bool mark(const QString& coursewareId, const QString& sentContent)
{
    const QString path = pathIn(coursewareId, kNoteName);
    return !path.isEmpty() && courseware_folders::prepareCourseware(coursewareId, -1)
           && util::writePrivateFile(path, digest(sentContent));
}

void clear(const QString& coursewareId)
{
    if (const QString path = pathIn(coursewareId, kNoteName); !path.isEmpty())
        QFile::remove(path);
}

bool exists(const QString& coursewareId)
{
    const QString path = pathIn(coursewareId, kNoteName);
    return !path.isEmpty() && QFile::exists(path);
}

std::optional<QString> newerThan(const QString& coursewareId, const QString& platformContent)
{
    if (!exists(coursewareId) || readAll(pathIn(coursewareId, kNoteName)).trimmed() == digest(platformContent))
        return std::nullopt;
    const QString content = QString::fromUtf8(readAll(pathIn(coursewareId, kContentName)));
    return content.isEmpty() ? std::nullopt : std::optional<QString>(content);
}

} // namespace unsent_save
