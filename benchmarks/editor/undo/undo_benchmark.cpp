/*
 * Measures whether an undoable edit gets dearer as the courseware grows, and how the cost of a
 * paste and its undo grows with the number of pasted elements. Coursewares are generated as XML
 * text and opened anew in each run, outside the timed part, so no run sees the edits of another.
 * Each measuring function checks the document afterwards and throws if the commands did not have
 * their effect, so a figure never comes from edits that did nothing.
 */
#include "benchmarks/support/bench.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/element_values.h"
#include "editor/undo/structure/add_elements_command.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QUndoStack>

#include <stdexcept>

namespace {

constexpr int kPages = 500;
constexpr int kFewPages = 5;
constexpr int kElementsPerPage = 40;
constexpr int kEditCycles = 1000;
// Far below kEditCycles, so that a long run of edits also includes the stack dropping its oldest
// commands.
constexpr int kUndoLimit = 200;
constexpr int kManyPasted = 1000;
constexpr int kFewPasted = 100;

QString generate(int pages, int elementsPerPage)
{
    ztc::Courseware courseware(PageManager::elementFactoryManager());
    bench::addLargeStory(courseware, {pages, elementsPerPage});
    return courseware_util::toEditorXml(courseware);
}

void open(Courseware& courseware, const QString& xml)
{
    if (!courseware_util::openFromXml(courseware, xml))
        throw std::runtime_error("the generated courseware does not open");
}

// Counts on a first story whose first page has a layer, as the coursewares from generate() do.
Layer& firstLayer(Courseware& courseware)
{
    return *courseware.storyAt(0)->findPageAt(0)->layerAt(0);
}

// Objects given to deleteLater() are freed only by an event loop, and none runs here. A null
// receiver means the pending deletions of all objects.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Renames one element of the first page over and over, each time pushed, undone and redone on a full stack, with a
/// listener that asks for the modified state at every change, as the window's title does.
double editSeconds(const QString& xml)
{
    Courseware courseware;
    open(courseware, xml);
    Page& page = *firstLayer(courseware).page();
    const Id id = firstLayer(courseware).elements().first()->id();
    QUndoStack stack;
    // QUndoStack accepts a limit only while it is empty, so this comes before the first push.
    stack.setUndoLimit(kUndoLimit);
    int asked = 0;
    QObject::connect(&courseware, &Courseware::modifiedChanged, [&] { asked += courseware.isModified() ? 1 : 0; });
    const double seconds = bench::cpuSeconds([&] {
        for (int cycle = 0; cycle < kEditCycles; ++cycle) {
            // push() already calls the command's redo(), so one cycle applies the name twice and
            // reverts it once, and ends with the new name in place.
            stack.push(undo_cmds::ChangeElementNameCommand::forIds(page, {id}, QStringLiteral("Box %1").arg(cycle)));
            stack.undo();
            stack.redo();
        }
    });
    // The last cycle is number 999, so the element must end up as "Box 999".
    if (page.elementById(id)->name() != QStringLiteral("Box %1").arg(kEditCycles - 1))
        throw std::runtime_error("the edits did not reach the element");
    return seconds;
}

/// Pastes a record of `count` elements into a courseware of a few pages and undoes it.
double pasteSeconds(const ElementMimeData* record)
{
    Courseware courseware;
    // The target is 5 pages of 40 elements whatever the record holds, so two measurements differ
    // only in what is pasted.
    open(courseware, generate(kFewPages, kElementsPerPage));
    Layer& layer = firstLayer(courseware);
    const int before = layer.elementManager()->elements().size();
    QUndoStack stack;
    stack.setUndoLimit(kUndoLimit);
    const double seconds = bench::cpuSeconds([&] {
        stack.push(new undo_cmds::AddElementsCommand(layer, *record, 1, ResolveConflictMethod::NoConflict));
        stack.undo();
        // Counts the freeing of what the undo removed, which would otherwise fall outside the
        // measured time.
        runDeferredDeletes();
    });
    // An unchanged element count would also result from a paste that added nothing; canRedo()
    // shows besides that a command was pushed and undone.
    if (layer.elementManager()->elements().size() != before || !stack.canRedo())
        throw std::runtime_error("the paste was not undone");
    return seconds;
}

/// A record of every element of the first page of a courseware with that many.
std::unique_ptr<ElementMimeData> copied(int count)
{
    Courseware source;
    open(source, generate(1, count));
    return std::make_unique<ElementMimeData>(constParts(firstLayer(source).elements()), false);
}

// Binds the input to its measuring function, giving the call without arguments that medianRatio()
// takes.
bench::Measurement on(const QString& xml, double (*measure)(const QString&))
{
    return [=] { return measure(xml); };
}

// Captures the bare pointer, so the record must outlive the measurement; main() owns both records
// until it returns.
bench::Measurement on(const ElementMimeData* record, double (*measure)(const ElementMimeData*))
{
    return [=] { return measure(record); };
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    QGuiApplication application(argc, argv);
    const QString large = generate(kPages, kElementsPerPage);
    const QString small = generate(kFewPages, kElementsPerPage);
    const std::unique_ptr<ElementMimeData> many = copied(kManyPasted);
    const std::unique_ptr<ElementMimeData> few = copied(kFewPasted);

    bench::Report report;
    // The same edits on 500 pages against 5: work that does not depend on the courseware's size
    // gives a ratio near 1, so 1.5 leaves little room for growth.
    report.add("undo-growth", bench::medianRatio(on(large, editSeconds), on(small, editSeconds)), 1.5);
    // Ten times the elements, so linear cost gives about 10 against the limit of 13.
    report.add("undo-paste", bench::medianRatio(on(many.get(), pasteSeconds), on(few.get(), pasteSeconds)), 13.0);
    return report.exitCode();
}
