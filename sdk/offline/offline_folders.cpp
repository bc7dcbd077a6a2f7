/*
 * Decides which outside strings may become names in the cache, keeping the two reserved folder
 * names from courseware ids.
 */
#include "sdk/offline/offline_folders.h"

#include "model/util.h"

namespace ztcp::offline_folders {

bool isFileName(const QString& name)
{
    return ztc::util::IsPlainFileName(name.toStdString());
}

bool isCoursewareFolderName(const QString& coursewareId)
{
    return isFileName(coursewareId) && coursewareId != kShared && coursewareId != kTemporary;
}

} // namespace ztcp::offline_folders
