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
    PageTest::hover(away);
    PageTest::hover({550, 150});
    EXPECT_TRUE(shows({550, 150}, Qt::gray));
    EXPECT_FALSE(live(disabling).isCurrentEnabled());
    takeEvents();
    PageTest::click({550, 150});
    EXPECT_EQ(takeEvents(), std::vector<Raised>()) << "a disabled element answers nothing";
}

} // namespace
