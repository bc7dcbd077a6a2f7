#include "font_kit/subset.h"

#include "font_kit/font_factory.h"
#include "font_kit/subsetting/glyph_coverage.h"
#include "font_kit/subsetting/subsetter.h"
#include "font_kit/tables/cmap_table_builder.h"

#include <QFile>
#include <QSaveFile>

using namespace ztfont;

namespace ztfont_plus {
namespace {

// A signature no longer holds, and the others refer to glyph ids and are not rebuilt.
constexpr Tag kRemovedTables[] = {MakeTag("DSIG"), MakeTag("GDEF"), MakeTag("GPOS"), MakeTag("GSUB"),
                                  MakeTag("kern"), MakeTag("hdmx"), MakeTag("vhea"), MakeTag("vmtx"),
                                  MakeTag("VDMX"), MakeTag("LTSH"), MakeTag("mort"), MakeTag("morx")};

WritableFontData serializeSubset(const Font& font, const std::u32string& characters)
{
    std::vector<int> glyphs = util::getGlyphCoverage(font, characters);
    if (glyphs.empty())
        return FontFactory::SerializeFont(font);

    Subsetter subsetter(font);
    subsetter.SetCMaps({{CMapTable::kWindowsPlatform, CMapTable::kWindowsBmpEncoding}}, 1);
    subsetter.SetGlyphs(std::move(glyphs));
    subsetter.SetRemoveTables({std::begin(kRemovedTables), std::end(kRemovedTables)});
    try {
        const Font::Builder builder = subsetter.Subset();
        return FontFactory::SerializeFont(builder.Build());
    } catch (const CMapOverflow&) {
        return FontFactory::SerializeFont(font);
    }
}

bool writeFile(const QString& path, std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit();
}

} // namespace

SubsetResult subset(const QString& sourcePath, const QString& characters, const QString& destinationPath)
{
    QFile source(sourcePath);
    if (!source.exists())
        return SubsetResult::SourceMissing;
    if (!source.open(QIODevice::ReadOnly))
        return SubsetResult::SourceUnreadable;
    const QByteArray bytes = source.readAll();

    try {
        const Font font = FontFactory::LoadFont(ReadableFontData(bytes.constData(), bytes.size()));
        const WritableFontData result = serializeSubset(font, characters.toStdU32String());
        return writeFile(destinationPath, result.View().Bytes()) ? SubsetResult::Written : SubsetResult::WriteFailed;
    } catch (const FontError&) {
        return SubsetResult::NotAFont;
    }
}

} // namespace ztfont_plus
