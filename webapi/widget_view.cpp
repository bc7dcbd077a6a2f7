/*
 * Shows a web widget in a view with a profile and page of its own and serves the calls that the
 * widget makes. The constructor wires page, bridge and channel together before anything can load.
 * Each call then arrives at one of the handlers below, which reads the view's fields or emits a
 * signal, and replies through answer(). Replies are JSON text put together by hand, so every free
 * text must pass through jsonString() or jsonId() first.
 */
#include "webapi/widget_view.h"

#include "base/json.h"
#include "base/log_stream.h"
#include "webapi/web_bridge.h"
#include "webapi/web_engine_setup.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWheelEvent>

#include <utility>

namespace ztcb {

namespace {

QWebEngineProfile* createProfile(QObject* parent)
{
    // Made after the default profile, so that the engine starts as the program set it up; it takes none of that
    // profile's folders or settings.
    web_engine_setup::defaultProfile();
    // Each view gets a storage name of its own, and with it separate folders: "TyvWebProfile1",
    // then "TyvWebProfile2". The count starts over with the program, so names recur from one run
    // to the next.
    static int lastNumber = 0;
    auto* profile = new QWebEngineProfile(QStringLiteral("TyvWebProfile%1").arg(++lastNumber), parent);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);

    // Widget pages recognise their host by this text.
    const QString host =
        QStringLiteral("ZEZuz 1.0/Widget/mac/%1/com.vorerav.direvizovure/2021").arg(QSysInfo::productVersion());
    const QString browser = profile->httpUserAgent();
    // The host text is added after the engine's own, so that pages which look for a browser still
    // find one.
    profile->setHttpUserAgent(browser.isEmpty() ? host : browser + "; " + host);
    return profile;
}

QString jsonString(const QString& text)
{
    // The text is wrapped in an array to let the JSON writer do the quoting, and the brackets are
    // then cut off: a"b is written as ["a\"b"] and comes back as "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1).chopped(1));
}

/// An id goes in digit for digit, which a JSON writer would round. Other text is quoted to keep the JSON valid.
QString jsonId(const QString& id)
{
    // The pattern takes only whole numbers as JSON writes them: 12345678901234567890 goes in bare,
    // while 007, 1.5 and an empty id are quoted.
    static const QRegularExpression integer(QRegularExpression::anchoredPattern("-?(0|[1-9][0-9]*)"));
    return integer.match(id).hasMatch() ? id : jsonString(id);
}

QString acknowledgement(const QString& id)
{
    // Id 42 gives {"status":0, "id":42}, and id x7 gives {"status":0, "id":"x7"}.
    return QStringLiteral(R"({"status":0, "id":%1})").arg(jsonId(id));
}

} // namespace

// The page is built on the profile, so m_profile has to be declared before m_page in the class.
WidgetView::WidgetView(QString businessId, QWidget* parent)
    : QWebEngineView(parent)
    , businessId(std::move(businessId))
    , m_profile(createProfile(this))
    , m_page(std::make_unique<QWebEnginePage>(m_profile, this))
{
    setObjectName(kWidgetWebViewName);
    setPage(m_page.get());

    // The bridge belongs to the page and goes with it.
    auto* bridge = new WebBridge(m_page.get());
    // This passes on every call, also those with no handler below, so a receiver can deal with
    // further names.
    connect(bridge, &WebBridge::invoked, this, &WidgetView::invoked);
    // The names are what pages pass to window.ZEZuz.invoke. As the view is the receiver, a handler
    // no longer runs once the view is gone.
    bridge->registerMethod("widget.getUser", this, &WidgetView::setWebUser);
    bridge->registerMethod("widget.getEnvironment", this, &WidgetView::getEnvironment);
    bridge->registerMethod("tyv.exerciseSubmitSuccess", this, &WidgetView::submitExercise);
    bridge->registerMethod("tyv.isTeacher", this, &WidgetView::isTeacher);
    bridge->registerMethod("tyv.nextPage", this, &WidgetView::webNextPage);
    bridge->registerMethod("tyv.prevPage", this, &WidgetView::webPrevPage);
    bridge->registerMethod("tyv.widgetReady", this, &WidgetView::webWidgetReady);

    auto* channel = new QWebChannel(this);
    channel->registerObject(WebBridge::kChannelName, bridge);
    m_page->setWebChannel(channel);
    // A script reaches only documents created after it is inserted, so this has to happen before
    // the first load.
    bridge->injectToPage(*m_page);
}

// The page must go before its profile. It does, since members are destroyed before QObject deletes
// the view's children, of which the profile is one. Deleting the page also needs its full type,
// which is included here.
WidgetView::~WidgetView() = default;

void WidgetView::wheelEvent(QWheelEvent* event)
{
    // What the page did not use must not scroll the scene around it.
    event->accept();
}

void WidgetView::setWebUser(const QString&, const QString& successCallback, const QString&, const QString&)
{
    // "name" and "avatar" are sent empty, so the page gets only the id and the nickname.
    const QString user =
        QStringLiteral(R"({"id":%1,"nickName":%2,"name":"","avatar":""})").arg(jsonId(userId), jsonString(nickName));
    // The user's name stays out of the log.
    logStream(LogLevel::Debug).debug() << "tyv: setWebUser";
    answer(successCallback, user);
}

void WidgetView::getEnvironment(const QString&, const QString& successCallback, const QString&, const QString&)
{
    // The business id is quoted even when it is all digits, unlike the user's id: id 15, scene 1
    // and type 2 give {"businessId":"15","sceneType":1,"businessType":2}.
    const QString environment =
        QStringLiteral(R"({"businessId":%1,"sceneType":%2,"businessType":%3})")
            .arg(jsonString(businessId), QString::number(sceneType), QString::number(businessType));
    logStream(LogLevel::Debug).debug() << "tyv: getEnvironment:" << environment;
    answer(successCallback, environment);
}

void WidgetView::submitExercise(const QString& args, const QString& successCallback, const QString&, const QString&)
{
    const QJsonDocument result = ztcb::readJson(args.toUtf8());
    // Arguments that are not a JSON object emit nothing, but the page still gets its answer. A
    // count that is missing is reported as 0.
    if (result.isObject())
        emit done(result["totalQuestionNum"].toInt(), result["successQuestionNum"].toInt());
    answer(successCallback, {});
}

void WidgetView::isTeacher(const QString&, const QString& successCallback, const QString&, const QString&)
{
    // The page receives the bare digit as text, not an object with a status.
    const QString flag = teacher ? "1" : "0";
    logStream(LogLevel::Debug).debug() << "tyv: IsTeacher:" << flag;
    answer(successCallback, flag);
}

void WidgetView::webNextPage(const QString&, const QString& successCallback, const QString&, const QString& id)
{
    // The answer goes first because a receiver of nextPage() may load another page or close the
    // view. For the same reason nothing after the signal touches a member.
    answer(successCallback, acknowledgement(id));
    emit nextPage();
    logStream(LogLevel::Debug).debug() << "WidgetView::nextPage ";
}

void WidgetView::webPrevPage(const QString&, const QString& successCallback, const QString&, const QString& id)
{
    // As in webNextPage(), the page is answered while it is sure to be there.
    answer(successCallback, acknowledgement(id));
    emit prevPage();
    logStream(LogLevel::Debug).debug() << "WidgetView::prevPage ";
}

void WidgetView::webWidgetReady(const QString&, const QString& successCallback, const QString&, const QString& id)
{
    // Here the signal comes first, so directly connected receivers have done their work before the
    // page hears back. They must not destroy the view, whose page is still needed for the answer.
    emit webReady();
    answer(successCallback, acknowledgement(id));
}

void WidgetView::answer(const QString& callback, const QString& data)
{
    WebBridge::callJsCallback(*m_page, callback, data);
}

} // namespace ztcb
