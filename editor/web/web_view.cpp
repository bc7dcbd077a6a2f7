#include "editor/web/web_view.h"

WebView::WebView(QWidget* parent)
    : QWebEngineView(parent)
{}

WebView::WebView(WindowFactory windowFactory, QWidget* parent)
    : QWebEngineView(parent)
    , m_windowFactory(std::move(windowFactory))
{}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType type)
{
    return m_windowFactory ? m_windowFactory(type) : QWebEngineView::createWindow(type);
}
