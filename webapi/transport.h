#pragma once

#include "webapi/error_code.h"
#include "webapi/oral_pronunciation.h"
#include "webapi/response_handler.h"
#include "webapi/service_settings.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace ztcb {

class RequestQueue;

/// The client of the courseware platform's web API, with the calls that editor and player share. GUI thread only.
/// Every call returns its request's sequence number at once, for `cancelRequest()`. Destroying the client drops its
/// requests without calling their handlers.
class Transport : public QObject
{
    Q_OBJECT

public:
    static constexpr char kTenantIdHeader[] = "X-Tenant-Id";
    static constexpr char kUserSignHeader[] = "X-User-Sign";
    /// The time limit of the shared calls, in milliseconds.
    static constexpr int kCallTimeout = 20000;

    /// `maxParallel` requests, 1 to 10, run at once; the others wait.
    explicit Transport(int maxParallel, QObject* parent = nullptr);
    ~Transport() override;

    const ServiceSettings& settings() const { return m_settings; }
    /// Leaves the default headers as they are.
    void setSettings(const ServiceSettings& settings) { m_settings = settings; }

    /// These keep the default headers in step: an empty value removes its header.
    void setAuthentication(const QString& tenantId, const QString& userSign, const QString& accessToken);
    void setTenantId(const QString& tenantId);
    void setUserSign(const QString& userSign);

    /// The headers that every request carries unless it names its own.
    const QMap<QString, QString>& headers() const { return m_headers; }
    void setHeaders(const QMap<QString, QString>& headers) { m_headers = headers; }

    /// The next sequence number of the process, from 1.
    static int getNextSeq();
    /// `timeout` is in milliseconds from the moment the request leaves the queue. A request is sent once, whatever
    /// `attempts` says.
    void sendRequest(const Request& request, int timeout, const ResponseHandler& handler, int attempts = 1);
    /// The handler of a cancelled request is never called.
    void cancelRequest(int seq);

    /// The queue with the fewest waiting requests, and its access manager.
    RequestQueue* idleQueue() const;
    QNetworkAccessManager* networkAccessManager() const;

    /// The speeds, in bytes a second, that the transfer tasks of the process last measured.
    static void setDownloadSpeed(double speed);
    static void setUploadSpeed(double speed);
    /// How long `bytes` take at that speed; 0 when it is 0.
    static qint64 downloadCostMSecs(qint64 bytes);
    static qint64 uploadCostMSecs(qint64 bytes);

    /// The widget store. `query` and `extraQuery` are ready-made, already encoded queries.
    int widgetKey(const QString& packageName, const QString& version, const QString& extraQuery,
                  const ResponseHandler& handler);
    int widgetKeyAuth(const QString& packageName, const QString& version, const QString& query,
                      const ResponseHandler& handler);
    int widgetEntryPage(const QString& widgetKey, const ResponseHandler& handler);
    int widgetEntryPageAuth(const QString& widgetKey, const QString& query, const ResponseHandler& handler);
    /// `expire` is in milliseconds since the epoch.
    int widgetAuthObj(const QString& userName, const QString& userDomain, int uid, qint64 expire,
                      const ResponseHandler& handler);
    int widgetAuthCookie(const QString& query, const ResponseHandler& handler);

    /// The published content. `key` is the public key to encrypt it for, or empty; `part` counts from 1, and -1 asks
    /// for the whole. An empty `tenantId` or `userSign` leaves the default header in force.
    int getPlayerCourseware(const QString& coursewareId, const QString& key, int part, const QString& tenantId,
                            const QString& userSign, const ResponseHandler& handler);
    int getPlayerCourseware(const QString& coursewareId, const QString& key, int part, const ResponseHandler& handler);
    /// The answer is in `Response::lastModified`.
    int getCoursewareLastModified(const QString& coursewareId, const QString& tenantId, const QString& userSign,
                                  const ResponseHandler& handler);

    /// Read the answer with `util::parsePronunciationUrls()`.
    int getPronunciations(const QList<OralPronunciation>& pronunciations, const ResponseHandler& handler);

    /// Percent-encodes outside text for use as one path segment or query value.
    static QString encoded(const QString& text);

protected:
    void internalSendRequest(RequestQueue* queue, const Request& request, int timeout, const ResponseHandler& handler,
                             int attempts = 1);
    /// Sends with `kCallTimeout` and returns the sequence number.
    int call(const Request& request, const ResponseHandler& handler);

private:
    void setDefaultHeader(const QString& name, const QString& value);
    Request contentRequest(Request::Method method, const QString& coursewareId, const QString& tenantId,
                           const QString& userSign) const;

    ServiceSettings m_settings;
    QMap<QString, QString> m_headers;
    std::vector<std::unique_ptr<RequestQueue>> m_queues;
};

} // namespace ztcb
