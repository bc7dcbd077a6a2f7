/*
 * Declares the run-time side of a text input: the placeholder, length limit and font size are read
 * from the model on each call, while the current and recorded texts live here.
 */
#pragma once

#include "model/elements/element_input_text.h"
#include "player/core/runtime/element.h"

namespace ztcp {

/// A box into which the learner types.
class InputTextElement : public Element
{
public:
    InputTextElement(ztc::ElementInputText* value, Element* parent, Layer* layer);

    // The cast holds because the constructor accepts no other model type.
    ztc::ElementInputText* value() const { return static_cast<ztc::ElementInputText*>(Element::value()); }
    QString placeholderText() const { return QString::fromStdString(value()->GetPlaceholderText()); }
    /// 0 or less for no limit.
    int maxLength() const { return value()->GetMaxLength(); }
    /// In pixels.
    int GetFontSize() const { return value()->GetFontSize(); }

    const QString& currentText() const { return m_currentText; }
    void setCurrentText(const QString& text, void* trigger);
    const QString& recordedText() const { return m_recordedText; }
    // Plain storage, unlike setCurrentText, which passes a change kind and a trigger along.
    void setRecordedText(const QString& text) { m_recordedText = text; }

    void discard() override;

private:
    QString m_currentText;
    QString m_recordedText;
};

} // namespace ztcp
