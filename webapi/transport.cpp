#include "webapi/transport.h"

#include "webapi/request_queue.h"
#include "webapi/request_task.h"

#include <QUrl>

#include <algorithm>

namespace ztcb {

namespace {

// An access manager opens six connections to a host, and one of them is left to the transfers.
constexpr int kMaxRequestsPerQueue = 5;
constexpr double kInitialSpeed = 512000;
// Sizes come from peers. This keeps an absurd one from overflowing the sums made of the estimates.
constexpr double kMaxCostMSecs = 1e15;

int lastSeq = 0;
double downloadSpeed = kInitialSpeed;
double uploadSpeed = kInitialSpeed;

qint64 costMSecs(qint64 bytes, double speed)
{
    return speed > 0 ? static_cast<qint64>(std::clamp(static_cast<double>(bytes) / speed * 1000, 0.0, kMaxCostMSecs))
                     : 0;
}

} // namespace

Transport::Transport(int maxParallel, QObject* parent)
    : QObject(parent)
{
    const int total = std::min(maxParallel, 2 * kMaxRequestsPerQueue);
    const int first = total > kMaxRequestsPerQueue ? total / 2 : total;
    m_queues.push_back(std::make_unique<RequestQueue>(first, this));
    if (total > first)
        m_queues.push_back(std::make_unique<RequestQueue>(total - first, this));
}

Transport::~Transport() = default;

void Transport::setAuthentication(const QString& tenantId, const QString& userSign, const QString& accessToken)
{
    m_settings.accessToken = accessToken;
    setTenantId(tenantId);
    setUserSign(userSign);
}

void Transport::setTenantId(const QString& tenantId)
{
    m_settings.tenantId = tenantId;
    setDefaultHeader(kTenantIdHeader, tenantId);
}

void Transport::setUserSign(const QString& userSign)
{
    m_settings.userSign = userSign;
    setDefaultHeader(kUserSignHeader, userSign);
}

void Transport::setDefaultHeader(const QString& name, const QString& value)
{
    if (value.isEmpty())
        m_headers.remove(name);
    else
        m_headers.insert(name, value);
}

int Transport::getNextSeq()
{
    return ++lastSeq;
}

void Transport::sendRequest(const Request& request, int timeout, const ResponseHandler& handler, int attempts)
{
    internalSendRequest(idleQueue(), request, timeout, handler, attempts);
}

void Transport::internalSendRequest(RequestQueue* queue, const Request& request, int timeout,
                                    const ResponseHandler& handler, int /*attempts*/)
{
    auto* task = new RequestTask(request, handler, queue, m_headers, timeout);
    if (QObject* receiver = handler.receiver())
        connect(receiver, &QObject::destroyed, task, [queue, task] { queue->terminateTaskImpl(task); });
    queue->addTask(task, false);
}

int Transport::call(const Request& request, const ResponseHandler& handler)
{
    sendRequest(request, kCallTimeout, handler);
    return request.seq;
}

void Transport::cancelRequest(int seq)
{
    for (const auto& queue : m_queues) {
        if (queue->terminateTask(seq))
            return;
    }
}

RequestQueue* Transport::idleQueue() const
{
    const auto lessBusy = [](const auto& a, const auto& b) { return a->pendingCount() < b->pendingCount(); };
    return std::min_element(m_queues.begin(), m_queues.end(), lessBusy)->get();
}

QNetworkAccessManager* Transport::networkAccessManager() const
{
    return idleQueue()->networkAccessManager();
}

void Transport::setDownloadSpeed(double speed)
{
    downloadSpeed = speed;
}

void Transport::setUploadSpeed(double speed)
{
    uploadSpeed = speed;
}

qint64 Transport::downloadCostMSecs(qint64 bytes)
{
    return costMSecs(bytes, downloadSpeed);
}

qint64 Transport::uploadCostMSecs(qint64 bytes)
{
    return costMSecs(bytes, uploadSpeed);
}

QString Transport::encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace ztcb
