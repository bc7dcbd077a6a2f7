#pragma once

#include "webapi/task.h"

#include <QPointer>

class ResourceLibrary;

namespace ztcb {
struct Request;
struct Response;
class UploadResourcesTask;
} // namespace ztcb

/// Saves the local resource library as the platform's new manual version: drops the resources that nothing uses,
/// uploads the files that the platform lacks, makes sure no newer version would be overwritten (unless forced), takes
/// the editing lock and saves the library text. Deletes itself when it ends; the library is borrowed.
class PushResourceLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The platform has a newer version.
    static constexpr int kNewerVersion = 1002;
    /// A request of the push failed.
    static constexpr int kRequestFailed = 1003;
    static constexpr int kSignRefused = -2127560623;           // 0x81300051
    static constexpr int kLockedByAnotherEditor = -2127560572; // 0x81300084

    PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent = nullptr);

    /// "Failed to push." with the code and the first 100 characters of the message in brackets.
    QString formatErrorMessage(int code, const QString& message) const;

protected:
    void startImpl() override;

private:
    void onUploadResourcesFinished();
    void beginToSaveStructure();
    void onGetLatestVersion(const ztcb::Request& request, const ztcb::Response& response);
    void saveStructure();
    void onKickOffEditor(const ztcb::Request& request, const ztcb::Response& response);
    void onSaveStructure(const ztcb::Request& request, const ztcb::Response& response);

    QPointer<ResourceLibrary> m_library;
    const bool m_forced;
    ztcb::UploadResourcesTask* m_uploadTask = nullptr;
};
