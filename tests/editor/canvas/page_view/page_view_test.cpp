#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/dynamic_panel_dummy_item.h"
#include "editor/canvas/page_view/dynamic_panel_page_edit.h"
#include "editor/canvas/page_view/page_preview_view.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/page_view/snapshot_encoder.h"
#include "editor/canvas/page_view/video_output_widget.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/global_settings.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_text.h"
#include "model/page.h"
#include "model/properties/property_text.h"
#include "model/util.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/web/platform_transport.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using canvas_test::CanvasFixture;

/// Shows the page in the view, at the scale in percent.
bool showPage(PageView& view, Page& page, int scale)
{
    view.resize(700, 420);
    if (!test_support::showAndActivate(view))
        return false;
    view.setScale(scale);
    view.setPage(&page);
    return true;
}

/// Shows the fixture's first page in the view at 100 %.
bool showFirstPage(CanvasFixture& canvas, PageView& view)
{
    return showPage(view, canvas.page(11), 100);
}

/// The thumbnail that the view takes of the first page now.
QImage thumbnail(CanvasFixture& canvas, PageView& view)
{
    view.grabSnapshot();
    return canvas.page(11).snapshot().toImage();
}

TEST(PageView, APageWithoutThumbnailGetsOneWhenShown)
{
    CanvasFixture canvas;
    Page& page = canvas.page(12);
    ASSERT_TRUE(page.snapshotResId().isEmpty());
    PageView view(false);
    ASSERT_TRUE(showPage(view, page, 50));
    EXPECT_FALSE(page.snapshotResId().isEmpty());
    EXPECT_EQ(page.snapshot().size(), canvas.courseware().snapshotSize());
    test_support::grab(view, "page_view");
}

TEST(PageView, AThumbnailIsNamedByItsContentSoThatTheSamePageStoresTheSameRecord)
{
    CanvasFixture canvas;
    Page& page = canvas.page(12);
    PageView view(false);
    ASSERT_TRUE(showPage(view, page, 50));
    const QString id = page.snapshotResId();
    ASSERT_FALSE(id.isEmpty());
    canvas.courseware().resourceManager()->clean({});
    const QString saved = canvas.savedXml();
    EXPECT_TRUE(saved.contains(QString("name=\"%1\"").arg(id))) << "the record is named by its id";

    // A save drops the records that nothing uses, as after the page changed; the page comes back as it was.
    page.setSnapshotResId({});
    canvas.courseware().resourceManager()->clean({});
    ASSERT_FALSE(canvas.savedXml().contains(id));
    view.grabSnapshot();
    EXPECT_EQ(page.snapshotResId(), id);
    EXPECT_TRUE(canvas.savedXml() == saved) << "the same record as before";
}

TEST(PageView, AThumbnailIsStoredLosslessAndCompressed)
{
    CanvasFixture canvas;
    Page& page = canvas.page(12);
    PageView view(false);
    ASSERT_TRUE(showPage(view, page, 100));
    PageEdit& edit = *view.pageEdit();
    edit.beginToGrapSnapshot();
    const QImage grabbed =
        edit.grabSnapshot()
            .scaled(canvas.courseware().snapshotSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .toImage();
    edit.endGrabSnapshot();
    page.setSnapshotResId({});
    view.grabSnapshot();

    const QString file = page.snapshotFileName();
    ASSERT_FALSE(file.isEmpty());
    const QImage stored(file);
    ASSERT_FALSE(stored.isNull());
    EXPECT_TRUE(stored.convertToFormat(QImage::Format_ARGB32) == grabbed.convertToFormat(QImage::Format_ARGB32))
        << "every pixel as the page showed it";
    QBuffer uncompressed;
    ASSERT_TRUE(stored.save(&uncompressed, "PNG", 100));
    EXPECT_LT(QFileInfo(file).size() * 4, uncompressed.size()) << "compressed, not the pixels as they stand";
}

TEST(PageView, AdaptiveScaleFitsTheCoursewareAndReportsItOnce)
{
    CanvasFixture canvas;
    PageView view(false);
    view.resize(640 + 12, 360 + 12);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setPage(&canvas.page(12));
    QSignalSpy scaled(&view, &PageView::scaleChanged);
    view.setAdaptiveScale(true);
    ASSERT_EQ(scaled.count(), 1);
    EXPECT_EQ(scaled.first().first().toInt(), 50);
    view.resize(640 + 12, 360 + 12);
    EXPECT_EQ(scaled.count(), 1);
}

TEST(PageView, AdaptiveScaleFitsEveryChangeOfTheRoomAtOnceAndTheTeachersZoomStays)
{
    // The view above a timeline that folds. The layout gives them their heights on the turns after a change.
    CanvasFixture canvas;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* view = new PageView(false, &window);
    auto* timeline = new QWidget(&window);
    column->addWidget(view, 1);
    column->addWidget(timeline, 0);
    timeline->setFixedHeight(100);
    const auto settle = [] {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::sendPostedEvents();
    };
    const auto fold = [&](int timelineHeight) {
        timeline->setFixedHeight(timelineHeight);
        settle();
    };
    window.resize(640 + 12, 270 + 12 + 100);
    view->setPage(&canvas.page(11));
    ASSERT_TRUE(test_support::showAndActivate(window));
    view->setAdaptiveScale(true);
    EXPECT_EQ(view->scale(), 37);

    // A fold right after a page change fits the page into the room that the fold leaves, whichever way it goes.
    view->setPage(&canvas.page(12));
    fold(0);
    EXPECT_EQ(view->scale(), 50);
    view->setPage(&canvas.page(11));
    fold(100);
    EXPECT_EQ(view->scale(), 37);

    // So does another size of the window.
    window.resize(768 + 12, 432 + 12 + 100);
    settle();
    EXPECT_EQ(view->scale(), 60);

    // The teacher's zoom stays through pages, folds and sizes, until the teacher fits the page again.
    view->setScale(45);
    view->setPage(&canvas.page(12));
    fold(0);
    window.resize(640 + 12, 360 + 12);
    settle();
    EXPECT_EQ(view->scale(), 45);
    view->setAdaptiveScale(true);
    EXPECT_EQ(view->scale(), 50);
}

TEST(PageView, PreviewNeedsAPreviewPlayer)
{
    CanvasFixture canvas;
    PageView view(false);
    view.setPage(&canvas.page(11));
    view.setPreviewMode(true);
    EXPECT_FALSE(view.isPreviewMode());
    EXPECT_EQ(view.currentTime(), 0);
}

TEST(PageSnapshotGrab, ServesTheQueueFrontFirstAndSkipsPagesWithThumbnails)
{
    CanvasFixture canvas;
    QWidget host;
    host.resize(200, 100);
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    canvas.page(11).setSnapshotResId("kept");
    // Page 11 has its thumbnail and is skipped at once; 12 is shown and grabbed, and the run goes on after a pause.
    grabber.grab(QList<int>{11, 12, 99});
    EXPECT_TRUE(grabber.isRunning());
    EXPECT_EQ(grabber.queue(), QList<int>({99}));
    EXPECT_TRUE(test_support::spinUntil([&] { return !canvas.page(12).snapshotResId().isEmpty(); }));
    EXPECT_EQ(canvas.page(11).snapshotResId(), QString("kept"));
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    EXPECT_FALSE(grabber.offscreenView());

    grabber.grab(12);
    EXPECT_FALSE(grabber.isRunning()) << "a page with a thumbnail needs no run";
}

// A page's work would hold up the key or nudge that comes in meanwhile: the pass waits while the user works, then goes
// on by itself.
TEST(PageSnapshotGrab, WaitsWhileTheUserTypesAndGoesOnOnceTheKeysRest)
{
    CanvasFixture canvas;
    QWidget host;
    host.resize(200, 100);
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &key);
    grabber.grab(QList<int>{12});
    EXPECT_TRUE(grabber.isRunning());
    EXPECT_EQ(grabber.queue(), QList<int>({12})) << "a page shown right after a key";
    ASSERT_TRUE(test_support::spinUntil([&] { return !canvas.page(12).snapshotResId().isEmpty(); }));
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
}

TEST(PageSnapshotGrab, LeavesThePagesElementsAsTheyWere)
{
    CanvasFixture canvas;
    QWidget host;
    host.resize(200, 100);
    const auto& rect = static_cast<const ztc::ElementPaintBase&>(*canvas.element(101).model());
    ASSERT_TRUE(rect.GetResId().empty());
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    grabber.grab(11);
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    EXPECT_FALSE(canvas.page(11).snapshotResId().isEmpty());
    EXPECT_TRUE(rect.GetResId().empty()) << "a thumbnail stores no picture of each element";
}

// The items of a page shown for its thumbnail answer a change by writing what they show into the element, as the
// canvas's items do within the change's step: a page changed while the pass shows it is taken off the view first,
// and pictured again later.
TEST(PageSnapshotGrab, APageChangedWhileItIsPicturedKeepsWhatTheChangeGaveIt)
{
    CanvasFixture canvas(canvas_test::openFixtureCourseware, 12);
    QWidget host;
    host.resize(200, 100);
    Element& text = canvas.element(113);
    const QString before = element_util::toXML(text, false);
    const ztc::Property& stored = *text.model()->GetPropertyByType(ztc::PropertyType::Text);
    const std::unique_ptr<ztc::Property> original = stored.Clone();
    std::unique_ptr<ztc::Property> larger = stored.Clone();
    static_cast<ztc::PropertyText&>(*larger).fontSize += 12;

    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    grabber.grab(11);
    const auto shownWhole = [&] {
        const PageView* view = grabber.offscreenView();
        return view && view->page() == &canvas.page(11) && view->pageEdit()->scene()->isBuilt();
    };
    ASSERT_TRUE(test_support::spinUntil(shownWhole));
    // As a step and its undo do it.
    text.setProperty(*larger, element_change::TextFontSize);
    text.setProperty(*original, element_change::TextFontSize);
    EXPECT_EQ(element_util::toXML(text, false), before);
    EXPECT_FALSE(shownWhole());

    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    EXPECT_FALSE(canvas.page(11).snapshotResId().isEmpty()) << "pictured on a later turn";
    EXPECT_EQ(element_util::toXML(text, false), before);
}

// A page changed after its picture was taken and before its thumbnail comes back from the encoder, on the view or
// after it left it: the thumbnail shows the page as it is now, as a change during the grab has it.
TEST(PageSnapshotGrab, APageChangedWhileItsThumbnailIsWrittenGetsOneOfWhatItIsNow)
{
    struct Case
    {
        const char* name;
        std::function<void(CanvasFixture&)> change;
    };
    const Case cases[] = {
        // Which takes the thumbnail off and asks for another, as the editor's main view does.
        {"its background", [](CanvasFixture& canvas) { canvas.page(13).setBackgroundColor(Qt::darkRed); }},
        {"an element moved", [](CanvasFixture& canvas) { canvas.element(116, 13).setRect(600, 300, 200, 100); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CanvasFixture canvas;
        Page& page = canvas.page(13);
        QWidget host;
        host.resize(200, 100);
        PageSnapshotGrab grabber(&canvas.courseware(), &host);
        QObject::connect(
            &canvas.courseware(), &Courseware::pageBackgroundChanged, &grabber,
            [&](Page* changed) { grabber.grab(int(changed->id())); }, Qt::QueuedConnection);
        const auto thumbnail = [&] {
            page.setSnapshotResId({});
            grabber.grab(13);
            EXPECT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
            return page.snapshotResId();
        };
        const QString before = thumbnail();
        ASSERT_FALSE(before.isEmpty());

        // The encoder hands its thumbnails back through the grabber's event queue.
        struct AtHandOver : QObject
        {
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (watched == receiver && event->type() == QEvent::MetaCall && change) {
                    changedUnpictured = page->snapshotResId().isEmpty();
                    std::exchange(change, {})();
                }
                return false;
            }
            QObject* receiver;
            Page* page;
            std::function<void()> change;
            bool changedUnpictured = false;
        } atHandOver;
        atHandOver.receiver = &grabber;
        atHandOver.page = &page;
        atHandOver.change = [&] { each.change(canvas); };
        qApp->installEventFilter(&atHandOver);
        const QString changed = thumbnail();
        qApp->removeEventFilter(&atHandOver);
        ASSERT_TRUE(atHandOver.changedUnpictured) << "changed while its thumbnail was written";
        EXPECT_NE(changed, before) << "the thumbnail of the page before the change";
        EXPECT_EQ(thumbnail(), changed) << "pictured again, as it is now";
    }
}

// A save takes the pages as they are, and a save of the editor changes those not shown as it derives what the player
// reads of them, which drops their thumbnails and asks for new ones. The pass pictures nothing while the save runs,
// and a page asked for then, on the view then or whose thumbnail comes back then is pictured once it is over.
TEST(PageSnapshotGrab, APageAskedForWhileASaveRunsIsPicturedOnceTheSaveIsOver)
{
    enum class SaveBegins { BeforeTheAsk, OnceThePageIsShown, AsTheThumbnailComesBack };
    for (const SaveBegins begins :
         {SaveBegins::BeforeTheAsk, SaveBegins::OnceThePageIsShown, SaveBegins::AsTheThumbnailComesBack}) {
        SCOPED_TRACE(int(begins));
        CanvasFixture canvas;
        Courseware& courseware = canvas.courseware();
        Page& page = canvas.page(12);
        QWidget host;
        host.resize(200, 100);
        PageSnapshotGrab grabber(&courseware, &host);
        // The encoder hands its thumbnails back through the grabber's event queue.
        struct AtHandOver : QObject
        {
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (watched == receiver && event->type() == QEvent::MetaCall && courseware)
                    std::exchange(courseware, nullptr)->setSaving(true);
                return false;
            }
            QObject* receiver = nullptr;
            Courseware* courseware = nullptr;
        } atHandOver;
        atHandOver.receiver = &grabber;
        qApp->installEventFilter(&atHandOver);
        switch (begins) {
        case SaveBegins::BeforeTheAsk:
            courseware.setSaving(true);
            grabber.grab(12);
            break;
        case SaveBegins::OnceThePageIsShown:
            grabber.grab(12);
            ASSERT_TRUE(grabber.offscreenView());
            courseware.setSaving(true);
            break;
        case SaveBegins::AsTheThumbnailComesBack:
            atHandOver.courseware = &courseware;
            grabber.grab(12);
            ASSERT_TRUE(test_support::spinUntil([&] { return courseware.isSaving(); }));
            break;
        }
        // Until the pass is done with the page, or waits for the save with it queued.
        ASSERT_TRUE(test_support::spinUntil([&] {
            const PageView* view = grabber.offscreenView();
            return !grabber.isRunning() || (grabber.queue() == QList<int>{12} && (!view || !view->page()));
        }));
        test_support::drainEvents();
        EXPECT_TRUE(page.snapshotResId().isEmpty()) << "pictured while the save runs";
        qApp->removeEventFilter(&atHandOver);
        courseware.setSaving(false);
        EXPECT_TRUE(test_support::spinUntil([&] { return !page.snapshotResId().isEmpty(); }))
            << "no thumbnail after the save";
        EXPECT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    }
}

/// Page 11 of the fixture with texts enough that the pass takes their items down in many turns.
struct PageOfManyTexts
{
    static constexpr int kTexts = 40;

    PageOfManyTexts()
    {
        ElementManager& elements = *canvas.layer(11).elementManager();
        for (int i = 0; i < kTexts; ++i) {
            auto text = std::make_unique<ztc::ElementText>(ztc::util::GenUniqueId());
            text->SetContent("<p>Line " + std::to_string(i) + "</p>");
            elements.addElement(std::move(text), nullptr)->setRect(20 + (i % 8) * 150, 20 + (i / 8) * 100, 140, 60);
        }
        host.resize(200, 100);
        stored = textsNow();
    }

    /// The element items that the pass's view shows of the page; -1 while it shows another page or none.
    int itemsShown()
    {
        const PageView* view = grabber.offscreenView();
        if (!view || view->page() != &canvas.page(11))
            return -1;
        const LayerItem* layer = view->pageEdit()->scene()->layerItem(&canvas.layer(11));
        return layer ? layer->allElementItems().size() : 0;
    }

    /// Runs the pass until the page has been shown whole and some of its items, not all, are gone again.
    bool reachTakingDown()
    {
        grabber.grab(11);
        int whole = -1;
        int shown = -1;
        return test_support::spinUntil([&] {
                   shown = itemsShown();
                   if (shown > 0 && grabber.offscreenView()->pageEdit()->scene()->isBuilt())
                       whole = shown;
                   return whole > 0 && shown < whole;
               })
               && shown > 0;
    }

    /// The texts as stored now; the panel's missing picture is drawn when the page is shown, as on the canvas.
    QStringList textsNow()
    {
        QStringList now;
        for (const Element* element : canvas.layer(11).elementManager()->elements()) {
            if (element->isType("text"))
                now.append(element_util::toXML(*element, false));
        }
        return now;
    }

    CanvasFixture canvas{canvas_test::openFixtureCourseware, 12};
    QWidget host;
    PageSnapshotGrab grabber{&canvas.courseware(), &host};
    QStringList stored;
};

// Leaving a page deletes its items, a text's in a long while: they go a few at a time, each turn between events as
// building them does, and nothing of it reaches the page or its thumbnail.
TEST(PageSnapshotGrab, TakesAPageDownInTurnsOfItsOwn)
{
    PageOfManyTexts page;
    const QSignalSpy pictured(&page.canvas.page(11), &Page::snapshotChanged);
    ASSERT_TRUE(page.reachTakingDown()) << "the items went all at once";
    ASSERT_TRUE(test_support::spinUntil([&] { return !page.grabber.isRunning(); }));
    EXPECT_EQ(pictured.count(), 1) << "pictured once, whole";
    EXPECT_FALSE(page.canvas.page(11).snapshotResId().isEmpty());
    EXPECT_EQ(page.textsNow(), page.stored);
}

// A change of the page, a stop or another page asked for while the pass takes a page down leaves nothing half done.
TEST(PageSnapshotGrab, WhatComesWhileAPageIsTakenDownFindsItWholeOrGone)
{
    struct Case
    {
        const char* name;
        std::function<void(PageOfManyTexts&)> interrupt;
        bool picturesAnother;
    };
    const Case cases[] = {
        {"a change and its undo",
         [](PageOfManyTexts& page) {
             Element& text = page.canvas.element(113);
             const ztc::Property& stored = *text.model()->GetPropertyByType(ztc::PropertyType::Text);
             const std::unique_ptr<ztc::Property> original = stored.Clone();
             std::unique_ptr<ztc::Property> larger = stored.Clone();
             static_cast<ztc::PropertyText&>(*larger).fontSize += 12;
             text.setProperty(*larger, element_change::TextFontSize);
             EXPECT_EQ(page.itemsShown(), -1) << "taken off within the change's notice";
             text.setProperty(*original, element_change::TextFontSize);
         },
         false},
        {"a stop", [](PageOfManyTexts& page) { page.grabber.stop(); }, false},
        {"another page", [](PageOfManyTexts& page) { page.grabber.grab(13); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PageOfManyTexts page;
        ASSERT_TRUE(page.reachTakingDown());
        each.interrupt(page);
        ASSERT_TRUE(test_support::spinUntil([&] { return !page.grabber.isRunning(); }));
        EXPECT_FALSE(page.grabber.offscreenView());
        EXPECT_EQ(page.textsNow(), page.stored);
        EXPECT_EQ(page.canvas.page(13).snapshotResId().isEmpty(), !each.picturesAnother);
        EXPECT_EQ(page.canvas.stack().count(), 0);
        test_support::drainEvents();
    }
}

// A selected element has its grip on the pass's view too, which holds its item: the grips let go of the items as the
// take-down begins, so that a selection changed meanwhile, as by a click on the canvas, reaches no item gone.
TEST(PageSnapshotGrab, ATakeDownLeavesNoGripOnAnItemItDeleted)
{
    PageOfManyTexts page;
    LayerSelectionModel& selection = *page.canvas.layer(11).selectionModel();
    const auto gripsShown = [&] {
        const PageView* view = page.grabber.offscreenView();
        if (!view)
            return -1;
        const QList<QGraphicsItem*> items = view->pageEdit()->scene()->items();
        return int(std::count_if(items.cbegin(), items.cend(), [](const QGraphicsItem* item) {
            return item->type() == item_type::kTransform && item->isVisible();
        }));
    };
    page.grabber.grab(11);
    int whole = -1;
    int grips = -1;
    ASSERT_TRUE(test_support::spinUntil([&] {
        const int shown = page.itemsShown();
        if (whole < 0 && shown > 0 && page.grabber.offscreenView()->pageEdit()->scene()->isBuilt()) {
            whole = shown;
            selection.selectElement(&page.canvas.element(113), true);
            grips = gripsShown();
        }
        return whole > 0 && shown > 0 && shown < whole;
    })) << "the items went all at once";
    ASSERT_EQ(grips, 1) << "the selected text's grip";
    EXPECT_EQ(gripsShown(), 0);
    selection.unselectAllElements();
    ASSERT_TRUE(test_support::spinUntil([&] { return !page.grabber.isRunning(); }));
    EXPECT_EQ(page.textsNow(), page.stored);
}

// Once pictured, a page stays on the pass's view until the user's input rests, and the canvas may show it and picture
// it meanwhile. What the user does there shows on the pass's view too, as a selected element's grip, past the first
// second of the page on it: the view takes no picture of its own, which it would store over the canvas's thumbnail.
TEST(PageSnapshotGrab, APageHeldOnTheViewByTheUsersWorkKeepsTheCanvassThumbnail)
{
    CanvasFixture canvas;
    Page& page = canvas.page(13);
    page.setSnapshotResId({});
    QWidget host;
    host.resize(200, 100);
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    const auto typeAKey = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &key);
    };

    // The user types as the turn that would take the pictured page off the view comes.
    struct AtLeave : QObject
    {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const PageView* view = grabber->offscreenView();
            if (held || event->type() != QEvent::Timer || watched->parent() != grabber || !view || view->page() != page)
                return false;
            if (view->isSnapshotHalfMade()) {
                drawing = true;
            } else if (drawing) {
                held = true;
                type();
            }
            return false;
        }
        PageSnapshotGrab* grabber;
        const Page* page;
        std::function<void()> type;
        bool drawing = false;
        bool held = false;
    } atLeave;
    atLeave.grabber = &grabber;
    atLeave.page = &page;
    atLeave.type = typeAKey;
    qApp->installEventFilter(&atLeave);
    QElapsedTimer shown;
    grabber.grab(13);
    ASSERT_TRUE(test_support::spinUntil([&] {
        if (!shown.isValid() && grabber.offscreenView() && grabber.offscreenView()->page() == &page)
            shown.start();
        return atLeave.held;
    })) << "pictured in bands";
    qApp->removeEventFilter(&atLeave);
    page.setSnapshotResId("canvas");

    const auto typeFor = [&](int ms) {
        QElapsedTimer typing;
        typing.start();
        return test_support::spinUntil([&] {
            typeAKey();
            QTest::qWait(50);
            return typing.elapsed() > ms && shown.elapsed() > ms;
        });
    };
    ASSERT_TRUE(typeFor(PageView::kSettleMs + 100));
    ASSERT_EQ(grabber.offscreenView()->page(), &page) << "held on the view while the user types";
    canvas.layer(13).selectionModel()->selectElement(&canvas.element(116, 13), true);
    test_support::drainEvents();
    EXPECT_FALSE(grabber.offscreenView()->isGrabPending());
    ASSERT_TRUE(typeFor(2 * PageView::kGrabDelayMs));
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
    EXPECT_EQ(page.snapshotResId(), QString("canvas"));
}

TEST(PageSnapshotGrab, TakesTheWholePageAsAPageViewOnTheScreenDoes)
{
    CanvasFixture canvas;
    // Pictures of one colour, 16 pixels wide, down the empty page's left and right edges.
    Page& page = canvas.page(12);
    for (const int x : {0, 1280 - 16}) {
        auto edge = std::make_unique<ztc::ElementPic>(ztc::util::GenUniqueId());
        edge->SetResId("pic-1");
        canvas.layer(12).elementManager()->addElement(std::move(edge), nullptr)->setRect(x, 0, 16, 720);
    }
    // The columns of a thumbnail's middle row that show the pictures' colour.
    const auto edgeColumns = [](const QImage& thumbnail) {
        int columns = 0;
        for (int x = 0; x < thumbnail.width(); ++x)
            columns += test_support::isNear(thumbnail.pixelColor(x, thumbnail.height() / 2), Qt::darkCyan, 40) ? 1 : 0;
        return columns;
    };

    QWidget host;
    host.resize(200, 100);
    ASSERT_TRUE(test_support::showAndActivate(host));
    PageSnapshotGrab grabber(&canvas.courseware(), &host);
    grabber.grab(12);
    ASSERT_TRUE(test_support::spinUntil([&] { return !page.snapshotResId().isEmpty(); }));
    const QImage offscreen = test_support::keep(page.snapshot().toImage(), "thumbnail_offscreen");
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));

    page.setSnapshotResId({});
    PageView view(false);
    view.resize(700, 420);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setScale(50);
    view.setPage(&page);
    const QImage shown = test_support::keep(page.snapshot().toImage(), "thumbnail_on_screen");
    ASSERT_EQ(shown.size(), offscreen.size());
    // 2 x 16 of 1280 pixels, at the thumbnail's width of 390.
    EXPECT_NEAR(edgeColumns(shown), 10, 2);
    EXPECT_EQ(edgeColumns(offscreen), edgeColumns(shown)) << "a view that cuts the page's edges shows less of them";

    // Without a window to live in, the view is shown on no screen and paints nothing of its own, and still grabs.
    page.setSnapshotResId({});
    PageSnapshotGrab windowless(&canvas.courseware());
    windowless.grab(12);
    ASSERT_TRUE(test_support::spinUntil([&] { return !windowless.isRunning(); }));
    const QImage alone = test_support::keep(page.snapshot().toImage(), "thumbnail_without_window");
    EXPECT_EQ(alone, offscreen);
}

/// The fixture's first page with what smooths its edges across the rows where bands meet (144, 288, ...): a table, a
/// text, the star and a rectangle turned by odd angles, and a selected element, whose grips the picture leaves out;
/// shown whole on a view of the lesson's size, as the thumbnail pass shows it.
struct BandedPage
{
    BandedPage()
    {
        canvas.layer(11).elementManager()->addElement("table", 120, QPoint(520, 250));
        canvas.element(113).setRect(100, 120, 300, 60);
        canvas.element(109).setRect(1000, 230, 120, 120);
        canvas.element(109).setRotation(17);
        canvas.element(102).setRect(500, 130, 200, 170);
        canvas.element(102).setRotation(5);
        canvas.layer(11).selectionModel()->selectElement(&canvas.element(101), true);
        view.resize(1280, 720);
        view.setScale(100);
        view.setGrabsOnShow(false);
        shown = test_support::showAndActivate(view);
        view.setPage(&canvas.page(11));
        test_support::drainEvents();
    }

    /// The picture that snapshotNextBand() gives, and the calls it took, each drawing the next of those rows in turn;
    /// the event loop runs between two, as between the turns of the thumbnail pass.
    std::pair<QImage, int> banded(const std::vector<int>& rows = {PageView::kSnapshotBandRows})
    {
        for (int calls = 1;; ++calls) {
            const QImage picture = view.snapshotNextBand(rows[size_t(calls - 1) % rows.size()]);
            if (!picture.isNull() || !view.isSnapshotHalfMade())
                return {picture, calls};
            test_support::drainEvents();
        }
    }

    CanvasFixture canvas;
    PageView view{false};
    bool shown = false;
};

bool sameBytes(const QImage& a, const QImage& b)
{
    return a.format() == b.format() && a.size() == b.size() && a.bytesPerLine() == b.bytesPerLine()
           && std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}

TEST(PageView, APictureDrawnInBandsIsTheWholeGrabsToTheByte)
{
    BandedPage page;
    ASSERT_TRUE(page.shown);
    const QImage whole = test_support::keep(page.view.snapshotNow(), "banded_page_whole");
    ASSERT_FALSE(whole.isNull());
    const auto [banded, calls] = page.banded();
    test_support::keep(banded, "banded_page_banded");
    EXPECT_EQ(calls, (whole.height() + PageView::kSnapshotBandRows - 1) / PageView::kSnapshotBandRows);
    EXPECT_TRUE(sameBytes(banded, whole));
    EXPECT_FALSE(page.view.isSnapshotHalfMade());
    EXPECT_TRUE(sameBytes(page.view.snapshotNow(), whole)) << "the grips are back as they were, and hidden again";

    // Drawn before the page was ever painted, as the thumbnail pass draws it: the text's widget, which marks itself
    // changed as it is first painted, changes nothing.
    page.view.setPage(nullptr);
    page.view.setPage(&page.canvas.page(11));
    const auto [first, firstCalls] = page.banded();
    EXPECT_EQ(firstCalls, calls);
    EXPECT_TRUE(sameBytes(first, whole));

    // Bands of any height, as the pass draws as many rows in one as fit in its slice.
    const auto [uneven, unevenCalls] = page.banded({1, 100, 7, 700});
    EXPECT_EQ(unevenCalls, 4);
    EXPECT_TRUE(sameBytes(uneven, whole));

    // Drawn into the pixels of a picture given back, which were painted over meanwhile: every one is drawn again. The
    // pixels of a picture that is still held elsewhere are left as they are.
    QImage given = page.banded().first;
    given.fill(Qt::red);
    const uchar* const pixels = given.constBits();
    page.view.reuseSnapshotPixels(std::move(given));
    const QImage drawn = page.banded().first;
    EXPECT_EQ(drawn.constBits(), pixels);
    EXPECT_TRUE(sameBytes(drawn, whole));
    const QImage held = drawn;
    page.view.reuseSnapshotPixels(held);
    EXPECT_NE(page.banded().first.constBits(), held.constBits());
    EXPECT_TRUE(sameBytes(held, whole));

    // An opaque background is drawn over what lies beneath it; one that lets the view's own show through has the bands
    // draw the view's too.
    for (const QColor& background : {QColor(0, 128, 0), QColor(0, 128, 0, 100)}) {
        page.canvas.page(11).setBackgroundColor(background);
        test_support::drainEvents();
        const QImage wholeOn = page.view.snapshotNow();
        QImage red = page.banded().first;
        red.fill(Qt::red);
        page.view.reuseSnapshotPixels(std::move(red));
        EXPECT_TRUE(sameBytes(page.banded().first, wholeOn)) << background.alpha();
    }
}

// A turn of the pass draws after its first band as many rows as would end within its slice at what that band cost a
// row, in a band no longer than kMostBandRows: rows of the page's background alone cost next to nothing, and the
// page's items may all lie below them.
TEST(PageSnapshotGrab, ATurnsNextBandIsWhatEndsWithinItsSliceAndNoLongerThanItsBound)
{
    constexpr int band = PageView::kSnapshotBandRows;
    struct Case
    {
        qint64 nsLeft;
        qint64 lastBandNs;
        int lastBandRows;
        int rows;
    };
    const Case cases[] = {
        {400'000, 200'000, band, 2 * band},                        // twice the last band's time left
        {800'000, 200'000, band, PageSnapshotGrab::kMostBandRows}, // four bands would fit
        {300'000, 600'000, band, 0},                               // half a band would fit: the next turn draws it
        {990'000, 1'000, band, PageSnapshotGrab::kMostBandRows},   // the background's rows: bounded
        {990'000, 0, band, PageSnapshotGrab::kMostBandRows},
        {-5'000, 200'000, band, 0}, // the slice is over
        {800'000, 200'000, 0, 0},   // nothing was drawn to go by
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSnapshotGrab::rowsOfNextBand(c.nsLeft, c.lastBandNs, c.lastBandRows), c.rows)
            << c.nsLeft << " ns left after " << c.lastBandRows << " rows in " << c.lastBandNs << " ns";
}

// A widget turned on the page clips itself to its turned rectangle, whose smoothed edges differ where a band cuts it,
// and a player's frame paints itself otherwise on a painter than on its widget: such a page is the whole grab's, drawn
// in one.
TEST(PageView, APageWithATurnedWidgetOrAPlayersFrameIsDrawnWhole)
{
    BandedPage page;
    ASSERT_TRUE(page.shown);
    ElementManager& elements = *page.canvas.layer(11).elementManager();
    Element* input = elements.addElement("inputText", 121, QPoint(400, 400));
    ASSERT_NE(input, nullptr);
    input->setRotation(39);
    test_support::drainEvents();
    const auto [turned, callsTurned] = page.banded();
    EXPECT_EQ(callsTurned, 1);
    EXPECT_TRUE(sameBytes(turned, page.view.snapshotNow()));

    input->setRotation(0);
    ASSERT_NE(elements.addElement("video", 122, QPoint(700, 380)), nullptr);
    test_support::drainEvents();
    const auto [played, callsPlayed] = page.banded();
    EXPECT_EQ(callsPlayed, 1);
    EXPECT_TRUE(sameBytes(played, page.view.snapshotNow()));
}

// What the page shows changes between two bands: the picture is drawn again, and whole, so that it shows one moment.
TEST(PageView, APageChangedBetweenTwoBandsIsDrawnAgainWhole)
{
    BandedPage page;
    ASSERT_TRUE(page.shown);
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    page.canvas.element(101).setRect(150, 50, 200, 100);
    test_support::drainEvents();
    const QImage anew = page.view.snapshotNextBand();
    ASSERT_FALSE(anew.isNull()) << "drawn whole in one call";
    EXPECT_TRUE(sameBytes(anew, page.view.snapshotNow()));

    // A change whose notice the scene has not told yet when the next band is drawn, as an animated picture's next
    // frame that came in the same turn, would show in the rows drawn after it and not in those before.
    test_support::drainEvents();
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    std::unique_ptr<QGraphicsRectItem> mark(
        page.view.pageEdit()->scene()->addRect(QRectF(40, 40, 200, 400), Qt::NoPen, Qt::red));
    const QImage told = test_support::keep(page.banded().first, "banded_page_told");
    ASSERT_FALSE(told.isNull());
    EXPECT_EQ(told.pixelColor(100, 60), told.pixelColor(100, 300)) << "a picture of two moments";
    mark.reset();
    test_support::drainEvents();

    // A save that begins meanwhile finds no picture, and drops the one under way.
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    page.canvas.courseware().setSaving(true);
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    EXPECT_FALSE(page.view.isSnapshotHalfMade());
    page.canvas.courseware().setSaving(false);

    // Another page, or none, drops a picture under way.
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    page.view.setPage(&page.canvas.page(13));
    EXPECT_FALSE(page.view.isSnapshotHalfMade());
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    page.view.setPage(nullptr);
    EXPECT_FALSE(page.view.isSnapshotHalfMade());
    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
}

// The editor's marks, hidden while a picture is drawn in bands, may go between two bands: with the element that they
// mark, or with the whole page as the thumbnail pass takes it down in turns. The picture's end shows again those that
// are left and touches none that went.
TEST(PageView, MarksThatGoBetweenTwoBandsAreLeftAloneWhenThePictureEnds)
{
    BandedPage page;
    ASSERT_TRUE(page.shown);
    QGraphicsScene& scene = *page.view.pageEdit()->scene();
    const auto shownLocks = [&] {
        const QList<QGraphicsItem*> items = scene.items();
        return std::count_if(items.begin(), items.end(), [](const QGraphicsItem* item) {
            return item->type() == item_type::kLock && item->isVisible() && item->opacity() > 0;
        });
    };
    // A selected element that is locked shows its lock.
    for (const Id id : {101, 102}) {
        Element& element = page.canvas.element(id);
        element.setLocked(true);
        page.canvas.layer(11).selectionModel()->selectElement(&element, false);
    }
    test_support::drainEvents();
    ASSERT_EQ(shownLocks(), 2);

    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    EXPECT_EQ(shownLocks(), 0) << "hidden for the picture";
    page.canvas.layer(11).elementManager()->removeElement(101);
    test_support::drainEvents();
    ASSERT_FALSE(page.banded().first.isNull());
    EXPECT_EQ(shownLocks(), 1) << "the lock that is left";

    EXPECT_TRUE(page.view.snapshotNextBand().isNull());
    ASSERT_TRUE(page.view.isSnapshotHalfMade());
    while (!page.view.pageEdit()->scene()->takeDownMore(QDeadlineTimer(1))) {
    }
    page.view.setPage(nullptr);
    EXPECT_FALSE(page.view.isSnapshotHalfMade());
    EXPECT_EQ(shownLocks(), 0);
}

// An animated picture shows its next frame when its time comes, also in the turn of a band and before the scene has
// told it: the picture holds one frame over all of its rows.
TEST(PageView, AnAnimatedPicturesNextFrameInTheTurnOfABandLeavesThePictureWhole)
{
    BandedPage page;
    ASSERT_TRUE(page.shown);
    // Red and blue in turn, a twentieth of a second each, over the rows of the first three bands.
    const QString file = test_support::scratchPath("blinking.gif");
    test_support::ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=200x400:r=20:d=0.05", "-f", "lavfi", "-i",
                          "color=c=blue:s=200x400:r=20:d=0.05", "-filter_complex", "[0][1]concat=n=2[v]", "-map", "[v]",
                          "-loop", "0", file.toStdString()});
    const std::string id =
        page.canvas.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local).id().toStdString();
    Element* element = page.canvas.layer(11).elementManager()->addElement("image", 0, QPoint(40, 40));
    ASSERT_NE(element, nullptr);
    auto& model = static_cast<ztc::ElementPic&>(*element->model());
    model.SetResId(id);
    model.SetOriginResId(id);
    element->setRect(40, 40, 200, 400);
    element->notifyChanged(int(element_change::ResourceReplaced));
    test_support::drainEvents();
    const QList<QGraphicsItem*> items = page.view.pageEdit()->scene()->items(QPointF(60, 60));
    const auto frame = std::find_if(items.cbegin(), items.cend(), [](const QGraphicsItem* item) {
        return item->type() == QGraphicsPixmapItem::Type;
    });
    ASSERT_NE(frame, items.cend());
    const auto frameShown = [&] { return static_cast<const QGraphicsPixmapItem*>(*frame)->pixmap().cacheKey(); };

    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        EXPECT_TRUE(page.view.snapshotNextBand().isNull());
        ASSERT_TRUE(page.view.isSnapshotHalfMade());
        // A round of the event loop delivers what was posted before it, then fires the timers that are due: the
        // movie's shows its next frame, whose notice the scene posts for the next round.
        const qint64 drawn = frameShown();
        ASSERT_TRUE(test_support::spinUntil([&] { return frameShown() != drawn; })) << "the movie runs";
        const QImage told = test_support::keep(page.banded().first, "banded_page_animated");
        ASSERT_FALSE(told.isNull());
        EXPECT_EQ(told.pixelColor(100, 60), told.pixelColor(100, 300)) << "a picture of two frames";
    }
}

// A lesson made elsewhere may store panel states without pictures. Showing their page stores none and keeps its
// thumbnail; the save of the page changed stores them.
TEST(PageView, ThePicturesThatAPanelsStatesLackAreStoredAtTheSaveOfTheirPageChanged)
{
    CanvasFixture canvas;
    auto& panel = static_cast<DynamicPanelElement&>(canvas.element(111));
    const auto snapshotOf = [&] { return panel.panelSnapshot(0); };
    ASSERT_TRUE(snapshotOf().isEmpty()) << "as in a lesson made elsewhere";
    Page& page = canvas.page(11);
    page.setSnapshotResId("old");
    const QString stored = canvas.savedXml();
    PageView view(false);
    ASSERT_TRUE(showFirstPage(canvas, view));
    EXPECT_TRUE(snapshotOf().isEmpty()) << "showing the page stored a picture";
    EXPECT_EQ(page.snapshotResId(), QString("old"));
    EXPECT_TRUE(canvas.savedXml() == stored);
    view.beginToSave();
    EXPECT_TRUE(snapshotOf().isEmpty()) << "the save of the page unchanged stored a picture";

    page.setModified(true);
    view.beginToSave();
    const QString drawn = snapshotOf();
    ASSERT_FALSE(drawn.isEmpty());
    const QImage picture =
        test_support::keep(QImage(canvas.courseware().resourceLocalFileName(drawn)), "panel_state_drawn");
    ASSERT_FALSE(picture.isNull());
    // The state's page holds the rectangle 112 at (10, 10), 60 x 40, outlined.
    EXPECT_EQ(picture.size(), QSize(72, 52));
    EXPECT_GT(std::max({picture.pixelColor(9, 30).alpha(), picture.pixelColor(10, 30).alpha()}), 200);
    EXPECT_EQ(picture.pixelColor(40, 30).alpha(), 0);
    EXPECT_TRUE(canvas.savedXml().contains(QString("snapshot=\"%1\"").arg(drawn))) << "a save keeps it";

    // A picture that the state has is its own, as the panel's tab made it.
    page.setModified(true);
    view.beginToSave();
    EXPECT_EQ(snapshotOf(), drawn);
}

TEST(PageSnapshotGrab, OutlivesTheWindowThatHoldsItsView)
{
    CanvasFixture canvas;
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    auto grabber = std::make_unique<PageSnapshotGrab>(&canvas.courseware(), new QWidget(window.get()));
    grabber->grab(QList<int>{12, 99});
    ASSERT_TRUE(grabber->isRunning());
    ASSERT_TRUE(grabber->offscreenView());
    EXPECT_EQ(grabber->offscreenView()->parentWidget(), window.get());
    // Qt readies every widget of a widget's window before it draws a picture of it, as the pass does a few times a
    // page: a window that holds a row of the page list for every page would be walked over each time.
    EXPECT_TRUE(grabber->offscreenView()->isWindow()) << "a window of its own";

    // The window goes first and takes the view with its other children.
    grabber->setParent(nullptr);
    window.reset();
    EXPECT_FALSE(grabber->offscreenView());
    ASSERT_TRUE(test_support::spinUntil([&] { return !grabber->isRunning(); }));

    // The next run makes a view of its own.
    canvas.page(12).setSnapshotResId(QString());
    grabber->grab(12);
    EXPECT_TRUE(test_support::spinUntil([&] { return !canvas.page(12).snapshotResId().isEmpty(); }));
    grabber.reset();
}

} // namespace

namespace {

/// The fixture's empty page 12, without a thumbnail, with a web widget at (100, 100) whose page comes from a platform
/// on loopback: steps to put in order, in dark blue on white.
struct WidgetPage
{
    test_support::RunningPlatform platform;
    PlatformTransport web{platform};
    CanvasFixture canvas;
    Page& page = canvas.page(12);
    Element& widget = *canvas.layer(12).elementManager()->addElement("widget", 0, QPoint(100, 100));

    /// Whether the thumbnail shows the widget's page: some of its text's dark blue within the widget's area, where
    /// the widget's loading look is white with a grey wheel.
    bool thumbnailShowsTheWidget()
    {
        const QImage thumbnail = page.snapshot().toImage();
        if (thumbnail.isNull())
            return false;
        const double scale = double(thumbnail.width()) / canvas.courseware().size().width();
        const QRect area =
            QRectF(widget.x() * scale, widget.y() * scale, widget.width() * scale, widget.height() * scale)
                .toRect()
                .intersected(thumbnail.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (test_support::isNear(thumbnail.pixelColor(x, y), QColor(0x16, 0x32, 0x4f), 60))
                    return true;
            }
        }
        return false;
    }
};

QStringList temporaryFiles()
{
    return GlobalSettings::tempDir().entryList({QStringLiteral("Velbor_*")}, QDir::Files);
}

/// An encoder's receipt that counts the thumbnails handed back.
SnapshotEncoder::Done counting(int& handed)
{
    return [&handed](int, const std::optional<snapshot_file::Written>&, const QImage&) { ++handed; };
}

/// Hands the encoder a small picture to write.
void encodeAPicture(SnapshotEncoder& encoder)
{
    QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::darkCyan);
    encoder.encode(1, picture, QSize(160, 120));
}

TEST(SnapshotEncoder, RemovesTheFilesOfThumbnailsItWroteButNeverHanded)
{
    const QStringList before = temporaryFiles();
    QObject receiver;
    int handed = 0;
    {
        SnapshotEncoder encoder(&receiver, counting(handed));
        encodeAPicture(encoder);
        // No event is handled here, so the thumbnail written waits to be handed as the encoder goes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (temporaryFiles() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_NE(temporaryFiles(), before);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    test_support::drainEvents();
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(temporaryFiles(), before);
}

TEST(SnapshotEncoder, GoesAtOnceWhileItsPictureWaitsForAThreadOfThePool)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    QSemaphore busy;
    for (int thread = 0; thread < threads; ++thread)
        pool.start([&busy] { busy.acquire(); });
    // Frees the pool after a while if the encoder waits for it, so that the failure ends.
    QSemaphore gone;
    std::atomic<bool> freedByTheFallback{false};
    std::thread fallback([&] {
        if (!gone.tryAcquire(1, 10000)) {
            freedByTheFallback = true;
            busy.release(threads);
        }
    });
    const QStringList before = temporaryFiles();
    QObject receiver;
    int handed = 0;
    {
        SnapshotEncoder encoder(&receiver, counting(handed));
        encodeAPicture(encoder);
    }
    gone.release();
    fallback.join();
    if (!freedByTheFallback)
        busy.release(threads);
    pool.waitForDone();
    test_support::drainEvents();
    EXPECT_FALSE(freedByTheFallback) << "the encoder waited for the pool's threads to end others' work";
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(temporaryFiles(), before);
}

// Off the screen, a web widget's view would start the web engine and load OpenGL for a thumbnail alone, and one built
// there pictures blank: the canvas pictures such a page as it shows it (below), the widget at the top of its layer or
// in a group.
TEST(PageSnapshotGrab, LeavesAPageWithAWebWidgetToTheCanvas)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a group" : "at the top");
        WidgetPage fixture;
        if (grouped) {
            ElementManager& elements = *fixture.canvas.layer(12).elementManager();
            ASSERT_TRUE(
                elements.buildGroup({&fixture.widget, elements.addElement("rect", 0, QPoint(600, 100))}, 0, false));
        }
        QWidget host;
        host.resize(200, 100);
        ASSERT_TRUE(test_support::showAndActivate(host));
        PageSnapshotGrab grabber(&fixture.canvas.courseware(), &host);
        grabber.grab(QList<int>{12, 11});
        // Page 12 is passed over at once, and page 11 shown in its place.
        ASSERT_TRUE(grabber.offscreenView());
        EXPECT_EQ(grabber.offscreenView()->pageEdit()->scene()->page(), &fixture.canvas.page(11));
        EXPECT_TRUE(grabber.queue().isEmpty());
        ASSERT_TRUE(test_support::spinUntil([&] { return !grabber.isRunning(); }));
        EXPECT_FALSE(fixture.canvas.page(11).snapshotResId().isEmpty());
        EXPECT_TRUE(fixture.page.snapshotResId().isEmpty());
    }
}

// A save builds the pages that it derives values of off the screen: a web view there would start the web engine and
// load OpenGL for a page that nobody sees.
TEST(PageView, AWebWidgetBuiltOffTheScreenMakesNoWebViewAndCountsAsLoading)
{
    WidgetPage fixture;
    const std::unique_ptr<PageView> view(PageView::makeOffscreen(fixture.canvas.courseware().size(), nullptr));
    view->setPage(&fixture.page);
    PageGraphicsScene& scene = *view->pageEdit()->scene();
    while (!scene.buildMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
    auto* item =
        qobject_cast<ElementWidgetItem*>(scene.layerItem(&fixture.canvas.layer(12))->elementItem(fixture.widget.id()));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->webView());
    EXPECT_TRUE(item->isLoading()) << "so that no picture of the page is taken there";
    EXPECT_TRUE(view->findChildren<QWebEngineView*>().isEmpty());
    view->setPage(nullptr);
}

TEST(PageView, APageWithAWebWidgetIsGrabbedOnceTheWidgetShowsItsPage)
{
    WidgetPage fixture;
    PageView view(false);
    ASSERT_TRUE(showPage(view, fixture.page, 50));
    EXPECT_TRUE(fixture.page.snapshotResId().isEmpty()) << "no thumbnail of the widget's loading look";
    // A save asks for the thumbnail that is due at once.
    view.grabSnapshot();
    EXPECT_TRUE(fixture.page.snapshotResId().isEmpty());
    EXPECT_TRUE(view.isGrabPending());
    ASSERT_TRUE(test_support::spinUntil([&] { return !fixture.page.snapshotResId().isEmpty(); }));
    EXPECT_TRUE(test_support::spinUntil([&] { return fixture.thumbnailShowsTheWidget(); }));
    test_support::keep(fixture.page.snapshot().toImage(), "thumbnail_shown_widget");
}

} // namespace

namespace {

TEST(DynamicPanelPageEdit, TheDashedFrameFollowsThePanelAndSavingRenewsTheStateSnapshot)
{
    canvas_test::CanvasFixture canvas;
    auto* panel = static_cast<DynamicPanelElement*>(&canvas.element(111));
    Page* statePage = panel->panelPage(0);
    ASSERT_TRUE(statePage);
    DynamicPanelPageEdit edit(panel);
    edit.resize(400, 300);
    ASSERT_TRUE(test_support::showAndActivate(edit));
    edit.setPage(statePage);
    ASSERT_TRUE(edit.dummyItem());
    EXPECT_EQ(edit.dummyItem()->rect(), QRectF(0, 0, 200, 80));
    panel->setWidth(260);
    EXPECT_EQ(edit.dummyItem()->rect(), QRectF(0, 0, 260, 80));
    panel->setPos(950, 600);
    EXPECT_EQ(edit.dummyItem()->rect(), QRectF(0, 0, 260, 80));
    test_support::grab(edit, "dynamic_panel_page_edit");

    const auto snapshotId = [panel] {
        return dynamic_cast<const ztc::ElementDynamicPanel*>(panel->model())->GetPanelAt(0)->snapshot;
    };
    ASSERT_TRUE(snapshotId().empty());
    edit.beginToSave();
    EXPECT_FALSE(snapshotId().empty());
    const std::string first = snapshotId();
    statePage->setModified(false);
    edit.updateStateSnapshot();
    EXPECT_EQ(snapshotId(), first) << "an unchanged page keeps its snapshot";
}

/// A page view at 50 percent on a page whose thumbnail is "old", past the first second in which changes are part of
/// showing the page.
class Thumbnails : public testing::Test
{
protected:
    void show(int pageId)
    {
        page = &canvas.page(pageId);
        page->setSnapshotResId("old");
        // As the panel's tab made it: a panel without its picture would renew the page's thumbnail.
        static_cast<DynamicPanelElement&>(canvas.element(111)).fillPanelSnapshot(0, "old-panel");
        view.resize(700, 420);
        ASSERT_TRUE(test_support::showAndActivate(view));
        view.setScale(50);
        view.setPage(page);
        QObject::connect(view.pageEdit(), &PageEdit::undoCommandYielded, &canvas.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(canvas.stack(), command); });
        EXPECT_EQ(page->snapshotResId(), QString("old")) << "a page with a thumbnail is not grabbed when shown";
        QElapsedTimer shown;
        shown.start();
        ASSERT_TRUE(test_support::spinUntil([&] { return shown.elapsed() > PageView::kSettleMs + 100; }));
    }

    CanvasFixture canvas;
    PageView view{false};
    Page* page = nullptr;
};

TEST_F(Thumbnails, AChangeAfterTheFirstSecondStartsTheTimerAndASecondOneGrabsAtOnce)
{
    show(12);
    page->setBackgroundColor(Qt::yellow);
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    page->setBackgroundColor(Qt::green);
    ASSERT_TRUE(test_support::spinUntil([&] { return !view.isGrabPending(); }));
    EXPECT_NE(page->snapshotResId(), QString("old"));
}

// A change right after a grab, as a text added just after another edit, waits for the next grab instead of being lost.
TEST_F(Thumbnails, AChangeRightAfterAGrabIsInTheNextThumbnail)
{
    show(12);
    page->setBackgroundColor(Qt::yellow);
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    ASSERT_TRUE(test_support::spinUntil([&] { return !view.isGrabPending(); }));
    const QString yellow = page->snapshotResId();
    ASSERT_NE(yellow, QString("old"));
    const QImage before = page->snapshot().toImage();

    page->setBackgroundColor(Qt::blue);
    test_support::drainEvents();
    EXPECT_TRUE(view.isGrabPending()) << "a change within the least time between two grabs waits for the next one";
    ASSERT_TRUE(test_support::spinUntil([&] { return page->snapshotResId() != yellow && !view.isGrabPending(); }));
    EXPECT_NE(page->snapshot().toImage(), before);

    // Nothing changes after that: the grab's own hiding and showing of grips starts no grab of its own.
    QTest::qWait(3 * PageView::kGrabDelayMs);
    EXPECT_FALSE(view.isGrabPending());
}

// The thumbnail grabber takes the picture and stores it itself: the grab that the view's timer waited for is done.
TEST_F(Thumbnails, APictureTakenForTheGrabberEndsThePendingGrab)
{
    show(12);
    page->setBackgroundColor(Qt::yellow);
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    EXPECT_FALSE(view.snapshotNow().isNull());
    EXPECT_FALSE(view.isGrabPending());
    const QString stored = page->snapshotResId();
    view.setPage(nullptr);
    EXPECT_EQ(page->snapshotResId(), stored) << "leaving the page grabs it a second time";
}

// While a text is edited, its caret and selection are no part of the page: the thumbnail waits for the edit's end.
TEST_F(Thumbnails, NoThumbnailIsTakenWhileATextIsEdited)
{
    show(11);
    PageGraphicsView& editor = *view.pageEdit()->view();
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, editor.mapFromScene(QPointF(200, 290)));
    ASSERT_TRUE(view.pageEdit()->isEditing());
    QTest::keyClicks(editor.viewport(), "abc");
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    QTest::qWait(3 * PageView::kGrabDelayMs);
    EXPECT_EQ(page->snapshotResId(), QString("old"));

    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.mapFromScene(QPointF(700, 500)));
    ASSERT_FALSE(view.pageEdit()->isEditing());
    ASSERT_TRUE(test_support::spinUntil([&] { return page->snapshotResId() != QString("old"); }));
}

// A save, or a change of page, takes the thumbnail that is due at once, also in the middle of an edit: the picture
// shows the text as it stands, without the edit's caret and selection, and the edit goes on as it was.
TEST_F(Thumbnails, AThumbnailTakenDuringATextEditShowsNoCaretOrSelection)
{
    show(11);
    PageGraphicsView& editor = *view.pageEdit()->view();
    const auto startEditing = [&] {
        QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, editor.mapFromScene(QPointF(200, 290)));
        ASSERT_TRUE(view.pageEdit()->isEditing());
        static_cast<ElementTextItem*>(canvas.item(113))->edit()->selectAll();
        page->setBackgroundColor(Qt::yellow);
        ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    };
    const auto edit = [&] { return static_cast<ElementTextItem*>(canvas.item(113))->edit(); };
    const auto endEditing = [&] {
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.mapFromScene(QPointF(700, 500)));
        ASSERT_FALSE(view.pageEdit()->isEditing());
    };

    startEditing();
    view.beginToSave();
    EXPECT_FALSE(view.isGrabPending());
    const QImage saved = page->snapshot().toImage();
    ASSERT_TRUE(view.pageEdit()->isEditing());
    EXPECT_EQ(edit()->textCursor().selectedText(), QStringLiteral("Hello")) << "the edit keeps its selection";
    EXPECT_GT(edit()->cursorWidth(), 0);
    endEditing();
    EXPECT_EQ(thumbnail(canvas, view), saved);

    startEditing();
    view.setPage(&canvas.page(12));
    const QImage left = page->snapshot().toImage();
    view.setPage(page);
    EXPECT_EQ(thumbnail(canvas, view), left);
}

// Hovering a state's thumbnail in the state strip shows that state on the canvas; the page's thumbnail keeps the look
// that the learner sees first.
TEST_F(Thumbnails, NoThumbnailIsTakenWhileAStateIsPreviewed)
{
    Element& box = canvas.element(101);
    State* hover = canvas_test::editHoverState(canvas, box.id());
    ASSERT_TRUE(hover);
    auto* end = new undo_cmds::EndEditStateCommand(&box);
    end->end(hover);
    canvas.stack().push(end);
    ASSERT_FALSE(canvas.page().isEditState());
    show(11);

    box.setCurrentState(hover);
    // A new background drops the thumbnail that the page had.
    page->setBackgroundColor(Qt::yellow);
    ASSERT_TRUE(test_support::spinUntil([&] { return view.isGrabPending(); }));
    QTest::qWait(3 * PageView::kGrabDelayMs);
    EXPECT_TRUE(page->snapshotResId().isEmpty());

    box.setCurrentState(box.defaultState());
    ASSERT_TRUE(test_support::spinUntil([&] { return !page->snapshotResId().isEmpty(); }));
}

} // namespace

namespace {

TEST(PageView, PreviewPlaysThePageWithItsUnsavedEdits)
{
    qputenv("SDL_AUDIODRIVER", "none");
    ASSERT_TRUE(ztcp::Initialize({}));
    {
        canvas_test::CanvasFixture canvas;
        // An edit that only the document holds: the preview must show it.
        canvas.element(101).setPos(140, 300);
        PageView view(true);
        view.resize(700, 420);
        ASSERT_TRUE(test_support::showAndActivate(view));
        view.setScale(50);
        view.setPage(&canvas.page());
        QSignalSpy loads(view.previewView()->player(), &ztcp::Player::loadFinished);
        view.setPreviewMode(true);
        ASSERT_TRUE(view.isPreviewMode());
        EXPECT_FALSE(view.pageEdit()->isVisible());
        EXPECT_TRUE(view.previewView()->isVisible());
        ASSERT_TRUE(test_support::spinUntil(loads));
        EXPECT_EQ(loads.first().at(0).toInt(), 0) << loads.first().at(1).toString().toStdString();
        EXPECT_EQ(view.previewView()->player()->pageCount(), 1);
        ASSERT_TRUE(test_support::spinUntil([&] { return view.previewView()->player()->isCurrentPageReady(); }));
        test_support::grab(view, "page_view_preview");

        // Another page ends the preview.
        view.setPage(&canvas.page(12));
        EXPECT_FALSE(view.isPreviewMode());
        EXPECT_TRUE(view.pageEdit()->isVisible());
        view.setPage(&canvas.page(11));
        view.setPreviewMode(true);
        ASSERT_TRUE(view.isPreviewMode());

        view.setPreviewMode(false);
        EXPECT_TRUE(view.pageEdit()->isVisible());
        EXPECT_FALSE(view.previewView()->isVisible());
        EXPECT_EQ(view.currentTime(), 0);
    }
    test_support::drainEvents();
    ztcp::UnInitialize();
}

} // namespace

namespace {

ztcm::VideoFrame solidFrame(const QColor& colour)
{
    QImage image(64, 36, QImage::Format_ARGB32);
    image.fill(colour);
    ztcm::VideoFrame frame;
    frame.format = ztcm::VideoFrame::Format::Bgra;
    frame.size = image.size();
    frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    return frame;
}

TEST(PageView, ThePrimaryVideoShowsAsPictureInPictureAndInTheThumbnail)
{
    canvas_test::CanvasFixture canvas;
    Page& page = canvas.page(12);
    PageView view(false);
    ASSERT_TRUE(showPage(view, page, 50));
    view.setPrimaryVideoFrame(solidFrame(Qt::red));
    VideoOutputWidget* output = view.videoOutput();
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->isVisible());
    // At 50 percent: a border of 6 around 142 x 80, in the page's bottom-right corner.
    EXPECT_EQ(output->size(), QSize(154, 92));
    EXPECT_EQ(output->geometry().bottomRight(), view.pageContentRect().bottomRight() - QPoint(1, 1));
    test_support::drainEvents();
    test_support::grab(view, "page_view_pip");

    view.grabSnapshot();
    const QImage thumbnail = page.snapshot().toImage();
    ASSERT_FALSE(thumbnail.isNull());
    // The middle of the video window, in the thumbnail.
    const QPointF centre = QRectF(output->geometry()).center() - view.pageContentRect().topLeft();
    const QPoint sample(int(centre.x() * thumbnail.width() / view.pageContentRect().width()),
                        int(centre.y() * thumbnail.height() / view.pageContentRect().height()));
    EXPECT_TRUE(test_support::isNear(thumbnail.pixelColor(sample), Qt::red, 40))
        << thumbnail.pixelColor(sample).name().toStdString();
}

TEST(PageView, SwitchingTheVideoToFullScreenIsOneStepOutsidePreview)
{
    canvas_test::CanvasFixture canvas;
    Page& page = canvas.page(12);
    PageView view(false);
    QObject::connect(&view, &PageView::undoCommandYielded, &canvas.stack(),
                     [&](QUndoCommand* command) { undo_stack::pushYieldedTo(canvas.stack(), command); });
    view.resize(700, 420);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setScale(50);
    view.setPage(&page);
    view.setPrimaryVideoFrame(solidFrame(Qt::blue));
    ASSERT_TRUE(view.videoOutput());
    QTest::mouseClick(view.videoOutput()->findChild<QPushButton*>("full_screen"), Qt::LeftButton);
    EXPECT_EQ(canvas.stack().count(), 1);
    EXPECT_TRUE(page.model()->IsPrimaryFullscreen());
    EXPECT_EQ(view.videoOutput()->geometry(), view.pageContentRect());
    EXPECT_FALSE(view.pageEdit()->isVisible());
    canvas.stack().undo();
    EXPECT_FALSE(page.model()->IsPrimaryFullscreen());
}

} // namespace
