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

/// Saves the open courseware. With a user sign it goes to the platform: a never saved courseware is first presaved,
/// then every resource without an address is uploaded and the editor XML is sent. Without a sign the XML is written
/// to the courseware's own folder. A successful "manual" save marks the courseware saved; an "auto" save raises only
/// its version. Deletes itself when it ends.
class SaveCoursewareTask : public ztcb::Task
{
    Q_OBJECT

public:
    static constexpr char kManualMode[] = "manual";
    static constexpr char kAutoMode[] = "auto";
    /// The platform's answer while another editor holds the courseware.
    static constexpr int kLockedByAnotherEditor = -2127560572;

    SaveCoursewareTask(Courseware* courseware, const QString& saveMode, QObject* parent = nullptr);
    ~SaveCoursewareTask() override;

    QString statusMessage() const override;
    qint64 evaluateTotalMSecs() const override;

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    void saveLocally();
    void onPresaveEditorCourseware(const ztcb::Request& request, const ztcb::Response& response);
    void beginToSave();
    void startUploads();
    void onUploadResourcesFinished();
    void onUploadResourcesFailed(int error, const QString& message);
    /// The save is copied to the courseware's folder before `sent` goes to the platform, as a save that the platform
    /// has yet to acknowledge.
    void saveLocalCopy(const QString& xml, const QString& sent);
    void saveEditorContent();
    void onSaveEditorCourseware(const ztcb::Request& request, const ztcb::Response& response);
    /// Fails for a non-zero reply status.
    void failForReply(const ztcb::Response& response);
    void notifyFailed(int error, const QString& message);

    QPointer<Courseware> m_courseware;
    const QString m_saveMode;
    std::unique_ptr<ztc::Courseware> m_workingCopy;
    QPointer<ztcb::UploadResourcesTask> m_uploadTask;
    /// The editor XML of the request that the platform has yet to answer.
    QString m_sentContent;
};
