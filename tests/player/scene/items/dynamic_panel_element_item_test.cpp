/*
 * Shows pages inside a 400 by 300 panel and checks scroll bars, clipping, switching, triggered
 * effects, moving and closing. Panels and their contents are added to the model before open();
 * afterwards livePanel() switches between them by name. The panel's corner starts at (200, 100),
 * so a point of the inner page is found on the outer one by adding that much and taking off what
 * is scrolled.
 */
#include "player/scene/items/dynamic_panel_element_item.h"

#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/scene/page_graphics_scene.h"
#include "tests/player/support/page_test.h"

#include <QGraphicsProxyWidget>
#include <QScrollBar>

using namespace ztcp;

namespace {

class PanelItem : public player_test::PageTest
{
protected:
    ztc::Page& addPanel(const std::string& name, const QSize& size)
    {
        ztc::Page& shown = *panel.AddPanel(name, builder::NewPage(course.model()))->page;
        shown.SetWidth(size.width());
        shown.SetHeight(size.height());
        return shown;
    }

    DynamicPanelElement* livePanel() const { return itemOf(panel)->element()->as<DynamicPanelElement>(); }

    /// How far the bar scrolls; -1 when it does not show.
    int range(const QString& name) const
    {
        for (QGraphicsItem* child : itemOf(panel)->childItems()) {
            const auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(child);
            // The cast is unchecked and rests on the object name, so a name passed to range() must
            // belong to a scroll bar.
            if (proxy && proxy->isVisible() && proxy->widget()->objectName() == name)
                return static_cast<QScrollBar*>(proxy->widget())->maximum();
        }
        return -1;
    }

    ztc::Page& page = course.addPage();
    ztc::ElementDynamicPanel& panel = course.add<ztc::ElementDynamicPanel>(page, {200, 100, 400, 300});
};

TEST_F(PanelItem, ShowsTheScrollBarsThatItsPageNeeds)
{
    // A bar is 14 thick. At 390 by 500 the vertical bar leaves 386 across, so 390 - 386 = 4 remain
    // to scroll; the horizontal bar then leaves 286 down, and 500 - 286 = 214. A width of 386 just
    // fits beside the vertical bar.
    const struct
    {
        const char* name;
        QSize size;
        int across;
        int down;
    } cases[] = {{"wide", {401, 300}, 1, -1},
                 {"tall", {386, 500}, -1, 200},
                 {"narrowed", {390, 500}, 4, 214},
                 {"fitting", {400, 300}, -1, -1}};
    for (const auto& c : cases)
        addPanel(c.name, c.size);
    open();

    for (const auto& c : cases) {
        livePanel()->setCurrentPanel(c.name, nullptr);
        EXPECT_EQ(range("dp_horz_sb"), c.across) << c.name;
        EXPECT_EQ(range("dp_vert_sb"), c.down) << c.name;
    }
}

TEST_F(PanelItem, ClipsAndScrollsItsPage)
{
    panel.SetBackgroundColor("#ffffff00");
    course.addPicture(addPanel("tall", {380, 600}), Qt::red, {0, 280, 200, 320});
    course.addPicture(addPanel("fitting", {400, 300}), Qt::blue, {0, 0, 400, 300});
    open();
    EXPECT_TRUE(shows({250, 390}, Qt::red));
    // The picture begins at 100 + 280 = 380 and would run on to 700, but the panel ends at 400.
    EXPECT_TRUE(shows({250, 410}, Qt::white));

    wheel({500, 200}, -1200);
    EXPECT_TRUE(shows({250, 305}, Qt::red));
    EXPECT_TRUE(shows({250, 295}, Qt::yellow));
    // Pulls the bar to its end: 600 - 300 = 300 scrolled puts the picture's top at 80, above the
    // panel.
    drag({593, 200}, {593, 390});
    EXPECT_TRUE(shows({250, 110}, Qt::red));

    livePanel()->setCurrentPanel("fitting", nullptr);
    EXPECT_TRUE(shows({594, 394}, Qt::blue)) << "neither scrolled nor narrowed any more";
    // A name without a page leaves only the background.
    livePanel()->setCurrentPanel("unknown", nullptr);
    EXPECT_TRUE(shows({400, 250}, Qt::yellow));
}

TEST_F(PanelItem, AClickInsideSwitchesItAndItsPageStartsAfresh)
{
    ztc::Page& first = addPanel("first", {400, 300});
    const auto& box = course.add<ztc::ElementCheckBox>(first, {200, 0, 50, 50});
    builder::AddTrigger(course.addPicture(first, Qt::red).GetTriggers());
    course.addPicture(addPanel("second", {400, 300}), Qt::blue);
    open();
    QObject::connect(pageView()->scene(), &PageGraphicsScene::eventTriggered, [this](const Event& event) {
        // The switch happens while the click of an item on the outgoing page is still being
        // handled.
        if (event.type == EventType::Click)
            livePanel()->setCurrentPanel("second", nullptr);
    });

    click({425, 125});
    EXPECT_TRUE(itemOf(box)->element()->as<CheckableElement>()->isCurrentChecked());
    click({250, 150});
    EXPECT_TRUE(shows({250, 150}, Qt::blue));

    livePanel()->setCurrentPanel("first", nullptr);
    // Coming back starts the page anew, so the check mark set above is gone.
    EXPECT_FALSE(itemOf(box)->element()->as<CheckableElement>()->isCurrentChecked());
}

TEST_F(PanelItem, WhatATriggerIsToBringInStartsHidden)
{
    ztc::Page& shown = addPanel("only", {400, 300});
    auto& waiting = course.addPicture(shown, Qt::blue, {200, 0, 100, 100});
    ztc::Effect entry;
    entry.id = 5;
    entry.purpose = ztc::EffectPurpose::Trigger;
    entry.type = ztc::EffectType::Enter;
    entry.effectValue = ztc::EffectActionType::FadeIn;
    entry.duration = 100;
    waiting.GetEffects().Add(std::make_unique<ztc::Effect>(entry));
    auto& action = builder::AddAction<ztc::EffectAction>(
        builder::AddTrigger(course.addPicture(shown, Qt::red).GetTriggers()), ztc::ActionType::Effect);
    action.targetId = waiting.GetId();
    action.effectId = entry.id;
    open();
    // An element with an entry effect that waits for a trigger stays hidden until the trigger runs
    // it.
    EXPECT_FALSE(itemOf(waiting)->isVisible());

    click({250, 150});
    EXPECT_TRUE(test_support::spinUntil([&] { return shows({450, 150}, Qt::blue); }));
}

TEST_F(PanelItem, MovesByItsHandleAndClosesByItsButton)
{
    panel.SetMovable(true);
    panel.SetClosable(true);
    addPanel("only", {400, 300});
    open();

    drag({200, 100}, {300, 200});
    EXPECT_LE((itemOf(panel)->pos() - QPointF(300, 200)).manhattanLength(), 3);
    // The panel now spans 300 to 700 across and starts 200 down, so this point is 24 in from its
    // top right corner on both axes.
    click({676, 224});
    EXPECT_FALSE(itemOf(panel)->isVisible());
}

} // namespace
