#pragma once

#include "webapi/task.h"

#include <QPointer>
#include <QString>

#include <memory>

class Courseware;

namespace ztc {
class Courseware;
}

namespace ztcb {
class UploadResourcesTask;
struct Request;
struct Response;
} // namespace ztcb

/// Saves the open courseware. With a user sign it goes to the platform: the catalogue fonts that its texts name and
/// this machine lacks are added first (LessonFontsTask), so that what it derives of their layout is measured in the
/// player's faces, and a font that cannot be downloaded leaves the texts as they are drawn; every resource without an
/// address is uploaded, and then the editor XML is sent once, which the platform keeps as one new version, also for a
/// courseware never saved before: the platform knows it from its creation. Without a sign the XML is written
/// to the courseware's own folder. A successful "manual" save marks the courseware saved; an "auto" save raises only
/// its version. A save that the user stops (terminate()) or declines to send leaves no work of the courseware noted as
/// unsent: the open courseware holds it, still modified. Deletes itself when it ends.
class SaveCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr char kManualMode[] = "manual";
    static constexpr char kAutoMode[] = "auto";
    /// The platform's answer while another editor holds the courseware.
    static constexpr int kLockedByAnotherEditor = -2127560572;
    /// The platform holds a newer version than the one that this save was made from, and the save was not sent.
    static constexpr int kNewerVersionOnPlatform = 1005;

    /// The platform's latest version, when it is newer than the one that the courseware was made from.
    struct NewerVersion
    {
        int version = 0;
        /// As the platform wrote it.
        QString changedAt;
        QString editorName;
    };

    SaveCoursewareTask(Courseware* courseware, const QString& saveMode, QObject* parent = nullptr);
    ~SaveCoursewareTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

    /// For a save that is to become the latest whatever the platform holds, as that of a restored version: no
    /// newer version stops it.
    void replaceLatest() { m_replacesLatest = true; }
    /// Once newerVersionFound() is emitted.
    const NewerVersion& newerVersion() const { return m_newerVersion; }
    /// The answer to newerVersionFound(): true saves this work as the latest version, on top of the newer one, which
    /// stays among the platform's versions; false sends nothing, and the task fails as cancelled.
    void saveOnTop(bool save);

signals:
    /// A save from an older version than the platform's latest waits for saveOnTop(). Without a receiver the task
    /// fails with kNewerVersionOnPlatform and sends nothing.
    void newerVersionFound();

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void saveLocally();
    /// The platform's latest version is asked first, so that no save goes over a newer one unseen.
    void checkLatestVersion();
    void onLatestVersion(const ztcb::Request& request, const ztcb::Response& response);
    void addLessonFonts();
    void beginToSave();
    void startUploads();
    void onUploadResourcesFinished();
    void onUploadResourcesFailed(int error, const QString& message);
    /// The save is copied to the courseware's folder before `sent` goes to the platform, as a save that the platform
    /// has yet to acknowledge, made on the courseware's version.
    void saveLocalCopy(const QString& xml, const QString& sent);
    /// The user stopped the save or declined to send it: neither its work nor an earlier unsent save's is to come
    /// back at the next open.
    void forgetUnsentWork();
    void saveEditorContent();
    void onSaveEditorCourseware(const ztcb::Request& request, const ztcb::Response& response);
    /// Fails for a non-zero reply status.
    void failForReply(const ztcb::Response& response);
    /// The platform did not take the save; the message says whether the work is kept here.
    void failToSend(int error, const QString& message);
    void notifyFailed(int error, const QString& message);

    QPointer<Courseware> m_courseware;
    const QString m_saveMode;
    std::unique_ptr<ztc::Courseware> m_workingCopy;
    QPointer<ztcb::Task> m_fontsTask;
    QPointer<ztcb::UploadResourcesTask> m_uploadTask;
    /// The editor XML of the request that the platform has yet to answer.
    QString m_sentContent;
    /// The local file holds this save's work, noted as unsent.
    bool m_keptHere = false;
    bool m_replacesLatest = false;
    NewerVersion m_newerVersion;
};
