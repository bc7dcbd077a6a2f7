/*
 * Answers questions about exercise progress by combining two sources: the learning records, which
 * store single scores under a computed key, and the stories and pages, which know their widgets
 * and add up the totals. Reading and writing a score both go through the same key function.
 */
#include "player/core/runtime/courseware_private.h"
#include "player/core/runtime/page.h"
#include "player/view/records/learning_records.h"

#include <algorithm>
#include <functional>

namespace ztcp {

namespace {

double rate(int count, int total)
{
    // The cast avoids integer division: 3 of 4 gives 0.75, not 0. A total of 0 gives 0 instead of
    // dividing by it.
    return count > 0 && total > 0 ? static_cast<double>(count) / total : 0;
}

} // namespace

LearningRecords* Courseware::learningRecords() const
{
    return d->records;
}

bool Courseware::hasArrivedSummaryPage() const
{
    return d->records->hasArrivedSummaryPage();
}

bool Courseware::containsExerciseWidget() const
{
    return std::any_of(d->stories.begin(), d->stories.end(), std::mem_fn(&Story::containExerciseWidget));
}

bool Courseware::haveAllExerciseWidgetsDone() const
{
    // True when there are no stories at all, so containsExerciseWidget() has to tell "all done"
    // from "nothing to do".
    return std::all_of(d->stories.begin(), d->stories.end(), std::mem_fn(&Story::haveAllExerciseWidgetsDone));
}

quint64 Courseware::widgetScoreKey(int pageId, int elementId)
{
    // Stored score files have these keys, in which only the sign of the page id takes part.
    return static_cast<quint64>(qint64(elementId)) | static_cast<quint32>(pageId >> 31);
}

WidgetScore Courseware::widgetScore(int pageId, int /*layerId*/, int elementId) const
{
    return d->records->widgetScore(widgetScoreKey(pageId, elementId));
}

void Courseware::setWidgetScore(int pageId, int elementId, const WidgetScore& score)
{
    d->records->setWidgetScore(widgetScoreKey(pageId, elementId), score);
}

void Courseware::updateWidgetScores()
{
    for (Page* page : pages())
        page->updateWidgetScores();
}

WidgetScore Courseware::widgetTotalScore() const
{
    // The page manager is held by a pointer that starts null, so it must have been created before
    // totals are asked for.
    return d->pages->totalWidgetScore();
}

double Courseware::widgetCorrectRate() const
{
    const WidgetScore total = widgetTotalScore();
    return rate(total.correctCount, total.totalCount);
}

double Courseware::widgetFirstCorrectRate() const
{
    const WidgetScore total = widgetTotalScore();
    return rate(total.firstCorrectCount, total.totalCount);
}

} // namespace ztcp
