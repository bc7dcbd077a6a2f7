#pragma once

#include "player/view/records/courseware_record.h"
#include "player/view/records/widget_records.h"

#include <QString>

namespace ztcp {

class CoursewareStorage;

/// What one learner has done in the open courseware.
///
/// The bodies of load() and save() come from the program: the player library keeps the records in the store
/// (sdk/records), while the editor's previews always start afresh (player/preview).
class LearningRecords
{
public:
    /// The store is borrowed.
    explicit LearningRecords(CoursewareStorage* storage)
        : m_storage(storage)
    {}

    /// False when nothing usable was stored for that user.
    bool load(const QString& userId, Courseware& courseware);
    /// Stores everything but the widget records, under the ids of the last load().
    void save(const Courseware& courseware);
    /// Keeps the widget records and the ids.
    void clear();

    /// All zero for a key without a score.
    WidgetScore widgetScore(quint64 key) const { return widgetRecords.scores.value(key); }
    void setWidgetScore(quint64 key, const WidgetScore& score) { widgetRecords.scores.insert(key, score); }
    bool hasArrivedSummaryPage() const { return m_arrivedSummaryPage; }
    void setArrivedSummaryPage(bool arrived) { m_arrivedSummaryPage = arrived; }

    CoursewareRecord record;
    WidgetRecords widgetRecords;
    int learnedPageCount = 0;
    /// The totals in milliseconds, and how much of them the host has reported.
    qint64 playDuration = 0;
    qint64 studyDuration = 0;
    qint64 reportPlayDuration = 0;
    qint64 reportStudyDuration = 0;

private:
    CoursewareStorage* m_storage;
    QString m_userId;
    QString m_coursewareId;
    bool m_arrivedSummaryPage = false;
};

} // namespace ztcp
