#include "base/deployment.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/fonts/subset_fonts_task.h"
#include "font_kit/font_factory.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QResource>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QUrl>

using namespace test_support;
using testing::ElementsAre;

namespace {

constexpr char kDownloadable[] = "Velbor Mono";

std::string storedFont()
{
    return readFile(buildPath("resources/font_store/en/VelborMono.ttf"));
}

QString putDownload(const QString& relativePath, std::string_view bytes)
{
    return toQString(writeFile(FontSettings::downloadDir().filePath(relativePath).toStdString(), bytes));
}

QString span(const QString& family, const QString& text)
{
    return QString("<span style=\"font-family:'%1';\">%2</span>").arg(family, text);
}

struct Outcome
{
    QStringList files;
    int errorCode = 0;
    QString error;
};

Outcome runSubsetTask(const QStringList& htmls)
{
    Outcome outcome;
    QObject owner;
    auto* task = new SubsetFontsTask(font_subset::parserFontFamilies(htmls), &owner, 0);
    QObject::connect(task, &SubsetFontsTask::subsetFinished, [&](const QStringList& files) { outcome.files = files; });
    QObject::connect(task, &ztcb::Task::failed, [&](int code, const QString& message) {
        outcome.errorCode = code;
        outcome.error = message;
    });
    const QSignalSpy deleted(task, &QObject::destroyed);
    task->start();
    EXPECT_TRUE(spinUntil(deleted));
    return outcome;
}

} // namespace

TEST(FontSettings, GeneratedCatalogueRegistersItsEmbeddedFonts)
{
    const ztcb::ScopedDeployment deployment(ztcb::Deployment::forPlatform("http://127.0.0.1:4321/"));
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

    const QString path = putDownload(font.file, storedFont() + "tail");
    EXPECT_FALSE(catalogue.installFont(font, path));
    EXPECT_FALSE(QFile::exists(path));

    putDownload(font.file, storedFont());
    EXPECT_TRUE(catalogue.installFont(font, path));
    EXPECT_FALSE(font.seen);
    EXPECT_TRUE(QFontDatabase().families().contains(kDownloadable));

    const FontSettings nextStart;
    EXPECT_TRUE(nextStart.font(kDownloadable)->installed);
    EXPECT_TRUE(nextStart.font(kDownloadable)->seen);
}

TEST(FontSettings, DownloadsFromThePlatformOfTheDeployment)
{
    const RunningPlatform platform;
    FontSettings catalogue;
    FontInfo& font = *catalogue.font(kDownloadable);
    const QUrl address(catalogue.url + '/' + catalogue.fontLanguage(kDownloadable) + '/' + font.file);
    ASSERT_EQ(address.authority(), QUrl(platform.url()).authority());

    const RunningPlatform::Reply reply = platform.send("GET", address.path());
    ASSERT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.body.size(), font.size);
    EXPECT_TRUE(catalogue.installFont(font, putDownload(font.file, reply.body.toStdString())));
}

TEST(FontSettings, ReadsFlagsAsTextsAndRenamesOnlyWholeDeclaredFamilies)
{
    writeFile(scratchDir() / "fonts.cfg", R"({"fonts": [{"language": "en", "list": [
        {"name": "Lone", "list": [{"family": "New Sans", "usedFamilies": ["Old Sans"], "default": "false",
                                   "enabled": false, "extract": "false", "embed": "true", "file": "absent.ttf"}]}]}]})");
    const FontSettings catalogue(scratchPath());

    const FontInfo& font = *catalogue.font("New Sans");
    EXPECT_TRUE(font.isDefault && font.enabled && font.embed);
    EXPECT_FALSE(font.installed);
    EXPECT_FALSE(catalogue.isExtractable("New Sans"));
    EXPECT_TRUE(catalogue.isExtractable("Unknown"));

    const QString pattern = R"(<p style="font-family:'Old Sans Bold', '%1'; color:red">font-family:'Old Sans';</p>)"
                            R"(<b title="Old Sans" style="font-family: %1">)";
    QString html = pattern.arg("Old Sans");
    EXPECT_EQ(catalogue.displaceUsedFamilies(html), pattern.arg("New Sans"));
}

TEST(SubsetFontsTask, WritesOneSubsetForEachCatalogueFamily)
{
    const QStringList htmls = {"水" + span("Velbor Serif Bold", "ab"), span(kDownloadable, "x") + span("Unknown", "y")};
    const auto missing = [&] { return font_subset::getNeedDownFontFilePaths(font_subset::parserFontFamilies(htmls)); };
    EXPECT_THAT(missing(), ElementsAre("en/VelborMono.ttf"));
    putDownload("en/VelborMono.ttf", storedFont());
    EXPECT_THAT(missing(), ElementsAre());

    const Outcome outcome = runSubsetTask(htmls);

    EXPECT_EQ(outcome.errorCode, 0);
    const QDir folder = FontSettings::subFontDir();
    ASSERT_THAT(outcome.files,
                ElementsAre(folder.filePath("Source Han Sans CN Regular.ttf"), folder.filePath("Velbor Mono.ttf"),
                            folder.filePath("Velbor Serif Bold.ttf")));
    EXPECT_TRUE(QRawFont(outcome.files[0], 12).supportsCharacter(QChar(u'水')));
    EXPECT_EQ(QRawFont(outcome.files[2], 12).familyName(), "Velbor Serif Bold");
    const std::string bytes = readFile(outcome.files[2].toStdString());
    const ztfont::Font subset = ztfont::FontFactory::LoadFont({bytes.data(), bytes.size()});
    EXPECT_EQ(subset.RequireTable(ztfont::tag::kMaxp).ReadUShort(ztfont::field::kMaxpNumGlyphs), 1 + 2 + 10);
}

TEST(SubsetFontsTask, ReportsADamagedFontAndStillWritesTheOthers)
{
    const QScopedValueRollback whole(FontSettings::instance()->font("Velbor Sans")->extract, false);
    const QString target = FontSettings::subFontDir().filePath("Velbor Sans.ttf");
    writeFile(target.toStdString(), "left from an earlier packaging");
    putDownload("en/VelborMono.ttf", storedFont().substr(0, 5000));

    const Outcome outcome = runSubsetTask({span(kDownloadable, "x") + span("Velbor Sans", "y")});

    EXPECT_EQ(outcome.errorCode, 1002);
    EXPECT_TRUE(outcome.error.startsWith("Can't subset font."));
    EXPECT_THAT(outcome.files, ElementsAre(target));
    EXPECT_TRUE(readFile(target.toStdString()) == readFile(buildPath("resources/fonts/VelborSans.ttf")));
}

TEST(SubsetFontsTask, ReportsAWholeCopyThatFails)
{
    const QScopedValueRollback whole(FontSettings::instance()->font("Velbor Sans")->extract, false);
    ASSERT_TRUE(FontSettings::subFontDir().mkpath("Velbor Sans.ttf"));

    const Outcome outcome = runSubsetTask({span("Velbor Sans", "y") + span("Velbor Serif", "z")});

    EXPECT_EQ(outcome.errorCode, 1002);
    EXPECT_TRUE(outcome.error.startsWith("Can't subset font.")) << outcome.error.toStdString();
    EXPECT_THAT(outcome.files, ElementsAre(FontSettings::subFontDir().filePath("Velbor Serif.ttf")));
}
