#pragma once

#include <QByteArray>
#include <QFile>

#include <functional>
#include <memory>
#include <optional>

class QuaZip;
struct unz_file_info64_s;

namespace platform {

/// A zip file from outside, read for its listing and its entries. Sizes and counts are the zip's own unsigned numbers,
/// and a listing reads the names alone, never the comments or extra fields that an entry may carry by the 64 kB.
///
/// The zip reader reads a few bytes at a time here and there, as it steps through an entry's extra fields four bytes a
/// step: it reads them from a block of the file held in memory, so that a step costs no system call and a listing
/// holds no more of the file than that block (the pages of a mapped file count as the process's own once read).
///
/// What reading an entry costs is what its packed bytes take in the file: a listing takes only entries whose bytes
/// lie apart from every other entry's and from the directory, and are no more than their unpacked size can need, so
/// that reading all of them costs no more than the file's own size, and any one of them about what it unpacks to.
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
    /// entry, the directory was read to its end, and every entry can be read as the directory lists it: packed in a
    /// way that the reader knows, not encrypted, with names of a file's length, a local header that agrees with the
    /// directory's on the name and the flags, and bytes of its own within the size that its unpacked size can need.
    bool forEachEntry(const std::function<bool(const Entry&)>& visit);
    /// The entry's bytes, which must be as many as it states and match its checksum. Nothing as soon as `goOn`, asked
    /// between blocks of them, answers false.
    std::optional<QByteArray> read(const Entry& entry, const std::function<bool()>& goOn = {});

private:
    class Blocks;
    /// Where an entry lies in the file, from its local header to the end of its packed bytes.
    struct Span
    {
        quint64 start = 0;
        quint64 end = 0;
    };

    /// The current entry, with what the directory states of it in `info`, and its raw name in `m_name`.
    std::optional<Entry> currentEntry(unz_file_info64_s& info);
    /// Where the directory begins in the file, found as the zip reader finds it.
    std::optional<quint64> directoryStart() const;
    /// Where the current entry lies, when it can be read as the directory lists it and lies before `directoryStart`.
    std::optional<Span> spanOfCurrent(const unz_file_info64_s& info, quint64 directoryStart);

    const std::unique_ptr<Blocks> m_blocks;
    const std::unique_ptr<QuaZip> m_zip;
    QByteArray m_name;
};

} // namespace platform
