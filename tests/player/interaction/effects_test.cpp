/*
 * Checks the effects that animate elements, in three ways of reaching a moment: played in steps,
 * sought directly, or started by a trigger or a call. Tests put pictures, texts or panels on a
 * page, attach effects with a start and a duration in milliseconds, and open the page. They then
 * read the items' opacity, position, scale, rotation and letter formats, or compare whole
 * pictures. An effect with a start of -1 has no place on the timeline and waits for a trigger or
 * performEffect(). Such effects run in real time, so these tests spin the event loop until they
 * are done.
 */
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/interaction/effects/effect_util.h"
#include "player/scene/text_edit.h"
#include "tests/player/interaction/interaction_test.h"
#include "tests/sdk/engine/recorders.h"
#include "tests/support/media_files.h"

#include <QFile>

namespace {

using test_support::spinUntil;

constexpr char kText[] = R"(<p style="font-size:26px; color:#202020;">The quick brown fox jumps over</p>)";

class Effects : public player_test::InteractionTest
{
protected:
    ztc::Element& addBox() { return course.addPicture(page, Qt::blue, {400, 300, 100, 100}); }
    ztc::Element& addText() { return course.addText(page, kText, {400, 300, 600, 60}); }

    // The default range, 4 to 15, covers "quick brown"; the end is exclusive. The effect itself is
    // returned, so that a caller can go on setting its fields.
    static ztc::Effect& onLetters(ztc::Effect& effect, int start = 4, int end = 15)
    {
        effect.startLetter = start;
        effect.endLetter = end;
        effect.textBgColor = "#ffffd400";
        effect.textColorChanged = "#ffff0000";
        return effect;
    }

    QTextCharFormat format(const ztc::Element& text, int letter) const
    {
        // Asks for the range of one letter and takes its single entry.
        return ztcp::effect_util::getTextCharFormats(ztcp::effect_util::textEditOf(item(text)), letter, letter + 1)[0];
    }
    int alphaOf(const ztc::Element& text, int letter) const
    {
        return format(text, letter).foreground().color().alpha();
    }
};

TEST_F(Effects, EveryKindLooksTheSamePlayedOrSought)
{
    enum Subject { Box, Text, Letters };
    // How the look changes over time: bit by bit, away and back to where it began, at once when
    // the effect begins, or not before it ends. The comparisons at the end of the test tell these
    // apart.
    enum Course { Gradual, Returns, AtStart, AtEnd };
    const struct
    {
        Value value;
        Subject subject;
        Course course;
        const char* direction = "";
    } cases[] = {
        {Value::FadeIn, Box, Gradual},
        {Value::Appear, Box, AtStart},
        {Value::WipeIn, Box, Gradual, "left"},
        {Value::WipeIn, Text, Gradual, "right"},
        {Value::WipeIn, Box, Gradual, "clockwise"},
        {Value::ZoomIn, Box, Gradual},
        {Value::Spark, Box, Returns},
        {Value::Rotation, Box, Gradual, "clockwise"},
        {Value::Move, Box, Gradual},
        {Value::Pop, Box, Returns},
        {Value::FadeOut, Box, Gradual},
        {Value::Disappear, Box, AtStart},
        {Value::ZoomOut, Box, Gradual},
        {Value::TextType, Text, Gradual},
        {Value::TextFill, Letters, AtEnd},
        {Value::FadeIn, Letters, Gradual},
        {Value::Appear, Letters, AtStart},
        {Value::Spark, Letters, Returns},
        {Value::TextColorChanged, Letters, Gradual},
        {Value::TextUnderline, Letters, Gradual},
        {Value::TextHighlight, Letters, Gradual},
        {Value::TextBold, Letters, AtStart},
        {Value::TextStrikeOut, Letters, AtStart},
        {Value::TextItalic, Text, AtStart},
        {Value::FadeOut, Letters, Gradual},
        {Value::Disappear, Letters, AtStart},
    };
    // Six cells to a row, so case 7 lies at x = 210, y = 140. Each case keeps to its own cell, and
    // one picture serves them all.
    const auto cell = [](int i) { return QRect(i % 6 * 210, i / 6 * 140, 210, 140); };
    const int count = std::size(cases);
    for (int i = 0; i < count; ++i) {
        const auto& c = cases[i];
        ztc::Element* element = &course.addText(page, kText, cell(i).adjusted(5, 5, -5, -5));
        if (c.subject == Box) {
            // The text is needed to take part in the other cases; for a box it is hidden and a
            // picture takes its cell.
            element->SetVisible(false);
            element = &course.addPicture(page, Qt::blue, cell(i).adjusted(60, 40, -60, -40));
        }
        ztc::Effect& effect =
            addEffect(*element, c.value, 1000, c.value == Value::Appear || c.value == Value::Disappear ? 0 : 1000);
        effect.direction = c.direction;
        // Given to each effect alike; a kind that turns or moves takes its angle or its point from
        // here.
        effect.rotation = 45;
        effect.AddPoint(40, 20);
        if (c.subject == Letters)
            onLetters(effect);
    }
    open();

    std::vector<QImage> played;
    qint64 time = 0;
    // Before the effects, shortly after they begin, in their midst, and after their end.
    for (const qint64 next : {500, 1100, 1400, 2500}) {
        // The exchange passes the old time as the start and stores the next, so the steps join up:
        // 0 to 500, 500 to 1100 and so on.
        play(std::exchange(time, next), next);
        played.push_back(picture(QStringLiteral("effects-%1").arg(next)));
    }
    const auto sought = [&](qint64 to) {
        view().seek(to);
        return picture();
    };
    // The declarators run from left to right, so the seeks go forwards, back into the middle of
    // the effects, and back before them. The last shows that an effect is undone completely.
    const QImage before = sought(500), after = sought(2500), middle = sought(1400), beforeAgain = sought(500);

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const auto same = [&](const QImage& a, const QImage& b) { return a.copy(cell(i)) == b.copy(cell(i)); };
        const Course run = cases[i].course;
        // Each kind of course has its own pair of equal pictures: nothing has happened by 1100 for
        // AtEnd, nothing more happens after 1100 for AtStart, and the end looks like the beginning
        // for Returns.
        EXPECT_EQ(same(played[0], played[1]), run == AtEnd);
        EXPECT_EQ(same(played[1], played[3]), run == AtStart);
        EXPECT_EQ(same(played[0], played[3]), run == Returns);
        EXPECT_TRUE(same(before, played[0]));
        EXPECT_TRUE(same(beforeAgain, played[0]));
        EXPECT_TRUE(same(after, played[3]));
        // A colour closes in on its target with every step, and a seek fills a blank as soon as its effect begins.
        if (cases[i].value != Value::TextColorChanged && run != AtEnd) {
            EXPECT_TRUE(same(middle, played[2]));
        }
    }
}

TEST_F(Effects, StartEarlyAndEndOnTime)
{
    ztc::Element& box = addBox();
    addEffect(box, Value::FadeIn, 1000, 2000);
    addEffect(box, Value::Disappear, 5000, 0);
    open();

    // The effect is due at 1000 but begins 50 ms ahead, so 949 is the last moment at which the box
    // is hidden. Its progress still counts from 1000: at 2000, half of its 2000 ms have gone, and
    // it ends at 3000.
    view().tick(949);
    EXPECT_FALSE(item(box).isVisible());
    view().tick(950);
    EXPECT_TRUE(item(box).isVisible());
    EXPECT_LE(item(box).opacity(), 0.01);
    view().tick(2000);
    EXPECT_DOUBLE_EQ(item(box).opacity(), 0.5);
    view().tick(3000);
    EXPECT_DOUBLE_EQ(item(box).opacity(), 1.0);
    view().tick(8000);
    EXPECT_FALSE(item(box).isVisible());
}

TEST_F(Effects, ShowTheMomentAtWhichAPausedPlayerEntersThePage)
{
    ztc::Page& second = course.addPage();
    ztc::Element& box = course.addPicture(second, Qt::blue);
    addEffect(box, Value::FadeIn, 1000, 100);
    ztc::Element& other = course.addPicture(second, Qt::red);
    const ztc::Effect& slow = addEffect(other, Value::FadeIn, -1, 300);
    // 11050 is 1050 on the second page, after 10000 for the first. The fade runs from 1000 to
    // 1100, so it is half done.
    open(0, 11050);

    // Runs in real time although the player is paused. That the box is still at 0.5 afterwards
    // shows that the page's own time stood still.
    view().performEffect(second.GetId(), other.GetId(), slow.id);
    ASSERT_TRUE(spinUntil([&] { return item(other).opacity() == 1.0; }));
    EXPECT_DOUBLE_EQ(item(box).opacity(), 0.5);
}

TEST_F(Effects, WipesRevealFromTheirSide)
{
    // Which of the points left, top, right and bottom of the centre, each a little clockwise, show after 30 %.
    const std::pair<const char*, const char*> cases[] = {
        {"right", "x..."},     {"down", ".x.."},          {"left", "..x."},    {"up", "...x"},
        {"clockwise", ".xx."}, {"anticlockwise", "x..."}, {"sideways", "...."}};
    int x = 0;
    // x grows before it is used, so the boxes stand at 120, 240 and so on; the loop below repeats
    // the same steps.
    for (const auto& c : cases)
        addEffect(course.addPicture(page, Qt::blue, {x += 120, 300, 100, 100}), Value::WipeIn, 1000).direction =
            c.first;
    open();
    // Plays beyond the moment first, so that the seek has to take part of the wipe back. 300 of
    // 1000 ms are the 30 %.
    play(0, 1900);
    view().seek(1300);

    const QImage image = picture();
    x = 0;
    for (const auto& [direction, expected] : cases) {
        x += 120;
        std::string shown;
        // "right" uncovers the 30 pixels at the left, which hold the first point alone.
        // "clockwise" sweeps 30 % of 360 = 108 degrees from the top, passing the top point and the
        // right one. A direction that is not known shows nothing yet.
        for (const QPoint point : {QPoint(10, 45), QPoint(55, 10), QPoint(90, 55), QPoint(45, 90)})
            shown += image.pixelColor(point + QPoint(x, 300)) == Qt::blue ? 'x' : '.';
        EXPECT_EQ(shown, expected) << direction;
    }
}

TEST_F(Effects, MovesFollowTheirPointsAndRepeat)
{
    ztc::Element& box = addBox();
    // Relative to the designed place by default: halfway, at 1500, the box is at 400 + 150, 300 +
    // 100.
    addEffect(box, Value::Move, 1000).AddPoint(300, 200);
    ztc::Effect& back = addEffect(box, Value::Move, 2000);
    back.AddPoint(100, 100);
    // Starts where the first move ended, at (700, 500), and goes to (100, 100) on the page, so it
    // passes (400, 300) at 2500.
    back.beginPosType = ztc::BeginPosType::Current;
    back.endPosType = ztc::EndPosType::Absolute;
    ztc::Effect& path = addEffect(box, Value::Move, 4000);
    path.moveType = ztc::EffectMoveType::FreePath;
    // Offsets from the designed place (400, 300), with a length of 200 in all. At 4750 three
    // quarters are done: 100 across and 50 down give (500, 350).
    path.points = {{100, 0}, {100, 100}};
    // Each pass runs out and back, and the repeat adds a second one: out from 4000, back from
    // 5000, out again from 6000, and home at 8000. At 5500 the box is halfway back, at (500, 300).
    path.reverse = true;
    path.repeatCount = 1;
    open();

    const std::pair<qint64, QPointF> stops[] = {{1500, {550, 400}}, {2500, {400, 300}}, {3500, {100, 100}},
                                                {4750, {500, 350}}, {5500, {500, 300}}, {6250, {450, 300}},
                                                {9000, {400, 300}}};
    qint64 time = 0;
    for (const auto& [next, pos] : stops) {
        play(std::exchange(time, next), next);
        EXPECT_EQ(item(box).pos(), pos) << next;
    }
}

TEST_F(Effects, ZoomsInARowEndAtTheDesignedSize)
{
    ztc::Element& box = addBox();
    addEffect(box, Value::Pop, 1000, 500);
    // Follows without a gap. As effects begin a little ahead, the second can start before the
    // first has finished, and must not take a size in between for the designed one.
    addEffect(box, Value::Pop, 1500, 500);
    open();
    play(0, 3000);
    EXPECT_EQ(item(box).scale(), 1.0);
}

TEST_F(Effects, AHeldEffectIsTakenBack)
{
    ztc::Element& text = addText();
    ztc::Effect& colour = onLetters(addEffect(text, Value::TextColorChanged, 1000, 500));
    // Held for 2000 after its 500: the colour goes at 1000 + 500 + 2000 = 3500. It still shows at
    // 3475.
    colour.useHoldTime = true;
    colour.holdTime = 2000;
    onLetters(addEffect(text, Value::TextBold, 6000), 20, 25);
    open();
    const QImage designed = picture();

    play(0, 3475);
    EXPECT_EQ(format(text, 5).foreground().color(), Qt::red);
    // Letter 15 is the first beyond the range and keeps the text's own colour.
    EXPECT_EQ(format(text, 15).foreground().color(), QColor("#202020"));
    view().tick(3500);
    // The bold letters are not due before 6000, so the page must look exactly as designed again.
    EXPECT_EQ(picture(), designed);

    // Jumps over both effects from 3500. The held one leaves no trace, while the other, which has
    // no hold, stays.
    view().seek(8000);
    EXPECT_EQ(format(text, 5).foreground().color(), QColor("#202020"));
    EXPECT_EQ(format(text, 21).fontWeight(), QFont::Bold);
}

TEST_F(Effects, NonsenseDoesNoHarm)
{
    // Every value with every odd timing and range, on a picture, a text and a text that shows a state.
    ztc::Element& stateText = addText();
    course.addPicture(course.addState(stateText, "normal"), Qt::red);
    for (ztc::Element* element : {&addBox(), &addText(), &stateText}) {
        for (int value = 1; value <= 19; ++value) {
            for (const int duration : {0, -5, INT_MAX}) {
                ztc::Effect& effect = addEffect(*element, static_cast<Value>(value), value * 200, duration);
                // An empty range for the duration of 0, and otherwise one that starts beyond the
                // text and ends before it starts.
                onLetters(effect, duration == 0 ? 0 : 500, duration == 0 ? 0 : 3).repeatCount = 2;
                effect.reverse = true;
            }
        }
    }
    ztc::Element& text = addText();
    onLetters(addEffect(text, Value::FadeIn, 1000, 0)).repeatCount = 3;
    open();

    // A fade of no length is complete as soon as it begins, at 950, repeats included.
    play(0, 975);
    EXPECT_EQ(alphaOf(text, 5), 255);
    play(975, 5000);
    view().seek(2010);
    view().seek(0);
    // Before their fade, the letters are hidden by an alpha of 1 rather than 0.
    EXPECT_EQ(alphaOf(text, 5), 1);
}

TEST_F(Effects, ATriggersEffectLastsUntilASeekGoesBeforeIt)
{
    ztc::Element& box = addBox();
    ztc::Element& button = addButton();
    perform(on(Condition::Click, button), box, addEffect(box, Value::FadeIn, -1, 100));
    open();
    play(0, 2000);
    // An element whose entrance waits for a trigger is hidden from the start.
    EXPECT_FALSE(item(box).isVisible());

    click(button);
    ASSERT_TRUE(spinUntil([&] { return item(box).isVisible() && item(box).opacity() == 1.0; }));
    click(button);
    EXPECT_EQ(item(box).opacity(), 1.0) << "what shows does not enter again";
    // The click came at 2000. A seek to a later time keeps its effect, and one to an earlier time
    // takes it back.
    view().seek(5000);
    EXPECT_TRUE(item(box).isVisible());
    view().seek(1000);
    EXPECT_FALSE(item(box).isVisible());
}

TEST_F(Effects, ATriggersEffectCutsShortWhatAnimatesTheSameProperty)
{
    ztc::Element& box = addBox();
    addEffect(box, Value::Rotation, 1000).direction = "clockwise";
    addEffect(box, Value::Move, 1000).AddPoint(100, 0);
    ztc::Effect& turn = addEffect(box, Value::Rotation, -1, 50);
    turn.direction = "anticlockwise";
    turn.rotation = 90;
    ztc::Element& button = addButton();
    perform(on(Condition::Click, button), box, turn);
    open();

    play(0, 1250);
    // A quarter of a full turn, 250 of 1000 ms.
    EXPECT_EQ(item(box).rotation(), 90);
    click(button);
    // The trigger's turn ends at its own -90, not at 90 - 90 = 0.
    ASSERT_TRUE(spinUntil([&] { return item(box).rotation() == -90; }));
    play(1250, 1500);
    // The turn on the timeline would have reached 180 by now, but it has been cut off. The move
    // animates another property and goes on: 400 + 50 = 450.
    EXPECT_EQ(item(box).rotation(), -90);
    EXPECT_EQ(item(box).x(), 450);
}

TEST_F(Effects, ASeekCompletesTheEffectOfATimeTrigger)
{
    ztc::Element& box = addBox();
    perform(at("00:02.000"), box, addEffect(box, Value::FadeIn));
    open();
    play(0, 2100);
    // The trigger fired at 2000 and its fade is still running, so the seek has something to
    // complete.
    ASSERT_LT(item(box).opacity(), 1.0);

    view().seek(6000);
    EXPECT_TRUE(item(box).isVisible());
    EXPECT_EQ(item(box).opacity(), 1.0);
    view().seek(1000);
    EXPECT_FALSE(item(box).isVisible());
}

TEST_F(Effects, GoingToTheEndOfAnEffectThatNeverRanChangesNothing)
{
    ztc::Element& box = addBox();
    const ztc::Effect& leave = addEffect(box, Value::Disappear, -1, 0);
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {600, 200, 200, 200});
    panel.AddPanel("only", builder::NewPage(course.model()));
    addEffect(panel, Value::FadeIn, 1000, 0);
    const ztc::Effect& panelLeaves = addEffect(panel, Value::Disappear, -1, 0);
    open();
    play(0, 1500);

    // Neither effect has been started, so going to its end must not hide the element as the
    // finished effect would.
    view().gotoEndEffect(page.GetId(), box.GetId(), leave.id);
    view().gotoEndEffect(page.GetId(), panel.GetId(), panelLeaves.id);
    EXPECT_TRUE(item(box).isVisible());
    EXPECT_TRUE(item(panel).isVisible());
    // The panel still follows the timeline.
    view().seek(500);
    EXPECT_FALSE(item(panel).isVisible());
    view().seek(2000);
    EXPECT_TRUE(item(panel).isVisible());
}

TEST_F(Effects, AFilledBlankStaysFilledOnEveryReturn)
{
    page.SetRecordLeavingStateEnabled(true);
    // Gives the seek to 15000 below another page to go to.
    course.addPage();
    ztc::Element& text = addText();
    ztc::Element& button = addButton();
    perform(on(Condition::Click, button), text, onLetters(addEffect(text, Value::TextFill, -1, 10)));
    // Nothing starts this one, so "jumps" remains a blank and shows that a return does not fill
    // more than the click did.
    onLetters(addEffect(text, Value::TextFill), 20, 25);
    open();

    // The letters of an unfilled blank keep an alpha of 3.
    EXPECT_EQ(alphaOf(text, 5), 3);
    click(button);
    ASSERT_TRUE(spinUntil([&] { return alphaOf(text, 5) == 255; }));
    // Twice, because the second departure records a page that was itself restored.
    for (int visit = 0; visit < 2; ++visit) {
        seek(15000);
        seek(0);
        EXPECT_EQ(alphaOf(text, 5), 255);
        EXPECT_EQ(alphaOf(text, 21), 3);
    }
}

TEST_F(Effects, RunInsideAPanelUntilItSwitches)
{
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {300, 200, 400, 300});
    ztc::Page& first = *panel.AddPanel("first", builder::NewPage(course.model()))->page;
    panel.AddPanel("second", builder::NewPage(course.model()));
    ztc::Element& box = course.addPicture(first, Qt::blue, {200, 20, 100, 100});
    ztc::Element& button = course.addPicture(first, Qt::gray, {20, 20, 50, 50});
    // Ten minutes, so the wipe is sure to be still running when the panel switches.
    ztc::Effect& wipe = addEffect(box, Value::WipeIn, -1, 600000);
    wipe.direction = "right";
    perform(on(Condition::Click, button), box, wipe);
    ztc::Element& timer = addBox();
    const ztc::Effect& fade = addEffect(timer, Value::FadeIn, -1, 200);
    open();

    EXPECT_FALSE(item(box).isVisible());
    click(button);
    // While it runs, the wipe is drawn through a graphics effect on the item.
    EXPECT_TRUE(item(box).graphicsEffect());

    live<ztcp::DynamicPanelElement>(panel).setCurrentPanel("second", nullptr);
    // Lets 200 ms of real time pass while the other panel shows, in which the abandoned wipe must
    // not go on or finish. On return the box waits for its entrance again.
    view().performEffect(page.GetId(), timer.GetId(), fade.id);
    ASSERT_TRUE(spinUntil([&] { return item(timer).opacity() == 1.0; }));
    live<ztcp::DynamicPanelElement>(panel).setCurrentPanel("first", nullptr);
    EXPECT_FALSE(item(box).isVisible());
}

TEST_F(Effects, APanelThatATriggerSentAwayStaysAway)
{
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {300, 200, 400, 300});
    panel.AddPanel("only", builder::NewPage(course.model()));
    addEffect(panel, Value::FadeIn, 1000);
    ztc::Element& button = addButton();
    perform(on(Condition::Click, button), panel, addEffect(panel, Value::Disappear, -1, 0));
    open();

    play(0, 3000);
    click(button);
    // Goes back before both the click and the fade, then plays over the fade's start at 1000. The
    // panel's own entrance must not bring it back.
    view().seek(500);
    play(500, 2500);
    EXPECT_FALSE(item(panel).isVisible());
}

TEST_F(Effects, PlayTheirSound)
{
    QFile tone(QString::fromStdString(test_support::makeTone("tone.mp3", {0.3})));
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    addEffect(addBox(), Value::Spark, 1000).resId = course.addResource("tone", "mp3", tone.readAll());
    open();

    // Set up before the timeline reaches the effect, so that it is listening when the sound
    // begins.
    const stream_test::Ear ear;
    play(0, 1000);
    EXPECT_TRUE(spinUntil([&] { return !ear.onsets().empty(); }));
}

} // namespace
