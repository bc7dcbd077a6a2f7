#pragma once

#include <QString>

namespace ztfont_plus {

enum class SubsetResult { Written = 0, SourceMissing = 1, SourceUnreadable = 2, NotAFont = 3, WriteFailed = 4 };

/// Writes a font that holds only what drawing `characters` needs of the (first) font in `sourcePath`. It has no kerning
/// or layout tables and maps nothing beyond U+FFFF. A sound font that cannot be cut down is written whole. A failure
/// leaves the destination as it was. Blocks; safe on any thread.
SubsetResult subset(const QString& sourcePath, const QString& characters, const QString& destinationPath);

} // namespace ztfont_plus
