/*
 * Keeps what the learner typed beside a recorded copy, both starting from the model's text;
 * discarding reads that text from the model again.
 */
#include "player/core/runtime/elements/input_text_element.h"

namespace ztcp {

InputTextElement::InputTextElement(ztc::ElementInputText* value, Element* parent, Layer* layer)
    : Element(value, parent, layer)
    , m_currentText(QString::fromStdString(value->GetText()))
    , m_recordedText(m_currentText)
{}

void InputTextElement::setCurrentText(const QString& text, void* trigger)
{
    assign(m_currentText, text, ElementChange::TextChange, trigger);
}

void InputTextElement::discard()
{
    Element::discard();
    const QString designed = QString::fromStdString(value()->GetText());
    // Goes through the setter with a null trigger, while the recorded copy is simply overwritten.
    setCurrentText(designed, nullptr);
    m_recordedText = designed;
}

} // namespace ztcp
