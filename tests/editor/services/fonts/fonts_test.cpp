/*
 * Tests how the font catalogue is built from its configuration, how downloaded fonts are installed
 * and how families are renamed in HTML. Each test makes its own catalogue instead of using the
 * shared one, and a second catalogue made afterwards shows what the next start would find. Two
 * tests read a small fonts.cfg from the scratch folder in place of the generated one.
 */
#include "base/deployment.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/font_subset.h"
#include "tests/editor/services/fonts/font_downloads.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/log_capture.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>
#include <QResource>
#include <QUrl>

using namespace test_support;

TEST(FontSettings, GeneratedCatalogueRegistersItsEmbeddedFonts)
{
    // The catalogue takes its address while it is made, so the deployment has to be in force
    // first. The slash that ends the platform's address is not doubled in the url.
    const ztcb::ScopedDeployment deployment(ztcb::Deployment::forPlatform("http://127.0.0.1:4321/"));
    // The thumbnails lie in this resource file; until it is registered their images would load as
    // null.
    ASSERT_TRUE(QResource::registerResource(toQString(buildPath("resources/style/font_thumbnails.brc"))));
    const FontSettings catalogue;

    EXPECT_EQ(catalogue.url, "http://127.0.0.1:4321/tyv-resources/velbor/fonts");
    ASSERT_TRUE(catalogue.font(font_subset::defaultSubsetFamily));
    const QStringList registered = QFontDatabase().families();
    for (const LanguageFont& group : catalogue.languageFonts) {
        for (const FontSeries& series : group.list) {
            EXPECT_FALSE(QImage(series.thumbnail).isNull());
            for (const FontInfo& font : series.list) {
                EXPECT_EQ(font.installed, font.family != kDownloadable);
                // Only installed fonts have to be known to Qt; the downloadable one passes by the
                // first half of the condition.
                EXPECT_TRUE(!font.installed || registered.contains(font.family)) << font.family.toStdString();
            }
        }
    }
    EXPECT_EQ(catalogue.fontWeight("Velbor Sans Bold"), "Bold");
    EXPECT_EQ(catalogue.defaultFontFamilyByName(catalogue.fontName("Velbor Sans Bold")), "Velbor Sans");
}

TEST(FontSettings, InstallsADownloadOnlyWhenItsChecksumIsRight)
{
    FontSettings catalogue;
    FontInfo& font = *catalogue.font(kDownloadable);

    // The right font with four bytes added, so that only the checksum can tell it apart. A refused
    // download is also deleted.
    const QString path = putDownload(font.file, storedFont() + "tail");
    EXPECT_FALSE(catalogue.installFont(font, path));
    EXPECT_FALSE(QFile::exists(path));

    putDownload(font.file, storedFont());
    EXPECT_TRUE(catalogue.installFont(font, path));
    // A font installed by choice is still unseen in this run; a catalogue made later finds it on
    // disk and takes it as seen.
    EXPECT_FALSE(font.seen);
    EXPECT_TRUE(QFontDatabase().families().contains(kDownloadable));

    const FontSettings nextStart;
    EXPECT_TRUE(nextStart.font(kDownloadable)->installed);
    EXPECT_TRUE(nextStart.font(kDownloadable)->seen);
}

// Packaging keeps its downloads in their language's folder, the pickers and the open under the file's name.
TEST(FontSettings, InstallsADownloadOfEitherLayoutThatANeedNames)
{
    FontSettings catalogue;
    FontInfo& font = *catalogue.font(kDownloadable);
    EXPECT_EQ(catalogue.downloadPath(kDownloadable), "en/" + font.file);
    // The returned list holds the fonts that the condition names but that could not be installed
    // for lack of a download. Empty therefore means that nothing is missing, also when nothing was
    // named.
    EXPECT_TRUE(catalogue.installNamed([](const FontInfo&) { return false; }).isEmpty());
    EXPECT_EQ(catalogue.installNamed([](const FontInfo& named) { return named.family == kDownloadable; }),
              QList<FontInfo*>{&font});
    EXPECT_FALSE(font.installed);

    putDownload(catalogue.downloadPath(kDownloadable), storedFont());
    EXPECT_TRUE(catalogue.installNamed([](const FontInfo& named) { return named.family == kDownloadable; }).isEmpty());
    EXPECT_TRUE(font.installed);
    EXPECT_TRUE(font.seen) << "added for a lesson, not chosen";

    const FontSettings nextStart;
    EXPECT_TRUE(nextStart.font(kDownloadable)->installed);
}

TEST(FontSettings, DownloadsFromThePlatformOfTheDeployment)
{
    // Started before the catalogue is made, so that the catalogue can take up its address.
    const RunningPlatform platform;
    FontSettings catalogue;
    FontInfo& font = *catalogue.font(kDownloadable);
    const QUrl address(catalogue.url + '/' + catalogue.fontLanguage(kDownloadable) + '/' + font.file);
    // The request below sends only the path, so a wrong host or port would go unnoticed without
    // this check.
    ASSERT_EQ(address.authority(), QUrl(platform.url()).authority());

    const RunningPlatform::Reply reply = platform.send("GET", address.path());
    ASSERT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.body.size(), font.size);
    EXPECT_TRUE(catalogue.installFont(font, putDownload(font.file, reply.body.toStdString())));
}

TEST(FontSettings, ReadsFlagsAsTextsAndRenamesOnlyWholeDeclaredFamilies)
{
    // The flag "enabled" is a JSON boolean here, not a text, and so does not switch the font off;
    // "extract" is a text and counts.
    writeFile(scratchDir() / "fonts.cfg", R"({"fonts": [{"language": "en", "list": [
        {"name": "Lone", "list": [{"family": "New Sans", "usedFamilies": ["Old Sans"], "default": "false",
                                   "enabled": false, "extract": "false", "embed": "true", "file": "absent.ttf"}]}]}]})");
    const FontSettings catalogue(scratchPath());

    const FontInfo& font = *catalogue.font("New Sans");
    EXPECT_TRUE(font.isDefault && font.enabled && font.embed);
    // To be embedded is not enough: the font's file is not in the folder.
    EXPECT_FALSE(font.installed);
    EXPECT_FALSE(catalogue.isExtractable("New Sans"));
    // A family that the catalogue does not know counts as extractable.
    EXPECT_TRUE(catalogue.isExtractable("Unknown"));

    // Both markers take the same family. Only they may change: 'Old Sans Bold' merely begins with
    // the old name, and the paragraph's text and the title are no style declarations.
    const QString pattern = R"(<p style="font-family:'Old Sans Bold', '%1'; color:red">font-family:'Old Sans';</p>)"
                            R"(<b title="Old Sans" style="font-family: %1">)";
    QString html = pattern.arg("Old Sans");
    EXPECT_EQ(catalogue.displaceUsedFamilies(html), pattern.arg("New Sans"));
}

TEST(FontSettings, WarnsOfACatalogueOrAFontThatItCannotRead)
{
    writeFile(scratchDir() / "fonts.cfg", R"({"fonts": [{"language": "en", "list": [
        {"name": "Lone", "list": [{"family": "Gone Sans", "embed": "true", "file": "absent.ttf"}]}]}]})");
    // The warnings come while the catalogue is made, so the capture starts before it. The folder
    // has no editor.cfg, yet fonts.cfg is still read.
    const LogCapture log;
    const FontSettings catalogue(scratchPath());

    EXPECT_FALSE(catalogue.font("Gone Sans")->installed);
    EXPECT_TRUE(log.warns("The font catalogue cannot be read: " + scratchPath("editor.cfg")));
    EXPECT_TRUE(log.warns("A font cannot be registered: " + scratchPath("absent.ttf")));
}
