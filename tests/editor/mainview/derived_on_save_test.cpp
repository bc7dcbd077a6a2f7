// What a save derives of the sample in the editor's window: every element then holds what the player reads of it, on
// the page shown and on the others, so that a later save builds no page for it again.

#include "editor/document/element_manager/element_manager.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/looks/shadow_looks.h"
#include "tests/editor/mainview/sample_in_editor.h"

namespace {

using namespace action_guard;

/// The element, its members at any depth and the elements of its states, with what each lacks.
void collectLacked(const Element& element, QStringList& lacked)
{
    for (const QString& kind : derived_kinds::lackedBy(element))
        lacked << QStringLiteral("%1 %2: %3").arg(element.type()).arg(element.id()).arg(kind);
    for (const Element* child : element.children())
        collectLacked(*child, lacked);
    for (const Element* member : element.allStatesElements())
        collectLacked(*member, lacked);
}

TEST_F(SampleInEditor, OnceSavedEveryElementHoldsWhatThePlayerReadsOfIt)
{
    // As the editor does at its start, so that shadows show.
    picture_looks::install();
    openSample();
    show(sample_course::kTitlePage);
    courseware().beginToSave();
    QStringList lacked;
    for (const Page* page : std::as_const(*courseware().pageManager()).pages()) {
        for (const Layer* layer : page->layers()) {
            for (const Element* element : layer->elementManager()->elements())
                collectLacked(*element, lacked);
        }
    }
    EXPECT_EQ(lacked, QStringList());
    for (const Page* page : std::as_const(*courseware().pageManager()).pages())
        EXPECT_FALSE(derived_kinds::pageLacksAny(*page)) << page->id() << " is built again at the next save";
}

} // namespace
