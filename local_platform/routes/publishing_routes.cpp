/*
 * Answers the calls that read, change, package and merge a courseware. A handler has the user sign
 * checked before it changes or answers anything, and a failed check leaves it by a thrown Refusal.
 * Reading takes the longest path: publishedContent builds the record, requestedPart cuts its text
 * and encrypt turns the piece into ciphertext, the last two leaving headers that tell the client
 * how to put the text together again. Packaging and merging each have a second route that tells
 * how the work stands.
 */
#include "base/crypt/tyv_crypt.h"
#include "local_platform/routes/routes.h"

#include <QDateTime>
#include <QLocale>

namespace platform {
namespace {

constexpr int kPartBytes = 256 << 10;
// The editor's first poll comes 10 s after this answer, and it waits 20 s for the answer itself.
constexpr std::chrono::seconds kPackagingPatience(12);

// Tells only whether the task still runs: every status but Running becomes Finished, so how it
// ended has to be read from "status" and "reason".
enum class RunningStage { Handling = 2, Finished = 4 };

QJsonObject toJson(const PackagingTask& task)
{
    const RunningStage stage = task.status == TaskStatus::Running ? RunningStage::Handling : RunningStage::Finished;
    return {{"taskId", task.id},
            {"status", static_cast<int>(task.status)},
            {"runningStage", static_cast<int>(stage)},
            {"reason", task.reason}};
}

QString httpDate(const QString& isoDate)
{
    // The C locale keeps the day and month names English on any system, and the time must be UTC
    // because 'GMT' is fixed text. So 2024-03-05T10:00:00+02:00 becomes "Tue, 05 Mar 2024 08:00:00
    // GMT".
    return QLocale::c().toString(QDateTime::fromString(isoDate, Qt::ISODate).toUTC(),
                                 "ddd, dd MMM yyyy hh:mm:ss 'GMT'");
}

/// Sets the headers that go with it, and answers the ciphertext.
QString encrypt(Exchange& exchange, const QByteArray& publicKey, const QByteArray& text)
{
    constexpr int kCipherKeyBytes = 1024;
    QByteArray cipherKey(kCipherKeyBytes, '\0');
    // Room for ciphertext that is longer than its text: a full part of 262144 bytes gets 393280.
    // The lengths that Encrypt reports cut both buffers down to what was written.
    QByteArray content(text.size() * 3 / 2 + 64, '\0');
    unsigned cipherKeyLength = 0;
    unsigned contentLength = 0;
    if (ZTTYVCrypt::TYVCrypt::Encrypt(publicKey.constData(), text.constData(), cipherKey.data(), cipherKey.size(),
                                      cipherKeyLength, content.data(), content.size(), contentLength)
        != ZTTYVCrypt::kOk)
        throw Refusal(Status::BadRequest, "\"key\" is not a public key.");

    // Set only once encryption has succeeded, so a refusal never carries these headers. A header
    // value is a single line, hence the line breaks taken out of the key.
    exchange.setHeader("encrypted", "true");
    exchange.setHeader("cipherKey", cipherKey.left(static_cast<int>(cipherKeyLength)).replace('\n', ""));
    return content.left(static_cast<int>(contentLength));
}

QByteArray requestedPart(Exchange& exchange, const QByteArray& text)
{
    const std::optional<int> part = exchange.numberParameter("part");
    if (!part)
        return text;
    // Rounds up, so that a shorter last part counts too: 600000 bytes make 3 parts, and part 3
    // starts at byte 524288 and holds the 75712 left.
    const int partCount = (text.size() + kPartBytes - 1) / kPartBytes;
    if (*part < 1 || *part > partCount)
        throw Refusal(Status::BadRequest, "The content has no such part.");
    exchange.setHeader("totalNumber", QString::number(partCount));
    exchange.setHeader("isEnd", *part == partCount ? "true" : "false");
    // Parts are counted from 1 and cut by bytes, so a cut may fall inside a UTF-8 character; only
    // the joined parts are sure to decode.
    return text.mid((*part - 1) * kPartBytes, kPartBytes);
}

QJsonValue publishedContent(Exchange& exchange, const Services& services)
{
    const Grant grant = requireSign(exchange, services, exchange.capture(1), Scope::Play);
    // Its editors play a package before they publish it, to see what learners will get.
    if (grant.scope < Scope::Edit && !services.school.isPublished(grant.coursewareId))
        throw Refusal(Status::NotFound, "This courseware has not been published yet.");
    // Each part is cut from this text anew, so nothing in it may change between two requests.
    QJsonObject record = services.coursewares.package(grant.coursewareId);
    // These two depend on the request, not on the stored package: the sign's own grant, and this
    // server's address with a closing slash.
    record["userSign"] = grant.toJson();
    record["cdnHosts"] = QJsonArray{exchange.origin() + '/'};
    exchange.setHeader("Last-Modified", httpDate(record.value("publishAt").toString()));

    const QByteArray publicKey = exchange.parameter("key").toLatin1();
    // Without a key the record is answered as plain JSON, and "part" is not looked at.
    if (publicKey.isEmpty())
        return record;
    // The text is cut first and encrypted afterwards, so each part comes with a cipherKey of its
    // own, and "totalNumber" counts parts of the plain text.
    return encrypt(exchange, publicKey, requestedPart(exchange, QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

} // namespace

void addPublishingRoutes(Server& server, Services& services)
{
    // Matches both /v5/ and /v5.2/. The group does not capture, so capture(1) in the handlers is
    // still the courseware's id.
    const std::string api = R"(/v5(?:\.2)?/)";

    server.addCall(Method::Get, api + "courseware_contents/([^/]+)",
                   [&](Exchange& exchange) { return publishedContent(exchange, services); });

    server.addCall(
        Method::Put, api + "courseware_contents/([^/]+)",
        [&](Exchange& exchange) {
            const Grant grant = requireSign(exchange, services, exchange.capture(1), Scope::Edit);
            services.coursewares.setPlayerContent(grant.coursewareId, grant.user,
                                                  requiredText(exchange.jsonTexts(), "content"));
            return QJsonValue();
        },
        Exchange::kMaxBodyBytes);

    server.addCall(Method::Put, api + "coursewares/([^/]+)", [&](Exchange& exchange) {
        const Grant grant = requireSign(exchange, services, exchange.capture(1), Scope::Edit);
        services.coursewares.describe(grant.coursewareId, grant.user, exchange.jsonObject());
        return QJsonValue();
    });

    server.addCall(Method::Post, "/v5/tasks", [&](Exchange& exchange) {
        const QString id = requiredText(exchange.jsonObject(), "coursewareId");
        // The id comes from the body here, not from the path. The sign is checked while the
        // arguments are evaluated, so the lock is looked at only for a user who may edit.
        services.coursewares.refuseWhenLockedByAnother(id, requireSign(exchange, services, id, Scope::Edit).user);
        if (services.coursewares.info(id).value("coursewareType") == Coursewares::kTemplateType)
            throw Refusal(Status::BadRequest, "A template is not packaged.");
        // The patience of 12 s stays below the editor's wait of 20 s. A task that is still Running
        // in this answer goes out as stage 2, and the route below tells its later state.
        return toJson(services.packager.package(id, kPackagingPatience));
    });

    server.addCall(Method::Get, "/v5/tasks/courseware/([^/]+)", [&](Exchange& exchange) {
        const Grant grant = requireSign(exchange, services, exchange.capture(1), Scope::Edit);
        return toJson(services.packager.latestTask(grant.coursewareId));
    });

    // The merge service's base address may end with a slash of its own.
    server.addCall(Method::Get, "/+v1/merge", [&](Exchange& exchange) {
        // The request names no courseware, so the sign alone decides which one is merged.
        // requireSign needs an id to compare, which is why the scope is checked by hand here.
        const Grant grant = requireAnySign(exchange, services);
        if (grant.scope < Scope::Edit)
            throw Refusal(Status::BadSign, "The user sign allows playing only.");
        const QString folder = QString("/%1/primary/%2").arg(grant.tenant, grant.coursewareId);
        const PrimaryMediaMerger::Merge merge =
            services.merger.merge(services.coursewares.playerContent(grant.coursewareId), folder);
        // Clients read the merge's number as the first digits after the first "id" of the reply.
        return QJsonObject{{"id", merge.id}, {"status", static_cast<int>(merge.state)}};
    });

    server.addCall(Method::Get, "/+v1/status/([0-9]+)", [&](Exchange& exchange) {
        requireAnySign(exchange, services);
        // The pattern lets only digits through; a number too large for 64 bits converts to 0.
        const auto state = services.merger.state(exchange.capture(1).toLongLong());
        return QJsonObject{{"mergeTask", QJsonObject{{"status", static_cast<int>(state)}}}};
    });
}

} // namespace platform
