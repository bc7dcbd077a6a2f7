#pragma once

#include <QSet>
#include <QStringList>

namespace util {

/// Names the files that one batch of conversions writes into the editor's temporary folder. They are called after
/// their sources, so namesakes from different folders go into numbered sub-folders and do not overwrite each other.
class WorkFiles
{
public:
    explicit WorkFiles(const QStringList& sources);

    /// A path for "<base name of the source><ending>". What an earlier batch left there is deleted.
    QString claim(const QString& source, const QString& ending);

private:
    QSet<QString> m_taken;
};

} // namespace util
