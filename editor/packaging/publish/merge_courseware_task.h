#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

class Courseware;
class QTimer;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Asks the platform to merge the primary media of a published courseware into one file, and polls until the merge
/// is done or has failed.
class MergeCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// In milliseconds; tests shorten it.
    static inline int pollIntervalMSecs = 10000;

    explicit MergeCoursewareTask(Courseware* courseware, QObject* parent = nullptr, int type = 0);
    ~MergeCoursewareTask() override;

    qint64 evaluateTotalMSecs() const override { return 60000; }

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void onMergeCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onQueryProgress(const ztcb::Request& request, const ztcb::Response& response);
    void stopPolling();

    QPointer<Courseware> m_courseware;
    QString m_mergeId;
    QTimer* m_pollTimer = nullptr;
};
