#pragma once

#include "editor/document/id.h"
#include "editor/properties/settings_list_page.h"

#include <QList>
#include <QPointer>

#include <functional>

class Element;
class EmptyNote;
class Layer;
class Page;
class QFrame;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TriggerEditDialog;
class TriggerListView;

namespace ztc {
class Object;
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// The Trigger tab of the settings panel: a card per page, layer or element whose triggers matter for the selection,
/// kept in step with the page's trigger manager and current trigger. New and edited triggers come from the trigger
/// dialog and leave as undo commands, like every command of the cards. GUI thread only.
class TriggerListWidget : public SettingsListPage
{
    Q_OBJECT

public:
    explicit TriggerListWidget(QWidget* parent = nullptr);

    /// Makes the settings panel build this page for its Trigger tab.
    static void registerPage();

    void setLayer(Layer* layer) override;
    void setElements(const QList<Element*>& elements) override;

    const QList<TriggerListView*>& views() const { return m_views; }
    TriggerListView* viewByTarget(const ztc::Object* object) const;
    int viewIndexByTarget(const ztc::Object* object) const;

    /// Rebuilds the set of cards for the layer and the selection.
    void renewViews();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPage(Page* page);
    void disconnectPage(Page* page);
    void updateUiStatus();

    TriggerListView* addPageTriggerListView(Page* page);
    TriggerListView* addLayerTriggerListView(Layer* layer);
    TriggerListView* addElementTriggerListView(Element* element);
    /// Appends a new card, or moves the existing one to the end.
    TriggerListView* appendView(ztc::Object* object, const std::function<TriggerListView*()>& make);
    void placeView(int index, TriggerListView* view);
    void removeTriggerListView(TriggerListView* view);
    void removeViewsExcept(const QList<const ztc::Object*>& kept);
    void removeAllViews();
    void connectViewSignals(TriggerListView* view);
    void scheduleResize();
    void resizeViewToContent();
    /// The separator stands over the cards; without a card, the note says how to add a trigger.
    void updateEmptyState();

    void onTriggerInserted(ztc::Object* obj, int index, ztc::Trigger* trigger);
    void onTriggerChanged(ztc::Object* obj, Id id);
    void onTriggerAboutToBeRemoved(ztc::Object* obj, Id id);
    void onTriggersAdded(ztc::Object* obj);
    void onTriggersAboutToBeRemoved(ztc::Object* obj);
    void onCasesExpressionsChanged();
    void onCurrentChanged(ztc::Object* obj, Id triggerId, int caseIndex, int actionIndex);
    void onViewPressed(TriggerListView* view);

    void onAddTriggerClicked();
    void onAddTriggerRequested(ztc::Object* obj);
    void onEditTriggerRequested(ztc::Object* obj, ztc::Trigger* trigger, int caseIndex, int actionIndex);
    /// Runs the dialog for a new trigger and yields the command that adds what it made.
    void runNewTriggerDialog(TriggerEditDialog& dialog);
    void addNewTrigger(const ztc::Trigger& trigger);
    void changeTrigger(ztc::Object* obj, const ztc::Trigger& oldTrigger, const ztc::Trigger& newTrigger);
    /// The layer whose card shows `object`, or the current layer for the page's card.
    const Layer* contextLayer(const ztc::Object* object) const;
    const Layer* layerOfObject(const ztc::Object* object) const;

    /// The card of a layer other than the base layer.
    TriggerListView* viewOfLayerObject(const ztc::Object* object);

    QPointer<Page> m_page;
    QPointer<Layer> m_layer;
    QList<Element*> m_elements;
    QList<TriggerListView*> m_views;
    bool m_resizePending = false;

    QPushButton* m_add;
    QFrame* m_separator;
    QScrollArea* m_scrollArea;
    QFrame* m_viewPanel;
    QVBoxLayout* m_viewsLayout;
    EmptyNote* m_emptyNote;
};
