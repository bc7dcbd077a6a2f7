/*
 * Starts a merge on the server and then follows it by timer until a reply settles the outcome. The
 * reply to the first request may end the task at once; otherwise it supplies the merge id that the
 * later queries carry. The timer exists only while polling, and both ways of ending a poll remove
 * it before the result is announced. Replies can outlive the timer, so the progress handler first
 * checks that the task is still running.
 */
#include "editor/packaging/publish/merge_courseware_task.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/web/transport.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>

namespace {

// The merge service's states.
constexpr int kAlreadyDone = 2;
// Shared by both handlers, though each reads the state from a different place: the first reply has
// it at the top level, a progress reply inside "mergeTask".
constexpr int kFailed = 3;
/// States above this are failures too.
constexpr int kLastRunningState = 100;
/// A reply that also carries the merge record.
constexpr int kTaskRecordStatus = 10002;

} // namespace

MergeCoursewareTask::MergeCoursewareTask(Courseware* courseware, QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_courseware(courseware)
{}

MergeCoursewareTask::~MergeCoursewareTask()
{
    // Harmless if polling never began or has already stopped, as the pointer is then null.
    stopPolling();
}

void MergeCoursewareTask::startImpl()
{
    Transport::singleton->mergePrimaryMedias(m_courseware->id(), {this, &MergeCoursewareTask::onMergeCourseware});
}

void MergeCoursewareTask::terminateImpl()
{
    stopPolling();
}

void MergeCoursewareTask::onMergeCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0 && response.status != kTaskRecordStatus) {
        qCritical().noquote() << "Finished merging courseware." << response.message;
        fail(ztcb::error_code::kRequestFailed, tr("Failed to merge."));
        return;
    }
    // Taken from the raw text and kept as a string, so the id does not pass through a JSON number.
    // Each later query sends it back.
    m_mergeId = ztcb::util::getKeyNumberValue(QString::fromUtf8(response.rawData), "id");
    // A reply without a status reads as 0, which is neither done nor failed, and so leads to
    // polling.
    const int state = response.data.toObject().value("status").toInt();
    if (state == kAlreadyDone) {
        finish();
        return;
    }
    if (state >= kFailed) {
        qCritical() << "Finished merging courseware.";
        fail(ztcb::error_code::kRequestFailed, tr("Failed to merge."));
        return;
    }
    // The first query goes out one full interval after this reply, 10 seconds by default. The
    // interval is read here, so changing pollIntervalMSecs later does not affect a timer already
    // running.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(pollIntervalMSecs);
    connect(m_pollTimer, &QTimer::timeout, this, [this] {
        if (m_courseware)
            Transport::singleton->queryMergeStatus(m_courseware->id(), m_mergeId,
                                                   {this, &MergeCoursewareTask::onQueryProgress});
    });
    m_pollTimer->start();
}

void MergeCoursewareTask::onQueryProgress(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // Stopping the timer does not recall a query already sent. If replies take longer than the
    // interval, two can be outstanding, and the second then arrives after the first has ended the
    // task.
    if (!isRunning())
        return;
    if (response.status != 0) {
        stopPolling();
        fail(ztcb::error_code::kRequestFailed, tr("Failed to merge."));
        return;
    }
    // Only 2, 3 and states above 100 end the polling. State 50, or 0 for a missing field, leaves
    // the timer running for another query.
    const int state = response.data.toObject().value("mergeTask").toObject().value("status").toInt();
    if (state == kAlreadyDone) {
        // Polling stops before the end is announced, so no further tick can follow the result.
        stopPolling();
        finish();
    } else if (state == kFailed || state > kLastRunningState) {
        qCritical().noquote() << "Failed to merge: the merge task's state is" << state;
        stopPolling();
        fail(ztcb::error_code::kRequestFailed, tr("Failed to merge."));
    }
}

// Serves the destructor, cancelling and the final reply alike, in whatever order they come,
// because the null pointer makes a repeated call do nothing.
void MergeCoursewareTask::stopPolling()
{
    if (!m_pollTimer)
        return;
    disconnect(m_pollTimer, nullptr, this, nullptr);
    m_pollTimer->stop();
    delete m_pollTimer;
    m_pollTimer = nullptr;
}
