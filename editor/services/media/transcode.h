#pragma once

#include <QStringList>

namespace util {

/// The size limit that lets no file pass unconverted.
constexpr qint64 kNoSizeLimit = -1;

/// Appends the sources to `results`, converted into the editor's temporary folder unless they have the suffix already
/// or at least `keepSizeLimit` bytes. Those that cannot be converted are dropped. Returns the length of `results`.
///
/// GUI thread. Events other than the user's input are processed meanwhile.
int transcodeMediaFiles(const QStringList& sources, QStringList& results, const QString& targetSuffix,
                        qint64 keepSizeLimit);

} // namespace util
