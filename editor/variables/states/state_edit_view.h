#pragma once

#include "editor/document/id.h"

#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

class Element;
class ElementItem;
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
/// click starts editing it. While it shows no thumbnail the strip is its tool bar alone. Every change is a state
/// command that has made its change already and leaves through undoCommandYielded() for the host to push. Story, page
/// and layer are followed weakly.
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
    const Element* element() const { return m_element; }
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
    /// Whether the thumbnails have their room below the tool bar.
    bool hasThumbnailRoom() const;
    /// The part of the strip's height, in pixels, that lies over the canvas's lower edge rather than taking the
    /// canvas's room: the thumbnails' row while it shows the states of the element chosen and no state is edited, so
    /// that choosing an element leaves the page its zoom and its place under the pointer. The row takes its room,
    /// and the page is fitted above it, while a state is edited, and where it would hide the element chosen. The
    /// host's layout reads it; a change of it is announced as a change of the strip's geometry.
    int heightOverCanvas() const;
    /// Whether the thumbnails are drawn small, as they are where large ones would cost the canvas above too much of
    /// the height that the two share. The style sheet reads it as the property "smallThumbnails".
    bool hasSmallThumbnails() const;

signals:
    void undoCommandYielded(QUndoCommand* command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    /// Ends the preview of a thumbnail, if one is shown: its element shows its default state again and the thumbnail
    /// is no longer marked entered. Called before that thumbnail goes or the strip's element changes, since the leave
    /// that a thumbnail hidden under the pointer gets comes too late to reach the element it previewed.
    void endPreview();

    bool isEditingState() const;
    /// Whether the item shows a state of the strip's element.
    bool isOwnItem(const StateItem* item) const;
    void yield(QUndoCommand* command);
    StateWidget* senderWidget() const;
    /// The thumbnail's state on the strip's element, writable, for the state commands and for the state that the
    /// element shows; null for none.
    State* stateToEdit(const StateWidget* widget);
    /// The thumbnails take their room while there are some, or a state is edited, and only then, so that the canvas
    /// has one size in every lesson while the strip shows nothing; in a lesson that holds an element with states the
    /// tool bar says why no thumbnail stands. A room that comes or goes with a press on the canvas does so once the
    /// button is released, so that the canvas keeps its size under a drag that the press begins. The hint follows
    /// states, elements and pages that come and go once their change is done.
    void showThumbnailRoom();
    /// What the tool bar says while the strip shows no thumbnail: why, for the element chosen (null for none or
    /// several); `shown` when the strip shows that element.
    static QString hintFor(const Element* chosen, bool shown);
    void scheduleStripRoom();
    /// The height that the thumbnails' row takes with the gap above it.
    int rowRoom() const;
    /// Whether the row, lying over the canvas as it is now, covers some of the element chosen.
    bool rowHidesElement() const;
    void scheduleThumbnailFit();
    void setSmallThumbnails(bool small);
    /// Whether an element of any page of the lesson has states.
    bool lessonHasStates() const;
    void connectPage();

    QPointer<Story> m_story;
    QPointer<Page> m_page;
    QPointer<Layer> m_layer;
    Element* m_element = nullptr;
    PageEdit* m_pageEdit;
    StateToolBar* m_toolBar;
    QScrollArea* m_area;
    QString m_hintText;
    /// A mouse button is held on the canvas.
    bool m_canvasPressed = false;
    QHBoxLayout* m_strip;
    StateWidget* m_selected = nullptr;
    /// The thumbnail whose state the element shows while the pointer rests on it; null while none is previewed.
    StateWidget* m_previewed = nullptr;
    QTimer* m_timer = nullptr;
    /// The states whose elements changed since their last snapshot, taken at the next tick.
    QSet<Id> m_staleStates;
    QList<QMetaObject::Connection> m_storyConnections;
    QList<QMetaObject::Connection> m_pageConnections;
    bool m_roomScheduled = false;
    /// heightOverCanvas() as last announced.
    int m_heightOverCanvas = 0;
    /// The row shows the thumbnails of an element that it would hide, lying over the canvas: it takes its room.
    bool m_rowTakesRoom = false;
    bool m_fitScheduled = false;
    QList<QMetaObject::Connection> m_layerConnections;
};
