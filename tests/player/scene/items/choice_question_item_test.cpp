/*
 * Answers a two-option question through its own check box and checks that the scene reports a
 * right answer exactly once.
 */
#include "player/scene/items/choice_exercise_element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/widgets/choice/choice_exercise_widget.h"
#include "player/widgets/choice/text_choice_widget.h"
#include "tests/player/support/page_test.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

namespace {

class ChoiceQuestionItem : public player_test::PageTest
{
protected:
    ztc::Page& page = course.addPage();
};

TEST_F(ChoiceQuestionItem, TellsTheSceneHowTheLearnerAnswered)
{
    auto& question = course.add<ztc::ElementChoiceExercise>(page, {40, 20, 1000, 600});
    question.SetContent("<p>Which one is right?</p>");
    // Options count from 0, so "1" names the second one, the same that items()[1] picks below.
    question.SetAnswer("1");
    for (const char* text : {"<p>This one</p>", "<p>That one</p>"})
        question.AddOption(ztc::ChoiceOptionType::Text)->SetText(text);
    open();
    QSignalSpy answered(pageView()->scene(), &ztcp::PageGraphicsScene::choiceItemClicked);

    auto* choice = itemOf<ztcp::ChoiceExerciseElementItem>(question)->widget()->content();
    // The cast to a reference throws when the question shows another kind of widget, so the test
    // fails instead of reading through a null pointer.
    QCheckBox* check = dynamic_cast<ztcp::TextChoiceWidget&>(*choice).items()[1]->findChild<QCheckBox*>("check");
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    // Lets queued events run before the signals are counted.
    test_support::drainEvents();

    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered[0][0], true);
}

} // namespace
