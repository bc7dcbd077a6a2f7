#pragma once

#include "webapi/task.h"

#include <QString>

namespace ztcb {
struct Request;
struct Response;
} // namespace ztcb

/// Asks the platform for the user's sign of one courseware and scope ("EDIT" or "PLAY"), and either keeps it in the
/// user settings for the courseware's later requests or hands it over by `got`. Deletes itself when it ends.
class GetUserSignTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// The failure of any part of the sign.
    static constexpr int kSignFailed = 10006;
    static constexpr int kTimeout = 10000;

    GetUserSignTask(const QString& coursewareId, const QString& scope, bool storeSign, QObject* parent = nullptr);

    /// Asks for the user of that id in the organisation `orgCode` rather than for the signed-in one.
    void setUser(const QString& userId, const QString& orgCode);

    QString statusMessage() const override;

signals:
    /// Without storing, just before `finished`.
    void got(const QString& sign);

protected:
    void startImpl() override;

private:
    void onGetUserSign(const ztcb::Request& request, const ztcb::Response& response);

    const QString m_coursewareId;
    const QString m_scope;
    const bool m_storeSign;
    QString m_userId;
    QString m_orgCode;
};
