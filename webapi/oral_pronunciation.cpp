#include "webapi/oral_pronunciation.h"

#include <QJsonArray>

namespace ztcb::util {

QHash<QString, QString> parsePronunciationUrls(const QJsonValue& data)
{
    QHash<QString, QString> urls;
    const QJsonArray entries = data.toArray();
    for (const QJsonValue& entry : entries)
        urls.insert(entry["key"].toString(), entry["url"].toString());
    return urls;
}

} // namespace ztcb::util
