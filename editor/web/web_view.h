#pragma once

#include <QWebEngineView>

#include <functional>

/// A web view that opens the windows that its page asks for only through the factory it was given.
class WebView : public QWebEngineView
{
    Q_OBJECT

public:
    using WindowFactory = std::function<QWebEngineView*(QWebEnginePage::WebWindowType)>;

    explicit WebView(QWidget* parent = nullptr);
    explicit WebView(WindowFactory windowFactory, QWidget* parent = nullptr);

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    WindowFactory m_windowFactory;
};
