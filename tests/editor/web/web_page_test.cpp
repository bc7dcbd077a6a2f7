/*
 * Drives a WebPage shown in a WebView and answers the modal boxes it opens. Such a box holds up
 * the script that asked until it is answered, so a test calls answerNextBox() before the call that
 * opens one; its timer then presses the button from inside the box's own event loop. The last test
 * checks instead that a script's window.open reaches the factory given to the WebView.
 */
#include "editor/services/settings/global_settings.h"
#include "editor/web/web_page.h"
#include "editor/web/web_view.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/run_script.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineSettings>

using namespace test_support;

namespace {

/// Answers the next modal box that opens: with the button of that text, or by closing it. With a name, its picture
/// is kept as a screenshot, and its texts are added to `seen`.
void answerNextBox(const QString& buttonText, const QString& name = {}, QStringList* seen = nullptr)
{
    // Owned by the application, so it goes on ticking after this function has returned, until a
    // box shows.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText, name, seen] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        // Not deleted at once, since this runs in the timer's own signal.
        timer->deleteLater();
        if (!name.isEmpty())
            grab(*box, name);
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (seen)
                seen->append(label->text());
        }
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // The ampersand marks a shortcut in the text: "&Yes" has to match "Yes".
            if (!buttonText.isEmpty() && button->text().remove('&') == buttonText)
                return button->click();
        }
        // Reached with an empty text, and also when no button matches.
        box->close();
    });
    timer->start(10);
}

class WebPageTest : public testing::Test
{
protected:
    WebPageTest()
    {
        initializeEditorStyle();
        view.setPage(&page);
        const QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.setHtml("<html><body>page</body></html>");
        EXPECT_TRUE(spinUntil(loaded));
        EXPECT_TRUE(showAndActivate(view));
    }

    std::optional<bool> confirm()
    {
        // The optional tells no reply yet from a false one, as runJavaScript answers later.
        std::optional<bool> answer;
        page.runJavaScript("confirm('Go on?')", [&](const QVariant& value) { answer = value.toBool(); });
        EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
        return answer;
    }

    WebPage page;
    WebView view;
};

TEST_F(WebPageTest, AConfirmationIsTrueOnlyForOk)
{
    answerNextBox("OK", "javascript_confirm");
    EXPECT_EQ(confirm(), true);
    answerNextBox("Cancel");
    EXPECT_EQ(confirm(), false);
    answerNextBox({});
    EXPECT_EQ(confirm(), false);
}

TEST_F(WebPageTest, AsksTheUserBeforeAPageMayUseAFeature)
{
    const QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    // The address gives the page a host, which the question checked below names.
    page.setHtml("<html><body>asking</body></html>", QUrl("http://lessons.example/page.html"));
    ASSERT_TRUE(spinUntil(loaded));
    const auto ask = [&] {
        // Cleared first, so that the second round cannot read the answer of the first.
        page.runJavaScript("window.answer = ''; Notification.requestPermission().then(function (a) { answer = a; })");
        QString answer;
        EXPECT_TRUE(spinUntil([&] {
            answer = runScript(page, "window.answer").toString();
            return !answer.isEmpty();
        }));
        return answer;
    };
    QStringList texts;
    answerNextBox("No", "permission_question", &texts);
    EXPECT_EQ(ask(), "denied");
    EXPECT_TRUE(texts.contains("Allow lessons.example to show notifications?")) << texts.join('|').toStdString();
    answerNextBox("Yes");
    // The earlier refusal is not kept: the page asks again and a new answer counts.
    EXPECT_EQ(ask(), "granted");
}

TEST(WebView, OpensWindowsOnlyThroughItsFactory)
{
    QWebEngineView made;
    std::vector<QWebEnginePage::WebWindowType> asked;
    WebView withFactory([&](QWebEnginePage::WebWindowType type) {
        asked.push_back(type);
        return &made;
    });
    const QSignalSpy loaded(withFactory.page(), &QWebEnginePage::loadFinished);
    withFactory.setHtml("<html><body>opener</body></html>");
    ASSERT_TRUE(spinUntil(loaded));
    // Without this the engine may block a window.open that no user action started.
    withFactory.page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    withFactory.page()->runJavaScript("window.open('about:blank', '_blank')");
    ASSERT_TRUE(spinUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked.front(), QWebEnginePage::WebBrowserTab);
}

} // namespace
