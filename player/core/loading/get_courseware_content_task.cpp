/*
 * Requests a courseware's content one part at a time and puts the parts together. After
 * startImpl() has made the keys, requestPart() and onReply() alternate: a timeout repeats the same
 * part, while a good reply goes to onPart(), which fails, asks for the next part or hands the
 * result to deliver(). Which way it goes depends on the response headers and on whether the data
 * can be read. m_part, m_content and m_retries carry the state from one reply to the next, so a
 * new request goes out only after the last one was answered.
 */
#include "player/core/loading/get_courseware_content_task.h"

#include "base/crypt/crypt.h"
#include "base/json.h"
#include "base/log_stream.h"
#include "player/core/player_error.h"
#include "webapi/transport.h"

#include <QJsonDocument>
#include <QPointer>

namespace ztcp {

namespace {

using Body = ztcb::OpenCoursewareResponseBody;
using ztcb::LogLevel;
using ztcb::logStream;

constexpr int kTimeLimitMs = 60000;
constexpr int kMaxRetries = 3;

QString header(const ztcb::Response& response, const char* name)
{
    // Empty without a reply object or such a header, so a missing flag reads as false and a
    // missing part count as 0, which onPart() treats as one part.
    return response.reply ? QString::fromUtf8(response.reply->rawHeader(name)) : QString();
}

bool isHeaderTrue(const ztcb::Response& response, const char* name)
{
    return header(response, name).compare("true", Qt::CaseInsensitive) == 0;
}

} // namespace

GetCoursewareContentTask::GetCoursewareContentTask(const QString& coursewareId, ztcb::Transport* transport,
                                                   QObject* parent)
    : Task(0, true, kTimeLimitMs, parent)
    , m_coursewareId(coursewareId)
    , m_transport(transport)
{}

void GetCoursewareContentTask::startImpl()
{
    // Made once, before the first part: each request sends the same public key, and appendPart()
    // needs the private key that matches it.
    if (ztcb::crypt::genKeys(m_publicKey, m_privateKey))
        requestPart();
    else
        fail(player_error::kNoKeyPair, {});
}

void GetCoursewareContentTask::requestPart()
{
    m_transport->getPlayerCourseware(
        m_coursewareId, m_publicKey, m_part, m_tenantId, m_userSign,
        {this, [this](const ztcb::Request&, const ztcb::Response& response) { onReply(response); }});
}

void GetCoursewareContentTask::onReply(const ztcb::Response& response)
{
    // A reply that arrives after the task has ended must not add content or end the task again.
    if (!isRunning())
        return;

    if (response.status == 0) {
        // The limit is on timeouts in a row, so a good reply to one part gives the next part its
        // full number of retries.
        m_retries = 0;
        onPart(response);
    } else if (response.status == ztcb::error_code::kTimeout) {
        onRequestTimeout();
    } else {
        logStream(LogLevel::Error).debug()
            << "dozerovez: can't open courseware: " << response.status << ", msg:" << response.message;
        fail(response.status, response.status == player_error::kServiceAnomaly
                                  ? tr("Network anomaly. Please check the network and try again")
                                  : tr("Play exception"));
    }
}

void GetCoursewareContentTask::onRequestTimeout()
{
    // m_part has not moved, so the same part is asked for again. Timeouts one to three repeat the
    // request; the fourth in a row fails the task.
    if (++m_retries <= kMaxRetries) {
        logStream(LogLevel::Debug).debug() << "dozerovez: try to get content" << m_retries;
        requestPart();
    } else {
        // As any other transfer's failure (transfer_util), met in the normal course where the platform is away.
        logStream(LogLevel::Info).debug() << "dozerovez: reach the try limit";
        fail(ztcb::error_code::kTimeout, tr("Play exception"));
    }
}

void GetCoursewareContentTask::onPart(const ztcb::Response& response)
{
    const bool encrypted = isHeaderTrue(response, "encrypted");
    const QString cipherKey = encrypted ? header(response, "cipherKey") : QString();
    const int partCount = header(response, "totalNumber").toInt();
    const bool inOnePart = partCount < 2;

    // With a count of 3, the first two replies raise m_part to 2 and then 3. A third reply without
    // the end mark finds 3 >= 3 and fails, instead of asking for a fourth part.
    if (encrypted && cipherKey.isEmpty())
        fail(player_error::kBadContent, tr("No cipher key."));
    else if (inOnePart && !encrypted)
        deliver(response.data.isObject() ? std::optional(response.data.toObject()) : std::nullopt, response, true);
    else if (!appendPart(response.data, cipherKey))
        failAsDamaged();
    else if (inOnePart || isHeaderTrue(response, "isEnd"))
        deliver(joinedContent(), response, inOnePart);
    else if (m_part++ >= partCount)
        fail(player_error::kPartsMissing, tr("Should be end, but not."));
    else
        requestPart();
}

bool GetCoursewareContentTask::appendPart(const QJsonValue& data, const QString& cipherKey)
{
    // A null part adds nothing and is no damage, unlike a part that is empty after decryption.
    if (data.isNull())
        return true;

    // The service cuts the content between bytes, not between characters, so plain parts carry a byte a character.
    if (cipherKey.isEmpty()) {
        // For example, "é" is the bytes C3 A9 in UTF-8 and arrives as the characters U+00C3 and
        // U+00A9. Latin-1 turns each back into its one byte, even when they come in different
        // parts.
        m_content += data.toString().toLatin1();
        return true;
    }

    const QByteArray part =
        ztcb::crypt::decrypt(cipherKey, m_privateKey, data.toString().toUtf8(), Body::kCipherTimeStep);
    m_content += part;
    return !part.isEmpty();
}

std::optional<QJsonObject> GetCoursewareContentTask::joinedContent() const
{
    // Parsed only once all parts are in, since a single part may stop in the middle of a value.
    const QJsonDocument document = ztcb::readJson(m_content);
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

void GetCoursewareContentTask::deliver(const std::optional<QJsonObject>& content, const ztcb::Response& response,
                                       bool inOnePart)
{
    if (!content) {
        failAsDamaged();
        return;
    }

    Body body = Body::fromJsonObject(*content);
    body.lastModified = response.lastModified;
    if (inOnePart)
        body.userSign.encrypt = false;

    // A receiver of the signal may delete this task, and finish() must then not run on it.
    const QPointer<QObject> alive(this);
    emit received(body);
    if (alive)
        finish();
}

void GetCoursewareContentTask::failAsDamaged()
{
    logStream(LogLevel::Error).debug() << "dozerovez: damaged content, at part" << m_part;
    fail(player_error::kBadContent, tr("Play exception"));
}

} // namespace ztcp
