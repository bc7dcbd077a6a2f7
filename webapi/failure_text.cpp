#include "webapi/failure_text.h"

#include <QDebug>

namespace ztcb {

QString failureText(const QString& headline, int code, const QString& detail)
{
    qWarning().noquote() << headline << "code" << code << detail;
    QString sentence = detail.left(kMaxFailureDetail).trimmed();
    if (sentence.isEmpty() || sentence == headline)
        return headline;
    // Details are often a phrase, and a reply's message ends as its writer left it.
    sentence[0] = sentence[0].toUpper();
    if (detail.size() > kMaxFailureDetail)
        sentence += QChar(0x2026);
    else if (sentence.back().isLetterOrNumber())
        sentence += QLatin1Char('.');
    return headline + QLatin1Char(' ') + sentence;
}

} // namespace ztcb
