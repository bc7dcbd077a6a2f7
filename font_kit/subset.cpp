#include "font_kit/subset.h"

#include "font_kit/font_factory.h"
#include "font_kit/subsetting/glyph_coverage.h"
#include "font_kit/subsetting/subsetter.h"
#include "font_kit/tables/cmap_table_builder.h"
#include "font_kit/tables/glyph_table.h"
#include "font_kit/tables/horizontal_metrics_table.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

using namespace ztfont;

namespace ztfont_plus {
namespace {

// The tables that a subset keeps. The subsetter rebuilds the outlines, metrics, glyph names and character map; the
// others are copied as they are, and none of them names a glyph by its number. Every other table (signatures, layout,
// bitmaps, math, vertical metrics, colour, variations...) would name glyphs by their old numbers, and is left out.
constexpr Tag kKeptTables[] = {tag::kCmap,      tag::kGlyf,      tag::kLoca,      tag::kHmtx,      tag::kPost,
                               tag::kHead,      tag::kHhea,      tag::kMaxp,      MakeTag("OS/2"), tag::kName,
                               MakeTag("cvt "), MakeTag("fpgm"), MakeTag("prep"), MakeTag("gasp")};

std::set<Tag> tablesToRemove(const Font& font)
{
    std::set<Tag> removed;
    for (const auto& entry : font.GetTableMap()) {
        if (std::find(std::begin(kKeptTables), std::end(kKeptTables), entry.first) == std::end(kKeptTables))
            removed.insert(entry.first);
    }
    return removed;
}

/// A font that cannot be cut down is written whole, but only a sound one: its outlines and metrics must lie where its
/// tables say. Throws FontError otherwise.
WritableFontData wholeFont(const Font& font, const HorizontalMetricsTable& metrics)
{
    if (GlyphTable::IsIn(font))
        GlyphTable{font};
    if (const int glyphCount = font.RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs); glyphCount > 0)
        metrics.GetMetric(glyphCount - 1);
    return FontFactory::SerializeFont(font);
}

WritableFontData serializeSubset(const Font& font, const std::u32string& characters)
{
    // Whole or cut down, a font without advance widths would be written without them.
    const HorizontalMetricsTable metrics(font);
    std::vector<int> glyphs = util::getGlyphCoverage(font, characters);
    if (glyphs.empty())
        return wholeFont(font, metrics);

    Subsetter subsetter(font);
    subsetter.SetCMaps({{CMapTable::kWindowsPlatform, CMapTable::kWindowsBmpEncoding}}, 1);
    subsetter.SetGlyphs(std::move(glyphs));
    subsetter.SetRemoveTables(tablesToRemove(font));
    try {
        const Font::Builder builder = subsetter.Subset();
        return FontFactory::SerializeFont(builder.Build());
    } catch (const CMapOverflow&) {
        return wholeFont(font, metrics);
    }
}

/// Replaces the file at once, as QSaveFile does, but without syncing it to the disk: a subset is made again from its
/// font whenever it is needed, and the sync would cost more than the subsetting.
bool writeFile(const QString& path, std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes.data(), size) != size || !file.flush())
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    file.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(), QFile::encodeName(path).toStdString(),
                            error);
    if (error)
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace

SubsetResult subset(const QString& sourcePath, const QString& characters, const QString& destinationPath)
{
    QFile source(sourcePath);
    if (!source.exists())
        return SubsetResult::SourceMissing;
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return SubsetResult::SourceUnreadable;
    // Read, not mapped: a mapped file that another process cuts short stops this one with SIGBUS. A file that changes
    // while it is read comes out short, or as bytes that the font checks refuse.
    const qint64 size = source.size();
    // Not zeroed first: every byte is read over.
    const std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(std::max<qint64>(size, 0))]);
    if (size < 0 || source.read(bytes.get(), size) != size)
        return SubsetResult::SourceUnreadable;
    source.close();

    try {
        const Font font = FontFactory::LoadFont({bytes.get(), static_cast<size_t>(size)});
        const WritableFontData result = serializeSubset(font, characters.toStdU32String());
        return writeFile(destinationPath, result.View().Bytes()) ? SubsetResult::Written : SubsetResult::WriteFailed;
    } catch (const FontError&) {
        return SubsetResult::NotAFont;
    }
}

} // namespace ztfont_plus
