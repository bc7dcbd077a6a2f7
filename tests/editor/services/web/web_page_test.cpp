/*
 * Checks the answers to a script's confirm() and the opening of windows by scripts, with real web
 * engine pages. A confirmation blocks in a modal box, so a test arranges the answer with
 * answerNextBox() first and then runs the script; the timer finds the box while its event loop
 * runs. Scripts answer asynchronously, hence the waiting.
 */
#include "editor/services/web/web_page.h"
#include "editor/services/web/web_view.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineSettings>

using namespace test_support;

namespace {

/// Answers the next modal box that opens: with the button of that text, or by closing it.
void answerNextBox(const QString& buttonText)
{
    // The timer outlives this function and looks every 10 ms until a box is open.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        // Deleted later, as this code runs in the timer's own signal. It also limits the timer to
        // one box.
        timer->deleteLater();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // Button texts may hold an & that marks the shortcut key.
            if (!buttonText.isEmpty() && button->text().remove('&') == buttonText)
                return button->click();
        }
        box->close();
    });
    timer->start(10);
}

class WebPageTest : public testing::Test
{
protected:
    WebPageTest()
    {
        view.setPage(&page);
        const QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.setHtml("<html><body>page</body></html>");
        EXPECT_TRUE(spinUntil(loaded));
        EXPECT_TRUE(showAndActivate(view));
    }

    std::optional<bool> confirm()
    {
        std::optional<bool> answer;
        page.runJavaScript("confirm('Go on?')", [&](const QVariant& value) { answer = value.toBool(); });
        // The callback writes into a local variable, so the function must not return before the
        // answer is in.
        EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
        return answer;
    }

    // Declared before the view, so that the view that shows it is destroyed first.
    WebPage page;
    WebView view;
};

TEST_F(WebPageTest, AConfirmationIsTrueOnlyForOk)
{
    answerNextBox("OK");
    EXPECT_EQ(confirm(), true);
    answerNextBox("Cancel");
    EXPECT_EQ(confirm(), false);
    answerNextBox({});
    EXPECT_EQ(confirm(), false);
}

TEST(WebView, OpensWindowsOnlyThroughItsFactory)
{
    // Declared before the view under test, so it outlives the view whose factory returns its
    // address.
    QWebEngineView made;
    std::vector<QWebEnginePage::WebWindowType> asked;
    WebView withFactory([&](QWebEnginePage::WebWindowType type) {
        asked.push_back(type);
        return &made;
    });
    const QSignalSpy loaded(withFactory.page(), &QWebEnginePage::loadFinished);
    withFactory.setHtml("<html><body>opener</body></html>");
    ASSERT_TRUE(spinUntil(loaded));
    // The script runs without a click by the user, and such window.open() calls need this
    // attribute.
    withFactory.page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    withFactory.page()->runJavaScript("window.open('about:blank', '_blank')");
    ASSERT_TRUE(spinUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked.front(), QWebEnginePage::WebBrowserTab);
}

} // namespace
