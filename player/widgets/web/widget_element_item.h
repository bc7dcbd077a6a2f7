#pragma once

#include "player/scene/element_item.h"

#include <QObject>
#include <QTimer>

namespace ztcb {
class WidgetErrorWidget;
class WidgetTransport;
class WidgetView;
struct Request;
struct Response;
} // namespace ztcb

namespace ztcp {

class GraphicsProxyWidget;
class LoadingWidget;
class WidgetElement;

/// A web exercise from the widget store, in the page. It shows a spinner until the page says it is ready, a panel to
/// skip or retry when it is offline or fails, and hands the learner's score to its element.
class WidgetElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("widget");
    static constexpr int kLoadTimeoutMs = 120000;

    enum class ErrorState { None = 0, Offline = 1, LoadFailed = 2 };

    WidgetElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~WidgetElementItem() override;

    /// Called once, right after the item is made; it starts the loading.
    void setSettings(const QString& userName, const QString& userId, const QString& packageName,
                     const QString& packageVersion);
    /// Gives the web page the keyboard.
    void setFocusAndActivate();
    /// Once the page has let the item go, it reports the widget closed.
    void stop() override;

    ztcb::WidgetView* webView() const { return m_webView; }
    LoadingWidget* loadingWidget() const { return m_loading; }
    ztcb::WidgetErrorWidget* errorWidget() const { return m_error; }
    ErrorState errorState() const { return m_errorState; }
    bool isLoadTimerActive() const { return m_loadTimer.isActive(); }

signals:
    void nextPageRequested();
    void prevPageRequested();
    void playRequested();
    void reportRequested(int kind, const QString& eventKey, const QString& value);

protected:
    void onUpdateFromElement() override;

private:
    WidgetElement* widgetElement() const;
    QString widgetKey() const;
    bool isOnline() const;
    void setLoadingVisible(bool visible);
    void setErrorVisible(ErrorState state);
    void loadEntryPage(const QString& url);
    void requestEntryPage();
    void onDone(int total, int success);
    void onLoadFinished(bool ok);
    void onNextPage();
    void onWebInvoked(const QString& method, const QString& argument);
    void onEntryPageResponseAuth(const QString& url);
    void onEntryPageResponse(const ztcb::Request& request, const ztcb::Response& response);
    void onRetry();
    void startEntryPage();
    QString openCloseValue(int errorCode) const;
    void reportClosed();
    void repaintProxy();

    ztcb::WidgetView* const m_webView;
    GraphicsProxyWidget* const m_proxy;
    ztcb::WidgetTransport* m_widgetTransport = nullptr;
    LoadingWidget* m_loading = nullptr;
    ztcb::WidgetErrorWidget* m_error = nullptr;
    QTimer m_loadTimer;
    bool m_networkHooked = false;
    bool m_closeReported = false;
    ErrorState m_errorState = ErrorState::None;
    QString m_userName;
    QString m_packageName;
    QString m_packageVersion;
};

} // namespace ztcp
