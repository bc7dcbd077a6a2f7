#pragma once

#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"

namespace library_rights {

/// Whether the signed-in user may change the shared libraries; an id that is no number counts as 0.
inline bool mayEdit()
{
    bool ok = false;
    const int userId = UserSettings::instance()->editorUser.toInt(&ok);
    return UserRights::isEditorOfResLib(ok ? userId : 0);
}

} // namespace library_rights
