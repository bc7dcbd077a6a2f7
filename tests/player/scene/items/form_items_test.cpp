/*
 * Clicks, types and draws on form elements and checks the events, stored values and colours that
 * follow. Elements are configured in the course before open(), while liveBox() reads and sets the
 * running value afterwards. An input box stores typed text when it loses the focus, so the tests
 * click an empty spot to make it do so. Where takeEvents() is compared with a whole list,
 * unexpected events are ruled out too.
 */
#include "player/core/runtime/elements/input_text_element.h"
#include "player/scene/page_graphics_scene.h"
#include "resources/tokens.h"
#include "tests/player/support/page_test.h"

using namespace ztcp;

namespace {

class FormItems : public player_test::PageTest
{
protected:
    using Events = std::vector<Raised>;

    InputTextElement* liveBox(const ztc::Element& box) const { return itemOf(box)->element()->as<InputTextElement>(); }

    ztc::Page& page = course.addPage();
    const QPoint elsewhere{900, 400};
    const QColor accent{tokens::kAccent};
};

TEST_F(FormItems, ACheckBoxTogglesOnLeftClicks)
{
    const int box = course.add<ztc::ElementCheckBox>(page, {100, 100, 64, 64}).GetId();
    open();

    click({132, 132}, Qt::RightButton);
    EXPECT_TRUE(shows({115, 115}, Qt::white));
    click({132, 132});
    EXPECT_TRUE(shows({115, 115}, accent));
    click({132, 132});
    EXPECT_EQ(takeEvents(), (Events{{EventType::Checked, box}, {EventType::Unchecked, box}}));
}

TEST_F(FormItems, ARadioButtonOnlyGivesWayToAnother)
{
    auto& first = course.add<ztc::ElementRadioButton>(page, {100, 100, 64, 64});
    auto& second = course.add<ztc::ElementRadioButton>(page, {200, 100, 64, 64});
    // The shared group id ties the two together; checking one unchecks the other.
    first.SetRadioGroupId(7);
    second.SetRadioGroupId(7);
    first.SetChecked(true);
    open();

    // A click on the checked button neither unchecks it nor raises an event.
    click({132, 132});
    EXPECT_EQ(takeEvents(), Events());
    click({232, 132});
    EXPECT_TRUE(hasRaised(EventType::Checked, second));
    EXPECT_TRUE(hasRaised(EventType::Unchecked, first));
    EXPECT_TRUE(shows({132, 132}, Qt::white));
    EXPECT_TRUE(shows({232, 132}, accent));
}

TEST_F(FormItems, AnInputBoxStoresItsTextWhenItLosesTheFocus)
{
    auto& box = course.add<ztc::ElementInputText>(page, {100, 100, 400, 60});
    // Eight characters are typed below and stored whole, the markup as plain characters: without
    // SetDigitalOnly() this limit does not cut them.
    box.SetMaxLength(2);
    const int id = box.GetId();
    open();

    click({200, 130});
    type("<b>x</b>");
    EXPECT_EQ(liveBox(box)->currentText(), "");
    // A strip over the box's left edge, starting 10 pixels outside it, where the focus changes the
    // picture.
    const QImage focused = picture().copy(90, 90, 12, 80);

    click(elsewhere);
    EXPECT_EQ(liveBox(box)->currentText(), "<b>x</b>");
    EXPECT_EQ(takeEvents(), (Events{{EventType::FocusIn, id}, {EventType::Click, id}, {EventType::FocusOut, id}}));
    EXPECT_NE(picture().copy(90, 90, 12, 80), focused);

    liveBox(box)->setCurrentText("<i>set</i>", nullptr);
    EXPECT_EQ(takeEvents(), Events());
    click({450, 130});
    click(elsewhere);
    EXPECT_EQ(liveBox(box)->currentText(), "<i>set</i>");
}

TEST_F(FormItems, ADigitsBoxTakesOnlyWhatMayBecomeANumber)
{
    auto& box = course.add<ztc::ElementInputText>(page, {100, 100, 400, 60});
    box.SetDigitalOnly(true);
    box.SetMaxLength(6);
    open();

    // A third decimal, a letter and a seventh digit are refused. Return already stores the two
    // values with a decimal point; "12" and "123456" are stored only on leaving.
    const struct
    {
        const char* typed;
        const char* onReturn;
        const char* onLeaving;
    } cases[] = {{"-12.5", "-12.5", "-12.5"}, {"3.257", "3.25", "3.25"}, {"1a2", "", "12"}, {"1234567", "", "123456"}};
    for (const auto& c : cases) {
        liveBox(box)->setCurrentText("", nullptr);
        click({200, 130});
        type(QString(c.typed) + '\r');
        EXPECT_EQ(liveBox(box)->currentText(), c.onReturn);
        click(elsewhere);
        EXPECT_EQ(liveBox(box)->currentText(), c.onLeaving);
    }
}

TEST_F(FormItems, AWordpadDrawsInsideItsBorderUntilItIsCleared)
{
    auto& pad = course.add<ztc::ElementWordpad>(page, {100, 100, 400, 300});
    pad.GetShapeProperty()->lineType = ztc::LineType::Solid;
    pad.GetShapeProperty()->thickness = 8;
    pad.GetShapeProperty()->color = "#ff0000ff";
    pad.GetShapeProperty()->fillColor = "#ffffff00";
    pad.GetPenStyleProperty()->color = "#ffff0000";
    pad.GetPenStyleProperty()->thickness = 10;
    open();

    // The stroke runs on past the pad's right edge at 500: the border, 8 wide from 492, stays free
    // of it and nothing is drawn outside.
    drag({200, 200}, {700, 200});
    EXPECT_TRUE(shows({300, 200}, Qt::red));
    EXPECT_TRUE(shows({496, 200}, Qt::blue));
    EXPECT_TRUE(shows({600, 200}, Qt::white));

    // Begins 23 pixels in from the bottom right corner, on the spot that clears the pad, so the
    // press clears and the drag draws no line.
    drag({477, 377}, {277, 377});
    EXPECT_TRUE(shows({300, 200}, Qt::yellow));
    EXPECT_TRUE(shows({300, 377}, Qt::yellow));
}

} // namespace
