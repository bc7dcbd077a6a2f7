/*
 * Builds the editor's requests to the platform's services and sends them. Each sending method
 * works out the address, makes a request with the identification that it is to carry, adds a body
 * where one is needed and passes it to send(), which returns the sequence number while the outcome
 * goes to the handler. signedRequest() attaches the user's sign for one courseware and
 * schoolRequest() the application key and access token; the remaining requests carry neither or
 * set headers of their own. Addresses and account data are read at each call, so a change of
 * environment or user shows in the next request.
 */
#include "editor/web/transport.h"

#include "editor/services/account/local_account.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using ztcb::Request;
using Method = ztcb::Request::Method;

constexpr char kAppKeyHeader[] = "App_key";
constexpr char kAccessTokenHeader[] = "access_token";
constexpr char kPackagingTaskType[] = "00001101";

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString contentBody(const QString& content, const QString& saveMode)
{
    // An empty mode is still sent, as "": QJsonValue makes an empty string, not a JSON null, of a
    // null QString. savePlayerCourseware() relies on this form.
    return compact({{"content", content}, {"saveMode", saveMode}});
}

// The addresses differ in form. editorUrl, packageUrl and restoreMediaUrl are joined directly to
// what follows, so they must bring their own final separator; mergeUrl must not, as "/v1/" comes
// after it. Others, such as convertStatusUrl and internAuthUrl, are templates with numbered
// placeholders.
const EditorServiceUrls& urls()
{
    return GlobalSettings::instance()->currentUrls();
}

const LocalAccount& account()
{
    // Lets callers read account fields without a null check: with nobody signed in they get those
    // of a default account, which lives until the program ends. A reference to the real account is
    // good only as long as that object, so use it at once and do not keep it.
    static const LocalAccount nobody;
    return LocalAccount::instance_ ? *LocalAccount::instance_ : nobody;
}

} // namespace

Transport::Transport(QObject* parent)
    : ztcb::Transport(kMaxParallelRequests, parent)
{
    // Meant for one Transport at a time: the constructor takes the pointer over, and the
    // destructor clears it without looking at whose it is.
    singleton = this;
}

Transport::~Transport()
{
    singleton = nullptr;
}

// The common last step of the requests made here. The request is taken by value, so setting its
// content type leaves the caller's copy alone. Its number was drawn from getNextSeq() when it was
// built, and returning it lets the caller tell this request from others.
int Transport::send(Request request, int timeout, const ztcb::ResponseHandler& handler)
{
    request.contentType = QStringLiteral("application/json");
    sendRequest(request, timeout, handler);
    return request.seq;
}

// The sign is looked up per courseware, so `coursewareId` must be the one that the request is
// about, even where the address does not mention it.
Request Transport::signedRequest(Method method, const QString& url, const QString& coursewareId)
{
    Request request(getNextSeq(), method, url);
    // A null value would drop the header, and the default sign would go out in its place.
    const QString sign = UserSettings::instance()->userSign(coursewareId);
    request.headers.insert(kUserSignHeader, sign.isNull() ? QStringLiteral("") : sign);
    return request;
}

// Starts a POST identified by application and account instead of a user sign. With nobody signed
// in, the token header holds the default account's value.
Request Transport::schoolRequest(const QString& url)
{
    Request request(getNextSeq(), Method::Post, url);
    request.headers.insert(kAppKeyHeader, GlobalSettings::instance()->appKey);
    request.headers.insert(kAccessTokenHeader, account().accessToken);
    return request;
}

int Transport::getCoursewareVersions(const QString& coursewareId, const QString& saveMode, int limit,
                                     const ztcb::ResponseHandler& handler)
{
    // All places are filled by a single arg() call. With chained calls, an escape such as %2F in
    // an encoded id would be read as placeholder %2. The mode is left out of the query when empty,
    // so a limit of 20 then gives just "?limit=20".
    const QString& base = urls().editorUrl;
    const QString url =
        saveMode.isEmpty()
            ? QStringLiteral("%1versions/%2?limit=%3").arg(base, encoded(coursewareId), QString::number(limit))
            : QStringLiteral("%1versions/%2?saveMode=%3&limit=%4")
                  .arg(base, encoded(coursewareId), encoded(saveMode), QString::number(limit));
    return send(signedRequest(Method::Get, url, coursewareId), kShortTimeout, handler);
}

int Transport::setCoursewareTag(const QString& coursewareId, int version, bool historyVersion, const QString& tag,
                                const ztcb::ResponseHandler& handler)
{
    // The flag is spelled out as the last path segment: version 7 from the history ends in
    // "/7/true".
    const QString url = QStringLiteral("%1versions/tag/%2/%3/%4")
                            .arg(urls().editorUrl, encoded(coursewareId), QString::number(version),
                                 historyVersion ? QStringLiteral("true") : QStringLiteral("false"));
    Request request = signedRequest(Method::Put, url, coursewareId);
    request.body = tag;
    return send(request, kShortTimeout, handler);
}

int Transport::getEditorCourseware(const QString& coursewareId, int version, const QString& key,
                                   const ztcb::ResponseHandler& handler)
{
    QString url = urls().editorUrl + encoded(coursewareId);
    // A negative version means that none is asked for, while 0 is sent like any other. Whichever
    // parameter comes first takes the question mark: version 3 with key "k" gives
    // "?version=3&key=k", and version -1 with the same key gives "?key=k".
    if (version >= 0)
        url += "?version=" + QString::number(version);
    if (!key.isEmpty())
        url += (version >= 0 ? "&key=" : "?key=") + encoded(key);
    return send(signedRequest(Method::Get, url, coursewareId), kContentTimeout, handler);
}

int Transport::saveEditorCourseware(const QString& coursewareId, const QString& content, const QString& saveMode,
                                    const ztcb::ResponseHandler& handler)
{
    Request request = signedRequest(Method::Put, urls().editorUrl + encoded(coursewareId), coursewareId);
    request.body = contentBody(content, saveMode);
    return send(request, kContentTimeout, handler);
}

int Transport::saveCoursewareInfo(const ztcb::CoursewareInfo& info, const ztcb::ResponseHandler& handler)
{
    // The base address comes from settings() and not from urls(), as it does in
    // savePlayerCourseware(). The id is sent twice, encoded in the path and plain in the body.
    const QString url = settings().coursewareApiUrl + "coursewares/" + encoded(info.coursewareId);
    Request request = signedRequest(Method::Put, url, info.coursewareId);
    request.body = compact({
        {"coursewareId", info.coursewareId},
        {"coursewareType", info.coursewareType},
        {"coursewareName", info.coursewareName},
        {"versionMajor", "5"},
        {"versionMinor", "1.0"},
        {"description", info.description},
        {"mediaType", info.mediaType},
        {"mediaTotalTime", info.mediaTotalTime},
    });
    return send(request, kContentTimeout, handler);
}

int Transport::savePlayerCourseware(const QString& coursewareId, const QString& content,
                                    const ztcb::ResponseHandler& handler)
{
    const QString url = settings().coursewareApiUrl + "courseware_contents/" + encoded(coursewareId);
    Request request = signedRequest(Method::Put, url, coursewareId);
    request.body = contentBody(content, QString());
    return send(request, kContentTimeout, handler);
}

int Transport::packageCourseware(const QString& coursewareId, const QString& callbackUrl, int timeoutMs,
                                 const ztcb::ResponseHandler& handler)
{
    Request request = signedRequest(Method::Post, urls().packageUrl + "tasks?priority=1", coursewareId);
    QJsonObject body{{"coursewareId", coursewareId}, {"taskType", kPackagingTaskType}};
    // The field is left out altogether when there is no address, so the service is never sent an
    // empty one.
    if (!callbackUrl.isEmpty())
        body.insert("callbackUrl", callbackUrl);
    request.body = compact(body);
    const int seq = send(request, timeoutMs, handler);
    qDebug() << "packageCourseware callbackUrl:" << callbackUrl;
    return seq;
}

int Transport::queryCoursewareTasks(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    const QString url = urls().packageUrl + "tasks/courseware/" + encoded(coursewareId);
    return send(signedRequest(Method::Get, url, coursewareId), kQueryTimeout, handler);
}

int Transport::mergePrimaryMedias(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    // Neither the address nor a body names the courseware; it enters the request only through the
    // choice of the user sign.
    return send(signedRequest(Method::Get, urls().mergeUrl + "/v1/merge", coursewareId), kShortTimeout, handler);
}

int Transport::queryMergeStatus(const QString& coursewareId, const QString& mergeId,
                                const ztcb::ResponseHandler& handler)
{
    // The path names the merge by its own id, and `coursewareId` serves only to pick the sign.
    const QString url = urls().mergeUrl + "/v1/status/" + encoded(mergeId);
    return send(signedRequest(Method::Get, url, coursewareId), kShortTimeout, handler);
}

int Transport::queryConvertPPTProgress(const QString& pptId, const ztcb::ResponseHandler& handler)
{
    // This request carries no user sign, and the id is put into the address template in place of
    // its lowest-numbered placeholder.
    return send(Request(getNextSeq(), Method::Get, urls().convertStatusUrl.arg(encoded(pptId))), kShortTimeout,
                handler);
}

int Transport::restorePrimaryMedia(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    return send(Request(getNextSeq(), Method::Post, urls().restoreMediaUrl + encoded(coursewareId)), kShortTimeout,
                handler);
}

int Transport::getCoursewareEditor(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    const QString url = urls().editorUrl + "editor/" + encoded(coursewareId);
    return send(signedRequest(Method::Get, url, coursewareId), kShortTimeout, handler);
}

int Transport::kickCoursewareEditor(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    const QString url = urls().editorUrl + "kick/" + encoded(coursewareId);
    return send(signedRequest(Method::Delete, url, coursewareId), kShortTimeout, handler);
}

int Transport::getAccessToken(const QString& guildAuth, const ztcb::ResponseHandler& handler)
{
    const GlobalSettings& global = *GlobalSettings::instance();
    Request request(getNextSeq(), Method::Get, urls().accessTokenUrl);
    request.headers.insert(kAppKeyHeader, global.appKey);
    // The ticket travels in a header whose name depends on the environment: "GuildAuth_DEV" in
    // Test and "GuildAuth" in the others. No access token is attached, since this request is the
    // one that obtains it.
    request.headers.insert(global.environment == ztcb::Environment::Test ? "GuildAuth_DEV" : "GuildAuth", guildAuth);
    return send(request, kShortTimeout, handler);
}

int Transport::getUserSign(const QString& coursewareId, const QString& scope, const ztcb::ResponseHandler& handler)
{
    // Signs for the signed-in user and organisation; with nobody signed in, the default account's
    // values are sent.
    return getUserSign(coursewareId, scope, account().userId, account().orgCode, handler);
}

int Transport::getUserSign(const QString& coursewareId, const QString& scope, const QString& userId,
                           const QString& orgCode, const ztcb::ResponseHandler& handler)
{
    // The values go in by placeholder number, so the template has to number them in this order:
    // user, organisation, courseware, scope.
    const QString url =
        urls().internAuthUrl.arg(encoded(userId), encoded(orgCode), encoded(coursewareId), encoded(scope));
    return send(Request(getNextSeq(), Method::Get, url), kShortTimeout, handler);
}

int Transport::getWhiteUserSign(const QString& coursewareId, const ztcb::ResponseHandler& handler)
{
    const UserSettings& user = *UserSettings::instance();
    Request request(getNextSeq(), Method::Post, urls().whiteUserSignUrl);
    // The platform signs only for a user that it is named; without a courseware open, that is the signed-in one.
    const QString userId = user.editorUser.isEmpty() ? account().userId : user.editorUser;
    request.body =
        compact({{"coursewareId", coursewareId}, {"tenantId", user.tenantId}, {"encrypt", false}, {"userId", userId}});
    return send(request, kShortTimeout, handler);
}

int Transport::queryCoursewareCategories(const ztcb::ResponseHandler& handler)
{
    Request request = schoolRequest(urls().courseCategoryUrl);
    // send() declares the body as JSON, and an empty text would not be valid JSON, so an empty
    // object is sent when there is nothing to say.
    request.body = QStringLiteral("{}");
    qDebug() << "queryCoursewareCategories" << request.url;
    return send(request, kShortTimeout, handler);
}

int Transport::queryCoursewareLibraries(const QString& libraryId, const QString& libraryName,
                                        const ztcb::ResponseHandler& handler)
{
    // Only the criteria given enter the filter: the id "12" alone makes {"libraryId":"12"}, and
    // with neither, paramData is an empty object. The page number and size are fixed, so a single
    // request never goes beyond that one page.
    QJsonObject filter;
    if (!libraryId.isEmpty())
        filter.insert("libraryId", libraryId);
    if (!libraryName.isEmpty())
        filter.insert("libraryName", libraryName);
    Request request = schoolRequest(urls().coursewareLibraryListUrl);
    request.body = compact({{"pageNum", 0}, {"pageSize", 100}, {"paramData", filter}});
    return send(request, kShortTimeout, handler);
}

int Transport::createCoursewareLibrary(const QString& libraryName, const QString& material, const QString& projectId,
                                       const QString& projectName, const ztcb::ResponseHandler& handler)
{
    Request request = schoolRequest(urls().coursewareLibraryAddUrl);
    request.body = compact(
        {{"libraryName", libraryName}, {"material", material}, {"projectId", projectId}, {"projectName", projectName}});
    return send(request, kShortTimeout, handler);
}

int Transport::createCourseware(int coursewareLibraryId, const QString& coursewareName,
                                const ztcb::ResponseHandler& handler)
{
    Request request = schoolRequest(urls().coursewareAddUrl);
    // The library id goes out as a JSON number here, because it is an int, while
    // queryCoursewareLibraries() takes and sends it as text.
    request.body = compact(
        {{"coursewareLibraryId", coursewareLibraryId}, {"coursewareName", coursewareName}, {"hasTemplate", false}});
    return send(request, kShortTimeout, handler);
}

int Transport::publishCourseware(int coursewareId, const ztcb::ResponseHandler& handler)
{
    // There is no body, as the id is part of the address. It is an int and so consists of plain
    // digits, which need no encoding.
    return send(schoolRequest(urls().coursewarePublishUrl.arg(coursewareId)), kShortTimeout, handler);
}

int Transport::queryCoursewareInfos(const QList<int>& coursewareIds, const ztcb::ResponseHandler& handler)
{
    // An empty list is not caught here; it goes out as an empty array. The request carries neither
    // a user sign nor the application key.
    QJsonArray ids;
    for (const int id : coursewareIds)
        ids.append(id);
    Request request(getNextSeq(), Method::Post, urls().coursewareQueryUrl);
    request.body = compact({{"coursewareIds", ids}});
    return send(request, kShortTimeout, handler);
}
