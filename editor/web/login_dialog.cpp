/*
 * Signs the user in through a web page that talks to the dialog over a web channel. setupUi()
 * builds the page, its bridge and the view, then loads the login address; calls that pass the
 * bridge's filter reach invoke(), which picks the reaction by method name. A reported sign-in is
 * kept in members while Transport exchanges the ticket, and onGetAccessToken() and
 * onLoginSuccess() then fill LocalAccount before the dialog is accepted. A key combination moves
 * on to the next environment and loads its login page.
 */
#include "editor/web/login_dialog.h"

#include "base/util.h"
#include "editor/services/account/local_account.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/util/text.h"
#include "editor/web/framework.h"
#include "editor/web/transport.h"
#include "editor/web/web_bridge.h"
#include "editor/web/web_page.h"
#include "editor/web/web_view.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QWebChannel>

namespace {

constexpr char kPrefix[] = "ztQtBridge";
constexpr int kMinWidth = 413;
constexpr int kMinHeight = 575;
constexpr int kFailed = -1;

/// What only the login page itself may call: these reach stored values, the access token and the sign-in.
bool isSensitive(const QString& method)
{
    // Case is ignored because invoke() ignores it too; an exact comparison would let
    // "GETENVIRONMENT" past the filter. A new method that touches such data has to be added to
    // this list.
    for (const char* name : {"encryptedGet", "encryptedSave", "getEnvironment", "accountLoginSuccess"}) {
        if (method.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool is(const QString& text, const char* name)
{
    return text.compare(name, Qt::CaseInsensitive) == 0;
}

QString success()
{
    return WebBridge::createResponse(QJsonValue());
}

} // namespace

LoginDialog::LoginDialog(bool quitOnClose, QWidget* parent)
    : ztcb::FramelessDialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_quitOnClose(quitOnClose)
{
    setupUi();
}

LoginDialog::~LoginDialog()
{
    // The view goes before its page.
    delete m_view;
    // A deleted QObject leaves its parent's list of children, so the base destructors do not
    // delete these two again.
    delete m_page;
}

void LoginDialog::setupUi()
{
    setWindowIcon(QIcon(":/Velbor_win.ico"));
    showEnvFlag();
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_stack);

    m_page = new WebPage(this);
    setupPage(m_page);
    m_view = new WebView(clientFrame());
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setPage(m_page);
    m_stack->addWidget(m_view);
    loadLoginPage();
}

void LoginDialog::setupPage(QWebEnginePage* page)
{
    const QString objectName = GlobalSettings::instance()->jsObjectName;
    auto* bridge = new WebBridge(page, Framework::instance_, this);
    bridge->inject(objectName, WebBridge::genScriptName(), kPrefix);
    // The address is taken at the moment of the call, not when the bridge is set up. A page that
    // has moved to another origin thus loses the sensitive methods but can still call the others,
    // such as resizeWindow.
    bridge->setCallFilter([this, page](const QString&, const QString& method) {
        return !isSensitive(method) || isLoginOrigin(page->url());
    });
    connect(bridge, &WebBridge::methodInvoked, this, &LoginDialog::invoke);
    auto* channel = new QWebChannel(this);
    // The channel offers the bridge under the same name that the injected script was given, so the
    // two have to change together.
    channel->registerObject(objectName, bridge);
    page->setWebChannel(channel);
}

void LoginDialog::loadLoginPage()
{
    // The first character picks the source: ':' means a Qt resource set as HTML, '.' a file
    // relative to the application's directory, and anything else an address to load. In each case
    // m_loginUrl is set before the page is, since isLoginOrigin() judges the page's calls by it.
    const QString location = GlobalSettings::instance()->currentUrls().loginPageUrl;
    if (location.startsWith(':')) {
        QFile file(location);
        // Returning here leaves both m_loginUrl and the page shown as they were, so the two still
        // belong together.
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "invalid login url" << location;
            return;
        }
        m_loginUrl = QUrl();
        m_view->setHtml(QString::fromUtf8(file.readAll()), QUrl());
    } else if (!location.startsWith('.')) {
        m_loginUrl = QUrl::fromUserInput(location);
        m_view->load(m_loginUrl);
    } else {
        m_loginUrl = QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(location));
        m_view->load(m_loginUrl);
    }
}

bool LoginDialog::isLoginOrigin(const QUrl& url) const
{
    // A page set as HTML has no address of its own.
    if (m_loginUrl.isEmpty())
        return url.isEmpty() || url.scheme() == "about" || url.scheme() == "data";
    // Files have no host to compare, so the directory takes its place. With a login page
    // web/login.html, web/help.html passes, but web/sub/help.html does not.
    if (m_loginUrl.isLocalFile()) {
        return url.isLocalFile()
               && QFileInfo(url.toLocalFile()).absolutePath() == QFileInfo(m_loginUrl.toLocalFile()).absolutePath();
    }
    // An address without a port yields -1 on both sides and matches. One that names a port matches
    // only if the login address names the same.
    return url.scheme() == m_loginUrl.scheme() && url.host() == m_loginUrl.host()
           && url.port(-1) == m_loginUrl.port(-1);
}

void LoginDialog::showEnvFlag()
{
    switch (GlobalSettings::instance()->environment) {
    case ztcb::Environment::Production:
        setWindowTitle(QString());
        break;
    case ztcb::Environment::Staging:
        setWindowTitle(".");
        break;
    default:
        setWindowTitle("..");
    }
}

void LoginDialog::answer(const QString& uniformCallback, const QString& text) const
{
    if (Framework::instance_)
        Framework::instance_->invokeCallback(uniformCallback, text, false);
}

// Reacts to the calls that the bridge passes on. Names are compared without case, and the object
// matters only where `account` is tested; the other methods are accepted from whichever object the
// page names. A call that matches no branch ends without an answer from here.
void LoginDialog::invoke(const QString& object_id, const QString& method_name, const QString& args,
                         const QString& uniform_callback)
{
    const bool account = is(object_id, "account");
    if (account && is(method_name, "getDeviceInfo")) {
        if (Framework::instance_)
            answer(uniform_callback, Framework::instance_->getDeviceInfo(args, uniform_callback));
    } else if (is(method_name, "resizeWindow")) {
        // The answer goes out before the size is looked at, so the page hears of success even if
        // the size is ignored. That happens below 413 by 575, and also for a missing or
        // non-numeric value, which toInt() turns into 0.
        answer(uniform_callback, success());
        const QJsonObject size = util::toJsonObject(args);
        const int width = size["width"].toInt();
        const int height = size["height"].toInt();
        if (width >= kMinWidth && height >= kMinHeight)
            resize(width, height);
    } else if (is(method_name, "accountLoginSuccess")) {
        // The exchange answers later, so the callback is kept for the reply to the page and the
        // raw arguments for the user fields that onLoginSuccess() takes from them.
        m_loginArgs = args;
        m_loginCallback = uniform_callback;
        const QJsonObject login = util::toJsonObject(args);
        m_guildAuth = login["guild_auth"].toString();
        m_accessToken = login["access_token"].toString();
        m_refreshToken = login["refresh_token"].toString();
        // The cookie serves as the ticket only when the page gave neither an access token nor a
        // ticket.
        if (m_accessToken.isEmpty() && m_guildAuth.isEmpty())
            m_guildAuth = login["cookie"].toString();
        // Without a transport the page is told of the failure at once, and the dialog stays open.
        if (Transport::singleton)
            Transport::singleton->getAccessToken(m_guildAuth, {this, &LoginDialog::onGetAccessToken});
        else
            answer(m_loginCallback, WebBridge::createResponse(QJsonValue(), kFailed, tr("failed to get token")));
    } else if (account && is(method_name, "chooseUploadAvatar")) {
    } else if (is(method_name, "openWindow") || is(method_name, "pageInitialized")) {
        answer(uniform_callback, success());
    } else if (is(method_name, "PostPassOAuthTicket")) {
        QString ticket = args;
        // The ticket ends up inside a quoted script literal, which is why it goes through
        // formatJavaScriptString() first.
        m_page->runJavaScript(
            QStringLiteral("show('third-handle','%1')").arg(ztcb::util::formatJavaScriptString(ticket)));
    } else if (is(method_name, "getHisUserList")) {
        answer(uniform_callback, WebBridge::createResponse(QJsonObject{{"preferredUserID", 0}}));
    }
}

void LoginDialog::onGetAccessToken(const ztcb::Request&, const ztcb::Response& response)
{
    const QJsonObject data = response.data.toObject();
    if (response.status == 0 && response.data.isObject()) {
        // The reply's tokens replace those that the page reported, even when the reply lacks one.
        // The test below then finds it empty and refuses the sign-in, so both tokens must come
        // from the exchange.
        m_refreshToken = data["refreshToken"].toString();
        m_accessToken = data["accessToken"].toString();
    }
    if (response.status != 0 || !response.data.isObject() || m_refreshToken.isEmpty() || m_accessToken.isEmpty()) {
        qWarning() << "failed to get token:" << response.status << response.message;
        // A reply with status 0 but without usable tokens would look like success to the page, so
        // it is reported as -1. A real error such as 401 keeps its number.
        const int status = response.status != 0 ? response.status : kFailed;
        answer(m_loginCallback, WebBridge::createResponse(QJsonValue(), status, tr("failed to get token")));
        return;
    }
    if (LocalAccount* account = LocalAccount::instance_) {
        account->userId = data["userId"].toString();
        account->nickname = data["nickname"].toString();
        account->userName = data["username"].toString();
        account->avatar = data["avatar"].toString();
        const QJsonObject profile = data["profile"].toObject();
        account->orgCode = profile["orgCode"].toString();
        account->orgName = profile["orgName"].toString();
        // Going through QVariant accepts a number as well as numeric text: 12 and "12" both give
        // 12, whereas QJsonValue::toInt() would give 0 for the text.
        account->orgId = profile["orgId"].toVariant().toInt();
    }
    onLoginSuccess();
}

void LoginDialog::onLoginSuccess()
{
    answer(m_loginCallback, success());
    if (LocalAccount* account = LocalAccount::instance_) {
        account->guildAuth = m_guildAuth;
        account->accessToken = m_accessToken;
        account->refreshToken = m_refreshToken;
        const QJsonObject login = util::toJsonObject(m_loginArgs);
        // The exchange has already filled in the user. What the page itself reported is laid over
        // it, and contains() keeps the earlier value wherever the page sent no such field.
        if (login.contains("userId"))
            account->userId = login["userId"].toVariant().toString();
        if (login.contains("userName"))
            account->userName = login["userName"].toString();
        if (login.contains("user_domain"))
            account->userDomain = login["user_domain"].toString();
        if (login.contains("avatar"))
            account->avatar = login["avatar"].toString();
        account->status = login["status"].toInt();
    }
    // Accepting comes last, so whoever waits for the dialog finds the account complete.
    accept();
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    constexpr Qt::KeyboardModifiers kSwitch = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((event->modifiers() & kSwitch) == kSwitch && event->key() == Qt::Key_Greater) {
        GlobalSettings& settings = *GlobalSettings::instance();
        // The index wraps to 0 after the last environment. The selection must precede the next two
        // calls, as both the title and the login address are read from the selected environment.
        settings.selectEnvironment((static_cast<int>(settings.environment) + 1) % ztcb::Deployment::kEnvironmentCount);
        showEnvFlag();
        loadLoginPage();
        event->accept();
        return;
    }
    ztcb::FramelessDialog::keyPressEvent(event);
}

void LoginDialog::closeEvent(QCloseEvent* event)
{
    ztcb::FramelessDialog::closeEvent(event);
    if (m_quitOnClose)
        QCoreApplication::quit();
}
