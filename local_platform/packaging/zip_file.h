#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

/// A zip file from outside, read for its listing and its entries. Sizes and counts are the zip's own unsigned numbers,
/// and a listing reads the names alone, never the comments or extra fields that an entry may carry by the 64 kB.
///
/// One reader walks the zip, here: its end records, its directory and each entry's local header are read once, each
/// field one way, from a block of the file held in memory for the directory and one for the local headers, so that a
/// listing costs about what the directory's bytes and its count of entries do, whatever its records hold. A listing
/// takes only entries whose bytes lie apart from every other entry's and from the directory, and are no more than
/// their unpacked size can need.
///
/// What reading and listing spend is metered as it goes, against one budget for the whole zip: twice what reading a
/// plain zip of its size and its count of entries costs, and a deflate block for each 4 kB that the entries read
/// unpack to. What the inflater gives out is metered apart, against what it has taken: a zip of well-packed pictures
/// costs what its streams unpack to, which its size does not pay for. Reading refuses an entry as soon as either is
/// spent, whatever the shape of its deflate stream.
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
            /// No zip, or one whose end records or directory records are not what a zip holds.
            NotAZip,
            /// A directory that ends before the records that its end record states, as in a zip cut short.
            DirectoryCutOff,
            TooManyEntries,
            /// A name, or a folder within it, longer than a file's name can be.
            NameTooLong,
            Encrypted,
            /// Packed in a way that the reader does not unpack.
            UnknownMethod,
            /// Its bytes lie within another entry's, or the directory's.
            Overlapping,
            /// Packed in more bytes than its size can need, or reading it would spend the zip's budget.
            TooCostly,
            /// Unpacks to more than 200 times what the zip's deflate streams have taken so far, as pictures of real
            /// slides do not.
            UnpacksTooFar,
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
    /// way that the reader knows, not encrypted, with names of a file's length, a local header of its own that agrees
    /// with the directory's on the name, the method and the flags, and bytes of its own within the size that its
    /// unpacked size can need.
    bool forEachEntry(const std::function<bool(const Entry&)>& visit);
    /// The entry's bytes, which must be as many as it states and match its checksum. Nothing as soon as `goOn` answers
    /// false: it is asked before each megabyte that the entry unpacks to, and each 64 kB of what it is packed in.
    std::optional<QByteArray> read(const Entry& entry, const std::function<bool()>& goOn = {});
    /// Whether the entry reads, as read() would read it, without keeping what it unpacks to.
    bool check(const Entry& entry, const std::function<bool()>& goOn = {});

    /// Why open(), forEachEntry(), read() or check() answered false; nothing when they went well, or when whoever
    /// they asked stopped them.
    const std::optional<Fault>& fault() const { return m_fault; }
    /// What listing and reading have spent since the zip was opened, and what they may spend, in the meter's units:
    /// about a quarter of a nanosecond of a processor's work each.
    quint64 spent() const { return m_spent; }
    quint64 budget() const { return m_budget; }
    /// What the inflater has given out since the zip was opened, in bytes, and what it may have given out by now.
    quint64 unpacked() const { return m_unpacked; }
    quint64 unpackable() const { return m_unpackable; }

private:
    class File;
    class Window;
    class Inflater;
    struct Record;
    /// Where an entry lies in the file, from its local header to the end of its packed bytes, and where its record
    /// lies in the directory.
    struct Span
    {
        quint64 start = 0;
        quint64 end = 0;
        quint64 record = 0;
    };

    /// The end records: where the directory lies, and how many entries it lists.
    bool readEndRecords(quint64 maxEntries);
    /// The directory's record there, checked as a record of a zip that can be read; nothing, with the fault kept,
    /// where it is not.
    std::optional<Record> recordAt(quint64 at);
    /// Where the record's entry lies, when its local header agrees with the record and its bytes lie before the
    /// directory.
    std::optional<Span> spanOf(const Record& record, const QString& name, quint64 recordAt);
    /// The name of the entry whose record lies there.
    QString nameAt(quint64 recordAt);
    /// An entry's name from its raw bytes, read under those flags.
    static QString nameOf(const char* name, int length, quint16 flags);
    /// Unpacks the entry into `into`, which holds its size, or into a block used again and again where it is null.
    bool unpack(const Entry& entry, char* into, const std::function<bool()>& goOn);
    /// Counts work against the budget; false, with the entry refused as too costly, once the budget is spent.
    bool spend(quint64 units, const QString& entry);
    /// Keeps the fault, and answers false.
    bool refuse(Fault::Kind kind, const QString& entry = {});

    const std::unique_ptr<File> m_file;
    std::unique_ptr<Window> m_directory;
    std::unique_ptr<Window> m_localHeaders;
    std::unique_ptr<Inflater> m_inflater;
    /// The directory lies from its start up to the end records; offsets that it states are counted from `m_prefix`
    /// bytes into the file, as in a program that unpacks itself.
    quint64 m_directoryStart = 0;
    quint64 m_directoryEnd = 0;
    quint64 m_prefix = 0;
    /// As the end record states it.
    quint64 m_entryCount = 0;
    quint64 m_spent = 0;
    quint64 m_budget = 0;
    quint64 m_unpacked = 0;
    quint64 m_unpackable = 0;
    std::optional<Fault> m_fault;
};

} // namespace platform
