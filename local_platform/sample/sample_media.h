#pragma once

#include <QString>

#include <cstdint>

namespace platform {

class FileStore;

/// Makes the sample's sound and video, which are not kept in its source. Each throws std::runtime_error.
namespace sample_media {

/// Speaks `text` in English into `mp3`.
void narrate(const FileStore& files, const QString& text, const QString& mp3);
/// A slow pan over `picture`, as H.264 in MP4.
void makeVideo(const QString& picture, const QString& mp4);
/// Milliseconds.
std::int64_t duration(const QString& media);

} // namespace sample_media
} // namespace platform
