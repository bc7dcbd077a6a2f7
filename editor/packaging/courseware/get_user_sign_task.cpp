/*
 * Sends one request for a sign and checks the reply in three steps: the status of the reply, the
 * status inside its data, and that a sign is there at all. Each check that fails ends the task
 * with the same code and its own message, so only the text and the log tell the cases apart. A
 * sign that passes goes to the settings or to `got`, depending on the constructor's flag, before
 * the task finishes.
 */
#include "editor/packaging/courseware/get_user_sign_task.h"

#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"

#include <QDebug>
#include <QJsonObject>
#include <QNetworkReply>

namespace {

/// A reply status that still carries the sign.
constexpr int kSignRecordStatus = 10002;

} // namespace

GetUserSignTask::GetUserSignTask(const QString& coursewareId, const QString& scope, bool storeSign, QObject* parent)
    : ztcb::Task(0, true, kTimeout, parent)
    , m_coursewareId(coursewareId)
    , m_scope(scope)
    , m_storeSign(storeSign)
{}

// Has an effect only before the task starts, as startImpl() picks the form of the request by
// whether the user id is empty. An organisation given with an empty user id is not sent.
void GetUserSignTask::setUser(const QString& userId, const QString& orgCode)
{
    m_userId = userId;
    m_orgCode = orgCode;
}

QString GetUserSignTask::statusMessage() const
{
    return tr("getting user sign...");
}

void GetUserSignTask::startImpl()
{
    const ztcb::ResponseHandler handler(this, &GetUserSignTask::onGetUserSign);
    if (m_userId.isEmpty())
        Transport::singleton->getUserSign(m_coursewareId, m_scope, handler);
    else
        Transport::singleton->getUserSign(m_coursewareId, m_scope, m_userId, m_orgCode, handler);
}

void GetUserSignTask::onGetUserSign(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0 && response.status != kSignRecordStatus) {
        qWarning() << "Get user sign failed." << m_coursewareId;
        // A request that no reply came back for says why, as the platform being out of reach is no refusal.
        fail(kSignFailed,
             response.reply || response.message.isEmpty() ? tr("Failed to get user sign.") : response.message);
        return;
    }
    // Data that is no JSON object turns into an empty one. Its missing status reads as 0 and
    // passes the next test, so it is the empty sign further down that catches it.
    const QJsonObject data = response.data.toObject();
    if (data.value("status").toInt() != 0) {
        qWarning() << "Get user sign failed 2." << m_coursewareId;
        fail(kSignFailed, tr("Get user sign failed 2"));
        return;
    }
    const QString sign = data.value("usersign").toString();
    if (sign.isEmpty()) {
        qWarning() << "Get user sign failed 1." << m_coursewareId;
        fail(kSignFailed, tr("Get user sign failed 1"));
        return;
    }
    // When the sign is stored `got` is not emitted; listeners then read it from the settings after
    // `finished`.
    if (m_storeSign)
        UserSettings::instance()->setUserSign(m_coursewareId, sign);
    else
        emit got(sign);
    finish();
}
