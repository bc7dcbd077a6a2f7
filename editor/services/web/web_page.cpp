/*
 * Routes what a web page asks for to the editor's user or its log. Feature requests and script
 * confirmations open a message box, alerts and console messages are only logged, and navigation is
 * always accepted.
 */
#include "editor/services/web/web_page.h"

#include "base/widgets/messagebox.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

// The enum must be known to Qt's meta-object system; a value without a key gives null.
template <typename Enum>
const char* nameOf(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

} // namespace

WebPage::WebPage(QObject* parent)
    : QWebEnginePage(parent)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::askForPermission);
}

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::askForPermission);
}

void WebPage::askForPermission(const QUrl& securityOrigin, Feature feature)
{
    qDebug() << "permission requested:" << securityOrigin << nameOf(feature);
    // No is the default button, so a feature is granted only on an explicit Yes.
    const auto answer = ztcb::Messagebox::question(
        view(), tr("Permission"), tr("Allow %1 to use %2?").arg(securityOrigin.host(), QString(nameOf(feature))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // A refusal is reported too, since the page's request stays open until it gets an answer.
    setFeaturePermission(securityOrigin, feature,
                         answer == QMessageBox::Yes ? PermissionGrantedByUser : PermissionDeniedByUser);
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    // The base class is not called, so no box appears and the script goes on at once.
    qDebug() << "javaScriptAlert" << securityOrigin << msg;
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The script's confirm() returns true for Ok alone.
    return ztcb::Messagebox::information(view(), tr("Information"), msg, QMessageBox::Ok | QMessageBox::Cancel,
                                         QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                       const QString& sourceID)
{
    qDebug() << "javaScriptConsoleMessage" << nameOf(level) << message << lineNumber << sourceID;
}

bool WebPage::acceptNavigationRequest(const QUrl&, NavigationType, bool)
{
    // Holds for links, forms, reloads and sub-frames alike.
    return true;
}
