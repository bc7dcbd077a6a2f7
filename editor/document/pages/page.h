#pragma once

#include "editor/document/id.h"
#include "editor/document/read_only_list.h"
#include "editor/services/text_paste_option.h"
#include "model/page.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSet>

#include <memory>
#include <utility>

class Courseware;
class EffectManager;
class Element;
class Layer;
class MediaResourceManager;
class PageSelectionModel;
class State;
class StateManager;
class TimerManager;
class TriggerManager;

namespace ztc {
class ElementFactoryManager;
class ElementVideo;
} // namespace ztc

/// The flags of a model page whose change Page::propertyChanged() announces.
enum class PageProperty {
    ProhibitSkipPage = 77,
    HidePlayControls = 78,
    PipEnabled = 79,
    PageBackwardEnabled = 80,
    PageForwardEnabled = 81,
    SeekEnabled = 82,
    PlayPauseEnabled = 83,
    RecordLeavingStateEnabled = 84,
};
Q_DECLARE_METATYPE(PageProperty)

/// A page of a story or of a dynamic panel, with its layers and managers. The PageManager makes pages, and they live
/// as long as someone else holds a SharedPage. Times are milliseconds.
class Page : public QObject
{
    Q_OBJECT

public:
    static inline const QColor kDefaultBackgroundColor{Qt::white};

    Page(const ztc::PagePtr& model, Courseware* courseware, ztc::ElementFactoryManager& factories, bool isStoryPage);
    ~Page() override;

    ztc::Page* model() { return m_model.Get(); }
    const ztc::Page* model() const { return m_model.Get(); }
    /// The handle that a story's or a panel's model keeps of the page's model.
    const ztc::PagePtr& sharedModel() { return m_model; }
    Courseware* courseware() { return m_courseware; }
    const Courseware* courseware() const { return m_courseware; }
    ztc::ElementFactoryManager& elementFactoryManager() const { return m_factories; }

    MediaResourceManager* primaryMedia() { return m_primaryMedia; }
    const MediaResourceManager* primaryMedia() const { return m_primaryMedia; }
    TimerManager* timerManager() { return m_timerManager; }
    const TimerManager* timerManager() const { return m_timerManager; }
    PageSelectionModel* selectionModel() const { return m_selectionModel; }
    StateManager* stateManager() { return m_stateManager; }
    const StateManager* stateManager() const { return m_stateManager; }
    /// These two are null while the page wraps its stored layers.
    TriggerManager* triggerManager() { return m_triggerManager; }
    const TriggerManager* triggerManager() const { return m_triggerManager; }
    EffectManager* effectManager() { return m_effectManager; }
    const EffectManager* effectManager() const { return m_effectManager; }

    // Properties. Of the setters, only setBackgroundColor() marks the page modified.

    Id id() const { return m_model->GetId(); }
    /// False for the page of a dynamic panel.
    bool isStoryPage() const { return m_isStoryPage; }
    QString title() const { return QString::fromStdString(m_model->GetName()); }
    void setTitle(const QString& title);

    qint64 startTime() const { return m_model->GetStartTime(); }
    qint64 endTime() const { return m_model->GetEndTime(); }
    /// Moves the page on the story's timeline, keeping its length.
    void moveStartTime(qint64 time);
    /// The length of the primary media.
    qint64 duration() const { return m_model->GetMediaResources().GetDuration(); }
    bool isPrimaryMediaVideo(qint64 time) const;

    QSize contentSize() const { return {m_model->GetWidth(), m_model->GetHeight()}; }
    /// A story page takes the courseware's size, and a panel page the extent of its elements.
    void updateContentSize();
    /// The size that updateContentSize() would store.
    QSize measuredContentSize() const;

    QColor backgroundColor() const;
    /// Also removes the background picture and the snapshot.
    void setBackgroundColor(const QColor& color);
    /// The local file of the background picture; null without one.
    QString backgroundUrl() const;
    /// Takes the path of a file in the resource store. Also removes the snapshot.
    void setBackgroundUrl(const QString& url);

    QString snapshotResId() const;
    void setSnapshotResId(const QString& id);
    QString snapshotFileName() const;
    /// The page's thumbnail, read from its file at each call: null without one. The page keeps no decoded copy.
    QPixmap snapshot() const;

    void setProhibitSkipPage(bool prohibit);
    void setRecordLeavingStateEnabled(bool enabled);

    /// The mark in the page list.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setEffectTipsVisible(bool visible) { emit effectLabelVisibleChanged(visible, QPrivateSignal()); }

    QString resourceLocalFileName(const QString& id) const;
    QString resourceLocalFileName(const QString& id, const QString& suffix) const;
    QSet<QString> usedResourceList() const;

    // Saving

    /// Also true when the primary media or an element is modified.
    bool isModified() const;
    bool isTextModified() const;
    /// Setting tells the courseware; clearing reaches the primary media and all elements.
    void setModified(bool modified);
    bool isReady() const;
    void beginToSave();

    // Layers

    /// In the order of their addition, which is not the stacking order. The first is the base layer.
    const QList<Layer*>& layers() { return m_layers; }
    ReadOnlyList<Layer> layers() const { return ReadOnlyList<Layer>(m_layers); }
    int layerCount() const { return m_layers.size(); }
    Layer* layerAt(int index) { return m_layers.value(index); }
    const Layer* layerAt(int index) const { return m_layers.value(index); }
    Layer* baseLayer() { return layerAt(0); }
    const Layer* baseLayer() const { return layerAt(0); }
    const Layer* layerById(Id id) const;
    Layer* layerById(Id id) { return const_cast<Layer*>(std::as_const(*this).layerById(id)); }
    const Layer* layerByZValue(int zValue) const;
    Layer* layerByZValue(int zValue) { return const_cast<Layer*>(std::as_const(*this).layerByZValue(zValue)); }
    /// The layer stored under that name or read so by the user (Layer::displayName()): two layers never read alike.
    const Layer* layerByName(const QString& name) const;
    Layer* layerByName(const QString& name) { return const_cast<Layer*>(std::as_const(*this).layerByName(name)); }
    const Layer* layerByElementId(Id elementId) const;
    Layer* layerByElementId(Id elementId)
    {
        return const_cast<Layer*>(std::as_const(*this).layerByElementId(elementId));
    }

    /// Adds an empty layer directly above the layer `belowId`, or with the z value 0 when there is none.
    Layer* newLayer(Id belowId);
    /// Adds a pasted or restored layer; with `rename` it gets a free colour and name. Null when its id is taken.
    Layer* addLayer(std::unique_ptr<ztc::Layer> model, bool rename);
    /// Does nothing at all when the base layer is among them.
    void remveLayersByIds(const QList<Id>& ids);
    QString autoLayerName(bool isBaseLayer) const;
    QString autoCopyName(const QString& name) const;

    // Stacking. The base layer stays lowest.

    bool zCanMoveUp(const QList<Layer*>& layers) const;
    bool zCanMoveDown(const QList<Layer*>& layers) const;
    bool zCanMoveToTop(const QList<Layer*>& layers) const;
    bool zCanMoveToBottom(const QList<Layer*>& layers) const;
    void zMoveUp(const QList<Layer*>& layers);
    void zMoveDown(const QList<Layer*>& layers);
    void zMoveToTop(const QList<Layer*>& layers);
    void zMoveToBottom(const QList<Layer*>& layers);
    /// Places `layer` directly above `target`.
    void zMoveTo(Layer* layer, const Layer* target);
    /// By layer id.
    QHash<Id, int> layersZValues() const;
    void setLayersZValues(const QHash<Id, int>& values);

    // Elements

    /// With `deep`, the members of groups are searched too.
    const Element* elementById(Id id, bool deep = true) const;
    Element* elementById(Id id, bool deep = true)
    {
        return const_cast<Element*>(std::as_const(*this).elementById(id, deep));
    }
    /// Whether a top-level element has that model type.
    bool containsElement(const QString& type) const;
    bool containsWidgetElement() const;
    bool containsHiddenElement() const;
    /// The pages of the page's dynamic panels.
    QList<const Page*> relatedPages() const;
    QList<Page*> relatedPages() { return writableParts(std::as_const(*this).relatedPages()); }
    /// See Layer::enumElementsByType().
    void enumElementsByType(QList<const Element*>& out, const QString& type) const;
    void enumElementsByType(QList<Element*>& out, const QString& type)
    {
        QList<const Element*> found;
        std::as_const(*this).enumElementsByType(found, type);
        out.append(writableParts(found));
    }

    /// Whether a layer has a drag-and-drop exercise.
    bool containsExercise() const;
    bool containsExerciseElement() const { return containsExercise(); }
    QSet<Id> exerciseElements() const;
    bool isExerciseElement(const Element* element) const;

    bool isEditState() const { return currentEditState() != nullptr; }
    /// The element state that is being edited, or null.
    const State* currentEditState() const;
    State* currentEditState() { return const_cast<State*>(std::as_const(*this).currentEditState()); }
    void endEditState();
    /// Whether some element shows a state other than the one the learner sees first, as while a state is previewed
    /// under the pointer or edited.
    bool showsOtherThanFirstStates() const;

    /// Replaces the auto-play flag that older documents have on videos by a timed trigger of the page.
    void resetAutoPlayVideoToTrigger();
    void addTriggerFromVideoAutoPlay(ztc::ElementVideo* video);

    /// For the command that writes the model's flags.
    void announcePropertyChanged(PageProperty change) { emit propertyChanged(change, QPrivateSignal()); }
    /// For the command that pastes text, so that the canvas formats the new element.
    void announcePasteText(int elementId, TextPasteOption option, bool cover)
    {
        emit pasteText(elementId, option, cover, QPrivateSignal());
    }

signals:
    void titleChanged(const QString& title, QPrivateSignal);
    void snapshotChanged(const QPixmap& snapshot, QPrivateSignal);
    void backgroundColorChanged(const QColor& color, QPrivateSignal);
    void backgroundUrlChanged(const QString& url, QPrivateSignal);
    /// Also on announcePropertyChanged().
    void propertyChanged(PageProperty change, QPrivateSignal);
    void startTimeChanged(qint64 startTime, QPrivateSignal);
    void durationChanged(qint64 duration, QPrivateSignal);
    void layerAdded(Layer* layer, QPrivateSignal);
    void layersAboutToBeRemoved(const QList<Id>& ids, QPrivateSignal);
    void layersZValuesChanged(QPrivateSignal);
    void aboutToBeDestroyed(Page* page, QPrivateSignal);
    void updateDragDropExerciseTip(int state, QPrivateSignal);
    /// On announcePasteText().
    void pasteText(int elementId, TextPasteOption option, bool cover, QPrivateSignal);
    void selectedStateChanged(bool selected, QPrivateSignal);
    void effectLabelVisibleChanged(bool visible, QPrivateSignal);

private:
    void dropTimersWithoutMedia();
    void wrapStoredLayer(ztc::Layer* model);
    void appendLayer(Layer* layer);
    void followSelection(Layer* layer);
    /// Tells the courseware of every change of what the page's picture shows (Courseware::pageContentChanged()).
    void relayContentChanges();
    void relayContentChanges(Layer* layer);
    QString freeLayerName(const QString& prefix) const;
    void makeScaledBackground();
    /// The thumbnail goes with a new look of the page: told to the courseware, so that a thumbnail of the page as it
    /// was can be given back when it looks so again, and not to the views, which show it until the page is pictured
    /// anew.
    void dropSnapshotForNewLook();
    void onLayerSelectionChanged(const Layer* layer);
    void onMediaDurationChanged(qint64 duration);

    ztc::ElementFactoryManager& m_factories;
    Courseware* m_courseware;
    ztc::PagePtr m_model;
    bool m_isStoryPage;
    bool m_modified = false;
    bool m_selected = false;
    QList<Layer*> m_layers;
    MediaResourceManager* m_primaryMedia = nullptr;
    TimerManager* m_timerManager = nullptr;
    PageSelectionModel* m_selectionModel = nullptr;
    StateManager* m_stateManager = nullptr;
    TriggerManager* m_triggerManager = nullptr;
    EffectManager* m_effectManager = nullptr;
};

/// A handle that keeps a page alive; see PageManager.
using SharedPage = ztc::SharedPtr<Page>;
