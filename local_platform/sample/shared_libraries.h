#pragma once

#include <QDir>
#include <QString>

namespace platform {

class FileStore;

/// What the shared libraries of a new platform hold, so that their windows show what they are for: a few pictures and
/// sounds in folders, and a few effects. The pictures and sounds are made at build time in the build's "library"
/// folder; here they are stored as the library's files.
class SharedLibraries
{
public:
    /// `source` is the build's "library" folder.
    SharedLibraries(const FileStore& files, const QDir& source);

    /// The XML of each library, as the editor writes it, with its files stored below the library's own folder.
    /// Throws std::runtime_error when a file is missing.
    QString resourceLibrary(const QString& libraryId) const;
    QString effectLibrary(const QString& libraryId) const;

private:
    /// Stores a made file for the library, and answers its resource id, which its content decides.
    QString store(const QString& libraryId, const QString& madePath, QString* urlPath, int* size) const;

    const FileStore& m_files;
    const QDir m_source;
};

} // namespace platform
