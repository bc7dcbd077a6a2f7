/*
 * Drives page elements with simulated mouse input and checks the colours, cursor, opacity and
 * events that result. A test first adds states and triggers to the course model, then opens the
 * page, because the items and live elements it checks are looked up in the open scene. Scene
 * events gather in one list, which takeTypes() empties, so a check sees what came since the
 * previous one. The button covers 100 to 299 across and 100 to 199 down.
 */
#include "tests/player/support/scene_test.h"

#include <QApplication>

namespace {

using namespace ztcp;
using Types = std::vector<EventType>;

constexpr QRect kButton(100, 100, 200, 100);
constexpr QPoint kOnButton(150, 150);
constexpr QPoint kNowhere(900, 500);

class ElementItemTest : public player_test::SceneTest
{
protected:
    // Connects only after open(), so events raised during opening stay out of the list.
    void openAndListen()
    {
        open();
        QObject::connect(&scene(), &PageGraphicsScene::eventTriggered, &window,
                         [this](const Event& event) { events.push_back(event); });
    }

    Types takeTypes()
    {
        Types types;
        for (const Event& event : std::exchange(events, {}))
            types.push_back(event.type);
        return types;
    }

    // The looks lie at the element's own origin and have the button's size, so they fit an element
    // of 200 by 100.
    void addLooks(ztc::Element& element, const std::vector<std::pair<std::string, QColor>>& looks)
    {
        for (const auto& [name, color] : looks)
            course.addPicture(course.addState(element, name), color, {{}, kButton.size()});
    }

    static void setStateOn(ztc::TriggerCase& cause, const ztc::Element& element, const std::string& state)
    {
        auto& action = builder::AddAction<ztc::ChangeElementStateAction>(cause, ztc::ActionType::ChangeElementState);
        action.targetId = element.GetId();
        action.stateName = state;
    }

    // Returns the case held by the trigger that Add() hands back; a case of the local trigger
    // would dangle once the function returns.
    template <class Condition>
    static ztc::TriggerCase& addTrigger(ztc::Element& element, const Condition& condition)
    {
        ztc::Trigger trigger;
        trigger.SetEventCondition(condition);
        trigger.AddCase("case");
        return *element.GetTriggers().Add(trigger)->GetCaseAt(0);
    }

    ztc::Page& page = course.addPage();
    ztc::ElementPic& button = course.addPicture(page, Qt::black, kButton);
    std::vector<Event> events;
};

TEST_F(ElementItemTest, ALeftClickRaisesItsEventsAndMayHideTheElement)
{
    addTrigger(button, ztc::ClickCondition(0, true));
    course.addPicture(page, QColor(0, 0, 255, 128), kButton); // Lies on top, and answers nothing.
    openAndListen();
    EXPECT_EQ(itemOf(button)->cursor().shape(), Qt::PointingHandCursor);

    click(kOnButton, Qt::RightButton);
    EXPECT_EQ(takeTypes(), Types());

    press(kOnButton);
    // A release as far away as the drag distance is no click, though it is still on the button.
    release(kOnButton + QPoint(QApplication::startDragDistance(), 0));
    EXPECT_EQ(takeTypes(), (Types{EventType::Press, EventType::Release}));

    click(kOnButton);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back().pageId, page.GetId());
    EXPECT_EQ(events.back().elementId, button.GetId());
    EXPECT_EQ(takeTypes(), (Types{EventType::Press, EventType::Release, EventType::Click}));
    EXPECT_FALSE(itemOf(button)->element()->isCurrentVisible());
}

TEST_F(ElementItemTest, StatesFollowThePointer)
{
    addLooks(button, {{"normal", Qt::red}, {"hover", Qt::green}, {"pressed", Qt::blue}});
    open();
    EXPECT_EQ(colorAt(kOnButton), Qt::red);
    moveTo(kOnButton);
    EXPECT_EQ(colorAt(kOnButton), Qt::green);
    press(kOnButton);
    EXPECT_EQ(colorAt(kOnButton), Qt::blue);
    // The release goes back to the normal look, not to hover, although the pointer is still on the
    // button.
    release(kOnButton);
    EXPECT_EQ(colorAt(kOnButton), Qt::red);

    moveTo(kNowhere);
    moveTo(kOnButton);
    moveTo(kNowhere);
    EXPECT_EQ(colorAt(kOnButton), Qt::red);
}

TEST_F(ElementItemTest, AStateThatTheClickSetsOutlastsTheRelease)
{
    addLooks(button, {{"normal", Qt::red}, {"pressed", Qt::blue}, {"chosen", Qt::green}});
    setStateOn(builder::AddTrigger(button.GetTriggers()), button, "chosen");
    auto& once = course.addPicture(page, Qt::black, {400, 100, 200, 100});
    addLooks(once, {{"normal", Qt::red}});
    // No look is added under this name; setting the state disables the element all the same.
    setStateOn(builder::AddTrigger(once.GetTriggers()), once, "disabled");
    openAndListen();

    // The press shows blue and the release returns to normal; the click comes last, so its state
    // is the one that stays.
    click(kOnButton);
    EXPECT_EQ(colorAt(kOnButton), Qt::green);

    click({450, 150});
    EXPECT_FALSE(itemOf(once)->element()->isCurrentEnabled());
    events.clear();
    click({450, 150});
    EXPECT_EQ(takeTypes(), Types());

    // Restudying the page in place brings both back.
    pageView().restudyPages({page.GetId()});
    EXPECT_EQ(colorAt(kOnButton), Qt::red);
    EXPECT_EQ(itemOf(once)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ElementItemTest, AHoverMayReplaceTheTextUnderThePointer)
{
    auto& text = course.addText(page, "<p>Hover</p>", {400, 100, 200, 100});
    course.addText(course.addState(text, "normal"), "<p>Before</p>", {0, 0, 200, 100});
    addLooks(text, {{"lit", Qt::green}});
    setStateOn(addTrigger(text, ztc::HoverCondition(0)), text, "lit");
    openAndListen();

    moveTo({450, 150});
    // A move within the element, after its content was replaced, must not count as a second entry.
    moveTo({460, 150});
    EXPECT_EQ(takeTypes(), Types{EventType::HoverEnter});
    EXPECT_EQ(colorAt({450, 150}), Qt::green);
}

TEST_F(ElementItemTest, AHoverDimsUnlessAnEffectTakesOver)
{
    addTrigger(button, ztc::HoverCondition(0, true));
    open();
    ElementItem* item = itemOf(button);

    moveTo(kOnButton);
    EXPECT_DOUBLE_EQ(item->opacity(), 0.8);
    moveTo(kNowhere);
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);

    moveTo(kOnButton);
    // Setting the opacity during the hover stands for an effect, so leaving must not reset it to
    // 1. The alpha is a percentage: 0.29 * 100 falls just below 29 in doubles, and cutting off the
    // fraction would give 28.
    item->setOpacity(0.29);
    moveTo(kNowhere);
    EXPECT_EQ(item->element()->currentAlpha(), 29);
}

TEST_F(ElementItemTest, ADragMarksItsTargetAndReportsTheDrop)
{
    auto& target = course.addPicture(page, Qt::yellow, {500, 300, 300, 200});
    open();
    itemOf(button)->element()->setCurrentDragEnabled(true, nullptr);
    itemOf(target)->element()->setCurrentAcceptDrops(true, nullptr);
    QObject::connect(&scene(), &PageGraphicsScene::eventTriggered, &window,
                     [this](const Event& event) { events.push_back(event); });
    // Twelve pixels above the target's top edge, so the mark is expected outside the target
    // itself.
    const QPoint onBorder(500, 288);

    press(kOnButton);
    moveTo({650, 400});
    EXPECT_NE(colorAt(onBorder), Qt::white);
    EXPECT_EQ(colorAt({650, 400}), Qt::black);
    release({650, 400});

    EXPECT_EQ(colorAt(onBorder), Qt::white);
    EXPECT_EQ(events.back().type, EventType::DragReleased);
    EXPECT_EQ(events.back().number, target.GetId());
    // The event carries the place where the drag began, (100, 100), while the element stays where
    // it was dropped: the pointer moved by (500, 250), which gives (600, 350).
    EXPECT_EQ(events.back().value, QPointF(kButton.topLeft()));
    EXPECT_EQ(itemOf(button)->element()->currentPos(), QPointF(600, 350));
}

} // namespace
