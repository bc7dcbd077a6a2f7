/*
 * Walks through the given rows with one publishing request in flight at a time. Each reply reports
 * its row and sends the next request, and the task finishes when no row is left.
 */
#include "editor/videomaker/publish_coursewares_task.h"

#include "editor/videomaker/video_courseware_make_list.h"
#include "editor/web/transport.h"
#include "webapi/response.h"

#include <QJsonObject>

PublishCoursewaresTask::PublishCoursewaresTask(VideoCoursewareMakeList* list, const QList<int>& rows, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_list(list)
    , m_rows(rows)
{}

QString PublishCoursewaresTask::statusMessage() const
{
    return tr("publishing coursewares...");
}

qint64 PublishCoursewaresTask::elapsedMSecs() const
{
    // The position starts at -1, so with three rows this is 0 before the start and 1 while the
    // first is being published.
    return m_position + 1;
}

qint64 PublishCoursewaresTask::evaluateTotalMSecs() const
{
    return m_rows.size();
}

void PublishCoursewaresTask::startImpl()
{
    sendNextRequest();
}

void PublishCoursewaresTask::sendNextRequest()
{
    // Loops past rows that need no request: one without an item is skipped silently, one not
    // packaged is reported as failed. With no rows at all the task finishes during its start.
    while (++m_position < m_rows.size()) {
        const int row = m_rows[m_position];
        const VideoCoursewareMakeItem* item = m_list->at(row);
        if (!item)
            continue;
        if (item->packState != VideoCoursewareMakeItem::Packaged) {
            emit statusChanged(row, PublishFailed);
            continue;
        }
        Transport::singleton->publishCourseware(item->lessonId, {this, &PublishCoursewaresTask::onPublish});
        return;
    }
    finish();
}

void PublishCoursewaresTask::onPublish(const ztcb::Request&, const ztcb::Response& response)
{
    if (!isRunning())
        return;
    const bool published =
        response.status == 0 && response.data.toObject().value(QStringLiteral("state")).toBool(false);
    // The position still points at the row of this reply, because it moves on only in
    // sendNextRequest(). A failed row does not stop the rest.
    emit statusChanged(m_rows[m_position], published ? Published : PublishFailed);
    sendNextRequest();
}
