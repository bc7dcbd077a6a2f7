#include "webapi/request.h"

#include <utility>

namespace ztcb {

Request::Request(int seq, Method method, QString url)
    : seq(seq)
    , method(method)
    , url(std::move(url))
{}

QString Request::methodName() const
{
    switch (method) {
    case Method::Get:
        return QStringLiteral("Get");
    case Method::Put:
        return QStringLiteral("Put");
    case Method::Delete:
        return QStringLiteral("Delete");
    case Method::Head:
        return QStringLiteral("Head");
    case Method::Post:
        break;
    }
    return QStringLiteral("Post");
}

QByteArray Request::encodedBody() const
{
    return urlEncodeBody ? body.toUtf8().toPercentEncoding("=") : body.toUtf8();
}

} // namespace ztcb
