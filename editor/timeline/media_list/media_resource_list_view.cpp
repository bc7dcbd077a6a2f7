/*
 * Shows the courseware's media library as a horizontal strip of items and previews them. The strip
 * follows the library: its insert, change, move and remove signals, and the courseware's resets,
 * alter the items. The item list, the panel's layout and the library share one order of indexes,
 * on which m_current, the selected entry, and m_currentIndex, the pressed one, depend. A press
 * turns into a selection on release, or into a drag. One player runs the previews, and a second
 * one grabs still pictures after an item has been painted.
 */
#include "editor/timeline/media_list/media_resource_list_view.h"

#include "base/widgets/popup_widget.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/timeline/media_list/insertion_cursor.h"
#include "editor/timeline/media_list/media_resource_list_view_item.h"
#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "player/view/media/video_widget.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QSize kSnapshotSize(40, 26);
constexpr int kPlayingMovieSpeed = 80; // per cent
// The pop-up's video is this wide, inside a frame 6 pixels wider on each side and 16 higher.
constexpr int kPopupVideoWidth = 192;
constexpr int kPopupWidth = 204;
constexpr int kPopupExtraHeight = 16;
const QPoint kPopupVideoPos(6, 5);
constexpr int kPopupLeftShift = 5;
// The pop-up carries the index of the item it belongs to under this property name, so that it can
// be placed again when its window is resized.
const char* const kPopupIndex = "index";

/// Its menu or rename editor may be what removed its entry, so it goes once they are done.
void discard(QWidget* item)
{
    // deleteLater() acts only once control is back in the event loop, so the item is hidden and
    // taken out of the layout right away. That closes the gap and keeps the layout's indexes equal
    // to those of m_items.
    item->hide();
    if (QWidget* parent = item->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(item);
    item->deleteLater();
}

} // namespace

MediaResourceListView::MediaResourceListView(Courseware* courseware, const TimeCalculator& calculator, QWidget* parent)
    : Frame(parent)
    , m_courseware(courseware)
    , m_calculator(calculator)
    , m_player(new ztcm::MediaPlayer(this))
    , m_import(new QPushButton(this))
    , m_area(new QScrollArea(this))
    , m_panel(new QFrame(this))
{
    // Drops and the import button stay off until updateTakesMedia finds a courseware with an id.
    setAcceptDrops(false);
    // keyPressEvent gets its keys through this: a click on the strip gives it the focus.
    setFocusPolicy(Qt::ClickFocus);

    m_import->setObjectName(QStringLiteral("import"));
    m_import->setToolTip(tr("Import Media"));
    m_import->setEnabled(false);

    m_panel->setObjectName(QStringLiteral("panel"));
    m_panelLayout = new QHBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(4);
    // The stretch stays the last entry of the layout, since items are inserted at indexes up to
    // their own number and so in front of it.
    m_panelLayout->addStretch(1);

    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setAutoFillBackground(false);
    // The scroll area does not resize the panel by itself, which is why changes to the row are
    // followed by adjustSize().
    m_area->setWidget(m_panel);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 6, 5, 2);
    layout->setSpacing(4);
    layout->addWidget(m_import, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_area);

    auto* surface = new ztcm::MediaVideoSurface(m_player);
    m_player->setVideoOutput(surface);
    connect(surface, &ztcm::MediaVideoSurface::frameProduced, this, &MediaResourceListView::onFrameProduced);
    connect(m_player, &ztcm::MediaPlayer::finished, this, &MediaResourceListView::stopPreview);
    connect(m_player, &ztcm::MediaPlayer::otherBeginToPlay, this, &MediaResourceListView::stopPreview);

    MediaResourceManager* library = m_courseware->mediaResourceManager();
    connect(library, &MediaResourceManager::resourceInserted, this, &MediaResourceListView::onResourceInserted);
    connect(library, &MediaResourceManager::resourceChanged, this, &MediaResourceListView::onResourceChanged);
    connect(library, &MediaResourceManager::resourceMoved, this, &MediaResourceListView::onResourceMoved);
    connect(library, &MediaResourceManager::resourceRemoved, this, &MediaResourceListView::onResourceRemoved);
    connect(m_courseware, &Courseware::modelAboutToBeReset, this, &MediaResourceListView::onCoursewareAboutToBeCleared);
    connect(m_courseware, &Courseware::modelReset, this, &MediaResourceListView::onCoursewareReset);
    // A new courseware gets its id without a reset, before its first story.
    connect(m_courseware, &Courseware::storyInserted, this, &MediaResourceListView::updateTakesMedia);
    connect(m_import, &QPushButton::clicked, this, &MediaResourceListView::onImportClicked);

    // A view made over an open courseware shows its library at once; the next reset fills it anew.
    onCoursewareReset();
}

MediaResourceListView::~MediaResourceListView()
{
    // The pop-up is a child of a window, not of this view, so it would outlive the view if it were
    // not removed here.
    if (m_popup) {
        m_popup->hide();
        m_popup->deleteLater();
        m_popup = nullptr;
    }
    m_player->stop();
    // Deleted while the view is still whole. Left to the parent's clean-up, the player would go
    // after this class's members, and a signal sent then would find them destroyed.
    delete m_player;
}

// Selection

void MediaResourceListView::select(int index)
{
    // Comes before m_current changes, because stopPreview resets the button and picture of the
    // item that m_current names. An index of -1 finds no item and so leaves nothing selected.
    stopPreview();
    if (MediaResourceListViewItem* current = m_items.value(m_current))
        current->setSelected(false);
    m_current = index;
    if (MediaResourceListViewItem* item = m_items.value(m_current))
        item->setSelected(true);
}

// Selecting the current index again does nothing, so a running preview goes on. Unlike a click,
// this emits no itemClicked.
void MediaResourceListView::setCurrentIndex(int index)
{
    if (index != m_current)
        select(index);
}

void MediaResourceListView::clearSelection()
{
    if (m_items.value(m_current))
        select(-1);
}

QList<int> MediaResourceListView::selection() const
{
    QList<int> indexes;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->isSelected())
            indexes << i;
    return indexes;
}

// The point is in panel coordinates, like the items' geometry. Between two items, in the spacing,
// the result is null.
MediaResourceListViewItem* MediaResourceListView::itemAt(const QPoint& point) const
{
    for (MediaResourceListViewItem* item : m_items)
        if (item->geometry().contains(point))
            return item;
    return nullptr;
}

MediaResource MediaResourceListView::entryAt(int index) const
{
    return m_courseware->mediaResourceManager()->at(index);
}

QString MediaResourceListView::localFileOf(const MediaResource& entry) const
{
    return m_courseware->resourceLocalFileName(entry.refResId());
}

// Following the library

void MediaResourceListView::onResourceInserted(int index, const MediaResource& resource)
{
    insertItem(index, resource);
    m_panel->adjustSize();
}

// Does not resize the panel; callers do that once they are done. The library must already hold the
// entry, because resetSnapshot reads it back by index.
void MediaResourceListView::insertItem(int index, const MediaResource& resource)
{
    auto* item = new MediaResourceListViewItem(resource, m_panel);
    item->setContextMenuPolicy(Qt::CustomContextMenu);
    // An index outside 0 to the number of items appends the item instead.
    const int at = index >= 0 && index <= m_items.size() ? index : m_items.size();
    m_items.insert(at, item);
    m_panelLayout->insertWidget(at, item);
    // A layout leaves hidden widgets out of its size, so the item is shown before the caller's
    // adjustSize().
    item->setVisible(true);
    item->setEnabled(true);
    // The selection stays on its entry.
    if (m_current >= at)
        ++m_current;
    resetSnapshot(at);
    connect(item, &MediaResourceListViewItem::playToggled, this, &MediaResourceListView::onPlayToggled);
    connect(item, &QWidget::customContextMenuRequested, this, &MediaResourceListView::onItemMenuRequested);
    connect(item, &MediaResourceListViewItem::dblClicked, this, [this, item] { rename(item); });
    // Queued, so that the file is opened from the event loop and not in the middle of the item's
    // painting.
    connect(item, &MediaResourceListViewItem::snapshotWanted, this, &MediaResourceListView::onSnapshotWanted,
            Qt::QueuedConnection);
}

void MediaResourceListView::onResourceChanged(int index)
{
    if (MediaResourceListViewItem* item = m_items.value(index))
        item->setName(entryAt(index).name());
}

void MediaResourceListView::onResourceMoved(int from, int to)
{
    MediaResourceListViewItem* item = m_items.value(from);
    if (!item)
        return;
    // The target gap is counted with the entry still in place. Taking it out shifts what lies
    // behind it: moving B of A B C D E from 1 to 3 puts it at 2, giving A C B D E.
    const int target = to >= from ? to - 1 : to;
    m_items.move(from, target);
    m_panelLayout->removeWidget(item);
    m_panelLayout->insertWidget(target, item);
    // Entries between the two places shift by one towards the gap that was left: for a move from 1
    // to target 3, a selection at 2 becomes 1; from 3 to target 1, a selection at 1 becomes 2.
    if (m_current == from)
        m_current = target;
    else if (m_current > from && m_current <= target)
        --m_current;
    else if (m_current >= target && m_current < from)
        ++m_current;
}

void MediaResourceListView::onResourceRemoved(int index)
{
    MediaResourceListViewItem* item = m_items.value(index);
    if (!item)
        return;
    // Deselected while the item is still in m_items, since select looks it up there to clear its
    // flag and end its preview.
    if (index == m_current)
        select(-1);
    else if (m_current > index)
        --m_current; // The selection stays on its entry.
    m_items.removeAt(index);
    discard(item);
    m_panel->adjustSize();
}

void MediaResourceListView::onCoursewareAboutToBeCleared()
{
    // Needs m_current to find the playing item, so it runs before the index is cleared.
    stopPreview();
    m_current = -1;
    for (MediaResourceListViewItem* item : std::as_const(m_items))
        discard(item);
    m_items.clear();
    m_panel->adjustSize();
}

// Appends the library's entries to the row and so relies on m_items being empty, as it is on
// construction and after onCoursewareAboutToBeCleared.
void MediaResourceListView::onCoursewareReset()
{
    const MediaResourceManager* library = m_courseware->mediaResourceManager();
    // The panel is laid out once for the whole library.
    for (int i = 0; i < library->count(); ++i)
        insertItem(i, library->at(i));
    m_panel->adjustSize();
    updateTakesMedia();
}

void MediaResourceListView::updateTakesMedia()
{
    const bool takesMedia = !m_courseware->id().isEmpty();
    setAcceptDrops(takesMedia);
    m_import->setEnabled(takesMedia);
}

// Mouse

void MediaResourceListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Frame::mousePressEvent(event);
        return;
    }
    if (MediaResourceListViewItem* item = itemAt(m_panel->mapFromGlobal(event->globalPos()))) {
        // The press alone does not touch the selection: mouseReleaseEvent changes it, so a press
        // that grows into a drag leaves it as it was.
        beginInteraction(PressResource);
        m_currentIndex = m_items.indexOf(item);
        m_pressPos = event->globalPos();
        event->accept();
        return;
    }
    clearSelection();
    Frame::mousePressEvent(event);
}

void MediaResourceListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    if (m_interaction == PressResource) {
        const int pressed = m_currentIndex;
        if (pressed != m_current) {
            select(pressed);
            emit itemClicked(pressed);
        } else if (m_current != -1) {
            select(-1); // A second click deselects.
        }
    }
    endInteraction();
}

void MediaResourceListView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_area->horizontalScrollBar();
    // The wheel's vertical turn moves the strip sideways: from 300, a delta of 120 leads to 180.
    // The bar keeps the value in its range, so from 50 the same turn stops at its minimum.
    bar->setValue(bar->value() - event->angleDelta().y());
    event->accept();
}

void MediaResourceListView::hideEvent(QHideEvent* event)
{
    Frame::hideEvent(event);
    // The pop-up belongs to a window and would stay on screen when only this view is hidden.
    stopPreview();
}

// Pictures and previews

void MediaResourceListView::resetSnapshot(int index)
{
    MediaResourceListViewItem* item = m_items.value(index);
    // The row can be longer than the library for a moment: if the last of 3 entries has already
    // left the library, index 2 meets a count of 2 and must not be looked up.
    if (!item || index >= m_courseware->mediaResourceManager()->count())
        return;
    QLabel* label = item->snapshotLabel();
    // The label does not own its movie, whose parent is the view, so it is deleted here; otherwise
    // the movies would pile up with each preview.
    if (QMovie* playing = label->movie()) {
        label->setMovie(nullptr);
        playing->deleteLater();
    }
    if (entryAt(index).type() != ztc::MediaType::Video) {
        label->setPixmap(QPixmap(QStringLiteral(":/images/resource/music.png")));
        return;
    }
    if (!item->grabbedPicture().isNull()) {
        label->setPixmap(item->grabbedPicture());
        return;
    }
    // Grabbing opens the file: it waits until the item is painted.
    item->requestSnapshot();
    // The repaint gives the waiting request its occasion.
    item->update();
}

void MediaResourceListView::onSnapshotWanted()
{
    auto* item = qobject_cast<MediaResourceListViewItem*>(sender());
    // The signal is queued, so the item may have left the row before it arrives; the index is then
    // -1.
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    const MediaResource entry = entryAt(index);
    if (entry.type() != ztc::MediaType::Video)
        return;
    // A paint while the strip was laid out anew may have come from an item that is out of sight by now.
    if (item->visibleRegion().isEmpty()) {
        item->requestSnapshot();
        return;
    }
    // A player of its own, made on first need, so that grabbing a picture does not disturb a
    // preview running in m_player.
    if (!m_snapshotPlayer)
        m_snapshotPlayer = new ztcm::MediaPlayer(this);
    QPixmap picture;
    if (m_snapshotPlayer->open(localFileOf(entry), {}, {}, 0, ztcm::kToMediaEnd, ztcm::kSeekToleranceMs))
        picture = m_snapshotPlayer->grab(entry.startTime(), kSnapshotSize.width(), kSnapshotSize.height());
    m_snapshotPlayer->stop();
    item->setGrabbedPicture(picture);
    // While the item plays, its label shows the movie. The picture is stored above and
    // resetSnapshot puts it on the label afterwards.
    if (!item->snapshotLabel()->movie())
        item->snapshotLabel()->setPixmap(picture);
}

void MediaResourceListView::onPlayToggled(bool checked)
{
    auto* item = qobject_cast<MediaResourceListViewItem*>(sender());
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    if (!checked) {
        m_player->stop();
        resetSnapshot(index);
        if (m_popup)
            m_popup->hide();
        emit interactionEnd(PlayPreview);
        return;
    }
    // select() ends the preview of the former item first. It also makes this item the current one,
    // which stopPreview relies on, as it resets only the item at m_current.
    if (index != m_current)
        select(index);
    const MediaResource entry = entryAt(index);
    if (entry.type() == ztc::MediaType::Video)
        showVideoWidget(index);
    auto* playing = new QMovie(QStringLiteral(":/images/resource/playing.gif"), {}, this);
    playing->setSpeed(kPlayingMovieSpeed);
    item->snapshotLabel()->setMovie(playing);
    playing->start();
    m_player->stop();
    // Plays the entry's cut, from its start to its end time, and not the whole file.
    m_player->open(localFileOf(entry), {}, {}, entry.startTime(), entry.endTime(), ztcm::kSeekToleranceMs);
    m_player->play();
    emit interactionBeginning(PlayPreview);
}

void MediaResourceListView::stopPreview()
{
    // Read before the player stops, since it decides below whether the picture has to be put back.
    // A plain change of selection leaves the picture alone.
    const bool wasPlaying = m_player->isPlaying();
    if (m_player->hasOpen())
        m_player->stop();
    if (m_popup)
        m_popup->hide();
    MediaResourceListViewItem* item = m_items.value(m_current);
    if (!item)
        return;
    item->playButton()->setChecked(false);
    if (wasPlaying)
        resetSnapshot(m_current);
}

void MediaResourceListView::showVideoWidget(int index)
{
    if (!m_items.value(index))
        return;
    // Built at the first video and reused. The height follows from the courseware's aspect ratio:
    // 1.5 gives a video 128 high and a pop-up 144 high.
    if (!m_popup) {
        QWidget* window = QApplication::activeWindow();
        m_popup = new ztcb::PopupWidget(window ? window : this->window());
        const double ratio = m_courseware->aspectRatio();
        const QSize video(kPopupVideoWidth, int(kPopupVideoWidth / ratio));
        m_popup->resize(kPopupWidth, int(kPopupVideoWidth / ratio + kPopupExtraHeight));
        m_videoWidget = new ztcp::VideoWidget(m_popup->backgroundFrame());
        m_videoWidget->setMaximumSize(video);
        m_videoWidget->setFixedSize(video);
        m_videoWidget->move(kPopupVideoPos);
        // A resize of the host window moves the pop-up along with its item through eventFilter.
        m_popup->parentWidget()->installEventFilter(this);
    }
    m_popup->setProperty(kPopupIndex, index);
    updateVideoWidgetGeometry();
    m_popup->raise();
    m_popup->show();
}

void MediaResourceListView::updateVideoWidgetGeometry()
{
    if (!m_popup || !m_popup->parentWidget())
        return;
    const MediaResourceListViewItem* item = m_items.value(m_popup->property(kPopupIndex).toInt(), nullptr);
    // A property that was never set reads as 0 and would name the first item, hence the test for
    // validity.
    if (!item || !m_popup->property(kPopupIndex).isValid())
        return;
    QWidget* host = m_popup->parentWidget();
    const QPoint p = host->mapFromGlobal(item->mapToGlobal(item->contentsRect().topLeft()));
    int x = p.x() - kPopupLeftShift;
    const int right = host->contentsRect().right();
    // right() is the last pixel inside, hence the ones: in a host ending at 999, a pop-up 204 wide
    // at x 900 would end at 1103 and is moved to 796, covering 796 to 999.
    if (x + m_popup->width() - 1 > right)
        x = right - m_popup->width() + 1;
    m_popup->move(x, p.y() - m_popup->height());
}

bool MediaResourceListView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_popup && watched == m_popup->parentWidget() && event->type() == QEvent::Resize)
        updateVideoWidgetGeometry();
    return Frame::eventFilter(watched, event);
}

void MediaResourceListView::onFrameProduced(const ztcm::VideoFrame& frame)
{
    // The widget exists only once a video has been previewed; frames that come before are dropped.
    if (m_videoWidget)
        m_videoWidget->setVideoFrame(frame);
}
