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
/// step: it reads them from two blocks of the file held in memory, one going on through the directory and one at the
/// local header that it reads between two records, so that a step costs no system call and a listing holds no more of
/// the file than those blocks (the pages of a mapped file count as the process's own once read), and a listing takes
/// no entry with more of them than a writer gives.
///
/// What reading an entry costs is what its packed bytes take in the file, and the blocks that they are packed in: a
/// listing takes only entries whose bytes lie apart from every other entry's and from the directory, and are no more
/// than their unpacked size can need, and reading takes no more blocks than an encoder makes of that size, so that
/// reading all of them costs about what the file's own size does, and any one of them about what it unpacks to.
class ZipFile
{
public:
    /// One entry as the zip's directory lists it, and as its listing has checked it.
    struct Entry
    {
        QString name;
        /// Unpacked, as the zip states it; only reading it checks it.
        quint64 size = 0;
        /// Where its packed bytes lie in the file, how many, and how they are packed.
        quint64 packedAt = 0;
        quint64 packedSize = 0;
        quint16 method = 0;
        quint32 crc = 0;
    };

    /// Why a zip, or one of its entries, cannot be read.
    struct Fault
    {
        enum class Kind {
            /// No zip, or one whose end records or directory cannot be read.
            NotAZip,
            TooManyEntries,
            /// A name, or a folder within it, longer than a file's name can be.
            NameTooLong,
            Encrypted,
            /// Packed in a way that the reader does not unpack.
            UnknownMethod,
            /// Its bytes lie within another entry's, or the directory's.
            Overlapping,
            /// Packed in more bytes, or more blocks, than its size can need, or listed with more extra fields than a
            /// writer gives: reading it would cost far more than it gives.
            TooCostly,
            /// Its headers disagree, its bytes end early or do not unpack, or what they unpack to does not match its
            /// size or checksum.
            Damaged,
        };
        Kind kind = Kind::NotAZip;
        /// The entry's name, where the fault is one entry's.
        QString entry;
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
    /// The entry's bytes, which must be as many as it states and match its checksum. Nothing as soon as `goOn` answers
    /// false: it is asked before each megabyte that the entry unpacks to, and each 64 kB of what it is packed in.
    std::optional<QByteArray> read(const Entry& entry, const std::function<bool()>& goOn = {});
    /// Whether the entry reads, as read() would read it, without keeping what it unpacks to.
    bool check(const Entry& entry, const std::function<bool()>& goOn = {});

    /// Why open(), forEachEntry(), read() or check() answered false; nothing when they went well, or when whoever
    /// they asked stopped them.
    const std::optional<Fault>& fault() const { return m_fault; }

private:
    class Blocks;
    class Inflater;
    /// Where an entry lies in the file, from its local header to the end of its packed bytes, and where the directory
    /// lists it.
    struct Span
    {
        quint64 start = 0;
        quint64 end = 0;
        quint64 directoryOffset = 0;
        quint64 number = 0;
    };

    /// The current entry, with what the directory states of it in `info`, and its raw name in `m_name`.
    std::optional<Entry> currentEntry(unz_file_info64_s& info);
    /// Where the directory begins in the file, found as the zip reader finds it.
    std::optional<quint64> directoryStart() const;
    /// Where the current entry lies, when it can be read as the directory lists it and lies before `directoryStart`.
    std::optional<Span> spanOfCurrent(const unz_file_info64_s& info, const QString& name, quint64 directoryStart);
    /// The name of the entry that the directory lists there.
    QString nameAt(const Span& span);
    /// An entry's name from its raw bytes, as the zip reader reads it under those flags.
    QString nameOf(const char* name, int length, quint16 flags) const;
    /// Whether each of the directory's records, which begins there, has no more extra fields than a writer gives it,
    /// which the zip reader steps through as it goes to the record. Reads the records apart from the zip reader.
    bool hasFewExtraFields(quint64 directoryStart);
    /// Unpacks the entry into `into`, which holds its size, or into a block used again and again where it is null.
    bool unpack(const Entry& entry, char* into, const std::function<bool()>& goOn);
    /// Keeps the fault, and answers false.
    bool refuse(Fault::Kind kind, const QString& entry = {});

    const std::unique_ptr<Blocks> m_blocks;
    const std::unique_ptr<QuaZip> m_zip;
    QByteArray m_name;
    /// As the end record states it.
    quint64 m_entryCount = 0;
    std::optional<Fault> m_fault;
};

} // namespace platform
