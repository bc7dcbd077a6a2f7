#pragma once

#include "webapi/task.h"

#include <QString>

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Fetches the sign that authorises this user's requests on one shared library courseware (the resource library or
/// the effect library) and keeps it in the user settings under that courseware's id. Deletes itself when it ends.
class GetCommonLibraryUserSignTask : public ztcb::Task
{
    Q_OBJECT

public:
    explicit GetCommonLibraryUserSignTask(const QString& coursewareId, QObject* parent = nullptr);

    QString statusMessage() const override;

protected:
    void startImpl() override;

private:
    void onResponse(const ztcb::Request& request, const ztcb::Response& response);

    const QString m_coursewareId;
};
