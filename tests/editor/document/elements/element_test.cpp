/*
 * Checks the behaviour that the base element handle gives to whatever model it wraps: geometry,
 * change marks, groups, locking, bounds, effects and saving. Models start out in the base layer of
 * a new page, and handles are created around them by the tests. Changes travel from a handle up to
 * the courseware, while grouping moves the models themselves between the layer and the groups.
 * Wrapping a model also converts old click settings, and beginToSave() completes data that depends
 * on where the element lies.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/elements/all_elements.h"
#include "model/layer.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_condition.h"

#include <gtest/gtest.h>

namespace {

// Tests own their handles as locals, so these are destroyed before the page and the courseware
// that they point into.
struct AnElement : testing::Test
{
    AnElement()
    {
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
    }

    // Returns the base type, which is what wrap() takes; tests that need a setter of a certain
    // kind cast the result back. The layer keeps ownership.
    template <class Kind>
    ztc::Element* addModel(int id)
    {
        layer->model()->GetElements().AddElement(std::make_unique<Kind>(id));
        return layer->model()->GetElements().GetElementById(id, false);
    }

    /// A plain handle with every grip.
    std::unique_ptr<Element> wrap(ztc::Element* model)
    {
        return std::make_unique<Element>(model, layer, nullptr, true, true, true, false, false);
    }

    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
};

} // namespace

TEST_F(AnElement, KeepsAnglesWithinATurn)
{
    const auto element = wrap(addModel<ztc::ElementRect>(1));
    // The expected values are the signed remainder of a division by 360, so -450 gives -90 and not
    // 270. The exception is 360 itself, which stays a full turn while 720 becomes 0.
    const std::pair<int, int> angles[] = {{360, 360}, {720, 0}, {-450, -90}, {450, 90}, {-360, 0}, {30, 30}};
    for (const auto& [angle, stored] : angles) {
        element->setRotation(angle);
        EXPECT_EQ(element->rotation(), stored) << angle;
    }
    // The loop above has marked the courseware, so the mark is cleared before checking that a
    // rotation with false as its last argument is stored silently.
    courseware.setModified(false);
    element->setRotation(45, nullptr, false);
    EXPECT_EQ(element->rotation(), 45);
    EXPECT_FALSE(courseware.isModified());
}

TEST_F(AnElement, ChangesMarkItAndTheCoursewareButTheSameValueDoesNot)
{
    const auto element = wrap(addModel<ztc::ElementRect>(1));
    int announced = 0;
    QObject::connect(&courseware, &Courseware::modifiedChanged, [&] { ++announced; });
    // A new element lies at 0, 0 without extent, so these calls set what is already there and must
    // announce nothing.
    element->setPos(0, 0);
    element->setRect(0, 0, 0, 0);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(element->isModified());

    element->setPos(0, 5);
    EXPECT_EQ(element->pos(), QPoint(0, 5));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(element->isModified());

    element->setModified(false);
    // The character count follows from the content, so its notification does not mark the element.
    // The name below is stored in both cases, and its flag decides whether that counts as a
    // change.
    element->notifyChanged(element_change::CharacterCount);
    element->setName(QStringLiteral("quiet"), false);
    EXPECT_EQ(element->name(), QStringLiteral("quiet"));
    EXPECT_FALSE(element->isModified());
    element->setName(QStringLiteral("loud"), true);
    EXPECT_TRUE(element->isModified());
}

TEST_F(AnElement, GroupsTakeTheirMembersWithTheirModels)
{
    const auto first = wrap(addModel<ztc::ElementGroup>(1));
    first->setSize(200, 100);
    const auto second = wrap(addModel<ztc::ElementGroup>(2));
    ztc::Element* pictureModel = addModel<ztc::ElementPic>(3);
    // Unlike the handles from wrap(), this one has the third flag off and the fourth on. The group
    // takes over these limits while the picture is its member: it cannot be rotated and keeps its
    // ratio.
    auto picture = std::make_unique<Element>(pictureModel, layer, nullptr, true, true, false, true, false);
    picture->setSize(50, 0);
    picture->setLocalX(100);

    first->addChild(picture.get());
    EXPECT_EQ(picture->parent(), first.get());
    // The very same model object changes its owner, so pictureModel stays valid while the layer's
    // list no longer finds id 3.
    EXPECT_TRUE(first->model()->IsChild(pictureModel));
    EXPECT_FALSE(layer->model()->GetElements().GetElementById(3, false));
    EXPECT_FALSE(first->isRotatable());
    EXPECT_TRUE(first->isSameRatio());
    // Fractions of the group's width of 200: x is 100 / 200 = 0.5 and the width is 50 / 200 =
    // 0.25.
    first->setChildrenLayoutPercent();
    EXPECT_EQ(pictureModel->GetLayoutPercent().x, 0.5);
    EXPECT_EQ(pictureModel->GetLayoutPercent().width, 0.25);

    // Adding a member again must not list it twice.
    first->addChild(picture.get());
    EXPECT_EQ(first->childCount(), 1);

    // Joining another group leaves the old one first, which also gives the old group its rotation
    // back.
    second->addChild(picture.get());
    EXPECT_EQ(first->childCount(), 0);
    EXPECT_TRUE(first->isRotatable());
    EXPECT_TRUE(second->model()->IsChild(pictureModel));
    // A group without extent keeps no fractions.
    second->setChildrenLayoutPercent();
    EXPECT_EQ(pictureModel->GetLayoutPercent().x, 0.0);

    // Once the group has a trigger of its own, its members can take none, while the group still
    // accepts more.
    second->model()->GetTriggers().Add(ztc::Trigger());
    EXPECT_FALSE(picture->canAddTrigger());
    EXPECT_TRUE(second->canAddTrigger());

    // A member that left its group keeps its model until it is deleted.
    second->removeChild(picture.get());
    EXPECT_FALSE(second->model()->IsChild(pictureModel));
    EXPECT_EQ(picture->parent(), nullptr);
    // The model belongs to no group or layer now and goes with the handle, so pictureModel must
    // not be used after this.
    picture.reset();
}

TEST_F(AnElement, ALockedGroupLocksItsMembers)
{
    const auto group = wrap(addModel<ztc::ElementGroup>(1));
    const auto member = wrap(addModel<ztc::ElementRect>(2));
    group->addChild(member.get());
    EXPECT_FALSE(group->hasLockedChild());
    group->setLocked(true);
    EXPECT_TRUE(member->isLocked());
    EXPECT_TRUE(group->hasLockedChild());
    EXPECT_EQ(group->childById(2), member.get());
    // The group has one member, so index 1 is past the end and gives null.
    EXPECT_EQ(group->childAt(1), nullptr);
}

TEST_F(AnElement, StrokesWidenTheBounds)
{
    auto* lineModel = static_cast<ztc::ElementLine*>(addModel<ztc::ElementLine>(1));
    lineModel->SetThickness(3);
    const auto line = wrap(lineModel);
    line->setRect(10, 10, 100, 50);
    // A line grows by twice its thickness, here 6, on each side. QRect's right edge is 10 + 100 -
    // 1 = 109, which becomes 115, and the bottom goes from 59 to 65.
    EXPECT_EQ(line->boundingRect(), QRect(QPoint(4, 4), QPoint(115, 65)));

    auto* shapeModel = static_cast<ztc::ElementRect*>(addModel<ztc::ElementRect>(2));
    shapeModel->SetThickness(4);
    // A fully transparent outline adds nothing to the bounds. Once it is opaque, they grow by the
    // thickness of 4. The colour is changed on the model alone, so the bounds must be worked out
    // on each call.
    shapeModel->SetLineColor("#00000000");
    const auto shape = wrap(shapeModel);
    shape->setRect(10, 10, 100, 50);
    EXPECT_EQ(shape->boundingRect(), shape->rect());
    shapeModel->SetLineColor("#ff000000");
    EXPECT_EQ(shape->boundingRect(), shape->rect().adjusted(-4, -4, 4, 4));
}

TEST_F(AnElement, OlderHideAfterClickBecomesAnExitEffect)
{
    ztc::Element* model = addModel<ztc::ElementRect>(1);
    // Two old triggers that hide the element after a click, the first with a case to hold an
    // action and the second without.
    for (const bool withCase : {true, false}) {
        ztc::Trigger trigger;
        trigger.SetEventCondition(ztc::ClickCondition(1, true));
        if (withCase)
            trigger.AddCase("case");
        model->GetTriggers().Add(trigger);
    }
    // The conversion happens while the handle is built, and everything below reads its result from
    // the model.
    const auto element = wrap(model);

    ASSERT_EQ(model->GetEffects().GetCount(), 2);
    const ztc::Effect* effect = model->GetEffects().GetAt(0);
    EXPECT_EQ(effect->duration, 200);
    EXPECT_EQ(effect->effectValue, ztc::EffectActionType::Disappear);
    EXPECT_EQ(effect->purpose, ztc::EffectPurpose::Trigger);
    // The case was empty before, so its first action is the one added by the conversion; it links
    // the new effect to the element by their ids.
    const auto* action = model->GetTriggers().GetAt(0)->GetCaseAt(0)->GetActionAt(0)->As<ztc::EffectAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->effectId, effect->id);
    EXPECT_EQ(action->targetId, 1);
    // The old flag is cleared, otherwise building another handle would convert the same trigger
    // again.
    EXPECT_FALSE(model->GetTriggers().GetAt(0)->GetEventCondition()->As<ztc::ClickCondition>()->hideAfterClicked);
    EXPECT_EQ(model->GetTriggers().GetAt(1)->GetCaseCount(), 0);
}

TEST_F(AnElement, NewEffectsTakeTheSmallestFreeNumberOfTheirKind)
{
    ztc::Element* model = addModel<ztc::ElementRect>(1);
    const auto element = wrap(model);
    const int fadeIn = static_cast<int>(ztc::EffectActionType::FadeIn);
    const QString first = Effect::createName(element.get(), fadeIn);
    ASSERT_TRUE(first.endsWith(QLatin1Char('1')));
    // The base is taken from a generated name, so the test does not depend on the wording of
    // effect names.
    const QString base = first.chopped(1);
    EXPECT_FALSE(base.isEmpty());

    const auto add = [&](ztc::EffectActionType value, const QString& name) {
        auto effect = std::make_unique<ztc::Effect>();
        effect->effectValue = value;
        effect->name = name.toStdString();
        model->GetEffects().Add(std::move(effect));
    };
    add(ztc::EffectActionType::FadeIn, base + "1");
    add(ztc::EffectActionType::FadeIn, base + "3");
    // This 2 belongs to another kind and must not block the 2 for fade-ins: with 1 and 3 taken the
    // gap is filled first, and 4 follows when the gap is closed.
    add(ztc::EffectActionType::Spark, base + "2");
    EXPECT_EQ(Effect::createName(element.get(), fadeIn), base + "2");
    add(ztc::EffectActionType::FadeIn, base + "2");
    EXPECT_EQ(Effect::createName(element.get(), fadeIn), base + "4");
}

TEST_F(AnElement, SavingPointsGoToActionsAtTheirStoryAndPage)
{
    ztc::Element* model = addModel<ztc::ElementRect>(1);
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(1));
    ztc::TriggerCase* toPage = trigger.AddCase("page");
    auto go = std::make_unique<ztc::GotoAction>(ztc::ActionType::GotoPage);
    // Just the page is given. Saving looks up the story that contains it and adds that id to the
    // action.
    go->pageId = page->id();
    toPage->AddAction(std::move(go));
    model->GetTriggers().Add(trigger);
    const auto element = wrap(model);

    element->beginToSave();
    const auto* action = model->GetTriggers().GetAt(0)->GetCaseAt(0)->GetActionAt(0)->As<ztc::GotoAction>();
    EXPECT_EQ(action->storyId, courseware.storyAt(0)->id());
}
