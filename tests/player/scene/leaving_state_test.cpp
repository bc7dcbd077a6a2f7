/*
 * Checks what a page remembers when the learner leaves it and comes back, with the recording of
 * the leaving state on and off. The fixture builds a page with an input box, a check box, a
 * two-part panel and a button that switches the panel, plus a second page to leave for. A test
 * sets the page's flag, opens the course, changes the state, seeks away and seeks back. It then
 * compares the runtime elements with what the scene really shows.
 */
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "resources/tokens.h"
#include "tests/player/interaction/interaction_test.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QTextEdit>

using namespace ztcp;

namespace {

class LeavingState : public player_test::InteractionTest
{
protected:
    LeavingState()
    {
        // The elements declared at the end of the class are already there, as member initializers
        // run before the body of the constructor.
        for (const auto& [name, color] : {std::pair("first", Qt::red), std::pair("second", Qt::blue)})
            course.addPicture(*panel.AddPanel(name, builder::NewPage(course.model()))->page, color, {0, 0, 300, 200});
        auto& toSecond =
            builder::AddAction<ztc::DynamicPanelAction>(on(Condition::Click, button), Action::DynamicPanel);
        toSecond.targetId = panel.GetId();
        toSecond.state = "second";
        course.addPage();
    }

    /// Types into the box, ticks, switches the panel, and leaves for the next page with the box still focused.
    void workAndLeave()
    {
        // The box gets its text in two parts, with the focus lost in between. The second part is
        // still being edited when the page goes, so it is kept only if leaving the page records it
        // too.
        click(box);
        type("typed");
        click(tick);
        click(button);
        click(box);
        type(" on");
        seek(10'000);
        // Without a real change of page the later checks would prove nothing.
        ASSERT_EQ(currentPage()->elementById(box.GetId(), true), nullptr) << "still on the page";
    }

    // Reads the runtime element, while shownText() reads the widget; the two can differ if only
    // one of them is restored.
    QString typed() const { return live<InputTextElement>(box).currentText(); }
    QString shownText() const
    {
        for (QGraphicsItem* child : item(box).childItems()) {
            const auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(child);
            // The box may be edited in a one-line or a many-line widget, so both are tried.
            if (const auto* line = proxy ? qobject_cast<QLineEdit*>(proxy->widget()) : nullptr)
                return line->text();
            if (const auto* edit = proxy ? qobject_cast<QTextEdit*>(proxy->widget()) : nullptr)
                return edit->toPlainText();
        }
        // Differs from an empty text, so that a missing widget cannot pass for a forgotten one.
        return "no edit";
    }
    bool ticked() const { return live<CheckableElement>(tick).isCurrentChecked(); }
    QString panelShown() const { return live<DynamicPanelElement>(panel).currentPanel(); }

    ztc::ElementInputText& box = course.add<ztc::ElementInputText>(page, {100, 200, 400, 60});
    ztc::ElementCheckBox& tick = course.add<ztc::ElementCheckBox>(page, {100, 300, 64, 64});
    ztc::ElementDynamicPanel& panel = course.add<ztc::ElementDynamicPanel>(page, {700, 200, 300, 200});
    ztc::Element& button = addButton();
};

TEST_F(LeavingState, ComesBackOnAPageThatRecordsIt)
{
    page.SetRecordLeavingStateEnabled(true);
    open();
    workAndLeave();
    seek(0);

    EXPECT_EQ(typed(), "typed on");
    EXPECT_EQ(shownText(), "typed on");
    EXPECT_TRUE(ticked());
    EXPECT_EQ(panelShown(), "second");
    // A point inside the panel, which the picture of the second part fills with blue.
    EXPECT_TRUE(shows({850, 300}, Qt::blue));
    EXPECT_TRUE(shows({115, 315}, QColor(tokens::kAccent)));

    // A seek on the page puts the same state back.
    view().seek(3000);
    view().seek(1000);
    EXPECT_EQ(typed(), "typed on");
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(shows({850, 300}, Qt::blue));
}

TEST_F(LeavingState, KeepsWhatAStateShowsButNotWhereTheMouseWas)
{
    page.SetRecordLeavingStateEnabled(true);
    // A text that shows a state has no letters of its own on the page.
    auto& text = course.addText(page, "<p>designed</p>", {100, 500, 300, 60});
    course.addPicture(course.addState(text, "normal"), Qt::green, {0, 0, 300, 60});
    ztc::Element& hovered = course.addPicture(page, Qt::white, {500, 500, 100, 100});
    for (const auto& [name, color] : {std::pair("normal", Qt::blue), std::pair("hover", Qt::red)})
        course.addPicture(course.addState(hovered, name), color);
    open();

    PageTest::hover({550, 550});
    ASSERT_EQ(live(hovered).currentState(), "hover");
    // Taken before leaving, to compare with what the page has recorded.
    const QString html = live<TextElement>(text).currentHtml();
    seek(10'000);
    // The mouse has to be off the picture before the page returns, or it could rightly show its
    // hover state again.
    PageTest::hover({900, 100});
    seek(0);

    EXPECT_EQ(live(hovered).currentState(), "normal");
    EXPECT_TRUE(shows({550, 550}, Qt::blue));
    EXPECT_EQ(live<TextElement>(text).recordedHtml(), html);
    // The recorded text must not take the place of the state's picture.
    EXPECT_TRUE(shows({250, 530}, Qt::green));
}

TEST_F(LeavingState, IsForgottenOnAPageThatDoesNotRecordIt)
{
    // The flag is left as a new page has it, which is off.
    open();
    workAndLeave();
    seek(0);

    EXPECT_EQ(typed(), "");
    EXPECT_EQ(shownText(), "");
    EXPECT_FALSE(ticked());
    EXPECT_EQ(panelShown(), "first");
    EXPECT_TRUE(shows({850, 300}, Qt::red));
}

} // namespace
