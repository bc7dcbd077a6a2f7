/*
 * Mirrors the clip list of a page's primary media as a row of item widgets. setPage() builds the
 * row and connects to the media manager, whose signals then patch it clip by clip. The item list
 * and the row layout are changed together, so an index names the same clip in both and in the
 * document. TrackPoints handles the timer and effect points and reads the same item list, so it is
 * told whenever items come, go or move. The mouse handlers select clips and record the press from
 * which a drag can start.
 */
#include "editor/timeline/track/media_edit_view.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/media/audio_level_cache.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/timeline/track/track_points.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/undo_stack.h"

#include <QBoxLayout>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kTrackHeight = 30;

} // namespace

MediaEditView::MediaEditView(const TimeCalculator& calculator, QWidget* parent)
    : Frame(parent)
    , m_calculator(calculator)
    , m_row(new QHBoxLayout)
    , m_points(std::make_unique<TrackPoints>(m_calculator, m_items))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setSizeConstraint(QLayout::SetMinimumSize);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_row);
    // The stretch sits in the outer layout and not in m_row, so positions in m_row equal indices
    // in m_items.
    outer->addStretch(1);
    setFocusPolicy(Qt::ClickFocus);
    // Points come into being later, inside TrackPoints, so each one gets its click handler when it
    // is announced.
    connect(m_points.get(), &TrackPoints::timerPointAdded, this, [this](TimePointItem* point) {
        connect(point, &TimePointItem::clicked, this, &MediaEditView::onTimerItemClicked);
    });
    connect(m_points.get(), &TrackPoints::effectPointAdded, this, [this](TimePointItem* point) {
        connect(point, &TimePointItem::clicked, this, &MediaEditView::onEffectPointItemClicked);
    });
    if (AudioLevelCache* cache = AudioLevelCache::instance())
        connect(cache, &AudioLevelCache::finished, this, &MediaEditView::onAudioLevelReadFinished);
}

MediaEditView::~MediaEditView()
{
    // The view owns the command of a stretch that has begun but not finished; once yielded, the
    // member is null.
    delete m_pendingChange;
}

void MediaEditView::setPage(Page* page)
{
    if (page == m_page)
        return;
    // Only the connections made for the old page are cut; those to the points and to the audio
    // cache last as long as the view.
    for (const auto& connection : std::as_const(m_pageConnections))
        disconnect(connection);
    m_pageConnections.clear();
    // The points let go of the page and layer before clear() deletes the items that they read.
    m_points->setPage(nullptr);
    // Effect points belong to a layer of the page.
    setLayer(nullptr);
    clear();
    // Set before the items are made, because levelOf() finds a clip's file through m_page and
    // returns an empty level without it.
    m_page = page;
    setAcceptDrops(page != nullptr);
    if (!page)
        return;

    MediaResourceManager* media = page->primaryMedia();
    for (int i = 0; i < media->count(); ++i)
        insertMedia(i, media->at(i));
    // Follows the loop because TrackPoints reads the items, which must all exist by now.
    m_points->setPage(page);

    // The items look at the page's slices, so they must go before the page does.
    m_pageConnections << connect(page, &Page::aboutToBeDestroyed, this, [this] { setPage(nullptr); })
                      << connect(media, &MediaResourceManager::resourceInserted, this, &MediaEditView::onMediaInserted)
                      << connect(media, &MediaResourceManager::resourceMoved, this, &MediaEditView::onMediaMoved)
                      << connect(media, &MediaResourceManager::resourceChanged, this, &MediaEditView::onMediaChanged)
                      << connect(media, &MediaResourceManager::resourceIdChanged, this,
                                 &MediaEditView::onMediaResourceIdChanged)
                      << connect(media, &MediaResourceManager::resourceAboutToBeRemoved, this,
                                 &MediaEditView::onMediaAboutToBeRemoved);
}

void MediaEditView::clear()
{
    // Points go first, since TrackPoints still refers to the items that are deleted next.
    m_points->clear();
    qDeleteAll(m_items);
    m_items.clear();
}

void MediaEditView::insertMedia(int index, const MediaResource& clip)
{
    auto* item = new MediaEditViewItem(clip, m_calculator, this);
    item->setContextMenuPolicy(Qt::CustomContextMenu);
    item->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    item->setToolTip(clip.name());
    // An index out of range is pulled to the nearest end: with 3 items, 7 becomes 3 and -1 becomes
    // 0. The list and the layout use the same clamped value.
    const int position = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(position, item);
    m_row->insertWidget(position, item);
    if (clip.type() != ztc::MediaType::Empty)
        item->setAudioLevel(levelOf(clip));
    connect(item, &MediaEditViewItem::stretched, this, &MediaEditView::onMediaItemStretched);
    connect(item, &MediaEditViewItem::stretchFinished, this, &MediaEditView::onMediaItemStretchFinished);
    connect(item, &QWidget::customContextMenuRequested, this, [this, item] { showMediaItemMenu(item); });
    // A child made after its parent became visible starts hidden.
    if (isVisible())
        item->show();
    m_points->renumberEffectPoints();
}

ztcm::AudioLevel MediaEditView::levelOf(const MediaResource& clip) const
{
    AudioLevelCache* cache = AudioLevelCache::instance();
    if (!cache || !m_page || clip.type() == ztc::MediaType::Empty)
        return {};
    // Levels whose reading ends later come in through onAudioLevelReadFinished().
    return cache->read(m_page->resourceLocalFileName(clip.refResId()));
}

void MediaEditView::onMediaInserted(int index, const MediaResource& clip)
{
    insertMedia(index, clip);
    emit contentChanged();
}

void MediaEditView::onMediaMoved(int from, int to)
{
    // `to` may equal the item count, which means behind the last clip; `from` may not.
    if (from < 0 || from >= m_items.size() || to < 0 || to > m_items.size())
        return;
    MediaEditViewItem* item = m_items.takeAt(from);
    m_row->removeWidget(item);
    // `to` counts places before the item was taken out, so a move to the right shifts down by one.
    // With A B C D, from 1 to 3 takes out B and inserts it at 2, which gives A C B D.
    const int target = from < to ? to - 1 : to;
    m_items.insert(target, item);
    m_row->insertWidget(target, item);
    m_points->renumberEffectPoints();
    updateRightBorders();
}

void MediaEditView::onMediaChanged(int index)
{
    if (index < 0 || index >= m_items.size() || !m_page)
        return;
    m_items.at(index)->setResource(m_page->primaryMedia()->at(index));
    emit contentChanged();
}

void MediaEditView::onMediaResourceIdChanged(int index)
{
    if (index < 0 || index >= m_items.size() || !m_page)
        return;
    const MediaResource clip = m_page->primaryMedia()->at(index);
    // The slice now names another resource, so its level is looked up anew; a blank clip has its
    // old level cleared.
    m_items.at(index)->setAudioLevel(clip.type() == ztc::MediaType::Empty ? ztcm::AudioLevel() : levelOf(clip));
}

void MediaEditView::onMediaAboutToBeRemoved(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // Must run while the index still leads to this item, so before takeAt().
    m_points->dropClipPoints(index, m_items.at(index));
    // The item refers to the slice, which goes right after this signal; the item may be running its own menu, so
    // it is hidden now and deleted later.
    MediaEditViewItem* item = m_items.takeAt(index);
    item->hide();
    m_row->removeWidget(item);
    item->deleteLater();
    m_points->renumberEffectPoints();
    emit contentChanged();
}

// Effect points

void MediaEditView::setLayer(const Layer* layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    m_points->setLayer(layer);
}

void MediaEditView::onAudioLevelReadFinished(const ztcm::AudioLevel& level)
{
    if (!m_page)
        return;
    for (MediaEditViewItem* item : std::as_const(m_items)) {
        const MediaResource& clip = item->resource();
        // Matched by file name, so every slice of the same file gets the level. A result for a
        // file that the page no longer uses matches nothing.
        if (clip.type() != ztc::MediaType::Empty && m_page->resourceLocalFileName(clip.refResId()) == level.fileName)
            item->setAudioLevel(level);
    }
}

// Sizes and selection

void MediaEditView::updateSize()
{
    for (MediaEditViewItem* item : std::as_const(m_items)) {
        const int width = item->sizeHint().width();
        // The maximum keeps the row layout from making the item wider than its duration at the
        // ruler's scale.
        item->setMaximumWidth(width);
        item->resize(width, item->height());
        // Puts the item under its sibling widgets, so that it does not cover the stretch marker.
        item->lower();
    }
    updateRightBorders();
    // Comes after the items have their new widths, which the points' places depend on.
    m_points->updatePositions();
    updateGeometry();
}

void MediaEditView::updateRightBorders()
{
    // The border divides neighbours, so the last clip has none, and neither has a single clip.
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setShowRightBorder(i + 1 < m_items.size());
}

QRect MediaEditView::itemRect(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QRect(0, 0, -1, -1);
    return m_items.at(index)->geometry();
}

const QList<TimePointItem*>& MediaEditView::timerPoints() const
{
    return m_points->timerPoints();
}

const QList<TimePointItem*>& MediaEditView::effectPoints() const
{
    return m_points->effectPoints();
}

QSize MediaEditView::sizeHint() const
{
    // The width comes from the media's total duration and not from the items; without a page it is
    // that of 0 ms.
    return {m_calculator.timePixelLength(m_page ? m_page->primaryMedia()->duration() : 0), kTrackHeight};
}

QList<int> MediaEditView::selection() const
{
    QList<int> selected;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->isSelected())
            selected << i;
    }
    return selected;
}

void MediaEditView::select(int index)
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == index);
}

void MediaEditView::clearSelection()
{
    for (MediaEditViewItem* item : std::as_const(m_items))
        item->setSelected(false);
    m_points->setEffectSelection({});
}

void MediaEditView::setEffectSelection(const QSet<const EffectGroup*>& groups)
{
    m_points->setEffectSelection(groups);
}

int MediaEditView::itemIndexAt(const QPoint& pos) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->geometry().contains(pos))
            return i;
    }
    return -1;
}

void MediaEditView::mousePressEvent(QMouseEvent* event)
{
    if (!m_page) {
        Frame::mousePressEvent(event);
        return;
    }
    const int index = itemIndexAt(event->pos());
    // Kept for the move and release handlers; -1 when the press hit no clip.
    m_currentIndex = index;
    if (index < 0) {
        clearSelection();
        Frame::mousePressEvent(event);
        return;
    }
    MediaEditViewItem* item = m_items.at(index);
    // childAt() wants the item's own coordinates. A child that takes mouse events keeps the press
    // for itself, so it starts neither a selection nor a drag.
    const QWidget* child = item->childAt(item->mapFrom(this, event->pos()));
    if (child && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        Frame::mousePressEvent(event);
        return;
    }
    beginInteraction(PressMedia);
    // The global position is stored because mouseMoveEvent() measures the drag distance in global
    // coordinates.
    m_pressPos = event->globalPos();
    event->accept();
}

void MediaEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_page || m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    // The click counts only if the button comes up over the clip on which it went down.
    if (m_interaction == PressMedia && m_currentIndex >= 0 && itemIndexAt(event->pos()) == m_currentIndex) {
        // Read before the loop clears every item. A click on a selected clip therefore leaves
        // nothing selected, and a click on another clip selects that one alone.
        const bool wasSelected = m_items.at(m_currentIndex)->isSelected();
        for (MediaEditViewItem* item : std::as_const(m_items))
            item->setSelected(false);
        m_items.at(m_currentIndex)->setSelected(!wasSelected);
    }
    endInteraction();
    event->accept();
}

void MediaEditView::yield(QUndoCommand* command)
{
    // The receiver pushes the command at once, so the document's signals have already updated the
    // items when this returns. Callers such as paste() rely on that to select a new clip right
    // away.
    if (command)
        undo_stack::yield(this, &MediaEditView::undoCommandYielded, command);
}
