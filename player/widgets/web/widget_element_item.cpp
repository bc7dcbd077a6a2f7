/*
 * Shows a web widget as an item of a page's scene: a web view inside a proxy, with a loading and
 * an error overlay as children of that view. setSettings() picks the way in: a local page, the
 * offline error, or startEntryPage(), which asks for the page's address with or without
 * authorisation. Both ways of asking lead to loadEntryPage(); failures, a timeout included, end in
 * the error overlay. After a successful load the loading overlay stays until the page itself calls
 * to hide it.
 */
#include "player/widgets/web/widget_element_item.h"

#include "base/log_stream.h"
#include "model/elements/element_widget.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/widget_element.h"
#include "player/core/runtime/page.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/page_graphics_scene.h"
#include "player/view/bi.h"
#include "player/view/loading_widget.h"
#include "player/widgets/transport.h"
#include "webapi/widget_error_widget.h"
#include "webapi/widget_transport.h"
#include "webapi/widget_view.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUrl>

namespace ztcp {

namespace {

constexpr int kReportKind = 5600;
constexpr int kSceneType = 2;
constexpr int kBusinessType = 4;
constexpr char kUserDomain[] = "zt";
constexpr int kUid = 1;
// One hour in milliseconds, added to the current time when an authorised request is built.
constexpr qint64 kAuthorisationMs = 3600000;
constexpr char kHideLoading[] = "tyv.hideLoading";
// Reported as the outcome of a load: 1 is a page that loaded.
constexpr int kLoaded = 1;
constexpr int kNotLoaded = 0;

} // namespace

WidgetElementItem::WidgetElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_webView(new ztcb::WidgetView(element->courseware()->id()))
    , m_proxy(new GraphicsProxyWidget(this))
{
    m_webView->setMinimumSize(0, 0);
    m_webView->sceneType = kSceneType;
    m_webView->businessType = kBusinessType;
    m_webView->teacher = false;
    m_webView->setAttribute(Qt::WA_InputMethodEnabled);
    m_webView->setFocusPolicy(Qt::StrongFocus);

    connect(m_webView, &ztcb::WidgetView::done, this, &WidgetElementItem::onDone);
    connect(m_webView, &ztcb::WidgetView::loadFinished, this, &WidgetElementItem::onLoadFinished);
    // Queued, so that the change of page starts only after the web view's own signal has returned.
    connect(m_webView, &ztcb::WidgetView::nextPage, this, &WidgetElementItem::onNextPage, Qt::QueuedConnection);
    connect(m_webView, &ztcb::WidgetView::prevPage, this, &WidgetElementItem::prevPageRequested, Qt::QueuedConnection);
    connect(m_webView, &ztcb::WidgetView::invoked, this, &WidgetElementItem::onWebInvoked);

    m_proxy->setWidget(m_webView);
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setContentsMargins(0, 0, 0, 0);
    m_proxy->setFlags(m_proxy->flags() | ItemAcceptsInputMethod | ItemIsFocusable | ItemIsPanel | ItemIsSelectable);
    m_proxy->setFocusPolicy(Qt::StrongFocus);
    setFlag(ItemClipsToShape, false);
    setFlag(ItemClipsChildrenToShape, false);
    setFlag(ItemIsSelectable);

    // onLoadFinished() stops the timer, so a timeout is handled once, as a failed load.
    m_loadTimer.setInterval(kLoadTimeoutMs);
    connect(&m_loadTimer, &QTimer::timeout, this, [this] { onLoadFinished(false); });
}

WidgetElementItem::~WidgetElementItem()
{
    // Cut off first, so that the web view's signals no longer reach an item being destroyed.
    // reportClosed() has to run in this body, as it still reads from the web view and the element.
    m_webView->disconnect(this);
    reportClosed();
}

// A retired item is deleted later, when its layer no longer passes its reports on.
void WidgetElementItem::stop()
{
    ElementItem::stop();
    if (isRetired())
        reportClosed();
}

void WidgetElementItem::reportClosed()
{
    // The flag is set before the signal goes out, so stop() followed by the destructor gives one
    // report, not two.
    if (!std::exchange(m_closeReported, true))
        emit reportRequested(kReportKind, BI::kWidgetClose, openCloseValue(kNotLoaded));
}

WidgetElement* WidgetElementItem::widgetElement() const
{
    return static_cast<WidgetElement*>(element());
}

QString WidgetElementItem::widgetKey() const
{
    return QString::fromStdString(static_cast<const ztc::ElementWidget*>(element()->value())->GetKey());
}

bool WidgetElementItem::isOnline() const
{
    const PageGraphicsScene* scene = pageScene();
    // An item outside a scene counts as offline.
    return scene && scene->player()->isNetworkOnline();
}

QString WidgetElementItem::openCloseValue(int errorCode) const
{
    return BI::getWidgetOpenCloseString(widgetKey(), kSceneType, kBusinessType, m_webView->businessId, errorCode, {});
}

// Without a scene the values are only kept and no load starts. A local page is tried before the
// network is looked at, and that path returns before the network hook is made.
void WidgetElementItem::setSettings(const QString& userName, const QString& userId, const QString& packageName,
                                    const QString& packageVersion)
{
    m_webView->nickName = userName;
    m_webView->userId = userId;
    m_userName = userName;
    m_packageName = packageName;
    m_packageVersion = packageVersion;

    const PageGraphicsScene* scene = pageScene();
    if (!scene)
        return;
    // A courseware downloaded for offline use brought the widget's page along, which needs no network.
    if (const QString page = scene->player()->offlineWidgetPage(widgetKey()); !page.isEmpty()) {
        setLoadingVisible(true);
        m_loadTimer.start();
        m_webView->load(QUrl::fromLocalFile(page));
        return;
    }
    if (!isOnline()) {
        ztcb::logStream(ztcb::LogLevel::Debug).debug() << "dozerovez: not online, show error widget directly.";
        return setErrorVisible(ErrorState::Offline);
    }
    // Hooked up once, however often the settings arrive. Only the loss of the network is acted on;
    // when it returns, the error stays until a reload is requested.
    if (!m_networkHooked) {
        connect(scene->player(), &Player::networkStateChanged, this, [this](bool online) {
            ztcb::logStream(ztcb::LogLevel::Debug).debug()
                << "dozerovez: widget network state changed:" << (online ? "true" : "false");
            if (!online)
                setErrorVisible(ErrorState::Offline);
        });
        m_networkHooked = true;
    }
    startEntryPage();
}

void WidgetElementItem::startEntryPage()
{
    if (element()->type() != kType)
        return;
    const QString key = widgetKey();
    // Without a key there is no page to ask for: the widget fails in its own box, where a blank page would stand.
    if (key.isEmpty()) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: WidgetElementItem widget key empty!";
        return onLoadFinished(false);
    }
    setLoadingVisible(true);
    if (!static_cast<const ztc::ElementWidget*>(element()->value())->Verificatable())
        return requestEntryPage();

    // A retry replaces the earlier object, and its connections go with it, so an old reply cannot
    // reach this item. The signals are connected before getEntryPage() so that no answer is
    // missed.
    delete m_widgetTransport;
    m_widgetTransport = new ztcb::WidgetTransport(pageScene()->transport(), m_userName, QLatin1String(kUserDomain), key,
                                                  kUid, QDateTime::currentMSecsSinceEpoch() + kAuthorisationMs, this);
    connect(m_widgetTransport, &ztcb::WidgetTransport::loadError, this, [this] { onLoadFinished(false); });
    connect(m_widgetTransport, &ztcb::WidgetTransport::entryPageResponse, this,
            &WidgetElementItem::onEntryPageResponseAuth);
    m_widgetTransport->setInfomation(m_packageName, m_packageVersion, {});
    m_widgetTransport->getEntryPage();
}

void WidgetElementItem::requestEntryPage()
{
    pageScene()->transport()->widgetEntryPage(widgetKey(), {this, &WidgetElementItem::onEntryPageResponse});
}

void WidgetElementItem::onEntryPageResponseAuth(const QString& url)
{
    if (url.isEmpty())
        onLoadFinished(false);
    else
        loadEntryPage(url);
}

void WidgetElementItem::onEntryPageResponse(const ztcb::Request&, const ztcb::Response& response)
{
    // Sent before the reply is judged, so failed requests are reported with their status and
    // message too.
    emit reportRequested(
        kReportKind, BI::kWidgetGetInfo,
        BI::getWidgetKeyInfo(kSceneType, kBusinessType, m_webView->businessId, response.status, response.message));
    if (response.status != 0) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug()
            << "dozerovez: get entry page err:" << response.status << response.message;
        return onLoadFinished(false);
    }
    const QString url = response.data.toObject().value(QStringLiteral("entry_page")).toString();
    if (url.isEmpty()) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "dozerovez: the entry page answer holds no page";
        return onLoadFinished(false);
    }
    loadEntryPage(url);
}

void WidgetElementItem::loadEntryPage(const QString& url)
{
    // The network may have gone while the address was being fetched. The timeout covers just the
    // loading of the page, not that request.
    if (!isOnline())
        return setErrorVisible(ErrorState::Offline);
    m_loadTimer.start();
    m_webView->load(QUrl(url, QUrl::TolerantMode));
}

void WidgetElementItem::onLoadFinished(bool ok)
{
    // The element is marked as loaded after a failure or timeout as well; the report carries the
    // outcome, 1 or 0. A successful load leaves the loading overlay up, and onWebInvoked() takes
    // it down.
    widgetElement()->setLoaded(true);
    emit reportRequested(kReportKind, BI::kWidgetLoadUrl, openCloseValue(ok ? kLoaded : kNotLoaded));
    if (!ok) {
        setErrorVisible(ErrorState::LoadFailed);
        if (m_loading) {
            m_loading->hide();
            m_loading->stop();
            repaintProxy();
        }
    }
    m_loadTimer.stop();
}

void WidgetElementItem::onWebInvoked(const QString& method, const QString&)
{
    // The name is matched without regard to case, and m_loading is null if no overlay was ever
    // needed. The call is reported below like any other.
    if (method.compare(QLatin1String(kHideLoading), Qt::CaseInsensitive) == 0 && m_loading) {
        m_loading->hide();
        m_loading->stop();
        repaintProxy();
    }
    emit reportRequested(
        kReportKind, BI::kWidgetInvoke,
        BI::getWidgetInvokeString(widgetKey(), kSceneType, kBusinessType, m_webView->businessId, method));
}

void WidgetElementItem::onDone(int total, int success)
{
    ztcb::logStream(ztcb::LogLevel::Debug).debug() << "dozerovez: widget done." << total << success;
    WidgetScore score;
    // The widget gives one count of right answers, which serves for both fields: 5 in total with 3
    // right gives correct 3 and first correct 3.
    score.totalCount = total;
    score.correctCount = success;
    score.firstCorrectCount = success;
    score.done = true;
    widgetElement()->done(score);
}

void WidgetElementItem::onNextPage()
{
    // Reached from the page itself as well as from Skip on the error overlay. Only an unfinished
    // widget that shows an error counts as skipped; one already done is left as it is.
    if (m_errorState != ErrorState::None && !widgetElement()->isDone())
        widgetElement()->setSkipped(true);
    emit playRequested();
    emit nextPageRequested();
}

void WidgetElementItem::setLoadingVisible(bool visible)
{
    if (visible) {
        if (!m_loading) {
            m_loading =
                new LoadingWidget(QStringLiteral(":/ztcp/style/images/player/widget_loading/loading_round%1.png"),
                                  {75, 75}, 7, m_webView);
            m_loading->setGeometry(rect().toRect());
        }
        m_loading->show();
        m_loading->raise();
        m_loading->start();
    } else if (m_loading) {
        m_loading->hide();
        m_loading->stop();
    }
    repaintProxy();
}

void WidgetElementItem::setErrorVisible(ErrorState state)
{
    // The same state again changes nothing, but a move from Offline to LoadFailed swaps picture
    // and text on the one overlay.
    if (state == m_errorState)
        return;
    m_errorState = state;
    if (state == ErrorState::None) {
        if (m_error)
            m_error->hide();
        return repaintProxy();
    }
    m_webView->stop();
    if (!m_error) {
        m_error = new ztcb::WidgetErrorWidget(m_webView);
        connect(m_error, &ztcb::WidgetErrorWidget::skipRequested, this, &WidgetElementItem::onNextPage,
                Qt::QueuedConnection);
        connect(m_error, &ztcb::WidgetErrorWidget::reloadRequested, this, &WidgetElementItem::onRetry);
        m_error->setGeometry(rect().toRect());
    }
    if (state == ErrorState::Offline) {
        m_error->setPixmap(QStringLiteral(":/ztcp/style/images/player/widget_offline_error.png"));
        m_error->setText(tr("Network is offline, please check network."));
    } else {
        m_error->setPixmap(QStringLiteral(":/ztcp/style/images/player/widget_error.png"));
        m_error->setText(tr("Can't load widget page."));
    }
    m_error->show();
    // The loading overlay has the same parent and may still be showing, so the error has to be
    // raised above it.
    m_error->raise();
    repaintProxy();
}

// A retry takes the same road as the first start, so that a widget that needs a signed-in user is authorised again.
void WidgetElementItem::onRetry()
{
    if (!isOnline())
        return;
    // Back to None first: otherwise a second failure of the same kind would meet an unchanged
    // state, and setErrorVisible() would return before stopping the web view.
    setErrorVisible(ErrorState::None);
    startEntryPage();
}

void WidgetElementItem::onUpdateFromElement()
{
    m_proxy->setGeometry(rect());
    for (QWidget* overlay : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error)}) {
        if (overlay)
            overlay->setGeometry(rect().toRect());
    }
}

void WidgetElementItem::setFocusAndActivate()
{
    if (QGraphicsScene* scene = this->scene()) {
        // The proxy is a panel, and a panel's focus item gets the keys only while the panel is
        // active, so it is activated before it takes the focus.
        scene->setActiveWindow(m_proxy);
        m_proxy->setFocus(Qt::ActiveWindowFocusReason);
        m_proxy->setFlag(ItemAcceptsInputMethod);
    }
}

void WidgetElementItem::repaintProxy()
{
    m_proxy->update();
}

} // namespace ztcp
