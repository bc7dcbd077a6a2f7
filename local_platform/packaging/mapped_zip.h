#pragma once

#include <quazip/quazip.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>

namespace platform {

/// A zip file read through its pages mapped into memory. The zip reader seeks and reads a few bytes at a time, as it
/// steps through an entry's extra fields four bytes a step: from the file itself each step cost system calls and a
/// refill of the file's 16 kB buffer. `zip()` lives as long as the object; the file must not shrink meanwhile.
class MappedZip
{
public:
    explicit MappedZip(const QString& path);
    MappedZip(const MappedZip&) = delete;
    MappedZip& operator=(const MappedZip&) = delete;

    /// Opens the zip for unpacking; false when the file cannot be read or is no zip.
    bool open();
    QuaZip& zip() { return m_zip; }

private:
    QFile m_file;
    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
};

} // namespace platform
