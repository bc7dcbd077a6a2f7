/*
 * Reads a font file into a map of table views and writes such a map back as a file. Loading asks
 * for each part of the directory before looking at it, and checks every table's bounds. Writing
 * first leaves room for the directory, then fills in its records as the tables are appended, and
 * last of all sets the checksum that covers the whole file.
 */
#include "font_kit/font_factory.h"

#include <algorithm>
#include <string>

namespace ztfont {
namespace {

constexpr Tag kCollection = MakeTag("ttcf");
constexpr size_t kCollectionFirstFont = 12;
constexpr uint32_t kTrueTypeVersion = 0x00010000;
constexpr size_t kTableCountField = 4;
constexpr size_t kDirectoryHeaderSize = 12;
constexpr size_t kRecordSize = 16;
constexpr size_t kTableAlignment = 4;
constexpr uint32_t kWholeFileChecksum = 0xB1B0AFBA;

enum RecordField : size_t { RecordTag = 0, RecordChecksum = 4, RecordOffset = 8, RecordLength = 12 };

bool IsFontVersion(uint32_t version)
{
    return version == kTrueTypeVersion || version == MakeTag("true") || version == MakeTag("OTTO");
}

// The sum of the big-endian words, wrapping at 32 bits.
uint32_t Checksum(ReadableFontData padded)
{
    // The data is padded to whole words.
    const std::string_view bytes = padded.Bytes();
    uint32_t sum = 0;
    for (size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        const auto* word = reinterpret_cast<const uint8_t*>(bytes.data() + offset);
        sum += uint32_t{word[0]} << 24 | uint32_t{word[1]} << 16 | uint32_t{word[2]} << 8 | word[3];
    }
    return sum;
}

} // namespace

Font FontFactory::LoadFont(ReadableFontData file, const PieceReader& read)
{
    // The length is cut to what there is, so a short file fails at the bounds check of the read
    // that follows. Without `read` the bytes must be in memory already.
    const auto readHead = [&](ReadableFontData data, size_t length) {
        if (read)
            read(data.Slice(0, std::min(length, data.Length())));
    };
    // Sixteen bytes reach to the end of a collection's first font offset, at 12 to 15.
    readHead(file, kCollectionFirstFont + 4);
    const ReadableFontData directory =
        file.Slice(file.ReadULong(0) == kCollection ? file.ReadULong(kCollectionFirstFont) : 0);
    readHead(directory, kDirectoryHeaderSize);
    if (!IsFontVersion(directory.ReadULong(0)))
        throw FontError("not a font");
    // The table count lies in the header, so the header has to be read before the size of the
    // records is known.
    readHead(directory, kDirectoryHeaderSize + directory.ReadUShort(kTableCountField) * kRecordSize);

    Font::TableMap tables;
    size_t totalLength = 0;
    for (size_t i = 0; i < directory.ReadUShort(kTableCountField); ++i) {
        const ReadableFontData record = directory.Slice(kDirectoryHeaderSize + i * kRecordSize, kRecordSize);
        // Offsets count from the start of the file, also for a font inside a collection, hence
        // `file` and not `directory`.
        const ReadableFontData table = file.Slice(record.ReadULong(RecordOffset), record.ReadULong(RecordLength));
        tables.emplace(record.ReadULong(RecordTag), table);
        totalLength += table.Length();
    }
    // Tables that overlap would be written one by one, and a small file could fill the memory.
    if (totalLength > file.Length())
        throw FontError("the tables overlap");
    return {directory.ReadULong(0), std::move(tables)};
}

WritableFontData FontFactory::SerializeFont(const Font& font)
{
    // Without this check the adjustment could be written past the header table's end, over its
    // padding or the next table.
    if (!font.RequireTable(tag::kHead).Holds(field::kHeadChecksumAdjustment, 4))
        throw FontError("the font header is cut");

    const Font::TableMap& tables = font.GetTableMap();
    WritableFontData file;
    size_t fileLength = kDirectoryHeaderSize + tables.size() * kRecordSize;
    for (const auto& entry : tables)
        fileLength += (entry.second.Length() + kTableAlignment - 1) / kTableAlignment * kTableAlignment;
    file.Reserve(fileLength);
    file.AppendULong(font.GetVersion());
    file.AppendUShort(tables.size());
    AppendSearchFields(file, tables.size(), kRecordSize);
    // Blank records for now: offsets and checksums are known only once the tables are appended.
    file.AppendBytes(std::string(tables.size() * kRecordSize, '\0'));

    size_t record = kDirectoryHeaderSize;
    size_t adjustment = 0;
    // The padded tables follow one another, so the file's sum is that of its directory and theirs.
    uint32_t tablesChecksum = 0;
    // The map yields the tags in ascending order, as a search through the directory needs.
    for (const auto& [tag, table] : tables) {
        const size_t offset = file.Length();
        file.AppendBytes(table.Bytes());
        file.PadTo(kTableAlignment);
        if (tag == tag::kHead) {
            adjustment = offset + field::kHeadChecksumAdjustment;
            // The field counts as zero in the checksums, so the source font's old value has to go
            // before the sum is taken.
            file.WriteULong(adjustment, 0);
        }
        const uint32_t checksum = Checksum(file.View().Slice(offset));
        tablesChecksum += checksum;
        file.WriteULong(record + RecordTag, tag);
        file.WriteULong(record + RecordChecksum, checksum);
        file.WriteULong(record + RecordOffset, offset);
        // The length without the padding, though the checksum was taken over both.
        file.WriteULong(record + RecordLength, table.Length());
        record += kRecordSize;
    }
    // By now `record` is at the end of the directory, whose 12 + 16 * n bytes are whole words.
    const uint32_t directoryChecksum = Checksum(file.View().Slice(0, record));
    // Unsigned wrapping makes the finished file's words add up to the constant.
    file.WriteULong(adjustment, kWholeFileChecksum - directoryChecksum - tablesChecksum);
    return file;
}

// The search range covers the largest power of two that fits the entry count. Ten entries of 16
// bytes give a selector of 3, a range of 16 * 8 = 128 and a rest of 160 - 128 = 32.
void AppendSearchFields(WritableFontData& data, size_t entryCount, size_t entrySize)
{
    size_t entrySelector = 0;
    while (size_t{2} << entrySelector <= entryCount)
        ++entrySelector;
    const size_t searchRange = entrySize << entrySelector;
    data.AppendUShort(searchRange);
    data.AppendUShort(entrySelector);
    data.AppendUShort(entryCount * entrySize - searchRange);
}

} // namespace ztfont
