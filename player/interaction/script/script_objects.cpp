/*
 * Answers the properties that scripts read from elements, layers and exercises by asking the
 * borrowed runtime part at each read, so a script sees the present state. Nothing is cached, and a
 * wrapper must not outlive its part.
 */
#include "player/interaction/script/script_objects.h"

#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/layer.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"

namespace ztcp {

bool ScriptElement::visible() const
{
    return m_element.isCurrentVisible();
}

QString ScriptElement::text() const
{
    // An input box answers what it currently holds; an element of neither kind answers an empty
    // text.
    if (const auto* input = m_element.as<InputTextElement>())
        return input->currentText();
    if (const auto* text = m_element.as<TextElement>())
        return text->currentText();
    return {};
}

int ScriptElement::result() const
{
    const auto* oral = m_element.as<OralControlElement>();
    // An element that is no oral exercise cannot be told from one with a score of 0.
    return oral ? oral->currentResult().score : 0;
}

QString ScriptElement::state() const
{
    const auto* panel = m_element.as<DynamicPanelElement>();
    // A panel's name takes the place of the element's own state.
    return panel ? panel->currentPanel() : m_element.currentState();
}

bool ScriptElement::checked() const
{
    const auto* checkable = m_element.as<CheckableElement>();
    return checkable && checkable->isCurrentChecked();
}

bool ScriptLayer::visible() const
{
    return m_layer.currentVisible();
}

bool ScriptExercise::result() const
{
    return m_exercise.isCorrect();
}

bool ScriptExercise::questionResult(int index) const
{
    return m_exercise.isQuestionCorrect(index);
}

} // namespace ztcp
