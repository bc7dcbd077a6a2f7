#include "editor/services/settings/courseware_folders.h"

#include "base/owner_files.h"
#include "editor/services/settings/global_settings.h"
#include "model/util.h"

namespace courseware_folders {

QString coursewareDir(const QString& id, int version)
{
    if (!ztc::util::IsPlainFileName(id.toStdString()))
        return {};
    const QString name = version < 0 ? id : id + '_' + QString::number(version);
    // Joined by hand: QDir takes a name that begins with a colon for an absolute resource path.
    return GlobalSettings::cacheDir().absolutePath() + '/' + name;
}

bool prepareCourseware(const QString& id, int version)
{
    const QString path = coursewareDir(id, version);
    return !path.isEmpty() && ztcb::makeOwnFolder(path);
}

QString coursewareResDir()
{
    return GlobalSettings::resDir().absolutePath() + '/';
}

} // namespace courseware_folders
