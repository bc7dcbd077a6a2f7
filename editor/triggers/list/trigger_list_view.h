#pragma once

#include "editor/document/id.h"

#include <QFrame>
#include <QList>
#include <QUndoCommand>

class Element;
class Layer;
class Page;

class QVBoxLayout;
class TriggerListViewHeaderBar;
class TriggerListViewItem;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// The card of one page, layer or element in the trigger list: a header and a row per trigger of the object, in the
/// order of its list. The panel forwards the trigger manager's announcements to it by trigger id; the card deletes,
/// copies and pastes triggers through undo commands, which it yields with those of its rows. It never changes its
/// object, which it borrows and hands on in its signals, and reads the page through const.
class TriggerListView : public QFrame
{
    Q_OBJECT

public:
    TriggerListView(Page* page, QWidget* parent);
    TriggerListView(Layer* layer, QWidget* parent);
    TriggerListView(Element* element, QWidget* parent);

    ztc::Object* object() const { return m_object; }
    /// The layer of a layer's card, null for the others.
    const Layer* layer() const { return m_layer; }
    TriggerListViewHeaderBar* headerBar() const { return m_header; }
    const QList<TriggerListViewItem*>& items() const { return m_items; }
    TriggerListViewItem* itemById(Id triggerId) const;
    int indexById(Id triggerId) const;

    /// A negative index appends.
    void insertTrigger(int index, ztc::Trigger* trigger);
    void removeTrigger(Id triggerId);
    void updateTrigger(Id triggerId);
    void insertCase(Id triggerId, int caseIndex, ztc::TriggerCase* triggerCase);
    void removeCase(Id triggerId, int caseIndex);
    /// The rows of the trigger's cases read them again, once a case or an action has gone.
    void refreshCases(Id triggerId);
    void updateCaseName(Id triggerId, int caseIndex, const QString& name);
    void insertTriggerAction(Id triggerId, int caseIndex, int actionIndex, ztc::TriggerAction* action);
    void removeTriggerAction(Id triggerId, int caseIndex, int actionIndex);
    void updateTriggerActionData(Id triggerId, int caseIndex, int actionIndex);
    void updateCasesExpressions();
    void setCurrent(ztc::Object* object, Id triggerId, int caseIndex, int actionIndex);

    void copy();
    /// Appends the clipboard's triggers when the object can fire their events.
    bool paste();
    /// Asks first, then deletes every trigger of the object.
    void del();
    void resizeToContent();

signals:
    void addRequested(ztc::Object* obj);
    void editRequested(ztc::Object* obj, ztc::Trigger* trigger, int case_index, int action_index);
    void pressed();
    void resized();
    void undoCommandYielded(QUndoCommand* command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TriggerListView(const Page* page, ztc::Object* object, TriggerListViewHeaderBar* header, QWidget* parent);
    void fill();
    TriggerListViewItem* addItem(int index, ztc::Trigger* trigger);
    void onDelTriggerRequested(Id triggerId);
    void showContextMenu(const QPoint& pos);

    const Page* m_page;
    ztc::Object* m_object;
    const Layer* m_layer = nullptr;
    QList<TriggerListViewItem*> m_items;
    TriggerListViewHeaderBar* m_header;
    QVBoxLayout* m_rows;
};
