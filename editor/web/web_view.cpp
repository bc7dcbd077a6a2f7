#include "editor/web/web_view.h"

#include "webapi/web_engine_setup.h"

WebView::WebView(QWidget* parent)
    : WebView(WindowFactory(), parent)
{}

WebView::WebView(WindowFactory windowFactory, QWidget* parent)
    : QWebEngineView(parent)
    , m_windowFactory(std::move(windowFactory))
{
    // The page that the view makes when it is first asked for one takes the default profile.
    ztcb::web_engine_setup::defaultProfile();
}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType type)
{
    return m_windowFactory ? m_windowFactory(type) : QWebEngineView::createWindow(type);
}
