/*
 * Collects lesson ids from the list, asks the platform about them and writes the answers back into
 * the rows. Entries are matched to rows by lesson id, so the order of the reply does not matter
 * and an entry without a row is ignored.
 */
#include "editor/videomaker/get_courseware_info_list_task.h"

#include "base/util.h"
#include "editor/videomaker/video_courseware_make_list.h"
#include "editor/web/transport.h"
#include "webapi/response.h"

#include <QJsonArray>
#include <QJsonObject>

GetCoursewareInfoListTask::GetCoursewareInfoListTask(VideoCoursewareMakeList* list, QObject* parent)
    : ztcb::Task(0, true, kTimeoutMs, parent)
    , m_list(list)
{}

void GetCoursewareInfoListTask::startImpl()
{
    QList<int> ids;
    for (int row = 0; row < m_list->count(); ++row) {
        const VideoCoursewareMakeItem& item = *m_list->at(row);
        // Rows that already have a content id are left out, so running the task again asks only
        // for what is still open.
        if (item.lessonId > 0 && item.tyvId.isEmpty())
            ids.append(item.lessonId);
    }
    // With nothing to ask, the task succeeds without a request.
    if (ids.isEmpty()) {
        finish();
        return;
    }
    Transport::singleton->queryCoursewareInfos(ids, {this, &GetCoursewareInfoListTask::onQueryFinished});
}

void GetCoursewareInfoListTask::onQueryFinished(const ztcb::Request&, const ztcb::Response& response)
{
    // A reply after the time-out changes no row.
    if (!isRunning())
        return;
    if (response.status != 0) {
        fail(response.status, response.message);
        return;
    }
    const QJsonArray infos = response.data.toArray();
    for (const QJsonValue& value : infos) {
        const QJsonObject info = value.toObject();
        const int lessonId = info.value(QStringLiteral("coursewareId")).toInt();
        // Rows are looked up anew instead of by remembered positions, because the list may have
        // changed while the request was under way.
        for (int row = 0; row < m_list->count(); ++row) {
            VideoCoursewareMakeItem& item = *m_list->at(row);
            if (item.lessonId != lessonId)
                continue;
            item.name = info.value(QStringLiteral("coursewareName")).toString();
            // The id may have more digits than a double keeps.
            item.tyvId = ztcb::util::getJsonLongNumber(info, QStringLiteral("tyvId"));
            item.packState = info.value(QStringLiteral("packState")).toInt();
            break;
        }
    }
    finish();
}
