/*
 * Builds the live tree for a model element and keeps its current values while the page plays.
 * Construction makes the children and the elements of each state, reads from the triggers how the
 * element answers the pointer, and then copies the designed values. Later changes go through
 * setters that store a value only if it differs and announce it through the page, while discard()
 * copies the designed values again without announcing anything. Construction also writes to the
 * model itself, for whiteboards, state elements and time span triggers.
 */
#include "player/core/runtime/element.h"

#include "model/elements/element_white_board.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/util.h"

namespace ztcp {

namespace {

// Recorded drawings lie above everything else, and are opaque.
constexpr int kWhiteBoardZValue = 10000;
constexpr int kOpaque = 100;

constexpr int kNoSource = -1;

} // namespace

Element::Element(ztc::Element* value, Element* parent, Layer* layer)
    : m_value(value)
    , m_parent(parent)
    , m_layer(layer)
{
    // This changes the model before initFromValue() copies the layout, so the current alpha starts
    // at 100 too.
    if (value->GetTypeName() == ztc::ElementWhiteBoard::kTypeName) {
        value->SetZValue(kWhiteBoardZValue);
        value->GetLayout().alpha = kOpaque;
    }
    // Each child receives a parent that is still under construction: its states, triggers and
    // current values are not there yet.
    for (ztc::Element* child : value->GetChildren())
        addChild(Layer::createElement(child, this, layer));
    // createStates() must run before readTriggers(): it assigns the hover flag outright and would
    // wipe out a true set by a hover trigger.
    createStates();
    readTriggers();
    initFromValue();
}

Element::~Element() = default;

QRect Element::rect() const
{
    const ztc::PropertyLayout& layout = m_value->GetLayout();
    return {layout.x, layout.y, layout.width, layout.height};
}

Courseware* Element::courseware() const
{
    return page()->courseware();
}

Page* Element::page() const
{
    // Every element reaches its page, and through it the courseware and resources, by way of its
    // layer, so the layer must not be null.
    return m_layer->page();
}

Element* Element::childById(int id) const
{
    return m_children.Find([id](const Element& child) { return child.id() == id; });
}

ElementState* Element::state(const QString& name) const
{
    return name.isEmpty() ? nullptr : m_states.Find([&name](const ElementState& state) { return state.name == name; });
}

QString Element::resourceAbsoluteFilePath(const QString& id) const
{
    return page()->resourceAbsoluteFilePath(id);
}

QString Element::resourceAbsoluteUrl(const QString& id) const
{
    return page()->resourceAbsoluteUrl(id);
}

QString Element::resourceAbsoluteAddress(const QString& id) const
{
    return page()->resourceAbsoluteAddress(id);
}

void Element::setCanClick(bool canClick, void* trigger)
{
    assign(m_canClick, canClick, ElementChange::CanClickChange, trigger);
}

// The name is taken by value because a caller may pass a reference to one of this element's own
// strings, which a listener can change while the announcements below run.
void Element::setCurrentState(QString name, void* trigger)
{
    // An element that lacks the state it was asked for is enabled or disabled in its old one, so the name alone does
    // not tell that there is nothing to do.
    const bool enabled = name != state_name::kDisabled;
    // Example: an element in "normal" that has no "disabled" state is asked for "disabled". It
    // stays in "normal" but is no longer enabled. When "normal" is asked for next, the names
    // match, yet the call must go on to enable it again.
    if (name == m_currentState && enabled == m_enabled)
        return;

    // Announced before the state changes, so a listener to this change still reads the old current
    // state.
    assign(m_enabled, enabled, ElementChange::EnabledChange, trigger);
    // Kept even if the element has no such state, so it can differ from the current state.
    if (util::isRecordableState(name))
        m_recordableState = name;
    if (m_value->GetStates().Contains(name.toStdString()))
        assign(m_currentState, name, ElementChange::StateChange, trigger);
}

void Element::setCurrentEnabled(bool enabled, void* trigger)
{
    // Without this test, enabling an element that is already enabled would throw it out of a state
    // such as "hover" into "normal".
    if (enabled != m_enabled)
        setCurrentState(enabled ? state_name::kNormal : state_name::kDisabled, trigger);
}

void Element::setCurrentVisible(bool visible, void* trigger)
{
    assign(m_visible, visible, ElementChange::VisibleChange, trigger);
}

void Element::setCurrentDragEnabled(bool enabled, void* trigger)
{
    assign(m_dragEnabled, enabled, ElementChange::DragEnabledChange, trigger);
}

void Element::setCurrentAcceptDrops(bool accept, void* trigger)
{
    assign(m_acceptDrops, accept, ElementChange::AcceptDropsChange, trigger);
}

void Element::initFromValue()
{
    const ztc::PropertyLayout& layout = m_value->GetLayout();
    m_visible = true;
    m_pos = QPointF(layout.x, layout.y);
    m_rotation = layout.rotation;
    m_alpha = layout.alpha;
    m_width = layout.width;
    m_height = layout.height;
    m_dragEnabled = m_value->IsDragEnabled();
    m_acceptDrops = m_value->IsAcceptDrops();
    m_currentState = QString::fromStdString(m_value->GetDefaultStateName());
    // A default state that is not worth recording leaves this empty.
    m_recordableState = util::isRecordableState(m_currentState) ? m_currentState : QString();
    m_enabled = m_currentState != state_name::kDisabled;
    // The values follow the order of the fields in Recorded, so a field added or moved there must
    // be matched here. The recorded state starts empty.
    m_recorded = {m_enabled, m_visible, m_pos, m_rotation, m_alpha, m_width, m_height, {}};
}

void Element::discard()
{
    initFromValue();
    // The call is virtual, so a child's own override runs and can reset more than the values kept
    // here.
    for (Element* child : m_children)
        child->discard();
}

void Element::notify(ElementChange change, void* trigger)
{
    page()->notifyElementChanged(this, change, trigger);
}

void Element::createStates()
{
    for (const ztc::State* model : m_value->GetStates()) {
        ElementState* state = m_states.Add(std::make_unique<ElementState>());
        state->name = QString::fromStdString(model->GetName());
        for (ztc::Element* element : model->GetElements()) {
            // These elements have this one as parent but are not among its children, so
            // childById() does not find them.
            state->elements.Add(Layer::createElement(element, this, m_layer));
            // A nonzero id makes inState() true, and with it isInteractive() false: the parts of a
            // state do not answer the pointer themselves.
            element->SetStateId(model->GetId());
        }
    }
    m_hasHover = m_value->GetStates().Contains(state_name::kHover);
    m_hasPressed = m_value->GetStates().Contains(state_name::kPressed);
}

void Element::readTriggers()
{
    for (ztc::Trigger* trigger : m_value->GetTriggers()) {
        const ztc::TriggerCondition* condition = trigger->GetEventCondition();
        if (!condition)
            continue;
        // When there are several click triggers, the last one decides whether a click hides the
        // element. The hover triggers work the same way for restoring.
        if (const auto* click = condition->As<ztc::ClickCondition>()) {
            m_canClick = true;
            m_clickHides = click->hideAfterClicked;
        } else if (const auto* hover = condition->As<ztc::HoverCondition>()) {
            m_hasHover = true;
            m_hoverRestores = hover->restoreState;
        } else if (condition->type == ztc::ConditionType::TimeSpan) {
            // Replaces the condition in the model itself. This is the last step for the trigger,
            // since the pointer read above refers to the condition being replaced.
            trigger->SetEventCondition(ztc::TimeCondition(ztc::ConditionType::TimeSpan, kNoSource));
        }
    }
}

} // namespace ztcp
