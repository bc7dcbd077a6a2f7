#pragma once

#include "webapi/task.h"

#include <memory>

class SharedLibrary;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Fetches a fresh sign for a shared library (the resource or the effect library) and replaces the local library by
/// the platform's newest copy, whatever its version: the caller makes sure that no unpushed change is lost. Content
/// that does not read leaves the library as it was and fails with 1002. A subclass names the library; its owner
/// deletes it.
class PullLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The content request failed, or its content does not read.
    static constexpr int kPullFailed = 1002;

    ~PullLibraryTask() override;

protected:
    PullLibraryTask(std::unique_ptr<SharedLibrary> library, QObject* parent);

    void startImpl() override;

private:
    void onUserSignResponse(const ztcb::Request& request, const ztcb::Response& response);
    void onPullFinished(const ztcb::Request& request, const ztcb::Response& response);

    const std::unique_ptr<SharedLibrary> m_library;
};
