/*
 * Runs a long chain of different commands on one undo stack and checks that undoing and redoing it
 * step by step gives back the document of each step. Every push records the document as text, and
 * the test then walks these records backwards and forwards. The steps build on one another: later
 * ones use ids that earlier commands made, so their order can't be changed freely. The work starts
 * in a new story, goes on in the fixture's first page and ends on a page added to the first story.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/cancel_group_command.h"
#include "editor/undo/structure/layer_move_to_command.h"
#include "editor/undo/structure/text_commands.h"
#include "editor/undo/structure/z_order_commands.h"
#include "model/elements/element_text.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace undo_cmds;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

constexpr int kUpper = 202;
const QStringList kLines{"<p>one</p>", "<p>two</p>", "<p>three</p>"};

/// A series of edits, each made against the document as the edits before it left it.
class Series
{
public:
    explicit Series(FixtureCourseware& f)
        : f(f)
    {}

    // Makes the command, pushes it and appends the resulting text, so that documents[n] is the
    // document after step n. The list must already hold the starting document, because the first
    // push compares with its last entry.
    void push(const std::function<QUndoCommand*()>& make)
    {
        f.stack().push(make());
        FixtureCourseware::runDeferredDeletes();
        const QString document = undo_test::sameDocument(f.courseware());
        // A step that changes nothing would pass the undo and redo checks without proving
        // anything. The size before the append is the number of this step.
        EXPECT_NE(document, documents.last()) << "step " << documents.size() << " changed nothing";
        documents.append(document);
    }

    // Finds the page as the first one of the last story, so it holds only while no further story
    // is added behind it.
    Page& addedPage() { return *f.courseware().storyAt(f.courseware().storyCount() - 1)->findPageAt(0); }
    /// The layer that was current after `rememberLayer()`.
    Layer& addedLayer() { return *addedPage().layerById(layerId); }
    // Must run right after the layer is added, while it is still the current one. The id is kept,
    // not the layer, so that each use looks the layer up again.
    void rememberLayer() { layerId = addedPage().selectionModel()->currentLayer()->id(); }
    Element& onAddedLayer(Id id) { return *addedLayer().elementManager()->elementById(id, true); }

    FixtureCourseware& f;
    QStringList documents;
    Id layerId = 0;
};

} // namespace

TEST(AMixedSeries, UndoneToTheStartGivesTheFirstDocumentAndRedoneTheLastWithTheSameIds)
{
    FixtureCourseware f;
    // Plays the receiver of the page's signal: it writes a fixed text straight into the model,
    // whatever the paste option is.
    QObject::connect(&f.page(kPage), &Page::pasteText, [&f](int id, TextPasteOption, bool) {
        f.page(kPage).elementById(id)->model()->As<ztc::ElementText>()->SetContent("<p>pasted</p>");
    });
    Series s(f);
    // Entry 0 is the untouched fixture, which the last undo has to give back.
    s.documents.append(undo_test::sameDocument(f.courseware()));

    // In a new story, on a new layer of its page.
    s.push([&] { return new AddStoryCommand(f.courseware()); });
    s.push([&] { return new AddLayerCommand(s.addedPage(), s.addedPage().baseLayer()->id()); });
    s.rememberLayer();
    // The stack owns the commands. These pointers are kept only to ask them for the ids they made,
    // while they are still on the stack.
    AddElementCommand* first = nullptr;
    AddElementCommand* second = nullptr;
    s.push([&] { return first = new AddElementCommand(s.addedLayer(), "rect"); });
    s.push([&] { return second = new AddElementCommand(s.addedLayer(), "circle"); });
    AddElementsCommand* paste = nullptr;
    s.push([&] {
        return paste = new AddElementsCommand(s.addedLayer(),
                                              ElementMimeData(constParts(els(f, {101, 102, 104, 107, 109})), false), 1,
                                              ResolveConflictMethod::NoConflict);
    });
    BuildGroupCommand* group = nullptr;
    s.push([&] {
        return group = new BuildGroupCommand(
                   s.addedLayer(), {&s.onAddedLayer(first->elementId()), &s.onAddedLayer(second->elementId())});
    });
    // The added elements follow the order of the record, so index 2 is the copy of 104, the group,
    // which the next step can ungroup.
    const Id pastedGroup = paste->addedElements()[2].elementId;
    s.push([&] { return new CancelGroupCommand(s.addedLayer(), {&s.onAddedLayer(pastedGroup)}); });
    s.push([&] {
        return new LayerZMoveElementsCommand(s.addedLayer(), {&s.onAddedLayer(group->groupId())},
                                             static_cast<int>(ZMove::ToTop));
    });
    // Takes one of the group's two members away to another layer, which leaves a group of one to
    // be dissolved in the same step.
    s.push(
        [&] { return new LayerMoveToCommand(s.onAddedLayer(first->elementId()), *s.addedPage().baseLayer(), false); });
    const Id pastedText = paste->addedElements()[1].elementId;
    TextSplitCommand* split = nullptr;
    s.push([&] { return split = new TextSplitCommand(s.addedLayer(), {{&s.onAddedLayer(pastedText), kLines}}); });
    // The ids of the lines exist only once the split has run, so they are read from its command
    // here and the lines are merged again.
    s.push([&] {
        QList<Element*> lines;
        for (const ztc::ElementText* line : split->splitedElements(pastedText))
            lines.append(&s.onAddedLayer(line->GetId()));
        return new TextMergeCommand(s.addedLayer(), lines);
    });

    // On the fixture's own page.
    s.push([&] { return new PasteTextCommand(base(f), TextPasteOption::PasteSource); });
    // 104 is a group itself, so its members are taken into the new one; 106, moved two steps
    // later, leaves that group.
    s.push([&] { return new BuildGroupCommand(base(f), els(f, {101, 102, 104})); });
    s.push([&] { return new LayerMoveToCommand(el(f, 109), el(f, 111)); });
    s.push([&] { return new LayerMoveToCommand(el(f, 106), f.layer(kPage, kUpper), true); });
    s.push([&] { return new RemoveElementsCommand(base(f), els(f, {103, 107})); });
    // The new page is found as the one whose id was not there before, so the ids must be collected
    // ahead of the push.
    QSet<Id> pagesBefore;
    for (int i = 0; i < f.courseware().storyAt(0)->pageCount(); ++i)
        pagesBefore.insert(f.courseware().storyAt(0)->findPageAt(i)->id());
    s.push([&] { return new AddPageCommand(*f.courseware().storyAt(0)); });

    // On the page just added.
    Page* added = nullptr;
    for (int i = 0; i < f.courseware().storyAt(0)->pageCount(); ++i) {
        if (!pagesBefore.contains(f.courseware().storyAt(0)->findPageAt(i)->id()))
            added = f.courseware().storyAt(0)->findPageAt(i);
    }
    ASSERT_TRUE(added);
    const Id addedPageId = added->id();
    // Looks the page up by id on each call and keeps no pointer to it across the steps.
    const auto addedBase = [&]() -> Layer& { return *f.courseware().pageById(addedPageId)->baseLayer(); };
    AddElementCommand* onAdded = nullptr;
    s.push([&] { return onAdded = new AddElementCommand(addedBase(), "rect"); });
    AddElementsCommand* pasteOnAdded = nullptr;
    // By now 101 sits in a group and 109 on the upper layer; the lookup goes through the whole
    // page and still finds them.
    s.push([&] {
        return pasteOnAdded =
                   new AddElementsCommand(addedBase(), ElementMimeData(constParts(els(f, {101, 114, 109})), false), 0,
                                          ResolveConflictMethod::NoConflict);
    });
    s.push([&] {
        ElementManager& manager = *addedBase().elementManager();
        return new BuildGroupCommand(addedBase(), {manager.elementById(onAdded->elementId()),
                                                   manager.elementById(pasteOnAdded->addedElements()[0].elementId)});
    });
    s.push([&] {
        return new RemoveElementsCommand(
            addedBase(), {addedBase().elementManager()->elementById(pasteOnAdded->addedElements()[1].elementId)});
    });

    // There is one record more than there are steps: 21 pushes leave 22 documents, and the first
    // undo is compared with entry 20.
    const int steps = s.documents.size() - 1;
    for (int step = steps; step > 0; --step) {
        f.stack().undo();
        FixtureCourseware::runDeferredDeletes();
        // Stops at the first difference, since the steps after it would start from a wrong
        // document.
        ASSERT_TRUE(undo_test::sameText(s.documents.at(step - 1), undo_test::sameDocument(f.courseware())))
            << "undo of step " << step;
    }
    // With all steps undone the courseware must also count as unchanged, not just read the same.
    EXPECT_FALSE(f.courseware().isModified());
    for (int step = 1; step <= steps; ++step) {
        f.stack().redo();
        FixtureCourseware::runDeferredDeletes();
        ASSERT_TRUE(undo_test::sameText(s.documents.at(step), undo_test::sameDocument(f.courseware())))
            << "redo of step " << step;
    }
}
