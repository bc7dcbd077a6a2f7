#include "webapi/failure_text.h"

#include <QDebug>

namespace ztcb {

QString failureText(const QString& headline, int code, const QString& detail)
{
    qWarning().noquote() << headline << "code" << code << detail;
    const QString cut = detail.left(kMaxFailureDetail);
    return headline + QStringLiteral(" (") + QString::number(code)
           + (cut.isEmpty() ? QString() : QLatin1Char(' ') + cut) + ')';
}

} // namespace ztcb
