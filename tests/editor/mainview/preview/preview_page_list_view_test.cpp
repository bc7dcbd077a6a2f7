/*
 * Checks the preview's strip of pages against a small story: how a time picks the highlighted
 * page, how the strip keeps up with undo commands and a change of story, and how ruler, time
 * cursor, names and waveforms are laid out. The fixture gives each test a fresh document and a
 * strip 900 pixels wide; the tests drive it through setters or mouse events and read signals,
 * geometry or grabbed pixels. The story's pages last 4, 9 and 2 seconds, and many of the expected
 * numbers follow from that. Tests that measure a shown strip let Qt's event loop run first, since
 * layout happens in later events.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/preview/preview_page_list_view.h"
#include "editor/mainview/preview/preview_page_list_view_item.h"
#include "editor/timeline/ruler/timeline_widget.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/stories/story_commands.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using list_test::ListDocument;

class PreviewPageListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // The page times are brought up to date before the strip gets the story. The pages then
        // end at 4000, 13000 and 15000 ms, which the highlight, the widths and the duration rest
        // on.
        story().updatePagesTimes();
        strip.resize(900, 120);
        strip.setStory(&story());
    }

    Story& story() { return *doc.courseware().storyAt(0); }

    // Declared before the strip, so the strip is destroyed first, while the story it points to
    // still exists.
    ListDocument doc;
    PreviewPageListView strip;
};

// A page holds the times after its start up to and including its end, so 4000 gives page 0 and
// 4001 gives page 1. The first page also takes its own start, 0, as no earlier page can claim it.
TEST_F(PreviewPageListViewTest, TimesHighlightThePageThatHoldsThem)
{
    ASSERT_EQ(strip.items().size(), 3);
    EXPECT_EQ(strip.items().at(1)->text(), "P1.2 - Quiz");
    EXPECT_EQ(strip.duration(), 15000);
    QSignalSpy current(&strip, &PreviewPageListView::currentChanged);
    QSignalSpy times(&strip, &PreviewPageListView::currentTimeChanged);

    const std::pair<qint64, int> cases[] = {
        {100, 0},  {4000, 0}, // the end of page 1 and the start of page 2: the earlier page
        {4001, 1}, {13500, 2}, {15000, 2}, {0, 0},
    };
    for (const auto& [time, page] : cases) {
        strip.setCurrentTime(time);
        EXPECT_EQ(strip.currentTime(), time);
        EXPECT_EQ(strip.currentIndex(), page) << time;
        EXPECT_TRUE(strip.items().at(page)->isSelected());
    }
    // The strip starts at 0 and each case differs from the one before, so all six times are
    // announced. The highlight changes less often: 4000 stays on page 0 and 15000 stays on page 2.
    EXPECT_EQ(times.count(), 6);
    EXPECT_EQ(current.count(), 4); // 0, 1, 2, 0

    // Refused: negative, beyond the end, the same again.
    times.clear();
    // The last case left the strip at 0, which makes the third value a repeat. The accepted times
    // run from 0 to 15000, both included.
    for (const qint64 time : {qint64(-1), qint64(15001), qint64(0)})
        strip.setCurrentTime(time);
    EXPECT_EQ(times.count(), 0);
    EXPECT_EQ(strip.currentTime(), 0);
}

TEST_F(PreviewPageListViewTest, AStoryWithoutPrimaryMediaCountsInPages)
{
    Story& second = *doc.courseware().storyAt(1);
    undo_stack::push(new undo_cmds::AddPageCommand(second));
    second.updatePagesTimes();
    strip.setStory(&second);
    // Without primary media the pages have no length in time, so the duration is the number of
    // pages: the story's own page and the added one.
    EXPECT_EQ(strip.duration(), 2);
    EXPECT_EQ(strip.currentIndex(), -1);
    // A highlight is set first so that the -1 below shows it being removed. Time 1 is within the
    // duration of 2 and is accepted, but no page spans it; time 0 lies in both pages and the first
    // one wins.
    strip.setCurrentIndex(1);
    strip.setCurrentTime(1);
    EXPECT_EQ(strip.currentIndex(), -1); // every page spans [0, 0]
    strip.setCurrentTime(0);
    EXPECT_EQ(strip.currentIndex(), 0);
}

TEST_F(PreviewPageListViewTest, TheStripFollowsItsStoryAndANewStoryClearsTheHighlight)
{
    strip.setCurrentTime(5000);
    ASSERT_EQ(strip.currentIndex(), 1);
    strip.setStory(&story()); // the same story: nothing changes
    EXPECT_EQ(strip.currentIndex(), 1);
    EXPECT_EQ(strip.currentTime(), 5000);

    // Without its first page the story is renumbered: Quiz goes from P1.2 to P1.1 and from index 1
    // to 0. The highlight belongs to the page and not to the position, so it moves along, and undo
    // brings both back.
    undo_stack::push(new undo_cmds::RemovePagesCommand(story(), {&doc.page(11)}));
    ASSERT_EQ(strip.items().size(), 2);
    EXPECT_EQ(strip.items().at(0)->text(), "P1.1 - Quiz");
    EXPECT_EQ(strip.currentIndex(), 0); // the highlight stays on its page
    doc.stack().undo();
    ASSERT_EQ(strip.items().size(), 3);
    EXPECT_EQ(strip.items().at(0)->text(), "P1.1 - Welcome");
    EXPECT_EQ(strip.currentIndex(), 1);

    // Created only now, so that the index changes from the removal and its undo are not counted.
    QSignalSpy current(&strip, &PreviewPageListView::currentChanged);
    strip.setStory(doc.courseware().storyAt(1));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), -1);
    strip.setCurrentIndex(0);
    EXPECT_EQ(strip.currentIndex(), 0); // the same number as before, and still highlighted
}

TEST_F(PreviewPageListViewTest, AClickHighlightsAPageOnRelease)
{
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy current(&strip, &PreviewPageListView::currentChanged);
    QSignalSpy interactions(&strip, &Frame::interactionBeginning);
    PreviewPageListViewItem* third = strip.items().at(2);
    // Sends a press and a release. The third page starts at 13000 ms, yet the time stays at 0: a
    // highlight set by a click is separate from the current time.
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(interactions.count(), 1);
    EXPECT_EQ(strip.currentIndex(), 2);
    EXPECT_EQ(strip.currentTime(), 0); // highlighting moves no time
}

namespace {

// Sends a left-button event to target at a point given in from's coordinates. The point goes
// through global coordinates, so the two may be different widgets, and sendEvent() delivers to
// target whatever widget lies under the point.
void sendMouse(QWidget& target, QEvent::Type type, QWidget& from, QPoint pos)
{
    const QPoint global = from.mapToGlobal(pos);
    // This follows Qt's convention: a move names no button but reports the left one as held, and a
    // release names the left button but no longer counts it as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, target.mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

TEST_F(PreviewPageListViewTest, PagesAreAsWideAsTheirDurationOnTheRulerAndShowTheirClips)
{
    // 50 pixels a second at the ruler's first step.
    ASSERT_EQ(strip.items().size(), 3);
    // Seconds times scale: 4, 9 and 2 s at 50 pixels each. A clip is as wide as its page, so that
    // its waveform lines up with the ruler.
    const int widths[] = {200, 450, 100};
    for (int i = 0; i < 3; ++i) {
        PreviewPageListViewItem* item = strip.items().at(i);
        EXPECT_EQ(item->sizeHint().width(), widths[i]) << i;
        ASSERT_EQ(item->clips().size(), 1);
        EXPECT_TRUE(item->clips().at(0)->showsRightBorder());
        EXPECT_EQ(item->clips().at(0)->sizeHint().width(), widths[i]);
    }
    // Step 0 draws 150 pixels a second, so the 9 s page grows from 450 to 1350 pixels, and its
    // clip must grow with it.
    strip.setTimeScale(0);
    EXPECT_EQ(strip.items().at(1)->sizeHint().width(), 1350);
    EXPECT_EQ(strip.items().at(1)->clips().at(0)->maximumWidth(), 1350);
}

TEST_F(PreviewPageListViewTest, TheRulerEndsWithTheStory)
{
    // 15 s at 50 pixels a second, in a strip that would hold 17 s.
    strip.show();
    auto* ruler = strip.findChild<TimelineWidget*>();
    ASSERT_NE(ruler, nullptr);
    // The story takes 750 pixels from the origin. The ruler must be clearly wider, or marks drawn
    // past the end would have no room to show up.
    ASSERT_TRUE(test_support::spinUntil([&] { return ruler->width() > ruler->originX() + 800; }));
    const QImage drawn = ruler->grab().toImage();
    const int end = ruler->originX() + ruler->timePixelLength(story().duration());
    // Nothing is drawn to the right of the last label, which stands centred on the end's tick.
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() / 2);
    int rightmost = 0;
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) != background)
                rightmost = x;
        }
    }
    // The slack is uneven on purpose: the right side leaves room for the half of the last label
    // that reaches beyond its tick.
    EXPECT_GT(rightmost, end - 5) << "the ruler reaches the end";
    EXPECT_LE(rightmost, end + 20) << "the ruler stops at the end";
}

TEST_F(PreviewPageListViewTest, AClickOnTheRulerJumpsAndDraggingTheCursorSeeks)
{
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    ASSERT_TRUE(test_support::spinUntil([this] { return strip.ruler()->width() > 700; }));
    TimelineWidget& ruler = *strip.ruler();
    const int origin = ruler.originX();

    QTest::mouseClick(&ruler, Qt::LeftButton, {}, {origin + 100, 8});
    EXPECT_EQ(strip.currentTime(), 2000);
    EXPECT_EQ(strip.currentIndex(), 0);
    // The middle of the cursor marks the time, not its left edge. The clicked point is mapped into
    // the cursor's parent because x() is relative to that widget.
    const QRect cursor = strip.timeCursor()->geometry();
    EXPECT_EQ(cursor.x() + cursor.width() / 2,
              ruler.mapTo(strip.timeCursor()->parentWidget(), QPoint(origin + 100, 0)).x());

    QTest::mouseClick(&ruler, Qt::LeftButton, {}, {origin - 3, 8}); // before time 0: refused
    EXPECT_EQ(strip.currentTime(), 2000);
    QTest::mouseClick(&ruler, Qt::LeftButton, {}, {ruler.width() - 2, 8}); // past the end: the story's end
    EXPECT_EQ(strip.currentTime(), 15000);

    // Brings the cursor back from the story's end to 2000 ms, a known start for the drag. Moving
    // it 150 pixels to the right adds 3 s and gives 5000 ms, which lies in the second page.
    QTest::mouseClick(&ruler, Qt::LeftButton, {}, {origin + 100, 8});
    QWidget& panel = *strip.timeCursor()->parentWidget();
    const int x = strip.timeCursor()->x() + strip.timeCursor()->width() / 2;
    QSignalSpy interactions(&strip, &Frame::interactionBeginning);
    sendMouse(strip, QEvent::MouseButtonPress, panel, {x, 20});
    ASSERT_EQ(interactions.count(), 1);
    EXPECT_EQ(interactions.at(0).at(0).toInt(), Frame::DragTimeCursor);
    sendMouse(strip, QEvent::MouseMove, panel, {x + 150, 20});
    sendMouse(strip, QEvent::MouseButtonRelease, panel, {x + 150, 20});
    EXPECT_EQ(strip.currentTime(), 5000);
    EXPECT_EQ(strip.currentIndex(), 1);
}

TEST_F(PreviewPageListViewTest, APlayedCursorThatLeavesTheViewComesBackAtItsLeftEdge)
{
    strip.setTimeScale(0); // 150 pixels a second: the story is wider than the strip
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    auto* area = strip.findChild<QScrollArea*>(QStringLiteral("area"));
    ASSERT_TRUE(area);
    QScrollBar* bar = area->horizontalScrollBar();
    // The story needs 2250 pixels at this scale. Until the layout has run, the bar's maximum is 0
    // and it could not scroll at all.
    ASSERT_TRUE(test_support::spinUntil([&] { return bar->maximum() > 0; }));
    const int viewport = area->viewport()->width();

    // Within sight the view stays.
    strip.setCurrentTime(3000);
    strip.ensureTimeCursorAtBeginning();
    EXPECT_EQ(bar->value(), 0);

    strip.setCurrentTime(9000);
    ASSERT_GT(strip.timeCursor()->x(), viewport);
    strip.ensureTimeCursorAtBeginning();
    // 9 s lie about 1350 pixels in. The bar cannot go past its maximum, so close to the story's
    // end the cursor may land inside the view and not at its edge; the two checks below hold in
    // both cases.
    EXPECT_EQ(bar->value(), std::min(strip.timeCursor()->x(), bar->maximum()));
    EXPECT_GE(strip.timeCursor()->x(), bar->value());
    EXPECT_LT(strip.timeCursor()->x(), bar->value() + viewport);
}

TEST_F(PreviewPageListViewTest, APageNameHeadsItsPageAboveTheWaveformsAndACutTakesItsTitleFirst)
{
    // At the preview's first scale a page of 5 s is 60 px wide.
    Page* page = story().findPageAt(0);
    ASSERT_NE(page, nullptr);
    // Hides the fixture's strip within this test. Items are built on this bare widget one at a
    // time, free of the real strip's scale and layout.
    QWidget strip;
    strip.resize(1200, 40);
    strip.show();
    const struct
    {
        const char* title;
        int width;
        bool whole;
        const char* start;
    } cases[] = {
        {"Page", 90, true, "P1.1 - Page"},
        {"Quick check", 100, false, "P1.1 - Q"},
        {"The water cycle", 110, false, "P1.1 - The"},
        {"Where the water goes when it falls", 300, true, "P1.1 - Where"},
        // Too narrow for any of the title, a page keeps its number; narrower still, it keeps what fits.
        {"Quick check", 72, false, "P1.1 \u2026"},
        {"Quick check", 36, false, "P1"},
        {"Page", 12, false, ""},
    };
    for (const auto& [title, width, whole, start] : cases) {
        SCOPED_TRACE(std::string(title) + " at " + std::to_string(width) + " px");
        page->setTitle(QString::fromLatin1(title));
        // A scale at which the page is as wide as the case asks.
        const qint64 duration = page->duration();
        // A lambda cannot capture a structured binding before C++20, hence the plain copy. For the
        // 4000 ms page at 90 pixels, 2000 ms become 45 pixels and 45 pixels become 2000 ms again.
        const int pixels = width;
        const TimeCalculator calculator{[=](qint64 time) { return int(time * pixels / duration); },
                                        [=](int px) { return px * duration / pixels; }};
        PreviewPageListViewItem item(page, QStringLiteral("1.1"), calculator, &strip);
        item.show();
        item.updateSize();
        item.resize(width, 30);
        test_support::drainEvents();
        // The tooltip and text() keep the full name at every width; shownText() is the one that
        // gets cut.
        EXPECT_EQ(item.toolTip(), item.text());
        const QString shown = item.shownText();
        EXPECT_FALSE(shown.contains(QLatin1Char('\n'))) << shown.toStdString();
        EXPECT_EQ(shown == item.text(), whole) << shown.toStdString();
        ASSERT_EQ(item.clips().size(), 1);
        const MediaEditViewItem* clip = item.clips().at(0);
        const QRect waveform(clip->mapTo(&item, clip->contentsRect().topLeft()), clip->contentsRect().size());
        // Checked ahead of the early continue, so the 12 pixel page, which shows no name, must
        // leave this room too.
        EXPECT_GE(waveform.height(), 12) << "the waveform keeps room to show";
        if (shown.isEmpty())
            continue;
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(start))) << shown.toStdString();
        const QRect tag = item.textLabel()->geometry();
        EXPECT_FALSE(tag.intersects(waveform)) << "the tag covers the waveform";
        // QRect::right() is the last column inside the rectangle, so a page of 90 pixels allows
        // 89.
        EXPECT_LE(tag.right(), width - 1) << "the tag runs past its page";
        EXPECT_GE(tag.width(), item.textLabel()->sizeHint().width()) << "the tag cuts what it shows";
        EXPECT_GE(tag.height(), item.textLabel()->fontMetrics().height()) << "the tag cuts its letters";
    }
}

TEST_F(PreviewPageListViewTest, LoudWaveformsStayBelowTheNameBand)
{
    strip.show();
    test_support::drainEvents();
    PreviewPageListViewItem* item = strip.items().at(0);
    MediaEditViewItem* clip = item->clips().at(0);
    ztcm::AudioLevel level;
    level.start = 0;
    level.end = item->duration();
    level.interval = 100;
    // The first page's 4000 ms at an interval of 100 make 40 equally loud samples.
    for (qint64 t = 0; t < level.end; t += level.interval)
        level.levels.append(60000);
    clip->setAudioLevel(level);
    const QImage picture = item->grab().toImage();
    const int waveTop = clip->mapTo(item, clip->contentsRect().topLeft()).y();
    ASSERT_GT(waveTop, item->textLabel()->geometry().bottom());
    // The waveform's green stands well apart from the clip's ground and the name's grey.
    const auto greenRows = [&](int from, int to) {
        int count = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                count += colour.green() - colour.red() > 80 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(greenRows(0, waveTop), 0) << "the waveform reaches into the name's band";
    // Without this, a clip that drew nothing would pass the check above.
    EXPECT_GT(greenRows(waveTop, picture.height()), 0) << "no waveform was drawn";
}
