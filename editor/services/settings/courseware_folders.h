#pragma once

#include <QString>

/// Where coursewares keep their files, below the cache folder. A negative version means the latest.
namespace courseware_folders {

/// The courseware's own folder, which need not exist. Empty for an id that is no plain file name.
QString coursewareDir(const QString& id, int version);
/// Makes that folder. True when it exists afterwards.
bool prepareCourseware(const QString& id, int version);
/// The folder of the resource files that all coursewares share. It ends with a slash.
QString coursewareResDir();

} // namespace courseware_folders
