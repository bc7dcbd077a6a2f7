/*
 * Gives a font new names by building its name table afresh. The legal and version texts are copied
 * out of the old table, the new names are added to them, and the result takes the old table's
 * place in a copy of the font's table map. The other tables stay views into the caller's bytes
 * until the font is serialised.
 */
#include "font_kit/catalogue/font_renaming.h"

#include "font_kit/font_factory.h"

using namespace ztfont;

namespace font_catalogue {
namespace {

enum NameId {
    Copyright = 0,
    Family = 1,
    Style = 2,
    UniqueId = 3,
    FullName = 4,
    Version = 5,
    PostScriptName = 6,
    Licence = 13,
    LicenceUrl = 14,
};
constexpr int kWindowsPlatform = 3;
constexpr int kUnicodeEncoding = 1;
constexpr int kEnglish = 0x409;
constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;

using Names = std::map<int, WritableFontData>;

// Of several matching records with one id the first stays, as emplace never overwrites. The texts
// are copied as they are, still in big-endian form.
Names keptNames(ReadableFontData table)
{
    const ReadableFontData strings = table.Slice(table.ReadUShort(4));
    Names names;
    for (size_t i = 0; i < table.ReadUShort(2); ++i) {
        const ReadableFontData record = table.Slice(kHeaderSize + i * kRecordSize, kRecordSize);
        const int id = record.ReadUShort(6);
        const bool isKept = id == Copyright || id == Version || id == Licence || id == LicenceUrl;
        if (isKept && record.ReadUShort(0) == kWindowsPlatform && record.ReadUShort(4) == kEnglish)
            names.emplace(id, strings.Slice(record.ReadUShort(10), record.ReadUShort(8)));
    }
    return names;
}

WritableFontData toUtf16(const QString& text)
{
    WritableFontData data;
    for (const QChar character : text)
        data.AppendUShort(character.unicode());
    return data;
}

// The map runs through its ids in ascending order, which the format asks of records that are
// otherwise alike. With five names the strings start at 6 + 5 * 12 = 66.
WritableFontData nameTable(const Names& names)
{
    WritableFontData table;
    WritableFontData strings;
    table.AppendUShort(0); // format
    table.AppendUShort(names.size());
    table.AppendUShort(kHeaderSize + names.size() * kRecordSize);
    for (const auto& [id, text] : names) {
        for (const int key : {kWindowsPlatform, kUnicodeEncoding, kEnglish, id})
            table.AppendUShort(key);
        table.AppendUShort(text.Length());
        // The string's offset within the string area, so it is taken before the string is
        // appended.
        table.AppendUShort(strings.Length());
        strings.AppendBytes(text.View().Bytes());
    }
    table.AppendBytes(strings.View().Bytes());
    return table;
}

} // namespace

QByteArray renameFont(const QByteArray& file, const QString& family)
{
    const Font font = FontFactory::LoadFont(ReadableFontData(file.constData(), file.size()));
    Names names = keptNames(font.RequireTable(tag::kName));
    for (const NameId id : {Family, UniqueId, FullName})
        names[id] = toUtf16(family);
    names[Style] = toUtf16("Regular");
    // A PostScript name may hold no spaces: "Some Font" becomes "SomeFont".
    names[PostScriptName] = toUtf16(QString(family).remove(' '));

    const WritableFontData table = nameTable(names);
    Font::TableMap tables = font.GetTableMap();
    // This is a view, so `table` has to live until the font is serialised.
    tables[tag::kName] = table.View();
    const WritableFontData renamed = FontFactory::SerializeFont({font.GetVersion(), tables});
    return {renamed.View().Bytes().data(), static_cast<int>(renamed.Length())};
}

} // namespace font_catalogue
