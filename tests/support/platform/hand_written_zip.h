#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace test_support {

/// A zip written record by record, as a hostile writer would: it states the sizes and counts that it is given, which no
/// zip library would write.
class HandWrittenZip
{
public:
    struct Entry
    {
        QString name;
        /// As the entry lies in the zip.
        QByteArray bytes;
        bool deflated = false;
        /// Unpacked, as the zip states it; as the bytes unpack where it is not given.
        std::optional<quint64> statedSize;
        /// Packed, as the zip states it; as the bytes lie where it is not given.
        std::optional<quint64> statedPackedSize;
        /// Stated in place of the method that the bytes are packed with.
        std::optional<quint16> statedMethod;
        /// Flags of both headers besides the one for names in UTF-8, and the local header's where they differ.
        quint16 flags = 0;
        std::optional<quint16> localFlags;
        /// The local header's name, where it differs.
        std::optional<QString> localName;
        quint32 crc = 0;
        QByteArray comment;
        /// Extra fields of the directory's record, after the zip64 one where the entry needs it.
        QByteArray directoryExtra;
        /// The directory's record states its sizes and its local header's offset in a zip64 field after
        /// `directoryExtra`, whatever they are.
        bool sizesInZip64Field = false;
        /// An entry without one is only listed, as it costs a reader who lists the zip only its directory's bytes.
        bool withLocalHeader = true;
        /// The index of an earlier entry whose local header and bytes the directory lists for this one too, which then
        /// has none of its own.
        std::optional<int> sharesBytesOf;
    };

    static constexpr quint16 kEncrypted = 0x0001;

    /// An entry of these bytes as they are.
    static Entry stored(const QString& name, const QByteArray& bytes);
    /// An entry that unpacks to these bytes.
    static Entry deflated(const QString& name, const QByteArray& bytes);

    /// An entry that unpacks to these bytes, deflated after `emptyBlocks` empty blocks of their own code tables, each
    /// of which makes an inflater build its tables, and one empty stored block.
    static Entry deflatedAfterEmptyBlocks(const QString& name, const QByteArray& bytes, qint64 emptyBlocks);
    /// An entry that unpacks to these bytes, deflated after as many empty blocks as fill the packed bytes that an entry
    /// of their size can take: its size and an eighth, and a kilobyte.
    static Entry deflatedAfterMostEmptyBlocks(const QString& name, const QByteArray& bytes);

    /// Pages whose pictures all list one deflated stream of `emptyBlocks` empty blocks and a last one of a byte, which
    /// each picture states it unpacks to: a listing that states a byte a slide, and whose every slide costs a reader
    /// the whole stream.
    static HandWrittenZip sharingOneStream(int pictures, int emptyBlocks);

    void add(const Entry& entry) { m_entries.append(entry); }
    /// The count that the end records state, in place of the number of entries.
    void stateCount(quint64 count) { m_statedCount = count; }
    /// Zip64 end records, which a count of 65,535 or more takes anyway.
    void useZip64() { m_zip64 = true; }

    QByteArray bytes() const;

private:
    QList<Entry> m_entries;
    std::optional<quint64> m_statedCount;
    bool m_zip64 = false;
};

} // namespace test_support
