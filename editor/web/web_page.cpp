#include "editor/web/web_page.h"

#include "base/widgets/messagebox.h"
#include "webapi/web_engine_setup.h"

#include <QDebug>
#include <QMetaEnum>

#include <algorithm>
#include <iterator>

namespace {

template <typename Enum>
const char* nameOf(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

struct Question
{
    QWebEnginePage::Feature feature;
    const char* text; ///< %1: who asks
};

constexpr Question kQuestions[] = {
    {QWebEnginePage::Notifications, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to show notifications?")},
    {QWebEnginePage::Geolocation, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to know your location?")},
    {QWebEnginePage::MediaAudioCapture, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to use your microphone?")},
    {QWebEnginePage::MediaVideoCapture, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to use your camera?")},
    {QWebEnginePage::MediaAudioVideoCapture,
     QT_TRANSLATE_NOOP("WebPage", "Allow %1 to use your camera and microphone?")},
    {QWebEnginePage::MouseLock, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to take over the mouse pointer?")},
    {QWebEnginePage::DesktopVideoCapture, QT_TRANSLATE_NOOP("WebPage", "Allow %1 to record your screen?")},
    {QWebEnginePage::DesktopAudioVideoCapture,
     QT_TRANSLATE_NOOP("WebPage", "Allow %1 to record your screen and its sound?")},
};

} // namespace

WebPage::WebPage(QObject* parent)
    : QWebEnginePage(ztcb::web_engine_setup::defaultProfile(), parent)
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
    const QString asker = securityOrigin.host().isEmpty() ? tr("this page") : securityOrigin.host();
    const auto known = std::find_if(std::begin(kQuestions), std::end(kQuestions),
                                    [&](const Question& question) { return question.feature == feature; });
    const QString text = known == std::end(kQuestions)
                             ? tr("Allow %1 to use %2?").arg(asker, QString::fromLatin1(nameOf(feature)))
                             : tr(known->text).arg(asker);
    const auto answer =
        ztcb::Messagebox::question(view(), tr("Permission"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    setFeaturePermission(securityOrigin, feature,
                         answer == QMessageBox::Yes ? PermissionGrantedByUser : PermissionDeniedByUser);
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    qDebug() << "javaScriptAlert" << securityOrigin << msg;
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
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
    return true;
}
