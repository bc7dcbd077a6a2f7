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

/// The note's lines: the digest of the content sent, then the platform's version that the work was made on, which
/// notes of older editors lack.
struct Note
{
    QByteArray sent;
    std::optional<int> madeOn;
};

Note readNote(const QString& coursewareId)
{
    const QList<QByteArray> lines = readAll(pathIn(coursewareId, kNoteName)).split('\n');
    Note note{lines.value(0).trimmed(), std::nullopt};
    bool isNumber = false;
    if (const int version = lines.value(1).trimmed().toInt(&isNumber); isNumber)
        note.madeOn = version;
    return note;
}

bool writeUnsentNote(const QString& coursewareId, const Note& note)
{
    QByteArray text = note.sent + '\n';
    if (note.madeOn)
        text += QByteArray::number(*note.madeOn) + '\n';
    return writeNote(coursewareId, kNoteName, text);
}

} // namespace

bool mark(const QString& coursewareId, const QString& sentContent, std::optional<int> madeOn)
{
    return writeUnsentNote(coursewareId, Note{digest(sentContent), madeOn});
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

void keepOnTop(const QString& coursewareId, const QString& content, int version)
{
    writeNote(coursewareId, kBaseName, digest(content));
    if (exists(coursewareId))
        writeUnsentNote(coursewareId, Note{readNote(coursewareId).sent, version});
}

Judgement judge(const QString& coursewareId, const QString& platformLatest, std::optional<int> platformVersion)
{
    if (!exists(coursewareId))
        return Judgement::Nothing;
    const Note note = readNote(coursewareId);
    const QByteArray latest = digest(platformLatest);
    if (note.sent == latest)
        return Judgement::PlatformHasIt;
    // A platform that holds no content yet has nothing that the work here could go over.
    if (platformLatest.isEmpty())
        return Judgement::LocalIsNewer;
    // The base is this computer's, which another window's save of the courseware moves on past the version that this
    // work was made on.
    if (note.madeOn && platformVersion && *platformVersion > *note.madeOn)
        return Judgement::BothChanged;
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
