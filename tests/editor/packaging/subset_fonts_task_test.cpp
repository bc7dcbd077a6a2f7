/*
 * Feeds rich text to SubsetFontsTask and checks which font files it writes, what they contain and
 * what it reports when a font can't be handled. The runSubsetTask helper parses the families out
 * of the HTML, starts the task and waits until the task object is gone, gathering its file list
 * and its error on the way. One run can yield both, as a font that fails does not keep the others
 * from being written.
 */
#include "editor/packaging/publish/subset_fonts_task.h"
#include "editor/services/fonts/font_settings.h"
#include "font_kit/font_factory.h"
#include "tests/editor/services/fonts/font_downloads.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QRawFont>
#include <QScopedValueRollback>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace test_support;
using testing::ElementsAre;

namespace {

QString span(const QString& family, const QString& text)
{
    // The two-string arg() fills both places in one pass, so a "%1" or "%2" inside the family or
    // the text is left alone.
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
    // The spy has to exist before start(), or a quick end could be missed. Waiting for destroyed
    // rather than for one of the two signals lets both arrive before the outcome is read.
    const QSignalSpy deleted(task, &QObject::destroyed);
    task->start();
    EXPECT_TRUE(spinUntil(deleted));
    return outcome;
}

} // namespace

TEST(SubsetFontsTask, WritesOneSubsetForEachCatalogueFamily)
{
    const QStringList htmls = {"水" + span("Velbor Serif Bold", "ab"), span(kDownloadable, "x") + span("Unknown", "y")};
    // Parsed and looked up afresh at each call, so the same question can be asked before and after
    // the download is in place.
    const auto missing = [&] { return font_subset::getNeedDownFontFilePaths(font_subset::parserFontFamilies(htmls)); };
    EXPECT_THAT(missing(), ElementsAre("en/VelborMono.ttf"));
    putDownload("en/VelborMono.ttf", storedFont());
    EXPECT_THAT(missing(), ElementsAre());

    const Outcome outcome = runSubsetTask(htmls);

    EXPECT_EQ(outcome.errorCode, 0);
    const QDir folder = FontSettings::subFontDir();
    // Four sources give three files. The bare "水" stands outside any span and goes to Source Han
    // Sans CN Regular, and the family "Unknown" yields neither a file nor an error.
    ASSERT_THAT(outcome.files,
                ElementsAre(folder.filePath("Source Han Sans CN Regular.ttf"), folder.filePath("Velbor Mono.ttf"),
                            folder.filePath("Velbor Serif Bold.ttf")));
    EXPECT_TRUE(QRawFont(outcome.files[0], 12).supportsCharacter(QChar(u'水')));
    EXPECT_EQ(QRawFont(outcome.files[2], 12).familyName(), "Velbor Serif Bold");
    const std::string bytes = readFile(outcome.files[2].toStdString());
    const ztfont::Font subset = ztfont::FontFactory::LoadFont({bytes.data(), bytes.size()});
    EXPECT_EQ(subset.RequireTable(ztfont::tag::kMaxp).ReadUShort(ztfont::field::kMaxpNumGlyphs), 1 + 2 + 10);
}

// The player draws a list's numbers and letters in the font of their items, with the list's prefix and suffix.
TEST(SubsetFontsTask, TheSubsetHoldsWhatTheListsDrawBesideTheirWords)
{
    const QString item = QStringLiteral("<li>Sun</li>");
    // No span names a family, so one file serves all three lists. They draw "1.", then "i." to
    // "iv.", then "(A)" and "(B)"; four items are the fewest that bring a "v" into the roman
    // numbers.
    const QStringList htmls = {
        "<ol>" + item + "</ol>",
        "<ol style=\"list-style-type:lower-roman\">" + item.repeated(4) + "</ol>",
        "<ol style=\"list-style-type:upper-alpha; -qt-list-number-prefix:'('; -qt-list-number-suffix:')';\">"
            + item.repeated(2) + "</ol>",
    };

    const Outcome outcome = runSubsetTask(htmls);

    ASSERT_EQ(outcome.errorCode, 0);
    ASSERT_THAT(outcome.files, ElementsAre(FontSettings::subFontDir().filePath("Source Han Sans CN Regular.ttf")));
    const QRawFont subset(outcome.files[0], 12);
    // None of these characters occurs in "Sun", so the words alone would not bring them into the
    // subset.
    for (const QChar drawn : QStringLiteral("1.iv(AB)"))
        EXPECT_TRUE(subset.supportsCharacter(drawn)) << QString(drawn).toStdString();
}

TEST(SubsetFontsTask, ReportsADamagedFontAndStillWritesTheOthers)
{
    // With extract off the font is copied whole instead of being subset. The rollback restores the
    // flag at the end of the test, as the catalogue entry is shared.
    const QScopedValueRollback whole(FontSettings::instance()->font("Velbor Sans")->extract, false);
    const QString target = FontSettings::subFontDir().filePath("Velbor Sans.ttf");
    // A stale file already sits at the target, so the copy must replace it and not stop at it.
    writeFile(target.toStdString(), "left from an earlier packaging");
    putDownload("en/VelborMono.ttf", storedFont().substr(0, 5000));

    const Outcome outcome = runSubsetTask({span(kDownloadable, "x") + span("Velbor Sans", "y")});

    EXPECT_EQ(outcome.errorCode, 1002);
    EXPECT_TRUE(outcome.error.startsWith("Can't subset font."));
    EXPECT_THAT(outcome.files, ElementsAre(target));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both fonts' bytes on a mismatch.
    EXPECT_TRUE(readFile(target.toStdString()) == readFile(buildPath("resources/fonts/VelborSans.ttf")));
}

TEST(SubsetFontsTask, ReportsAWholeCopyThatFails)
{
    const QScopedValueRollback whole(FontSettings::instance()->font("Velbor Sans")->extract, false);
    // A folder that bears the target's name makes the copy fail, as no file can be written in its
    // place.
    ASSERT_TRUE(FontSettings::subFontDir().mkpath("Velbor Sans.ttf"));

    const Outcome outcome = runSubsetTask({span("Velbor Sans", "y") + span("Velbor Serif", "z")});

    EXPECT_EQ(outcome.errorCode, 1002);
    EXPECT_TRUE(outcome.error.startsWith("Can't subset font.")) << outcome.error.toStdString();
    EXPECT_THAT(outcome.files, ElementsAre(FontSettings::subFontDir().filePath("Velbor Serif.ttf")));
}
