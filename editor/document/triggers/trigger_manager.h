#pragma once

#include "editor/document/id.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class Element;
class Layer;
class Page;

namespace ztc {
class Object;
class Trigger;
struct TriggerAction;
class TriggerCase;
} // namespace ztc

/// The one door through which the triggers of a page change: it indexes the triggers of the page, its layers, their
/// elements and those elements' direct members (not a summary control's), applies insertions, removals and renames,
/// and announces each. It follows the page's layers and elements. The page is its parent; it owns nothing.
class TriggerManager : public QObject
{
    Q_OBJECT

public:
    using Entry = QPair<ztc::Object*, ztc::Trigger*>;

    TriggerManager(Page* page, QObject* parent);

    /// Stores a copy at `index`; nothing when the object lists the id.
    void insertTrigger(ztc::Object* obj, int index, const ztc::Trigger& trigger);
    /// Deletes the trigger. The id leaves the index even when the object does not list it.
    void removeTrigger(ztc::Object* obj, Id id);
    /// Stores a copy; a negative position puts it first, one past the end appends it.
    void insertCase(Id triggerId, int caseIndex, const ztc::TriggerCase& triggerCase);
    void removeCase(Id triggerId, int caseIndex);
    /// Takes the action when it can insert it, and deletes it otherwise.
    void insertAction(Id triggerId, int caseIndex, int actionIndex, ztc::TriggerAction* action);
    void removeAction(Id triggerId, int caseIndex, int actionIndex);
    void setCaseName(Id triggerId, int caseIndex, const QString& name);
    void addTriggers(ztc::Object* obj);
    void removeTriggers(ztc::Object* obj);
    /// The live trigger with its owner, or two nulls.
    Entry triggerById(Id id) const { return m_index.value(id, Entry(nullptr, nullptr)); }
    /// For whoever changed what the page's guards and action targets read as outside the manager (a command, a view
    /// that holds the page through const): tells the views, as casesExpressionsChanged(). A notice, no change.
    void announceCasesExpressionsChanged() const { emit casesExpressionsChanged(QPrivateSignal()); }
    /// For the command that rewrites a trigger in place: triggerChanged().
    void announceTriggerChanged(ztc::Object* obj, Id id) { emit triggerChanged(obj, id, QPrivateSignal()); }

signals:
    void triggerInserted(ztc::Object* obj, int index, ztc::Trigger* trigger, QPrivateSignal);
    /// On announceTriggerChanged().
    void triggerChanged(ztc::Object* obj, Id id, QPrivateSignal);
    void triggerAboutToBeRemoved(ztc::Object* obj, Id id, QPrivateSignal);
    void triggersAdded(ztc::Object* obj, QPrivateSignal);
    void triggersAboutToBeRemoved(ztc::Object* obj, QPrivateSignal);
    void caseInserted(ztc::Object* obj, int trigger_id, int case_index, ztc::TriggerCase* tc, QPrivateSignal);
    void caseAboutToBeRemoved(ztc::Object* obj, int trigger_id, int case_index, QPrivateSignal);
    /// Once the case is gone: what the other cases show may follow from it.
    void caseRemoved(ztc::Object* obj, int trigger_id, int case_index, QPrivateSignal);
    void actionInserted(ztc::Object* obj, int trigger_id, int case_index, int action_index, ztc::TriggerAction* action,
                        QPrivateSignal);
    void actionAboutToBeRemoved(ztc::Object* obj, int trigger_id, int case_index, int action_index, QPrivateSignal);
    /// Once the action is gone: the case's marks follow from the actions that it keeps.
    void actionRemoved(ztc::Object* obj, int trigger_id, int case_index, int action_index, QPrivateSignal);
    void caseNameChanged(ztc::Object* obj, int trigger_id, int case_index, const QString& name, QPrivateSignal);
    /// For the trigger list; nothing here emits it.
    void actionChanged(ztc::Object* obj, int trigger_id, int case_index, int action_index, QPrivateSignal);
    /// Emitted by those who change what guards and action targets read as, also by a view that holds the page through
    /// const: it is a notice, no change.
    void casesExpressionsChanged(QPrivateSignal) const;

private:
    void onLayerAdded(Layer* layer);
    void onLayerAboutToBeRemoved(const QList<Id>& ids);
    void onElementAdded(Element* element);
    void onElementAboutToBeRemoved(Element* element);
    ztc::TriggerCase* caseOf(Id triggerId, int caseIndex, ztc::Object** owner) const;

    Page* m_page;
    QHash<Id, Entry> m_index;
};
