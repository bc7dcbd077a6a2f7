/*
 * Checks which trigger cases run, in what order and for how long their results last, from clicks,
 * hovers and the clock to layers, media and jumps between pages. A test authors its triggers
 * first, opens the player, and then acts through the scene or raises events itself. The order of
 * actions is read from the trace string, where marks meant never to appear would show up as well.
 * Buttons made by onButton are clicked by index in the order they were added, so authoring order
 * and click order have to match.
 */
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/layer.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "player/interaction/effects/effect_util.h"
#include "player/interaction/triggers/trigger_component_manager.h"
#include "player/scene/text_edit.h"
#include "tests/player/interaction/interaction_test.h"
#include "tests/sdk/engine/recorders.h"
#include "tests/support/media_files.h"

#include <QDesktopServices>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>

namespace {

using builder::AddAction;
using test_support::spinUntil;

// QDesktopServices calls its handler by method name through the meta-object system, so the slot
// must be invokable and take a QUrl. It only keeps the last address, and no real browser starts.
class Browser : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void open(const QUrl& address) { url = address; }

    QUrl url;
};

class Triggers : public player_test::InteractionTest
{
protected:
    /// A new button whose click runs one action.
    template <class Kind>
    Kind& onButton(Action type)
    {
        buttons.push_back(&addButton());
        return AddAction<Kind>(on(Condition::Click, *buttons.back()), type);
    }

    // The true flag is what sets this apart from a plain hover trigger: what its actions changed
    // is put back when the pointer leaves.
    static ztc::TriggerCase& onHoverRestoring(ztc::Element& element)
    {
        ztc::Trigger trigger;
        trigger.SetEventCondition(ztc::HoverCondition(0, true));
        return *element.GetTriggers().Add(trigger)->AddCase("case");
    }

    // The trigger belongs to the page, even when the operand it watches is a property of an
    // element.
    ztc::TriggerCase& onChange(const ztc::Operand& operand)
    {
        ztc::VariableChangedCondition condition(0);
        condition.observables = {operand};
        ztc::Trigger trigger;
        trigger.SetEventCondition(condition);
        return *page.GetTriggers().Add(trigger)->AddCase("case");
    }

    // The result of the text is compared with true, so the text should be a condition such as
    // n==1.
    static void guard(ztc::TriggerCase& triggerCase, const std::string& text)
    {
        ztc::ExpressionCondition condition;
        condition.expression.AddSub({script(text), script("true")});
        triggerCase.SetExpressionCondition(condition);
    }

    std::string addTone(double seconds)
    {
        QFile tone(QString::fromStdString(test_support::makeTone("tone.mp3", {seconds})));
        // An ASSERT would not compile here, since it returns nothing from a function that has to
        // return an id.
        EXPECT_TRUE(tone.open(QIODevice::ReadOnly));
        return course.addResource("tone", "mp3", tone.readAll());
    }

    // Asks the runtime layer of the current page, so it needs an open player and a layer that
    // belongs to that page.
    bool shows(const ztc::Layer& layer) const { return currentPage()->layerById(layer.GetId())->currentVisible(); }
    void clickButton(int button) { click(*buttons.at(button)); }

    // Holds just the buttons made by onButton; one added with addButton directly has no index
    // here.
    std::vector<ztc::Element*> buttons;
};

TEST_F(Triggers, ChooseTheirCasesBeforeAnyActionRuns)
{
    const int n = addVariable("n", "1");
    ztc::Element& button = addButton();
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(0));
    // With n at 1, a runs and its else cases b and c are passed over. d starts a new chain and
    // runs too. e and f fail, which leaves the unguarded else g. h and i cannot be evaluated and
    // count as not holding, so j runs. Every case sets n to 2, so if guards were read between
    // actions, d and j would fail and e would run.
    const struct
    {
        const char* mark;
        const char* guard;
        bool isElse;
    } cases[] = {{"a", "n==1", false}, {"b", "n>0", true}, {"c", "n>0", true}, {"d", "n==1", false},
                 {"e", "n==2", false}, {"f", "n>5", true}, {"g", "", true},    {"h", "n+*", false},
                 {"i", "n()", true},   {"j", "n==1", true}};
    for (const auto& c : cases) {
        ztc::TriggerCase& added = *trigger.AddCase(c.mark);
        added.SetElseEnabled(c.isElse);
        // An empty guard leaves the case without a condition, so it holds whenever its turn comes.
        if (*c.guard)
            guard(added, c.guard);
        mark(added, c.mark);
        assign(added, n, "2");
    }
    button.GetTriggers().Add(trigger);
    mark(on(Condition::Click, button), "!");
    mark(on(Condition::Hover, addButton()), "?");
    open();

    // Runs the trigger as authored, where the else flags still split the cases into chains.
    view().executeMatchedCases(trigger);
    EXPECT_EQ(trace(), "adgj");
    // Once published, all cases of a trigger are one chain.
    click(button);
    // n is 2 by now, so a fails and b is the first to hold; the flags no longer start new chains.
    // The button's second click trigger then adds its own mark, and the hover trigger of the other
    // button stays silent.
    EXPECT_EQ(trace(), "adgjb!");
}

TEST_F(Triggers, GuardOverWhatTheLearnerDid)
{
    using Operand = ztc::Operand;
    using Type = ztc::OperandType;
    const int n = addVariable("n", "1");
    auto& box = course.add<ztc::ElementInputText>(page, {100, 300, 300, 50});
    const auto& target = course.addPicture(page, Qt::gray, {600, 300, 200, 200});
    const auto& piece = course.addPicture(page, Qt::blue, {900, 300, 60, 60});
    ztc::DragDropExercise& exercise = page.GetLayerAt(0)->GetExercise();
    ztc::DragDropExercise::Question question;
    question.inputTarget = target.GetId();
    question.correctInputs = {{piece.GetId()}};
    exercise.AddQuestion(question);
    exercise.candidateInputs = {piece.GetId()};

    // Published, the cases are one chain: the first whose guard holds runs.
    ztc::Element& button = addButton();
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(0));
    // The order matters: a later state of the page has to satisfy an earlier case to win over
    // those below it. The broken guard comes first to show that it neither runs nor stops the
    // search.
    const std::pair<const char*, ztc::Expression> cases[] = {
        {"broken", {script("n+*"), script("true")}},
        {"solved", {Operand(Type::ExerciseResult, exercise.id, "result"), script("true")}},
        {"typed", {Operand(Type::ElementProperty, box.GetId(), "text"), script("42")}},
        {"one", {Operand(Type::Variable, n), script("1")}},
    };
    for (const auto& [name, expression] : cases) {
        ztc::ExpressionCondition condition;
        condition.expression.AddSub(expression);
        ztc::TriggerCase& added = *trigger.AddCase(name);
        added.SetExpressionCondition(condition);
        mark(added, std::string(name) + ' ');
    }
    button.GetTriggers().Add(trigger);
    open();

    // Nothing is typed or placed yet, so n==1 is the first guard to hold.
    click(button);
    // The middle of the input box, so that the typing goes there; the click after the typing lands
    // on an empty spot outside box, target and piece.
    PageTest::click({250, 325});
    type("42");
    PageTest::click({500, 600});
    click(button);
    // Drops the piece on the middle of its target. The typed text is still 42, but the solved case
    // stands before it.
    drag(item(piece).sceneRect().center().toPoint(), {700, 400});
    click(button);
    EXPECT_EQ(trace(), "one typed solved ");
}

TEST_F(Triggers, OfAPageRunOnceAVisit)
{
    mark(on(Condition::PageEnter, page), "e");
    // Of two enter triggers on one page just the first runs.
    mark(on(Condition::PageEnter, page), "never");
    ztc::TriggerCase& leave = on(Condition::PageLeave, page);
    // The delayed action is still waiting when the page is left and goes with it, while the
    // undelayed one after it runs.
    mark(leave, "never").delayTime = 1;
    mark(leave, "l");
    // The delay is longer than the 1 above, so by the time this mark arrives the dropped one would
    // have shown itself.
    mark(on(Condition::PageEnter, course.addPage()), "2").delayTime = 30;
    open();

    // A seek within the page is no new visit and adds no second mark.
    seek(5000);
    EXPECT_EQ(trace(), "e");
    seek(15000);
    ASSERT_TRUE(spinUntil([&] { return trace().size() > 2; }));
    EXPECT_EQ(trace(), "el2");
}

TEST_F(Triggers, DelayedActionsRunForEveryClick)
{
    ztc::Element& button = addButton();
    ztc::TriggerCase& clicked = on(Condition::Click, button);
    mark(clicked, "b").delayTime = 100;
    mark(clicked, "a");
    open();

    // Raises both clicks without returning to the event loop, so neither delayed mark can come in
    // between.
    for (int i = 0; i < 2; ++i)
        item(button).raiseEvent(ztcp::EventType::Click);
    EXPECT_EQ(trace(), "aa");
    // A second click does not replace the waiting action of the first; each click gets its own b,
    // although b stands before a in the case.
    EXPECT_TRUE(spinUntil([&] { return trace() == "aabb"; }));
}

TEST_F(Triggers, FollowTheClock)
{
    // Authored out of time order on purpose, so the marks show whether the triggers run by time.
    mark(at("00:09.950"), "z");
    mark(at("00:04.000"), "q");
    mark(at("00:02.000"), "p");
    mark(at("00:00.000", Condition::TimelineBegin), "b");
    mark(at("00:06.000", Condition::TimeSpan), "s");
    mark(at("00:10.000", Condition::TimelineEnd), "e");
    open();

    play(0, 3900);
    EXPECT_EQ(trace(), "bp");
    // Jumps from 3900 to 4500, past q at 4000. The ticks end at 9850, yet z at 9950 and the end
    // trigger both run, z first.
    play(4500, 9850);
    EXPECT_EQ(trace(), "bpsze") << "a tick that jumps over a trigger leaves it out";
    // A seek backwards runs the page anew up to its goal: begin, 2000 and 4000 all lie before
    // 4100, so b, p and q are added in time order.
    view().seek(4100);
    EXPECT_EQ(trace(), "bpszebpq");
    // q ran during the seek and must not run again when playback goes on from there.
    play(4100, 4400);
    EXPECT_EQ(trace(), "bpszebpq");
}

TEST_F(Triggers, AHoverIsUndoneWhenItEnds)
{
    // Quotes, a backslash and a line break have to survive the way back; restoring the value as
    // unescaped source would lose or break them.
    const int words = addVariable("words", R"("say \"a\\b\"\nagain")");
    const int unset = addVariable("unset", "");
    // The escaped tag is shown as plain characters. If the undo read the old text as markup, the
    // <b> would vanish.
    ztc::Element& text = course.addText(page, "<p>One &lt;b&gt;</p><p>Two</p>", {300, 200, 400, 100});
    ztc::Element& box = course.addPicture(page, Qt::blue, {300, 400, 100, 100});
    course.addPicture(course.addState(box, "normal"), Qt::blue);
    course.addPicture(course.addState(box, "lit"), Qt::red);
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {800, 200, 200, 200});
    panel.AddPanel("first", builder::NewPage(course.model()));
    panel.AddPanel("second", builder::NewPage(course.model()));

    ztc::Element& button = addButton();
    ztc::TriggerCase& hovered = onHoverRestoring(button);
    assign(hovered, words, "5");
    assign(hovered, unset, "5");
    // The variable id 0 is a mere placeholder, as the target is replaced at once by the element's
    // text property.
    assign(hovered, 0, R"("new")").lvalue = ztc::Operand(ztc::OperandType::ElementProperty, text.GetId(), "text");
    auto& state = AddAction<ztc::ChangeElementStateAction>(hovered, Action::ChangeElementState);
    state.targetId = box.GetId();
    state.stateName = "lit";
    auto& flip = AddAction<ztc::DynamicPanelAction>(hovered, Action::DynamicPanel);
    flip.targetId = panel.GetId();
    flip.state = "second";
    // A trigger effect with no duration, so the box is hidden as soon as the hover begins and no
    // clock has to run.
    perform(hovered, box, addEffect(box, Value::Disappear, -1, 0));
    // A plain hover trigger on the same button: its mark stays when the other trigger is undone.
    mark(on(Condition::Hover, button), "kept");
    open();
    // Reads the text edit in the scene, which is what the learner sees, rather than the model.
    const auto shownText = [&] { return ztcp::effect_util::textEditOf(item(text))->toPlainText().toStdString(); };
    play(0, 100);

    hover(button);
    EXPECT_EQ(valueOf(words).toInt32(), 5);
    EXPECT_EQ(shownText(), "new");
    EXPECT_EQ(live(box).currentState(), "lit");
    EXPECT_EQ(live<ztcp::DynamicPanelElement>(panel).currentPanel(), "second");
    EXPECT_FALSE(item(box).isVisible());

    hoverAway();
    EXPECT_EQ(valueOf(words).toString(), "say \"a\\b\"\nagain");
    // Goes back to having no value, not to an empty text or 0.
    EXPECT_TRUE(valueOf(unset).isUndefined());
    EXPECT_EQ(shownText(), "One <b>\nTwo");
    EXPECT_EQ(live(box).currentState(), "normal");
    EXPECT_EQ(live<ztcp::DynamicPanelElement>(panel).currentPanel(), "first");
    EXPECT_TRUE(item(box).isVisible());
    EXPECT_EQ(trace(), "kept");
    view().seek(5000);
    EXPECT_TRUE(item(box).isVisible()) << "a seek does not bring back what was undone";
}

TEST_F(Triggers, AHoverThatEndsCancelsWhatStillWaits)
{
    ztc::Element& button = addButton();
    // This delay is the shorter one, so waiting for the late mark also proves that this action was
    // cancelled and not merely slow.
    mark(onHoverRestoring(button), "never").delayTime = 1;
    mark(on(Condition::Hover, button), "late").delayTime = 50;
    open();

    // Enter and leave follow each other with no event loop in between, so both actions are still
    // waiting when the hover ends.
    item(button).raiseEvent(ztcp::EventType::HoverEnter);
    item(button).raiseEvent(ztcp::EventType::HoverLeave);
    ASSERT_TRUE(spinUntil([&] { return !trace().empty(); }));
    EXPECT_EQ(trace(), "late");
}

TEST_F(Triggers, ShowAndHideLayers)
{
    ztc::Layer& a = course.addLayer(page, false);
    ztc::Layer& b = course.addLayer(page, true);
    mark(on(Condition::LayerShown, a), "+");
    mark(on(Condition::LayerHidden, a), "-");
    auto& show = onButton<ztc::ShowLayerAction>(Action::ShowLayer);
    show.targetId = a.GetId();
    // Takes b away in the same step, which gives the first expected pair of a shown and b hidden.
    show.hideOther = true;
    onButton<ztc::HideLayerAction>(Action::HideLayer).targetId = a.GetId();
    onButton<ztc::ShowAllLayersAction>(Action::ShowAllLayers);
    onButton<ztc::HideAllLayersAction>(Action::HideAllLayers);
    open();

    // One pair per button for a and b: show a alone, hide a, show all, hide all. Layer a changes
    // with each click, hence the four marks.
    const std::pair<bool, bool> expected[] = {{true, false}, {false, false}, {true, true}, {false, false}};
    for (int i = 0; i < 4; ++i) {
        clickButton(i);
        EXPECT_EQ(std::pair(shows(a), shows(b)), expected[i]) << i;
    }
    EXPECT_EQ(trace(), "+-+-");
}

TEST_F(Triggers, HearOfChangedVariablesAndElements)
{
    const int n = addVariable("n", "0");
    const ztc::Operand variable(ztc::OperandType::Variable, n);
    auto& box = course.add<ztc::ElementCheckBox>(page, {300, 300, 40, 40});
    mark(onChange(variable), "v");
    mark(onChange(ztc::Operand(ztc::OperandType::ElementProperty, box.GetId(), "checked")), "c");
    mark(on(Condition::Checked, box), "c");
    mark(on(Condition::Unchecked, box), "c");
    ztc::Element& button = addButton();
    assign(on(Condition::Click, button), n, "1");
    open();

    click(button);
    // Assigns 1 to a variable that is already 1. That is no change, so v appears once.
    click(button);
    EXPECT_EQ(trace(), "v");
    // Two triggers answer each click on the box: the watch on its checked property and the one for
    // the new state.
    click(box);
    EXPECT_EQ(trace(), "vcc");
    click(box);
    EXPECT_EQ(trace(), "vcccc");

    player->scriptInterpreter()->discard();
    EXPECT_EQ(valueOf(n).toInt32(), 0);
    // Discarding resets n from 1 to 0 and empties the trace, and no mark for that change is left
    // behind.
    EXPECT_EQ(trace(), "");
}

TEST_F(Triggers, ThatFeedThemselvesAreAbandoned)
{
    // Two of each, or abandoning only the innermost link would do.
    const int n = addVariable("n", "0");
    ztc::Layer& layer = course.addLayer(page, false);
    for (int i = 0; i < 2; ++i) {
        // Each trigger changes the variable it watches, so one assignment starts a chain inside
        // the chain.
        assign(onChange(ztc::Operand(ztc::OperandType::Variable, n)), n, "n+1");
        // Hiding answers showing and showing answers hiding, which makes a second endless loop,
        // this time through layers.
        AddAction<ztc::HideLayerAction>(on(Condition::LayerShown, layer), Action::HideLayer).targetId = layer.GetId();
        AddAction<ztc::ShowLayerAction>(on(Condition::LayerHidden, layer), Action::ShowLayer).targetId = layer.GetId();
    }
    ztc::Element& counter = addButton();
    assign(on(Condition::Click, counter), n, "1");
    onButton<ztc::ShowLayerAction>(Action::ShowLayer).targetId = layer.GetId();
    ztc::Element& sound = addButton();
    mark(on(Condition::Click, sound), "alive");
    open();

    click(counter);
    // The click sets 1 and each deeper link adds 1 up to the limit. If the sibling triggers of the
    // outer links went on afterwards, n would grow past it.
    EXPECT_EQ(valueOf(n).toInt32(), ztcp::TriggerComponentManager::kMaxDepth);
    // Index 0 is the button that shows the layer, since counter and sound were added without
    // onButton.
    clickButton(0);
    // Abandoning a chain must not leave the triggers of the page switched off.
    click(sound);
    EXPECT_EQ(trace(), "alive");
}

TEST_F(Triggers, ThatRestudyOneAnothersPagesEnd)
{
    ztc::Page& second = course.addPage();
    ztc::Page& third = course.addPage();
    const auto restudy = [](ztc::TriggerCase& triggerCase, const ztc::Page& target) {
        AddAction<ztc::RestudyPagesTriggerAction>(triggerCase, Action::RestudyPages).ids = {target.GetId()};
    };
    // Second and third send the learner to each other on entering, and third also asks for itself
    // on leaving.
    restudy(on(Condition::PageEnter, second), third);
    restudy(on(Condition::PageEnter, third), second);
    restudy(on(Condition::PageLeave, third), third);
    // Restudying the first page starts its timeline again, which would run this same trigger once
    // more.
    restudy(at("00:00.000", Condition::TimelineBegin), page);
    open();

    seek(15000);
    // Which page wins is left open. What counts is that open and seek return and that view and
    // player agree on the page.
    EXPECT_EQ(view().page(), currentPage());
}

TEST_F(Triggers, TakeTheLearnerElsewhere)
{
    page.SetProhibitSkipPage(true);
    const int firstStory = course.story().GetId();
    ztc::Page& second = course.addPage();
    const int otherStory = course.addStory().GetId();
    ztc::Page& aside = course.addPage();

    onButton<ztc::OpenUrlAction>(Action::OpenUrl).url = "https://example.org/a b";
    auto& toPage = onButton<ztc::GotoAction>(Action::GotoPage);
    toPage.storyId = firstStory;
    toPage.pageId = second.GetId();
    auto& toStory = onButton<ztc::GotoAction>(Action::GotoStory);
    toStory.storyId = otherStory;
    toStory.pageId = aside.GetId();
    // A second click trigger on the button that jumps. It was added after the jump and still has
    // to run.
    mark(on(Condition::Click, *buttons.back()), "first");
    auto& allow = onButton<ztc::RescissionRestrictionsAction>(Action::RescissionRestrictions);
    allow.storyId = firstStory;
    allow.pageId = page.GetId();
    onButton<ztc::RestudyTriggerAction>(Action::Restudy);
    open();

    Browser browser;
    QDesktopServices::setUrlHandler("https", &browser, "open");
    // The handler is registered for the whole process and points at a local object. The guard is
    // declared after the browser, so it unregisters before the browser is destroyed, also when an
    // ASSERT returns early.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
    clickButton(0);
    EXPECT_EQ(browser.url.toEncoded(), "https://example.org/a%20b");

    clickButton(1);
    EXPECT_EQ(currentPage()->id(), second.GetId());
    // The buttons are on the first page, so the test has to go back there before the next click.
    seek(0);
    clickButton(2);
    EXPECT_EQ(currentPage()->id(), aside.GetId());
    EXPECT_EQ(trace(), "first");

    view().gotoStory(firstStory, page.GetId(), true);
    ASSERT_TRUE(currentPage()->currentProhibitSkip());
    // Lifts the ban on skipping for the running page; the restudy that follows starts over, which
    // brings the ban back and empties the trace.
    clickButton(3);
    EXPECT_FALSE(currentPage()->currentProhibitSkip());
    clickButton(4);
    EXPECT_TRUE(currentPage()->currentProhibitSkip());
    EXPECT_EQ(trace(), "");
}

TEST_F(Triggers, OpenOnlyWebAddresses)
{
    // The order carries the expectation: the first two should open and those from index 2 on
    // should not.
    const char* addresses[] = {"HTTP://example.org/x",  "mailto:learner@example.org",
                               "file:///usr/bin/xterm", "ftp://example.org/f",
                               "/usr/bin/xterm",        "javascript:alert(1)"};
    for (const char* address : addresses)
        onButton<ztc::OpenUrlAction>(Action::OpenUrl).url = address;
    open();

    Browser browser;
    // The schemes that must be refused get a handler too; an address that did get through would
    // then be recorded here instead of reaching the desktop.
    const QStringList schemes = {"http", "mailto", "file", "ftp", "javascript"};
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &browser, "open");
    const auto unset = qScopeGuard([&] {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    });
    for (int button = 0; button < int(std::size(addresses)); ++button) {
        // Without the reset an address opened by an earlier button would pass for the result of
        // this one.
        browser.url.clear();
        clickButton(button);
        EXPECT_EQ(browser.url.isEmpty(), button >= 2) << addresses[button];
    }
}

TEST_F(Triggers, RestudyPagesFromTheMiddleOfACase)
{
    ztc::Page& second = course.addPage();
    auto& input = course.add<ztc::ElementInputText>(page, {300, 300, 200, 50});
    ztc::Element& again = addButton();
    ztc::TriggerCase& clicked = on(Condition::Click, again);
    AddAction<ztc::RestudyPagesTriggerAction>(clicked, Action::RestudyPages).ids = {page.GetId()};
    // Comes after the restudy in the same case, so it acts on the page as started again, and the
    // text must be found there.
    assign(clicked, 0, "7").lvalue = ztc::Operand(ztc::OperandType::ElementProperty, input.GetId(), "text");
    auto& delayed = onButton<ztc::RestudyPagesTriggerAction>(Action::RestudyPages);
    // The second page is listed first, and that is where the learner is taken, although it comes
    // later in the course.
    delayed.ids = {second.GetId(), page.GetId()};
    delayed.delayTime = 10;
    open(0, 5000);

    click(again);
    // Playback began at 5000, so a smaller position shows that the page started over.
    EXPECT_LT(player->position(), 5000);
    EXPECT_EQ(live<ztcp::InputTextElement>(input).currentText(), "7");
    // Index 0 is the delayed action; the button clicked above was added directly.
    clickButton(0);
    EXPECT_TRUE(spinUntil([&] { return currentPage()->id() == second.GetId(); }));
}

TEST_F(Triggers, PlayAndPauseMedia)
{
    // Playing and pausing is switched off for the page, but the actions of triggers still do both.
    page.SetPlayPauseEnabled(false);
    // Ten minutes, so the page does not reach its end while the test waits.
    page.SetEndTime(600000);
    auto& audio = course.add<ztc::ElementAudio>(page, {300, 300, 405, 60});
    audio.SetResId(addTone(60));
    mark(on(Condition::MediaPlay, audio), "play");
    mark(on(Condition::MediaPause, audio), "pause");
    onButton<ztc::MainMediaAction>(Action::PlayMainMedia);
    onButton<ztc::MainMediaAction>(Action::PauseMainMedia);
    // Plays the resource on its own, not the element. The trace later reads just one play, so this
    // sound did not count as the element playing.
    onButton<ztc::SoundEffectAction>(Action::SoundEffect).resourceId = audio.GetResId();
    onButton<ztc::MediaAction>(Action::PlayMedia).targetId = audio.GetId();
    onButton<ztc::MediaAction>(Action::PauseMedia).targetId = audio.GetId();
    open();

    clickButton(0);
    EXPECT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    clickButton(1);
    EXPECT_FALSE(player->isPlaying());

    // Set up before the click so that the start of the sound is not missed.
    const stream_test::Ear ear;
    clickButton(2);
    EXPECT_TRUE(spinUntil([&] { return !ear.onsets().empty(); }));

    clickButton(3);
    EXPECT_TRUE(spinUntil([&] { return trace() == "play"; })) << trace();
    clickButton(4);
    EXPECT_TRUE(spinUntil([&] { return trace() == "playpause"; })) << trace();
    EXPECT_FALSE(item(audio).isPlaying());
}

} // namespace

#include "triggers_test.moc"
