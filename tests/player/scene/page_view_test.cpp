#include "media/media_video_surface.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/page.h"
#include "player/view/media/output_widget.h"
#include "player/view/safe_watermark_widget.h"
#include "tests/player/support/scene_test.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

using namespace ztcp;

class PageViewTest : public player_test::SceneTest
{
protected:
    OutputWidget& frame() const { return *pageView().findChild<OutputWidget*>(); }
    bool isSwapped() const { return pageView().graphicsView()->parentWidget() == &frame(); }

    void showVideo(const QColor& color)
    {
        QImage picture(320, 180, QImage::Format_ARGB32);
        picture.fill(color);
        const QByteArray pixels(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
        for (int frame = 0; frame < 2; ++frame)
            pageView().videoSurface()->notifyFrameProduced({{}, pixels, picture.size()}, false);
        test_support::drainEvents();
    }

    /// What the window shows in the middle of that widget.
    QColor colorIn(const QWidget& widget, const QString& screenshot = {})
    {
        return test_support::grab(window, screenshot).pixelColor(widget.mapTo(&window, widget.rect().center()));
    }

    ztc::Page& page = course.addPage();
};

TEST_F(PageViewTest, TheVideoFloatsSwapsAndFollowsTheControllerNodes)
{
    page.SetPipEnabled(true);
    page.SetBackgroundColor("#00ff00");
    course.story().AddControllerNode(0, 2000, true, false);
    course.story().AddControllerNode(2000, 4000, true, false);
    course.story().AddControllerNode(4000, 6000, true, true);
    course.story().AddControllerNode(6000, 10000, false, false);
    open();
    EXPECT_FALSE(frame().isVisible());

    showVideo(Qt::red);
    ASSERT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().geometry().bottom(), pageView().rect().bottom());
    EXPECT_EQ(colorIn(frame(), "video-floating"), Qt::red);

    QTest::mouseClick(&frame(), Qt::LeftButton);
    EXPECT_EQ(colorIn(pageView(), "video-swapped"), Qt::red);
    EXPECT_EQ(colorIn(frame()), Qt::green);
    QTest::mouseClick(&frame(), Qt::LeftButton);
    EXPECT_EQ(colorIn(pageView()), Qt::green);
    EXPECT_EQ(colorIn(frame()), Qt::red);
    EXPECT_FALSE(pageView().graphicsView()->testAttribute(Qt::WA_TransparentForMouseEvents));

    pageView().setFloatingWidgetVisible(false);
    EXPECT_FALSE(frame().isVisible());
    seek(3000);
    showVideo(Qt::red);
    EXPECT_TRUE(frame().isVisible());

    seek(5000);
    showVideo(Qt::blue);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(colorIn(pageView()), Qt::blue);

    // A gap in the media shows the page, but only while it lasts.
    pageView().videoSurface()->notifyFrameProduced({}, false);
    EXPECT_FALSE(isSwapped());
    showVideo(Qt::blue);
    EXPECT_TRUE(isSwapped());

    seek(7000);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(colorIn(pageView()), Qt::green);
}

TEST_F(PageViewTest, TheFrameScalesWithThePageAndKeepsWhereItWasDragged)
{
    page.SetPipEnabled(true);
    course.addPage().SetPipEnabled(true);
    course.story().AddControllerNode(0, 20000, true, false);
    open();
    showVideo(Qt::red);
    const int width = int(currentPage()->aspectRatio() * 200);

    pageView().setScale(0.5);
    EXPECT_EQ(frame().size(), QSize(width / 2 + 12, 112));
    pageView().setScale(1);
    EXPECT_EQ(frame().size(), QSize(width + 24, 224));

    emit frame().moved({pageView().width() / 4, pageView().height() / 4});
    seek(10500);
    EXPECT_NEAR(frame().x(), pageView().width() / 4, 1);
    EXPECT_NEAR(frame().y(), pageView().height() / 4, 1);
}

TEST_F(PageViewTest, WatermarksLineUpFromTheRight)
{
    open();
    const QDir folder(player->courseware()->resourceRootDir());
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(folder.filePath("mark.png")));
    ASSERT_TRUE(picture.save(folder.filePath("..\\mark.png")));
    const auto* watermark = pageView().findChild<QLabel*>("watermark");
    const auto* copyright = pageView().findChild<QLabel*>("copyright_watermark");

    pageView().setWatermark(folder.filePath("mark.png"));
    pageView().setCopyrightWatermark("https://example.org/marks/mark.png");
    EXPECT_EQ(watermark->geometry(), QRect(pageView().width() - 55, 14, 40, 40));
    EXPECT_EQ(copyright->geometry(), QRect(watermark->x() - 130, 14, 120, 40));
    test_support::grab(window, "watermarks");

    for (const char* url : {"", "https://example.org/missing.png", "https://example.org/..\\mark.png"}) {
        pageView().setCopyrightWatermark("https://example.org/mark.png");
        EXPECT_TRUE(copyright->isVisible());
        pageView().setCopyrightWatermark(url);
        EXPECT_FALSE(copyright->isVisible()) << url;
    }
}

TEST_F(PageViewTest, TheLearnersNameShowsOnlyWhileItIsAskedFor)
{
    createPlayer();
    player->settings()->setUserName("Ada");
    player->setSafeWatermarkInfo({false, true, false});
    open();
    const auto* mark = pageView().findChild<SafeWatermarkWidget*>();
    ASSERT_TRUE(mark && mark->isVisible());
    EXPECT_EQ(mark->geometry(), pageView().rect());

    player->setSafeWatermarkInfo({});
    open();
    EXPECT_FALSE(mark->isVisible());
}

} // namespace
