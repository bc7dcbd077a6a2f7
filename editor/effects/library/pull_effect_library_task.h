#pragma once

#include "webapi/task.h"

#include <QPointer>

class EffectLibrary;

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Fetches a sign for the shared effect library, then loads the platform's newest library content into the local
/// library. Content that does not read leaves the library as it was, and fails with 1002. The library is borrowed.
class PullEffectLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    explicit PullEffectLibraryTask(EffectLibrary* library, QObject* parent = nullptr);

protected:
    void startImpl() override;

private:
    void onUserSignResponse(const ztcb::Request& request, const ztcb::Response& response);
    void onPullFinished(const ztcb::Request& request, const ztcb::Response& response);

    QPointer<EffectLibrary> m_library;
};
