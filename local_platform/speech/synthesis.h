#pragma once

#include <QString>

namespace platform {

class FileStore;

/// The path in the store of an MP3 that speaks `text` in a language such as "en-us". Each text is spoken only once.
QString speak(const FileStore& files, const QString& text, const QString& language);

} // namespace platform
