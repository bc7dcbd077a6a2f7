#pragma once

#include "webapi/task.h"

class VideoCoursewareMakeList;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Fills in the platform's name, content id and package state of the rows that name a lesson but have no content
/// id yet, in one request. The list is borrowed and must outlive the task. Deletes itself when it ends.
class GetCoursewareInfoListTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 10000;

    explicit GetCoursewareInfoListTask(VideoCoursewareMakeList* list, QObject* parent = nullptr);

protected:
    void startImpl() override;

private:
    void onQueryFinished(const ztcb::Request& request, const ztcb::Response& response);

    VideoCoursewareMakeList* m_list;
};
