/*
 * Fills a batch of videos from a folder's MP4 files or from a text list, and copies batches record
 * by record. Both loaders empty the list before they look at their source, so a failed load leaves
 * no old rows behind. Usable text lines pass through splitLine() for their fields and mediaPath()
 * for the file's path.
 */
#include "editor/videomaker/video_courseware_make_list.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

constexpr QChar kByteOrderMark(0xfeff);
constexpr char kDefaultSuffix[] = ".mp4";

/// The fields of one line of a text list: split at the first kind of separator that it holds, tabs before commas
/// before semicolons; without any, a space splits off the lesson id from a name that may hold spaces itself.
QStringList splitLine(const QString& untrimmed)
{
    // Trimming also takes off the carriage return that a Windows line ending leaves after the
    // split at '\n'.
    const QString line = untrimmed.trimmed();
    for (const QChar separator : {QChar('\t'), QChar(','), QChar(';')}) {
        if (line.contains(separator))
            return line.split(separator, Qt::SkipEmptyParts);
    }
    const int space = line.indexOf(QChar(' '));
    if (space >= 1)
        return {line.left(space), line.mid(space + 1).trimmed()};
    return {};
}

QString mediaPath(const QDir& listFolder, QString name)
{
    // Only a name without a dot gets the default suffix: "intro" becomes "intro.mp4", while
    // "intro.mov" stays.
    if (!name.contains(QChar('.')))
        name += QLatin1String(kDefaultSuffix);
    return QFileInfo(name).isAbsolute() ? name : listFolder.absoluteFilePath(name);
}

} // namespace

VideoCoursewareMakeList::VideoCoursewareMakeList(const VideoCoursewareMakeList& other)
{
    *this = other;
}

VideoCoursewareMakeList& VideoCoursewareMakeList::operator=(const VideoCoursewareMakeList& other)
{
    // Without this test, self-assignment would clear the very records it is about to copy.
    if (this == &other)
        return *this;
    m_items.clear();
    for (const auto& item : other.m_items)
        append(*item);
    return *this;
}

VideoCoursewareMakeItem* VideoCoursewareMakeList::at(int row) const
{
    return row >= 0 && row < count() ? m_items[static_cast<size_t>(row)].get() : nullptr;
}

void VideoCoursewareMakeList::append(const VideoCoursewareMakeItem& item)
{
    // Each record has its own allocation, so pointers from at() survive growth of the vector, but
    // not clear() or a reload.
    m_items.push_back(std::make_unique<VideoCoursewareMakeItem>(item));
}

void VideoCoursewareMakeList::loadFromDir(const QDir& dir)
{
    clear();
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) != 0)
            continue;
        VideoCoursewareMakeItem item;
        item.mediaPath = file.absoluteFilePath();
        append(item);
    }
}

void VideoCoursewareMakeList::loadFromTextFile(const QString& path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(file.readAll());
    // If left in place, the mark would stick to the first lesson id and make its conversion fail.
    if (text.startsWith(kByteOrderMark))
        text.remove(0, 1);

    const QDir folder = QFileInfo(path).absoluteDir();
    QSet<int> seen;
    const QStringList lines = text.split(QChar('\n'));
    for (const QString& line : lines) {
        const QStringList fields = splitLine(line);
        if (fields.isEmpty())
            continue;
        bool isNumber = false;
        const int lessonId = fields[0].trimmed().toInt(&isNumber, 10);
        // Heading lines and numbers beyond int fail the conversion. For a repeated id the first
        // line wins: after "7,a", "7,b" is skipped.
        if (!isNumber || lessonId <= 0 || seen.contains(lessonId))
            continue;
        seen.insert(lessonId);
        VideoCoursewareMakeItem item;
        item.lessonId = lessonId;
        item.mediaPath = mediaPath(folder, fields.value(1).trimmed());
        append(item);
    }
}
