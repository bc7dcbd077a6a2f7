/*
 * Checks drag and drop exercises at three levels: the judging of placed inputs, the layout of
 * inputs on a target, and whole pages worked with the mouse. The first two call the code directly
 * with small tables of values. For the third, the DragDrop fixture builds a page with two
 * questions, and each test adjusts the model before open() and then drags and clicks. Results are
 * read back from where an input lies, from the colour of the state it shows, and from the exercise
 * of the current page.
 */
#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/interaction/drag_drop/drag_drop_exercise_component.h"
#include "player/interaction/drag_drop/input_layout.h"
#include "resources/tokens.h"
#include "tests/player/support/page_test.h"
#include "tests/support/qt/screenshots.h"

#include <QFile>

#include <algorithm>

using namespace ztcp;

namespace {

using Question = ztc::DragDropExercise::Question;

TEST(DragDropAnswers, NeedOneWholeSetAndItsOrderWhenSorted)
{
    const struct
    {
        // The inner lists are alternatives, any one of which is a right answer. Completion goes by
        // number and correctness by content: {1, 4} has the two inputs needed but mixes two
        // alternatives, while {3} matches one and is still too few to complete the question.
        std::vector<std::vector<int>> answers;
        bool sorted;
        std::vector<int> placed;
        bool completed;
        bool correct;
    } cases[] = {
        {{{1, 2}}, true, {1, 2}, true, true},
        {{{1, 2}}, true, {2, 1}, true, false},
        {{{1, 2}}, false, {2, 1}, true, true},
        {{{1, 2}}, false, {1, 2, 3}, false, false},
        {{{1, 2}, {3, 4}}, false, {1, 4}, true, false},
        {{{1, 2}, {3}}, false, {3}, false, true},
        // A question without answers is never done, and so no part of the whole, which has nothing left to do.
        {{}, false, {}, true, true},
        // Whatever lies on it is wrong.
        {{}, false, {1}, true, false},
    };
    for (const auto& c : cases) {
        ztc::DragDropExercise model;
        Question& question = model.questions.emplace_back();
        question.inputTarget = 9;
        question.correctInputs = c.answers;
        question.inputSorted = c.sorted;
        DragDropExercise exercise(nullptr, model);
        for (const int id : c.placed)
            exercise.inputs()[9].append({id, {}});

        // The difference of the addresses is the row's index, which names the failing case.
        EXPECT_EQ(exercise.isCompleted(), c.completed) << &c - cases;
        EXPECT_EQ(exercise.isCorrect(), c.correct) << &c - cases;
        EXPECT_EQ(exercise.isQuestionCompleted(0), c.completed && !c.answers.empty()) << &c - cases;
        // The model has one question, so index 1 is out of range and must answer false.
        EXPECT_FALSE(exercise.isQuestionCorrect(1));
    }
}

TEST(DragDropLayout, CentresStacksOrFillsRows)
{
    const auto arranged = [](ztc::InputAlignment alignment) {
        Question question;
        question.inputAlignment = alignment;
        return arrangeInputs(question, {0, 0, 300, 200}, {{100, 20}, {100, 40}, {400, 20}});
    };
    using Corners = QVector<QPointF>;
    // Each input is centred by itself, so they overlap: (300 - 100) / 2 = 100 across and (200 -
    // 20) / 2 = 90 down. One wider than the target sticks out evenly, (300 - 400) / 2 = -50.
    EXPECT_EQ(arranged(ztc::InputAlignment::None), (Corners{{100, 90}, {100, 80}, {-50, 90}}));
    // A margin of 16 and gaps of 10: the second starts at 16 + 20 + 10 = 46, the third at 46 + 40
    // + 10 = 96.
    EXPECT_EQ(arranged(ztc::InputAlignment::Column), (Corners{{16, 16}, {16, 46}, {16, 96}}));
    // The second follows at 16 + 100 + 10 = 126. The third no longer fits and starts a row below
    // the tallest input of the first, at 16 + 40 + 10 = 66.
    EXPECT_EQ(arranged(ztc::InputAlignment::Row), (Corners{{16, 16}, {126, 16}, {16, 66}}));
}

/// The apple belongs in the basket and the nail in the box.
class DragDrop : public player_test::PageTest
{
protected:
    DragDrop()
    {
        addQuestion(basket, apple);
        addQuestion(box, nail);
        model.candidateInputs = {apple.GetId(), nail.GetId()};
        model.submitButton = submit.GetId();
        model.resetButton = reset.GetId();
        model.redoButton = redo.GetId();
    }

    // The three states differ in colour, so that a single pixel at the input's centre tells which
    // one shows: blue before judging, green for right, red for wrong.
    ztc::ElementPic& addInput(const QPoint& corner)
    {
        // The states' pictures use the face at the origin, as they lie relative to the input; the
        // input itself is moved to its corner.
        const QRect face(0, 0, 60, 60);
        auto& input = course.addPicture(page, Qt::black, face.translated(corner));
        course.addPicture(course.addState(input, "normal"), Qt::blue, face);
        course.addPicture(course.addState(input, "correct"), Qt::green, face);
        course.addPicture(course.addState(input, "error"), Qt::red, face);
        return input;
    }

    void addQuestion(const ztc::Element& target, const ztc::Element& input)
    {
        Question question;
        question.inputTarget = target.GetId();
        question.correctInputs = {{input.GetId()}};
        model.AddQuestion(question);
    }

    /// Adds a trigger that goes to a second page, and answers its id.
    int addTriggerThatLeaves(ztc::TriggerList& triggers)
    {
        auto& action = builder::AddAction<ztc::GotoAction>(builder::AddTrigger(triggers), ztc::ActionType::GotoPage);
        action.storyId = course.story().GetId();
        action.pageId = course.addPage().GetId();
        // Answers the first trigger of the list, so the list has to be empty when it is passed in.
        return triggers.GetAt(0)->GetId();
    }

    QPoint centre(const ztc::Element& element) const { return itemOf(element)->sceneRect().center().toPoint(); }
    QPointF corner(const ztc::Element& element) const { return itemOf(element)->sceneRect().topLeft(); }
    void drop(const ztc::Element& input, const ztc::Element& target) { drag(centre(input), centre(target)); }
    // Looked up at each call, because the current page changes when a test leaves and returns.
    DragDropExercise& exercise() const { return *currentPage()->exercise(); }

    ztc::Page& page = course.addPage();
    ztc::DragDropExercise& model = page.GetLayerAt(0)->GetExercise();
    ztc::ElementPic& basket = course.addPicture(page, Qt::gray, {100, 300, 300, 200});
    ztc::ElementPic& box = course.addPicture(page, Qt::gray, {500, 300, 300, 200});
    ztc::ElementPic& apple = addInput({100, 100});
    ztc::ElementPic& nail = addInput({200, 100});
    ztc::ElementPic& submit = course.addPicture(page, Qt::cyan, {1000, 100, 80, 40});
    ztc::ElementPic& reset = course.addPicture(page, Qt::cyan, {1000, 200, 80, 40});
    ztc::ElementPic& redo = course.addPicture(page, Qt::cyan, {1000, 300, 80, 40});
};

TEST_F(DragDrop, SubmittingJudgesAndLocksTheInputsUntilARedo)
{
    open();
    // Holds the learner on the page, so that the submission below can be seen to lift it.
    currentPage()->setCurrentProhibitSkip(true);
    drop(apple, basket);
    drop(nail, basket);
    // The apple came first and takes 60 pixels after the margin: 100 + 16 + 60 + 10 = 186, and 300
    // + 16 = 316.
    EXPECT_EQ(corner(nail), QPointF(186, 316));
    EXPECT_TRUE(hasRaised(EventType::AcceptDrop, basket));
    EXPECT_TRUE(hasRaised(EventType::Drop, nail));
    // Before a submission there is nothing to redo, and the apple keeps its normal state.
    click(centre(redo));
    EXPECT_TRUE(shows(centre(apple), Qt::blue));

    click(centre(submit));
    EXPECT_TRUE(shows(centre(apple), Qt::green));
    EXPECT_TRUE(shows(centre(nail), Qt::red));
    EXPECT_FALSE(currentPage()->currentProhibitSkip());
    // Once judged, the inputs neither move nor reset, so the nail stays in the basket until the
    // redo.
    drop(nail, box);
    click(centre(reset));
    EXPECT_EQ(corner(nail), QPointF(186, 316));

    click(centre(redo));
    EXPECT_EQ(corner(nail), QPointF(200, 100));
    EXPECT_TRUE(shows(centre(nail), Qt::blue));
    drop(nail, box);
    EXPECT_EQ(corner(nail), QPointF(516, 316));
    // After the redo, reset works again. A target of 0 means that the input lies on none.
    click(centre(reset));
    EXPECT_EQ(exercise().inputTarget(nail.GetId()), 0);
}

TEST_F(DragDrop, ATargetIsFramedWhileAnInputIsOverIt)
{
    open();
    const QColor accent(tokens::kAccent);
    // The frame's corners lie 14 pixels outside the target; the stroke of each runs along its outer edge.
    const QPoint corners[] = {{88, 298}, {411, 298}, {88, 501}, {411, 501}};
    const auto framed = [&] {
        const QImage shown = picture("drag_frame");
        return std::all_of(std::begin(corners), std::end(corners), [&](const QPoint& point) {
            return test_support::isNear(shown.pixelColor(point), accent, 40);
        });
    };

    // The drag is taken apart into press, hover and release, since the frame exists only in
    // between.
    press(centre(apple));
    hover({300, 150});
    EXPECT_FALSE(framed());
    hover(centre(basket));
    EXPECT_TRUE(framed());
    hover({700, 150});
    EXPECT_TRUE(framed()) << "until the release";
    release({700, 150});
    EXPECT_FALSE(framed());
}

TEST_F(DragDrop, AnInputThatLeavesATargetMakesRoom)
{
    open();
    // A release away from both targets sends the input back to where it was designed.
    drag(centre(apple), {700, 150});
    EXPECT_EQ(corner(apple), QPointF(100, 100));

    drop(nail, basket);
    drop(apple, basket);
    // The nail held the first place and the apple the second, at 186. When the nail goes, the
    // apple moves up to 116.
    drop(nail, box);
    EXPECT_EQ(corner(apple), QPointF(116, 316));
    drag(centre(nail), {700, 150});
    EXPECT_EQ(corner(nail), QPointF(200, 100));
    EXPECT_EQ(exercise().inputTarget(nail.GetId()), 0);
}

TEST_F(DragDrop, AWrongInputIsRejectedWithASound)
{
    model.rejectError = true;
    open();
    // The nail belongs in the box. It is sent back without a Drop event, and the sound is found as
    // a file in the courseware's temporary directory.
    drop(nail, basket);
    EXPECT_EQ(corner(nail), QPointF(200, 100));
    EXPECT_FALSE(hasRaised(EventType::Drop, nail));
    EXPECT_TRUE(QFile::exists(player->courseware()->resourceTempDir() + "/dnd_error.mp3"));
}

TEST_F(DragDrop, AFullTargetSendsItsOldestInputBack)
{
    model.rejectOverflow = true;
    open();
    drop(nail, basket);
    // The basket's answer holds one input, so the second drop exceeds it. The nail goes although
    // it is not judged here, and the apple takes the first place.
    drop(apple, basket);
    EXPECT_EQ(corner(nail), QPointF(200, 100));
    EXPECT_EQ(corner(apple), QPointF(116, 316));
}

TEST_F(DragDrop, SubmitsItselfWithoutAButtonAndIsFoundSoOnReturn)
{
    // Without a button, the exercise submits itself as soon as its questions are complete.
    model.submitButton = 0;
    page.SetRecordLeavingStateEnabled(true);
    model.onSubmit = addTriggerThatLeaves(model.triggers);
    open();
    drop(apple, basket);
    // A seek within the page, halfway through the exercise, must not undo what has been dropped.
    seek(2000);
    EXPECT_EQ(corner(apple), QPointF(116, 316));
    drop(nail, box);
    ASSERT_TRUE(test_support::spinUntil([&] { return player->currentPageIndex() == 1; }));

    // Back on the first page, the recorded state is restored. The point is the nail's centre in
    // the box: 516 + 30 and 316 + 30.
    seek(0);
    EXPECT_TRUE(exercise().isSubmitted());
    EXPECT_TRUE(shows({546, 346}, Qt::green));
}

TEST_F(DragDrop, ATargetLeftWithoutAnswersHoldsNobody)
{
    model.submitButton = 0;
    model.questions[1].correctInputs.clear();
    page.SetProhibitSkipPage(true);
    open();
    ASSERT_TRUE(currentPage()->currentProhibitSkip());
    // The box asks for nothing, so the apple alone completes the exercise, and the submission ends
    // the hold on the page.
    drop(apple, basket);
    EXPECT_TRUE(exercise().isSubmitted());
    EXPECT_TRUE(exercise().isCorrect());
    EXPECT_FALSE(currentPage()->currentProhibitSkip());
}

TEST_F(DragDrop, WhatLiesOnATargetWithoutAnswersIsWrong)
{
    model.submitButton = 0;
    model.questions[1].correctInputs.clear();
    open();
    drop(nail, box);
    // The basket is still empty, so the exercise waits. The nail does not count towards completion
    // but makes the whole wrong once the apple is in.
    EXPECT_FALSE(exercise().isSubmitted());
    drop(apple, basket);
    EXPECT_TRUE(exercise().isSubmitted());
    EXPECT_FALSE(exercise().isCorrect());
    EXPECT_TRUE(shows(centre(apple), Qt::green));
    EXPECT_TRUE(shows(centre(nail), Qt::red));
}

TEST_F(DragDrop, AnExerciseWithNothingToDropIsDoneWhenItShows)
{
    model.submitButton = 0;
    for (Question& question : model.questions)
        question.correctInputs.clear();
    page.SetProhibitSkipPage(true);
    open();
    EXPECT_TRUE(exercise().isSubmitted());
    EXPECT_FALSE(currentPage()->currentProhibitSkip()) << "the page's end does not hold the learner";
}

TEST_F(DragDrop, AQuestionsFeedbackMayLeaveThePage)
{
    model.submitButton = 0;
    // Leaves the basket's question alone, so that one drop completes it. The trigger belongs to
    // that question rather than to the exercise, and the page changes as a result of the drop.
    model.questions.pop_back();
    model.questions[0].onSubmit = addTriggerThatLeaves(model.questions[0].triggers);
    open();
    drop(apple, basket);
    EXPECT_TRUE(test_support::spinUntil([&] { return player->currentPageIndex() == 1; }));
}

TEST_F(DragDrop, AnInputInsideAGroupLandsOnItsTarget)
{
    const auto& grouped = course.addPicture(course.add<ztc::ElementGroup>(page, {700, 50, 100, 100}), Qt::blue);
    model.candidateInputs.push_back(grouped.GetId());
    open();
    drop(grouped, box);
    // Measured in the scene: the input lands at the box's margin, 500 + 16 and 300 + 16, whatever
    // the position of its group.
    EXPECT_EQ(corner(grouped), QPointF(516, 316));
}

} // namespace
