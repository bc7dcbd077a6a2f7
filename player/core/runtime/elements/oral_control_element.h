#pragma once

#include "model/elements/element_oral_control.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/oral_result.h"

namespace ztcp {

/// A text to be read aloud. Its click triggers fire when the learner starts to record.
class OralControlElement : public Element
{
public:
    OralControlElement(ztc::ElementOralControl* value, Element* parent, Layer* layer);

    ztc::ElementOralControl* value() const { return static_cast<ztc::ElementOralControl*>(Element::value()); }

    const OralResult& currentResult() const { return m_currentResult; }
    /// A result with the same scores and the same recording is ignored.
    void setCurrentResult(const OralResult& result, void* trigger);
    const OralResult& recordedResult() const { return m_recordedResult; }
    void setRecordedResult(const OralResult& result) { m_recordedResult = result; }

    void discard() override;

private:
    OralResult m_currentResult;
    OralResult m_recordedResult;
};

} // namespace ztcp
