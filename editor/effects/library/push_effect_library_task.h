#pragma once

#include "webapi/task.h"

#include <QPointer>

class EffectLibrary;

namespace ztcb {
struct Request;
struct Response;
class UploadResourcesTask;
} // namespace ztcb

/// Saves the local effect library as the platform's new manual version: uploads the sounds that the platform lacks,
/// makes sure no newer server version would be overwritten (unless forced), takes the editing lock and saves the
/// library text. Deletes itself when it ends; the library is borrowed.
class PushEffectLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent = nullptr);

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

    QPointer<EffectLibrary> m_library;
    bool m_forced;
    ztcb::UploadResourcesTask* m_uploadTask = nullptr;
};
