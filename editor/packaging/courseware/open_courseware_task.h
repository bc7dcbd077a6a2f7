#pragma once

#include "editor/packaging/courseware/unsent_save.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/task.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <optional>

class Courseware;
class FileTransport;
class QTimer;

namespace ztcb {
class TaskGroup;
struct Request;
struct Response;
} // namespace ztcb

/// Brings a courseware from the platform into the editor: the editor content of a version or of the latest save,
/// else the newest manual save, else the published content; the content of its template; every resource and font
/// that they need. Published content gets its one primary medium cut into a clip for each page of the first story.
/// A primary file that the platform has lost is restored once. Deletes itself when it ends.
///
/// Opening the latest version keeps a save of this computer's that the platform never acknowledged: in place of the
/// platform's content while the platform is still where that save started from; when both changed since, it asks
/// through unsentWorkFound() and waits for keepUnsentWork().
class OpenCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The version that means the latest save.
    static constexpr int kLatestVersion = -1;
    /// Up to this size the primary medium is copied on the GUI thread, in bytes.
    static constexpr qint64 kSyncCopyLimit = 50 * 1024 * 1024;
    /// The platform's status that stops a fall back to the published content.
    static constexpr int kNoFallbackStatus = -2127560623;
    /// How long the platform takes to restore a primary file, in milliseconds. Tests shorten it.
    static inline int restoreWaitMSecs = 6 * 60 * 1000;

    /// Both documents must outlive the task; the courseware's id names it on the platform.
    OpenCoursewareTask(Courseware* templateCourseware, Courseware* courseware, int version, QObject* parent = nullptr);
    ~OpenCoursewareTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

    /// "Failed to open." followed by the start of the message; the code goes to the log.
    static QString formatErrorMessage(int error, const QString& message);

    /// What both sides hold, once unsentWorkFound() is emitted.
    const unsent_save::Conflict& unsentConflict() const { return m_conflict; }
    /// The answer to unsentWorkFound(): true opens this computer's unsent work, to be saved on top of the platform's
    /// latest; false opens the platform's latest and discards the work here.
    void keepUnsentWork(bool keep);
    /// The answer to unreadableWorkFound(): true sets the damaged file aside (unsent_save::setAside()) and opens the
    /// platform's version; false opens nothing, and the task fails as cancelled.
    void openPlatformVersion(bool open);

signals:
    /// This computer holds unsent work and the platform has a newer version of its own; the task waits for
    /// keepUnsentWork(). Without a receiver it keeps the work here and asks at the next open.
    void unsentWorkFound();
    /// The unsent work kept here is empty or cannot be read; the task waits for openPlatformVersion(). Without a
    /// receiver it refuses the open and leaves the file as it is.
    void unreadableWorkFound();

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    enum class UnsentWork { NotTaken, Taken };

    void requestEditorContent(int version);
    void requestPlayerContent();
    void onOpenEditorCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onGetVersionsCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onOpenPlayerCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void onGetCoursewareContent(const OpenEditorResponseBody& body, bool fromPublishedContent);
    void acceptContent(const OpenEditorResponseBody& body, bool fromPublishedContent, UnsentWork unsent);
    void downloadResources();
    void onDownloadResourcesFailed(int error, const QString& message);
    void onRestorePrimaryMedia(const ztcb::Request& request, const ztcb::Response& response);
    void onTasksFinished();
    void onTaskFailed(int error, const QString& message);
    void copyPrimaryMedia();
    void onCopyPrimaryMediaFinished(const QString& source, const QString& result);
    void splitPrimaryMedia();
    void dropDownloads();
    void failLocally(const QString& message);
    /// The unsent work here does not read: asks whether the platform's `body` is opened instead.
    void offerPlatformVersion(const OpenEditorResponseBody& body, bool fromPublishedContent);

    QPointer<Courseware> m_templateCourseware;
    QPointer<Courseware> m_courseware;
    const int m_version;
    ztcb::TaskGroup* m_downloads = nullptr;
    OpenEditorResponseBody m_response;
    bool m_fromPublishedContent = false;
    qint64 m_primaryMediaSize = 0;
    QString m_primaryMediaPath;
    FileTransport* m_fileTransport = nullptr;
    QTimer* m_restoreTimer = nullptr;
    bool m_versionFallback = true;
    bool m_primaryMediaRestored = false;
    bool m_restoring = false;
    /// The platform's latest editor content, when the open asked for the latest and the platform answered.
    std::optional<QString> m_platformLatest;
    int m_platformVersion = 0;
    QDateTime m_platformChangedAt;
    unsent_save::Conflict m_conflict;
    /// The platform's answer while the user chooses, and what the user is asked.
    std::optional<OpenEditorResponseBody> m_pendingBody;
    bool m_pendingFromPublished = false;
    enum class Question { UnsentWork, UnreadableWork };
    Question m_question = Question::UnsentWork;
};
