#pragma once

#include <QString>

#include <optional>

namespace ztcb {
struct OpenCoursewareResponseBody;
}

/// The record of a downloaded courseware in the local store: the content reply in the clear, with its playlists
/// pointing into the courseware's own folder. The player's offline open reads it like a reply.
namespace ztcp::offline_record {

/// Nothing when the content or a playlist cannot be decrypted.
std::optional<QString> make(const ztcb::OpenCoursewareResponseBody& body);

/// Drops the directory of the first segment from every address in the playlist that has it, so that segments and
/// keys are found in one local folder.
QString rewritePlaylist(const QString& playlist);

} // namespace ztcp::offline_record
