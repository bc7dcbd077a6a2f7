#pragma once

#include "webapi/task.h"

#include <memory>

class SharedLibrary;

namespace ztc {
struct Resource;
}
namespace ztcb {
struct Request;
struct Response;
class UploadResourcesTask;
} // namespace ztcb

/// Saves a shared library (the resource or the effect library) as its courseware's new manual version on the
/// platform: drops the resources that nothing uses, uploads the files that the platform lacks, makes sure no newer
/// version would be overwritten (unless forced), takes the editing lock and saves the library text. A subclass names
/// the library. Deletes itself when it ends.
///
/// Texts are translated in the subclass's context, so each library words its own failures.
class PushLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The platform has a newer version.
    static constexpr int kNewerVersion = 1002;
    /// A request of the push failed.
    static constexpr int kRequestFailed = 1003;
    static constexpr int kSignRefused = -2127560623;           // 0x81300051
    static constexpr int kLockedByAnotherEditor = -2127560572; // 0x81300084

    /// "Failed to push." followed by the start of the message; the code goes to the log.
    QString formatErrorMessage(int code, const QString& message) const;

    ~PushLibraryTask() override;

protected:
    PushLibraryTask(std::unique_ptr<SharedLibrary> library, bool forced, QObject* parent);

    void startImpl() override;

private:
    QString translated(const char* text) const;
    void onUploadResourcesFinished();
    void beginToSaveStructure();
    void onGetLatestVersion(const ztcb::Request& request, const ztcb::Response& response);
    void saveStructure();
    void onKickOffEditor(const ztcb::Request& request, const ztcb::Response& response);
    void onSaveStructure(const ztcb::Request& request, const ztcb::Response& response);

    const std::unique_ptr<SharedLibrary> m_library;
    const bool m_forced;
    ztcb::UploadResourcesTask* m_uploadTask = nullptr;
};
