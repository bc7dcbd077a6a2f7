#pragma once

#include <QString>

/// The layout of the offline cache, which the player's offline open reads: "res" holds what coursewares may share, and
/// a folder named by the courseware's id its segments and keys.
namespace ztcp::offline_folders {

inline constexpr char kShared[] = "res";
/// The player's own scratch folder in the same place.
inline constexpr char kTemporary[] = "temp";

/// Whether outside text can name a file in the cache.
bool isFileName(const QString& name);
/// Whether an id can name a courseware's own folder; the shared folders' names cannot.
bool isCoursewareFolderName(const QString& coursewareId);

} // namespace ztcp::offline_folders
