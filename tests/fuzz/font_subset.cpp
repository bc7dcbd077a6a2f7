// A font file, as the packaging cuts it down to the characters that a course shows. What is written must read again
// as a font whose outlines and metrics can be walked, and cutting that down again keeps every glyph it has.

#include "font_kit/font_factory.h"
#include "font_kit/subset.h"
#include "font_kit/tables/glyph_table.h"
#include "font_kit/tables/horizontal_metrics_table.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kCharacters = QStringLiteral("Hello, world! 0123 (\u00e9\u00df\u00c0) \u2014 \u4f60\u597d\uff01");

/// The glyph count of the font in `path`, after walking every glyph's outline and metrics; -1 if it is no font.
int walkedGlyphCount(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "a written subset cannot be opened");
    const QByteArray bytes = file.readAll();
    try {
        const ztfont::Font font =
            ztfont::FontFactory::LoadFont(ztfont::ReadableFontData(bytes.constData(), bytes.size()));
        const int count = font.RequireTable(ztfont::tag::kMaxp).ReadUShort(ztfont::field::kMaxpNumGlyphs);
        if (ztfont::GlyphTable::IsIn(font)) {
            const ztfont::GlyphTable glyphs(font);
            const ztfont::HorizontalMetricsTable metrics(font);
            for (int glyph = 0; glyph < count; ++glyph) {
                glyphs.GetGlyph(glyph);
                metrics.GetMetric(glyph);
            }
        }
        return count;
    } catch (const ztfont::FontError&) {
        return -1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A folder of its own each time: the test run gives every test a home of its own and removes it afterwards.
    const QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), "no folder for the fonts");
    const QString source = folder.filePath("source.ttf");
    const QString first = folder.filePath("first.ttf");
    const QString second = folder.filePath("second.ttf");
    QFile file(source);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the source font cannot be written");
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "short write");
    file.close();

    using ztfont_plus::SubsetResult;
    const SubsetResult result = ztfont_plus::subset(source, kCharacters, first);
    FUZZ_CHECK(result == SubsetResult::Written || result == SubsetResult::NotAFont, "a readable source was not cut");
    if (result != SubsetResult::Written) {
        FUZZ_CHECK(!QFile::exists(first), "a refused font left a file");
        return 0;
    }
    const int kept = walkedGlyphCount(first);
    FUZZ_CHECK(kept >= 0, "the written subset does not read as a font");
    FUZZ_CHECK(ztfont_plus::subset(first, kCharacters, second) == SubsetResult::Written,
               "a subset cannot be cut again");
    FUZZ_CHECK(walkedGlyphCount(second) == kept, "cutting a subset again changed its glyph count");
    return 0;
}
