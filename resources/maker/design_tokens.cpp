#include "resources/maker/design_tokens.h"

#include "resources/maker/support.h"

#include <QRegularExpression>

namespace resource_maker {

DesignTokens::DesignTokens(QJsonObject values)
    : m_values(std::move(values))
{}

QString DesignTokens::substitute(const QString& text, Unknown unknown) const
{
    static const QRegularExpression kToken("@([A-Za-z]+)");
    QString result;
    int copied = 0;
    for (auto matches = kToken.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (m_values.contains(match.captured(1))) {
            result += text.midRef(copied, match.capturedStart() - copied);
            result += m_values[match.captured(1)].toString();
            copied = match.capturedEnd();
        } else if (unknown == Unknown::Refuse) {
            throw Error("unknown token " + match.captured());
        }
    }
    return result + text.mid(copied);
}

QColor DesignTokens::color(const QString& tokenOrName) const
{
    const QColor color(substitute(tokenOrName));
    if (!color.isValid())
        throw Error("not a colour: " + tokenOrName);
    return color;
}

} // namespace resource_maker
