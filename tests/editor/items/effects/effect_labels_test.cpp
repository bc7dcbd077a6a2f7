/*
 * Tests the badges that label an element's timeline effects: which effects get one, in what order,
 * how the column follows changes, and where the row hangs. The fixture builds a real page and
 * scene, with the effect parts installed first, and reaches the labels through the element's
 * component. Changes are made through the effect manager or the element, and the labels are then
 * expected to have followed by themselves. A separate test covers an element whose shown state has
 * a look lying apart from it.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/items/effects/effect_label_items.h"
#include "editor/items/effects/element_effect_items.h"
#include "editor/items/element/element_component.h"
#include "editor/items/scene/layer_item.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "model/state.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kRect = 101;
constexpr Id kOther = 102;
constexpr int kFirst = 401;
constexpr int kSecond = 402;
constexpr int kTriggered = 403;
constexpr int kElsewhere = 404;

// Using the effect's own id as group id puts each effect into a group of its own, so the order of
// groups is the order of effects.
void addEffect(ztc::Element& element, int id, ztc::EffectPurpose purpose, std::int64_t startTime)
{
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->type = ztc::EffectType::Enter;
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->duration = 400;
    effect->groupId = id;
    effect->purpose = purpose;
    effect->startTime = startTime;
    element.GetEffects().Add(std::move(effect));
}

void page(ztc::Courseware&, ztc::Page& page)
{
    auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
    place(rect, 100, 100, 200, 100);
    // The later effect is added first, so a column in the order of insertion would fail the test.
    addEffect(rect, kSecond, ztc::EffectPurpose::Timeline, 2000);
    addEffect(rect, kFirst, ztc::EffectPurpose::Timeline, 0);
    addEffect(rect, kTriggered, ztc::EffectPurpose::Trigger, -1);
    auto& other = builder::Add<ztc::ElementRect>(page, kOther);
    place(other, 400, 100, 200, 100);
    addEffect(other, kElsewhere, ztc::EffectPurpose::Timeline, 1000);
}

/// Installs the parts before the scene makes its components.
struct Installed
{
    Installed() { ElementEffectItems::install(); }
    // The maker is shared by all components, so it is emptied again to keep it from reaching tests
    // that run later in the same process.
    ~Installed() { ElementComponent::setEffectPartsMaker({}); }
};

class EffectLabelsTest : public ::testing::Test
{
protected:
    EffectLabelListItem& labels(Id id)
    {
        ElementComponent* component = fixture.layerItem().elementComponent(&fixture.element(id));
        auto* parts = component ? dynamic_cast<ElementEffectItems*>(component->effectParts()) : nullptr;
        EXPECT_NE(parts, nullptr);
        return *parts->labelList();
    }
    // Searches the groups of the page and gives null when no group holds the id.
    Effect* effect(int id)
    {
        for (EffectGroup* group : fixture.page().effectManager()->groups()) {
            if (Effect* found = group->effectById(id))
                return found;
        }
        return nullptr;
    }
    QList<int> labelledIds(Id element)
    {
        QList<int> ids;
        for (const EffectLabelItem* label : labels(element).labels())
            ids.append(label->effect()->id());
        return ids;
    }

    // Must stay declared before the fixture: members are built in this order and destroyed in
    // reverse, so the maker is in place when the components are made and is cleared after the
    // scene is gone.
    Installed installed;
    SceneFixture fixture{page};
};

TEST_F(EffectLabelsTest, TimeLineEffectsAreLabelledInGroupOrder)
{
    // The triggered effect belongs to the same element but gets no label.
    EXPECT_EQ(labelledIds(kRect), QList<int>({kFirst, kSecond}));
    EXPECT_EQ(labelledIds(kOther), QList<int>({kElsewhere}));
    const QList<EffectLabelItem*> column = labels(kRect).labels();
    EXPECT_EQ(column.at(0)->boundingRect(), QRectF(0, 0, 19, 16));
    // The second badge starts at 21: the height of 16 plus 5 units between badges.
    EXPECT_EQ(column.at(1)->boundingRect(), QRectF(0, 21, 19, 16));
    EXPECT_LT(column.at(0)->effect()->groupIndex(), column.at(1)->effect()->groupIndex());
    // As a child of the layer item, the list is positioned in the layer's coordinates and does not
    // inherit the element's transform.
    EXPECT_EQ(labels(kRect).parentItem(), &fixture.layerItem());
}

TEST_F(EffectLabelsTest, LabelsFollowTheEffectsOfTheirElementOnly)
{
    EffectLabelListItem& column = labels(kRect);
    // Four additions that must change nothing: an effect already labelled, a triggered one, one of
    // another element, and null.
    column.addEffect(effect(kFirst));
    column.addEffect(effect(kTriggered));
    column.addEffect(effect(kElsewhere));
    column.addEffect(nullptr);
    EXPECT_EQ(labelledIds(kRect), QList<int>({kFirst, kSecond}));

    auto* model = new ztc::Effect(ztc::Effect::GenNewId());
    model->effectValue = ztc::EffectActionType::Pop;
    model->type = ztc::EffectType::Emphasis;
    // The column is not told directly; the label must appear because the manager added the effect.
    // The count goes from 2 to 3, and back to 2 after the removal below.
    Effect* added = fixture.page().effectManager()->addNewEffect(&fixture.element(kRect), model);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(column.labelItem(added), nullptr);
    EXPECT_EQ(column.labels().size(), 3);

    fixture.page().effectManager()->removeEffect(effect(kFirst)->model());
    EXPECT_EQ(column.labelItem(effect(kFirst)), nullptr);
    EXPECT_EQ(column.labels().size(), 2);
    // Removing an effect that has no label here is harmless to the others.
    column.removeEffect(effect(kElsewhere));
    EXPECT_EQ(column.labels().size(), 2);
}

TEST_F(EffectLabelsTest, ALabelTellsWhichEffectItStandsFor)
{
    EffectLabelItem* label = labels(kRect).labelItem(effect(kSecond));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(EffectLabelItem::effectToSelect(label), effect(kSecond));
    // Any graphics item may be passed, as from a click; what is not a label, even the list holding
    // the labels, gives null.
    EXPECT_EQ(EffectLabelItem::effectToSelect(&labels(kRect)), nullptr);
    EXPECT_EQ(EffectLabelItem::effectToSelect(nullptr), nullptr);
}

constexpr Id kLooked = 103;
constexpr Id kLook = 104;

/// A rectangle at (100, 300) whose normal state, the one it shows, has its look at (400, 350), apart from it.
void elementWithStates(ztc::Courseware&, ztc::Page& page)
{
    auto& rect = builder::Add<ztc::ElementRect>(page, kLooked);
    place(rect, 100, 300, 200, 100);
    addEffect(rect, kFirst, ztc::EffectPurpose::Timeline, 0);
    ztc::State* normal = rect.GetStates().AddByName("normal");
    normal->SetParentElementId(kLooked);
    auto look = std::make_unique<ztc::ElementRect>(kLook);
    place(*look, 400, 350, 200, 100);
    // The local position is the look's offset from its element: 400 - 100 = 300 and 350 - 300 =
    // 50. It has to agree with the place given above.
    look->GetLayout().localX = 300;
    look->GetLayout().localY = 50;
    look->SetStateId(normal->GetId());
    look->SetStateMain(true);
    normal->addElement(std::move(look));
    // Makes the page open with this state shown, which the first position check relies on.
    rect.SetDefaultStateName("normal");
}

TEST(EffectLabelsOfAnElementWithStates, HangBesideTheLookOfTheStateItShows)
{
    Installed installed;
    SceneFixture fixture(elementWithStates);
    ElementComponent* component = fixture.layerItem().elementComponent(&fixture.element(kLooked));
    ASSERT_NE(component, nullptr);
    QGraphicsItem* row = component->effectParts()->labelRow();
    ASSERT_NE(row, nullptr);
    const double s = row->scale();
    // The offset of 30 left and 2 down grows with the row's own scale. At scale 1 a look at (400,
    // 350) puts the row at (370, 352).
    const auto beside = [s](double x, double y) { return QPointF(x - 30 * s, y + 2 * s); };
    EXPECT_EQ(row->pos(), beside(400, 350)) << "as opened, beside the look";

    State* normal = fixture.element(kLooked).stateByName(QStringLiteral("normal"));
    ASSERT_NE(normal, nullptr);
    // The look is moved inside an editing session of its state, and the row must follow at once,
    // not only when the session ends.
    fixture.page().stateManager()->beginEditState(normal);
    normal->mainElement()->setPos(450, 370);
    EXPECT_EQ(row->pos(), beside(450, 370)) << "the look moved while its state is edited";
    fixture.page().stateManager()->endEidtState();
    EXPECT_EQ(row->pos(), beside(450, 370));

    // Without a current state the element shows itself, so the row returns to the element's own
    // corner at (100, 300).
    fixture.element(kLooked).setCurrentState(nullptr);
    EXPECT_EQ(row->pos(), beside(100, 300)) << "shown as itself";
    fixture.element(kLooked).setCurrentState(normal);
    EXPECT_EQ(row->pos(), beside(450, 370));
}

} // namespace
