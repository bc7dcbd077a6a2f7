/*
 * Presents the borrowed effect library to the platform tasks as a SharedLibrary, passing libraryId
 * as a function so that the id is not looked up here.
 */
#include "editor/effects/library/effect_library_platform.h"

#include "editor/effects/library/effect_library.h"
#include "editor/packaging/library/shared_library_of.h"
#include "editor/services/settings/global_settings.h"

namespace effect_library_platform {

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().effectLibraryId;
}

std::unique_ptr<SharedLibrary> shared(EffectLibrary* library)
{
    return std::make_unique<SharedLibraryOf<EffectLibrary>>(library, &libraryId, "effect library");
}

} // namespace effect_library_platform
