#include "editor/timeline/track/media_edit_view.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/audio/audio_level_cache.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"
#include "editor/undo/media/change_media_command.h"
#include "editor/undo/undo_stack.h"

#include <QBoxLayout>
#include <QMouseEvent>

#include <algorithm>

namespace {

/// Where the points stand inside their 30-pixel clip.
constexpr int kTimerPointY = 7;
constexpr int kEffectPointY = 5;
constexpr int kTrackHeight = 30;
const char* const kMediaIndex = "media_index";

int mediaIndexOf(const TimePointItem* point)
{
    return point->property(kMediaIndex).toInt();
}

} // namespace

MediaEditView::MediaEditView(const TimeCalculator& calculator, QWidget* parent)
    : Frame(parent)
    , m_calculator(calculator)
    , m_row(new QHBoxLayout)
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setSizeConstraint(QLayout::SetMinimumSize);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_row);
    outer->addStretch(1);
    setFocusPolicy(Qt::ClickFocus);
    if (AudioLevelCache* cache = AudioLevelCache::instance())
        connect(cache, &AudioLevelCache::finished, this, &MediaEditView::onAudioLevelReadFinished);
}

MediaEditView::~MediaEditView()
{
    delete m_pendingChange;
}

void MediaEditView::setPage(Page* page)
{
    if (page == m_page)
        return;
    for (const auto& connection : std::as_const(m_pageConnections))
        disconnect(connection);
    m_pageConnections.clear();
    // Effect points belong to a layer of the page.
    setLayer(nullptr);
    clear();
    m_page = page;
    setAcceptDrops(page != nullptr);
    if (!page)
        return;

    MediaResourceManager* media = page->primaryMedia();
    for (int i = 0; i < media->count(); ++i)
        insertMedia(i, media->at(i));
    TimerManager* timers = page->timerManager();
    for (int i = 0; i < timers->count(); ++i)
        onTimerInserted(i, timers->at(i));

    // The items look at the page's slices, so they must go before the page does.
    m_pageConnections << connect(page, &Page::aboutToBeDestroyed, this, [this] { setPage(nullptr); })
                      << connect(media, &MediaResourceManager::resourceInserted, this, &MediaEditView::onMediaInserted)
                      << connect(media, &MediaResourceManager::resourceMoved, this, &MediaEditView::onMediaMoved)
                      << connect(media, &MediaResourceManager::resourceChanged, this, &MediaEditView::onMediaChanged)
                      << connect(media, &MediaResourceManager::resourceIdChanged, this,
                                 &MediaEditView::onMediaResourceIdChanged)
                      << connect(media, &MediaResourceManager::resourceAboutToBeRemoved, this,
                                 &MediaEditView::onMediaAboutToBeRemoved)
                      << connect(timers, &TimerManager::timerInserted, this, &MediaEditView::onTimerInserted)
                      << connect(timers, &TimerManager::timerChanged, this, &MediaEditView::onTimerChanged)
                      << connect(timers, &TimerManager::timerAboutToBeRemoved, this,
                                 &MediaEditView::onTimerAboutToRemoved);
}

void MediaEditView::clear()
{
    qDeleteAll(m_effectPoints);
    m_effectPoints.clear();
    qDeleteAll(m_timerPoints);
    m_timerPoints.clear();
    qDeleteAll(m_items);
    m_items.clear();
}

void MediaEditView::insertMedia(int index, const MediaResource& clip)
{
    auto* item = new MediaEditViewItem(clip, m_calculator, this);
    item->setContextMenuPolicy(Qt::CustomContextMenu);
    item->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    item->setToolTip(clip.name());
    const int position = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(position, item);
    m_row->insertWidget(position, item);
    if (clip.type() != ztc::MediaType::Empty)
        item->setAudioLevel(levelOf(clip));
    connect(item, &MediaEditViewItem::stretched, this, &MediaEditView::onMediaItemStretched);
    connect(item, &MediaEditViewItem::stretchFinished, this, &MediaEditView::onMediaItemStretchFinished);
    connect(item, &QWidget::customContextMenuRequested, this, [this, item] { showMediaItemMenu(item); });
    if (isVisible())
        item->show();
    renumberEffectPoints();
}

ztcm::AudioLevel MediaEditView::levelOf(const MediaResource& clip) const
{
    AudioLevelCache* cache = AudioLevelCache::instance();
    if (!cache || !m_page || clip.type() == ztc::MediaType::Empty)
        return {};
    return cache->read(m_page->resourceLocalFileName(clip.refResId()));
}

void MediaEditView::onMediaInserted(int index, const MediaResource& clip)
{
    insertMedia(index, clip);
    emit contentChanged();
}

void MediaEditView::onMediaMoved(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to > m_items.size())
        return;
    MediaEditViewItem* item = m_items.takeAt(from);
    m_row->removeWidget(item);
    const int target = from < to ? to - 1 : to;
    m_items.insert(target, item);
    m_row->insertWidget(target, item);
    renumberEffectPoints();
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
    m_items.at(index)->setAudioLevel(clip.type() == ztc::MediaType::Empty ? ztcm::AudioLevel() : levelOf(clip));
}

void MediaEditView::onMediaAboutToBeRemoved(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    for (int i = m_effectPoints.size() - 1; i >= 0; --i) {
        if (mediaIndexOf(m_effectPoints.at(i)) == index)
            m_effectPoints.takeAt(i)->deleteLater();
    }
    // The item refers to the slice, which goes right after this signal; the item may be running its own menu, so
    // it is hidden now and deleted later.
    MediaEditViewItem* item = m_items.takeAt(index);
    // Points go with their item; a timer that survives its slice gets a new point when it names another one.
    for (int i = m_timerPoints.size() - 1; i >= 0; --i) {
        if (m_timerPoints.at(i)->parentWidget() == item)
            m_timerPoints.removeAt(i);
    }
    item->hide();
    m_row->removeWidget(item);
    item->deleteLater();
    renumberEffectPoints();
    emit contentChanged();
}

// Timer points. They are matched to timers by the timer itself, since a timer that names no slice has none.

int MediaEditView::timerPointIndex(const ztc::Timer* timer) const
{
    for (int i = 0; i < m_timerPoints.size(); ++i) {
        if (m_timerPoints.at(i)->timer() == timer)
            return i;
    }
    return -1;
}

int MediaEditView::timerIndexOf(const ztc::Timer* timer) const
{
    const TimerManager* timers = m_page ? m_page->timerManager() : nullptr;
    for (int i = 0; timers && i < timers->count(); ++i) {
        if (timers->at(i) == timer)
            return i;
    }
    return -1;
}

void MediaEditView::onTimerInserted(int index, ztc::Timer* timer)
{
    if (!timer || timer->mediaIndex < 0 || timer->mediaIndex >= m_items.size())
        return;
    auto* point = new TimePointItem(timer, false, m_items.at(timer->mediaIndex));
    // Points stay in the order of their timers.
    int position = m_timerPoints.size();
    if (m_page && index >= 0) {
        for (int i = 0; i < m_timerPoints.size(); ++i) {
            if (timerIndexOf(m_timerPoints.at(i)->timer()) > index) {
                position = i;
                break;
            }
        }
    }
    m_timerPoints.insert(position, point);
    point->setObjectName(QStringLiteral("timer_point"));
    point->setToolTip(tr("Timer"));
    point->adjustSize();
    placeTimerPoint(point);
    point->show();
    connect(point, &TimePointItem::clicked, this, &MediaEditView::onTimerItemClicked);
}

void MediaEditView::onTimerChanged(int index)
{
    if (!m_page)
        return;
    ztc::Timer* timer = m_page->timerManager()->at(index);
    if (!timer)
        return;
    const int pointIndex = timerPointIndex(timer);
    if (pointIndex < 0) {
        // The timer may have reached a slice only now.
        onTimerInserted(index, timer);
        return;
    }
    TimePointItem* point = m_timerPoints.at(pointIndex);
    if (timer->mediaIndex < 0 || timer->mediaIndex >= m_items.size()) {
        delete m_timerPoints.takeAt(pointIndex);
        return;
    }
    MediaEditViewItem* item = m_items.at(timer->mediaIndex);
    if (point->parentWidget() != item) {
        point->setParent(item);
        point->show();
    }
    placeTimerPoint(point);
    point->raise();
}

void MediaEditView::onTimerAboutToRemoved(int index)
{
    if (!m_page)
        return;
    const int pointIndex = timerPointIndex(m_page->timerManager()->at(index));
    if (pointIndex >= 0)
        delete m_timerPoints.takeAt(pointIndex);
}

void MediaEditView::placeTimerPoint(TimePointItem* point) const
{
    point->move(m_calculator.timePixelLength(point->timer()->start) - point->width() / 2, kTimerPointY);
}

// Effect points

void MediaEditView::setLayer(const Layer* layer)
{
    if (layer == m_layer)
        return;
    for (const auto& connection : std::as_const(m_effectConnections))
        disconnect(connection);
    m_effectConnections.clear();
    qDeleteAll(m_effectPoints);
    m_effectPoints.clear();
    m_layer = layer;
    if (!layer || !m_page || !m_page->effectManager())
        return;
    connectEffectManager();
    EffectManager* effects = m_page->effectManager();
    const QList<EffectGroup*> groups = layer->isBaseLayer() ? effects->groups() : effects->groups(layer);
    for (EffectGroup* group : groups)
        addEffectPoint(group);
}

void MediaEditView::connectEffectManager()
{
    EffectManager* effects = m_page->effectManager();
    m_effectConnections
        << connect(effects, &EffectManager::groupInserted, this,
                   [this](int, EffectGroup* group) { addEffectPoint(group); })
        << connect(effects, &EffectManager::groupTimeChanged, this,
                   [this](EffectGroup* group) {
                       const int index = effectPointIndex(group);
                       if (index >= 0)
                           updateEffectPointPos(m_effectPoints.at(index));
                   })
        << connect(effects, &EffectManager::groupReferenceChanged, this, &MediaEditView::onEffectGroupReferenceChanged)
        << connect(effects, &EffectManager::groupAboutToBeRemoved, this, &MediaEditView::removeEffectPoint)
        << connect(effects, &EffectManager::groupsNumbersChanged, this, &MediaEditView::onEffectGroupIndexesChanged);
}

int MediaEditView::effectPointIndex(const EffectGroup* group) const
{
    for (int i = m_effectPoints.size() - 1; i >= 0; --i) {
        if (m_effectPoints.at(i)->effectGroup() == group)
            return i;
    }
    return -1;
}

void MediaEditView::addEffectPoint(EffectGroup* group)
{
    if (!m_page || !group)
        return;
    const qint64 time = group->absoluteTime();
    const MediaResourceManager& media = *m_page->primaryMedia();
    const int clip = time < 0 || time > media.duration() ? -1 : media.resourceIndexAt(time, true);
    if (clip < 0 || clip >= m_items.size() || effectPointIndex(group) >= 0)
        return;
    auto* point = new TimePointItem(group, false, m_items.at(clip));
    m_effectPoints.append(point);
    point->setObjectName(QStringLiteral("effect_point"));
    point->setToolTip(tr("Effect Point"));
    point->setProperty(kMediaIndex, clip);
    point->setLabel(QString::number(group->number() + 1));
    point->adjustSize();
    connect(point, &TimePointItem::clicked, this, &MediaEditView::onEffectPointItemClicked);
    updateEffectPointPos(point);
}

void MediaEditView::updateEffectPointPos(TimePointItem* point)
{
    if (!m_page)
        return;
    const int clip = mediaIndexOf(point);
    const MediaResourceManager& media = *m_page->primaryMedia();
    const qint64 time = point->effectGroup()->absoluteTime() - media.resourcePosition(clip, 0);
    if (time > media.at(clip).duration()) {
        point->hide();
        return;
    }
    point->move(qMax(0, m_calculator.timePixelLength(time) - point->width() / 2), kEffectPointY);
    point->show();
    spreadEffectPoints(clip);
}

void MediaEditView::spreadEffectPoints(int clip)
{
    // Points whose times lie closer than a point is wide would cover each other: each that would goes right of the
    // one before it, from its own time on.
    QList<TimePointItem*> points;
    for (TimePointItem* point : std::as_const(m_effectPoints)) {
        if (mediaIndexOf(point) == clip && !point->isHidden())
            points.append(point);
    }
    const MediaResourceManager& media = *m_page->primaryMedia();
    const auto timeOf = [&](const TimePointItem* point) {
        return point->effectGroup()->absoluteTime() - media.resourcePosition(clip, 0);
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const TimePointItem* a, const TimePointItem* b) { return timeOf(a) < timeOf(b); });
    int free = 0;
    for (TimePointItem* point : std::as_const(points)) {
        const int x = qMax(free, qMax(0, m_calculator.timePixelLength(timeOf(point)) - point->width() / 2));
        point->move(x, kEffectPointY);
        free = x + point->width() + 1;
    }
}

void MediaEditView::renumberEffectPoints()
{
    for (TimePointItem* point : std::as_const(m_effectPoints)) {
        const int clip = m_items.indexOf(qobject_cast<MediaEditViewItem*>(point->parentWidget()));
        if (clip >= 0)
            point->setProperty(kMediaIndex, clip);
    }
}

void MediaEditView::removeEffectPoint(EffectGroup* group)
{
    const int index = effectPointIndex(group);
    if (index >= 0)
        delete m_effectPoints.takeAt(index);
}

void MediaEditView::onEffectGroupReferenceChanged(EffectGroup* group)
{
    const int index = effectPointIndex(group);
    if (group->reference() == -1) {
        if (index >= 0)
            delete m_effectPoints.takeAt(index);
        return;
    }
    if (index < 0) {
        addEffectPoint(group);
        return;
    }
    TimePointItem* point = m_effectPoints.at(index);
    if (mediaIndexOf(point) == group->reference()) {
        point->setLabel(QString::number(group->number() + 1));
        updateEffectPointPos(point);
        return;
    }
    delete m_effectPoints.takeAt(index);
    addEffectPoint(group);
}

void MediaEditView::onEffectGroupIndexesChanged(const QList<EffectGroup*>& groups)
{
    for (EffectGroup* group : groups) {
        const int index = effectPointIndex(group);
        if (index >= 0)
            m_effectPoints.at(index)->setLabel(QString::number(group->number() + 1));
    }
}

void MediaEditView::onAudioLevelReadFinished(const ztcm::AudioLevel& level)
{
    if (!m_page)
        return;
    for (MediaEditViewItem* item : std::as_const(m_items)) {
        const MediaResource& clip = item->resource();
        if (clip.type() != ztc::MediaType::Empty && m_page->resourceLocalFileName(clip.refResId()) == level.fileName)
            item->setAudioLevel(level);
    }
}

// Sizes and selection

void MediaEditView::updateSize()
{
    for (MediaEditViewItem* item : std::as_const(m_items)) {
        const int width = item->sizeHint().width();
        item->setMaximumWidth(width);
        item->resize(width, item->height());
        item->lower();
    }
    updateRightBorders();
    for (TimePointItem* point : std::as_const(m_timerPoints))
        placeTimerPoint(point);
    for (TimePointItem* point : std::as_const(m_effectPoints))
        updateEffectPointPos(point);
    updateGeometry();
}

void MediaEditView::updateRightBorders()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setShowRightBorder(i + 1 < m_items.size());
}

QRect MediaEditView::itemRect(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QRect(0, 0, -1, -1);
    return m_items.at(index)->geometry();
}

QSize MediaEditView::sizeHint() const
{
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
    for (TimePointItem* point : std::as_const(m_effectPoints))
        point->setSelected(false);
}

void MediaEditView::setEffectSelection(const QSet<const EffectGroup*>& groups)
{
    for (TimePointItem* point : std::as_const(m_effectPoints))
        point->setSelected(groups.contains(point->effectGroup()));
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
    m_currentIndex = index;
    if (index < 0) {
        clearSelection();
        Frame::mousePressEvent(event);
        return;
    }
    MediaEditViewItem* item = m_items.at(index);
    const QWidget* child = item->childAt(item->mapFrom(this, event->pos()));
    if (child && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        Frame::mousePressEvent(event);
        return;
    }
    beginInteraction(PressMedia);
    m_pressPos = event->globalPos();
    event->accept();
}

void MediaEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_page || m_interaction == NoInteraction) {
        Frame::mouseReleaseEvent(event);
        return;
    }
    if (m_interaction == PressMedia && m_currentIndex >= 0 && itemIndexAt(event->pos()) == m_currentIndex) {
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
    if (command)
        undo_stack::yield(this, &MediaEditView::undoCommandYielded, command);
}
