#include "font_kit/subset.h"

#include "font_kit/font_factory.h"
#include "font_kit/font_file.h"
#include "font_kit/subsetting/glyph_coverage.h"
#include "font_kit/subsetting/subsetter.h"
#include "font_kit/tables/cmap_table_builder.h"
#include "font_kit/tables/glyph_table.h"
#include "font_kit/tables/horizontal_metrics_table.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

/// The font with the tables that a subset keeps, but its outlines, which are read glyph by glyph.
Font readFont(FontFile& file)
{
    Font font = FontFactory::LoadFont(file.Data(), [&](ReadableFontData piece) { file.Read(piece); });
    for (const auto& [tag, table] : font.GetTableMap()) {
        if (tag != tag::kGlyf
            && std::find(std::begin(kKeptTables), std::end(kKeptTables), tag) != std::end(kKeptTables))
            file.Read(table);
    }
    return font;
}

/// A font that cannot be cut down is written whole, but only a sound one: its outlines and metrics must lie where its
/// tables say. Throws FontError otherwise.
WritableFontData wholeFont(const Font& font, const HorizontalMetricsTable& metrics, FontFile& file)
{
    file.ReadAll();
    if (GlyphTable::IsIn(font))
        GlyphTable{font};
    if (const int glyphCount = font.RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs); glyphCount > 0)
        metrics.GetMetric(glyphCount - 1);
    return FontFactory::SerializeFont(font);
}

WritableFontData serializeSubset(const Font& font, const std::u32string& characters, FontFile& file)
{
    // Whole or cut down, a font without advance widths would be written without them.
    const HorizontalMetricsTable metrics(font);
    // The subset's outlines are those that its coverage looks at.
    std::vector<int> glyphs =
        util::getGlyphCoverage(font, characters, [&](ReadableFontData outline) { file.Read(outline); });
    if (glyphs.empty())
        return wholeFont(font, metrics, file);

    Subsetter subsetter(font);
    subsetter.SetCMaps({{CMapTable::kWindowsPlatform, CMapTable::kWindowsBmpEncoding}}, 1);
    subsetter.SetGlyphs(std::move(glyphs));
    subsetter.SetRemoveTables(tablesToRemove(font));
    try {
        const Font::Builder builder = subsetter.Subset();
        return FontFactory::SerializeFont(builder.Build());
    } catch (const CMapOverflow&) {
        return wholeFont(font, metrics, file);
    }
}

/// Puts `temporary` in the place of `destination` in one step. A file in that place is swapped out and removed rather
/// than renamed over: ext4 writes a file out to the disk before a rename lets it replace another, which costs more than
/// the subsetting.
bool replace(const std::string& temporary, const std::string& destination)
{
    struct stat status = {};
    if (lstat(destination.c_str(), &status) == 0 && S_ISREG(status.st_mode)
        && renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(temporary.c_str());
        return true;
    }
    return rename(temporary.c_str(), destination.c_str()) == 0;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes.remove_prefix(count);
    }
    return true;
}

/// Replaces the file at once, as QSaveFile does, but without syncing it to the disk: a subset is made again from its
/// font whenever it is needed, and the sync would cost more than the subsetting. Written without Qt's temporary file,
/// whose name and link cost 4 % of a subset.
bool writeFile(const std::string& path, std::string_view bytes)
{
    // A temporary file is its owner's alone, as the subset stays.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, bytes);
    if (close(descriptor) == 0 && written && replace(temporary, path))
        return true;
    unlink(temporary.c_str());
    return false;
}

} // namespace

SubsetResult subset(const QString& sourcePath, const QString& characters, const QString& destinationPath)
{
    if (!QFile::exists(sourcePath))
        return SubsetResult::SourceMissing;
    try {
        FontFile file(QFile::encodeName(sourcePath).toStdString());
        const Font font = readFont(file);
        const WritableFontData result = serializeSubset(font, characters.toStdU32String(), file);
        return writeFile(QFile::encodeName(destinationPath).toStdString(), result.View().Bytes())
                   ? SubsetResult::Written
                   : SubsetResult::WriteFailed;
    } catch (const FontFile::ReadError&) {
        return SubsetResult::SourceUnreadable;
    } catch (const FontError&) {
        return SubsetResult::NotAFont;
    }
}

} // namespace ztfont_plus
