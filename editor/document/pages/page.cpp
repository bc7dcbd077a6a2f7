/*
 * Wraps a stored model page in live objects: one Layer for each model layer, plus managers for
 * media, timers, states, triggers and effects. Most setters write to the model first and then emit
 * a signal, while changes that affect the page's picture are also relayed to the courseware, which
 * keeps thumbnails up to date. m_layers runs parallel to the model's layer list, so adding or
 * removing a layer has to touch both, with the wrapper living no longer than its model. Before a
 * save, beginToSave() fills in derived data such as the scaled background and the content size;
 * setModified(false) clears the flags of the page and its parts.
 */
#include "editor/document/pages/page.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/layer_util.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/services/util/files.h"
#include "editor/services/util/images.h"
#include "model/elements/element_video.h"
#include "model/layer.h"
#include "model/resource_id_set.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_condition.h"

#include <QDebug>
#include <QFile>
#include <QMetaMethod>

#include <algorithm>

namespace {

constexpr char kVideoType[] = "video";

} // namespace

// The order of the body matters. Media and timers must exist before dropTimersWithoutMedia()
// compares them, and relayContentChanges() connects to the state and effect managers, so it has to
// follow both. Layers are wrapped before the trigger and effect managers are made, so code reached
// from the Layer constructor can't count on those two.
Page::Page(const ztc::PagePtr& model, Courseware* courseware, ztc::ElementFactoryManager& factories, bool isStoryPage)
    : m_factories(factories)
    , m_courseware(courseware)
    , m_model(model)
    , m_isStoryPage(isStoryPage)
{
    m_primaryMedia = new MediaResourceManager(m_model->GetMediaResources(), this);
    m_timerManager = new TimerManager(m_model->GetTimers(), this);
    m_selectionModel = new PageSelectionModel(this);
    m_stateManager = new StateManager(this, this);
    dropTimersWithoutMedia();
    for (ztc::Layer* layer : m_model->GetLayers())
        wrapStoredLayer(layer);
    m_triggerManager = new TriggerManager(this, this);
    m_effectManager = new EffectManager(this);
    relayContentChanges();
    // Runs on each opening, but a converted video has its flag cleared, so a second run adds no
    // second trigger for it.
    resetAutoPlayVideoToTrigger();
    // With no stored layers baseLayer() is null, and the page starts without a current layer until
    // newLayer() adds the first one.
    m_selectionModel->setCurrentLayer(baseLayer());
    connect(m_primaryMedia, &MediaResourceManager::durationChanged, this, &Page::onMediaDurationChanged);
    // The slices keep a flag of their own, which the courseware must hear of.
    connect(m_primaryMedia, &MediaResourceManager::modifiedSet, this,
            [this] { m_courseware->changeModified(true, this); });
}

// The parts are deleted by hand because QObject would delete children only after Page's own
// members, m_model among them, are gone. The signal comes first, while listeners can still use the
// whole page. Layers go before the managers.
Page::~Page()
{
    emit aboutToBeDestroyed(this, QPrivateSignal());
    qDeleteAll(m_layers);
    m_layers.clear();
    delete m_effectManager;
    delete m_triggerManager;
    delete m_timerManager;
    delete m_stateManager;
    // currentEditState() and endEditState() test this pointer, so a call that arrives during the
    // rest of the destruction finds no state manager instead of a deleted one.
    m_stateManager = nullptr;
    delete m_primaryMedia;
}

void Page::dropTimersWithoutMedia()
{
    const int before = m_timerManager->count();
    // The argument is the index of the last slice: with 3 slices it is 2, and with none it is -1.
    m_timerManager->removeInvalidTimers(m_primaryMedia->count() - 1);
    if (m_timerManager->count() != before)
        qDebug() << "Page:" << id() << "drops" << before - m_timerManager->count() << "timers without a slice";
}

// Used only during construction, so unlike appendLayer() it emits no layerAdded. Missing names and
// colours are filled in before the layer joins m_layers, so the search for a free one looks only
// at the layers wrapped so far.
void Page::wrapStoredLayer(ztc::Layer* model)
{
    auto* layer = new Layer(this, model);
    if (layer->name().isEmpty())
        layer->setName(autoLayerName(model->IsBaseLayer()));
    if (layer->color().isEmpty())
        layer->setColor(layer_util::getNewColor(this));
    m_layers.append(layer);
    relayContentChanges(layer);
    followSelection(layer);
}

// The layer is in the list and its changes are relayed before layerAdded goes out, so a slot can
// already find it through the page, and any change the slot makes to it reaches the courseware.
void Page::appendLayer(Layer* layer)
{
    m_layers.append(layer);
    relayContentChanges(layer);
    emit layerAdded(layer, QPrivateSignal());
    followSelection(layer);
}

void Page::followSelection(Layer* layer)
{
    // The layer's selection model is the sender and the page the context, so the connection ends
    // with whichever goes first and the captured pointers aren't used after that.
    connect(layer->selectionModel(), &LayerSelectionModel::selectionChanged, this,
            [this, layer] { onLayerSelectionChanged(layer); });
}

void Page::relayContentChanges()
{
    if (!m_courseware)
        return;
    // Connected as the page is made, before any view's item: a thumbnail's keeper hears of a change first.
    const auto changed = [this] { emit m_courseware->pageContentChanged(this, {}); };
    connect(this, &Page::layerAdded, this, changed);
    // This signal comes before the layers go. A listener of pageContentChanged() that looked at
    // the page at once would still find the old content, so it should take the signal as a notice
    // to picture the page later.
    connect(this, &Page::layersAboutToBeRemoved, this, changed);
    connect(this, &Page::layersZValuesChanged, this, changed);
    connect(this, &Page::backgroundColorChanged, this, changed);
    connect(this, &Page::backgroundUrlChanged, this, changed);
    connect(m_stateManager, &StateManager::elementStateAdded, this, changed);
    connect(m_stateManager, &StateManager::elementStateRemove, this, changed);
    connect(m_stateManager, &StateManager::stateElementAdded, this, changed);
    connect(m_stateManager, &StateManager::stateElementRemove, this, changed);
    connect(m_stateManager, &StateManager::stateIndexChanged, this, changed);
    connect(m_stateManager, &StateManager::elementStateChanged, this, changed);
    connect(m_stateManager, &StateManager::stateEditBegin, this, changed);
    connect(m_effectManager, &EffectManager::effectInserted, this, changed);
    connect(m_effectManager, &EffectManager::effectPropertyChanged, this, changed);
    connect(m_effectManager, &EffectManager::effectAboutToBeRemoved, this, changed);
}

// Each layer needs its own connections, made once as it joins the page. They end when the layer
// and its element manager are deleted, so removal needs no disconnect.
void Page::relayContentChanges(Layer* layer)
{
    if (!m_courseware)
        return;
    const auto changed = [this] { emit m_courseware->pageContentChanged(this, {}); };
    connect(layer, &Layer::visibleStateChanged, this, changed);
    connect(layer, &Layer::sceneVisibleStateChanged, this, changed);
    const ElementManager* elements = layer->elementManager();
    connect(elements, &ElementManager::elementAdded, this, changed);
    connect(elements, &ElementManager::elementChanged, this, changed);
    connect(elements, &ElementManager::elementAboutToBeRemoved, this, changed);
    connect(elements, &ElementManager::elementTakeToGroup, this, changed);
    connect(elements, &ElementManager::elementTakeFromGroup, this, changed);
    connect(elements, &ElementManager::elementsZValuesChanged, this, changed);
}

// Properties

void Page::setTitle(const QString& title)
{
    m_model->SetName(title.toStdString());
    emit titleChanged(title, QPrivateSignal());
}

void Page::moveStartTime(qint64 time)
{
    // The old start is kept because startTime() gives the new value once the model is written.
    // Moving a page from 1000–5000 to 3000 stores the end 5000 + 3000 - 1000 = 7000, so the length
    // stays 4000.
    const qint64 start = startTime();
    if (time == start)
        return;
    m_model->SetStartTime(time);
    m_model->SetEndTime(endTime() + time - start);
    emit startTimeChanged(time, QPrivateSignal());
}

bool Page::isPrimaryMediaVideo(qint64 time) const
{
    return m_primaryMedia->isVideo(time);
}

void Page::updateContentSize()
{
    const QSize size = measuredContentSize();
    m_model->SetWidth(size.width());
    m_model->SetHeight(size.height());
}

// For a panel page the extent is counted from the origin: both maxima start at 0, so elements left
// of or above it add nothing, and a page without elements measures 1 by 1.
QSize Page::measuredContentSize() const
{
    if (m_isStoryPage)
        return m_courseware->size();
    int right = 0;
    int bottom = 0;
    for (const Layer* layer : qAsConst(m_layers)) {
        const QRect bounds = layer->elementBoundingRect();
        right = qMax(right, bounds.right());
        bottom = qMax(bottom, bounds.bottom());
    }
    // QRect::right() and bottom() name the last pixel inside, one less than left plus width. An
    // element at x 10 with width 100 has right 109, which gives a page width of 110.
    return {right + 1, bottom + 1};
}

QColor Page::backgroundColor() const
{
    QColor color;
    // A name that Qt can't parse, an empty one included, leaves the colour invalid, and the
    // default is returned in its place.
    color.setNamedColor(QString::fromStdString(m_model->GetBackgroundColor()));
    return color.isValid() ? color : kDefaultBackgroundColor;
}

void Page::setBackgroundColor(const QColor& color)
{
    // HexArgb keeps the alpha channel: red at alpha 128 is stored as "#80ff0000". The plain name()
    // would drop it.
    m_model->SetBackgroundColor(color.name(QColor::HexArgb).toStdString());
    m_model->SetBackgroundRawImage({});
    m_model->SetBackgroundImage({});
    dropSnapshotForNewLook();
    setModified(true);
    emit backgroundColorChanged(color, QPrivateSignal());
    emit m_courseware->pageBackgroundChanged(this, {});
}

QString Page::backgroundUrl() const
{
    const std::string& id = m_model->GetBackgroundRawImage();
    return id.empty() ? QString() : resourceLocalFileName(fromLatin1(id));
}

void Page::setBackgroundUrl(const QString& url)
{
    // Only the raw picture's id is stored here. The scaled picture is cleared because it belongs
    // to the former background; makeScaledBackground() makes a new one at the next save.
    m_model->SetBackgroundRawImage(toLatin1(m_courseware->resourceManager()->resourceIdByUrl(url)));
    m_model->SetBackgroundImage({});
    dropSnapshotForNewLook();
    emit backgroundUrlChanged(url, QPrivateSignal());
    emit m_courseware->pageBackgroundChanged(this, {});
}

void Page::dropSnapshotForNewLook()
{
    // Without a stored snapshot nothing is lost, so a run of colour changes tells the courseware
    // only about the first.
    if (m_model->GetSnapshot().empty())
        return;
    m_model->SetSnapshot({});
    // An empty picture sent to the page list would blank its row until the page is pictured again: on every page at
    // once for a background given to all.
    if (m_courseware)
        emit m_courseware->pageSnapshotChanged(this, {});
}

QString Page::snapshotResId() const
{
    return fromLatin1(m_model->GetSnapshot());
}

void Page::setSnapshotResId(const QString& id)
{
    // Compares ids, not pictures: setting the id that is already stored emits nothing.
    if (toLatin1(id) == m_model->GetSnapshot())
        return;
    m_model->SetSnapshot(toLatin1(id));
    if (m_courseware)
        emit m_courseware->pageSnapshotChanged(this, {});
    // The picture is read from its file for those who hear it; with no one to hear it, the thumbnail pass would decode
    // every page's thumbnail again just after writing it.
    if (isSignalConnected(QMetaMethod::fromSignal(&Page::snapshotChanged)))
        emit snapshotChanged(snapshot(), QPrivateSignal());
}

QString Page::snapshotFileName() const
{
    const std::string& id = m_model->GetSnapshot();
    return id.empty() ? QString() : resourceLocalFileName(fromLatin1(id));
}

QPixmap Page::snapshot() const
{
    // Read at each call and never kept: a lesson of hundreds of pages would hold a decoded picture for each.
    return m_model->GetSnapshot().empty() ? QPixmap() : QPixmap(snapshotFileName());
}

void Page::setProhibitSkipPage(bool prohibit)
{
    if (prohibit == m_model->IsProhibitSkipPage())
        return;
    m_model->SetProhibitSkipPage(prohibit);
    emit propertyChanged(PageProperty::ProhibitSkipPage, QPrivateSignal());
}

void Page::setRecordLeavingStateEnabled(bool enabled)
{
    if (enabled == m_model->IsRecordLeavingStateEnabled())
        return;
    m_model->SetRecordLeavingStateEnabled(enabled);
    emit propertyChanged(PageProperty::RecordLeavingStateEnabled, QPrivateSignal());
}

void Page::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedStateChanged(selected, QPrivateSignal());
}

QString Page::resourceLocalFileName(const QString& id) const
{
    return m_courseware->resourceLocalFileName(id);
}

QString Page::resourceLocalFileName(const QString& id, const QString& suffix) const
{
    return m_courseware->resourceLocalFileName(id, suffix);
}

// The model gathers the ids, and the set holds each once however many parts of the page use it.
QSet<QString> Page::usedResourceList() const
{
    ztc::ResourceIdSet ids;
    m_model->GetResourceList(ids);
    QSet<QString> used;
    for (const std::string& id : ids)
        used.insert(fromLatin1(id));
    return used;
}

// Saving

bool Page::isModified() const
{
    // The flag is worked out on each call from the page, its media and its layers, so a change
    // inside a layer counts even if it never reached m_modified.
    if (m_modified || m_primaryMedia->isModified())
        return true;
    for (const Layer* layer : m_layers) {
        if (layer->isModified())
            return true;
    }
    return false;
}

bool Page::isTextModified() const
{
    for (const Layer* layer : m_layers) {
        if (layer->isTextModified())
            return true;
    }
    return false;
}

// The two directions differ. Setting marks the page alone and tells the courseware; clearing goes
// down to the media and all layers but doesn't tell the courseware, which has to reset its own
// state.
void Page::setModified(bool modified)
{
    m_modified = modified;
    if (modified) {
        m_courseware->changeModified(true, this);
        return;
    }
    m_primaryMedia->setModified(false);
    for (Layer* layer : qAsConst(m_layers))
        layer->setModified(false);
}

bool Page::isReady() const
{
    for (const Layer* layer : m_layers) {
        if (!layer->isReady())
            return false;
    }
    return true;
}

// Call this before setModified(false). The size check below reads isModified(), and with the flags
// already cleared a changed panel page would keep its old size.
void Page::beginToSave()
{
    makeScaledBackground();
    for (Layer* layer : qAsConst(m_layers))
        layer->beginToSave();
    // A panel's page keeps the size it stores until a step changes it: a lesson made elsewhere may store one that its
    // elements would not give.
    if (m_isStoryPage || isModified() || contentSize().isEmpty())
        updateContentSize();
}

void Page::makeScaledBackground()
{
    // A scaled picture that is already stored is kept, so the work is done once for each
    // background. Both background setters empty it, which brings the next save back here.
    if (m_model->GetBackgroundRawImage().empty() || !m_model->GetBackgroundImage().empty())
        return;
    const QPixmap raw(resourceLocalFileName(fromLatin1(m_model->GetBackgroundRawImage())));
    // When the raw file can't be read, or the scaled one can't be written below, the scaled id
    // stays empty. The save goes on, and the next one tries again.
    if (raw.isNull())
        return;
    const QPixmap scaled = util::scaledPixmap(raw, m_courseware->size(), m_courseware->aspectRatio());
    const QString fileName = util::snapshotTempFileName(QStringLiteral("png"));
    if (!scaled.save(fileName, "PNG"))
        return;
    const Resource resource = m_courseware->resourceManager()->add(fileName, ztc::ResourceLocation::Local);
    QFile::remove(fileName);
    // The id is stored only if the resource manager accepted the file; the temporary file is
    // removed in either case.
    if (resource)
        m_model->SetBackgroundImage(toLatin1(resource.id()));
}

// Layers

const Layer* Page::layerById(Id id) const
{
    for (Layer* layer : m_layers) {
        if (layer->id() == id)
            return layer;
    }
    return nullptr;
}

const Layer* Page::layerByZValue(int zValue) const
{
    for (Layer* layer : m_layers) {
        if (layer->zValue() == zValue)
            return layer;
    }
    return nullptr;
}

const Layer* Page::layerByName(const QString& name) const
{
    for (Layer* layer : m_layers) {
        if (layer->name() == name || layer->displayName() == name)
            return layer;
    }
    return nullptr;
}

Layer* Page::newLayer(Id belowId)
{
    ztc::Layer* model = m_model->NewLayer(-1, 0);
    if (!model)
        return nullptr;
    auto* layer = new Layer(this, model);
    // Name and colour are set before appendLayer(), so listeners to layerAdded see them and the
    // search for free ones doesn't run into the new layer itself.
    layer->setName(autoLayerName(model->IsBaseLayer()));
    layer->setColor(layer_util::getNewColor(this));
    model->SetIndex(0);
    appendLayer(layer);
    if (m_layers.size() == 1)
        m_selectionModel->setCurrentLayer(layer);
    // The move comes after the layer has joined the page, so listeners to layerAdded see it at its
    // starting z value, before it is placed above `belowId`.
    if (belowId != 0)
        zMoveTo(layer, layerById(belowId));
    return layer;
}

Layer* Page::addLayer(std::unique_ptr<ztc::Layer> model, bool rename)
{
    if (!model)
        return nullptr;
    // A page has one base layer. A pasted copy of a base layer becomes an ordinary one if the page
    // already has layers; on an empty page its flag stays as it came.
    if (m_model->GetLayerCount() > 0)
        model->SetBaseLayer(false);
    // Taken before the move, which leaves `model` empty. From then on the model page owns the
    // layer, and the wrapper only points to it.
    ztc::Layer* stored = model.get();
    if (!m_model->AddLayer(std::move(model)))
        return nullptr;
    auto* layer = new Layer(this, stored);
    if (rename) {
        layer->setColor(layer_util::getNewColor(this));
        // The check runs before the layer joins m_layers, or it would always find itself. Pasting
        // "Intro" beside another "Intro" gives "Intro-1", or "Intro-2" if that is taken too;
        // pasting a taken "Intro-1" gives "Intro-1-1". Without `rename`, as for a restored layer,
        // name and colour stay as stored.
        const QString name = layer->name();
        if (name.isEmpty())
            layer->setName(autoLayerName(stored->IsBaseLayer()));
        else if (layerByName(name))
            layer->setName(autoCopyName(name));
    }
    appendLayer(layer);
    return layer;
}

void Page::remveLayersByIds(const QList<Id>& ids)
{
    // The test for an empty list comes first because baseLayer() would be null there.
    if (m_layers.isEmpty() || ids.contains(baseLayer()->id()))
        return;
    // The views must never see a current layer that is gone.
    if (const Layer* current = m_selectionModel->currentLayer(); current && ids.contains(current->id()))
        m_selectionModel->setCurrentLayer(baseLayer());
    emit layersAboutToBeRemoved(ids, QPrivateSignal());
    for (const Id id : ids) {
        Layer* layer = layerById(id);
        // Ids that the page doesn't know are skipped, and so is a repeated id, whose layer is
        // already gone the second time. The signal above carries the ids as they were given, so
        // its listeners must expect these too.
        if (!layer)
            continue;
        // The wrapper leaves the list first, so no lookup finds it while it is being deleted. Its
        // model pointer is read before the delete, and the model goes last because the wrapper
        // refers to it.
        m_layers.removeOne(layer);
        ztc::Layer* model = layer->model();
        delete layer;
        m_model->RemoveLayer(model);
    }
}

// Takes the lowest free number, filling gaps: with "Layer1" and "Layer3" present, the prefix
// "Layer" gives "Layer2". The loop ends, since n layers can block at most n candidates.
QString Page::freeLayerName(const QString& prefix) const
{
    QSet<QString> names;
    for (const Layer* layer : m_layers)
        names.insert(layer->name());
    for (int i = 1;; ++i) {
        const QString candidate = prefix + QString::number(i);
        if (!names.contains(candidate))
            return candidate;
    }
}

QString Page::autoLayerName(bool isBaseLayer) const
{
    if (isBaseLayer)
        return tr("BaseLayer");
    return freeLayerName(tr("Layer"));
}

QString Page::autoCopyName(const QString& name) const
{
    return freeLayerName(name + QLatin1Char('-'));
}

// Elements

const Element* Page::elementById(Id id, bool deep) const
{
    // Id 0 stands for no element, so it is never looked up.
    if (id == 0)
        return nullptr;
    for (const Layer* layer : m_layers) {
        for (const Element* element : layer->elements()) {
            if (element->id() == id)
                return element;
            // The members of an element are searched before the next top-level element. With
            // `deep` false the child stays null, and only top-level elements can match.
            if (const Element* child = deep ? element->childById(id) : nullptr)
                return child;
        }
    }
    return nullptr;
}

const Layer* Page::layerByElementId(Id elementId) const
{
    const Element* element = elementById(elementId, true);
    return element ? element->layer() : nullptr;
}

bool Page::containsElement(const QString& type) const
{
    return m_model->ContainsElement(type.toStdString());
}

bool Page::containsWidgetElement() const
{
    for (const Layer* layer : m_layers) {
        if (layer->containsWidgetElement())
            return true;
    }
    return false;
}

bool Page::containsHiddenElement() const
{
    for (const Layer* layer : m_layers) {
        if (layer->containsHiddenElement())
            return true;
    }
    return false;
}

// The layers' lists are joined as they come, without removing repeats.
QList<const Page*> Page::relatedPages() const
{
    QList<const Page*> pages;
    for (const Layer* layer : m_layers)
        pages += layer->relatedPages();
    return pages;
}

void Page::enumElementsByType(QList<const Element*>& out, const QString& type) const
{
    for (const Layer* layer : m_layers)
        layer->enumElementsByType(out, type);
}

bool Page::containsExercise() const
{
    for (const Layer* layer : m_layers) {
        if (layer->containsExercise())
            return true;
    }
    return false;
}

QSet<Id> Page::exerciseElements() const
{
    QSet<Id> ids;
    for (const Layer* layer : m_layers) {
        for (const Id id : layer->exerciseElements()) {
            // An exercise may hold 0 where no element is set; keeping it would put an id in the
            // set that names nothing.
            if (id != 0)
                ids.insert(id);
        }
    }
    return ids;
}

// Builds the whole set on each call. For a loop over many elements, take exerciseElements() once
// and test against that.
bool Page::isExerciseElement(const Element* element) const
{
    return element && exerciseElements().contains(element->id());
}

// Older documents

void Page::resetAutoPlayVideoToTrigger()
{
    for (const ztc::Layer* layer : m_model->GetLayers()) {
        for (ztc::Element* element : layer->GetElements()) {
            if (element->GetTypeName() != kVideoType)
                continue;
            auto* video = element->As<ztc::ElementVideo>();
            // A video without a resource is left alone and keeps its flag, so it can still be
            // converted at a later opening, once it has one.
            if (video && !video->GetResId().empty() && video->IsAutoPlay())
                addTriggerFromVideoAutoPlay(video);
        }
    }
}

// A video set to start at 2000 gets a page trigger on the timeline position 2000, with one case
// whose single action plays that video.
void Page::addTriggerFromVideoAutoPlay(ztc::ElementVideo* video)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(
        ztc::TimeCondition(ztc::ConditionType::TimelinePosition, id(), video->GetAutoPlayTime(), 0));
    // The case name is generated from the trigger, so the event condition has to be set before
    // this.
    ztc::TriggerCase* triggerCase = trigger.AddCase(trigger_util::genCaseName(trigger).toStdString());
    auto play = std::make_unique<ztc::MediaAction>(ztc::ActionType::PlayMedia);
    play->targetId = video->GetId();
    triggerCase->AddAction(std::move(play));
    // Added only when the case and its action are in place, so the page's list receives a complete
    // trigger.
    m_model->GetTriggers().Add(trigger);
    // Clearing the flag marks the video as converted. If it stayed, each opening of the saved page
    // would add another trigger.
    video->SetAutoPlay(false);
}

// The end follows the media while the start stays: start 10000 and duration 4000 give the end
// 14000. If the stored end already matches, nothing is written or announced.
void Page::onMediaDurationChanged(qint64 duration)
{
    const qint64 end = startTime() + duration;
    if (end == endTime())
        return;
    m_model->SetEndTime(end);
    // The cursor counts from the start of the page, not of the story, so it is compared with the
    // duration: a cursor at 5000 in a page cut to 4000 moves to 4000.
    if (m_model->GetTimeCursor() > duration)
        m_model->SetTimeCursor(duration);
    emit durationChanged(duration, QPrivateSignal());
}

// Element states

const State* Page::currentEditState() const
{
    return m_stateManager ? m_stateManager->currentEditState() : nullptr;
}

void Page::endEditState()
{
    if (m_stateManager)
        m_stateManager->endEidtState();
}

namespace {

bool showsOtherThanFirstState(const Element& element)
{
    // An element that no preview or edit has reached yet holds no current state and shows the first one.
    if (element.currentState() && element.currentState() != element.defaultState())
        return true;
    // Goes down through nested groups, so one member in another state is enough for the whole
    // element to count.
    for (int index = 0; index < element.childCount(); ++index) {
        if (showsOtherThanFirstState(*element.childAt(index)))
            return true;
    }
    return false;
}

} // namespace

bool Page::showsOtherThanFirstStates() const
{
    for (const Layer* layer : m_layers) {
        for (const Element* element : layer->elements()) {
            if (showsOtherThanFirstState(*element))
                return true;
        }
    }
    return false;
}

void Page::onLayerSelectionChanged(const Layer* layer)
{
    const QList<const Element*> selected = layer->selectionModel()->selectedElements();
    // Clearing the selection neither drops the selected effects nor ends the editing of a state;
    // only selecting something outside the state does.
    if (selected.isEmpty())
        return;
    m_selectionModel->unselectAllEffects();
    // A selection outside every state leaves the state that is being edited. Editing selects the element together
    // with the state's main element, so one member of a state in the selection is enough to stay.
    const bool inState =
        std::any_of(selected.begin(), selected.end(), [](const Element* e) { return e->isStateChild(); });
    if (!inState && isEditState())
        m_stateManager->endEidtState();
}
