#include "webapi/response.h"

#include "base/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace ztcb {

Response::Response(int status, QString message)
    : status(status)
    , message(std::move(message))
{}

Response Response::fromBody(const QByteArray& body)
{
    Response response;
    response.rawData = body;

    const QJsonDocument document = ztcb::readJson(body);
    if (document.isArray()) {
        response.data = document.array();
        return response;
    }

    const QJsonObject envelope = document.object();
    response.status = envelope.value("status").toInt();
    response.message = envelope.value("message").toString();
    if (envelope.contains("data"))
        response.data = envelope.value("data");
    return response;
}

} // namespace ztcb
