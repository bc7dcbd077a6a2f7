#include "editor/packaging/courseware/unsent_save.h"

#include "editor/services/settings/courseware_folders.h"
#include "editor/services/util/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace unsent_save {
namespace {

constexpr char kNoteName[] = "unsent_save.txt";
/// The digest of the platform's latest content as this computer last knew it.
constexpr char kBaseName[] = "platform_copy.txt";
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

bool writeNote(const QString& coursewareId, const char* name, const QByteArray& text)
{
    const QString path = pathIn(coursewareId, name);
    return !path.isEmpty() && courseware_folders::prepareCourseware(coursewareId, -1)
           && util::writePrivateFile(path, text);
}

void remove(const QString& coursewareId, const char* name)
{
    if (const QString path = pathIn(coursewareId, name); !path.isEmpty())
        QFile::remove(path);
}

} // namespace

bool mark(const QString& coursewareId, const QString& sentContent)
{
    return writeNote(coursewareId, kNoteName, digest(sentContent));
}

void clear(const QString& coursewareId)
{
    remove(coursewareId, kNoteName);
}

bool exists(const QString& coursewareId)
{
    const QString path = pathIn(coursewareId, kNoteName);
    return !path.isEmpty() && QFile::exists(path);
}

void acknowledged(const QString& coursewareId, const QString& content)
{
    // The base first: a kill between the two leaves a note that the platform's content answers as taken.
    writeNote(coursewareId, kBaseName, digest(content));
    remove(coursewareId, kNoteName);
}

void keepOnTop(const QString& coursewareId, const QString& content)
{
    writeNote(coursewareId, kBaseName, digest(content));
}

Judgement judge(const QString& coursewareId, const QString& platformLatest)
{
    if (!exists(coursewareId))
        return Judgement::Nothing;
    const QByteArray latest = digest(platformLatest);
    if (readAll(pathIn(coursewareId, kNoteName)).trimmed() == latest)
        return Judgement::PlatformHasIt;
    // A platform that holds no content yet has nothing that the work here could go over.
    if (platformLatest.isEmpty())
        return Judgement::LocalIsNewer;
    // A note without a base comes from an editor that kept none: whether the platform moved on is unknown.
    const QByteArray base = readAll(pathIn(coursewareId, kBaseName)).trimmed();
    return !base.isEmpty() && base == latest ? Judgement::LocalIsNewer : Judgement::BothChanged;
}

std::optional<QString> localContent(const QString& coursewareId)
{
    const QString path = pathIn(coursewareId, kContentName);
    if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return std::nullopt;
    return QString::fromUtf8(readAll(path));
}

QDateTime savedAt(const QString& coursewareId)
{
    const QString path = pathIn(coursewareId, kNoteName);
    return path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
}

bool setAside(const QString& coursewareId)
{
    const QString path = pathIn(coursewareId, kContentName);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    if (file.size() == 0)
        return QFile::remove(path);
    const QString aside = pathIn(coursewareId, kSetAsideName);
    QFile::remove(aside);
    return QFile::rename(path, aside);
}

} // namespace unsent_save
