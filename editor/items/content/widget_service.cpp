/*
 * Turns a widget element's parameters into the query for its key, and the service's replies into a
 * key or an entry page. Nothing is sent or remembered here: the caller asks with what keyQuery()
 * gives and passes the replies to widgetKeyOf() or entryPageOf(). Failures come back as empty
 * values, not as errors, so the caller has to test for them.
 */
#include "editor/items/content/widget_service.h"

#include "base/json.h"
#include "base/util.h"
#include "editor/services/settings/user_settings.h"
#include "webapi/response.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace widget_service {

namespace {

const QString kPresentation = QStringLiteral("ppt");

QString idText(const QJsonObject& parameters)
{
    const QJsonValue id = parameters.value("id");
    // The id may be a JSON number or a string. A number takes the helper's path, because
    // toString() on a number gives an empty string.
    return id.isDouble() ? ztcb::util::getJsonLongNumber(parameters, "id") : id.toString();
}

} // namespace

KeyQuery keyQuery(const QString& parametersJson)
{
    if (parametersJson.isEmpty()) {
        const UserSettings::WidgetPackage package = UserSettings::widgetPackageName({});
        return {package.name, package.version, {}};
    }
    const QJsonObject parameters = ztcb::readJson(parametersJson.toUtf8()).object();
    if (parameters.value("type").toString() != kPresentation)
        return {};
    const UserSettings::WidgetPackage package = UserSettings::widgetPackageName(kPresentation);
    // The id is the document's text: encoded, it stays one value of the query.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(idText(parameters)));
    // The %3d is an encoded equals sign, so the id 42 gives businessParameters=id%3d42: one
    // parameter whose value reads id=42.
    return {package.name, package.version, QStringLiteral("businessParameters=id%3d") + id};
}

QString widgetKeyOf(const ztcb::Response& reply)
{
    if (reply.status != 0)
        return {};
    return reply.data.toObject().value("widgetKey").toString();
}

EntryPage entryPageOf(const ztcb::Response& reply)
{
    if (reply.status != 0)
        return {};
    const QJsonObject data = reply.data.toObject();
    EntryPage page{data.value("entry_page").toString(), std::nullopt};
    const QJsonArray size = data.value("container_minimum_size").toArray();
    if (size.size() >= 2)
        page.minimumSize = QSize(size.at(0).toInt(), size.at(1).toInt());
    return page;
}

QString loadingFrameStyle(int frame)
{
    return QStringLiteral("background:transparent; border-image:url(://images/elements/loading/72px_%1.png);")
        .arg(frame);
}

} // namespace widget_service
