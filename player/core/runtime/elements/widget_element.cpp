/*
 * Tracks whether a web exercise is done, skipped and with what score, and passes each score on to
 * the courseware. Loading a record and finishing the exercise both also update whether the page
 * may be skipped.
 */
#include "player/core/runtime/elements/widget_element.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"

namespace ztcp {

WidgetElement::WidgetElement(ztc::ElementWidget* value, Element* parent, Layer* layer)
    : Element(value, parent, layer)
{
    if (value->GetInteracted())
        page()->value()->SetProhibitSkipPage(true);
}

void WidgetElement::init(const WidgetScore& score, bool done, bool skipped)
{
    page()->setCurrentProhibitSkip(!done);
    m_done = done;
    m_score = score;
    m_skipped = skipped;
    setScore(m_score);
}

void WidgetElement::done(const WidgetScore& score)
{
    page()->setCurrentProhibitSkip(false);
    // After the summary page only the two counts are taken over, so the rest of the earlier score
    // survives; a skipped exercise still counts as a first attempt and takes the whole report.
    if (!m_skipped && courseware()->hasArrivedSummaryPage()) {
        m_score.totalCount = score.totalCount;
        m_score.correctCount = score.correctCount;
    } else {
        m_score = score;
    }
    m_done = true;
    m_skipped = false;
    setScore(m_score);
}

void WidgetElement::setScore(const WidgetScore& score)
{
    courseware()->setWidgetScore(page()->id(), id(), score);
}

void WidgetElement::discard()
{
    Element::discard();
    m_done = false;
    // The total count is kept, and the score stored in the courseware is not touched.
    m_score.correctCount = 0;
    m_score.done = false;
}

} // namespace ztcp
