/*
 * Keeps two lists of markers, one for timers and one for effect groups, in step with a page
 * through the signals of its managers. Each marker is a child widget of the clip item it stands
 * on, so its x counts from the clip's left edge. The clip items must exist before setPage(), and
 * setPage() must come before setLayer(), which reads the page's effect manager. Timer markers find
 * their clip through the timer's media index; effect markers find it from the group's time and
 * then remember its index in a property.
 */
#include "editor/timeline/track/track_points.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/timeline/track/media_edit_view_item.h"
#include "editor/timeline/track/time_point_item.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

/// Where the points stand inside their 30-pixel clip.
constexpr int kTimerPointY = 7;
constexpr int kEffectPointY = 5;
const char* const kMediaIndex = "media_index";

int mediaIndexOf(const TimePointItem* point)
{
    return point->property(kMediaIndex).toInt();
}

} // namespace

// Both arguments are kept as references, not copies: they must outlive this object, and later
// changes to the item list are seen here at once.
TrackPoints::TrackPoints(const TimeCalculator& calculator, const QList<MediaEditViewItem*>& items)
    : m_calculator(calculator)
    , m_items(items)
{}

// Call it while the clip items still live. Qt deletes child widgets with their parent, so after
// that the lists would hold dangling pointers and the points would be deleted twice.
void TrackPoints::clear()
{
    qDeleteAll(m_effectPoints);
    m_effectPoints.clear();
    qDeleteAll(m_timerPoints);
    m_timerPoints.clear();
}

void TrackPoints::dropClipPoints(int index, const MediaEditViewItem* item)
{
    // Runs backwards, so that taking a point out does not shift those still to be visited. The
    // match uses the stored clip index, so this has to happen before renumberEffectPoints() gives
    // the clips new ones.
    for (int i = m_effectPoints.size() - 1; i >= 0; --i) {
        if (mediaIndexOf(m_effectPoints.at(i)) == index)
            m_effectPoints.takeAt(i)->deleteLater();
    }
    // Points go with their item; a timer that survives its slice gets a new point when it names another one.
    for (int i = m_timerPoints.size() - 1; i >= 0; --i) {
        if (m_timerPoints.at(i)->parentWidget() == item)
            m_timerPoints.removeAt(i);
    }
}

void TrackPoints::updatePositions()
{
    for (TimePointItem* point : std::as_const(m_timerPoints))
        placeTimerPoint(point);
    for (TimePointItem* point : std::as_const(m_effectPoints))
        updateEffectPointPos(point);
}

void TrackPoints::setEffectSelection(const QSet<const EffectGroup*>& groups)
{
    for (TimePointItem* point : std::as_const(m_effectPoints))
        point->setSelected(groups.contains(point->effectGroup()));
}

// Timer points. They are matched to timers by the timer itself, since a timer that names no slice has none.

void TrackPoints::setPage(Page* page)
{
    // Only the connections to the former page are cut here; points already made stay in the list
    // until clear() or their clip removes them.
    for (const auto& connection : std::as_const(m_timerConnections))
        disconnect(connection);
    m_timerConnections.clear();
    m_page = page;
    if (!page)
        return;
    TimerManager* timers = page->timerManager();
    // Timers already on the page send no signal, so they pass through the insertion handler by
    // hand, in timer order.
    for (int i = 0; i < timers->count(); ++i)
        onTimerInserted(i, timers->at(i));
    m_timerConnections << connect(timers, &TimerManager::timerInserted, this, &TrackPoints::onTimerInserted)
                       << connect(timers, &TimerManager::timerChanged, this, &TrackPoints::onTimerChanged)
                       << connect(timers, &TimerManager::timerAboutToBeRemoved, this,
                                  &TrackPoints::onTimerAboutToRemoved);
}

int TrackPoints::timerPointIndex(const ztc::Timer* timer) const
{
    for (int i = 0; i < m_timerPoints.size(); ++i) {
        if (m_timerPoints.at(i)->timer() == timer)
            return i;
    }
    return -1;
}

TimePointItem* TrackPoints::timerPoint(const ztc::Timer* timer) const
{
    const int index = timerPointIndex(timer);
    return index >= 0 ? m_timerPoints.at(index) : nullptr;
}

int TrackPoints::timerIndexOf(const ztc::Timer* timer) const
{
    const TimerManager* timers = m_page ? m_page->timerManager() : nullptr;
    for (int i = 0; timers && i < timers->count(); ++i) {
        if (timers->at(i) == timer)
            return i;
    }
    return -1;
}

void TrackPoints::onTimerInserted(int index, ztc::Timer* timer)
{
    // A timer whose media index names no clip item gets no point. onTimerChanged() tries again
    // when the timer changes.
    if (!timer || timer->mediaIndex < 0 || timer->mediaIndex >= m_items.size())
        return;
    auto* point = new TimePointItem(timer, false, m_items.at(timer->mediaIndex));
    // Points stay in the order of their timers.
    int position = m_timerPoints.size();
    if (m_page && index >= 0) {
        for (int i = 0; i < m_timerPoints.size(); ++i) {
            // Finds the first point whose timer comes after this one. With timers 0, 1 and 2,
            // where 1 had no clip so far, the list holds the points of 0 and 2; when 1 gets a
            // clip, the point of 2 has index 2 > 1, and the new point goes to position 1.
            if (timerIndexOf(m_timerPoints.at(i)->timer()) > index) {
                position = i;
                break;
            }
        }
    }
    m_timerPoints.insert(position, point);
    point->setObjectName(QStringLiteral("timer_point"));
    point->setToolTip(QCoreApplication::translate("MediaEditView", "Timer"));
    point->adjustSize();
    placeTimerPoint(point);
    point->show();
    emit timerPointAdded(point);
}

void TrackPoints::onTimerChanged(int index)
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
        // The timer still exists but no longer names a clip, so its point goes; a later change can
        // bring a new one.
        delete m_timerPoints.takeAt(pointIndex);
        return;
    }
    MediaEditViewItem* item = m_items.at(timer->mediaIndex);
    if (point->parentWidget() != item) {
        // Changing a widget's parent hides it, so it has to be shown again.
        point->setParent(item);
        point->show();
    }
    placeTimerPoint(point);
    point->raise();
}

void TrackPoints::onTimerAboutToRemoved(int index)
{
    if (!m_page)
        return;
    // The signal comes before the removal, so the index still leads to the timer, whose address
    // identifies the point.
    const int pointIndex = timerPointIndex(m_page->timerManager()->at(index));
    if (pointIndex >= 0)
        delete m_timerPoints.takeAt(pointIndex);
}

void TrackPoints::placeTimerPoint(TimePointItem* point) const
{
    // Centres the point on its time: for a time at pixel 100 and a point 15 wide, x is 100 - 7 =
    // 93.
    point->move(m_calculator.timePixelLength(point->timer()->start) - point->width() / 2, kTimerPointY);
}

// Effect points

void TrackPoints::setLayer(const Layer* layer)
{
    // Old connections go first, even when there is no new layer or page to follow; otherwise a
    // second call would leave two handlers for one signal.
    for (const auto& connection : std::as_const(m_effectConnections))
        disconnect(connection);
    m_effectConnections.clear();
    qDeleteAll(m_effectPoints);
    m_effectPoints.clear();
    if (!layer || !m_page || !m_page->effectManager())
        return;
    connectEffectManager();
    EffectManager* effects = m_page->effectManager();
    // The base layer shows the groups of all layers, another layer only its own.
    const QList<EffectGroup*> groups = layer->isBaseLayer() ? effects->groups() : effects->groups(layer);
    for (EffectGroup* group : groups)
        addEffectPoint(group);
}

void TrackPoints::connectEffectManager()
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
        << connect(effects, &EffectManager::groupReferenceChanged, this, &TrackPoints::onEffectGroupReferenceChanged)
        << connect(effects, &EffectManager::groupAboutToBeRemoved, this, &TrackPoints::removeEffectPoint)
        << connect(effects, &EffectManager::groupsNumbersChanged, this, &TrackPoints::onEffectGroupIndexesChanged);
}

int TrackPoints::effectPointIndex(const EffectGroup* group) const
{
    for (int i = m_effectPoints.size() - 1; i >= 0; --i) {
        if (m_effectPoints.at(i)->effectGroup() == group)
            return i;
    }
    return -1;
}

void TrackPoints::addEffectPoint(EffectGroup* group)
{
    if (!m_page || !group)
        return;
    const qint64 time = group->absoluteTime();
    const MediaResourceManager& media = *m_page->primaryMedia();
    // A time before 0 or beyond the media gives -1, and so no point. The checks below also refuse
    // a group that already has one, which keeps the list to one point per group.
    const int clip = time < 0 || time > media.duration() ? -1 : media.resourceIndexAt(time, true);
    if (clip < 0 || clip >= m_items.size() || effectPointIndex(group) >= 0)
        return;
    auto* point = new TimePointItem(group, false, m_items.at(clip));
    m_effectPoints.append(point);
    point->setObjectName(QStringLiteral("effect_point"));
    point->setToolTip(QCoreApplication::translate("MediaEditView", "Effect Point"));
    // Stored before the first placement, because updateEffectPointPos() reads the clip's index
    // from the point.
    point->setProperty(kMediaIndex, clip);
    // Group numbers count from 0, labels from 1.
    point->setLabel(QString::number(group->number() + 1));
    point->adjustSize();
    emit effectPointAdded(point);
    updateEffectPointPos(point);
}

void TrackPoints::updateEffectPointPos(TimePointItem* point)
{
    if (!m_page)
        return;
    const int clip = mediaIndexOf(point);
    const MediaResourceManager& media = *m_page->primaryMedia();
    // Turns page time into clip time: a group at 7000 on a clip that begins at 5000 stands at
    // 2000.
    const qint64 time = point->effectGroup()->absoluteTime() - media.resourcePosition(clip, 0);
    // The clip has become too short for this time. The point is hidden but stays in the list, so a
    // later placement can show it again; a time exactly at the clip's end still shows.
    if (time > media.at(clip).duration()) {
        point->hide();
        return;
    }
    point->move(qMax(0, m_calculator.timePixelLength(time) - point->width() / 2), kEffectPointY);
    // Shown before the spreading, which passes over hidden points and would otherwise leave this
    // one out.
    point->show();
    spreadEffectPoints(clip);
}

void TrackPoints::spreadEffectPoints(int clip)
{
    // Points whose times lie closer than a point is wide would cover each other: each that would goes right of the
    // one before it, from its own time on.
    QList<TimePointItem*> points;
    for (TimePointItem* point : std::as_const(m_effectPoints)) {
        // Tests isHidden() and not isVisible(), which is also false for a point whose track is not
        // on screen at the moment.
        if (mediaIndexOf(point) == clip && !point->isHidden())
            points.append(point);
    }
    const MediaResourceManager& media = *m_page->primaryMedia();
    const auto timeOf = [&](const TimePointItem* point) {
        return point->effectGroup()->absoluteTime() - media.resourcePosition(clip, 0);
    };
    // A stable sort keeps points with equal times in list order, so they do not swap places from
    // one call to the next.
    std::stable_sort(points.begin(), points.end(),
                     [&](const TimePointItem* a, const TimePointItem* b) { return timeOf(a) < timeOf(b); });
    int free = 0;
    for (TimePointItem* point : std::as_const(points)) {
        // With points 15 wide and times at pixels 20, 24 and 80, the first stands at 13 and leaves
        // 29 free; the second would stand at 17 and goes to 29, leaving 45; the third keeps its
        // own 73.
        const int x = qMax(free, qMax(0, m_calculator.timePixelLength(timeOf(point)) - point->width() / 2));
        point->move(x, kEffectPointY);
        free = x + point->width() + 1;
    }
}

void TrackPoints::renumberEffectPoints()
{
    for (TimePointItem* point : std::as_const(m_effectPoints)) {
        // The parent item stays the same when clips are reordered, so its place in the item list
        // gives the new index. The list must already be up to date.
        const int clip = m_items.indexOf(qobject_cast<MediaEditViewItem*>(point->parentWidget()));
        if (clip >= 0)
            point->setProperty(kMediaIndex, clip);
    }
}

void TrackPoints::removeEffectPoint(EffectGroup* group)
{
    const int index = effectPointIndex(group);
    if (index >= 0)
        delete m_effectPoints.takeAt(index);
}

void TrackPoints::onEffectGroupReferenceChanged(EffectGroup* group)
{
    const int index = effectPointIndex(group);
    // A reference of -1 means that the group no longer stands on a clip.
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
    // On another clip the point needs another parent and index, so it is made anew;
    // addEffectPoint() would refuse the group while the old point is still listed.
    delete m_effectPoints.takeAt(index);
    addEffectPoint(group);
}

void TrackPoints::onEffectGroupIndexesChanged(const QList<EffectGroup*>& groups)
{
    for (EffectGroup* group : groups) {
        const int index = effectPointIndex(group);
        if (index >= 0)
            m_effectPoints.at(index)->setLabel(QString::number(group->number() + 1));
    }
}
