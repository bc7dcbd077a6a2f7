/*
 * Checks how a page of the document becomes graphics items and how those items follow the page
 * afterwards. A SceneFixture builds a courseware, lets a callback fill its page and shows it in a
 * PageGraphicsScene, so the items exist as soon as the fixture does. The tests then change the
 * document or the scene and look at items, signal counts or rendered pixels. Where usePlainItems
 * is called, it comes before the fixture, because the items are built during its construction.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/lock_item.h"
#include "editor/items/scene/page_background_item.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsColorizeEffect>
#include <QSignalSpy>
#include <QUndoCommand>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

// Element 101 covers (100, 100) to (300, 200) in the base layer, and 111 covers (400, 300) to
// (480, 340) in the layer at index 1, which must already exist. Pixel probes further down depend
// on these places.
void twoRects(ztc::Courseware&, ztc::Page& page)
{
    place(builder::Add<ztc::ElementRect>(page, 101), 100, 100, 200, 100);
    place(builder::Add<ztc::ElementRect>(page.GetLayerAt(1)->GetElements(), 111), 400, 300, 80, 40);
}

} // namespace

TEST(PageSceneTest, ShowsOnePageAndResetsOnlyOnAChange)
{
    usePlainItems({"rect"});
    SceneFixture fixture(twoRects);
    PageGraphicsScene& scene = fixture.scene();
    EXPECT_EQ(scene.contentBoundingRect(), QRectF(0, 0, 1280, 720));
    ASSERT_NE(fixture.item(101), nullptr);
    ASSERT_NE(fixture.item(111), nullptr);
    EXPECT_FALSE(fixture.courseware().isModified()) << "showing a page changes nothing";

    QSignalSpy aboutToReset(&scene, &PageGraphicsScene::sceneAboutToBeReset);
    QSignalSpy reset(&scene, &PageGraphicsScene::sceneReset);
    PageGraphicsItem* pageItem = scene.pageItem();
    // Setting the page that is already shown must do nothing: a rebuild would replace the page
    // item and leave pointers to the old one dangling.
    scene.setPage(&fixture.page());
    EXPECT_EQ(aboutToReset.count(), 0);
    EXPECT_EQ(scene.pageItem(), pageItem);

    // Without a page the scene empties itself but still answers: the content rectangle drops to
    // zero size, and the lookups cope with a missing page item and a null hit.
    scene.setPage(nullptr);
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(scene.pageItem(), nullptr);
    EXPECT_TRUE(scene.items().isEmpty());
    EXPECT_EQ(scene.contentBoundingRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(scene.currentLayerItem(), nullptr);
    EXPECT_FALSE(scene.isHitBackground(nullptr));
    EXPECT_FALSE(fixture.courseware().isModified());
}

TEST(PageSceneTest, LetsGoOfAPageThatIsDestroyed)
{
    usePlainItems({"rect"});
    SceneFixture fixture(twoRects);
    QSignalSpy reset(&fixture.scene(), &PageGraphicsScene::sceneReset);
    fixture.courseware().clear();
    // The page's deletion may still be queued after clear(), so pending deletes run first. The
    // test never calls setPage, so the one reset shows that the scene let go by itself.
    SceneFixture::runDeferredDeletes();
    ASSERT_EQ(fixture.courseware().pageById(SceneFixture::kPage), nullptr);
    EXPECT_EQ(fixture.scene().page(), nullptr);
    EXPECT_EQ(fixture.scene().pageItem(), nullptr);
    EXPECT_EQ(reset.count(), 1);
}

TEST(PageSceneTest, FindsTheEnclosingItemsOfHits)
{
    usePlainItems({"rect"});
    SceneFixture fixture(twoRects);
    ElementItem* item = fixture.item(101);
    // The second rectangle sits two levels below the element item, so the search has to climb the
    // parent chain. The element item owns both rectangles through that chain.
    auto* first = new QGraphicsRectItem(item);
    auto* second = new QGraphicsRectItem(first);
    EXPECT_EQ(PageGraphicsScene::ancestorElementItem(second), item);
    // Three hits give two results: both rectangles lead to the same item, which is listed once,
    // and element item 111 counts as its own ancestor.
    EXPECT_EQ(PageGraphicsScene::ancestorElementItems({first, second, fixture.item(111)}),
              (QList<ElementItem*>{item, fixture.item(111)}));
    EXPECT_TRUE(PageGraphicsScene::isTypedItem(*second, item_type::kLayer));
    EXPECT_FALSE(PageGraphicsScene::isTypedItem(*second, item_type::kLock));

    PageGraphicsScene& scene = fixture.scene();
    // A hit on the page item or a layer item means that no element was struck. The item that
    // paints the background does not count as such a hit.
    EXPECT_TRUE(scene.isHitBackground(scene.pageItem()));
    EXPECT_TRUE(scene.isHitBackground(&fixture.layerItem()));
    EXPECT_FALSE(scene.isHitBackground(item));
    EXPECT_FALSE(scene.isHitBackground(fixture.pageItem().backgroundItem()));
}

TEST(PageSceneTest, HandsCommandsUpToTheStack)
{
    SceneFixture fixture;
    QSignalSpy yielded(&fixture.scene(), &PageGraphicsScene::undoCommandYielded);
    fixture.scene().pushUndoCommand(new QUndoCommand(QStringLiteral("step")));
    EXPECT_EQ(yielded.count(), 1);
    EXPECT_EQ(fixture.stack().count(), 1);
    EXPECT_EQ(fixture.scene().undoStack(), &fixture.stack());
}

TEST(PageSceneTest, ShadesAroundAStoryPageButNotInASnapshot)
{
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) { page.SetBackgroundColor("#ff336699"); });
    // The margin of 20 puts the page's corner at pixel (20, 20), so (5, 5) lies outside the page
    // and (40, 40) inside. The expected shade is 92 * 178 / 255, about 64.
    const QImage shown = fixture.render(1.0, 20);
    // The shade, RGB (92, 92, 92) at 178 of 255, over the black of the picture.
    EXPECT_TRUE(test_support::isNear(shown.pixelColor(5, 5), QColor(64, 64, 64), 3))
        << shown.pixelColor(5, 5).name().toStdString();
    EXPECT_TRUE(test_support::isNear(shown.pixelColor(40, 40), QColor(0x33, 0x66, 0x99), 2));

    fixture.scene().beginToGrabSnapshot();
    const QImage snapshot = fixture.render(1.0, 20);
    EXPECT_EQ(snapshot.pixelColor(5, 5), QColor(Qt::black));
    // Snapshot mode has to end before the read-only check, or the black margin there would prove
    // nothing about setReadOnly.
    fixture.scene().endGrabSnapshot();

    fixture.scene().setReadOnly(true);
    EXPECT_EQ(fixture.render(1.0, 20).pixelColor(5, 5), QColor(Qt::black));
}

TEST(PageItemTest, FallsBackToWhiteAndPrefersThePicture)
{
    // The text names no colour, so the brush has to turn white instead of taking an invalid
    // colour.
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) { page.SetBackgroundColor("no colour"); });
    Page& page = fixture.page();
    PageBackgroundItem* background = fixture.pageItem().backgroundItem();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->zValue(), -100);
    EXPECT_EQ(background->brush().color(), QColor(Qt::white));

    page.setBackgroundColor(QColor(10, 20, 30));
    EXPECT_EQ(background->brush().color(), QColor(10, 20, 30));
    EXPECT_FALSE(background->pictureItem()->isVisible());
    EXPECT_TRUE(test_support::isNear(fixture.render().pixelColor(640, 360), QColor(10, 20, 30), 1));
}

TEST(PageItemTest, PutsTheCurrentLayerOnTopAndGreysTheOthers)
{
    usePlainItems({"rect"});
    SceneFixture fixture(twoRects);
    Layer& base = fixture.layer(SceneFixture::kBaseLayer);
    Layer& upper = fixture.layer(SceneFixture::kUpperLayer);
    ASSERT_EQ(fixture.page().selectionModel()->currentLayer(), &base);
    LayerItem& baseItem = fixture.layerItem(SceneFixture::kBaseLayer);
    LayerItem& upperItem = fixture.layerItem(SceneFixture::kUpperLayer);
    // The current layer is lifted to 21, while the other one keeps the z value of its own Layer.
    EXPECT_EQ(baseItem.zValue(), 21);
    EXPECT_FALSE(baseItem.isGrayed());
    EXPECT_EQ(upperItem.zValue(), upper.zValue());
    EXPECT_TRUE(upperItem.isGrayed());

    // Switching must also undo the old state: the base layer gets its own z value back, otherwise
    // both layers would stand at 21.
    fixture.page().selectionModel()->setCurrentLayer(&upper);
    EXPECT_EQ(upperItem.zValue(), 21);
    EXPECT_FALSE(upperItem.isGrayed());
    EXPECT_EQ(baseItem.zValue(), base.zValue());
    EXPECT_TRUE(baseItem.isGrayed());
    EXPECT_EQ(fixture.scene().currentLayerItem(), &upperItem);

    // A grey layer is drawn in grey: the red rectangle of the base layer loses its colour.
    const QColor grey = fixture.render().pixelColor(150, 150);
    // Pure red would give 255 and 0 here, so equal channels show that the colour is gone. The next
    // probe hits element 111 on the current layer, which keeps its red.
    EXPECT_EQ(grey.red(), grey.green()) << grey.name().toStdString();
    EXPECT_EQ(fixture.render().pixelColor(420, 310), QColor(Qt::red));
}

TEST(PageItemTest, DropsTheItemsOfRemovedLayers)
{
    usePlainItems({"rect"});
    SceneFixture fixture(twoRects);
    // A QPointer turns null when its object is deleted, so the check below tells deletion from
    // mere removal from the scene.
    QPointer<LayerItem> upperItem = &fixture.layerItem(SceneFixture::kUpperLayer);
    fixture.page().remveLayersByIds({SceneFixture::kUpperLayer});
    EXPECT_TRUE(upperItem.isNull());
    EXPECT_EQ(fixture.item(111), nullptr);
    EXPECT_NE(fixture.item(101), nullptr);
}

TEST(PageItemTest, AnswersPastedTextThroughTheCurrentLayer)
{
    usePlainItems({"text"});
    SceneFixture fixture(
        [](ztc::Courseware&, ztc::Page& page) { place(builder::Add<ztc::ElementText>(page, 102), 10, 10, 200, 40); });
    auto* text = static_cast<PlainItem*>(fixture.item(102));
    ASSERT_NE(text, nullptr);
    fixture.page().announcePasteText(102, TextPasteOption::PasteNone, false);
    // Id 999 belongs to no element, so this announcement must be dropped; the text's list ends
    // with the single entry sent to 102.
    fixture.page().announcePasteText(999, TextPasteOption::PasteSource, false);
    EXPECT_EQ(text->pasted, QList<TextPasteOption>{TextPasteOption::PasteNone});
}

TEST(PageItemTest, RefreshesOralControlsWhenTextsComeAndGo)
{
    usePlainItems({"text", "oralControl"});
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementText>(page, 102), 10, 10, 200, 40);
        auto& oral = builder::Add<ztc::ElementOralControl>(page, 103);
        place(oral, 300, 10, 100, 40);
        oral.SetReferenceRef(102, "Hello", true);
    });
    QList<int> refreshed;
    QObject::connect(fixture.layer().elementManager(), &ElementManager::elementChanged,
                     [&refreshed](Element* element, int change) {
                         if (change == 70)
                             refreshed.append(element->id());
                     });
    LayerItem& layerItem = fixture.layerItem();
    layerItem.highlightElementItems({102});
    fixture.layer().elementManager()->removeElement(102);
    EXPECT_TRUE(refreshed.isEmpty()) << "not before the removal is done";
    // The refresh arrives through the event loop, so the test has to spin it. The list must then
    // hold control 103 once and nothing else.
    ASSERT_TRUE(test_support::spinUntil([&] { return !refreshed.isEmpty(); }));
    EXPECT_EQ(refreshed, QList<int>{103});

    // Removing the oral control takes the highlight off the text it reads.
    Element* text = fixture.layer().elementManager()->addElement(QStringLiteral("text"), 104);
    ASSERT_NE(text, nullptr);
    layerItem.highlightElementItems({104});
    // The control's reference now names the new text, written directly into the model. Without
    // this link, removing the control would have no reason to touch the highlight of 104.
    dynamic_cast<ztc::ElementOralControl&>(*fixture.element(103).model()).SetReferenceRef(104, "", true);
    fixture.layer().elementManager()->removeElement(103);
    EXPECT_FALSE(layerItem.elementComponent(text)->isHighlighted());
}

TEST(LockItemTest, ReachesHalfAnIconBeyondItsTarget)
{
    ASSERT_TRUE(loadEditorPictures());
    LockItem lock(nullptr);
    lock.setTargetRect(QRectF(0, 0, 200, 100));
    const QPixmap icon(QStringLiteral(":/images/ppt/item/icon_lock.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(16, 16));
    // Half of the 16-unit icon sticks out on every side: 0 - 8 = -8, 200 + 16 = 216 and 100 + 16 =
    // 116.
    EXPECT_EQ(lock.boundingRect(), QRectF(-8, -8, 216, 116));
    EXPECT_EQ(lock.type(), QGraphicsItem::UserType + 1002);
}
