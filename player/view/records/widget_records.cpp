/*
 * Reads key and score pairs from a binary stream into a hash until the data ends.
 */
#include "player/view/records/widget_records.h"

#include <QDataStream>
#include <QFile>

namespace ztcp {

bool WidgetRecords::load(const QString& path)
{
    scores.clear();
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;

    QDataStream stream(&file);
    while (!stream.atEnd()) {
        quint64 key = 0;
        WidgetScore score;
        stream >> key >> score.totalCount >> score.correctCount >> score.done;
        // A record that is cut short is dropped; those before it stay, and the result is still
        // true.
        if (stream.status() != QDataStream::Ok)
            break;
        scores.insert(key, score);
    }
    return true;
}

} // namespace ztcp
