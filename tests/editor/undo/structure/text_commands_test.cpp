#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/structure/text_commands.h"
#include "model/elements/element_text.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using undo_cmds::TextSplitCommand;
using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

constexpr int kText = 102;
const QStringList kThreeLines{"<p>one</p>", "<p>two</p>", "<p>three</p>"};

/// A text element of that content, width and z value at the top level of the base layer.
Element* addText(FixtureCourseware& f, const QString& html, int width, int z)
{
    Element* text = base(f).elementManager()->addElement("text", 0, QPoint(30, 300));
    text->model()->As<ztc::ElementText>()->SetContent(html.toStdString());
    text->setWidth(width);
    text->setZValue(z);
    return text;
}

/// Gives every paste the same text and size, as the canvas would.
void answerPastes(Page& page)
{
    // The slot runs inside the emit, and it uses the element without a null check, so the command
    // must have put the new text on the page before it emits the signal.
    QObject::connect(&page, &Page::pasteText, &page, [&page](int id, TextPasteOption, bool) {
        Element* element = page.elementById(id);
        element->model()->As<ztc::ElementText>()->SetContent("<p>pasted</p>");
        element->setSize(222, 33);
    });
}

std::vector<CommandCase> textCases()
{
    // A case lists its name, then the function that makes the command, then an optional
    // preparation. The preparation runs first although it stands last.
    return {
        {"SplitText",
         [](FixtureCourseware& f) {
             return new TextSplitCommand(base(f), {{&el(f, kText), kThreeLines}});
         }},
        {"SplitTextInAGroup",
         [](FixtureCourseware& f) {
             // These functions capture nothing, so the fixed ids 9001 and 9002 are how a command
             // finds the text that its preparation added.
             Element* member = f.page(kPage).elementById(9001);
             return new TextSplitCommand(base(f), {{member, kThreeLines}});
         },
         [](FixtureCourseware& f) {
             Element* text = addText(f, "<p>a</p><p>b</p><p>c</p>", 100, 50);
             text->model()->SetId(9001);
             base(f).elementManager()->moveToGroup(text, &el(f, 104), true);
         }},
        {"MergeTexts",
         [](FixtureCourseware& f) {
             return new undo_cmds::TextMergeCommand(base(f), {&el(f, kText), f.page(kPage).elementById(9002)});
         },
         [](FixtureCourseware& f) { addText(f, "<p>more</p>", 300, 50)->model()->SetId(9002); }},
        {"PasteText",
         [](FixtureCourseware& f) {
             // Connected here because the push follows at once; without an answer the pasted text
             // would get neither content nor size.
             answerPastes(f.page(kPage));
             return new undo_cmds::PasteTextCommand(base(f), TextPasteOption::PasteSource);
         }},
    };
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Texts, textCases());
} // namespace undo_test

namespace {

struct TextCommands : testing::Test
{
    FixtureCourseware f;
    // Initialised from f, so it must stay declared after it.
    ElementManager& manager = *base(f).elementManager();
};

} // namespace

TEST_F(TextCommands, ASplitStacksTheLinesWhereTheTextWasAndLiftsWhatIsAbove)
{
    Element& text = el(f, kText);
    text.setZValue(1);
    Element& above = el(f, 101);
    Element& top = el(f, 103);
    above.setZValue(2);
    top.setZValue(3);
    auto* split = new TextSplitCommand(base(f), {{&text, kThreeLines}, {&el(f, 101), kThreeLines}});
    // The lines exist as soon as the command is constructed. Their models are read again after the
    // undo below, so the command has to keep them while they are off the layer.
    const QList<ztc::ElementText*> lines = split->splitedElements(kText);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(split->splitedElements(101).isEmpty()) << "not a text";
    f.stack().push(split);

    EXPECT_FALSE(manager.elementById(kText));
    for (int i = 0; i < 3; ++i) {
        Element* line = manager.elementById(lines[i]->GetId());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->zValue(), 1 + i);
        EXPECT_TRUE(line->isSelected());
        EXPECT_EQ(line->x(), 100);
    }
    EXPECT_LT(manager.elementById(lines[0]->GetId())->y(), manager.elementById(lines[2]->GetId())->y());
    // What lies above rises by the number of lines, not by the number of extra elements: with
    // three lines at 1, 2 and 3, the neighbours go from 2 to 5 and from 3 to 6, and 4 stays free.
    EXPECT_EQ(above.zValue(), 5);
    EXPECT_EQ(top.zValue(), 6);

    f.stack().undo();
    // The text is looked up afresh because the split took it out of the layer; the two neighbours
    // never left, so their references still hold.
    EXPECT_EQ(el(f, kText).zValue(), 1);
    EXPECT_EQ(above.zValue(), 2);
    EXPECT_EQ(top.zValue(), 3);
    EXPECT_FALSE(manager.elementById(lines[0]->GetId()));
}

TEST_F(TextCommands, AMergeTakesTheWidestWidthTheFirstPlaceAndTheHighestZ)
{
    Element* first = addText(f, "<p>one</p>", 100, 10);
    first->setPos(40, 50);
    Element* second = addText(f, "<p>two</p>", 300, 30);
    Element* third = addText(f, "<p>three</p>", 200, 20);
    Element* empty = addText(f, "", 500, 40);
    // The null entry must be skipped. The empty text has the largest width and z value, 500 and
    // 40, so the 300 and 30 expected below also prove that it has no say in the result.
    f.stack().push(new undo_cmds::TextMergeCommand(base(f), {first, nullptr, second, third, empty}));

    // The list is not in z order: the merged text is last at 30 although the empty one is still
    // there at 40.
    Element* merged = manager.elements().last();
    ASSERT_TRUE(merged->isType("text"));
    EXPECT_EQ(merged->pos(), QPoint(40, 50));
    EXPECT_EQ(merged->width(), 300);
    EXPECT_EQ(merged->zValue(), 30);
    EXPECT_TRUE(merged->isSelected());
    const QString plain = element_util::textElementPlainText(*merged);
    EXPECT_TRUE(plain.contains("one") && plain.contains("two") && plain.contains("three")) << plain.toStdString();
    // The placeholder-only text is not merged.
    EXPECT_EQ(manager.elementById(empty->id()), empty);

    const Id mergedId = merged->id();
    f.stack().undo();
    EXPECT_FALSE(manager.elementById(mergedId));
    // The six elements of the fixture's layer plus the four texts added above.
    EXPECT_EQ(manager.elements().size(), 10);
    f.stack().redo();
    EXPECT_TRUE(manager.elementById(mergedId));
}

TEST_F(TextCommands, TextsOfDifferentGroupsAreNotMerged)
{
    Element* text = addText(f, "<p>one</p>", 100, 10);
    manager.moveToGroup(text, &el(f, 104), true);
    auto* merge = new undo_cmds::TextMergeCommand(base(f), {text, &el(f, kText)});
    const int before = manager.allElements().size();
    // Clears what the setup may have set, so that the flag tells only about the push.
    f.page(kPage).setModified(false);
    f.stack().push(merge);
    EXPECT_EQ(manager.allElements().size(), before);
    EXPECT_FALSE(f.page(kPage).isModified());
}

TEST_F(TextCommands, APastedTextComesBackWithItsIdSizeAndFormatWithoutTheClipboard)
{
    int asked = 0;
    QObject::connect(&f.page(kPage), &Page::pasteText, [&asked](int, TextPasteOption option, bool) {
        ++asked;
        EXPECT_EQ(option, TextPasteOption::PasteNone);
    });
    answerPastes(f.page(kPage));
    auto* paste = new undo_cmds::PasteTextCommand(base(f), TextPasteOption::PasteNone);
    f.stack().push(paste);
    const Id id = paste->elementId();
    ASSERT_TRUE(manager.elementById(id));
    for (int round = 0; round < 2; ++round) {
        f.stack().undo();
        EXPECT_FALSE(manager.elementById(id));
        f.stack().redo();
        // Looked up in each round, since a redo need not bring back the same object.
        Element* element = manager.elementById(id);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->rect().size(), QSize(222, 33));
        EXPECT_EQ(element->model()->As<ztc::ElementText>()->GetContent(), "<p>pasted</p>");
    }
    // Only the first push asks for the clipboard; both redos must restore the text from what the
    // command kept.
    EXPECT_EQ(asked, 1);
}

TEST_F(TextCommands, TheLinesOfATextInAGroupStayInTheGroup)
{
    Element& group = el(f, 104);
    Element* text = addText(f, "<p>a</p>", 100, 50);
    manager.moveToGroup(text, &group, true);
    auto* split = new TextSplitCommand(base(f), {{text, kThreeLines}});
    const QList<ztc::ElementText*> lines = split->splitedElements(text->id());
    f.stack().push(split);
    ASSERT_EQ(lines.size(), 3);
    for (const ztc::ElementText* line : lines)
        EXPECT_EQ(manager.elementById(line->GetId())->parent(), &group);
    // The group had two members before the text joined; the three lines replace that text, giving
    // 2 + 3.
    EXPECT_EQ(group.childCount(), 5);
}

TEST_F(TextCommands, SplittingAnUpperTextFirstKeepsTheStackingOfEverything)
{
    // Lowest first: the lower text, 101, the upper text, then the rest of the layer.
    Element& lower = el(f, kText);
    lower.setZValue(1);
    el(f, 101).setZValue(2);
    Element* upper = addText(f, "<p>a</p>", 100, 3);
    int z = 4;
    // With 1, 2 and 3 taken, the rest get 4 and up. No z value is shared beforehand, so a clash
    // found later comes from the split.
    for (Element* element : manager.elements()) {
        if (element != &lower && element != upper && element->id() != 101)
            element->setZValue(z++);
    }
    // The upper text is listed first on purpose: splitting the lower one afterwards has to lift
    // the upper one's new lines too.
    auto* split = new TextSplitCommand(base(f), {{upper, {"<p>a</p>", "<p>b</p>"}}, {&lower, kThreeLines}});
    // Gathered before the push, while the upper text is still in the layer and its id can be read.
    QList<Id> expected;
    for (const ztc::ElementText* line : split->splitedElements(kText))
        expected.append(line->GetId());
    expected.append(101);
    for (const ztc::ElementText* line : split->splitedElements(upper->id()))
        expected.append(line->GetId());
    f.stack().push(split);

    QList<Element*> stack = manager.elements();
    element_util::sortByZValue(stack);
    QList<Id> ids;
    QSet<int> zs;
    for (const Element* element : qAsConst(stack)) {
        ids.append(element->id());
        zs.insert(element->zValue());
    }
    // Sorting alone would hide a tie; the set drops duplicates, so it is as large as the list only
    // when all values differ.
    EXPECT_EQ(zs.size(), stack.size()) << "two elements share a z value";
    // Six ids from the bottom: three lower lines, 101, two upper lines.
    EXPECT_EQ(ids.mid(0, expected.size()), expected);
}
