// What a drag carries into the editor's lists and its colour popup, from the editor or from any other program: the
// record of a dragged element, as the element and layer lists read it; the record of dragged pages, dropped on a
// story's page list; and a colour's name, dropped on a slot of the colour popup, which takes drops from any source.
// The first byte picks the record, the second where the pages drop; the rest is the drag's data. An element's record
// that reads is written as the list writes it and reads back the same; a drop of pages leaves every page of the story
// there once, and undoing it puts them back in their order; a drop that names no colour leaves the slot as it was.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/layers/element_list_view.h"
#include "editor/timeline/pages/page_list_view.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/color/color_sub_frame.h"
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
#include <memory>

namespace {

constexpr int kStoryId = 1;
constexpr int kPageIds[] = {11, 12, 13, 14};

/// A story of four pages in a list of its own, and the undo stack that a drop pushes to.
struct Pages
{
    Pages()
    {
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

    undo_stack::Scoped undo;
    Courseware courseware;
    std::unique_ptr<PageListView> list;
};

Pages& pages()
{
    static Pages made;
    return made;
}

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
    Pages& story = pages();
    const QList<int> before = story.pageIds();
    QMimeData data;
    data.setData(QLatin1String(PageListView::kMimeType), bytes);
    sendDrop(*story.list, data, QPoint(20, height % story.list->height()));

    QList<int> after = story.pageIds();
    std::sort(after.begin(), after.end());
    QList<int> expected = before;
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(after == expected, "a drop of pages loses a page or holds one twice");
    while (story.undo.stack().canUndo())
        story.undo.stack().undo();
    FUZZ_CHECK(story.pageIds() == before, "undoing a drop of pages leaves them in another order");
    story.undo.stack().clear();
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return -1;
    ensureApplication<QApplication>("fuzz-drag_records");
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 2, static_cast<int>(size - 2));
    switch (data[0] % 3) {
    case 0:
        readElementRecord(bytes);
        break;
    case 1:
        dropPages(bytes, data[1] * 4);
        break;
    default:
        dropColour(bytes);
    }
    return 0;
}
