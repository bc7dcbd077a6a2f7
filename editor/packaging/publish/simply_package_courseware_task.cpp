/*
 * Publishes through a chain of platform calls in which each reply handler starts the next call, so
 * nothing overlaps and the first failure ends the task. The reply to the packaging request may
 * already report the end; otherwise a timer sends a query at each interval until a reply settles
 * the outcome. m_step moves forward along the chain and is what elapsedMSecs() turns into
 * progress. Success goes through packaged(), failure through failPackaging() or a fail() with a
 * more exact message.
 */
#include "editor/packaging/publish/simply_package_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/packaging/publish/summary_picture.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "webapi/error_code.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>

namespace {

// The platform's replies that carry a task record.
constexpr int kTaskRecordStatuses[] = {0, 10002, -2127560608};

// The task service's statuses.
enum TaskStatus {
    // onPackageCourseware() tests only for Finished and Failed. The values from 31 on are told
    // apart in onQueryProgress(), which gives each its own message.
    Running = 1,
    Finished = 2,
    Failed = 3,
    NoMediaInfo = 31,
    SlicingFailed = 32,
    ConvertingFailed = 33,
};

const char* stageText(int stage)
{
    switch (stage) {
    case 1:
        return "Package step: service stage download";
    case 2:
        return "Package step: service stage handle";
    case 3:
        return "Package step: service stage upload";
    case 4:
        return "Package step: service stage finished";
    default:
        // Also the answer for a record without a running stage, since toInt() then gives 0.
        return "Package step: in queue";
    }
}

// Some statuses other than 0 still count as an answer: with 10002, for example,
// onPackageCourseware() goes on to read the record instead of failing.
bool carriesTaskRecord(int status)
{
    return std::find(std::begin(kTaskRecordStatuses), std::end(kTaskRecordStatuses), status)
           != std::end(kTaskRecordStatuses);
}

} // namespace

SimplyPackageCoursewareTask::SimplyPackageCoursewareTask(Courseware* courseware, ztc::Courseware* content,
                                                         QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_courseware(courseware)
    , m_content(content)
{}

SimplyPackageCoursewareTask::~SimplyPackageCoursewareTask()
{
    stopPolling();
}

void SimplyPackageCoursewareTask::startImpl()
{
    m_step = SavingPlayerContent;
    // Stays at 1 through the whole chain; packaged() sets it back to 0, so a failed or terminated
    // run leaves the courseware marked.
    m_courseware->setPackageFlags(1);
    const QString xml = summary_picture::withCurrentId(courseware_util::toPlayerXml(*m_content));
    // Stores the same text that is sent next, after the picture id has been replaced.
    courseware_util::saveContent(m_courseware->id(), xml, "player.xml", -1);
    Transport::singleton->savePlayerCourseware(m_courseware->id(), xml,
                                               {this, &SimplyPackageCoursewareTask::onSavePlayerCourseware});
}

void SimplyPackageCoursewareTask::terminateImpl()
{
    stopPolling();
}

void SimplyPackageCoursewareTask::onSavePlayerCourseware(const ztcb::Request& /*request*/,
                                                         const ztcb::Response& response)
{
    // The courseware may be destroyed while the call is under way. The QPointer is then null, and
    // even a successful reply has no document to go on with.
    if (response.status != 0 || !m_courseware) {
        qCritical().noquote() << "Failed to save player content:" << response.message;
        failPackaging(response);
        return;
    }
    qDebug() << "Finished saving player content.";
    qDebug() << "Begin to save courseware info...";
    m_step = SavingInfo;
    Transport::singleton->saveCoursewareInfo(m_courseware->info(),
                                             {this, &SimplyPackageCoursewareTask::onSaveCoursewareInfo});
}

void SimplyPackageCoursewareTask::onSaveCoursewareInfo(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0 || !m_courseware) {
        qCritical().noquote() << "Failed to save courseware info: " << response.message;
        failPackaging(response);
        return;
    }
    qDebug() << "Finished saving courseware info.";
    qDebug() << "Begin to package courseware...";
    m_step = Requested;
    Transport::singleton->packageCourseware(m_courseware->id(), UserSettings::instance()->callbackUrl, kRequestTimeout,
                                            {this, &SimplyPackageCoursewareTask::onPackageCourseware});
}

void SimplyPackageCoursewareTask::onPackageCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (!carriesTaskRecord(response.status)) {
        qCritical().noquote() << "Finished packaging courseware." << response.message;
        failPackaging(response);
        return;
    }
    // Without an object or a status in the reply this is 0, which is neither Finished nor Failed,
    // so polling starts and the queries decide.
    const int status = response.data.toObject().value("status").toInt();
    if (status == Finished) {
        packaged();
        return;
    }
    if (status == Failed) {
        qCritical() << "Finished packaging courseware.";
        failPackaging();
        return;
    }
    m_step = Polling;
    // The patience for failing queries counts from here.
    m_pollStart = QDateTime::currentDateTimeUtc();
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(pollIntervalMSecs);
    connect(m_pollTimer, &QTimer::timeout, this, &SimplyPackageCoursewareTask::poll);
    // The first query goes out after one full interval, 10 seconds by default, not at once.
    m_pollTimer->start();
}

void SimplyPackageCoursewareTask::poll()
{
    if (m_courseware)
        Transport::singleton->queryCoursewareTasks(m_courseware->id(),
                                                   {this, &SimplyPackageCoursewareTask::onQueryProgress});
}

void SimplyPackageCoursewareTask::onQueryProgress(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "Failed to query package progress:" << response.status << response.message;
        // Patience is measured from the start of polling, not from the first failed query. With
        // the default of 30 minutes, a query that fails after 5 minutes is only logged and the
        // timer tries again, while one that fails after 31 minutes ends the task. Successful
        // replies are not held to this limit.
        if (m_pollStart.msecsTo(QDateTime::currentDateTimeUtc()) > pollPatienceMSecs) {
            stopPolling();
            failPackaging(response);
        }
        return;
    }
    const QJsonObject record = response.data.toObject();
    switch (record.value("status").toInt()) {
    case Running:
        qDebug() << stageText(record.value("runningStage").toInt());
        return;
    case Finished:
        // Progress jumps from 16 seconds to 32, the total that evaluateTotalMSecs() gives.
        m_step = Done;
        stopPolling();
        packaged();
        return;
    case Failed:
    case NoMediaInfo:
    case SlicingFailed:
    case ConvertingFailed:
        break;
    default:
        // An unknown status, or 0 for a missing one, is no verdict: the timer keeps running and
        // the next query asks again.
        return;
    }

    qCritical().noquote() << "Failed to package: " << response.message;
    // Stopped before the task fails, so that the timer sends no further query for a task that has
    // ended.
    stopPolling();
    switch (record.value("status").toInt()) {
    case NoMediaInfo:
        fail(ztcb::error_code::kRequestFailed, tr("Failed to package, can't get media info."));
        break;
    case SlicingFailed:
        fail(ztcb::error_code::kRequestFailed, tr("Failed to package, can't make media slices."));
        break;
    case ConvertingFailed:
        fail(ztcb::error_code::kRequestFailed, tr("Failed to package, can't convert media."));
        break;
    // Only a plain Failed arrives here, as the first switch has already returned for every status
    // that is not a failure.
    default:
        failPackaging();
    }
}

// Can be called repeatedly and before polling has begun: the pointer is null until
// onPackageCourseware() makes the timer and is null again afterwards. The reply handler,
// termination and the destructor all rely on that.
void SimplyPackageCoursewareTask::stopPolling()
{
    if (!m_pollTimer)
        return;
    disconnect(m_pollTimer, nullptr, this, nullptr);
    m_pollTimer->stop();
    delete m_pollTimer;
    m_pollTimer = nullptr;
}

void SimplyPackageCoursewareTask::failPackaging(const ztcb::Response& response)
{
    // A call that never reached the platform says so, and what the teacher can do, in the transfer's own words.
    if (ztcb::error_code::isTransferFailure(response.status) && !response.message.isEmpty())
        fail(response.status, response.message);
    else
        failPackaging();
}

void SimplyPackageCoursewareTask::failPackaging()
{
    fail(ztcb::error_code::kRequestFailed, tr("Failed to package."));
}

// Reached from the first reply when the package is ready at once, and from polling otherwise. If
// the courseware is gone only the flags are skipped; the task still finishes, as the platform has
// done its part.
void SimplyPackageCoursewareTask::packaged()
{
    if (m_courseware)
        m_courseware->setPackageFlags(0);
    finish();
}
