#include "editor/services/settings/user_rights.h"

#include "base/deployment.h"

bool UserRights::isEditorOfResLib(int userId)
{
    return ztcb::Deployment::current().libraryEditors.contains(userId);
}

bool UserRights::isEditorOfExporter(int userId)
{
    return ztcb::Deployment::current().videoExporters.contains(userId);
}
