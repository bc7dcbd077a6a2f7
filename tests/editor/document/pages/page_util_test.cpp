/*
 * Tests the helpers that work on pages by id. One group finds a page's place in the stories: its
 * title with numbers, its story and its neighbours. The other follows references held in text,
 * operands and triggers, and rewrites them when ids or names change. Documents are built in
 * memory, partly through the editor's courseware and partly straight in the model below it, and
 * results are read back from there.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "tests/model/document_builder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(PageUtil, NamesPagesByTheirPlaceInStories)
{
    Courseware courseware;
    Story* first = courseware.newStory(0);
    Story* second = courseware.newStory(0);
    SharedPage shared = first->newPage(0);
    second->newPage(0);
    second->newPage(0);
    SharedPage intro = second->newPage(0);
    intro->setTitle("Intro");
    // The title is made of the story's place, the page's place in it and the page's own title,
    // with both places counted from 1: the third page of the second story gives "2.3 Intro".
    EXPECT_EQ(page_util::fullPageTitle(&courseware, intro->id()), QStringLiteral("2.3 Intro"));
    // No page has the id 8888, so the translated text stands in for a title.
    EXPECT_EQ(page_util::fullPageTitle(&courseware, 8888), QCoreApplication::translate("Trigger", "Cur Page"));
    EXPECT_EQ(page_util::storyIdByPage(&courseware, intro->id()), second->id());
    EXPECT_EQ(page_util::storyFirstPage(&courseware, first->id()), shared->id());
    // A story without pages has no first page, which is told by the id 0.
    EXPECT_EQ(page_util::storyFirstPage(&courseware, courseware.newStory(0)->id()), 0);

    // With two stories of one page each, the current page has no neighbour.
    Courseware small;
    SharedPage only = small.newStory(0)->newPage(0);
    small.newStory(0)->newPage(0);
    // The first story is made the current one before its page is asked for neighbours. The page of
    // the second story does not count as the next page.
    small.selectionModel()->setCurrentIndex(0);
    EXPECT_FALSE(page_util::canGotoPrevPage(*only));
    EXPECT_FALSE(page_util::canGotoNextPage(*only));
    EXPECT_EQ(page_util::prevPageId(*only), 0);

    courseware.selectionModel()->setCurrentStory(second);
    EXPECT_TRUE(page_util::canGotoPrevPage(*intro));
    EXPECT_FALSE(page_util::canGotoNextPage(*intro));
    // intro is the last of three pages at index 2, so index 1 comes before it and nothing after
    // it, although the courseware has a further, empty story.
    EXPECT_EQ(page_util::prevPageId(*intro), second->pageAt(1).page->id());
    EXPECT_EQ(page_util::nextPageId(*intro), 0);
}

TEST(PageUtil, RewritesEachPageReferenceOnce)
{
    QString xml = QStringLiteral(R"(<state ref="5"/><state ref="50"/><state ref="9"/>)");
    // The map swaps 5 and 9, which works only in a single pass. Replacing 5 by 9 and then 9 by 5
    // would end with 5, 50, 5 instead of 9, 50, 5. The 50 shows that only whole ids are matched.
    page_util::mapNewPageId(xml, {{5, 9}, {9, 5}});
    EXPECT_EQ(xml, QStringLiteral(R"(<state ref="9"/><state ref="50"/><state ref="5"/>)"));
    const QString before = xml;
    // With nothing to map the text stays as it is.
    page_util::mapNewPageId(xml, {});
    EXPECT_EQ(xml, before);
}

TEST(PageUtil, DeducesTheOperandTypesOfOlderDocuments)
{
    Courseware courseware;
    SharedPage page = courseware.newStory(0)->newPage(0);
    const ztc::Page& model = *page->model();
    const int layer = model.GetLayerAt(0)->GetId();
    // held and deduced are the numeric values of OperandType, before and after the deduction. The
    // id or the content decides between them: 1 becomes 20 when its id is that of a layer on the
    // page and stays 1 for the unknown 12345; 6 becomes 5 for the content "1" and stays 6 for
    // "12"; 7 stays only when its content is in quotes and becomes 6 otherwise. 8 and 9 go down by
    // one, and 21 stays.
    const struct
    {
        int held;
        int id;
        const char* content;
        int deduced;
    } cases[] = {
        {1, layer, "", 20}, {1, 12345, "", 1}, {2, 12345, "x", 2}, {4, 12345, "result", 4},
        {5, 12345, "", 5},  {6, 0, "1", 5},    {6, 0, "12", 6},    {7, 0, "\"a\"", 7},
        {7, 0, "a", 6},     {8, 0, "", 7},     {9, 0, "", 8},      {21, 3, "", 21},
    };
    for (const auto& c : cases) {
        const ztc::Operand operand(static_cast<ztc::OperandType>(c.held), c.id, c.content);
        EXPECT_EQ(static_cast<int>(page_util::deduceOperandTargetType(model, operand)), c.deduced) << c.held;
    }
}

TEST(PageUtil, RenamesPastedVariablesOnPanelPagesToo)
{
    Courseware courseware;
    // Made by the page manager and put into no story, so a walk through the stories alone would
    // miss this page.
    SharedPage panelPage = courseware.pageManager()->newPage(0, false);
    ztc::Trigger trigger;
    auto assignment = std::make_unique<ztc::AssignmentAction>();
    assignment->rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "a + 1");
    trigger.AddCase("case")->AddAction(std::move(assignment));
    panelPage->model()->GetLayerAt(0)->GetTriggers().Add(trigger);

    courseware_util::mapNewVariableNames(courseware, {{"a", "b"}});
    // Read back from the page's model, as the local trigger only served as the source.
    const ztc::TriggerAction* renamed =
        panelPage->model()->GetLayerAt(0)->GetTriggers().GetAt(0)->GetCaseAt(0)->GetActionAt(0);
    // The name is replaced inside the expression, and the rest of the text stays.
    EXPECT_EQ(renamed->As<ztc::AssignmentAction>()->rvalue.content, "b + 1");
}

TEST(PageUtil, CarriesTheVariablesOfExerciseAndQuestionTriggers)
{
    Courseware courseware;
    SharedPage page = courseware.pageManager()->newPage(0, false);
    ztc::DragDropExercise& exercise = page->model()->GetLayerAt(0)->GetExercise();
    auto& onSubmit =
        builder::AddAction<ztc::AssignmentAction>(builder::AddTrigger(exercise.triggers), ztc::ActionType::Assignment);
    onSubmit.lvalue = ztc::Operand(ztc::OperandType::Variable, 7);
    onSubmit.rvalue = ztc::Operand(ztc::OperandType::Expression, 0, "a + 1");
    exercise.questions.emplace_back();
    auto& feedback = builder::AddAction<ztc::AssignmentAction>(builder::AddTrigger(exercise.questions[0].triggers),
                                                               ztc::ActionType::Assignment);
    feedback.lvalue = ztc::Operand(ztc::OperandType::Variable, 8);

    QSet<int> ids;
    page_util::relatedVariables(*page, ids);
    // Ids come from the triggers of the exercise and from those of its questions. The expression
    // names its variable by text and has the id 0, which is not collected.
    EXPECT_EQ(ids, (QSet<int>{7, 8}));

    // Two maps are needed because variables are referred to in two ways: operands of the type
    // Variable by id, expressions by name.
    page_util::mapNewVariableId(*page->model(), {{7, 17}, {8, 18}}, {{"a", "b"}});
    EXPECT_EQ(onSubmit.lvalue.id, 17);
    EXPECT_EQ(onSubmit.rvalue.content, "b + 1");
    EXPECT_EQ(feedback.lvalue.id, 18);
}
