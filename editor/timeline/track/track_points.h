#pragma once

#include "editor/timeline/ruler/time_calculator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class EffectGroup;
class Layer;
class MediaEditViewItem;
class Page;
class TimePointItem;

namespace ztc {
struct Timer;
}

/// The points over the clips of the media track: one for each page timer, and one for each effect group of the shown
/// layer that starts on the page's primary media, each a child of the clip item that it stands on. It follows the
/// page's timers and effects and reads the track's clip items, which the track keeps in clip order; the track makes
/// the clicks on a point its own. GUI thread only.
class TrackPoints : public QObject
{
    Q_OBJECT

public:
    TrackPoints(const TimeCalculator& calculator, const QList<MediaEditViewItem*>& items);

    /// Makes the points of the page's timers, which stand on the clip items made before.
    void setPage(Page* page);
    /// Makes the points of the layer's effect groups, or of all the page's for the base layer.
    void setLayer(const Layer* layer);
    void clear();

    const QList<TimePointItem*>& timerPoints() const { return m_timerPoints; }
    const QList<TimePointItem*>& effectPoints() const { return m_effectPoints; }
    /// The timer's point, or null.
    TimePointItem* timerPoint(const ztc::Timer* timer) const;
    /// The timer's index among the page's timers, or -1.
    int timerIndexOf(const ztc::Timer* timer) const;

    /// Before the clip at `index` goes with its item: its effect points go later, and its timer points go with it.
    void dropClipPoints(int index, const MediaEditViewItem* item);
    /// A point keeps the index of the clip that it stands on, which changes as clips move, come or go.
    void renumberEffectPoints();
    /// Places every point at the ruler's current scale.
    void updatePositions();
    void setEffectSelection(const QSet<const EffectGroup*>& groups);

signals:
    void timerPointAdded(TimePointItem* point);
    void effectPointAdded(TimePointItem* point);

private:
    void onTimerInserted(int index, ztc::Timer* timer);
    void onTimerChanged(int index);
    void onTimerAboutToRemoved(int index);
    void placeTimerPoint(TimePointItem* point) const;
    int timerPointIndex(const ztc::Timer* timer) const;
    void connectEffectManager();
    void addEffectPoint(EffectGroup* group);
    void updateEffectPointPos(TimePointItem* point);
    void spreadEffectPoints(int clip);
    void removeEffectPoint(EffectGroup* group);
    int effectPointIndex(const EffectGroup* group) const;
    void onEffectGroupReferenceChanged(EffectGroup* group);
    void onEffectGroupIndexesChanged(const QList<EffectGroup*>& groups);

    const TimeCalculator& m_calculator;
    const QList<MediaEditViewItem*>& m_items;
    QPointer<Page> m_page;
    QList<TimePointItem*> m_timerPoints;
    QList<TimePointItem*> m_effectPoints;
    QList<QMetaObject::Connection> m_timerConnections;
    QList<QMetaObject::Connection> m_effectConnections;
};
