#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/items/content/clip_edit_item.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/lock_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace items_test;

namespace {

constexpr Id kRect = 101;
constexpr Id kLine = 102;
constexpr Id kGroup = 104;
constexpr Id kFirstMember = 105;
constexpr Id kSecondMember = 106;
constexpr Id kLocked = 107;
constexpr Id kHidden = 108;
// Its kind is left out of the plain items that the fixture registers, so this element is in the
// document but gets no item.
constexpr Id kRectHint = 109;

/// A rectangle, a horizontal line, a rotated group of two, a locked and a hidden rectangle and a kind without item.
void mixedLayer(ztc::Courseware&, ztc::Page& page)
{
    using builder::Add;
    auto& rect = Add<ztc::ElementRect>(page, kRect);
    place(rect, 100, 100, 200, 100);
    rect.SetZValue(3);
    // The height of 0 is intended: the rubber band test needs a line whose rectangle has no area.
    place(Add<ztc::ElementLine>(page, kLine), 100, 400, 300, 0);
    auto& group = Add<ztc::ElementGroup>(page, kGroup);
    place(group, 600, 100, 200, 100);
    group.GetLayout().rotation = 30;
    group.SetZValue(5);
    auto& first = Add<ztc::ElementRect>(group, kFirstMember);
    place(first, 600, 100, 80, 40);
    // Local places count from the group's corner at (600, 100) before its rotation. The first
    // member sits at that corner, and the second, at (720, 160) on the page, is at (120, 60) in
    // the group.
    first.GetLayout().localX = 0;
    first.GetLayout().localY = 0;
    auto& second = Add<ztc::ElementRect>(group, kSecondMember);
    place(second, 720, 160, 80, 40);
    second.GetLayout().localX = 120;
    second.GetLayout().localY = 60;
    auto& locked = Add<ztc::ElementRect>(page, kLocked);
    place(locked, 900, 500, 50, 50);
    locked.SetLocked(true);
    auto& hidden = Add<ztc::ElementRect>(page, kHidden);
    place(hidden, 1000, 500, 50, 50);
    hidden.SetVisible(false);
    place(Add<ztc::ElementRectHint>(page, kRectHint), 10, 10, 50, 50);
}

// The plain items have to be registered before the fixture builds its scene. Doing it in the call
// that supplies the fixture's argument ensures that order.
SceneFixture::Fill plainMixedLayer()
{
    usePlainItems({"rect", "line", "group"});
    return mixedLayer;
}

class LayerItemTest : public ::testing::Test
{
protected:
    // The cast holds for the kinds registered as plain items, which are the rectangles, the line
    // and the group.
    PlainItem* plain(Id id) { return static_cast<PlainItem*>(fixture.item(id)); }

    SceneFixture fixture{plainMixedLayer()};
};

} // namespace

TEST_F(LayerItemTest, BuildsAnItemForEveryKindWithAFactoryAndChangesNothing)
{
    for (Id id : {kRect, kLine, kGroup, kFirstMember, kSecondMember, kLocked, kHidden})
        EXPECT_NE(fixture.item(id), nullptr) << id;
    EXPECT_EQ(fixture.item(kRectHint), nullptr);
    // The page has eight elements, counting the group's two members, and the rectangle hint has no
    // item.
    EXPECT_EQ(fixture.layerItem().allElementItems().size(), 7);
    EXPECT_FALSE(fixture.courseware().isModified());

    // Members keep their stored local places and the page places they had.
    ElementItem* second = fixture.item(kSecondMember);
    EXPECT_EQ(second->parentItem(), fixture.item(kGroup));
    EXPECT_EQ(second->pos(), QPointF(120, 60));
    // The element's rectangle is given as it lies before the group's 30 degree turn, so it still
    // equals the stored one.
    EXPECT_EQ(fixture.element(kSecondMember).rect(), QRect(720, 160, 80, 40));
    EXPECT_TRUE(plain(kGroup)->childrenReady);
    EXPECT_EQ(fixture.item(kGroup)->children().size(), 2);
    // A hidden element has an item too, which can simply be shown later.
    EXPECT_FALSE(fixture.item(kHidden)->isVisible());
}

TEST_F(LayerItemTest, FollowsElementsThatComeAndGo)
{
    LayerItem& layerItem = fixture.layerItem();
    // Additions are watched on the layer's item and removals on the scene, so the test covers both
    // signal sources.
    QSignalSpy added(&layerItem, &LayerItem::elementItemAdded);
    QSignalSpy removed(&fixture.scene(), &PageGraphicsScene::elementItemRemoved);
    ASSERT_EQ(layerItem.allElementItems().size(), 7);
    Element* element = fixture.layer().elementManager()->addElement(QStringLiteral("rect"), 0, QPoint(50, 60));
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(added.count(), 1);
    const Id id = element->id();
    ElementItem* item = layerItem.elementItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sceneRect(), QRectF(element->rect()));
    EXPECT_TRUE(layerItem.allElementItems().contains(item));

    fixture.layer().elementManager()->removeElement(element);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(layerItem.elementItem(id), nullptr);
    // The removed item's pointer is just compared here and must not be followed any more.
    EXPECT_FALSE(layerItem.allElementItems().contains(item));

    // Removing the group takes its two members along, which leaves four of the seven items.
    fixture.layer().elementManager()->removeElement(kGroup);
    for (Id id : {kGroup, kFirstMember, kSecondMember})
        EXPECT_EQ(layerItem.elementItem(id), nullptr) << id;
    EXPECT_EQ(layerItem.allElementItems().size(), 4);
}

TEST_F(LayerItemTest, PassesChangesOnWithoutEchoingTheItemsOwn)
{
    LayerItem& layerItem = fixture.layerItem();
    PlainItem* item = plain(kRect);
    Element& element = fixture.element(kRect);
    QSignalSpy changed(&fixture.scene(), &PageGraphicsScene::elementItemChanged);

    element.setX(150);
    EXPECT_EQ(item->sceneRect(), QRectF(150, 100, 200, 100));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(1).toInt(), int(element_change::X));

    // The item's own move comes back as a notice to the canvas, not as a change to the item.
    item->changes.clear();
    item->move(QPointF(160, 100));
    EXPECT_EQ(element.x(), 160);
    EXPECT_TRUE(item->changes.isEmpty());
    // The scene hears of the move as one change of the whole rectangle, while setX above was
    // reported as a change of X.
    EXPECT_EQ(changed.last().at(1).toInt(), int(element_change::Rect));

    // A flip reaches the item as the flip and as a rotation; a refresh from the item itself is not reflected.
    element.notifyChanged(int(element_change::HorizontalFlip));
    EXPECT_EQ(item->changes, (QList<int>{56, 7}));
    const int notices = changed.count();
    // Passing the item as the source marks the change as its own. The notice count was taken just
    // before, because the spy keeps adding up, and it must not grow.
    element.notifyChanged(int(element_change::Refresh), ztc::PropertyType::Layout, item);
    EXPECT_EQ(changed.count(), notices);

    // Kinds of other folders reach the items unchanged.
    element.notifyChanged(element_change::TableCells);
    EXPECT_EQ(item->changes.last(), 61);
    EXPECT_EQ(changed.last().at(1).toInt(), 61);
    EXPECT_EQ(layerItem.elementItem(kRect), item);
}

TEST_F(LayerItemTest, StacksByTheShownZValue)
{
    Element& rect = fixture.element(kRect);
    Element& group = fixture.element(kGroup);
    // Kept for the whole test, as the document's value must never change while the shown one goes
    // up and down.
    const int stored = rect.zValue();
    EXPECT_EQ(fixture.item(kRect)->zValue(), stored);
    EXPECT_EQ(fixture.item(kGroup)->zValue(), group.zValue());

    // A state being edited lifts its element in the view only.
    State* normal = rect.addNormalState();
    ASSERT_NE(normal, nullptr);
    // Adding a state may count as an edit. Clearing the mark here lets the last check speak for
    // beginning and ending the state edit alone.
    fixture.courseware().markSaved();
    StateManager& states = *fixture.layer().page()->stateManager();
    states.beginEditState(normal);
    ASSERT_TRUE(rect.isLifted());
    EXPECT_GT(rect.shownZValue(), stored);
    EXPECT_EQ(fixture.item(kRect)->zValue(), rect.shownZValue());
    EXPECT_EQ(rect.zValue(), stored);
    // Ending the edit must bring the item back to the stored value without another change to the
    // element.
    states.endEidtState();
    EXPECT_EQ(fixture.item(kRect)->zValue(), stored);
    EXPECT_EQ(fixture.item(kGroup)->zValue(), group.zValue());
    EXPECT_FALSE(fixture.courseware().isModified());
}

TEST_F(LayerItemTest, SelectsByRubberBand)
{
    LayerItem& layerItem = fixture.layerItem();
    LayerSelectionModel* selection = fixture.layer().selectionModel();

    // A band across a horizontal line catches it though the line has no height.
    layerItem.selectElementItems(QRectF(150, 390, 20, 20));
    EXPECT_EQ(selection->selectedElements().value(0), &fixture.element(kLine));

    // A band over one member selects its group; locked and hidden elements are never taken.
    layerItem.selectElementItems(QRectF(695, 145, 10, 10));
    EXPECT_EQ(selection->selectedElements(), QList<const Element*>{&fixture.element(kGroup)});
    // This band encloses both the locked rectangle at x = 900 and the hidden one at x = 1000. The
    // group was selected before, so the empty result also shows that a band replaces the selection
    // rather than adding to it.
    layerItem.selectElementItems(QRectF(880, 480, 300, 100));
    EXPECT_TRUE(selection->selectedElements().isEmpty());
}

TEST_F(LayerItemTest, MarksSelectedLockedElements)
{
    LayerSelectionModel* selection = fixture.layer().selectionModel();
    Element& locked = fixture.element(kLocked);
    ElementComponent* component = fixture.layerItem().elementComponent(&locked);
    ASSERT_NE(component, nullptr);
    // The lock mark is made when it is first needed. Once made it is kept and merely hidden when
    // the selection goes.
    EXPECT_EQ(component->lockItem(), nullptr);
    selection->selectElement(&locked, true);
    ASSERT_NE(component->lockItem(), nullptr);
    EXPECT_TRUE(component->lockItem()->isVisible());
    // The target is in the element's own coordinates, so it starts at (0, 0) although the element
    // lies at (900, 500).
    EXPECT_EQ(component->lockItem()->targetRect(), QRectF(0, 0, 50, 50));
    selection->unselectAllElements();
    EXPECT_FALSE(component->lockItem()->isVisible());
}

TEST_F(LayerItemTest, HighlightsExactlyTheNamedElements)
{
    LayerItem& layerItem = fixture.layerItem();
    layerItem.highlightElementItems({kRect, kLine});
    ElementComponent* rect = layerItem.elementComponent(&fixture.element(kRect));
    ElementComponent* line = layerItem.elementComponent(&fixture.element(kLine));
    EXPECT_TRUE(rect->isHighlighted());
    EXPECT_TRUE(line->isHighlighted());
    // Unhighlighting works on the named elements and leaves the others alone, whereas highlighting
    // replaces the whole set.
    layerItem.unhighlightElementItems({kLine});
    EXPECT_TRUE(rect->isHighlighted());
    EXPECT_FALSE(line->isHighlighted());
    // The rectangle loses its highlight even though the newly named element cannot show one.
    layerItem.highlightElementItems({kHidden});
    EXPECT_FALSE(rect->isHighlighted());
    EXPECT_EQ(layerItem.elementComponent(&fixture.element(kHidden))->highlightItem(), nullptr)
        << "a hidden element gets no highlight";
}

TEST(LayerItemRadioTest, UnchecksTheOtherButtonsOfAGroup)
{
    usePlainItems({"radioButton"});
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        int x = 0;
        // Each pair is an id and its group: 301 and 302 share group 1, 303 is alone in group 2,
        // and 304 and 305 have group 0, which means none.
        for (auto [id, group] : {std::pair{301, 1}, {302, 1}, {303, 2}, {304, 0}, {305, 0}}) {
            auto& radio = builder::Add<ztc::ElementRadioButton>(page, id);
            place(radio, x += 70, 10, 60, 60);
            radio.SetRadioGroupId(group);
        }
    });
    const auto radio = [&](Id id) { return static_cast<PlainItem*>(fixture.item(id)); };
    // One button of each group is checked beforehand, so that it shows whether a signal from
    // another button reaches it.
    for (Id id : {302, 303, 305})
        radio(id)->checked = true;
    radio(301)->emitRadioChecked();
    EXPECT_FALSE(radio(302)->checked);
    EXPECT_TRUE(radio(303)->checked);
    radio(304)->emitRadioChecked();
    EXPECT_TRUE(radio(305)->checked) << "buttons without a group never uncheck each other";
}

TEST_F(LayerItemTest, MovesItemsIntoAndOutOfGroups)
{
    ElementManager* elements = fixture.layer().elementManager();
    Element& rect = fixture.element(kRect);
    Element& group = fixture.element(kGroup);
    ElementItem* item = fixture.item(kRect);
    // Measured before the moves, to compare the width after the way into the rotated group and
    // back.
    const QRectF onPage = item->sceneRect();
    const int refits = plain(kGroup)->refits;

    elements->moveToGroup(&rect, &group, true);
    EXPECT_EQ(item->parentItem(), fixture.item(kGroup));
    EXPECT_TRUE(fixture.item(kGroup)->children().contains(item));
    EXPECT_GT(plain(kGroup)->refits, refits) << "the group fits itself around its new member";
    // The item's rotation is relative to its group. A rectangle at 0 degrees in a group at 30 is
    // turned by -30, which keeps it level on the page.
    EXPECT_EQ(item->rotation(), rect.rotation() - group.rotation());

    elements->takeFromGroup(&group, &rect);
    EXPECT_EQ(item->parentItem(), &fixture.layerItem());
    EXPECT_FALSE(fixture.item(kGroup)->children().contains(item));
    // Back on the layer, the item's position is in page coordinates again and equals the corner of
    // the element's rectangle.
    EXPECT_EQ(item->pos(), QPointF(rect.rect().topLeft()));
    EXPECT_EQ(fixture.layerItem().elementGroupItem(item), nullptr);
    // Turning into the group and back goes through floating point, hence the small tolerance.
    EXPECT_NEAR(item->sceneRect().width(), onPage.width(), 1e-6);
}

// A scene that builds a page in slices ends with the items that one built at once has, also when elements come, go or
// join a group whose item is not built yet.
TEST_F(LayerItemTest, BuildsInSlicesTheItemsThatItBuildsAtOnce)
{
    // Two scenes have different item objects for the same elements, so they are compared by
    // element id.
    const auto ids = [](const LayerItem& layer) {
        QSet<Id> built;
        for (const ElementItem* item : layer.allElementItems())
            built.insert(item->element()->id());
        return built;
    };
    const QSet<Id> atOnce = ids(fixture.layerItem());
    ElementManager* elements = fixture.layer().elementManager();

    PageGraphicsScene grouped;
    // Slicing is switched on before the page is set, since setting the page is what would
    // otherwise build all items.
    grouped.setBuildsInSlices(true);
    grouped.setPage(&fixture.page());
    const LayerItem& groupedLayer = *grouped.layerItem(&fixture.layer());
    EXPECT_FALSE(grouped.isBuilt());
    EXPECT_TRUE(groupedLayer.allElementItems().isEmpty()) << "nothing is built before the first slice";
    // The deadline has already passed, yet one element is built, so repeated calls get to the end
    // however short their slices are.
    EXPECT_FALSE(grouped.buildMore(QDeadlineTimer(0))) << "a slice whose time is up builds one element";
    EXPECT_EQ(ids(groupedLayer), QSet<Id>({elements->elements().first()->id()}));
    // The group has no item yet unless it was the first element. Its new member needs a parent
    // item, so the move completes the layer without a further slice.
    elements->moveToGroup(&fixture.element(kRect), &fixture.element(kGroup), true);
    EXPECT_TRUE(groupedLayer.isBuilt()) << "the group's item is built for its new member";
    EXPECT_EQ(groupedLayer.elementItem(kRect)->parentItem(), groupedLayer.elementItem(kGroup));
    EXPECT_EQ(ids(groupedLayer), atOnce);
    // Takes the rectangle out again, so that the second scene starts from a page with the same
    // grouping as at first.
    elements->takeFromGroup(&fixture.element(kGroup), &fixture.element(kRect));

    PageGraphicsScene thinned;
    thinned.setBuildsInSlices(true);
    thinned.setPage(&fixture.page());
    EXPECT_FALSE(thinned.buildMore(QDeadlineTimer(0)));
    // Read again here, because the moves into and out of the group may have changed the order of
    // the elements.
    const Id first = elements->elements().first()->id();
    elements->removeElement(first);
    // The first element already has its item, while the locked one is still waiting to be built.
    // One removal must delete an item and the other must keep one from being made.
    elements->removeElement(kLocked);
    EXPECT_FALSE(thinned.layerItem(&fixture.layer())->isBuilt());
    // Without a time limit a single call builds all that is left and returns true.
    EXPECT_TRUE(thinned.buildMore(QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(ids(*thinned.layerItem(&fixture.layer())), atOnce - QSet<Id>({first, kLocked}));
}

// Taking a layer's items down deletes each top-level item with the items of its members, and leaves no component,
// and so no item, behind.
TEST_F(LayerItemTest, TakesDownEachItemWithItsMembers)
{
    LayerItem& layer = fixture.layerItem();
    ElementItem* group = fixture.item(kGroup);
    ASSERT_EQ(fixture.item(kFirstMember)->parentItem(), group);
    // Works like buildMore: the deadline limits one call, and true means that nothing is left to
    // take down.
    EXPECT_TRUE(layer.takeDownMore(QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_TRUE(layer.allElementItems().isEmpty());
    for (const Id id : {kRect, kLine, kGroup, kFirstMember, kSecondMember, kLocked, kHidden})
        EXPECT_EQ(layer.elementItem(id), nullptr) << id;
    // The scene is searched as well, because an item that had lost its component could no longer
    // be found through the layer.
    const QList<QGraphicsItem*> left = fixture.scene().items();
    EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                             [](const QGraphicsItem* item) { return item->type() == item_type::kElement; }));
}

TEST_F(LayerItemTest, FollowsVisibilityOfElementsAndOfItsLayer)
{
    QSignalSpy changed(&fixture.layerItem(), &LayerItem::elementItemChanged);
    fixture.element(kHidden).setVisible(true);
    EXPECT_TRUE(fixture.item(kHidden)->isVisible());
    // Showing one element must send exactly one change, so listeners do not update twice.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(1).toInt(), int(element_change::Visible));

    // Hiding the current layer hides it but leaves it ungreyed.
    LayerItem& layerItem = fixture.layerItem();
    // This switches the layer's visibility in the scene, and the layer's item follows it as a
    // whole.
    fixture.layer().setSceneVisible(false);
    EXPECT_FALSE(layerItem.isVisible());
    EXPECT_FALSE(layerItem.isGrayed());
    fixture.layer().setSceneVisible(true);
    EXPECT_TRUE(layerItem.isVisible());
}

TEST(LayerItemReadOnlyTest, MakesLaterItemsNeitherSelectableNorMovable)
{
    usePlainItems({"rect"});
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementRect>(page, kRect), 100, 100, 200, 100);
    });
    EXPECT_TRUE(fixture.item(kRect)->flags() & QGraphicsItem::ItemIsSelectable);
    fixture.scene().setReadOnly(true);
    // The flags are set when an item is made, so switching to read-only has no effect on items
    // that exist. A scene meant to be read-only throughout needs the switch before its items are
    // built.
    EXPECT_TRUE(fixture.item(kRect)->flags() & QGraphicsItem::ItemIsSelectable) << "made before, kept as it was";
    Element* added = fixture.layer().elementManager()->addElement(QStringLiteral("rect"), 0, QPoint(10, 10));
    ElementItem* item = fixture.item(added->id());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->flags() & QGraphicsItem::ItemIsSelectable);
    // Without this flag Qt does not report position changes to the item, so moving it sends
    // nothing back through itemChange.
    EXPECT_FALSE(item->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemClipsToShape);
}

TEST(LayerItemExerciseTest, ShowsTheTipThatItsEditorMakes)
{
    // The maker is static and shared by all layer items, so it has to be reset at the end of the
    // test or it would carry over into later ones.
    LayerItem::setExerciseTipMaker([] { return new QGraphicsRectItem(0, 0, 80, 30); });
    SceneFixture fixture;
    LayerItem& layerItem = fixture.layerItem();
    layerItem.updateDragDropExerciseTip(LayerItem::kTipShown);
    QGraphicsItem* tip = layerItem.dragDropExerciseTip();
    ASSERT_NE(tip, nullptr);
    // The tip stands at x = 1180, which is 100 short of 1280, and 20 from the top. It has no
    // parent item, so these are scene coordinates.
    EXPECT_EQ(tip->pos(), QPointF(1280 - 100, 20));
    EXPECT_EQ(tip->scene(), &fixture.scene());
    EXPECT_EQ(tip->parentItem(), nullptr);
    // The invalid state removes the tip altogether, so the pointer taken above must not be used
    // afterwards.
    layerItem.updateDragDropExerciseTip(LayerItem::kTipInvalid);
    EXPECT_EQ(layerItem.dragDropExerciseTip(), nullptr);
    LayerItem::setExerciseTipMaker({});
}

TEST(LayerItemClipTest, ShowsTheClipFrameOverThePicture)
{
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        auto& picture = builder::Add<ztc::ElementPic>(page, 103);
        place(picture, 200, 100, 300, 200);
        picture.GetLayout().rotation = 30;
    });
    Element& element = fixture.element(103);
    LayerItem& layerItem = fixture.layerItem();
    ElementComponent* component = layerItem.elementComponent(&element);
    ASSERT_NE(component, nullptr);

    layerItem.clip(&element);
    // The frame belongs to the component and is used again: the same pointer is checked after
    // cancelling and in the second clipping.
    ClipEditItem* frame = component->clipEditItem();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->zValue(), 50000);
    EXPECT_EQ(frame->scene(), &fixture.scene());
    // The rectangle is local to the frame and holds just the picture's size. Place and rotation
    // are set on the frame item, the place with an offset of 0.001 in both directions, which the
    // checks below include.
    EXPECT_EQ(frame->rect(), QRectF(0, 0, 300, 200));
    EXPECT_NEAR(frame->pos().x(), 200.001, 1e-9);
    EXPECT_NEAR(frame->pos().y(), 100.001, 1e-9);
    EXPECT_EQ(frame->rotation(), 30);

    // The return value tells whether a clipping was in progress, so a second call returns false.
    EXPECT_TRUE(layerItem.cancelClip());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(layerItem.cancelClip()) << "nothing is being clipped any more";

    // An ellipse starts as the largest square centred on the picture.
    dynamic_cast<ImageElement&>(element).setClipShape(3, nullptr);
    // Begun on the component this time, without going through the layer. In the 300 by 200 picture
    // at (200, 100) the largest square has a side of 200. Half of the spare width, 50, goes to the
    // left, so x is 250, and y stays at 100.
    component->beginToClip();
    EXPECT_EQ(frame->rect(), QRectF(0, 0, 200, 200));
    EXPECT_NEAR(frame->pos().x(), 250.001, 1e-9);
    EXPECT_NEAR(frame->pos().y(), 100.001, 1e-9);
    // Ends the clipping that was begun on the component, so that none is in progress when the
    // fixture is destroyed.
    component->endClipping();
}
