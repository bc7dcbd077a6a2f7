#include "player/core/runtime/page.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/resource_ids.h"
#include <algorithm>
#include <functional>

namespace ztcp {

namespace {

using Layers = ztc::OwningList<Layer>;

template <class Question>
bool anyLayer(const Layers& layers, Question question)
{
    return std::any_of(layers.begin(), layers.end(), [&](const Layer* layer) { return std::invoke(question, layer); });
}

bool everyLayer(const Layers& layers, bool (Layer::*question)() const)
{
    return std::all_of(layers.begin(), layers.end(), std::mem_fn(question));
}

/// The first answer that is not null.
template <class Search>
std::invoke_result_t<Search, const Layer*> firstOfLayers(const Layers& layers, Search search)
{
    for (const Layer* layer : layers) {
        if (auto* found = std::invoke(search, layer))
            return found;
    }
    return nullptr;
}

} // namespace

Page::Page(ztc::PagePtr value, Courseware* courseware)
    : m_courseware(courseware)
    , m_value(std::move(value))
{
    for (ztc::Layer* layer : m_value->GetLayers())
        m_layers.Add(std::make_unique<Layer>(layer, this));
    // Read last, because a widget that must be worked sets it while its layer is built.
    m_currentProhibitSkip = m_value->IsProhibitSkipPage();
}

Page::~Page() = default;

QColor Page::backgroundColor() const
{
    if (!m_backgroundColor.isValid()) {
        const QColor named(QString::fromStdString(m_value->GetBackgroundColor()));
        m_backgroundColor = named.isValid() ? named : QColor(Qt::white);
    }
    return m_backgroundColor;
}

QString Page::backgroundImage() const
{
    return resourceAbsoluteFilePath(resource_ids::fromModel(m_value->GetBackgroundImage()));
}

double Page::aspectRatio() const
{
    return m_courseware->aspectRatio();
}

int Page::width() const
{
    return m_courseware->width();
}

int Page::height() const
{
    return m_courseware->height();
}

Layer* Page::layerById(int id) const
{
    return m_layers.Find([id](const Layer& layer) { return layer.id() == id; });
}

int Page::elementCount() const
{
    int count = 0;
    for (const Layer* layer : m_layers)
        count += layer->elements().GetCount();
    return count;
}

Element* Page::elementById(int id, bool withGroupChildren) const
{
    return firstOfLayers(m_layers, [=](const Layer* layer) { return layer->elementById(id, withGroupChildren); });
}

QList<Element*> Page::elementsWithGroupChildren() const
{
    QList<Element*> elements;
    for (const Layer* layer : m_layers)
        elements += layer->elementsWithGroupChildren();
    return elements;
}

DragDropExercise* Page::exercise() const
{
    return firstOfLayers(m_layers, [](const Layer* layer) {
        return layer->value()->GetExercise().questions.empty() ? nullptr : layer->exercise();
    });
}

DragDropExercise* Page::exercise(int id) const
{
    return firstOfLayers(m_layers, [id](const Layer* layer) {
        return layer->value()->GetExercise().id == id ? layer->exercise() : nullptr;
    });
}

Element* Page::whiteBoardElement() const
{
    return firstOfLayers(m_layers, &Layer::whiteBoardElement);
}

Element* Page::summaryControlElement() const
{
    return firstOfLayers(m_layers, &Layer::summaryControlElement);
}

bool Page::containsPage(int id) const
{
    return id == this->id() || anyLayer(m_layers, [id](const Layer* layer) { return layer->containsPage(id); });
}

void Page::resetPonits(double xScale, double yScale, double xOffset, double yOffset)
{
    m_courseware->resetPonits(id(), xScale, yScale, xOffset, yOffset);
    for (Layer* layer : m_layers)
        layer->resetPonits(xScale, yScale, xOffset, yOffset);
}

bool Page::isResourceUsed(const QString& id) const
{
    return m_value->IsResourceUsed(resource_ids::toModel(id), false);
}

QSet<QString> Page::usedResourceList() const
{
    return resource_ids::neededBy(*m_value);
}

QString Page::resourceAbsoluteFilePath(const QString& id) const
{
    return m_courseware->resourceAbsoluteFilePath(id);
}

QString Page::resourceAbsoluteUrl(const QString& id) const
{
    return m_courseware->resourceAbsoluteUrl(id);
}

QString Page::resourceAbsoluteAddress(const QString& id) const
{
    return m_courseware->resourceAbsoluteAddress(id);
}

bool Page::containExerciseWidget() const
{
    return anyLayer(m_layers, [](const Layer* layer) { return !layer->widgetElements().empty(); });
}

bool Page::containsObsoleteExercise() const
{
    return m_value->ContainsObsoleteExercise();
}

bool Page::pauseOnDisplay() const
{
    return anyLayer(m_layers, &Layer::pauseOnDisplay);
}

bool Page::hidePipViewOnDisplay() const
{
    return anyLayer(m_layers, &Layer::hidePipViewOnDisplay);
}

bool Page::canSkip() const
{
    return everyLayer(m_layers, &Layer::canSkip);
}

bool Page::isReady() const
{
    return m_loadStatus == LoadStatus::Loaded && everyLayer(m_layers, &Layer::isReady);
}

void Page::setCurrentProhibitSkip(bool prohibit)
{
    if (std::exchange(m_currentProhibitSkip, prohibit) != prohibit)
        m_courseware->notifyPropertyChanged();
    if (!prohibit)
        emit m_courseware->updateKnowledgePointsState();
}

void Page::discard()
{
    for (Layer* layer : m_layers)
        layer->discard();
    setCurrentProhibitSkip(m_value->IsProhibitSkipPage());
    m_answered = false;
    m_leavingStateRecorded = false;
    emit discarded();
}

WidgetScore Page::widgetTotalScore() const
{
    WidgetScore total;
    for (const Layer* layer : m_layers)
        total += layer->widgetTotalScore();
    return total;
}

void Page::updateWidgetScores()
{
    for (Layer* layer : m_layers)
        layer->updateWidgetScores();
}

bool Page::haveAllExerciseWidgetsDone() const
{
    return everyLayer(m_layers, &Layer::haveAllExerciseWidgetsDone);
}

void Page::notifyElementChanged(Element* element, ElementChange change, void* trigger)
{
    emit elementChanged(element, change, trigger);
}

} // namespace ztcp
