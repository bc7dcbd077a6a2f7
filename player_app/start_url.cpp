#include "player_app/start_url.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<StartUrl> StartUrl::parse(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != "playerapp" || url.host() != "activate")
        return std::nullopt;
    const QUrlQuery query(url);
    const auto value = [&](const char* key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
    StartUrl start{value("coursewareID"), value("tenantId"), value("userSign"), 0, value("userName"), value("userId")};
    if (start.coursewareId.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const int env = value("env").toInt(&isNumber);
    start.env = isNumber ? env : 0;
    return start;
}
