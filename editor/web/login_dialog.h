#pragma once

#include "base/editor/frameless_dialog.h"
#include "webapi/request.h"
#include "webapi/response.h"

#include <QUrl>

class QStackedLayout;
class QWebEnginePage;
class WebPage;
class WebView;

/// Shows the account service's login page and, when the page reports a sign-in, exchanges its ticket for the
/// platform's tokens. Accepted once the exchange succeeded and LocalAccount holds the user; a refused ticket leaves
/// it open for another try. The page's calls that reach stored values, the environment or the sign-in are served
/// only while it shows a page of the login page's origin.
class LoginDialog : public ztcb::FramelessDialog
{
    Q_OBJECT

public:
    /// With `quitOnClose`, closing the dialog quits the application.
    explicit LoginDialog(bool quitOnClose, QWidget* parent = nullptr);
    ~LoginDialog() override;

    WebView* view() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void setupPage(QWebEnginePage* page);
    void loadLoginPage();
    void showEnvFlag();
    bool isLoginOrigin(const QUrl& url) const;

    void invoke(const QString& object_id, const QString& method_name, const QString& args,
                const QString& uniform_callback);
    void onGetAccessToken(const ztcb::Request& request, const ztcb::Response& response);
    void onLoginSuccess();
    void answer(const QString& uniformCallback, const QString& text) const;

    const bool m_quitOnClose;
    QStackedLayout* m_stack = nullptr;
    WebPage* m_page = nullptr;
    WebView* m_view = nullptr;
    QUrl m_loginUrl; ///< Of the page shown last; empty for one that was set as HTML.

    QString m_loginArgs;
    QString m_loginCallback;
    QString m_guildAuth;
    QString m_accessToken;
    QString m_refreshToken;
};
