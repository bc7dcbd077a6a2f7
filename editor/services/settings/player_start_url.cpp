#include "editor/services/settings/player_start_url.h"

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

#include <QUrl>

namespace player_start_url {

QString build(const QString& coursewareId, const QString& tenantId, const QString& userSign, int environment,
              const QString& userName, const QString& userId)
{
    const std::pair<const char*, QString> parameters[] = {
        {"coursewareID", coursewareId},        {"tenantId", tenantId}, {"userSign", userSign},
        {"env", QString::number(environment)}, {"userName", userName}, {"userId", userId},
    };
    QString url = QStringLiteral("playerapp://activate?");
    for (const auto& [key, value] : parameters) {
        if (url.back() != QLatin1Char('?'))
            url += QLatin1Char('&');
        url += QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return url;
}

QString forCourseware(const QString& coursewareId)
{
    const UserSettings& settings = *UserSettings::instance();
    return build(coursewareId, settings.tenantId, settings.userSign(coursewareId),
                 static_cast<int>(GlobalSettings::instance()->environment), settings.editorUserName,
                 settings.editorUser);
}

} // namespace player_start_url
