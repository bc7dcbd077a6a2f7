#include "editor/effects/library/effect_library_platform.h"

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

namespace effect_library_platform {

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().effectLibraryId;
}

QString userSign()
{
    return UserSettings::instance()->userSign(libraryId());
}

void setUserSign(const QString& sign)
{
    UserSettings::instance()->setUserSign(libraryId(), sign);
}

void clearUserSign()
{
    setUserSign(QString());
}

QString remoteFolder()
{
    return QStringLiteral("%1/%2/").arg(QStringLiteral("res"), libraryId());
}

} // namespace effect_library_platform
