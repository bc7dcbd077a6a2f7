#pragma once

#include <QString>
#include <QtGlobal>

/// What the resource library takes from the disk: pictures, audio and video up to a size each, nothing else.
namespace material_limits {

enum class Kind { Other, Image, Gif, Audio, Video };

constexpr qint64 kImageBytes = 5 * 1024 * 1024;
constexpr qint64 kAudioBytes = 50 * 1024 * 1024;
constexpr qint64 kVideoBytes = 1024 * 1024 * 1024;

/// By the suffix, tried as picture, audio and video in that order; a GIF is a picture of its own kind.
Kind kindOf(const QString& suffix);
/// The largest size taken, inclusive; 0 for other kinds.
qint64 limitOf(Kind kind);
/// A file of a known kind within its limit.
bool isImportable(const QString& path);

} // namespace material_limits
