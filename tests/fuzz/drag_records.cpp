// What a drag carries into the editor's lists and its colour popup, from the editor or from any other program: the
// record of a dragged element, as the element and layer lists read it; the record of dragged pages, dropped on a
// story's page list; a colour's name, dropped on a slot of the colour popup, which takes drops from any source; and the
// records of a dragged element and of a dragged layer, dropped on the layer list of a page whose layers hold a group
// and an element with states; and the record of a dragged clip or library entry, dropped from another program on the
// media library and on a page's track. The first byte picks the record, the second where it drops; the rest is the
// drag's data. An element's record that reads is written as the list writes it and reads back the same; a drop of pages
// leaves every page of the story there once, and undoing it puts them back in their order; a drop that names no
// colour leaves the slot as it was; a drop on the layer list leaves every element but a group on the page once, makes
// no step that changes nothing, and undoing it gives back the page as it was, and redoing it the page as the drop
// left it; a clip or an entry dropped from another program takes nothing out of the page or the library, and undoing
// the drop gives back the lesson as it was.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/mainview/layers/layer_list_view.h"
#include "editor/mainview/layers/layer_list_view_item.h"
#include "editor/timeline/media_list/media_resource_list_view.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/timeline/ruler/time_calculator.h"
#include "editor/timeline/track/media_edit_view.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/color/color_sub_frame.h"
#include "model/state.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"
#include "tests/model/document_builder.h"

#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kStoryId = 1;
constexpr int kPageIds[] = {11, 12, 13, 14};

/// The undo stack that every drop pushes to, made before the lists so that it outlives them.
QUndoStack& undoStack()
{
    static undo_stack::Scoped scoped;
    return scoped.stack();
}

/// A fixture kept to the end, as the application keeps its windows: a list is a window, and destroying a window as
/// the program's statics go uses some that are gone by then.
template <typename Fixture>
Fixture& keptToTheEnd()
{
    static Fixture* const made = new Fixture;
    return *made;
}

/// Opens a lesson of one page of `id`, which `build` fills, as the editor opens a stored lesson; `what` names the
/// lesson in the message of a failed open.
Page* openOnePage(Courseware& courseware, int id, const std::function<void(ztc::Page&)>& build, const char* what)
{
    undoStack();
    ztc::Courseware model(&builder::Factories());
    build(builder::AddPage(*model.AddStory(kStoryId), id));
    FUZZ_CHECK(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)), what);
    return courseware.pageById(id);
}

/// A story of four pages in a list of its own.
struct Pages
{
    Pages()
    {
        undoStack();
        ztc::Courseware model(&builder::Factories());
        ztc::Story& story = *model.AddStory(kStoryId);
        for (const int id : kPageIds)
            builder::AddPage(story, id);
        FUZZ_CHECK(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)),
                   "the story does not open");
        list = std::make_unique<PageListView>(courseware.storyById(kStoryId));
        list->resize(200, 600);
        list->show();
        QCoreApplication::processEvents();
    }

    QList<int> pageIds() const
    {
        QList<int> ids;
        const Story* story = std::as_const(courseware).storyById(kStoryId);
        for (int i = 0; i < story->pageCount(); ++i)
            ids.append(story->findPageAt(i) ? int(story->findPageAt(i)->id()) : -1);
        return ids;
    }

    Courseware courseware;
    std::unique_ptr<PageListView> list;
};

constexpr int kLayersPageId = 31;
constexpr int kBaseLayerId = 301;
constexpr int kNotesLayerId = 302;
constexpr int kTopLayerId = 303;
constexpr int kLayerCount = 3;

/// A page of three layers in a layer list of its own: on the base layer a rectangle, a group of two and a rectangle
/// with two states of a look each; on the next a rectangle; the top one empty.
struct Layers
{
    Layers()
    {
        page = openOnePage(courseware, kLayersPageId, &Layers::build, "the page of layers does not open");
        FUZZ_CHECK(page && page->layers().size() == kLayerCount, "the page of layers lacks a layer");
        list.resize(240, 400);
        list.setPage(page);
        list.show();
        QCoreApplication::processEvents();
    }

    static void build(ztc::Page& built)
    {
        built.GetLayerAt(0)->SetId(kBaseLayerId);
        built.GetLayerAt(0)->SetExpanded(true);
        ztc::Layer& notes = *built.NewLayer(1, kNotesLayerId);
        notes.SetIndex(1);
        notes.SetExpanded(true);
        ztc::Layer& top = *built.NewLayer(2, kTopLayerId);
        top.SetIndex(2);
        top.SetExpanded(true);
        ztc::ElementList& base = built.GetLayerAt(0)->GetElements();
        builder::Add<ztc::ElementRect>(base, 401).SetZValue(1);
        auto& group = builder::Add<ztc::ElementGroup>(base, 402);
        group.SetZValue(2);
        builder::Add<ztc::ElementRect>(group, 403).SetZValue(1);
        builder::Add<ztc::ElementRect>(group, 404).SetZValue(2);
        auto& owner = builder::Add<ztc::ElementRect>(base, 405);
        owner.SetZValue(3);
        owner.SetDefaultStateName("normal");
        int member = 406;
        for (const char* name : {"normal", "hover"}) {
            auto state = std::make_unique<ztc::State>(name, 0);
            state->addElement(std::make_unique<ztc::ElementRect>(member++));
            owner.GetStates().Add(std::move(state));
        }
        builder::Add<ztc::ElementRect>(notes.GetElements(), 411).SetZValue(1);
    }

    /// The ids of every element of the page but its groups, members and looks of states too, sorted.
    QList<int> elementIds() const
    {
        QList<int> ids;
        const std::function<void(const Element&)> add = [&](const Element& element) {
            if (!element.isType("group"))
                ids.append(int(element.id()));
            for (const Element* child : element.children())
                add(*child);
            for (const Element* look : element.allStatesElements())
                add(*look);
        };
        for (const Layer* layer : std::as_const(*page).layers()) {
            for (const Element* element : layer->elementManager()->allElements()) {
                if (!element->parent())
                    add(*element);
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    Courseware courseware;
    Page* page = nullptr;
    LayerListView list;
};

constexpr int kMediaPageId = 51;
constexpr int kClipCount = 3;
constexpr int kLibraryCount = 2;
constexpr qint64 kClipMs = 2000;
constexpr int kMsPerPixel = 20;

/// A page of three clips with its track, and a library of two entries with its list, each shown.
struct Media
{
    Media()
    {
        page = openOnePage(
            courseware, kMediaPageId,
            [](ztc::Page& built) {
                for (int clip = 0; clip < kClipCount; ++clip)
                    built.GetMediaResources().Add(builder::Slice("clip", 0, kClipMs, ztc::MediaType::Audio));
            },
            "the page of clips does not open");
        courseware.setId(QStringLiteral("drags"));
        for (int entry = 0; entry < kLibraryCount; ++entry)
            courseware.mediaResourceManager()->add(builder::Slice("entry", 0, kClipMs, ztc::MediaType::Audio));
        FUZZ_CHECK(page && page->primaryMedia()->count() == kClipCount, "the page lacks a clip");
        track.setPage(page);
        QObject::connect(&track, &MediaEditView::undoCommandYielded, &track, &undo_stack::pushYielded);
        // As in the editor, the track grows with its clips inside a window of its own size.
        track.setParent(&trackWindow);
        track.resize(600, 60);
        trackWindow.resize(600, 60);
        trackWindow.show();
        library =
            std::make_unique<MediaResourceListView>(&courseware, TimeCalculator{&Media::pixels, &Media::milliseconds});
        library->resize(600, 60);
        library->show();
        QCoreApplication::processEvents();
    }

    static int pixels(qint64 ms) { return int(ms / kMsPerPixel); }
    static qint64 milliseconds(int px) { return qint64(px) * kMsPerPixel; }

    Courseware courseware;
    Page* page = nullptr;
    QWidget trackWindow;
    MediaEditView track{{&Media::pixels, &Media::milliseconds}};
    /// Made once the lesson has an id, as the library takes drops only then.
    std::unique_ptr<MediaResourceListView> library;
};

void sendDrop(QWidget& target, const QMimeData& data, const QPoint& at)
{
    QDragEnterEvent entered(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &entered);
    if (!entered.isAccepted())
        return;
    QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &dropped);
}

void readElementRecord(const QByteArray& bytes)
{
    QMimeData data;
    data.setData(QLatin1String(ElementListView::kMimeType), bytes);
    const std::optional<ElementListView::DragRecord> record = ElementListView::readDragRecord(&data);
    if (!record)
        return;
    QByteArray written;
    QDataStream stream(&written, QIODevice::WriteOnly);
    stream << qint32(record->layerId) << qint32(record->elementId);
    QMimeData again;
    again.setData(QLatin1String(ElementListView::kMimeType), written);
    const std::optional<ElementListView::DragRecord> reread = ElementListView::readDragRecord(&again);
    FUZZ_CHECK(reread && reread->layerId == record->layerId && reread->elementId == record->elementId,
               "an element's record written again reads otherwise");
}

void dropPages(const QByteArray& bytes, int height)
{
    Pages& story = keptToTheEnd<Pages>();
    const QList<int> before = story.pageIds();
    QMimeData data;
    data.setData(QLatin1String(PageListView::kMimeType), bytes);
    sendDrop(*story.list, data, QPoint(20, height % story.list->height()));

    QList<int> after = story.pageIds();
    std::sort(after.begin(), after.end());
    QList<int> expected = before;
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(after == expected, "a drop of pages loses a page or holds one twice");
    while (undoStack().canUndo())
        undoStack().undo();
    FUZZ_CHECK(story.pageIds() == before, "undoing a drop of pages leaves them in another order");
    undoStack().clear();
}

void dropColour(const QByteArray& bytes)
{
    ColorSubFrame slot;
    QMimeData data;
    data.setData(QLatin1String(ColorSubFrame::kMimeType), bytes);
    sendDrop(slot, data, QPoint(4, 4));

    QDataStream stream(bytes);
    QString name;
    stream >> name;
    const QColor named(name);
    if (named.isValid()) {
        FUZZ_CHECK(slot.hasColor() && slot.color() == named, "a dropped colour does not fill the slot");
        FUZZ_CHECK(slot.colorFrame()->objectName() == "scColor_" + named.name(),
                   "a dropped colour reads back otherwise");
    } else {
        FUZZ_CHECK(!slot.hasColor(), "a drop that names no colour fills the slot");
    }
}

/// Drops a dragged element's or layer's record on the layer list where `height` falls, on the layer's item found
/// there, which hands a layer's drag on to the list, or on the list where no item is.
void dropOnLayers(const QString& type, const QByteArray& bytes, int height)
{
    Layers& shown = keptToTheEnd<Layers>();
    // The list lays out again what the last drop and its undo changed.
    QCoreApplication::processEvents();
    const QString before = courseware_util::toEditorXml(shown.courseware);
    const QList<int> ids = shown.elementIds();
    QMimeData data;
    data.setData(type, bytes);
    const QPoint at(40, height % shown.list.height());
    if (LayerListViewItem* item = shown.list.itemAt(at))
        sendDrop(*item, data, item->mapFrom(&shown.list, at));
    else
        sendDrop(shown.list, data, at);

    FUZZ_CHECK(shown.page->layers().size() == kLayerCount, "a drop on the layer list adds or takes a layer");
    FUZZ_CHECK(shown.elementIds() == ids, "a drop on the layer list loses an element or holds one twice");
    const QString after = courseware_util::toEditorXml(shown.courseware);
    QUndoStack& stack = undoStack();
    FUZZ_CHECK(stack.count() == 0 || after != before, "a drop on the layer list makes a step that changes nothing");
    while (stack.canUndo())
        stack.undo();
    FUZZ_CHECK(courseware_util::toEditorXml(shown.courseware) == before,
               "undoing a drop on the layer list leaves the page otherwise");
    while (stack.canRedo())
        stack.redo();
    FUZZ_CHECK(courseware_util::toEditorXml(shown.courseware) == after,
               "redoing a drop on the layer list leaves the page otherwise than the drop did");
    while (stack.canUndo())
        stack.undo();
    stack.clear();
}

/// Drops a dragged clip's or library entry's record from another program on the library or on the track, where `x`
/// falls.
void dropMedia(bool onLibrary, const QByteArray& bytes, int x)
{
    Media& shown = keptToTheEnd<Media>();
    QCoreApplication::processEvents();
    const QString before = courseware_util::toEditorXml(shown.courseware);
    QMimeData data;
    data.setData(MediaResourceItemMimeData::kType, bytes);
    QWidget& target = onLibrary ? static_cast<QWidget&>(*shown.library) : shown.track;
    sendDrop(target, data, QPoint(x % target.width(), target.height() / 2));

    FUZZ_CHECK(shown.page->primaryMedia()->count() >= kClipCount, "a drop from another program takes a clip away");
    FUZZ_CHECK(shown.courseware.mediaResourceManager()->count() >= kLibraryCount,
               "a drop from another program takes a library entry away");
    QUndoStack& stack = undoStack();
    while (stack.canUndo())
        stack.undo();
    FUZZ_CHECK(courseware_util::toEditorXml(shown.courseware) == before,
               "undoing a drop of media leaves the lesson otherwise");
    stack.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return -1;
    ensureApplication<QApplication>("fuzz-drag_records");
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2, static_cast<int>(size - 2));
    switch (data[0] % 7) {
    case 0:
        readElementRecord(bytes);
        break;
    case 1:
        dropPages(bytes, data[1] * 4);
        break;
    case 2:
        dropColour(bytes);
        break;
    case 3:
        dropOnLayers(QLatin1String(ElementListView::kMimeType), bytes, data[1] * 2);
        break;
    case 4:
        dropOnLayers(LayerMimeData::kType, bytes, data[1] * 2);
        break;
    case 5:
        dropMedia(true, bytes, data[1] * 3);
        break;
    default:
        dropMedia(false, bytes, data[1] * 3);
    }
    return 0;
}
