/*
 * Keeps a set of taken paths, seeded with the sources, so that no claim returns a source or an
 * earlier claim.
 */
#include "editor/services/util/work_files.h"

#include "editor/services/settings/global_settings.h"

#include <QFileInfo>

namespace util {

WorkFiles::WorkFiles(const QStringList& sources)
    : m_taken(sources.begin(), sources.end())
{}

QString WorkFiles::claim(const QString& source, const QString& ending)
{
    const QString name = QFileInfo(source).completeBaseName() + ending;
    QString path = GlobalSettings::tempDir().absolutePath() + '/' + name;
    // With the ending ".jpg", "/x/a.png" gets "a.jpg" and "/y/a.png" then "a.jpg" in sub-folder
    // "2".
    for (int number = 2; m_taken.contains(path); ++number)
        path = GlobalSettings::tempSubDir(QString::number(number)).absolutePath() + '/' + name;
    m_taken.insert(path);
    // Only after the check above, so no source is deleted.
    QFile::remove(path);
    return path;
}

} // namespace util
