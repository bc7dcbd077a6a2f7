/*
 * Subsets installed fonts, and copies altered in memory, and checks the written files by drawing
 * them with Qt, reading their tables and running external checkers. The helpers pass everything
 * through the scratch folder: subsetBytes() writes in.ttf and subsets it into out.ttf, subsetOf()
 * also expects success and returns the bytes, and withTable() builds variants of a font. The later
 * tests cover what is written whole, what is refused, how the target is replaced and how damaged
 * or changing sources end. The last one tests the renumbering of composite glyphs alone.
 */
#include "font_kit/font_factory.h"
#include "font_kit/subset.h"
#include "font_kit/subsetting/glyph_coverage.h"
#include "font_kit/subsetting/glyph_renumberer.h"
#include "font_kit/tables/postscript_table.h"
#include "tests/support/command.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

#include <atomic>
#include <fstream>
#include <random>
#include <set>
#include <thread>

using namespace test_support;
using namespace ztfont;
using ztfont_plus::SubsetResult;

namespace {

// The tests read these files from the system's font folders, so they need the fonts installed.
// kPostScriptOutlines serves just the test of fonts that are written whole.
constexpr char kLatin[] = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
constexpr char kLatinWithGroups[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kChineseCollection[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char kPostScriptOutlines[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr char kWithBitmaps[] = "/usr/share/fonts/truetype/arphic/uming.ttc";
constexpr char kWithMath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// The tables of the font point into the given bytes, and RefusesOrSubsetsDamagedFonts computes
// offsets from their addresses. The string therefore has to outlive the font and its tables.
Font load(const std::string& bytes)
{
    return FontFactory::LoadFont({bytes.data(), bytes.size()});
}

// Removes the result of an earlier call first, so that whether out.ttf exists afterwards tells
// about this call alone.
SubsetResult subsetBytes(std::string_view source, const QString& characters)
{
    std::filesystem::remove(scratchDir() / "out.ttf");
    return ztfont_plus::subset(toQString(writeFile(scratchDir() / "in.ttf", source)), characters,
                               scratchPath("out.ttf"));
}

std::string subsetOf(std::string_view source, const QString& characters)
{
    // A failure here is recorded but does not stop the test, which goes on with whatever can be
    // read.
    EXPECT_EQ(subsetBytes(source, characters), SubsetResult::Written);
    return readFile(scratchDir() / "out.ttf");
}

/// The font with one table replaced, or without it.
std::string withTable(const std::string& bytes, Tag tag, std::optional<ReadableFontData> table)
{
    const Font font = load(bytes);
    Font::TableMap tables = font.GetTableMap();
    // emplace() does not overwrite an existing key, so the old table has to go first, also when a
    // new one follows.
    tables.erase(tag);
    if (table)
        tables.emplace(tag, *table);
    // The serialized bytes are copied into a string of their own, so the replacement table need
    // not live longer than this call.
    return std::string(FontFactory::SerializeFont({font.GetVersion(), tables}).View().Bytes());
}

bool passesSanitizer(std::string_view font)
{
    return runCommand({"ots-sanitize", writeFile(scratchDir() / "check.ttf", font), "/dev/null"}).exitCode == 0;
}

/// What fontTools finds wrong with the subset: empty when every table parses and the requested characters are mapped,
/// drawn and advanced as in the source.
std::string faultsFoundByFontTools(const std::string& sourceFile, const std::string& subset, const QString& characters)
{
    // Debian's own interpreter, which has Debian's fontTools.
    const CommandResult checked = runCommand({"/usr/bin/python3", sourcePath("tests/font_kit/check_subset.py").string(),
                                              sourceFile, writeFile(scratchDir() / "check.ttf", subset),
                                              writeFile(scratchDir() / "characters.txt", characters.toStdString())});
    return checked.exitCode == 0 ? std::string() : "exit " + std::to_string(checked.exitCode) + ": " + checked.output;
}

// Reads the count that maxp declares, which includes glyph 0, .notdef. A subset for one simple
// character therefore has 2.
int glyphCount(const std::string& font)
{
    return load(font).RequireTable(tag::kMaxp).ReadUShort(field::kMaxpNumGlyphs);
}

// Glyph numbers differ between the two fonts, so each character is looked up in both and its
// outline and advance are compared. Hinting is off so that it does not alter the shapes. The loop
// takes single UTF-16 units, so the characters have to be ones that need no surrogate pair.
void expectDrawsAlike(const std::string& subset, const std::string& source, const QString& characters)
{
    const QRawFont actual(QByteArray::fromStdString(subset), 100, QFont::PreferNoHinting);
    const QRawFont expected(QByteArray::fromStdString(source), 100, QFont::PreferNoHinting);
    for (const QChar character : characters) {
        SCOPED_TRACE(character.unicode());
        const auto glyph = actual.glyphIndexesForString(character);
        const auto sourceGlyph = expected.glyphIndexesForString(character);
        // Glyph 0 stands for a missing character: without this check, one missing from both fonts
        // would pass as drawn alike. value(0) also gives 0 for an empty list, so the indexing of
        // glyph below is in range.
        ASSERT_NE(glyph.value(0), 0u);
        EXPECT_TRUE(actual.pathForGlyph(glyph[0]) == expected.pathForGlyph(sourceGlyph[0]));
        EXPECT_TRUE(actual.advancesForGlyphIndexes(glyph) == expected.advancesForGlyphIndexes(sourceGlyph));
    }
}

} // namespace

TEST(Subset, RealFontsDrawAndAdvanceAsTheirSources)
{
    const std::pair<const char*, QString> cases[] = {
        {kLatin, "Hamburg 0123 ÅéñǺ½ﬁ"},
        {kLatinWithGroups, "Ünïcödé ǖ ЖЯ ∑"},
        {kChineseCollection, "水循环，从海洋到云。Aé9"},
    };
    for (const auto& [path, characters] : cases) {
        SCOPED_TRACE(path);
        const std::string source = readFile(path);
        const std::string subset = subsetOf(source, characters);

        expectDrawsAlike(subset, source, characters);
        // Leaves room for .notdef and for components, yet fails when the source's glyphs are kept:
        // the 13 characters of the last case allow fewer than 52.
        EXPECT_LT(glyphCount(subset), 4 * characters.size());
        EXPECT_FALSE(load(subset).GetTable(MakeTag("GPOS")));
        // The sanitizer's verdict counts just for a source that passes it; otherwise the fault may
        // be inherited.
        EXPECT_TRUE(passesSanitizer(subset) || !passesSanitizer(source));
        // Qt answers -1 for data that it cannot load as a font.
        EXPECT_NE(QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(subset)), -1);

        // The checksum adjustment in head is chosen so that the whole file, summed as big-endian
        // 32-bit words with wraparound, gives this fixed value. Reading in steps of four also
        // needs a file length that is a multiple of four.
        uint32_t checksum = 0;
        for (size_t offset = 0; offset < subset.size(); offset += 4)
            checksum += ReadableFontData(subset.data(), subset.size()).ReadULong(offset);
        EXPECT_EQ(checksum, 0xB1B0AFBA);
    }
}

TEST(Subset, KeepsNoTableThatNamesGlyphsAsTheSourceNumberedThem)
{
    const QString sixtyTwo = QStringLiteral("水循环从海洋到云雨雪冰河流湖泊蒸发凝结降水地下径流植物蒸腾太阳能量空气温度"
                                            "压力风山谷城市农田森林草原，。ABCxyz019é");
    // Pins the count, so that an edit of the string cannot change the size of the case unnoticed.
    ASSERT_EQ(sixtyTwo.size(), 62);
    const std::pair<const char*, QString> cases[] = {
        {kWithBitmaps, sixtyTwo},
        {kWithMath, "∑∫√ABCxyz"},
        {kChineseCollection, "水循环，从海洋到云。Aé9"},
        {kLatinWithGroups, "Ünïcödé ǖ ЖЯ ∑"},
    };
    for (const auto& [path, characters] : cases) {
        SCOPED_TRACE(path);
        const std::string subset = subsetOf(readFile(path), characters);
        EXPECT_EQ(faultsFoundByFontTools(path, subset, characters), "");
        EXPECT_LT(subset.size(), 300'000u);
    }
}

TEST(Subset, KeepsOnlyTheUsedGlyphsWithTheirComponentsAndNames)
{
    const std::string source = readFile(kLatinWithGroups);
    // Without characters .notdef alone remains. In the next case the repeated x counts once and
    // the Chinese character, which this font does not have, adds nothing: .notdef and x make 2.
    EXPECT_EQ(glyphCount(subsetOf(source, "")), 1);
    EXPECT_EQ(glyphCount(subsetOf(source, "xx水")), 2);

    const std::string subset = subsetOf(source, "éЖ");
    const PostScriptTable post(load(subset).RequireTable(tag::kPost));
    std::vector<std::string_view> names;
    for (int glyphId = 0; glyphId < post.GetNumberOfGlyphs(); ++glyphId)
        names.push_back(post.GlyphName(glyphId));
    // The outline of é is composed of e and acute, so both come along although nobody asked for
    // them.
    EXPECT_THAT(names, testing::ElementsAre(".notdef", "e", "acute", "eacute", "uni0416"));
    // The table stores names outside the standard Macintosh order only. The other four glyphs have
    // standard names and are referred to by index.
    EXPECT_THAT(post.GetNames(), testing::ElementsAre("uni0416"));
}

TEST(Subset, NamesGlyphsOfTheOlderPostScriptTables)
{
    const std::string source = readFile(kLatinWithGroups);
    const ReadableFontData post = load(source).RequireTable(tag::kPost);
    const auto withVersion = [&](uint32_t version) {
        // The fixed header of post is 32 bytes long and starts with the version, so overwriting
        // the first four bytes is enough to pose as another version.
        WritableFontData header(post.Slice(0, 32));
        header.WriteULong(0, version);
        return header;
    };

    // Version 1 names the glyphs of the standard order: 'A' and 'B' are its glyphs 36 and 37.
    const WritableFontData version1 = withVersion(PostScriptTable::kVersion1);
    // The characters are given as "BA", yet the glyphs come out as A, B, in the order of the
    // source and not of the request.
    const std::string subset = subsetOf(withTable(source, tag::kPost, version1.View()), "BA");
    const PostScriptTable names(load(subset).RequireTable(tag::kPost));
    EXPECT_EQ(names.GetVersion(), PostScriptTable::kVersion2);
    // The version changes from 1 to 2, so the comparison skips its four bytes; the rest of the
    // header must be carried over.
    EXPECT_EQ(names.Header().Bytes().substr(4), post.Slice(0, 32).Bytes().substr(4));
    ASSERT_EQ(names.GetNumberOfGlyphs(), 3);
    EXPECT_EQ(std::vector({names.GlyphName(0), names.GlyphName(1), names.GlyphName(2)}),
              (std::vector<std::string_view>{".notdef", "A", "B"}));
    EXPECT_TRUE(names.GetNames().empty());

    const WritableFontData version3 = withVersion(0x00030000);
    const std::string unnamed = subsetOf(withTable(source, tag::kPost, version3.View()), "BA");
    // Version 3 holds no glyph names, so there is nothing to renumber and the header passes
    // through unchanged.
    EXPECT_EQ(load(unnamed).RequireTable(tag::kPost).Bytes(), version3.View().Bytes());
}

TEST(Subset, MapsCharactersOfAFontThatHasOnlyFormat12)
{
    const std::string source = readFile(kLatinWithGroups);
    const uint32_t glyphOfA = util::getBestCMap(CMapTable(load(source)))->GlyphId('A');
    WritableFontData cmap;
    // Builds a cmap by hand: version 0 with one subtable, for platform 3 and encoding 10, at
    // offset 12. The subtable has format 12, a length of 28 (16 of header and 12 for one group),
    // language 0 and one group. The group maps A to Z to consecutive glyphs from glyphOfA, so Q
    // becomes glyphOfA + 16; this holds because the source numbers its capitals in a row.
    for (const uint32_t word : {1u, 0x0003000Au, 12u, 0x000C0000u, 28u, 0u, 1u, uint32_t{'A'}, uint32_t{'Z'}, glyphOfA})
        cmap.AppendULong(word);

    expectDrawsAlike(subsetOf(withTable(source, tag::kCmap, cmap.View()), "QAB"), source, "QAB");
}

TEST(Subset, WritesWholeWhatItCannotCutDown)
{
    QString scattered;
    // Every second code from 0x4E00 up to 0x9F00 makes 10368 characters, no two of them
    // neighbours.
    for (int code = 0x4E00; code < 0x9F00; code += 2)
        scattered += QChar(code);
    const std::pair<std::string, QString> cases[] = {
        {readFile(kPostScriptOutlines), "水"},
        {withTable(readFile(kLatin), tag::kCmap, std::nullopt), "A"},
        {readFile(kChineseCollection), scattered},
    };
    for (const auto& [source, characters] : cases) {
        const std::string written = subsetOf(source, characters);
        const Font before = load(source);
        const Font after = load(written);
        ASSERT_EQ(after.GetTableMap().size(), before.GetTableMap().size());
        // head contains the checksum adjustment for the whole file, which can change when the font
        // is written anew, so its bytes are not compared.
        for (const auto& [tag, table] : before.GetTableMap())
            EXPECT_TRUE(tag == tag::kHead || after.RequireTable(tag).Bytes() == table.Bytes());
    }
}

TEST(Subset, WritesWholeOnlyASoundFont)
{
    // Without a character map nothing can be cut down; a glyph count beyond the outlines or the metrics makes the
    // font unsound, and it is refused rather than passed on.
    const std::string uncut = withTable(readFile(kLatin), tag::kCmap, std::nullopt);
    std::string maxp(load(uncut).RequireTable(tag::kMaxp).Bytes());
    // Sets both bytes of the glyph count, which makes it 65535, far more than the other tables
    // describe.
    maxp[field::kMaxpNumGlyphs] = maxp[field::kMaxpNumGlyphs + 1] = '\xff';
    const std::string unsound = withTable(uncut, tag::kMaxp, ReadableFontData(maxp.data(), maxp.size()));
    EXPECT_EQ(subsetBytes(unsound, "A"), SubsetResult::NotAFont);
    EXPECT_FALSE(QFile::exists(scratchPath("out.ttf")));
}

TEST(Subset, ReportsEachFailureAndLeavesNoFile)
{
    const QString out = scratchPath("out.ttf");
    EXPECT_EQ(ztfont_plus::subset(scratchPath("absent.ttf"), "A", out), SubsetResult::SourceMissing);
    EXPECT_EQ(ztfont_plus::subset(scratchPath(), "A", out), SubsetResult::SourceUnreadable);
    EXPECT_EQ(ztfont_plus::subset(kLatin, "A", scratchPath("absent/out.ttf")), SubsetResult::WriteFailed);
    EXPECT_EQ(subsetBytes("These bytes hold no font.", "A"), SubsetResult::NotAFont);
    // A font that can be loaded but has no hhea or no maxp gets the same answer as bytes that are
    // no font at all.
    for (const Tag needed : {tag::kHhea, tag::kMaxp})
        EXPECT_EQ(subsetBytes(withTable(readFile(kLatin), needed, std::nullopt), "A"), SubsetResult::NotAFont);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(Subset, ReplacesWhatIsInItsPlaceAndLeavesNothingBeside)
{
    const std::filesystem::path folder = scratchDir() / "fonts";
    // A folder under the target's name is something that a file cannot replace; the last call
    // below aims at it.
    std::filesystem::create_directories(folder / "taken");
    const QString out = toQString(folder / "out.ttf");
    writeFile(folder / "out.ttf", "an older subset");
    const std::filesystem::path link = folder / "link.ttf";
    std::filesystem::create_symlink(folder / "out.ttf", link);

    for (const QString characters : {"A", "AB"}) {
        ASSERT_EQ(ztfont_plus::subset(kLatin, characters, out), SubsetResult::Written);
        // One glyph for each character and one for .notdef: 2 for "A", then 3 for "AB". The second
        // round also replaces the result of the first.
        EXPECT_EQ(glyphCount(readFile(folder / "out.ttf")), characters.size() + 1);
    }
    // A link in the place is replaced, as a rename replaces it; the file it named stays.
    ASSERT_EQ(ztfont_plus::subset(kLatin, "ABC", toQString(link)), SubsetResult::Written);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(glyphCount(readFile(link)), 4);
    // Still the 3 glyphs of "AB": had the writing followed the link, this file would have the 4 of
    // "ABC".
    EXPECT_EQ(glyphCount(readFile(folder / "out.ttf")), 3);
    EXPECT_EQ(ztfont_plus::subset(kLatin, "A", toQString(folder / "taken")), SubsetResult::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    // The exact list of names shows that no temporary file stays behind, neither after the
    // successes nor after the failed write.
    EXPECT_EQ(names, (std::set<std::string>{"link.ttf", "out.ttf", "taken"}));
}

TEST(Subset, AFontThatChangesWhileItIsSubsetIsAnErrorNotASignal)
{
    // Another process cuts the font short and writes it again, over and over, while it is subset.
    const std::string source = readFile(kChineseCollection);
    const std::filesystem::path changing = writeFile(scratchDir() / "changing.ttc", source);
    std::atomic<bool> done = false;
    std::thread rewriter([&] {
        while (!done) {
            // Cutting a file short raises SIGBUS in a process that has it mapped and touches a
            // page beyond the new end. The rewrite that follows truncates as well, so the reader
            // may also meet an empty or half-written file.
            std::filesystem::resize_file(changing, source.size() / 3);
            std::ofstream(changing, std::ios::binary | std::ios::trunc) << source;
        }
    });
    QString characters;
    // The codes lie 37 apart and reach up to 0x4E00 + 37 * 299, so the glyphs are spread over the
    // font rather than read from one spot.
    for (int i = 0; i < 300; ++i)
        characters += QChar(0x4E00 + 37 * i);
    // What a round returns depends on timing, so the distinct results are collected and judged
    // after the thread has ended.
    std::set<SubsetResult> results;
    for (int round = 0; round < 60; ++round)
        results.insert(ztfont_plus::subset(toQString(changing), characters, scratchPath("out.ttf")));
    // The flag has to be set before join(), or the rewriter would never leave its loop.
    done = true;
    rewriter.join();
    for (const SubsetResult result : results)
        EXPECT_TRUE(result == SubsetResult::Written || result == SubsetResult::SourceUnreadable
                    || result == SubsetResult::NotAFont)
            << static_cast<int>(result);
}

TEST(Subset, RefusesOrSubsetsDamagedFonts)
{
    const QString characters = "Åé½x";
    // The font to damage is itself a small subset. The extra letters a to h give the second
    // subsetting something to drop.
    const std::string sound = subsetOf(readFile(kLatin), characters + "abcdefgh");
    // Damage may go unnoticed or be refused, so both results are allowed, but the result and the
    // file have to agree: written with a file, or not a font without one.
    const auto expectRefusedOrWritten = [&](std::string_view damaged) {
        const SubsetResult result = subsetBytes(damaged, characters);
        EXPECT_EQ(result, QFile::exists(scratchPath("out.ttf")) ? SubsetResult::Written : SubsetResult::NotAFont);
    };

    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(1);
    const Font font = load(sound);
    // The first region is the font's header, 12 bytes and a record of 16 for each table: with 10
    // tables that would be 172 bytes.
    std::vector<std::string_view> regions = {std::string_view(sound).substr(0, 12 + 16 * font.GetTableMap().size())};
    for (const auto& [tag, table] : font.GetTableMap()) {
        // Cut off where a table begins, the font still lists that table in its header but has none
        // of its bytes, so it must be refused.
        EXPECT_EQ(subsetBytes(sound.substr(0, table.Bytes().data() - sound.data()), characters),
                  SubsetResult::NotAFont);
        if (tag != tag::kHead)
            expectRefusedOrWritten(withTable(sound, tag, table.Slice(0, table.Length() / 2)));
        regions.push_back(table.Bytes());
    }
    for (const std::string_view region : regions) {
        for (int round = 0; round < 30; ++round) {
            std::string damaged = sound;
            // The regions are views into sound, so the distance from its start gives the same
            // place in the copy. Up to three bytes of one region change; a random value whose low
            // byte is 0 leaves its byte as it was.
            for (int flips = 0; flips < 3; ++flips)
                damaged[region.data() - sound.data() + random() % region.size()] ^= static_cast<char>(random());
            expectRefusedOrWritten(damaged);
        }
    }
}

TEST(GlyphRenumberer, StepsOverEveryKindOfComponent)
{
    // Flags and the size of the record that they announce; all but the last say that more components follow.
    const std::pair<uint16_t, size_t> components[] = {{0x20, 6}, {0x29, 10}, {0x60, 10}, {0xA1, 16}, {0x01, 8}};
    const auto composite = [&](const std::vector<int>& ids) {
        WritableFontData glyph;
        // The glyph header is ten bytes; its leading contour count reads as -1, which marks a
        // composite glyph.
        glyph.AppendBytes(std::string(10, '\xFF'));
        for (size_t i = 0; i < ids.size(); ++i) {
            glyph.AppendUShort(components[i].first);
            glyph.AppendUShort(ids[i]);
            // Filler for arguments and scales. A wrong step would read it as flags or a glyph
            // number, and the comparison below also shows that it stays untouched.
            glyph.AppendBytes(std::string(components[i].second - 4, '\x7F'));
        }
        return glyph;
    };

    const auto renumbered =
        GlyphRenumberer::RenumberGlyph(composite({10, 20, 30, 40, 50}).View(), {{10, 1}, {30, 3}, {40, 4}, {50, 5}});
    // Glyph 20 is not in the map and keeps its number, while the records after it are still
    // renumbered.
    EXPECT_EQ(renumbered.View().Bytes(), composite({1, 20, 3, 4, 5}).View().Bytes());
    // With two records the last one carries 0x29, which promises a third. The data ends there, so
    // the walk has to throw instead of reading on.
    EXPECT_THROW(GlyphRenumberer::RenumberGlyph(composite({10, 20}).View(), {}), FontError);
}
