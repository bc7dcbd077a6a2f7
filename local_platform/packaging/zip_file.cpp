#include "local_platform/packaging/zip_file.h"

#include <quazip/quazip.h>
#include <quazip/unzip.h>
#include <zlib.h>

#include <QTextCodec>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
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
/// A directory record's extra fields, each of a two-byte tag and a two-byte length before its data.
constexpr quint64 kExtraFieldHeadBytes = 4;
/// Far more extra fields than a writer gives an entry (a time, an owner, zip64 sizes, a name in Unicode). The zip
/// reader steps through them as it goes to the entry, a few bytes a step: a zip of 65 MB whose records held 16,000
/// empty fields each cost 5.4 s to take, 25 times what a plain zip of its size costs.
constexpr int kMostExtraFields = 16;
/// What the directory is read in as its records are checked.
constexpr qint64 kDirectoryWindowBytes = 1 << 20;
constexpr qint64 kEndBytes = 22;
constexpr qint64 kZip64LocatorBytes = 20;
constexpr qint64 kZip64EndBytes = 56;
/// How far from the file's end the zip reader looks for the end records: as far as the longest comment reaches.
constexpr qint64 kEndRecordsReach = 0xffff;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = Z_DEFLATED;
/// Encrypted with a password, encrypted otherwise, and a directory encrypted with its local headers masked.
constexpr quint16 kEncryptionFlags = 0x0001 | 0x0040 | 0x2000;
/// What deflating can add to what it packs, at the most: an encoder that finds nothing to pack stores it in blocks
/// of five bytes' head, and one that packs badly spends at most nine bits a byte; and a block's tables besides.
constexpr quint64 kDeflateSlackBytes = 1 << 10;
/// The longest name of a file on the systems that export pages, and of each folder in an entry's name.
constexpr int kMaxNameLength = 255;
/// What an entry is unpacked in, and read in from the file, between which a reader may stop.
constexpr quint64 kUnpackBlockBytes = 1 << 20;
constexpr quint64 kPackedBlockBytes = 64 << 10;
/// The most deflate blocks that an entry may take: one for each 4 kB that it unpacks to, and a few besides. Each block
/// of tables makes the inflater build them, which costs about what unpacking 300 bytes does: a stream of empty blocks
/// would cost 20 times its size. Encoders end a block after 16,000 symbols or more, each of a byte or more.
constexpr quint64 kUnpackedBytesPerBlock = 4 << 10;
constexpr quint64 kBlocksBesides = 16;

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

/// How many extra fields the zip reader steps through in those bytes of a directory record, as it steps: by the
/// length that each states, to the end of the bytes.
int extraFieldCount(const char* extra, quint64 bytes)
{
    int fields = 0;
    for (quint64 at = 0; at < bytes; ++fields) {
        const bool headed = bytes - at >= kExtraFieldHeadBytes;
        at += kExtraFieldHeadBytes + (headed ? littleEndian16(extra + at + 2) : 0);
    }
    return fields;
}

bool hasNamesOfFileLength(const QString& name)
{
    const QStringList parts = name.split('/');
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) { return part.size() <= kMaxNameLength; });
}

} // namespace

/// The file as a device that answers small reads from two blocks of it held in memory, and reads larger ones directly.
/// A listing reads the directory and, between two of its records, an entry's local header: each of the two goes on in
/// a block of its own.
class ZipFile::Blocks : public QIODevice
{
public:
    explicit Blocks(const QString& path)
        : m_file(path)
    {}

    bool openFile()
    {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        // The size is asked for at every read, and QFile asks the system for it each time.
        m_size = m_file.size();
        return m_size > 0 && QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

    /// Up to `count` bytes from `at`, read directly, past the blocks.
    QByteArray bytesAt(qint64 at, qint64 count) const
    {
        QByteArray bytes(int(std::max<qint64>(0, count)), Qt::Uninitialized);
        bytes.resize(int(std::max<qint64>(0, readAt(at, bytes.data(), bytes.size()))));
        return bytes;
    }

    /// Up to `count` bytes from `at`, read as the zip reader reads, from the blocks.
    QByteArray heldBytesAt(qint64 at, qint64 count) { return seek(at) ? read(count) : QByteArray(); }

protected:
    qint64 readData(char* data, qint64 count) override
    {
        const qint64 at = pos();
        if (count >= kBlockBytes)
            return readAt(at, data, count);
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const Block& block) {
            return at >= block.start && at + count <= block.end();
        });
        Block* block = held == m_held.end() ? nullptr : &*held;
        if (!block) {
            // A read that goes on from a block, as a listing's of the directory does, takes a whole block; one
            // elsewhere, as of an entry's local header, a small one in place of the block read longest ago.
            const auto goesOn = std::find_if(m_held.begin(), m_held.end(), [&](const Block& block) {
                return !block.bytes.isEmpty() && block.end() == at;
            });
            block = goesOn == m_held.end() ? &m_held[1 - m_lastRead] : &*goesOn;
            const qint64 wanted = goesOn == m_held.end() ? kJumpBlockBytes : kBlockBytes;
            const qint64 blockBytes = std::max(count, std::min(size() - at, wanted));
            block->bytes.resize(int(blockBytes));
            const qint64 read = readAt(at, block->bytes.data(), blockBytes);
            block->bytes.resize(int(std::max<qint64>(read, 0)));
            block->start = at;
            if (read < 0)
                return -1;
        }
        m_lastRead = std::size_t(block - m_held.data());
        count = std::min(count, block->end() - at);
        std::copy_n(block->bytes.constData() + (at - block->start), count, data);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

public:
    /// Up to `count` bytes from `at` into `data`, read directly; -1 when none could be read.
    qint64 readAt(qint64 at, char* data, qint64 count) const
    {
        qint64 done = 0;
        while (done < count) {
            const ssize_t read = ::pread(m_file.handle(), data + done, size_t(count - done), off_t(at + done));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return read < 0 && done == 0 ? -1 : done;
            done += read;
        }
        return done;
    }

private:
    static constexpr qint64 kBlockBytes = 64 << 10;
    static constexpr qint64 kJumpBlockBytes = 4 << 10;

    struct Block
    {
        QByteArray bytes;
        qint64 start = 0;
        qint64 end() const { return start + bytes.size(); }
    };

    QFile m_file;
    qint64 m_size = 0;
    std::array<Block, 2> m_held;
    std::size_t m_lastRead = 0;
};

/// A raw deflate stream's inflater, which stops at the end of each block so that the blocks can be counted.
class ZipFile::Inflater
{
public:
    Inflater() { m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool isReady() const { return m_ready; }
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
    bool m_ready = false;
};

ZipFile::ZipFile(const QString& path)
    : m_blocks(std::make_unique<Blocks>(path))
    , m_zip(std::make_unique<QuaZip>(m_blocks.get()))
{}

ZipFile::~ZipFile() = default;

bool ZipFile::refuse(Fault::Kind kind, const QString& entry)
{
    m_fault = Fault{kind, entry};
    return false;
}

bool ZipFile::open(quint64 maxEntries)
{
    m_fault.reset();
    if (!m_blocks->openFile() || !m_zip->open(QuaZip::mdUnzip))
        return refuse(Fault::Kind::NotAZip);
    // Opening reads the end record, and the zip64 one where the zip has it.
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(m_zip->getUnzFile(), &global) != UNZ_OK)
        return refuse(Fault::Kind::NotAZip);
    m_entryCount = global.number_entry;
    return m_entryCount <= maxEntries || refuse(Fault::Kind::TooManyEntries);
}

bool ZipFile::forEachEntry(const std::function<bool(const Entry&)>& visit)
{
    m_fault.reset();
    const std::optional<quint64> directory = directoryStart();
    if (!directory)
        return refuse(Fault::Kind::NotAZip);
    if (!hasFewExtraFields(*directory))
        return false;
    unzFile zip = m_zip->getUnzFile();
    std::vector<Span> spans;
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        const std::optional<Entry> entry = currentEntry(info);
        if (!entry)
            return false;
        const std::optional<Span> span = spanOfCurrent(info, entry->name, *directory);
        if (!span)
            return false;
        Entry listed = *entry;
        listed.packedAt = span->end - info.compressed_size;
        if (!visit(listed))
            return false;
        spans.push_back(*span);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE)
        return refuse(Fault::Kind::NotAZip);
    // Entries that share bytes would each cost the reader the shared bytes again.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    const auto overlaps = [](const Span& before, const Span& after) { return before.end > after.start; };
    const auto overlapping = std::adjacent_find(spans.begin(), spans.end(), overlaps);
    return overlapping == spans.end() || refuse(Fault::Kind::Overlapping, nameAt(*std::next(overlapping)));
}

std::optional<ZipFile::Entry> ZipFile::currentEntry(unz_file_info64& info)
{
    unzFile zip = m_zip->getUnzFile();
    // A name's length is two bytes in the zip, so a name fits the buffer whole.
    if (m_name.isEmpty())
        m_name.resize(std::numeric_limits<quint16>::max());
    if (unzGetCurrentFileInfo64(zip, &info, m_name.data(), uLong(m_name.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
        refuse(Fault::Kind::NotAZip);
        return std::nullopt;
    }
    Entry entry;
    entry.name = nameOf(m_name.constData(), int(info.size_filename), quint16(info.flag));
    entry.size = info.uncompressed_size;
    entry.packedSize = info.compressed_size;
    entry.method = quint16(info.compression_method);
    entry.crc = quint32(info.crc);
    if (!hasNamesOfFileLength(entry.name)) {
        refuse(Fault::Kind::NameTooLong, entry.name);
        return std::nullopt;
    }
    return entry;
}

QString ZipFile::nameOf(const char* name, int length, quint16 flags) const
{
    // As the zip library itself names entries, but whole: a zero byte within a name stays in it.
    return flags & UNZ_ENCODING_UTF8 ? QString::fromUtf8(name, length)
                                     : m_zip->getFileNameCodec()->toUnicode(name, length);
}

bool ZipFile::hasFewExtraFields(quint64 directoryStart)
{
    QByteArray window;
    quint64 windowStart = 0;
    const auto bytesAt = [&](quint64 at, quint64 count) -> const char* {
        const auto holds = [&] { return at >= windowStart && at + count <= windowStart + quint64(window.size()); };
        if (!holds()) {
            window = m_blocks->bytesAt(qint64(at), std::max(qint64(count), kDirectoryWindowBytes));
            windowStart = at;
        }
        return holds() ? window.constData() + (at - windowStart) : nullptr;
    };
    quint64 at = directoryStart;
    for (quint64 number = 0; number < m_entryCount; ++number) {
        const char* record = bytesAt(at, kDirectoryRecordBytes);
        // A record that is no record the zip reader refuses as it comes to it.
        if (!record || littleEndian32(record) != kDirectoryRecordSignature)
            return true;
        const quint16 flags = littleEndian16(record + 8);
        const quint64 nameBytes = littleEndian16(record + 28);
        const quint64 extraBytes = littleEndian16(record + 30);
        const quint64 commentBytes = littleEndian16(record + 32);
        const char* fields = bytesAt(at + kDirectoryRecordBytes, nameBytes + extraBytes);
        if (!fields)
            return true;
        if (extraFieldCount(fields + nameBytes, extraBytes) > kMostExtraFields)
            return refuse(Fault::Kind::TooCostly, nameOf(fields, int(nameBytes), flags));
        at += kDirectoryRecordBytes + nameBytes + extraBytes + commentBytes;
    }
    return true;
}

QString ZipFile::nameAt(const Span& span)
{
    unz64_file_pos position{span.directoryOffset, span.number};
    unz_file_info64 info{};
    const bool found = unzGoToFilePos64(m_zip->getUnzFile(), &position) == UNZ_OK;
    const std::optional<Entry> entry = found ? currentEntry(info) : std::nullopt;
    return entry ? entry->name : QString();
}

std::optional<quint64> ZipFile::directoryStart() const
{
    // As the zip reader does: the last zip64 locator within reach of the end, when it names a zip64 end record, and
    // otherwise the last end record; the directory ends where that record begins.
    const qint64 tailStart = std::max<qint64>(0, m_blocks->size() - kEndRecordsReach);
    const QByteArray tail = m_blocks->bytesAt(tailStart, m_blocks->size() - tailStart);
    const auto lastRecord = [&](quint32 signature, qint64 bytes) -> const char* {
        const int at =
            tail.lastIndexOf(QByteArray::fromRawData("PK", 2) + char(signature >> 16) + char(signature >> 24));
        return at >= 0 && tail.size() - at >= bytes ? tail.constData() + at : nullptr;
    };
    quint64 endAt = 0;
    quint64 directoryBytes = 0;
    const char* locator = lastRecord(kZip64LocatorSignature, kZip64LocatorBytes);
    const QByteArray zip64End =
        locator ? m_blocks->bytesAt(qint64(littleEndian64(locator + 8)), kZip64EndBytes) : QByteArray();
    if (locator && littleEndian32(locator + 4) == 0 && littleEndian32(locator + 16) == 1
        && zip64End.size() == kZip64EndBytes && littleEndian32(zip64End.constData()) == kZip64EndSignature) {
        endAt = littleEndian64(locator + 8);
        directoryBytes = littleEndian64(zip64End.constData() + 40);
    } else if (const char* end = lastRecord(kEndSignature, kEndBytes)) {
        endAt = quint64(tailStart + (end - tail.constData()));
        directoryBytes = littleEndian32(end + 12);
    } else {
        return std::nullopt;
    }
    return directoryBytes <= endAt ? std::optional(endAt - directoryBytes) : std::nullopt;
}

std::optional<ZipFile::Span> ZipFile::spanOfCurrent(const unz_file_info64& info, const QString& name,
                                                    quint64 directoryStart)
{
    const auto refused = [&](Fault::Kind kind) {
        refuse(kind, name);
        return std::nullopt;
    };
    const auto method = quint16(info.compression_method);
    if ((info.flag & kEncryptionFlags) != 0)
        return refused(Fault::Kind::Encrypted);
    if (method != kStored && method != kDeflated)
        return refused(Fault::Kind::UnknownMethod);
    if (method == kStored && info.compressed_size != info.uncompressed_size)
        return refused(Fault::Kind::Damaged);
    if (info.compressed_size > mostPackedBytes(method, info.uncompressed_size))
        return refused(Fault::Kind::TooCostly);

    // Opened raw, the entry's local header is read as the reader reads it, and nothing is unpacked.
    unzFile zip = m_zip->getUnzFile();
    unz64_file_pos position{};
    if (unzGetFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile2(zip, nullptr, nullptr, 1) != UNZ_OK)
        return refused(Fault::Kind::Damaged);
    const quint64 packedAt = unzGetCurrentFileZStreamPos64(zip);
    const int localExtraBytes = unzGetLocalExtrafield(zip, nullptr, 0);
    unzCloseCurrentFile(zip);
    const quint64 nameBytes = info.size_filename;
    const quint64 headerBytes = kLocalHeaderBytes + nameBytes + quint64(std::max(localExtraBytes, 0));
    if (localExtraBytes < 0 || packedAt < headerBytes)
        return refused(Fault::Kind::Damaged);
    if (packedAt > directoryStart || info.compressed_size > directoryStart - packedAt)
        return refused(Fault::Kind::Overlapping);

    const Span span{packedAt - headerBytes, packedAt + info.compressed_size, position.pos_in_zip_directory,
                    position.num_of_file};
    // The zip reader has just read this header, which its block still holds.
    const QByteArray header = m_blocks->heldBytesAt(qint64(span.start), qint64(kLocalHeaderBytes + nameBytes));
    const char* local = header.constData();
    const bool agrees = quint64(header.size()) == kLocalHeaderBytes + nameBytes
                        && littleEndian32(local) == kLocalHeaderSignature && littleEndian16(local + 6) == info.flag
                        && littleEndian16(local + 8) == method && littleEndian16(local + 26) == nameBytes
                        && littleEndian16(local + 28) == quint16(localExtraBytes)
                        && std::memcmp(local + kLocalHeaderBytes, m_name.constData(), nameBytes) == 0;
    if (!agrees)
        return refused(Fault::Kind::Damaged);
    return span;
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
    QByteArray scratch;
    if (!into)
        scratch.resize(int(std::min(entry.size, kUnpackBlockBytes)));
    QByteArray packed(int(std::min(entry.packedSize, kPackedBlockBytes)), Qt::Uninitialized);
    Inflater inflater;
    if (entry.method == kDeflated && !inflater.isReady())
        throw std::bad_alloc();
    const quint64 mostBlocks = kBlocksBesides + entry.size / kUnpackedBytesPerBlock;
    quint64 blocks = 0;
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
        if (entry.method == kStored) {
            if (m_blocks->readAt(qint64(entry.packedAt + unpacked), out, qint64(room)) != qint64(room))
                return damaged();
            produced = room;
        } else {
            if (inflater.needsInput()) {
                const quint64 count = std::min(entry.packedSize - taken, kPackedBlockBytes);
                if (count == 0
                    || m_blocks->readAt(qint64(entry.packedAt + taken), packed.data(), qint64(count)) != qint64(count))
                    return damaged();
                inflater.give(packed.constData(), count);
                taken += count;
                takenSinceAsked += count;
            }
            const Inflater::Step step = inflater.step(out, room, produced);
            if (step == Inflater::Step::Failed
                || (step == Inflater::Step::StreamEnded && unpacked + produced < entry.size))
                return damaged();
            if (step == Inflater::Step::BlockEnded && ++blocks > mostBlocks)
                return refuse(Fault::Kind::TooCostly, entry.name);
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(out), uInt(produced));
        unpacked += produced;
        givenSinceAsked += produced;
    }
    return crc == entry.crc || damaged();
}

} // namespace platform
