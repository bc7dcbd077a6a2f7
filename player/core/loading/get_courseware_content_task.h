#pragma once

#include "webapi/open_courseware_response_body.h"
#include "webapi/task.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ztcb {
struct Response;
class Transport;
} // namespace ztcb

namespace ztcp {

/// Fetches the content of a published courseware, part by part, and decrypts it with a key pair made for this fetch.
/// The task deletes itself when it has ended.
class GetCoursewareContentTask : public ztcb::Task
{
    Q_OBJECT

public:
    GetCoursewareContentTask(const QString& coursewareId, ztcb::Transport* transport, QObject* parent);

    /// Left empty, the transport's own apply.
    void setTenantId(const QString& tenantId) { m_tenantId = tenantId; }
    void setUserSign(const QString& userSign) { m_userSign = userSign; }

signals:
    /// Comes right before `finished()`.
    void received(const ztcb::OpenCoursewareResponseBody& body);

protected:
    void startImpl() override;

private:
    void requestPart();
    void onReply(const ztcb::Response& response);
    void onRequestTimeout();
    void onPart(const ztcb::Response& response);
    /// False when the part is damaged.
    bool appendPart(const QJsonValue& data, const QString& cipherKey);
    std::optional<QJsonObject> joinedContent() const;
    void deliver(const std::optional<QJsonObject>& content, const ztcb::Response& response, bool inOnePart);
    void failAsDamaged();

    const QString m_coursewareId;
    ztcb::Transport* const m_transport;
    QString m_tenantId;
    QString m_userSign;
    QString m_publicKey;
    QString m_privateKey;
    QByteArray m_content;
    int m_part = 1;
    int m_retries = 0;
};

} // namespace ztcp
