/*
 * Binds the generic library adapter to the resource library and its courseware id.
 */
#include "editor/packaging/library/resource_library_platform.h"

#include "editor/document/resources/resource_library.h"
#include "editor/packaging/library/shared_library_of.h"
#include "editor/services/settings/global_settings.h"

namespace resource_library_platform {

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

std::unique_ptr<SharedLibrary> shared(ResourceLibrary* library)
{
    // The function is passed, not its result, so the id follows a change of environment.
    return std::make_unique<SharedLibraryOf<ResourceLibrary>>(library, &libraryId, "resource library");
}

} // namespace resource_library_platform
