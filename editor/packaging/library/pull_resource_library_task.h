#pragma once

#include "webapi/task.h"

#include <QPointer>

class ResourceLibrary;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Fetches a fresh sign for the shared resource library and replaces the local library by the platform's newest
/// copy, whatever its version: the caller makes sure that no unpushed change is lost. Its owner deletes it.
class PullResourceLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The content request failed, or its content does not read.
    static constexpr int kPullFailed = 1002;

    /// The library is not owned.
    explicit PullResourceLibraryTask(ResourceLibrary* library, QObject* parent = nullptr);

protected:
    void startImpl() override;

private:
    void onUserSignResponse(const ztcb::Request& request, const ztcb::Response& response);
    void onPullFinished(const ztcb::Request& request, const ztcb::Response& response);

    QPointer<ResourceLibrary> m_library;
};
