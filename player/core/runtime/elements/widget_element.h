#pragma once

#include "model/elements/element_widget.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/widget_score.h"

namespace ztcp {

/// A web exercise. One that must be worked keeps the learner on its page until it is done.
class WidgetElement : public Element
{
public:
    WidgetElement(ztc::ElementWidget* value, Element* parent, Layer* layer);

    ztc::ElementWidget* value() const { return static_cast<ztc::ElementWidget*>(Element::value()); }

    /// Whether its web page has loaded.
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    /// Whether the learner moved on before it was done.
    bool isSkipped() const { return m_skipped; }
    void setSkipped(bool skipped) { m_skipped = skipped; }
    bool isDone() const { return m_done; }
    const WidgetScore& score() const { return m_score; }

    /// Applies a learning record.
    void init(const WidgetScore& score, bool done, bool skipped);
    /// Takes the widget's final report. A second attempt after the summary page keeps the first-try count.
    void done(const WidgetScore& score);
    /// Stores an interim score in the courseware, and leaves `score()` alone.
    void setScore(const WidgetScore& score);

    void discard() override;

private:
    bool m_loaded = false;
    bool m_done = false;
    bool m_skipped = false;
    WidgetScore m_score;
};

} // namespace ztcp
