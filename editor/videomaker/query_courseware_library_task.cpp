/*
 * Searches the courseware libraries by id or by name, depending on the keyword, and falls back
 * from id to name at most once. The reply is turned into a list that is emitted before the task
 * finishes.
 */
#include "editor/videomaker/query_courseware_library_task.h"

#include "editor/web/transport.h"
#include "webapi/response.h"

#include <QJsonArray>
#include <QJsonObject>

QueryCoursewareLibraryTask::QueryCoursewareLibraryTask(const QString& keyword, QObject* parent)
    : ztcb::Task(0, true, kTimeoutMs, parent)
    , m_keyword(keyword)
{}

void QueryCoursewareLibraryTask::startImpl()
{
    // toInt() gives 0 for anything that is not a whole number in the range of int. "12" is tried
    // as an id, while "12a", "0", "99999999999" and an empty keyword go straight to the name
    // search.
    if (m_keyword.toInt(nullptr, 10) == 0) {
        searchByName();
        return;
    }
    m_searchMode = SearchMode::ById;
    Transport::singleton->queryCoursewareLibraries(m_keyword, {}, {this, &QueryCoursewareLibraryTask::onQueryFinished});
}

void QueryCoursewareLibraryTask::searchByName()
{
    m_searchMode = SearchMode::ByName;
    Transport::singleton->queryCoursewareLibraries({}, m_keyword, {this, &QueryCoursewareLibraryTask::onQueryFinished});
}

void QueryCoursewareLibraryTask::onQueryFinished(const ztcb::Request&, const ztcb::Response& response)
{
    // A reply after the time-out changes nothing.
    if (!isRunning())
        return;
    const QJsonArray found = response.data.toObject().value(QStringLiteral("resultData")).toArray();
    // The name search changes the mode, so its own reply cannot come back here. An error or an
    // empty result of the id search is therefore not reported.
    if (m_searchMode == SearchMode::ById && (response.status != 0 || found.isEmpty())) {
        searchByName();
        return;
    }
    if (response.status != 0) {
        fail(response.status, response.message);
        return;
    }
    QList<CoursewareLibraryQueryInfo> libraries;
    // An empty result of the name search is a success and emits an empty list. A missing field
    // gives id 0 or an empty name.
    for (const QJsonValue& value : found) {
        const QJsonObject library = value.toObject();
        libraries.append({library.value(QStringLiteral("libraryId")).toInt(),
                          library.value(QStringLiteral("libraryName")).toString()});
    }
    emit queryFinished(libraries);
    finish();
}
