// The media track's edits: the clipboard, deleting, timers, splitting, dragging and dropping clips, stretching a
// clip's edges and the duration of a blank clip.

#include "editor/timeline/track/media_edit_view.h"

#include "base/widgets/messagebox.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/timeline/media_list/insertion_cursor.h"
#include "editor/timeline/track/duration_setting_widget.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/timeline/track/track_points.h"
#include "editor/undo/clipboard/media_mime_data.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/media/insert_media_command.h"
#include "editor/undo/media/move_media_command.h"
#include "editor/undo/media/remove_medias_command.h"
#include "editor/undo/media/split_media_command.h"
#include "editor/undo/timers/timer_commands.h"
#include "editor/widgets/layout/visible_screen_rect.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

/// A press becomes a drag after this Manhattan distance.
constexpr int kDragDistance = 4;
constexpr int kDragPictureMaxWidth = 149;
constexpr int kDragPictureHeight = 30;
constexpr QSize kStretchMarkerSize(3, 30);

} // namespace

// The clipboard

void MediaEditView::copy()
{
    const QList<int> selected = selection();
    if (selected.isEmpty() || !m_page)
        return;
    QList<MediaResource> clips;
    for (int index : selected)
        clips << m_page->primaryMedia()->at(index);
    // The clipboard takes ownership of the data. If none could be made, its present content stays.
    if (QMimeData* data = MediaResourceMimeData::toQMimeData(clips))
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

bool MediaEditView::paste()
{
    const QList<int> selected = selection();
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!m_page || selected.isEmpty() || !data || !data->hasFormat(MediaResourceMimeData::kType))
        return false;
    QList<MediaResource> clips;
    if (!MediaResourceMimeData::extractFromQMimeData(*data, clips) || clips.isEmpty())
        return false;
    // The selection is ascending, so its last entry is the rightmost clip: with 1 and 3 selected
    // the paste goes to 4.
    const int index = selected.last() + 1;
    yield(new undo_cmds::InsertMediaCommand(*m_page, index, clips));
    // The command has been pushed by now, so the index names the first pasted clip; further pasted
    // clips stay unselected.
    select(index);
    emit contentChanged();
    return true;
}

void MediaEditView::del()
{
    const QList<int> selected = selection();
    if (!m_page || selected.isEmpty())
        return;
    const auto answer = ztcb::Messagebox::warning(this, tr("Delete media"), tr("Are you sure to delete this media?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // The dialog runs its own event loop, in which the page may be destroyed, so m_page is checked
    // again.
    if (answer != QMessageBox::Yes || !m_page)
        return;
    yield(new undo_cmds::RemoveMediasCommand(*m_page, selected));
    emit contentChanged();
    BIDataReporter::setEditorBIData(QStringLiteral("event_timelines_backupmedia_del"), QStringLiteral("6005"),
                                    QStringLiteral("event_timelines_backupmedia_del"), QString());
}

// Timers and splitting

bool MediaEditView::canNewTimer(qint64 time) const
{
    if (!m_page)
        return false;
    const MediaResourceManager& media = *m_page->primaryMedia();
    const int clip = media.resourceIndexAt(time, true);
    // A time that falls on no clip has no slice to which a timer could belong.
    if (clip < 0)
        return false;
    // Timers are kept relative to their clip. For a clip that starts at 8000, time 10500 is asked
    // about as 2500, and a timer of that clip closer than the tolerance rules it out.
    return !m_page->timerManager()->exists(clip, time - media.resourcePosition(clip, 0), kTimerTolerance);
}

void MediaEditView::newTimer(qint64 time)
{
    // Checked here too, so a caller that has not asked canNewTimer() cannot place a timer too near
    // another.
    if (!canNewTimer(time))
        return;
    const MediaResourceManager& media = *m_page->primaryMedia();
    const int clip = media.resourceIndexAt(time, true);
    yield(new undo_cmds::AddTimerCommand(*m_page, clip, time - media.resourcePosition(clip, 0), kNewTimerDuration));
    // The push runs the document's signals, so the page is tested again before its timers are
    // read.
    if (m_page && m_page->timerManager()->count() > 0) {
        // The new timer is the page's last; its point opens the pop-up.
        const TimerManager& timers = *m_page->timerManager();
        // Emitting the point's own signal opens the pop-up through the same slot as a real click,
        // with the point as the sender.
        if (TimePointItem* point = m_points->timerPoint(timers.at(timers.count() - 1)))
            emit point->clicked(true);
    }
}

bool MediaEditView::canSplit(qint64 time) const
{
    return m_page && m_page->primaryMedia()->resourceIndexAt(time, false) >= 0;
}

void MediaEditView::split(qint64 time)
{
    if (!m_page)
        return;
    const MediaResourceManager& media = *m_page->primaryMedia();
    const int clip = media.resourceIndexAt(time, true);
    if (clip < 0)
        return;
    const qint64 start = media.resourcePosition(clip, 0);
    // A cut on an edge would leave a part without length. A clip that starts at 4000 and lasts
    // 3000 can be cut from 4001 to 6999.
    if (time <= start || time >= start + media.at(clip).duration())
        return;
    // The command takes the cut relative to the clip's start: time 5500 in that clip is passed as
    // 1500.
    yield(new undo_cmds::SplitMediaCommand(*m_page, clip, time - start));
    select(clip);
}

// Dragging clips within the track

void MediaEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_page && m_interaction == PressMedia) {
        // Near the track's edges a move does not start a drag, even when it has gone far enough.
        const QRect inner = contentsRect().adjusted(5, 2, -2, -5);
        // The Manhattan length adds both directions, so 3 pixels across and 1 down make the
        // required 4.
        if (inner.contains(event->pos()) && (event->globalPos() - m_pressPos).manhattanLength() >= kDragDistance) {
            event->accept();
            startDragMedia(event->pos());
            return;
        }
    }
    Frame::mouseMoveEvent(event);
}

void MediaEditView::startDragMedia(const QPoint& pos)
{
    if (m_currentIndex < 0 || m_currentIndex >= m_items.size() || !m_page)
        return;
    // Set before exec(), because dragLeaveEvent() uses it to tell a drag of this track from one
    // that came from elsewhere.
    beginInteraction(DragMedia);
    // A guarded pointer, since the item may be deleted while exec() runs its event loop.
    QPointer<MediaEditViewItem> item = m_items.at(m_currentIndex);
    // Taken before the item is hidden, while the row still gives it a place.
    const QRect itemGeometry = item->geometry();
    item->hide();

    QMimeData* data =
        MediaResourceItemMimeData::toQMimeData(m_page->primaryMedia()->at(m_currentIndex), int(m_page->id()),
                                               m_currentIndex, MediaResourceItemMimeData::FromPage);
    const int width = std::min(itemGeometry.width(), kDragPictureMaxWidth);
    // At least one pixel wide, because a pixmap without width is null and cannot be painted on.
    QPixmap picture(std::max(width, 1), kDragPictureHeight);
    picture.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&picture);
        QPen pen(QColor(255, 221, 68, 230), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        const QRect frame(0, 0, width, kDragPictureHeight);
        painter.drawRect(frame);
        painter.fillRect(frame.adjusted(2, 2, -2, -2), QColor(31, 130, 73, 230));
    }
    // The hot spot shrinks with the picture. A clip 298 pixels wide is drawn at 149, a factor of
    // 0.5, so a grab 100 pixels from its left edge holds the picture at 50.
    const double shrink = itemGeometry.width() > 0 ? std::min(1.0, double(width) / itemGeometry.width()) : 1.0;
    auto* drag = new QDrag(this);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(int((pos.x() - itemGeometry.x()) * shrink), pos.y() - itemGeometry.y()));
    drag->setMimeData(data);
    // Blocks until the drag ends. A drop on this track runs dropEvent() inside this call, so what
    // follows cleans up after a drop and a cancelled drag alike.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    drag->deleteLater();
    endInteraction();
    // After a drop here the cursor is already gone and this does nothing. It matters when the drag
    // ended elsewhere, since leaving the track only hid the cursor.
    finishInsertion();
    // An item that was taken out of the list during the drag is waiting for deletion and must stay
    // hidden.
    if (item && m_items.contains(item.data()))
        item->show();
}

// Drops. The place between clips where a drop lands comes from the insertion cursor while one is shown.

void MediaEditView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_page || !event->mimeData()->hasFormat(MediaResourceItemMimeData::kType)) {
        Frame::dragEnterEvent(event);
        return;
    }
    if (event->source() == this) {
        // A drag of this track passes the clip's index and present size; dropEvent() reads the
        // index back from the cursor as the source of the move.
        beginInsertion(m_currentIndex, itemRect(m_currentIndex).size());
        moveInsertion(event->pos());
        event->acceptProposedAction();
        return;
    }
    MediaResource clip;
    int pageId = 0;
    int index = -1;
    int kind = 0;
    if (!MediaResourceItemMimeData::extractFromQMimeData(*event->mimeData(), clip, pageId, index, kind)) {
        event->ignore();
        return;
    }
    // -1 says that no clip of this track is being moved. The width shows how long the clip would
    // be at the ruler's scale.
    beginInsertion(-1, QSize(m_calculator.timePixelLength(clip.duration()), 40));
    moveInsertion(event->pos());
    event->acceptProposedAction();
}

void MediaEditView::dragMoveEvent(QDragMoveEvent* event)
{
    moveInsertion(event->pos());
    event->acceptProposedAction();
}

void MediaEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A drag of this track keeps its cursor, and with it the source index, for a possible return.
    // For any other drag the cursor is deleted, and a new one is made when it enters again.
    if (m_interaction == DragMedia)
        hideInsertion();
    else
        finishInsertion();
    event->accept();
}

void MediaEditView::dropEvent(QDropEvent* event)
{
    if (!m_page) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        // Both indices are read before finishInsertion() deletes the cursor that holds them.
        // Without a cursor both are -1 and nothing moves.
        const int from = m_insertionCursor ? m_insertionCursor->sourceIndex() : -1;
        const int to = insertionIndex();
        finishInsertion();
        if (from >= 0 && to >= 0 && from != to) {
            yield(new undo_cmds::MoveMediaCommand(*m_page, from, to));
            if (m_page)
                m_page->setModified(true);
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    const int target = insertionIndex();
    finishInsertion();
    MediaResource clip;
    int pageId = 0;
    int source = -1;
    int kind = 0;
    if (!MediaResourceItemMimeData::extractFromQMimeData(*event->mimeData(), clip, pageId, source, kind)) {
        event->ignore();
        return;
    }
    const int count = m_page->primaryMedia()->count();
    // Without a usable place the clip is appended: with 4 clips, both -1 and 9 become 4.
    const int index = target < 0 || target > count ? count : target;
    // An entry dragged from another program, as another editor window's library, is copied: the place that it names
    // is not in this lesson's library.
    const bool fromLibrary = event->source() && (kind & MediaResourceItemMimeData::ResourceFromLibrary) != 0;
    yield(new undo_cmds::InsertMediaCommand(*m_page, index, clip, fromLibrary, source));
    select(index);
    emit ensureVisible(index);
    event->accept();
}

// Stretching a clip's edges

void MediaEditView::onMediaItemStretched(bool front, qint64* offset)
{
    // The slot serves all items, so the sender tells which clip is stretched. An item that is no
    // longer in the list gives -1.
    auto* item = qobject_cast<MediaEditViewItem*>(sender());
    const int index = m_items.indexOf(item);
    if (!m_page || index < 0)
        return;
    // Made at the first step, before the duration changes, and kept for the later ones, so the
    // whole gesture yields a single command.
    if (!m_pendingChange)
        m_pendingChange = new undo_cmds::ChangeMediaCommand(*m_page, index);

    // A copy, so the limits below come from the clip as it was before this step.
    const MediaResource clip = m_page->primaryMedia()->at(index);
    const qint64 duration = clip.duration();
    qint64 stretched = duration;
    bool limited = false;
    if (front) {
        // At the front a positive offset lengthens the clip. With a duration of 3000 and an offset
        // of -2500, 500 is wanted, 1000 is kept, and the caller gets back -2000, the part that was
        // applied. The end time is applied last, so it wins over the minimum.
        const qint64 wanted = duration + *offset;
        stretched = std::min(std::max(wanted, kMinimumStretchDuration), clip.endTime());
        limited = stretched != wanted;
        *offset = stretched - duration;
        if (stretched != duration)
            m_page->primaryMedia()->setResourceDuration(index, stretched, false);
    } else {
        // At the back the sign is reversed: a positive offset shortens. With a duration of 3000
        // and an offset of 2500, 500 is wanted, 1000 is kept, and 2000 is handed back.
        const qint64 wanted = duration - *offset;
        if (wanted < kMinimumStretchDuration) {
            stretched = kMinimumStretchDuration;
            limited = true;
        } else {
            stretched = std::min(wanted, clip.maxEndTime());
            limited = stretched != wanted;
        }
        *offset = duration - stretched;
        if (stretched != duration)
            m_page->primaryMedia()->setResourceDuration(index, stretched, true);
    }
    if (stretched != duration)
        emit contentChanged();
    // Runs even when the duration did not change, so the marker also shows that a limit holds the
    // edge.
    udpateMediaItemTooltips(index, limited, front);
    beginInteraction(StretchMedia);
}

void MediaEditView::udpateMediaItemTooltips(int index, bool limited, bool front)
{
    if (index < 0 || index >= m_items.size())
        return;
    // Made at the first step of a stretch and deleted when it finishes.
    if (!m_stretchMarker) {
        m_stretchMarker = new QFrame(this);
        m_stretchMarker->setObjectName(QStringLiteral("stretch_limit"));
        m_stretchMarker->setFixedSize(kStretchMarkerSize);
        m_stretchMarker->hide();
    }
    m_stretchMarker->setStyleSheet(limited ? QStringLiteral("background:#ff8898;")
                                           : QStringLiteral("background:white"));
    const QRect item = m_items.at(index)->geometry();
    // QRect::right() is the last column inside the item. For an item at 100 that is 50 wide it is
    // 149, so the marker, 3 wide, starts at 147 and ends flush with the item.
    m_stretchMarker->move(front ? item.topLeft() : QPoint(item.right() - 2, item.top()));
    m_stretchMarker->show();
    m_stretchMarker->raise();
}

void MediaEditView::onMediaItemStretchFinished(bool front)
{
    delete m_stretchMarker;
    m_stretchMarker = nullptr;
    auto* item = qobject_cast<MediaEditViewItem*>(sender());
    const int index = m_items.indexOf(item);
    if (m_pendingChange && m_page && index >= 0) {
        // The document already has the final duration from the last step; the command only records
        // it. The flag is true for the back edge, as in setResourceDuration().
        m_pendingChange->setDuration(m_page->primaryMedia()->at(index).duration(), !front);
        // The member is emptied before the command leaves, so the view cannot delete or reuse a
        // command that it has given away.
        yield(std::exchange(m_pendingChange, nullptr));
    } else {
        // The page or the item went away during the stretch, so there is nothing left to record.
        delete std::exchange(m_pendingChange, nullptr);
    }
    endInteraction();
    emit contentChanged();
}

// The duration of a blank clip

bool MediaEditView::event(QEvent* event)
{
    // The base class goes first and its result is returned unchanged; the pop-up is an addition to
    // the normal handling of a double click.
    const bool handled = Frame::event(event);
    if (event->type() == QEvent::MouseButtonDblClick && m_page) {
        const int index = itemIndexAt(static_cast<QMouseEvent*>(event)->pos());
        if (index >= 0 && m_page->primaryMedia()->at(index).type() == ztc::MediaType::Empty)
            onDoubleClickedMedia(index);
    }
    return handled;
}

void MediaEditView::onDoubleClickedMedia(int index)
{
    if (!m_page || index < 0 || index >= m_items.size())
        return;
    auto* popup = new DurationSettingWidget(m_page->primaryMedia()->at(index).duration(), this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // placePopup() computes with the pop-up's width and height, so its size must be settled first.
    popup->setFixedSize(popup->sizeHint());
    // The item is remembered rather than its index, because clips may be inserted, moved or
    // removed while the pop-up is open.
    QPointer<MediaEditViewItem> item = m_items.at(index);
    connect(popup, &DurationSettingWidget::durationChanged, this, [this, item](qint64 duration) {
        // Finds the clip's present index; a deleted item has become null and gives -1.
        const int at = m_items.indexOf(item.data());
        if (!m_page || at < 0 || duration <= 0)
            return;
        // As in a stretch, the command is made before the document changes and is told the new
        // duration afterwards.
        if (!m_pendingChange)
            m_pendingChange = new undo_cmds::ChangeMediaCommand(*m_page, at);
        m_page->primaryMedia()->setResourceDuration(at, duration, true);
        m_pendingChange->setDuration(duration, true);
        yield(std::exchange(m_pendingChange, nullptr));
    });
    placePopup(popup, util::getVisibleScreenRect(item));
}

void MediaEditView::placePopup(QWidget* popup, const QRect& anchor)
{
    // For an anchor from 200 to 299 and a pop-up 80 wide this gives 249 - 40 = 209.
    int x = (anchor.left() + anchor.right()) / 2 - popup->width() / 2;
    // The pop-up's last row lies directly above the anchor: a top of 500 and a height of 60 give
    // 440 to 499.
    int y = anchor.top() - popup->height();
    if (const QWidget* window = QApplication::activeWindow()) {
        const QRect bounds = window->geometry();
        // Edges are inclusive, hence the ones added and subtracted: with a right edge of 999, a
        // pop-up 80 wide at 950 moves to 920. Without an active window the position is not
        // limited.
        if (x < bounds.left())
            x = bounds.left();
        else if (x + popup->width() - 1 > bounds.right())
            x = bounds.right() - popup->width() + 1;
        if (y < bounds.top())
            y = bounds.top();
        else if (y + popup->height() - 1 > bounds.bottom())
            y = bounds.bottom() - popup->height() + 1;
    }
    popup->move(x, y);
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

// The insertion cursor

void MediaEditView::beginInsertion(int sourceIndex, const QSize& size)
{
    // A cursor that was only hidden is kept along with its source index, which is what a returning
    // drag needs.
    if (m_insertionCursor)
        return;
    QList<QPointer<QWidget>> widgets;
    for (MediaEditViewItem* item : std::as_const(m_items))
        widgets << item;
    m_insertionCursor = new InsertionCursor(this, widgets, sourceIndex, size, m_row, this);
}

void MediaEditView::moveInsertion(const QPoint& pos)
{
    if (m_insertionCursor)
        m_insertionCursor->move(pos);
}

void MediaEditView::hideInsertion()
{
    if (m_insertionCursor)
        m_insertionCursor->hide();
}

void MediaEditView::finishInsertion()
{
    // The guarded pointer turns null by itself, so a second call does nothing and insertionIndex()
    // then returns -1.
    delete m_insertionCursor.data();
}

int MediaEditView::insertionIndex() const
{
    // The two kinds of drop read -1 differently: a clip of this track stays where it is, one from
    // elsewhere is appended.
    return m_insertionCursor ? m_insertionCursor->insertionIndex() : -1;
}
