#pragma once

#include <QSet>
#include <QStringList>

class Courseware;
class QDir;

// Which files of a resource folder a courseware does not use, in two steps, so that a thread other than the document's
// can do the slow part.
namespace courseware_util {

/// The ids of the resources of the courseware and of its template. The document's thread.
QSet<QString> usedResourceIds(const Courseware& courseware);
/// The paths of the folder's files whose base name is none of `usedIds`. Reads only the folder, so any thread.
QStringList enumUnusedResourceFiles(const QSet<QString>& usedIds, const QDir& dir);

} // namespace courseware_util
