/*
 * Checks how the canvas shows an element's states: an edited state's elements stand on the layer
 * at page coordinates, and return below their StateItem when the edit ends. The tests drive this
 * through undo commands or by changing a State directly, and watch the layer's signals, the items'
 * parents and positions, and the pictures from grab(). Some build a StateItem by hand and call
 * doUpdate() after changing the state, without any editing. The last one covers the dimming of the
 * other elements during an edit.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/items/element/element_item.h"
#include "editor/items/lines/element_line_base_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/states/state_item.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/states/state_commands.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_shape.h"
#include "model/state.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QMetaType>

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kRect = 101;
constexpr Id kOther = 102;

void twoRects(ztc::Courseware&, ztc::Page& page)
{
    auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
    place(rect, 100, 100, 100, 40);
    // The other rectangle gets the higher z value, so an edited state that ends up above it must
    // have been raised and did not merely keep the place of its owner.
    rect.SetZValue(0);
    auto& other = builder::Add<ztc::ElementRect>(page, kOther);
    place(other, 400, 300, 50, 50);
    other.SetZValue(1);
}

/// A model rectangle for a state, at page coordinates.
std::unique_ptr<ztc::Element> member(QRect box, int z)
{
    auto rect = std::make_unique<ztc::ElementRect>(0);
    place(*rect, box.x(), box.y(), box.width(), box.height());
    // Fully opaque, so an alpha below 255 inside such a rectangle in a grabbed picture comes from
    // the element's opacity.
    rect->SetFillColor("#ff2060c0");
    rect->SetZValue(z);
    return rect;
}

// Every test gets a scene of its own with the two rectangles. States are given to kRect, and
// kOther stands for the rest of the page.
struct AStateItem : testing::Test
{
    AStateItem()
        : fixture(twoRects)
    {
        // QSignalSpy records signal arguments as QVariants, which needs the pointer type to be
        // known to the meta-type system before a spy is made.
        qRegisterMetaType<StateItem*>();
    }

    /// Gives the rectangle its "normal" state, as the state editor does, leaving it edited.
    State* startEditing()
    {
        auto* command = new undo_cmds::AddNormalStateCommand(&element());
        command->add();
        fixture.stack().push(command);
        return element().stateByName("normal");
    }

    Element& element() { return fixture.element(kRect); }
    ElementItem& owner() { return *fixture.item(kRect); }
    LayerItem& layerItem() { return fixture.layerItem(); }

    SceneFixture fixture;
};

TEST_F(AStateItem, FollowsTheStatesOfItsElementAndStandsOnTheLayerWhileEdited)
{
    // The spies must exist before the edit starts, since the signals are sent while the state is
    // being added.
    QSignalSpy added(&layerItem(), &LayerItem::stateItemAdded);
    QSignalSpy memberAdded(&layerItem(), &LayerItem::stateElementItemAdded);
    State* normal = startEditing();
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(owner().stateItems().size(), 1);
    StateItem* item = owner().stateItems().first();
    EXPECT_EQ(added.count(), 1);
    // A new normal state holds one element, its main one, so one member is announced.
    EXPECT_EQ(memberAdded.count(), 1);
    EXPECT_EQ(item->state(), normal);
    EXPECT_EQ(item->name(), "normal");
    EXPECT_EQ(owner().currentStateItem(), item);

    // The edited state's main element is one of the layer's items, above the others.
    ElementItem* main = item->mainElementItem();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(item->isLifted());
    EXPECT_EQ(main->parentItem(), &layerItem());
    // On the layer the position is that of the page, (100, 100). Once the edit has ended the
    // parent is the state item, and the same place reads (0, 0), relative to the owner at (100,
    // 100).
    EXPECT_EQ(main->pos(), QPointF(100, 100));
    EXPECT_GT(main->zValue(), fixture.item(kOther)->zValue());
    EXPECT_EQ(layerItem().elementItem(main->element()->id()), main);

    auto* end = new undo_cmds::EndEditStateCommand(&element());
    end->end(normal);
    fixture.stack().push(end);
    EXPECT_FALSE(item->isLifted());
    EXPECT_EQ(main->parentItem(), item);
    EXPECT_EQ(main->pos(), QPointF(0, 0));
}

TEST_F(AStateItem, AddsAndRemovesTheItemsOfAStatesElements)
{
    State* normal = startEditing();
    StateItem* item = owner().stateItemById(normal->id());
    QSignalSpy memberRemoved(&layerItem(), &LayerItem::stateElementItemRemove);
    Element* added = normal->addElementByValue(member({150, 120, 30, 30}, 5));
    ASSERT_NE(added, nullptr);
    ElementItem* addedItem = item->elementItemById(added->id());
    ASSERT_NE(addedItem, nullptr);
    EXPECT_EQ(addedItem->parentItem(), &layerItem()) << "added while its state is edited";

    // The id is read before the removal, so that the lookup afterwards does not go through a
    // pointer to a removed element.
    const Id addedId = added->id();
    normal->removeElement(added);
    EXPECT_EQ(memberRemoved.count(), 1);
    EXPECT_EQ(item->elementItemById(addedId), nullptr);
    EXPECT_EQ(item->elementItems().size(), 1);
}

TEST_F(AStateItem, GoesBeforeItIsDeletedWhenItsStateIsUndone)
{
    startEditing();
    StateItem* item = owner().stateItems().first();
    QSignalSpy removed(&layerItem(), &LayerItem::stateItemRemove);
    // The lambda runs within undo(), while the item can still be read. After that `item` must not
    // be used, so the checks below ask the owner for its list again.
    QObject::connect(&layerItem(), &LayerItem::stateItemRemove, [item](StateItem* going) {
        EXPECT_EQ(going, item);
        EXPECT_EQ(going->name(), "normal") << "still whole while it is announced";
    });
    fixture.stack().undo();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_TRUE(fixture.item(kRect)->stateItems().isEmpty());
    fixture.stack().redo();
    EXPECT_EQ(fixture.item(kRect)->stateItems().size(), 1);
}

TEST_F(AStateItem, RebuildsForAnotherStateOrNone)
{
    State* normal = startEditing();
    normal->addElementByValue(member({120, 110, 20, 20}, 1));
    normal->addElementByValue(member({90, 90, 20, 20}, 2));
    // A second item for the same state, built by hand. Its elements stay its children at local
    // coordinates even though the state is being edited, unlike those of the owner's own item.
    StateItem item(&owner(), nullptr);
    item.doUpdate(normal);
    // The main element and the two added ones make three.
    EXPECT_EQ(item.elementItems().size(), 3);
    for (ElementItem* each : item.elementItems()) {
        EXPECT_EQ(each->parentItem(), &item);
        EXPECT_EQ(each->pos(), QPointF(each->element()->localX(), each->element()->localY()));
        EXPECT_EQ(each->zValue(), each->element()->zValue());
    }
    item.doUpdate(nullptr);
    EXPECT_TRUE(item.elementItems().isEmpty());
    // Without a state the picture is null, whereas a state with no elements gives a picture of 1
    // by 1, as the next test shows.
    EXPECT_TRUE(item.grab().isNull());
}

TEST_F(AStateItem, GrabsItsElementsTogether)
{
    // The State works on a raw pointer to this model, so the model is declared first and is
    // destroyed last.
    auto model = std::make_unique<ztc::State>("hover", 0);
    State hover(model.get(), &element());
    StateItem item(&owner(), nullptr);
    item.doUpdate(&hover);
    EXPECT_EQ(item.grab().size(), QSize(1, 1)) << "no elements";

    hover.addElementByValue(member({100, 100, 100, 40}, 1));
    item.doUpdate(&hover);
    EXPECT_EQ(item.grab().size(), QSize(100, 40));

    hover.addElementByValue(member({80, 110, 20, 20}, 2));
    item.doUpdate(&hover);
    const QImage picture = item.grab().toImage();
    // The two boxes together span x 80 to 200 and y 100 to 140. The small one lies at (0, 10) to
    // (20, 30) in the picture, so (10, 35) is just below it and still left of the rectangle, which
    // starts at x 20.
    EXPECT_EQ(picture.size(), QSize(120, 40));
    // The first rectangle moved right by 20, below the small one that now starts the picture.
    EXPECT_EQ(qAlpha(picture.pixel(10, 35)), 0) << "below the small one, left of the rectangle";
    EXPECT_NE(qAlpha(picture.pixel(10, 20)), 0) << "the small one";
    EXPECT_NE(qAlpha(picture.pixel(60, 20)), 0) << "the rectangle";
    item.doUpdate(nullptr);
}

// A state at half opacity, as the canvas shows it: the thumbnails of the state strip are this picture.
TEST_F(AStateItem, GrabsEachElementAtItsOpacity)
{
    auto model = std::make_unique<ztc::State>("hover", 0);
    State hover(model.get(), &element());
    std::unique_ptr<ztc::Element> faint = member({100, 100, 100, 40}, 1);
    // Opacity is a percentage here: 50 gives 0.5 * 255 = 127.5, and the check leaves 2 for
    // rounding.
    faint->GetLayout().alpha = 50;
    hover.addElementByValue(std::move(faint));
    hover.addElementByValue(member({200, 100, 40, 40}, 2));
    StateItem item(&owner(), nullptr);
    item.doUpdate(&hover);
    const QImage picture = item.grab().toImage();
    // From x 100 to 240. Pixel 50 is page x 150, in the faint rectangle, and pixel 120 is page x
    // 220, in the opaque one.
    ASSERT_EQ(picture.size(), QSize(140, 40));
    EXPECT_NEAR(qAlpha(picture.pixel(50, 20)), 128, 2) << "the faint rectangle";
    EXPECT_EQ(qAlpha(picture.pixel(120, 20)), 255) << "the other keeps its own opacity";
    item.doUpdate(nullptr);
}

TEST_F(AStateItem, LeavesRoomForTheThicknessOfALine)
{
    auto model = std::make_unique<ztc::State>("hover", 0);
    State hover(model.get(), &element());
    auto line = std::make_unique<ztc::ElementLine>(0);
    // The line has no height of its own, so its rectangle alone would give a picture without any
    // room for the stroke.
    place(*line, 100, 100, 200, 0);
    line->SetThickness(4);
    line->SetLineType(ztc::LineType::Solid);
    line->SetLineColor("#ff000000");
    hover.addElementByValue(std::move(line));
    StateItem item(&owner(), nullptr);
    item.doUpdate(&hover);
    // Another test of this program may have given lines items of its own, which draw with no pen.
    const auto* lineItem = dynamic_cast<const ElementLineBaseItem*>(item.elementItems().value(0));
    // value(0) gives null for an empty list, and the cast gives null for another kind of item. The
    // pen then counts as 0 and the bounds fall to 208 by 8.
    const int pen = lineItem ? int(lineItem->pen().widthF()) : 0;
    const QSize size = item.grab().size();
    EXPECT_GE(size.width(), (pen + 4) * 2 + 200);
    EXPECT_GE(size.height(), (pen + 4) * 2);
    if (lineItem) {
        // With a pen of 4 the room is 4 + 4 = 8 on each side, so 200 + 16 = 216 wide and 16 high.
        EXPECT_GE(size.width(), 216);
        EXPECT_GE(size.height(), 16);
    }

    // The room stays whichever of the state's elements the snapshot walks last.
    for (int z = 1; z <= 3; ++z)
        hover.addElementByValue(member({100 + 20 * z, 100, 10, 10}, z));
    // The added boxes lie at x 120, 140 and 160, within the length of the line, so the width still
    // depends on the line's margins.
    item.doUpdate(&hover);
    const QSize withOthers = item.grab().size();
    EXPECT_GE(withOthers.width(), (pen + 4) * 2 + 200);
    EXPECT_GE(withOthers.height(), std::max((pen + 4) * 2, 10));
}

} // namespace

namespace {

TEST_F(AStateItem, DimsTheOtherElementsWhileAStateIsEditedWhenAsked)
{
    // Set before the edit starts, so that starting it is what dims the other rectangle.
    UserSettings::instance()->ashOtherElements = true;
    State* normal = startEditing();
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->opacity(), 0.3);
    EXPECT_DOUBLE_EQ(owner().opacity(), 1.0);
    // The page's thumbnail, which is stored with the page, shows the page as it is.
    fixture.scene().beginToGrabSnapshot();
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->opacity(), 1.0);
    // The dimming returns with the end of the snapshot, so the two calls have to be paired.
    fixture.scene().endGrabSnapshot();
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->opacity(), 0.3);
    UserSettings::instance()->ashOtherElements = false;
    // The edit is still running when the flag changes, and this announcement makes the canvas take
    // up the new value.
    fixture.page().stateManager()->announceColorizeEffect();
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->opacity(), 1.0);
    UserSettings::instance()->ashOtherElements = true;
    fixture.page().stateManager()->announceColorizeEffect();
    // The flag is on again at this point, so the full opacity expected below comes from ending the
    // edit.
    auto* end = new undo_cmds::EndEditStateCommand(&element());
    end->end(normal);
    fixture.stack().push(end);
    EXPECT_DOUBLE_EQ(fixture.item(kOther)->opacity(), 1.0);
}

} // namespace
