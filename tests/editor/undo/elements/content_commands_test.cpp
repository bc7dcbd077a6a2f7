/*
 * Checks the commands that change what an element contains: text, table cells, polygon points and
 * picture clippings. For typed text, text styles and points the model is edited first and the
 * command is told the values before and after, while cell texts and clippings are written by the
 * push itself. Each test then moves through the stack and compares the models, and where it
 * matters also announcements, modified flags, effects or resource records.
 */
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/effects/remove_effects_command.h"
#include "editor/undo/elements/change_element_polygon_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/elements/change_table_item_text_command.h"
#include "editor/undo/elements/clipping_command.h"
#include "model/elements/element_input_text.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/elements/element_page.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using undo_test::ElementPage;

std::string contentOf(const Element& element)
{
    return element.model()->As<ztc::ElementText>()->GetContent();
}

} // namespace

TEST_F(ElementPage, UndoingTypingBringsBackTextCursorAndTheRemovedTextEffect)
{
    auto* text = static_cast<TextElement*>(add("text"));
    text->model()->As<ztc::ElementText>()->SetContent("<p>Hello</p>");
    ztc::Effect* typing = effect_util::newEffect(text, ztc::EffectActionType::FadeIn);
    // Letters 0 to 4 are the whole of "Hello". Cutting the text to "He" leaves only letters 0 and
    // 1, so the effect cannot stay as it is.
    typing->startLetter = 0;
    typing->endLetter = 4;
    Effect* handle = page->effectManager()->addNewEffect(text, typing);
    // Group and effect are looked up by id later on, as the handle is not to be relied on once the
    // effect has been removed.
    const int groupId = handle->groupId();
    const Id effectId = handle->id();
    settle();

    // The text item has changed the text and removed the effect on the deleted letters when it builds the command.
    text->model()->As<ztc::ElementText>()->SetContent("<p>He</p>");
    auto* removal = new undo_cmds::RemoveEffectsCommand(page.Get(), {handle});
    // Run by hand, because the effect must already be gone when the text command receives the
    // removal. From then on the text command takes it back and repeats it together with the text.
    removal->redo();
    // The last two numbers are the cursor before and after: behind the five letters of "Hello",
    // then behind the two of "He".
    auto* command = new undo_cmds::ChangeElementTextCommand(*text, "<p>Hello</p>", "<p>He</p>", 5, 2);
    command->setEffectCommands({removal});
    stack.push(command);
    // The push calls redo(), yet nothing is announced, since the text already stands in the model.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(page->effectManager()->groupCount(), 0);

    stack.undo();
    EXPECT_EQ(contentOf(*text), "<p>Hello</p>");
    EXPECT_EQ(text->cursorPosition(), 5);
    EXPECT_EQ(kindsOf(text), QList<int>({element_change::TextContent}));
    // The group has to return under its old id. Asserted because the next line dereferences it.
    ASSERT_TRUE(page->effectManager()->groupById(groupId));
    EXPECT_TRUE(page->effectManager()->groupById(groupId)->effectById(effectId));

    stack.redo();
    EXPECT_EQ(contentOf(*text), "<p>He</p>");
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_FALSE(page->effectManager()->groupById(groupId));
    EXPECT_TRUE(page->isModified());
}

TEST_F(ElementPage, ATextStyleChangeRewritesTextAndStyleOfEachTarget)
{
    Element* first = add("text");
    Element* input = add("inputText");
    first->model()->As<ztc::ElementText>()->SetContent("<b>a</b>");
    auto* style = first->model()->GetProperty<ztc::PropertyText>();
    // A copy by value, so setting the size to 40 on the live style does not reach it.
    ztc::PropertyText before = *style;
    style->fontSize = 40;
    ztc::PropertyText after = *style;
    first->model()->As<ztc::ElementText>()->SetContent("<i>a</i>");
    input->model()->As<ztc::ElementInputText>()->SetText("new");
    settle();

    // All lists run parallel: entry i of the texts, cursors and styles belongs to target i.
    auto* command = new undo_cmds::ChangeElementTextCommand(*page, {first, input}, {"<b>a</b>", "old"},
                                                            {"<i>a</i>", "new"}, {0, 0}, {0, 0});
    // Null stands for a target without a text style to change, here the input. The two styles are
    // locals that live until after the last redo.
    command->setTextStyles({&before, nullptr}, {&after, nullptr});
    stack.push(command);
    stack.undo();
    EXPECT_EQ(contentOf(*first), "<b>a</b>");
    EXPECT_EQ(style->fontSize, before.fontSize);
    EXPECT_EQ(input->model()->As<ztc::ElementInputText>()->GetText(), "old");
    EXPECT_EQ(kindsOf(input), QList<int>({element_change::TextContent}));
    stack.redo();
    EXPECT_EQ(style->fontSize, 40);
    EXPECT_EQ(input->model()->As<ztc::ElementInputText>()->GetText(), "new");
}

TEST_F(ElementPage, ACellTextIsWrittenAtThePushAndTheCellIsNamedOnUndo)
{
    Element* table = add("table");
    ztc::TableItem& cell = *table->model()->As<ztc::ElementTable>()->GetItem(2, 1);
    cell.SetText("before");
    settle();

    // Unlike typed text, the new text is not in the model yet, so this push has to write it.
    stack.push(new undo_cmds::ChangeTableItemTextCommand(*table, 2, 1, "after"));
    EXPECT_EQ(cell.GetText(), "after");
    stack.undo();
    EXPECT_EQ(cell.GetText(), "before");
    EXPECT_FALSE(page->isModified());
    // One announcement comes from the push and one from the undo.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().kind, element_change::TableCellTexts);
    EXPECT_EQ(changes.last().value.toJsonArray(), QJsonArray({QJsonObject{{"r", 2}, {"c", 1}}}));

    // A cell that does not exist makes a command that never writes.
    stack.push(new undo_cmds::ChangeTableItemTextCommand(*table, 9, 9, "nowhere"));
    stack.undo();
    // Still two: neither the push nor the undo of the command for the absent cell announced
    // anything.
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ElementPage, UndoingAPointGestureRestoresFrameAndPoints)
{
    Element* shape = add("rect", {10, 20});
    auto& painted = *shape->model()->As<ztc::ElementPaintBase>();
    painted.SetPoints({{0, 0}, {50, 0}, {50, 40}});
    const QRect frame = shape->rect();
    settle();

    // Built before the gesture so that it can take the old frame and points. recordCurrent() then
    // takes the new ones, and must run before the push.
    auto* command = new undo_cmds::ChangeElementPolygonCommand(*page, {shape});
    shape->setRect(0, 0, 80, 60);
    painted.SetPoint(1, {80, 0});
    command->recordCurrent();
    // The gesture announced its own changes. Without them in the list, anything found after the
    // push would come from the push.
    changes.clear();
    stack.push(command);
    EXPECT_TRUE(changes.isEmpty());

    stack.undo();
    EXPECT_EQ(shape->rect(), frame);
    EXPECT_EQ(painted.GetPointAt(1), (ztc::Point{50, 0}));
    EXPECT_FALSE(page->isModified());
    stack.redo();
    EXPECT_EQ(shape->rect(), QRect(0, 0, 80, 60));
    EXPECT_EQ(painted.GetPointAt(1), (ztc::Point{80, 0}));
    EXPECT_TRUE(shape->isModified());
    EXPECT_TRUE(page->isModified());
}

TEST_F(ElementPage, ClippingKeepsRotationsWithinOneTurn)
{
    struct Case
    {
        double rotation;
        int stored;
    };
    // 360 is kept and not folded to 0, 450 loses one turn and becomes 90, -30 stays negative
    // instead of becoming 330, and 89.5 is rounded to 90.
    for (const Case& c : {Case{360, 360}, Case{450, 90}, Case{-30, -30}, Case{89.5, 90}}) {
        Element* picture = add("image", {10, 10});
        auto* command = new undo_cmds::ClippingCommand(*picture);
        command->setInfo({"cut", "whole", 1.4, 2.5, 100, 50, c.rotation, ztc::PictureShadowType::Normal});
        stack.push(command);
        EXPECT_EQ(picture->rotation(), c.stored) << c.rotation;
        // The position is rounded to whole pixels, 1.4 to 1 and 2.5 to 3. The size of 100 by 50
        // gives the aspect ratio of 2.0.
        EXPECT_EQ(picture->rect(), QRect(1, 3, 100, 50));
        EXPECT_DOUBLE_EQ(picture->aspectRatio(), 2.0);
        EXPECT_EQ(picture->model()->As<ztc::ElementPic>()->GetResId(), "cut");
        EXPECT_EQ(picture->model()->As<ztc::ElementPic>()->GetShadow(), ztc::PictureShadowType::Normal);
        stack.undo();
        EXPECT_EQ(picture->rect().topLeft(), QPoint(10, 10));
        // A new picture names no original, so the undo has to clear the "whole" that the clipping
        // stored.
        EXPECT_EQ(picture->model()->As<ztc::ElementPic>()->GetOriginResId(), "");
    }
}

TEST_F(ElementPage, UndoingAClippingBringsBackTheRecordsASaveDropped)
{
    Element* picture = add("image");
    ztc::ResourceManager& records = *courseware.resourceManager()->model();
    records.Add("whole", "png", "whole", {}, 10, {}, "image", ztc::ResourceLocation::Local);
    records.Add("first-cut", "png", "cut", {}, 5, {}, "image", ztc::ResourceLocation::Local);
    auto& model = *picture->model()->As<ztc::ElementPic>();
    model.SetOriginResId("whole");
    model.SetResId("first-cut");

    // Built while the picture still shows "first-cut", so the command can take that record as its
    // old state before anything drops it.
    auto* command = new undo_cmds::ClippingCommand(*picture);
    records.Add("second-cut", "png", "cut", {}, 5, {}, "image", ztc::ResourceLocation::Local);
    command->setInfo({"second-cut", "whole", 0, 0, 10, 10, 0, ztc::PictureShadowType::None});
    stack.push(command);
    // The picture now names "second-cut" and "whole", so "first-cut" has no user left and goes.
    records.Clean(nullptr, false);
    ASSERT_FALSE(records.Contains("first-cut"));
    stack.undo();
    EXPECT_EQ(model.GetResId(), "first-cut");
    EXPECT_TRUE(records.Contains("first-cut"));

    // After the undo the roles are swapped: "second-cut" is the one without a user, and the redo
    // has to bring it back.
    records.Clean(nullptr, false);
    ASSERT_FALSE(records.Contains("second-cut"));
    stack.redo();
    EXPECT_TRUE(records.Contains("second-cut"));
}
