#pragma once

#include <QByteArray>
#include <QFile>

#include <functional>
#include <memory>
#include <optional>

class QuaZip;

namespace platform {

/// A zip file from outside, read for its listing and its entries. Sizes and counts are the zip's own unsigned numbers,
/// and a listing reads the names alone, never the comments or extra fields that an entry may carry by the 64 kB.
///
/// The zip reader reads a few bytes at a time here and there, as it steps through an entry's extra fields four bytes a
/// step: it reads them from a block of the file held in memory, so that a step costs no system call and a listing
/// holds no more of the file than that block (the pages of a mapped file count as the process's own once read).
class ZipFile
{
public:
    /// One entry as the zip's directory lists it.
    struct Entry
    {
        QString name;
        /// Unpacked, as the zip states it; nothing has checked it.
        quint64 size = 0;
        /// Where the directory lists it, for read().
        quint64 directoryOffset = 0;
        quint64 number = 0;
    };

    explicit ZipFile(const QString& path);
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    /// Opens the zip for unpacking; false when the file cannot be read, is no zip, or its end record states more than
    /// `maxEntries` entries, which is known before any entry is read.
    bool open(quint64 maxEntries);
    /// Hands each entry to `visit` in the directory's order, until `visit` answers false. Answers whether it took every
    /// entry and the directory was read to its end.
    bool forEachEntry(const std::function<bool(const Entry&)>& visit);
    /// The entry's bytes, which must be as many as it states and match its checksum.
    std::optional<QByteArray> read(const Entry& entry);

private:
    class Blocks;

    std::optional<Entry> currentEntry();

    const std::unique_ptr<Blocks> m_blocks;
    const std::unique_ptr<QuaZip> m_zip;
    QByteArray m_name;
};

} // namespace platform
