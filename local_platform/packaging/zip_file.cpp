#include "local_platform/packaging/zip_file.h"

#include <zlib.h>

#include <QFile>
#include <QTextCodec>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr quint32 kDirectoryRecordSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint64 kLocalHeaderBytes = 30;
constexpr quint64 kDirectoryRecordBytes = 46;
constexpr qint64 kEndBytes = 22;
constexpr qint64 kZip64LocatorBytes = 20;
constexpr qint64 kZip64EndBytes = 56;
/// How far from the file's end the end records may begin: as far as the longest comment reaches.
constexpr qint64 kEndRecordsReach = 0xffff + kEndBytes;
/// An extra field's head: a two-byte tag and a two-byte length of the data after it.
constexpr quint64 kExtraFieldHeadBytes = 4;
constexpr quint16 kZip64Tag = 0x0001;
/// What a 32-bit size or offset states where the zip64 field holds the number.
constexpr quint32 kInZip64Field = 0xffffffff;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = Z_DEFLATED;
/// Encrypted with a password, encrypted otherwise, and a directory encrypted with its local headers masked.
constexpr quint16 kEncryptionFlags = 0x0001 | 0x0040 | 0x2000;
constexpr quint16 kUtf8Names = 0x0800;
/// What deflating can add to what it packs, at the most: an encoder that finds nothing to pack stores it in blocks
/// of five bytes' head, and one that packs badly spends at most nine bits a byte; and a block's tables besides.
constexpr quint64 kDeflateSlackBytes = 1 << 10;
/// The longest name of a file on the systems that export pages, and of each folder in an entry's name.
constexpr int kMaxNameLength = 255;
/// What an entry is unpacked in, and read in from the file, between which a reader may stop.
constexpr quint64 kUnpackBlockBytes = 1 << 20;
constexpr quint64 kPackedBlockBytes = 64 << 10;
/// What the directory and the local headers are read in.
constexpr quint64 kDirectoryWindowBytes = 1 << 20;
constexpr quint64 kLocalHeaderWindowBytes = 4 << 10;

// The meter's units, each about a quarter of a nanosecond of a processor's work, as measured on the platform's
// machine: a byte that the file holds costs about one to read and check, a block of a deflate stream of its own code
// tables 4,000 (an empty block of stored bytes, 55), an entry's record 1,300 and an entry's start 4,000 besides.
constexpr quint64 kWorkPerPackedByte = 1;
constexpr quint64 kWorkPerBlock = 4000;
constexpr quint64 kWorkPerEntry = 4000;
constexpr quint64 kWorkPerRecord = 1300;
/// How many bytes the inflater may give out for each byte that it has taken, over the whole zip so far. What it gives
/// costs about 2 ns a byte whatever the data (a byte of zeros 2.2 ns, of a slide of flat colours 2.0, of a photo 1.0,
/// its checksum included), where a byte that the file holds costs 0.35, so that what a deflate stream unpacks to, not
/// its size, is the cost of a zip of well-packed pictures. Slides of PNG or JPEG pictures unpack to about what they
/// are packed in; those of uncompressed pictures 12-53 times it, a slide of a title alone 121-128 times and a white
/// one 388 times; deflate's best is 1,032 times. At 200 a presentation of uncompressed slides of titles alone unpacks
/// to 60-65 % of what it may, a zip's streams cost at most about twice what such slides of its size do (1.7 times for
/// a stream of zeros, as an upload checks it), and a stream of zeros is stopped at a fifth of what it would unpack to.
/// What is taken pays in the 64 kB that the inflater is given at once, so that a slide's white rows are paid for by
/// the rows after them, and a slide that packs well by the slides before it; bytes that no inflater takes (a stored
/// entry, the records) pay for nothing, nor does what a stream has not yet reached.
constexpr quint64 kUnpackedPerPackedByte = 200;
/// Each 4 kB that the inflater gives out brings a block's work to the budget, where encoders end a block after 16,000
/// symbols of a byte or more: zips of uncompressed pictures take a block for each 5 kB of their streams, which their
/// size alone would pay for only just. A block so paid for costs an eighth of what it unpacks to, which is metered.
constexpr quint64 kUnpackedBytesPerBlock = 4 << 10;
/// How many times what a plain zip of its size and count of entries costs a zip may spend.
constexpr quint64 kBudgetTimesPlain = 2;

quint16 littleEndian16(const char* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

quint32 littleEndian32(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

quint64 littleEndian64(const char* bytes)
{
    return qFromLittleEndian<quint64>(bytes);
}

/// The most packed bytes that an entry of that unpacked size can need.
quint64 mostPackedBytes(quint16 method, quint64 size)
{
    return method == kStored ? size : size + size / 8 + kDeflateSlackBytes;
}

/// Saturates rather than wrapping, for the sums of what a zip states.
quint64 sum(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max() : a + b;
}

quint64 product(quint64 a, quint64 b)
{
    return b != 0 && a > std::numeric_limits<quint64>::max() / b ? std::numeric_limits<quint64>::max() : a * b;
}

/// Walks the name once and keeps nothing of it, as a name of a zip may hold 65,535 slashes.
bool hasNamesOfFileLength(const QString& name)
{
    int partLength = 0;
    for (const QChar character : name) {
        partLength = character == '/' ? 0 : partLength + 1;
        if (partLength > kMaxNameLength)
            return false;
    }
    return true;
}

} // namespace

/// The file, read at offsets.
class ZipFile::File
{
public:
    explicit File(const QString& path)
        : m_file(path)
    {}

    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        m_size = quint64(std::max<qint64>(0, m_file.size()));
        return m_size > 0;
    }
    quint64 size() const { return m_size; }

    /// Up to `count` bytes from `at` into `data`; -1 when none could be read.
    qint64 readAt(quint64 at, char* data, quint64 count) const
    {
        quint64 done = 0;
        while (done < count) {
            const ssize_t read = ::pread(m_file.handle(), data + done, size_t(count - done), off_t(at + done));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return read < 0 && done == 0 ? -1 : qint64(done);
            done += quint64(read);
        }
        return qint64(done);
    }

    /// Up to `count` bytes from `at`.
    QByteArray bytesAt(quint64 at, quint64 count) const
    {
        QByteArray bytes(int(std::min<quint64>(count, quint64(std::numeric_limits<int>::max()))), Qt::Uninitialized);
        bytes.resize(int(std::max<qint64>(0, readAt(at, bytes.data(), quint64(bytes.size())))));
        return bytes;
    }

private:
    QFile m_file;
    quint64 m_size = 0;
};

/// A block of the file held in memory, for small reads that go on through it, as of the directory's records.
class ZipFile::Window
{
public:
    Window(const File& file, quint64 blockBytes)
        : m_file(file)
        , m_blockBytes(blockBytes)
    {}

    /// The `count` bytes from `at`, or null where the file ends before them.
    const char* bytesAt(quint64 at, quint64 count)
    {
        if (!holds(at, count)) {
            m_bytes = m_file.bytesAt(at, std::max(count, m_blockBytes));
            m_start = at;
        }
        return holds(at, count) ? m_bytes.constData() + (at - m_start) : nullptr;
    }

private:
    bool holds(quint64 at, quint64 count) const
    {
        return at >= m_start && count <= quint64(m_bytes.size()) && at - m_start <= quint64(m_bytes.size()) - count;
    }

    const File& m_file;
    const quint64 m_blockBytes;
    QByteArray m_bytes;
    quint64 m_start = 0;
};

/// A raw deflate stream's inflater, which stops at the end of each block so that the blocks can be counted, and is
/// started again for each entry.
class ZipFile::Inflater
{
public:
    Inflater()
    {
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&m_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void restart()
    {
        inflateReset(&m_stream);
        m_stream.avail_in = 0;
    }
    bool needsInput() const { return m_stream.avail_in == 0; }
    void give(const char* bytes, quint64 count)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        m_stream.avail_in = uInt(count);
    }

    enum class Step { GoingOn, BlockEnded, StreamEnded, Failed };
    /// Unpacks into the `room` bytes at `into` up to the end of a block; `produced` counts what it unpacked.
    Step step(char* into, quint64 room, quint64& produced)
    {
        m_stream.next_out = reinterpret_cast<Bytef*>(into);
        m_stream.avail_out = uInt(room);
        const uInt inputBefore = m_stream.avail_in;
        const int result = inflate(&m_stream, Z_BLOCK);
        produced = room - m_stream.avail_out;
        if (result == Z_STREAM_END)
            return Step::StreamEnded;
        // A block whose bits the inflater held already ends without a byte taken or given, which it calls no progress.
        const bool blockEnded = (m_stream.data_type & kAtBlockEnd) != 0;
        const bool progressed = produced > 0 || m_stream.avail_in < inputBefore || blockEnded;
        if (result != Z_OK && !(result == Z_BUF_ERROR && progressed))
            return Step::Failed;
        return blockEnded ? Step::BlockEnded : Step::GoingOn;
    }

private:
    /// What the inflater adds to `data_type` where it stopped at the end of a block.
    static constexpr int kAtBlockEnd = 128;

    z_stream m_stream{};
};

/// What a directory's record states of its entry, with the zip64 field's numbers in place of those it stands for.
struct ZipFile::Record
{
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 packedSize = 0;
    quint64 size = 0;
    quint64 localHeaderOffset = 0;
    /// Its name's raw bytes, the name that they are read as, and the bytes of the whole record.
    QByteArray rawName;
    QString name;
    quint64 bytes = 0;
};

ZipFile::ZipFile(const QString& path)
    : m_file(std::make_unique<File>(path))
{}

ZipFile::~ZipFile() = default;

bool ZipFile::refuse(Fault::Kind kind, const QString& entry)
{
    m_fault = Fault{kind, entry};
    return false;
}

bool ZipFile::spend(quint64 units, const QString& entry)
{
    m_spent = sum(m_spent, units);
    return m_spent <= m_budget || refuse(Fault::Kind::TooCostly, entry);
}

bool ZipFile::open(quint64 maxEntries)
{
    m_fault.reset();
    if (!m_file->open())
        return refuse(Fault::Kind::NotAZip);
    if (!readEndRecords(maxEntries))
        return false;
    m_directory = std::make_unique<Window>(*m_file, kDirectoryWindowBytes);
    m_localHeaders = std::make_unique<Window>(*m_file, kLocalHeaderWindowBytes);
    // A plain zip reads each byte of its file once, and each entry's record and local header.
    const quint64 plainWork =
        sum(product(m_file->size(), kWorkPerPackedByte), product(m_entryCount, kWorkPerRecord + kWorkPerEntry));
    m_budget = product(plainWork, kBudgetTimesPlain);
    m_spent = 0;
    m_unpacked = 0;
    m_unpackable = 0;
    return true;
}

bool ZipFile::readEndRecords(quint64 maxEntries)
{
    const quint64 tailStart = m_file->size() - std::min<quint64>(m_file->size(), kEndRecordsReach);
    const QByteArray tail = m_file->bytesAt(tailStart, m_file->size() - tailStart);
    const auto lastRecord = [&](quint32 signature, qint64 bytes) -> const char* {
        const int at =
            tail.lastIndexOf(QByteArray::fromRawData("PK", 2) + char(signature >> 16) + char(signature >> 24));
        return at >= 0 && tail.size() - at >= bytes ? tail.constData() + at : nullptr;
    };
    const char* end = lastRecord(kEndSignature, kEndBytes);
    if (!end)
        return refuse(Fault::Kind::NotAZip);
    // One disk, whose count of entries is the zip's.
    if (littleEndian16(end + 4) != 0 || littleEndian16(end + 6) != 0
        || littleEndian16(end + 8) != littleEndian16(end + 10))
        return refuse(Fault::Kind::NotAZip);
    quint64 endAt = tailStart + quint64(end - tail.constData());
    quint64 count = littleEndian16(end + 10);
    quint64 directoryBytes = littleEndian32(end + 12);
    quint64 directoryOffset = littleEndian32(end + 16);

    // A zip64 locator, where one lies right before the end record, names the zip64 end record, which states them all.
    const char* locator = endAt >= tailStart + kZip64LocatorBytes ? end - kZip64LocatorBytes : nullptr;
    if (locator && littleEndian32(locator) == kZip64LocatorSignature) {
        const quint64 zip64At = littleEndian64(locator + 8);
        const QByteArray zip64End = m_file->bytesAt(zip64At, kZip64EndBytes);
        const char* record = zip64End.constData();
        if (littleEndian32(locator + 4) != 0 || littleEndian32(locator + 16) != 1 || zip64End.size() != kZip64EndBytes
            || littleEndian32(record) != kZip64EndSignature || littleEndian32(record + 16) != 0
            || littleEndian32(record + 20) != 0 || littleEndian64(record + 24) != littleEndian64(record + 32)
            || zip64At > endAt)
            return refuse(Fault::Kind::NotAZip);
        endAt = zip64At;
        count = littleEndian64(record + 32);
        directoryBytes = littleEndian64(record + 40);
        directoryOffset = littleEndian64(record + 48);
    }
    m_entryCount = count;
    if (count > maxEntries)
        return refuse(Fault::Kind::TooManyEntries);
    // The directory lies right before the end records; bytes before the zip, as a program that unpacks itself has,
    // move it and every offset that it states. A directory that would begin before its stated offset is cut short.
    if (directoryBytes > endAt || endAt - directoryBytes < directoryOffset)
        return refuse(Fault::Kind::DirectoryCutOff);
    m_directoryStart = endAt - directoryBytes;
    m_directoryEnd = endAt;
    m_prefix = m_directoryStart - directoryOffset;
    return true;
}

std::optional<ZipFile::Record> ZipFile::recordAt(quint64 at)
{
    const auto refused = [&](Fault::Kind kind, const QString& name = {}) {
        refuse(kind, name);
        return std::nullopt;
    };
    if (at > m_directoryEnd || m_directoryEnd - at < kDirectoryRecordBytes)
        return refused(Fault::Kind::DirectoryCutOff);
    const char* head = m_directory->bytesAt(at, kDirectoryRecordBytes);
    if (!head || littleEndian32(head) != kDirectoryRecordSignature)
        return refused(Fault::Kind::NotAZip);
    Record record;
    record.flags = littleEndian16(head + 8);
    record.method = littleEndian16(head + 10);
    record.crc = littleEndian32(head + 16);
    record.packedSize = littleEndian32(head + 20);
    record.size = littleEndian32(head + 24);
    const quint64 nameBytes = littleEndian16(head + 28);
    const quint64 extraBytes = littleEndian16(head + 30);
    const quint64 commentBytes = littleEndian16(head + 32);
    record.localHeaderOffset = littleEndian32(head + 42);
    record.bytes = kDirectoryRecordBytes + nameBytes + extraBytes + commentBytes;
    if (m_directoryEnd - at < record.bytes)
        return refused(Fault::Kind::DirectoryCutOff);
    const char* variable = m_directory->bytesAt(at + kDirectoryRecordBytes, nameBytes + extraBytes);
    if (!variable)
        return refused(Fault::Kind::DirectoryCutOff);
    record.rawName = QByteArray(variable, int(nameBytes));
    record.name = nameOf(variable, int(nameBytes), record.flags);
    const QString& name = record.name;

    // The zip64 field holds, in this order, each of the numbers that its 32-bit field gives up on; any other field
    // is stepped over whole.
    quint64* const inZip64[] = {&record.size, &record.packedSize, &record.localHeaderOffset};
    const bool needsZip64 = std::any_of(std::begin(inZip64), std::end(inZip64),
                                        [](const quint64* number) { return *number == kInZip64Field; });
    const char* extra = variable + nameBytes;
    for (quint64 field = 0; needsZip64 && field + kExtraFieldHeadBytes <= extraBytes;) {
        const quint16 tag = littleEndian16(extra + field);
        const quint64 length = littleEndian16(extra + field + 2);
        const quint64 data = field + kExtraFieldHeadBytes;
        if (length > extraBytes - data)
            break;
        if (tag == kZip64Tag) {
            quint64 read = 0;
            for (quint64* number : inZip64) {
                if (*number != kInZip64Field)
                    continue;
                if (length - read < sizeof(quint64))
                    return refused(Fault::Kind::Damaged, name);
                *number = littleEndian64(extra + data + read);
                read += sizeof(quint64);
            }
            break;
        }
        field = data + length;
    }
    const bool stated = std::none_of(std::begin(inZip64), std::end(inZip64),
                                     [](const quint64* number) { return *number == kInZip64Field; });
    if (needsZip64 && !stated)
        return refused(Fault::Kind::Damaged, name);
    return record;
}

bool ZipFile::forEachEntry(const std::function<bool(const Entry&)>& visit)
{
    m_fault.reset();
    if (!m_directory)
        return refuse(Fault::Kind::NotAZip);
    std::vector<Span> spans;
    spans.reserve(std::size_t(std::min<quint64>(m_entryCount, 1 << 16)));
    std::unordered_set<quint64> localHeaders;
    quint64 at = m_directoryStart;
    for (quint64 number = 0; number < m_entryCount; ++number) {
        const std::optional<Record> record = recordAt(at);
        if (!record)
            return false;
        Entry entry;
        entry.name = record->name;
        entry.size = record->size;
        entry.packedSize = record->packedSize;
        entry.method = record->method;
        entry.crc = record->crc;
        if (!spend(sum(kWorkPerRecord, product(record->bytes, kWorkPerPackedByte)), entry.name))
            return false;
        if (!hasNamesOfFileLength(entry.name))
            return refuse(Fault::Kind::NameTooLong, entry.name);
        if ((record->flags & kEncryptionFlags) != 0)
            return refuse(Fault::Kind::Encrypted, entry.name);
        if (record->method != kStored && record->method != kDeflated)
            return refuse(Fault::Kind::UnknownMethod, entry.name);
        if (record->method == kStored && record->packedSize != record->size)
            return refuse(Fault::Kind::Damaged, entry.name);
        if (record->packedSize > mostPackedBytes(record->method, record->size))
            return refuse(Fault::Kind::TooCostly, entry.name);
        // Entries that share a local header, or bytes, would each cost the reader the shared bytes again.
        if (!localHeaders.insert(record->localHeaderOffset).second)
            return refuse(Fault::Kind::Overlapping, entry.name);
        const std::optional<Span> span = spanOf(*record, entry.name, at);
        if (!span)
            return false;
        entry.packedAt = span->end - record->packedSize;
        if (!visit(entry))
            return false;
        spans.push_back(*span);
        at += record->bytes;
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    const auto overlaps = [](const Span& before, const Span& after) { return before.end > after.start; };
    const auto overlapping = std::adjacent_find(spans.begin(), spans.end(), overlaps);
    return overlapping == spans.end() || refuse(Fault::Kind::Overlapping, nameAt(std::next(overlapping)->record));
}

std::optional<ZipFile::Span> ZipFile::spanOf(const Record& record, const QString& name, quint64 recordAt)
{
    const auto refused = [&](Fault::Kind kind) {
        refuse(kind, name);
        return std::nullopt;
    };
    const quint64 nameBytes = quint64(record.rawName.size());
    const quint64 start = sum(m_prefix, record.localHeaderOffset);
    if (start >= m_directoryStart || m_directoryStart - start < kLocalHeaderBytes + nameBytes)
        return refused(Fault::Kind::Overlapping);
    const char* local = m_localHeaders->bytesAt(start, kLocalHeaderBytes + nameBytes);
    // The local header must agree with the record on what reading the entry takes from it: how it is packed and
    // flagged, and its name. Its sizes and checksum may be left to a descriptor after the bytes.
    const bool agrees = local && littleEndian32(local) == kLocalHeaderSignature
                        && littleEndian16(local + 6) == record.flags && littleEndian16(local + 8) == record.method
                        && littleEndian16(local + 26) == nameBytes
                        && std::memcmp(local + kLocalHeaderBytes, record.rawName.constData(), nameBytes) == 0;
    if (!agrees)
        return refused(Fault::Kind::Damaged);
    const quint64 packedAt = start + kLocalHeaderBytes + nameBytes + littleEndian16(local + 28);
    if (packedAt > m_directoryStart || record.packedSize > m_directoryStart - packedAt)
        return refused(Fault::Kind::Overlapping);
    return Span{start, packedAt + record.packedSize, recordAt};
}

QString ZipFile::nameAt(quint64 recordAt)
{
    const std::optional<Fault> fault = m_fault;
    const std::optional<Record> record = ZipFile::recordAt(recordAt);
    m_fault = fault;
    return record ? record->name : QString();
}

QString ZipFile::nameOf(const char* name, int length, quint16 flags)
{
    // Names not flagged as UTF-8 are read in the system's own encoding, as the zip library reads them; a zero byte
    // within a name stays in it.
    return flags & kUtf8Names ? QString::fromUtf8(name, length) : QTextCodec::codecForLocale()->toUnicode(name, length);
}

std::optional<QByteArray> ZipFile::read(const Entry& entry, const std::function<bool()>& goOn)
{
    m_fault.reset();
    if (entry.size > quint64(std::numeric_limits<int>::max())) {
        refuse(Fault::Kind::TooCostly, entry.name);
        return std::nullopt;
    }
    QByteArray bytes(int(entry.size), Qt::Uninitialized);
    if (!unpack(entry, bytes.data(), goOn))
        return std::nullopt;
    return bytes;
}

bool ZipFile::check(const Entry& entry, const std::function<bool()>& goOn)
{
    m_fault.reset();
    return unpack(entry, nullptr, goOn);
}

bool ZipFile::unpack(const Entry& entry, char* into, const std::function<bool()>& goOn)
{
    const auto damaged = [&] { return refuse(Fault::Kind::Damaged, entry.name); };
    if (!m_directory)
        return refuse(Fault::Kind::NotAZip);
    if (!spend(kWorkPerEntry, entry.name))
        return false;
    QByteArray scratch;
    if (!into)
        scratch.resize(int(std::min(entry.size, kUnpackBlockBytes)));
    QByteArray packed(int(std::min(entry.packedSize, kPackedBlockBytes)), Qt::Uninitialized);
    if (entry.method == kDeflated) {
        if (!m_inflater)
            m_inflater = std::make_unique<Inflater>();
        m_inflater->restart();
    }
    quint64 unpacked = 0;
    quint64 taken = 0;
    // Asked before the first block, and after each megabyte given out or 64 kB taken in, whichever comes first.
    quint64 givenSinceAsked = kUnpackBlockBytes;
    quint64 takenSinceAsked = 0;
    uLong crc = crc32(0, nullptr, 0);
    while (unpacked < entry.size) {
        if (givenSinceAsked >= kUnpackBlockBytes || takenSinceAsked >= kPackedBlockBytes) {
            if (goOn && !goOn())
                return false;
            givenSinceAsked = takenSinceAsked = 0;
        }
        char* out = into ? into + unpacked : scratch.data();
        const quint64 room = std::min(entry.size - unpacked, kUnpackBlockBytes);
        quint64 produced = 0;
        quint64 work = 0;
        if (entry.method == kStored) {
            if (m_file->readAt(entry.packedAt + unpacked, out, room) != qint64(room))
                return damaged();
            produced = room;
            work = room * kWorkPerPackedByte;
        } else {
            if (m_inflater->needsInput()) {
                const quint64 count = std::min(entry.packedSize - taken, kPackedBlockBytes);
                if (count == 0 || m_file->readAt(entry.packedAt + taken, packed.data(), count) != qint64(count))
                    return damaged();
                m_inflater->give(packed.constData(), count);
                taken += count;
                takenSinceAsked += count;
                work = count * kWorkPerPackedByte;
                m_unpackable = sum(m_unpackable, product(count, kUnpackedPerPackedByte));
            }
            // A byte over what it may give out, so that it stops there.
            const quint64 allowed = std::min(room, m_unpackable - m_unpacked + 1);
            const Inflater::Step step = m_inflater->step(out, allowed, produced);
            if (step == Inflater::Step::Failed
                || (step == Inflater::Step::StreamEnded && unpacked + produced < entry.size))
                return damaged();
            if (step == Inflater::Step::BlockEnded)
                work += kWorkPerBlock;
            m_budget = sum(m_budget, produced * kWorkPerBlock / kUnpackedBytesPerBlock);
            m_unpacked += produced;
            if (m_unpacked > m_unpackable)
                return refuse(Fault::Kind::UnpacksTooFar, entry.name);
        }
        if (!spend(work, entry.name))
            return false;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(out), uInt(produced));
        unpacked += produced;
        givenSinceAsked += produced;
    }
    return crc == entry.crc || damaged();
}

} // namespace platform
