// A thumbnail taken while a text of its page was drawn in a substitute for its family pictures the page no longer once
// the family's file comes: it is taken again, as after a change of the page.

#include "base/text_util.h"
#include "editor/canvas/page_view/snapshot_file.h"
#include "editor/canvas/page_view/thumbnail_keeper.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "model/elements/element_text.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>

#include <memory>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

constexpr char kDownloaded[] = "Velbor Mono";
// Two pages use the downloaded family and differ only in when their picture was stored: before the
// keeper existed or after.
constexpr int kInDownloaded = 11;
constexpr int kInOther = 12;
constexpr int kStoredInDownloaded = 13;

void addText(ztc::Page& page, const char* family)
{
    auto& text = builder::Add<ztc::ElementText>(page);
    text.SetContent(std::string("<html><body><p><span style=\" font-family:'") + family
                    + "';\">Clouds and rain</span></p></body></html>");
}

void open(Courseware& courseware)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    addText(builder::AddPage(story, kInDownloaded), kDownloaded);
    addText(builder::AddPage(story, kInOther), "DejaVu Serif");
    addText(builder::AddPage(story, kStoredInDownloaded), kDownloaded);
    ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)));
}

// One plain picture serves for all three pages, since the test tells pictures apart by their
// resource ids and never by their pixels. Its 64 x 36 has the shape of the 1280 x 720 page: both
// sides divided by 20.
QByteArray png()
{
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    return bytes;
}

} // namespace

TEST(ThumbnailFonts, APictureTakenBeforeTheFontOfItsTextsCameIsTakenAgain)
{
    ASSERT_FALSE(QFontDatabase().families().contains(kDownloaded));
    Courseware courseware;
    open(courseware);
    // As the lesson stores it: taken where the font was, before the keeper came.
    Page& stored = *courseware.pageById(kStoredInDownloaded);
    // This has to come before the keeper is made: the same call made later counts as a picture
    // taken here, with the fonts of this moment.
    ASSERT_TRUE(snapshot_file::restoreSnapshot(stored, png(), QStringLiteral("storedthumbnail")));
    ThumbnailKeeper keeper(courseware, [] { return nullptr; });
    Page& inDownloaded = *courseware.pageById(kInDownloaded);
    Page& inOther = *courseware.pageById(kInOther);
    // As the thumbnail pass takes them, while the family has no file here.
    ASSERT_TRUE(snapshot_file::restoreSnapshot(inDownloaded, png(), QStringLiteral("takenhere1")));
    ASSERT_TRUE(snapshot_file::restoreSnapshot(inOther, png(), QStringLiteral("takenhere2")));
    // All three count as pictured at the start, so a later false can only come from what follows.
    ASSERT_TRUE(keeper.isPictured(inDownloaded));
    ASSERT_TRUE(keeper.isPictured(inOther));
    ASSERT_TRUE(keeper.isPictured(stored));

    // Connected after the pictures are stored and before the font is added, so the list holds only
    // what is asked for from here on and misses nothing the font brings about.
    QList<Page*> wanted;
    QObject::connect(&keeper, &ThumbnailKeeper::pictureWanted, [&](Page* page, bool) { wanted << page; });
    const int font =
        ztcb::text_util::addApplicationFont(toQString(buildPath("resources/font_store/en/VelborMono.ttf")));
    ASSERT_NE(font, -1);
    // Declared last, this is destroyed first, so the font goes while the keeper and the list still
    // exist. The deleter runs although the pointer is null.
    const std::shared_ptr<void> removeFont(nullptr, [font](void*) { QFontDatabase::removeApplicationFont(font); });

    // The request may come only once events are processed, so the test spins the loop until the
    // first one is there.
    ASSERT_TRUE(spinUntil([&] { return !wanted.isEmpty(); }));
    // Two pages use the family, yet one request is expected: the page stored before the keeper is
    // left alone.
    ASSERT_EQ(wanted.size(), 1);
    EXPECT_EQ(wanted.front(), &inDownloaded);
    EXPECT_FALSE(keeper.isPictured(inDownloaded));
    EXPECT_TRUE(inDownloaded.snapshotResId().isEmpty()) << "no picture of the substitute is saved";
    // The id is compared as well as isPictured(), which shows that the old picture itself was kept
    // and not replaced by another.
    EXPECT_EQ(inOther.snapshotResId(), QStringLiteral("takenhere2"));
    EXPECT_TRUE(keeper.isPictured(inOther));
    EXPECT_TRUE(keeper.isPictured(stored)) << "a stored picture was taken where the font was";
}
