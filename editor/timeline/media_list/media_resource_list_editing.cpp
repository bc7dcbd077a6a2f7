// The media library's edits: keys, clipboard, deletion, the item menu, renaming, and drags out of and into the list.

#include "editor/timeline/media_list/media_resource_list_view.h"

#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/util/files.h"
#include "editor/services/util/system.h"
#include "editor/timeline/media_list/insertion_cursor.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/media_library/drop_resource_command.h"
#include "editor/undo/media_library/media_library_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/in_place_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
// The longest name that an entry may be given.
constexpr int kMaxNameLength = 40;
constexpr int kToastMs = 2000;
// The dragged picture darkens the item behind its children.
const QColor kDragShade(0, 0, 0, 230);

/// The text of a drop of files: its bytes up to the first zero, as Latin-1.
QString uriListText(const QMimeData& data)
{
    QByteArray bytes = data.data(kUriList);
    // indexOf gives -1 when there is no zero byte, and the data is then kept whole; a zero at
    // position 0 leaves an empty text.
    if (const int end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    return QString::fromLatin1(bytes);
}

// Fills the picture with the shade and lets the item's children paint over it. DrawChildren alone
// leaves out the item's own background, so the shade takes its place.
QPixmap dragPicture(QWidget& item)
{
    QPixmap picture(item.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), kDragShade);
    // This mode keeps the alpha already in the picture, so the children take on the shade's 230 of
    // 255 instead of turning their part of the picture opaque.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    item.render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

// Keys and clipboard

void MediaResourceListView::keyPressEvent(QKeyEvent* event)
{
    if (util::isDeleteKey(*event))
        del();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else
        return Frame::keyPressEvent(event);
    event->accept();
}

// Works from the items' selected flags, not from m_current. When toQMimeData gives no data the
// clipboard keeps what it had; otherwise the clipboard takes ownership of the data.
void MediaResourceListView::copy()
{
    QList<MediaResource> entries;
    for (int index : selection())
        entries << MediaResource(*entryAt(index).model());
    if (QMimeData* data = MediaResourceMimeData::toQMimeData(entries))
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// The insertion index follows m_current: with entry 2 selected it is 3, and with nothing selected
// m_current is -1, so it is 0 and the entries go to the front. A name already in the courseware is
// replaced by a fresh one before the command is built.
void MediaResourceListView::paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasFormat(MediaResourceMimeData::kType))
        return;
    QList<MediaResource> entries;
    MediaResourceMimeData::extractFromQMimeData(*data, entries);
    // All behind the selected entry, in the clipboard's order.
    const int index = m_current + 1;
    QList<undo_cmds::InsertResourcesCommand::AddedResource> added;
    for (MediaResource& entry : entries) {
        if (courseware_util::isMediaNameExist(*m_courseware, entry.name()))
            entry.setName(courseware_util::genUniqueMediaName(*m_courseware, entry.name(), 1, QStringLiteral("-")));
        added.append({*entry.model(), index});
    }
    undo_stack::push(new undo_cmds::InsertResourcesCommand(*m_courseware, added));
}

void MediaResourceListView::del()
{
    if (m_current < 0 || m_current >= m_items.size())
        return;
    // Taken before the question, because the box runs an event loop of its own in which m_current
    // may change; the command gets the index that was current when the question was asked.
    const int index = m_current;
    if (ztcb::Messagebox::warning(this, tr("Delete media"), tr("Are you sure to delete this media?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes)
        undo_stack::push(new undo_cmds::RemoveResourceCommand(*m_courseware, index));
}

// The item menu and renaming

void MediaResourceListView::onItemMenuRequested()
{
    // sender() is set while a signal is being delivered. Called directly, this would look up a
    // null item, get -1 and return.
    auto* item = qobject_cast<MediaResourceListViewItem*>(sender());
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    // The menu's Delete action calls del(), which works on m_current, so the item under the menu
    // has to become the current one before the menu opens.
    if (index != m_current)
        select(index);
    showItemMenu(item);
}

void MediaResourceListView::showItemMenu(MediaResourceListViewItem* item)
{
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    const MediaResource entry = entryAt(index);
    const bool hasFile = entry.type() != ztc::MediaType::Empty;
    const QString file = localFileOf(entry);
    // menu.exec() below runs an event loop in which the entry, and with it the item, may go. The
    // guard then turns null, and saving and renaming do nothing.
    const QPointer<MediaResourceListViewItem> guarded(item);

    QMenu menu(this);
    menu.addAction(tr("Open file location"), this, [file] { util::showFileInFolder(file); })->setEnabled(hasFile);
    menu.addAction(tr("Delete"), this, &MediaResourceListView::del, QKeySequence(Qt::Key_Delete));
    menu.addSeparator();
    menu.addAction(tr("Save As..."), this,
                   [this, guarded] {
                       if (guarded)
                           saveAs(guarded);
                   })
        ->setEnabled(hasFile);
    menu.addAction(tr("Rename"), this, [this, guarded] {
        if (guarded)
            rename(guarded);
    });
    menu.exec(QCursor::pos());
}

void MediaResourceListView::rename(MediaResourceListViewItem* item)
{
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    in_place_edit::start(item, item->nameLabelGeometry(), entryAt(index).name(), QStringLiteral("name_edit"),
                         kMaxNameLength, [this, item](const QString& name) {
                             // Looked up again when the name arrives, since entries may have been
                             // inserted, moved or removed while the editor was open. The pointer
                             // is only compared here, not followed, so an item that has left the
                             // list just yields -1.
                             const int at = m_items.indexOf(item);
                             // The unchanged name is sorted out before the check for duplicates:
                             // the entry's own name exists in the courseware, so confirming it as
                             // it stands would otherwise bring up the message.
                             if (name.isEmpty() || at < 0 || name == entryAt(at).name())
                                 return;
                             if (courseware_util::isMediaNameExist(*m_courseware, name))
                                 ztcb::ToastLabel::showMessage(tr("Name can't be same."), QApplication::activeWindow(),
                                                               kToastMs);
                             else
                                 undo_stack::push(new undo_cmds::RenameResourceCommand(*m_courseware, at, name));
                         });
}

// Dragging an entry out

void MediaResourceListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_interaction != PressResource) {
        Frame::mouseMoveEvent(event);
        return;
    }
    // A click that trembles a little stays a click.
    if ((event->globalPos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    stopPreview();
    MediaResourceListViewItem* item = m_items.value(m_currentIndex);
    // The drag starts while the pointer is still at least one pixel inside the item: contents 100
    // wide from 0 accept x from 1 to 98. Otherwise the press goes on, and a later move back into
    // the item can still start the drag.
    if (!item || !item->contentsRect().adjusted(1, 1, -1, -1).contains(item->mapFromGlobal(event->globalPos())))
        return;
    beginInteraction(DragMedia);
    // Items are children of the panel, so the pointer in panel coordinates less the item's
    // position is the grip within the item: pointer x 130 over an item at 104 gives 26.
    const QPoint hotSpot = m_panel->mapFromGlobal(event->globalPos()) - item->pos();

    MediaResource entry(*entryAt(m_currentIndex).model());
    QMimeData* data = nullptr;
    Qt::DropAction action = Qt::MoveAction;
    // Alt has to be the sole modifier; with Shift held as well the drag is a move. A copy gets a
    // fresh name here, because the original keeps its own.
    if (event->modifiers() == Qt::AltModifier) {
        entry.setName(courseware_util::genUniqueMediaName(*m_courseware, entry.name(), 1, QStringLiteral("-")));
        data = MediaResourceItemMimeData::toQMimeData(entry, 0, m_currentIndex,
                                                      MediaResourceItemMimeData::CopyFromLibrary);
        action = Qt::CopyAction;
    } else {
        data = MediaResourceItemMimeData::toQMimeData(entry, 0, m_currentIndex,
                                                      MediaResourceItemMimeData::ResourceFromLibrary);
    }
    auto* drag = new QDrag(this);
    drag->setPixmap(dragPicture(*item));
    drag->setHotSpot(hotSpot);
    drag->setMimeData(data);
    // Blocks until the drag is over, and a drop back onto this list runs dropEvent inside this
    // call. That drop may change m_items, so nothing below uses item any more.
    drag->exec(action, action);
    drag->deleteLater();

    // Covers a drag that was cancelled or dropped elsewhere. After a drop onto this list the
    // cursor is already gone, and deleting null does nothing.
    destroyInsertionCursor();
    endInteraction();
}

// Drops onto the list

void MediaResourceListView::createInsertionCursor()
{
    // A cursor that still exists is kept as it is, so entering again does not lose its insertion
    // index.
    if (m_insertionCursor)
        return;
    QList<QPointer<QWidget>> widgets;
    for (MediaResourceListViewItem* item : std::as_const(m_items))
        widgets << item;
    // m_currentIndex may be left over from an earlier press, so it counts as the source only while
    // this list's own drag runs. With -1 the cursor treats the drag as coming from elsewhere.
    const int source = m_interaction == DragMedia ? m_currentIndex : -1;
    const QSize size = m_items.isEmpty() ? QSize() : m_items.first()->size();
    m_insertionCursor = new InsertionCursor(m_panel, widgets, source, size, m_panelLayout, this);
}

void MediaResourceListView::destroyInsertionCursor()
{
    delete m_insertionCursor;
    m_insertionCursor = nullptr;
}

void MediaResourceListView::moveInsertionCursor(const QPoint& point)
{
    if (m_insertionCursor)
        m_insertionCursor->move(point);
}

void MediaResourceListView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Files get no insertion cursor, because imported entries go to the front of the library
    // wherever they are dropped. A drop without a single media path is refused on entering.
    if (data->hasFormat(kUriList)) {
        if (util::extractMediaPaths(uriListText(*data)).isEmpty())
            event->ignore();
        else
            event->acceptProposedAction();
    } else if (data->hasFormat(MediaResourceItemMimeData::kType)) {
        createInsertionCursor();
        event->acceptProposedAction();
    } else {
        Frame::dragEnterEvent(event);
    }
}

void MediaResourceListView::dragMoveEvent(QDragMoveEvent* event)
{
    // The event's position is relative to this view, while the cursor works in panel coordinates.
    // The mapping takes in the scroll position: a strip scrolled right by 200 pixels adds 200 to
    // x.
    moveInsertionCursor(m_panel->mapFrom(this, event->pos()));
    event->acceptProposedAction();
}

void MediaResourceListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    destroyInsertionCursor();
    event->accept();
}

void MediaResourceListView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (event->source() == this) {
        // Within the list an entry only moves, whatever the drag's action.
        if (m_insertionCursor) {
            // Both indexes are read before the cursor is destroyed, as they live in it.
            const int from = m_insertionCursor->sourceIndex();
            const int to = m_insertionCursor->insertionIndex();
            destroyInsertionCursor();
            // An entry dropped on its own index pushes no command, so the undo stack gains no
            // empty step. Negative indexes mean that there is no source or no place to drop.
            if (from != to && from >= 0 && to >= 0)
                undo_stack::push(new undo_cmds::MoveResourceCommand(*m_courseware, from, to));
        }
        Frame::dropEvent(event);
    } else if (data->hasFormat(MediaResourceItemMimeData::kType)) {
        MediaResource entry;
        int pageId = 0;
        int sourceIndex = -1;
        int kind = 0;
        // Without a cursor there is no place under the pointer, and the command gets -1 as its
        // target.
        const int target = m_insertionCursor ? m_insertionCursor->insertionIndex() : -1;
        destroyInsertionCursor();
        if (!MediaResourceItemMimeData::extractFromQMimeData(*data, entry, pageId, sourceIndex, kind)) {
            event->ignore();
            return;
        }
        // A clip dragged from another program, as another editor window, names a page and a place of its own
        // lesson: it is added here, and nothing of this lesson is taken away.
        const int fromPage = event->source() ? pageId : 0;
        undo_stack::push(
            new undo_cmds::DropResourceCommand(*m_courseware, fromPage, sourceIndex, *entry.model(), target));
        event->acceptProposedAction();
    } else if (data->hasFormat(kUriList)) {
        if (insertResources(uriListText(*data)))
            event->acceptProposedAction();
        else
            event->ignore();
    } else {
        Frame::dropEvent(event);
    }
}
