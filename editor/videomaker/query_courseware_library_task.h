#pragma once

#include "webapi/task.h"

#include <QList>
#include <QString>

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// One courseware library of the school platform.
struct CoursewareLibraryQueryInfo
{
    int libraryId = 0;
    QString libraryName;
};

/// Finds the school's courseware libraries for a keyword: a number other than 0 is tried as a library id first and,
/// when that fails or finds nothing, as a name; any other keyword is a name. Both requests share the 5 s limit.
/// Deletes itself when it ends.
class QueryCoursewareLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 5000;

    explicit QueryCoursewareLibraryTask(const QString& keyword, QObject* parent = nullptr);

signals:
    /// Just before `finished`.
    void queryFinished(const QList<CoursewareLibraryQueryInfo>& libraries);

protected:
    void startImpl() override;

private:
    enum class SearchMode { ById = 0, ByName = 1 };

    void searchByName();
    void onQueryFinished(const ztcb::Request& request, const ztcb::Response& response);

    const QString m_keyword;
    SearchMode m_searchMode = SearchMode::ById;
};
