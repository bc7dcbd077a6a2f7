/*
 * Builds the path of the current picture's PNG file in the installed elements directory.
 */
#include "editor/packaging/publish/summary_picture.h"

#include "editor/services/settings/global_settings.h"

namespace summary_picture {

QString installedFile()
{
    return GlobalSettings::installedPath(GlobalSettings::instance()->elementsDir + '/' + kCurrentId + ".png");
}

} // namespace summary_picture
