// The store's presentation package: a widget for each converted presentation, whose page shows its slides one at a
// time and hands over to the lesson's pages past either end.

#include "tests/local_platform/platform_client.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/qt/run_script.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/widget_view.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace test_support;
using testing::HasSubstr;

namespace {

constexpr char kPresentationPackage[] = "com.brenmor.widget.ppt";

class PresentationWidget : public PlatformTest
{
protected:
    QString upload(const QByteArray& zip) { return uploadPresentation(platform, zip); }

    Answer widgetKey(const QString& package, const QString& query)
    {
        return await([&](const auto& handler) { transport.widgetKey(package, "0.1.0", query, handler); });
    }

    Answer entryPage(const QString& key)
    {
        return await([&](const auto& handler) { transport.widgetEntryPage(key, handler); });
    }

    /// The entry page of the presentation's widget, as the editor and the player find it.
    QString entryPageOf(const QString& id)
    {
        const Answer key = widgetKey(kPresentationPackage, "businessParameters=id%3d" + id);
        EXPECT_EQ(key.status, 0) << key.message.toStdString();
        const Answer page = entryPage(key.data["widgetKey"].toString());
        EXPECT_EQ(page.status, 0) << page.message.toStdString();
        return page.data["entry_page"].toString();
    }

    /// Whether moving the pointer over the page brings up its controls.
    static bool showsControlsOnHover(ztcb::WidgetView& view)
    {
        // A listener added after the page's own hears each move after it, and notes what the move brought up there:
        // the controls go again a while after the pointer stops, which a busy machine can outlast between two scripts.
        runScript(*view.page(),
                  "window.moves = 0; document.addEventListener('mousemove', () => {"
                  " ++window.moves; window.pointing = document.body.classList.contains('pointing'); }); 0");
        // The real pointer moves between two points until the page hears one: the window system may hand two quick
        // moves over as one, and a move to where the pointer already was is none to the page.
        int move = 0;
        EXPECT_TRUE(spinUntil([&] {
            QTest::mouseMove(view.focusProxy(), move++ % 2 == 0 ? QPoint(40, 40) : QPoint(60, 50));
            return runScript(*view.page(), "window.moves").toInt() > 0;
        })) << "the page saw no pointer";
        return runScript(*view.page(), "window.pointing").toBool();
    }

    const QColor red{0xd0, 0x30, 0x30};
    const QColor green{0x30, 0xb0, 0x50};
    const QColor blue{0x30, 0x60, 0xd0};
};

} // namespace

TEST_F(PresentationWidget, EachConvertedPresentationHasAWidgetWhosePageHoldsItsSlidesInOrder)
{
    // Numbers in the names count as numbers, and what is no picture is no slide.
    const QString id = upload(exportedPagesZip(
        {{"slide-10.png", pngOf(blue)}, {"slide-2.png", pngOf(green)}, {"slide-1.png", pngOf(red)}, {"a.js", "1;"}}));
    const Answer key = widgetKey(kPresentationPackage, "businessParameters=id%3d" + id);
    ASSERT_EQ(key.status, 0) << key.message.toStdString();
    const QString presentationKey = key.data["widgetKey"].toString();
    EXPECT_NE(presentationKey, widgetKey("com.brenmor.widget.exercise", {}).data["widgetKey"].toString());
    EXPECT_EQ(widgetKey("com.brenmor.widget.ppt-yz", "businessParameters=id%3d" + id).data["widgetKey"],
              presentationKey);

    const Answer entry = entryPage(presentationKey);
    ASSERT_EQ(entry.status, 0) << entry.message.toStdString();
    EXPECT_EQ(entry.data["container_minimum_size"].toArray().size(), 2);
    const QString url = entry.data["entry_page"].toString();
    ASSERT_TRUE(url.startsWith(platform.url())) << url.toStdString();
    const RunningPlatform::Reply page = platform.send("GET", QUrl(url).path());
    ASSERT_EQ(page.httpStatus, 200);
    const QByteArray markup = page.body;
    EXPECT_EQ(markup.count("<img "), 3);
    EXPECT_EQ(markup.count(" src=\"data:image/png;base64,"), 3) << "the page holds its slides, as it plays offline";
    EXPECT_EQ(markup.count(" src="), 3);
    const auto at = [&](const QColor& colour) { return markup.indexOf(pngOf(colour).toBase64()); };
    EXPECT_GE(at(red), 0);
    EXPECT_LT(at(red), at(green));
    EXPECT_LT(at(green), at(blue));
}

TEST_F(PresentationWidget, TheStoreKnowsOnlyPresentationsThatItConverted)
{
    const QString unknown = QString(32, 'a');
    for (const QString& query : {"businessParameters=id%3d" + unknown, QString("businessParameters=id%3d..%2F..%2Fx"),
                                 QString("businessParameters=name%3dx"), QString()}) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(widgetKey(kPresentationPackage, query).status, 40400);
    }
    EXPECT_EQ(widgetKey("com.elsewhere.widget", {}).status, 40400);
    EXPECT_EQ(entryPage("slides-" + unknown).status, 40400);
    EXPECT_EQ(entryPage("slides-../../platform.db").status, 40400);
    EXPECT_EQ(platform.send("GET", "/widgets/slides/" + unknown).httpStatus, 404);

    // Pages without a picture have nothing to show.
    const QString id = upload(exportedPagesZip({{"slide.js", "1;"}}));
    EXPECT_EQ(widgetKey(kPresentationPackage, "businessParameters=id%3d" + id).status, 40400);
    EXPECT_EQ(entryPage("slides-" + id).status, 40400);
    EXPECT_EQ(platform.send("GET", "/widgets/slides/" + id).httpStatus, 404);
}

TEST_F(PresentationWidget, ThePageShowsOneSlideAtATimeAndHandsOverToTheLessonPastEitherEnd)
{
    const QString url = entryPageOf(upload(exportedPagesZip({{"1.png", pngOf(red)}, {"2.png", pngOf(green)}})));
    ASSERT_FALSE(url.isEmpty());
    ztcb::WidgetView view(id);
    view.resize(480, 270);
    QSignalSpy calls(&view, &ztcb::WidgetView::invoked);
    const QSignalSpy next(&view, &ztcb::WidgetView::nextPage);
    const QSignalSpy previous(&view, &ztcb::WidgetView::prevPage);
    view.load(QUrl(url));
    ASSERT_TRUE(showAndActivate(view));
    ASSERT_TRUE(spinUntil([&] {
        return std::any_of(calls.begin(), calls.end(),
                           [](const QVariantList& call) { return call[0] == "tyv.hideLoading"; });
    }));
    const auto shows = [&](const QColor& colour) {
        return spinUntil([&] { return isNear(grab(view).pixelColor(view.rect().center()), colour); });
    };
    EXPECT_TRUE(shows(red));

    QWidget* page = view.focusProxy();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(showsControlsOnHover(view));
    QTest::keyClick(page, Qt::Key_Right);
    EXPECT_TRUE(shows(green));
    EXPECT_EQ(runScript(*view.page(), "document.getElementById('number').textContent").toString(), "2 / 2");
    EXPECT_TRUE(next.isEmpty());
    QTest::mouseClick(page, Qt::LeftButton, {}, view.rect().center());
    ASSERT_TRUE(spinUntil(next));
    EXPECT_TRUE(shows(green)) << "the last slide stays while the lesson turns its page";

    QTest::keyClick(page, Qt::Key_Left);
    EXPECT_TRUE(shows(red));
    QTest::keyClick(page, Qt::Key_PageUp);
    ASSERT_TRUE(spinUntil(previous));
    EXPECT_EQ(next.size(), 1);
}

// On the editor's canvas the pointer arranges the page, and the controls would stand in its picture.
TEST_F(PresentationWidget, ATeachersPageShowsItsControlsOnlyOnceItTakesInput)
{
    const QString url = entryPageOf(upload(exportedPagesZip({{"1.png", pngOf(red)}})));
    ASSERT_FALSE(url.isEmpty());
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* view = new ztcb::WidgetView(id, &window);
    view->teacher = true;
    view->setGeometry(0, 40, 480, 270);
    window.resize(480, 310);
    QSignalSpy calls(view, &ztcb::WidgetView::invoked);
    view->load(QUrl(url));
    ASSERT_TRUE(showAndActivate(window));
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] {
        return std::any_of(calls.begin(), calls.end(),
                           [](const QVariantList& call) { return call[0] == "tyv.hideLoading"; });
    }));
    ASSERT_TRUE(spinUntil([&] { return runScript(*view->page(), "teacher").toBool(); })) << "the host's answer";
    EXPECT_FALSE(showsControlsOnHover(*view));
    view->setFocus();
    ASSERT_TRUE(spinUntil([&] { return runScript(*view->page(), "document.hasFocus()").toBool(); }));
    EXPECT_TRUE(showsControlsOnHover(*view));
}
