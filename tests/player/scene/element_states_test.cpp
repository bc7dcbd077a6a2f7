/*
 * Checks which state a box shows as it is hovered, pressed, released and clicked, and where a
 * state's elements are placed. A box has a different colour for each state, so reading a pixel
 * tells the current one. Boxes and their click actions are added to the course first; open() then
 * brings up the live elements that the mouse calls act on.
 */
#include "tests/player/interaction/interaction_test.h"

namespace {

class ElementStates : public player_test::InteractionTest
{
protected:
    /// A box that shows each of its states in a colour of its own.
    ztc::Element& addBox(const QRect& rect)
    {
        ztc::Element& box = course.addPicture(page, Qt::white, rect);
        const std::pair<const char*, QColor> states[] = {{"normal", Qt::blue},
                                                         {"hover", Qt::green},
                                                         {"pressed", Qt::red},
                                                         {"disabled", Qt::gray},
                                                         {"done", Qt::yellow}};
        for (const auto& [name, color] : states)
            course.addPicture(course.addState(box, name), color);
        return box;
    }

    // Sets the state on the clicked box itself, as the action's target is the same element that
    // carries the trigger.
    static void onClickShow(ztc::Element& box, const std::string& state)
    {
        auto& change =
            builder::AddAction<ztc::ChangeElementStateAction>(on(Condition::Click, box), Action::ChangeElementState);
        change.targetId = box.GetId();
        change.stateName = state;
    }
};

TEST_F(ElementStates, FollowTheMouseAndKeepWhatAClickSets)
{
    ztc::Element& plain = addBox({100, 100, 100, 100});
    // A trigger without an action: a click sets no state here, so the colours come from the
    // pointer alone.
    builder::AddTrigger(plain.GetTriggers());
    ztc::Element& finishing = addBox({300, 100, 100, 100});
    onClickShow(finishing, "done");
    ztc::Element& disabling = addBox({500, 100, 100, 100});
    onClickShow(disabling, "disabled");
    open();
    const QPoint away{900, 500};

    PageTest::hover({150, 150});
    EXPECT_TRUE(shows({150, 150}, Qt::green));
    press({150, 150});
    EXPECT_TRUE(shows({150, 150}, Qt::red));
    release({150, 150});
    EXPECT_TRUE(shows({150, 150}, Qt::blue));
    PageTest::hover(away);
    EXPECT_TRUE(shows({150, 150}, Qt::blue));

    PageTest::click({350, 150});
    EXPECT_TRUE(shows({350, 150}, Qt::yellow)) << "the release's return to normal comes too late to count";
    EXPECT_EQ(live(finishing).currentState(), "done");

    PageTest::click({550, 150});
    // Leaving and coming back would take an enabled box through normal to hover; the disabled one
    // must stay gray.
    PageTest::hover(away);
    PageTest::hover({550, 150});
    EXPECT_TRUE(shows({550, 150}, Qt::gray));
    EXPECT_FALSE(live(disabling).isCurrentEnabled());
    // Drops the events of the click that disabled the box, so that the next check sees only the
    // second click.
    takeEvents();
    PageTest::click({550, 150});
    EXPECT_EQ(takeEvents(), std::vector<Raised>()) << "a disabled element answers nothing";
}

// A stroked element's box, and so its item, is widened by its stroke, and its states are drawn in that item: the
// state's copy of the element stands where the element stands without its state, and a picture of the state at its
// offset from the element.
TEST_F(ElementStates, StandWhereTheEditorPlacedThemAlsoBesideAWidenedOutline)
{
    constexpr int kStroke = 3;
    auto& outlined = course.add<ztc::ElementRoundRect>(page, {200, 100, 160, 100});
    outlined.SetThickness(kStroke);
    outlined.SetResId(course.addPictureResource(Qt::white));
    ztc::ElementList& normal = course.addState(outlined, "normal");
    auto& main = course.add<ztc::ElementRoundRect>(normal, {200, 100, 160, 100});
    main.SetThickness(kStroke);
    main.SetStateMain(true);
    main.SetResId(course.addPictureResource(Qt::blue));
    auto& beside = course.addPicture(normal, Qt::red, {220, 110, 50, 40});
    // The offset is counted from the element's unwidened corner: 220 - 200 = 20 across and 110 -
    // 100 = 10 down. Counted from the widened corner at (197, 97), the picture would land at (217,
    // 107).
    beside.GetLayout().localX = 20;
    beside.GetLayout().localY = 10;
    open();

    // Three pixels more on each side: (197, 97) with a size of 166 by 106.
    const QRectF widened(200 - kStroke, 100 - kStroke, 160 + 2 * kStroke, 100 + 2 * kStroke);
    EXPECT_EQ(item(outlined).sceneRect(), widened);
    EXPECT_EQ(item(main).sceneRect(), widened) << "as the element without its state";
    EXPECT_EQ(item(beside).sceneRect(), QRectF(220, 110, 50, 40));
    EXPECT_EQ(item(outlined).boundingRect(), QRectF(0, 0, widened.width(), widened.height()))
        << "the state's items are the element's content";
}

} // namespace
