#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace util {

/// "font", "picture", "media" or "data".
QString resourceType(const QString& suffix);

/// In bytes. Missing files count nothing.
double calculateFilesSize(const QList<QString>& paths);
/// Deletes the files of these plain names as far as it can.
void removeFiles(const QString& folder, const QSet<QString>& names);
/// Replaces the file atomically by one that only its owner can read.
bool writePrivateFile(const QString& path, const QByteArray& content);

/// A path in the editor's temporary folder that nothing has yet.
QString snapshotTempFileName(const QString& suffix);

/// The local files among the addresses of dropped or pasted text, one to a line. An empty filter accepts all.
QStringList extractPaths(const QString& text, const std::function<bool(const QString&)>& filter);
/// The picture, audio and video files among them.
QStringList extractPaths(const QString& text);
/// The audio and video files among them.
QStringList extractMediaPaths(const QString& text);
bool containsWebImageUrl(const QString& html);

} // namespace util
