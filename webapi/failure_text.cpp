#include "webapi/failure_text.h"

#include <QDebug>

namespace ztcb {

QString failureText(const QString& headline, int code, const QString& detail)
{
    qWarning().noquote() << headline << "code" << code << detail;
    const QString cut = detail.left(kMaxFailureDetail).trimmed();
    return cut.isEmpty() ? headline : headline + QLatin1Char(' ') + cut;
}

} // namespace ztcb
