/*
 * Checks where an element's effect badges stand, how high they are stacked and when they are
 * hidden. A maker set before the scene is built supplies a bare rectangle in place of the badges,
 * and the tests read that rectangle's position, scale, z value and opacity after changing the
 * zoom, the element or the selection. The maker is static state of the component class, so the
 * test fixture clears it again at its end.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/items/element/element_component.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "tests/editor/items/support/plain_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

/// Badges that are a bare rectangle, standing for the effect editor's row.
class BadgeRow final : public ElementEffectParts
{
public:
    // The row is a child of the layer item, not of the element's item, so it does not move, scale
    // or hide with the element by itself: whatever the tests see of that was applied to the row.
    explicit BadgeRow(ElementItem& item)
        : m_row(new QGraphicsRectItem(0, 0, 20, 20, item.layerItem()))
    {}

    QGraphicsItem* labelRow() override { return m_row.get(); }
    void addEffect(Effect*) override {}
    void removeEffect(const Effect*) override {}
    void layoutLabels() override {}
    int firstNumber() const override { return 0; }
    void editEffect(Effect*) override {}
    const Effect* editedEffect() const override { return nullptr; }
    QGraphicsItem* editItem() const override { return nullptr; }
    void layoutEditItem() override {}
    void setSceneScale(double) override {}

private:
    // Owned here although it also has a parent item. It has to go before the layer item does,
    // since a graphics item deletes its children and this pointer would then dangle.
    std::unique_ptr<QGraphicsRectItem> m_row;
};

// Sets the plain items and the maker at once and returns the function that fills the page. As the
// argument of the fixture's constructor it runs before the scene exists.
SceneFixture::Fill withBadges()
{
    usePlainItems({"rect", "group", "table"});
    ElementComponent::setEffectPartsMaker([](ElementItem& item) { return std::make_unique<BadgeRow>(item); });
    return [](ztc::Courseware&, ztc::Page& page) {
        place(builder::Add<ztc::ElementRect>(page, 101), 100, 100, 200, 100);
        place(builder::Add<ztc::ElementTable>(page, 102), 400, 100, 200, 100);
        auto& outer = builder::Add<ztc::ElementGroup>(page, 110);
        // Members are given in the same coordinates as their group, not relative to it: 114 ends
        // at 820 + 80, 460 + 40, which is the outer group's far corner at 900, 500.
        place(outer, 600, 300, 300, 200);
        auto& inner = builder::Add<ztc::ElementGroup>(outer, 111);
        place(inner, 600, 300, 200, 100);
        place(builder::Add<ztc::ElementRect>(inner, 112), 600, 300, 80, 40);
        place(builder::Add<ztc::ElementRect>(inner, 113), 720, 360, 80, 40);
        place(builder::Add<ztc::ElementRect>(outer, 114), 820, 460, 80, 40);
    };
}

class ElementComponentTest : public ::testing::Test
{
protected:
    // Runs before the fixture member is destroyed, and keeps the badges of these tests out of
    // tests that follow in the same process.
    ~ElementComponentTest() override { ElementComponent::setEffectPartsMaker({}); }

    QGraphicsItem* row(Id id) { return row(&fixture.element(id)); }
    QGraphicsItem* row(const Element* element)
    {
        // Relies on the element having a component with effect parts; neither is checked for null.
        return fixture.layerItem().elementComponent(element)->effectParts()->labelRow();
    }

    SceneFixture fixture{withBadges()};
};

} // namespace

TEST_F(ElementComponentTest, HangsTheBadgesLeftOfTheElementAtAnyZoom)
{
    // The row is 20 wide, so it ends 10 left of the element.
    EXPECT_EQ(row(101)->pos(), QPointF(100 - 30, 100 + 2));
    EXPECT_EQ(row(102)->pos(), QPointF(400 - 50, 100 + 2)) << "a table keeps room for its row headers";
    fixture.scene().setScale(2);
    // The row keeps its size on the screen: at zoom 2 it is scaled by a half, and its offsets of
    // 30 and 2 shrink to 15 and 1 to match.
    EXPECT_DOUBLE_EQ(row(101)->scale(), 0.5);
    EXPECT_EQ(row(101)->pos(), QPointF(100 - 15, 100 + 1));
    fixture.element(101).setPos(150, 120);
    EXPECT_EQ(row(101)->pos(), QPointF(150 - 15, 120 + 1)) << "the badges follow the element";
}

TEST_F(ElementComponentTest, RaisesTheBadgesOfSelectedElements)
{
    EXPECT_EQ(row(101)->zValue(), 50000);
    EXPECT_EQ(row(110)->zValue(), 60000);
    fixture.layer().selectionModel()->selectElement(&fixture.element(101), true);
    // A selected element's badges come to lie above even those of an unselected group, at 60000.
    EXPECT_EQ(row(101)->zValue(), 61000);
    fixture.layer().selectionModel()->unselectAllElements();
    EXPECT_EQ(row(101)->zValue(), 50000);
}

TEST_F(ElementComponentTest, HidesTheBadgesOfAllMembersOfAHiddenGroup)
{
    Element& outer = fixture.element(110);
    const Element* deepest = outer.childById(111)->childById(112);
    ASSERT_NE(deepest, nullptr);
    // Hiding is asked of the outer group alone, yet has to reach members two levels down; the rows
    // are siblings under the layer item, so Qt does not hand it on between them.
    outer.setVisible(false);
    for (const Element* element : QList<const Element*>{&outer, outer.childById(111), deepest, outer.childById(114)}) {
        EXPECT_FALSE(row(element)->isVisible()) << element->id();
        EXPECT_DOUBLE_EQ(row(element)->opacity(), 0.01) << element->id();
    }
    outer.setVisible(true);
    EXPECT_TRUE(row(deepest)->isVisible());
    EXPECT_DOUBLE_EQ(row(deepest)->opacity(), 1);
}
