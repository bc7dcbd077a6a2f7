#pragma once

#include "webapi/task.h"

#include <QDateTime>
#include <QPointer>

class Courseware;
class QTimer;

namespace ztc {
class Courseware;
}

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// The platform's side of publishing: sends the player content and the info record, asks the task service to package
/// the courseware and polls it until the package is done, then clears the courseware's pending-package flags.
class SimplyPackageCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// Progress, which the packaging reads through elapsedMSecs().
    enum Step { NotStarted = 0, SavingPlayerContent = 1, SavingInfo = 2, Requested = 4, Polling = 16, Done = 32 };

    /// In milliseconds; tests shorten them.
    static inline int pollIntervalMSecs = 10000;
    static inline qint64 pollPatienceMSecs = 30 * 60 * 1000;
    static constexpr int kRequestTimeout = 20000;

    /// Both coursewares must outlive the task; `content` is the cleaned copy that is published.
    SimplyPackageCoursewareTask(Courseware* courseware, ztc::Courseware* content, QObject* parent = nullptr,
                                int type = 0);
    ~SimplyPackageCoursewareTask() override;

    int step() const { return m_step; }

    /// Counts a second for each step value.
    qint64 elapsedMSecs() const override { return m_step * 1000; }
    qint64 evaluateTotalMSecs() const override { return Done * 1000; }

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void onSavePlayerCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onSaveCoursewareInfo(const ztcb::Request& request, const ztcb::Response& response);
    void onPackageCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onQueryProgress(const ztcb::Request& request, const ztcb::Response& response);
    void poll();
    void stopPolling();
    /// Fails with the words of `response` when the platform was not reached, else as the platform's refusal.
    void failPackaging(const ztcb::Response& response);
    void failPackaging();
    void packaged();

    QPointer<Courseware> m_courseware;
    ztc::Courseware* m_content;
    QTimer* m_pollTimer = nullptr;
    int m_step = NotStarted;
    QDateTime m_pollStart;
};
