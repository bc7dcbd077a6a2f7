// The player library keeps each learner's records in the local store.

#include "player/view/records/learning_records.h"

#include "base/courseware_info.h"
#include "base/json.h"
#include "base/log_stream.h"
#include "model/util.h"
#include "player/core/runtime/courseware.h"
#include "player/view/records/courseware_storage.h"
#include "player/view/records/record_storage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace ztcp {

namespace {

constexpr int kDocumentVersion = 1;

// load() and save() must both build the key here, or saved records would not be found again.
QString storeKey(const QString& coursewareId, const QString& userId)
{
    return coursewareId + '_' + userId;
}

/// A file in which older players kept records. Empty when the ids would lead out of the folder.
QString olderFilePath(const Courseware& courseware, const QString& userId, const char* ending)
{
    const QString name = userId + '_' + courseware.id() + '_' + ending;
    return ztc::util::IsPlainFileName(name.toStdString()) ? QDir(courseware.resourceTempDir()).filePath(name)
                                                          : QString();
}

// A missing file, one that cannot be opened and an empty one all give empty text, which load()
// takes as no record.
QString readText(const QString& path)
{
    QFile file(path);
    return file.exists() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool isOfAnotherPublication(const QJsonObject& document, const Courseware& courseware)
{
    const QString stored = document["publishAt"].toString();
    // The text has no milliseconds, so the courseware's time is compared without them too.
    const QString current = courseware.info().publishAt.toString(Qt::ISODate);
    // A record without a time counts as belonging to this publication. The two are compared as
    // times, not as text, so one moment written with different offsets still matches.
    return !stored.isEmpty()
           && QDateTime::fromString(stored, Qt::ISODate) != QDateTime::fromString(current, Qt::ISODate);
}

} // namespace

// Looks in the store first, then in the older JSON file, and last in the older file of widget
// scores. The ids are kept because save() builds its key from them.
bool LearningRecords::load(const QString& userId, Courseware& courseware)
{
    m_userId = userId;
    m_coursewareId = courseware.id();
    // Runs ahead of the early returns below, which set no counters themselves.
    clear();

    QString text = m_storage->getLearningRecords(storeKey(m_coursewareId, m_userId));
    if (text.isEmpty())
        text = readText(olderFilePath(courseware, userId, "learning_records.json"));
    if (text.isEmpty()) {
        const bool loaded = widgetRecords.load(olderFilePath(courseware, userId, "widget_score.dat"));
        // Called whether or not the older scores could be read; the result of that read is what
        // the caller gets.
        courseware.updateWidgetScores();
        return loaded;
    }

    const QJsonDocument parsed = ztcb::readJson(text.toUtf8());
    if (!parsed.isObject()) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: damaged learning records." << m_coursewareId;
        return false;
    }
    QJsonObject document = parsed.object();
    // Records of another publication are left unread, yet this is no failure, so the caller still
    // gets true.
    if (isOfAnotherPublication(document, courseware))
        return true;

    learnedPageCount = document.value("learnedPageCount").toInt();
    m_arrivedSummaryPage = document.value("arriveSummaryPage").toBool();
    // The keys are crossed on purpose to match save(): "studyDuration" holds playDuration, and
    // "remainDuration" holds studyDuration. Changing one side alone would swap the two times.
    playDuration = document.value("studyDuration").toInt();
    studyDuration = document.value("remainDuration").toInt();
    // What older players had counted, their hosts had also reported.
    const bool hasReports = document.contains("reportStudyDuration");
    // One key decides for both values. An older record with "studyDuration" 300 and
    // "remainDuration" 120 gives 300 and 120 as already reported, so no unreported time appears.
    reportPlayDuration = hasReports ? document.value("reportPlayDuration").toInt() : playDuration;
    reportStudyDuration = hasReports ? document.value("reportStudyDuration").toInt() : studyDuration;
    RecordStorage(&document).read(record);
    return true;
}

// Call load() first: the record goes under the ids kept there, and `courseware` gives only the
// publication time.
void LearningRecords::save(const Courseware& courseware)
{
    // The names of the first two durations mislead, but stored records have them so.
    QJsonObject document{
        {"studyDuration", playDuration},
        {"remainDuration", studyDuration},
        {"reportPlayDuration", reportPlayDuration},
        {"reportStudyDuration", reportStudyDuration},
        {"learnedPageCount", learnedPageCount},
        {"arriveSummaryPage", m_arrivedSummaryPage},
        {"publishAt", courseware.info().publishAt.toString(Qt::ISODate)},
        {"version", kDocumentVersion},
    };
    // Must come before the document is turned into text, so that the learner's records and the
    // counters are stored as one entry.
    RecordStorage(&document).write(record);
    m_storage->insertLearningRecords(storeKey(m_coursewareId, m_userId),
                                     QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)));
}

} // namespace ztcp
