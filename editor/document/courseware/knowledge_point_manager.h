#pragma once

#include "editor/document/id.h"
#include "model/knowledge_point_list.h"

#include <QList>
#include <QObject>

/// Edits a courseware's knowledge points, which are in order of time within each page. Times are milliseconds from
/// the start of the page. Marking the courseware modified is left to the caller.
class KnowledgePointManager : public QObject
{
    Q_OBJECT

public:
    explicit KnowledgePointManager(ztc::KnowledgePointList& model, QObject* parent = nullptr);

    ztc::KnowledgePointList* model() const { return &m_model; }

    int count() const { return m_model.GetCount(); }
    ztc::KnowledgePoint* at(int index) const { return m_model.GetAt(index); }
    /// Whether a point of that page is at most `tolerance` away from `time`.
    bool containsPoint(Id pageId, qint64 time, int tolerance) const;

    /// Does nothing when the page has a point at that very time.
    void insert(Id pageId, const QString& name, qint64 time);
    /// Puts a copy of `point` at `index` of the list as it is, as undo gives a point back.
    void insertAt(int index, const ztc::KnowledgePoint& point);
    void removeAt(int index);
    /// Returns the removed points, the last first.
    QList<ztc::KnowledgePoint> removeByPageId(Id pageId);
    void clear();

signals:
    /// `index` is -1 for a point that was appended.
    void knowledgePointInserted(int index, ztc::KnowledgePoint* point, QPrivateSignal);
    void knowledgePointAboutToBeRemoved(int index, QPrivateSignal);
    void modelAboutToBeReset(QPrivateSignal);
    void modelReset(QPrivateSignal);

private:
    ztc::KnowledgePointList& m_model;
};
