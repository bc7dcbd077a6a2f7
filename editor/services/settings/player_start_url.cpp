#include "editor/services/settings/player_start_url.h"

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

#include <QUrl>

namespace player_start_url {

QString forCourseware(const QString& coursewareId)
{
    const UserSettings& settings = *UserSettings::instance();
    const std::pair<const char*, QString> parameters[] = {
        {"coursewareID", coursewareId},
        {"tenantId", settings.tenantId},
        {"userSign", settings.userSign(coursewareId)},
        {"env", QString::number(static_cast<int>(GlobalSettings::instance()->environment))},
        {"userName", settings.editorUserName},
        {"userId", settings.editorUser},
    };
    QString url = QStringLiteral("playerapp://activate?");
    for (const auto& [key, value] : parameters) {
        if (url.back() != QLatin1Char('?'))
            url += QLatin1Char('&');
        url += QLatin1String(key) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return url;
}

} // namespace player_start_url
