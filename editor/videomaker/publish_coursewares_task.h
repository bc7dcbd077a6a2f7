#pragma once

#include "webapi/task.h"

#include <QList>

class VideoCoursewareMakeList;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Publishes the packaged coursewares of the given rows, strictly one after another, and reports each row. Its
/// progress counts rows. The list is borrowed and must outlive the task. Deletes itself when it ends.
class PublishCoursewaresTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The codes of `statusChanged`.
    enum Status { PublishFailed = 14, Published = 15 };

    PublishCoursewaresTask(VideoCoursewareMakeList* list, const QList<int>& rows, QObject* parent = nullptr);

    QString statusMessage() const override;
    qint64 elapsedMSecs() const override;
    qint64 evaluateTotalMSecs() const override;

signals:
    void statusChanged(int row, int code);

protected:
    void startImpl() override;

private:
    void sendNextRequest();
    void onPublish(const ztcb::Request& request, const ztcb::Response& response);

    VideoCoursewareMakeList* m_list;
    const QList<int> m_rows;
    int m_position = -1;
};
