/*
 * Applies edits to a knowledge point list held by reference and announces them by signal.
 * Insertions are announced once the list has changed, removals beforehand, and a clear both before
 * and after. The list has to outlive the manager.
 */
#include "editor/document/courseware/knowledge_point_manager.h"

#include <algorithm>

KnowledgePointManager::KnowledgePointManager(ztc::KnowledgePointList& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{}

bool KnowledgePointManager::containsPoint(Id pageId, qint64 time, int tolerance) const
{
    return m_model.Contains(pageId, time, tolerance);
}

void KnowledgePointManager::insert(Id pageId, const QString& name, qint64 time)
{
    if (m_model.IndexOf(pageId, time) >= 0)
        return;
    const int index = m_model.GetLowerIndex(pageId, time);
    emit knowledgePointInserted(index, m_model.Insert(index, pageId, name.toStdString(), time), QPrivateSignal());
}

void KnowledgePointManager::insertAt(int index, const ztc::KnowledgePoint& point)
{
    // In a list of three points, 9 becomes 3, the end, and -1 becomes 0.
    const int at = std::clamp(index, 0, count());
    emit knowledgePointInserted(at, m_model.Insert(at, point.pageId, point.name, point.time), QPrivateSignal());
}

void KnowledgePointManager::removeAt(int index)
{
    if (!at(index))
        return;
    // Sent first, so that listeners can still read the point at this index.
    emit knowledgePointAboutToBeRemoved(index, QPrivateSignal());
    m_model.RemoveAt(index);
}

QList<ztc::KnowledgePoint> KnowledgePointManager::removeByPageId(Id pageId)
{
    QList<ztc::KnowledgePoint> removed;
    // Runs from the back, so that a removal does not shift the indexes still to come.
    for (int index = count() - 1; index >= 0; --index) {
        if (const ztc::KnowledgePoint* point = at(index); point && point->pageId == pageId) {
            // Copied before removeAt() takes the point out of the list.
            removed.append(*point);
            removeAt(index);
        }
    }
    return removed;
}

void KnowledgePointManager::clear()
{
    emit modelAboutToBeReset(QPrivateSignal());
    m_model.Clear();
    emit modelReset(QPrivateSignal());
}
