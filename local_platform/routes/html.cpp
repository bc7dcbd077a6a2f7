#include "local_platform/routes/html.h"

#include "local_platform/http/exchange.h"
#include "local_platform/services.h"

#include <QRegularExpression>

namespace platform {

Html Html::fill(const QString& markup, Values values)
{
    static const QRegularExpression kPlaceholder(R"(\{\{(\w+)\}\})");
    Html html;
    int copied = 0;
    for (auto matches = kPlaceholder.globalMatch(markup); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        html.m_markup += markup.midRef(copied, match.capturedStart() - copied);
        for (const auto& [name, value] : values) {
            if (match.captured(1) == name)
                html += value;
        }
        copied = match.capturedEnd();
    }
    html.m_markup += markup.midRef(copied);
    return html;
}

Html& Html::operator+=(const Html& more)
{
    m_markup += more.m_markup;
    return *this;
}

void replyPage(Exchange& exchange, const Services& services, const QString& title, const Html& content)
{
    // A lesson's page holds signs.
    exchange.setHeader("Cache-Control", "no-store");
    const Html page = Html::fill(services.asset("frame.html"), {{"title", title}, {"content", content}});
    exchange.replyText(page.markup(), "text/html");
}

} // namespace platform
