#include "tests/support/platform/hand_written_zip.h"

#include <quazip/quacrc32.h>

#include <QDataStream>

namespace test_support {
namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDirectoryHeader = 0x02014b50;
constexpr quint32 kEnd = 0x06054b50;
constexpr quint32 kZip64End = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
constexpr quint16 kZip64Field = 0x0001;
constexpr quint16 kVersion = 45;
constexpr quint16 kDeflate = 8;
constexpr quint16 kUtf8Names = 0x0800;
constexpr quint32 kOver32 = 0xffffffff;
constexpr quint16 kOver16 = 0xffff;
// A zip64 end record's size, counted after its size field.
constexpr quint64 kZip64EndSize = 44;

/// Little-endian numbers, as a zip holds them.
class Writer
{
public:
    Writer()
        : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }

    template <typename Number>
    Writer& operator<<(Number number)
    {
        m_stream << number;
        return *this;
    }
    Writer& operator<<(const QByteArray& bytes)
    {
        m_stream.writeRawData(bytes.constData(), bytes.size());
        return *this;
    }
    quint64 size() const { return quint64(m_bytes.size()); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

/// A deflate stream's bits, from the lowest of each byte.
class Bits
{
public:
    void put(quint32 value, int count)
    {
        m_held |= quint64(value) << m_count;
        for (m_count += count; m_count >= 8; m_count -= 8, m_held >>= 8)
            m_bytes.append(char(m_held & 0xff));
    }
    /// Up to the next byte, as a stored block's head is.
    void align()
    {
        if (m_count > 0)
            put(0, 8 - m_count);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    quint64 m_held = 0;
    int m_count = 0;
};

// An empty block of its own code tables: no literal but the block's end, in 90 bits.
constexpr int kEmptyBlockBits = 90;

void putEmptyBlock(Bits& bits)
{
    bits.put(0, 1);  // not the last
    bits.put(2, 2);  // its own tables
    bits.put(0, 5);  // 257 lengths of literals and lengths
    bits.put(0, 5);  // one of distances
    bits.put(14, 4); // 18 lengths of the code of lengths, in their order: only those of 18 and of 1 are 1
    constexpr int kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int length : kOrder)
        bits.put(length == 18 || length == 1 ? 1 : 0, 3);
    // Of the code of lengths, 0 stands for a length of 1 and 1 for a run of zeros: 138 and 118 zeros for the bytes,
    // a length of 1 for the block's end and one for the only distance.
    bits.put(1, 1);
    bits.put(127, 7);
    bits.put(1, 1);
    bits.put(107, 7);
    bits.put(0, 1);
    bits.put(0, 1);
    bits.put(0, 1); // the block's end
}

/// The entry with `emptyBlocks` empty blocks of their own tables, and an empty stored one, before its deflated bytes.
HandWrittenZip::Entry afterEmptyBlocks(HandWrittenZip::Entry entry, qint64 emptyBlocks)
{
    Bits bits;
    for (qint64 block = 0; block < emptyBlocks; ++block)
        putEmptyBlock(bits);
    // An empty stored block, which takes the stream to a whole byte.
    bits.put(0, 3);
    bits.align();
    bits.put(0, 16);
    bits.put(0xffff, 16);
    entry.bytes.prepend(bits.bytes());
    return entry;
}

/// The most packed bytes that a zip reader takes of a deflated entry of that size.
quint64 mostPackedBytes(quint64 size)
{
    return size + size / 8 + 1024;
}

quint64 sizeOf(const HandWrittenZip::Entry& entry)
{
    return entry.statedSize.value_or(quint64(entry.bytes.size()));
}

quint64 packedSizeOf(const HandWrittenZip::Entry& entry)
{
    return entry.statedPackedSize.value_or(quint64(entry.bytes.size()));
}

quint16 methodOf(const HandWrittenZip::Entry& entry)
{
    return entry.statedMethod.value_or(entry.deflated ? kDeflate : 0);
}

/// The sizes, and the offset of a directory's record, that do not fit their 32-bit fields.
QByteArray zip64Field(quint64 size, quint64 packed, std::optional<quint64> offset, bool always = false)
{
    Writer field;
    if (size >= kOver32 || always)
        field << size;
    if (packed >= kOver32 || always)
        field << packed;
    if (offset && (*offset >= kOver32 || always))
        field << *offset;
    if (field.size() == 0)
        return {};
    Writer extra;
    extra << kZip64Field << quint16(field.size()) << field.bytes();
    return extra.bytes();
}

quint32 fitted(quint64 number)
{
    return number >= kOver32 ? kOver32 : quint32(number);
}

} // namespace

HandWrittenZip::Entry HandWrittenZip::stored(const QString& name, const QByteArray& bytes)
{
    Entry entry;
    entry.name = name;
    entry.bytes = bytes;
    entry.crc = QuaCrc32().calculate(bytes);
    return entry;
}

HandWrittenZip::Entry HandWrittenZip::deflated(const QString& name, const QByteArray& bytes)
{
    // qCompress() answers the length and a zlib stream: a two-byte head, the deflated bytes and a four-byte sum.
    const QByteArray compressed = qCompress(bytes, 9);
    constexpr int kHead = 4 + 2;
    constexpr int kSum = 4;
    Entry entry;
    entry.name = name;
    entry.bytes = compressed.mid(kHead, compressed.size() - kHead - kSum);
    entry.deflated = true;
    entry.statedSize = quint64(bytes.size());
    entry.crc = QuaCrc32().calculate(bytes);
    return entry;
}

HandWrittenZip::Entry HandWrittenZip::deflatedAfterEmptyBlocks(const QString& name, const QByteArray& bytes,
                                                               qint64 emptyBlocks)
{
    return afterEmptyBlocks(deflated(name, bytes), emptyBlocks);
}

HandWrittenZip::Entry HandWrittenZip::deflatedAfterMostEmptyBlocks(const QString& name, const QByteArray& bytes)
{
    constexpr int kStoredBlockBits = 3 + 7 + 32;
    Entry entry = deflated(name, bytes);
    const quint64 room = mostPackedBytes(quint64(bytes.size())) - quint64(entry.bytes.size());
    return afterEmptyBlocks(std::move(entry), qint64((room * 8 - kStoredBlockBits) / kEmptyBlockBits));
}

HandWrittenZip HandWrittenZip::sharingOneStream(int pictures, int emptyBlocks)
{
    // A stored block that is not the last and holds nothing: its head's three bits padded to a byte, a length of 0 and
    // its complement. The last block stores one byte.
    const QByteArray emptyBlock("\x00\x00\x00\xff\xff", 5);
    const QByteArray lastBlock("\x01\x01\x00\xfe\xff"
                               "x",
                               6);
    // Names of one length, which the reader compares with the local header's.
    const auto nameOf = [](int picture) { return QString("data/%1.png").arg(picture, 5, 10, QChar('0')); };
    Entry shared = stored(nameOf(1), emptyBlock.repeated(emptyBlocks) + lastBlock);
    shared.deflated = true;
    shared.statedSize = 1;
    shared.crc = QuaCrc32().calculate("x");
    HandWrittenZip zip;
    zip.add(stored("index.html", "<html></html>"));
    zip.add(shared);
    for (int picture = 2; picture <= pictures; ++picture) {
        Entry listed = shared;
        listed.name = nameOf(picture);
        listed.sharesBytesOf = 1;
        zip.add(listed);
    }
    return zip;
}

QByteArray HandWrittenZip::bytes() const
{
    Writer zip;
    QList<quint64> offsets;
    for (const Entry& entry : m_entries) {
        offsets.append(entry.sharesBytesOf ? offsets[*entry.sharesBytesOf] : zip.size());
        if (!entry.withLocalHeader || entry.sharesBytesOf)
            continue;
        const QByteArray name = entry.localName.value_or(entry.name).toUtf8();
        const QByteArray extra = zip64Field(sizeOf(entry), packedSizeOf(entry), std::nullopt);
        zip << kLocalHeader << kVersion << quint16(kUtf8Names | entry.localFlags.value_or(entry.flags))
            << methodOf(entry) << quint32(0) << entry.crc << fitted(packedSizeOf(entry)) << fitted(sizeOf(entry))
            << quint16(name.size()) << quint16(extra.size()) << name << extra << entry.bytes;
    }

    const quint64 directoryStart = zip.size();
    for (int index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        const QByteArray name = entry.name.toUtf8();
        const quint64 packed = packedSizeOf(entry);
        const bool inZip64 = entry.sizesInZip64Field;
        const QByteArray extra = inZip64
                                     ? entry.directoryExtra + zip64Field(sizeOf(entry), packed, offsets[index], true)
                                     : zip64Field(sizeOf(entry), packed, offsets[index]) + entry.directoryExtra;
        const auto stated = [&](quint64 number) { return inZip64 ? kOver32 : fitted(number); };
        zip << kDirectoryHeader << kVersion << kVersion << quint16(kUtf8Names | entry.flags) << methodOf(entry)
            << quint32(0) << entry.crc << stated(packed) << stated(sizeOf(entry)) << quint16(name.size())
            << quint16(extra.size()) << quint16(entry.comment.size()) << quint16(0) << quint16(0) << quint32(0)
            << stated(offsets[index]) << name << extra << entry.comment;
    }
    const quint64 directorySize = zip.size() - directoryStart;

    const quint64 count = m_statedCount.value_or(quint64(m_entries.size()));
    if (m_zip64 || count >= kOver16 || directoryStart >= kOver32) {
        const quint64 zip64End = zip.size();
        zip << kZip64End << kZip64EndSize << kVersion << kVersion << quint32(0) << quint32(0) << count << count
            << directorySize << directoryStart;
        zip << kZip64Locator << quint32(0) << zip64End << quint32(1);
    }
    const quint16 shortCount = count >= kOver16 ? kOver16 : quint16(count);
    zip << kEnd << quint16(0) << quint16(0) << shortCount << shortCount << fitted(directorySize)
        << fitted(directoryStart) << quint16(0);
    return zip.bytes();
}

} // namespace test_support
