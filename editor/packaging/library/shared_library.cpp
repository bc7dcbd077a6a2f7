/*
 * Keeps the sign in the user settings under the library's courseware id, read afresh each time.
 */
#include "editor/packaging/library/shared_library.h"

#include "editor/services/settings/user_settings.h"

QString SharedLibrary::userSign() const
{
    return UserSettings::instance()->userSign(libraryId());
}

void SharedLibrary::setUserSign(const QString& sign)
{
    UserSettings::instance()->setUserSign(libraryId(), sign);
}
