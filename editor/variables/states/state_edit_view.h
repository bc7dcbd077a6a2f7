#pragma once

#include "editor/document/id.h"

#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

class Element;
class ElementItem;
class EmptyNote;
class Layer;
class Page;
class PageEdit;
class QHBoxLayout;
class QScrollArea;
class QTimer;
class QUndoCommand;
class State;
class StateItem;
class StateToolBar;
class StateWidget;
class Story;

/// The strip below the canvas that shows the states of the one state-capable element selected on the current
/// layer, one thumbnail each, with the tool bar that edits them. Hovering a thumbnail previews its state, a double
/// click starts editing it. Every change is a state command that has made its change already and leaves through
/// undoCommandYielded() for the host to push. Story, page and layer are followed weakly.
class StateEditView : public QFrame
{
    Q_OBJECT

public:
    /// The snapshot of the edited state is refreshed this often while something in it changed.
    static constexpr int kSnapshotIntervalMs = 500;

    StateEditView(PageEdit* pageEdit, QWidget* parent);
    ~StateEditView() override;

    void setStory(Story* story);
    /// Only a page of the story is shown.
    void setPage(Page* page);

    StateToolBar* toolBar() const { return m_toolBar; }
    Element* element() const { return m_element; }
    QList<StateWidget*> stateWidgets() const;
    StateWidget* stateWidget(int stateId) const;
    StateWidget* stateWidgetAt(int index) const;
    int indexOfStateWidget(StateWidget* widget) const;
    StateWidget* invalidStateWidget() const;
    bool isSnapshotTimerActive() const;

    void doUpdate(ElementItem* item);
    void removeWidgets();
    void addStateWidget(StateItem* stateItem);
    void removeStateWidget(State* state);
    void clearInvalidStateWidget();
    void setSelectedStateWidget(int stateId);
    void addState(const QString& name, bool copy);
    void setEditState(State* from, State* to);
    void endStateEidt();
    void startSnapshotTimer();
    void stopSnapshotTimer();
    void updateElementItemGrab(ElementItem* item);

signals:
    void undoCommandYielded(QUndoCommand* command);

private:
    void onAdd(const QString& name);
    void onCopy(const QString& name);
    void onDel();
    void onEdit();
    void onComplete();
    void onReset();
    void onAshingOtherElements(bool checked);
    void onChangeDefaultState(const QString& name);

    void onCurrentLayerChanged(Layer* current, Layer* previous);
    void onElementsSelected();
    void onStateItemAdded(StateItem* item);
    void onStateItemRemove(StateItem* item);
    void onStateElementItemAdded(ElementItem* item);
    void onStateElementItemRemove(ElementItem* item);
    void onElementChanged(Element* element, int kind, int subKind, const QVariant& value, void* sender);
    void onCurrentEditStateChanged(State* state);
    void onStateEditBegin(State* state);
    void onStateEditEnd(State* state);

    void onStateWidgetPress();
    void onStateWidgetEnter();
    void onStateWidgetLeave();
    void onStateWidgetDoubleClick();
    void onSnapshotTimer();

    bool isEditingState() const;
    /// Whether the item shows a state of the strip's element.
    bool isOwnItem(const StateItem* item) const;
    void yield(QUndoCommand* command);
    StateWidget* senderWidget() const;
    /// The thumbnails take their room while the page holds an element with states, whatever is selected, so that a
    /// click on the canvas never changes the canvas's size under the pointer; a page without states leaves the strip
    /// its tool bar alone. The room follows states and elements that come and go once their change is done.
    void showStripWhileThePageHasStates();
    /// What the thumbnails' room says while it holds none: why, for the element chosen (null for none or several);
    /// `shown` when the strip shows that element.
    static QString hintFor(const Element* chosen, bool shown);
    void scheduleStripRoom();
    bool pageHasStates() const;
    void connectPage();

    QPointer<Story> m_story;
    QPointer<Page> m_page;
    QPointer<Layer> m_layer;
    Element* m_element = nullptr;
    PageEdit* m_pageEdit;
    StateToolBar* m_toolBar;
    QScrollArea* m_area;
    EmptyNote* m_hint;
    QString m_hintText;
    QHBoxLayout* m_strip;
    StateWidget* m_selected = nullptr;
    QTimer* m_timer = nullptr;
    /// The states whose elements changed since their last snapshot, taken at the next tick.
    QSet<Id> m_staleStates;
    QList<QMetaObject::Connection> m_pageConnections;
    bool m_roomScheduled = false;
    QList<QMetaObject::Connection> m_layerConnections;
};
