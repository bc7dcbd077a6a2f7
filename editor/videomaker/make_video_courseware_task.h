#pragma once

#include "webapi/task.h"

#include <QPointer>

#include <memory>

class Courseware;
class FileTransport;
class VideoCoursewareMakeList;

namespace ztcb {
class TaskGroup;
struct Request;
struct Response;
} // namespace ztcb

/// Makes one row of the make list into a packaged video courseware on the school platform: creates the courseware
/// when the row has none, copies the video into the resource folder under its content id, checks it against the media
/// limits, builds the two pages and then signs, saves and packages. Reports each step of the row by `statusChanged`.
/// The list is borrowed and must outlive the task; the row keeps its index while the task runs. GUI thread.
class MakeVideoCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The codes of `statusChanged`. 3 and 14 belong to the batch page.
    enum Status {
        Created = 1,
        CreateFailed = 2,
        MediaMissing = 4,
        CopyFailed = 5,
        TooBig = 6,
        CopyMissing = 7,
        FrameRateTooHigh = 8,
        BitRateTooHigh = 9,
        OpenFailed = 10,
        SignFailed = 11,
        SaveFailed = 12,
        PackageFailed = 13,
        Done = 15,
    };

    /// A row outside the list makes a task that fails at once.
    MakeVideoCoursewareTask(VideoCoursewareMakeList* list, int row, int libraryId, QObject* parent = nullptr);
    ~MakeVideoCoursewareTask() override;

    /// The estimate that all make tasks share, in milliseconds per byte of media; each success replaces it.
    static double estimateMSecsPerByte() { return s_msecsPerByte; }
    static void setEstimateMSecsPerByte(double msecsPerByte) { s_msecsPerByte = msecsPerByte; }

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

signals:
    void statusChanged(int row, int code, const QString& text);

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void onCreateCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void copyMedia();
    void onCopyAndRenameMedia(const QString& source, const QString& copy);
    /// The courseware, its two pages and the platform steps; false when it failed the task.
    bool buildCourseware(const QString& copy, qint64 durationMs);
    void runPlatformSteps();
    void failWith(Status status, const QString& text, int code, const QString& message);
    void releaseSteps();

    static inline double s_msecsPerByte = 15000.0 / (1024 * 1024);

    VideoCoursewareMakeList* m_list;
    const int m_row;
    const int m_libraryId;
    const qint64 m_mediaSize;
    const QString m_name;
    std::unique_ptr<Courseware> m_courseware;
    QPointer<FileTransport> m_fileTransport;
    QPointer<ztcb::TaskGroup> m_steps;
};
