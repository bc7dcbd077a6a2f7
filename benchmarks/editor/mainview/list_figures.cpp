// What the layer and element lists cost the window while a large paste lands on the shown page.

#include "benchmarks/editor/mainview/figures.h"
#include "benchmarks/support/large_courseware.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/mainview/layers/layer_list_view.h"
#include "editor/mainview/layers/layer_list_view_item.h"
#include "editor/mainview/layers/layer_list_widget.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>

#include <stdexcept>

namespace {

constexpr int kElementsPerPage = 40;
constexpr int kManyPasted = 400;
constexpr int kFewPasted = 40;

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

Page& firstPage(Courseware& courseware)
{
    return *courseware.storyAt(0)->findPageAt(0);
}

/// Folds or unfolds the layer as its button in the list does.
void setExpanded(Layer& layer, bool expanded)
{
    undo_stack::push(new undo_cmds::ChangeLayerExpandedCommand(*layer.page(), layer.id(), expanded));
}

/// The rows that the layer's element list shows.
int rowsOf(const LayerListWidget& panel, const Layer& layer)
{
    LayerListViewItem* item = panel.view()->itemById(layer.id());
    return item ? item->elementList()->topLevelItems().size() : -1;
}

/// Pastes a record onto the first page, shown in the layers panel, lets the window settle, and undoes it.
double pasteSeconds(const ElementMimeData* record, const QString& xml)
{
    Courseware courseware;
    open(courseware, xml);
    Page& page = firstPage(courseware);
    Layer& layer = *page.layerAt(0);
    undo_stack::Scoped undo;
    LayerListWidget panel;
    panel.resize(280, 900);
    panel.setPage(&page);
    panel.show();
    // A folded layer makes its rows as it first unfolds, and keeps them once folded again.
    setExpanded(layer, true);
    setExpanded(layer, false);
    QApplication::processEvents();
    const int before = rowsOf(panel, layer);

    int during = 0;
    const double seconds = bench::cpuSeconds([&] {
        undo_stack::push(new undo_cmds::AddElementsCommand(layer, *record, 1, ResolveConflictMethod::NoConflict));
        QApplication::processEvents();
        during = rowsOf(panel, layer);
        undo.stack().undo();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (during != before + record->elements.size() || rowsOf(panel, layer) != before)
        throw std::runtime_error("the element list did not follow the paste and its undo");
    return seconds;
}

/// A record of every element of the first page of a courseware with that many.
std::unique_ptr<ElementMimeData> copied(int count)
{
    Courseware source;
    open(source, generate(1, count));
    return std::make_unique<ElementMimeData>(constParts(firstPage(source).layerAt(0)->elements()), false);
}

} // namespace

void measureLists(bench::Report& report)
{
    const QString target = generate(1, kElementsPerPage);
    const std::unique_ptr<ElementMimeData> many = copied(kManyPasted);
    const std::unique_ptr<ElementMimeData> few = copied(kFewPasted);
    report.add("layers-paste-growth",
               bench::medianRatio([&] { return pasteSeconds(many.get(), target); },
                                  [&] { return pasteSeconds(few.get(), target); }),
               12.0);
}
