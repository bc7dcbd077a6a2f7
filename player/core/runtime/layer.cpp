/*
 * Creates the run-time elements of a layer from its model and answers questions about them as a
 * group. Each model's type name picks the run-time class, and the white board, summary control and
 * widgets are remembered on the way for later use. Skipping and readiness are decided from those
 * widgets, while the total score is read from the courseware. Changes of elements and of
 * visibility leave the layer as signals.
 */
#include "player/core/runtime/layer.h"

#include "model/elements/element_group.h"
#include "model/elements/element_text.h"
#include "model/elements/element_white_board.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/elements/widget_element.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/resource_ids.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include <algorithm>
#include <functional>
#include <string_view>

namespace ztcp {

namespace {

struct Kind
{
    std::string_view typeName;
    std::unique_ptr<Element> (*create)(ztc::Element*, Element*, Layer*);
};

// The lambda captures nothing, so it converts to the plain function pointer in Kind. Its cast
// relies on the type name having been matched first.
template <class Model, class Runtime>
constexpr Kind kindOf()
{
    return {Model::kTypeName, [](ztc::Element* value, Element* parent, Layer* layer) -> std::unique_ptr<Element> {
                return std::make_unique<Runtime>(static_cast<Model*>(value), parent, layer);
            }};
}

// A model type that is not listed here gets a plain Element.
constexpr Kind kKinds[] = {
    kindOf<ztc::ElementText, TextElement>(),
    kindOf<ztc::ElementInputText, InputTextElement>(),
    kindOf<ztc::ElementRadioButton, RadioButtonElement>(),
    kindOf<ztc::ElementCheckBox, CheckBoxElement>(),
    kindOf<ztc::ElementDynamicPanel, DynamicPanelElement>(),
    kindOf<ztc::ElementWidget, WidgetElement>(),
    kindOf<ztc::ElementSummaryControl, SummaryControlElement>(),
    kindOf<ztc::ElementOralControl, OralControlElement>(),
};

// Asks the model and not the run-time class, which also works for kinds without a class of their
// own, such as groups and white boards.
template <class Model>
bool isOfKind(const Element& element)
{
    return std::string_view(element.value()->GetTypeName()) == Model::kTypeName;
}

} // namespace

Layer::Layer(ztc::Layer* value, Page* page)
    : m_page(page)
    , m_value(value)
    , m_currentVisible(value->IsVisible())
    , m_recordedVisible(value->IsVisible())
{
    for (ztc::Element* model : value->GetElements()) {
        Element* element = m_elements.Add(createElement(model, nullptr, this));
        // Only the layer's direct elements are sorted here, so a widget inside a group is not in
        // m_widgets. Of several white boards the last one counts.
        if (isOfKind<ztc::ElementWhiteBoard>(*element))
            m_whiteBoard = element;
        else if (isOfKind<ztc::ElementSummaryControl>(*element))
            m_summaryControl = element;
        else if (isOfKind<ztc::ElementWidget>(*element))
            m_widgets.push_back(element->as<WidgetElement>());
    }
    // Comes last, so that the elements exist when the exercise receives the layer.
    m_exercise = std::make_unique<DragDropExercise>(this, value->GetExercise());
}

Layer::~Layer() = default;

std::unique_ptr<Element> Layer::createElement(ztc::Element* value, Element* parent, Layer* layer)
{
    for (const Kind& kind : kKinds) {
        if (kind.typeName == value->GetTypeName())
            return kind.create(value, parent, layer);
    }
    return std::make_unique<Element>(value, parent, layer);
}

// Goes through the elements in order, each before its children, and the first match wins. Children
// count only in groups and summary controls; a match below another kind of element is passed over.
Element* Layer::elementById(int id, bool withGroupChildren) const
{
    for (Element* element : m_elements) {
        if (element->id() == id)
            return element;
        Element* child = withGroupChildren ? element->childById(id) : nullptr;
        if (child && (isOfKind<ztc::ElementGroup>(*element) || isOfKind<ztc::ElementSummaryControl>(*element)))
            return child;
    }
    return nullptr;
}

// Adds the direct children of each element, whatever its kind, and goes no deeper.
QList<Element*> Layer::elementsWithGroupChildren() const
{
    QList<Element*> elements;
    for (Element* element : m_elements) {
        elements.append(element);
        for (Element* child : element->children())
            elements.append(child);
    }
    return elements;
}

bool Layer::isResourceUsed(const QString& id) const
{
    return m_value->IsResourceUsed(resource_ids::toModel(id));
}

QSet<QString> Layer::usedResourceList() const
{
    return resource_ids::neededBy(*m_value);
}

bool Layer::containsPage(int id) const
{
    return m_elements.Find([id](const Element& element) {
        const auto* panel = element.as<DynamicPanelElement>();
        return panel && panel->value()->ContainsPage(id);
    });
}

bool Layer::canSkip() const
{
    // While the page forbids skipping, only a layer without elements lets the learner go on.
    // Otherwise a widget that must be worked and is not done still holds the learner back.
    if (m_page->currentProhibitSkip())
        return m_elements.IsEmpty();
    return std::none_of(m_widgets.begin(), m_widgets.end(), [](const WidgetElement* widget) {
        return widget->value()->GetInteracted() && !widget->isDone();
    });
}

bool Layer::pauseOnDisplay() const
{
    return std::any_of(m_widgets.begin(), m_widgets.end(),
                       [](const WidgetElement* widget) { return widget->value()->GetPauseOnDisplay(); });
}

bool Layer::hidePipViewOnDisplay() const
{
    return std::any_of(m_widgets.begin(), m_widgets.end(),
                       [](const WidgetElement* widget) { return widget->value()->GetHidePipViewOnDisplay(); });
}

bool Layer::isReady() const
{
    // True at once for a layer without widgets, as there is nothing to wait for.
    return std::all_of(m_widgets.begin(), m_widgets.end(), std::mem_fn(&WidgetElement::isLoaded));
}

bool Layer::haveAllExerciseWidgetsDone() const
{
    // The check for emptiness is needed because all_of is true for an empty list, which would
    // count a layer without exercises as done.
    return !m_widgets.empty() && std::all_of(m_widgets.begin(), m_widgets.end(), std::mem_fn(&WidgetElement::isDone));
}

// Adds up the scores stored in the courseware and not those in the widgets, since interim scores
// reach only the former.
WidgetScore Layer::widgetTotalScore() const
{
    WidgetScore total;
    for (const WidgetElement* widget : m_widgets)
        total += storedScore(*widget);
    return total;
}

void Layer::updateWidgetScores()
{
    for (WidgetElement* widget : m_widgets) {
        // Works on a copy, because done() writes a score back to the courseware. Widgets whose
        // stored score is not done are left alone.
        if (const WidgetScore score = storedScore(*widget); score.done)
            widget->done(score);
    }
}

void Layer::resetPonits(double xScale, double yScale, double xOffset, double yOffset)
{
    if (m_whiteBoard)
        m_whiteBoard->value()->As<ztc::ElementWhiteBoard>()->ResetPonits(xScale, yScale, xOffset, yOffset);
}

void Layer::setCurrentVisible(bool visible, void* trigger, bool notify)
{
    // The new value is stored even if notify is false; that flag only holds back the signal.
    if (std::exchange(m_currentVisible, visible) != visible && notify)
        emit visibleChanged(visible, trigger);
}

void Layer::discard()
{
    for (Element* element : m_elements)
        element->discard();
    m_exercise->discard();
    // The recorded value is set from the model too, so both match the design afterwards.
    setCurrentVisible(m_value->IsVisible(), nullptr);
    m_recordedVisible = m_value->IsVisible();
}

void Layer::notifyElementChanged(Element* element, ElementChange change, void* trigger)
{
    emit elementChanged(element, change, trigger);
}

WidgetScore Layer::storedScore(const WidgetElement& widget) const
{
    return m_page->courseware()->widgetScore(m_page->id(), id(), widget.id());
}

} // namespace ztcp
