/*
 * Plays lessons against a running platform and drives them as a learner would, with clicks and
 * keys in the player's window. One fixture puts a web exercise on the first of two pages, so that
 * turning the page shows as index 1; the other selects words in a text and follows the translation
 * panel. Page loads and look-ups finish in their own time, so the tests spin the event loop until
 * a state is reached and only then check what depends on it.
 */
#include "model/knowledge_point_list.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/widget_element.h"
#include "player/core/runtime/page.h"
#include "player/view/controls/control_bar.h"
#include "player/view/controls/float_widget.h"
#include "player/view/loading_widget.h"
#include "player/view/player_view.h"
#include "player/view/selection_popups.h"
#include "player/widgets/context_menu.h"
#include "player/widgets/translate/translate_entry_widget.h"
#include "player/widgets/translate/translate_widget.h"
#include "player/widgets/web/widget_element_item.h"
#include "tests/player/support/page_test.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/run_script.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/widget_error_widget.h"
#include "webapi/widget_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <algorithm>

namespace {

using namespace test_support;
using Error = ztcp::WidgetElementItem::ErrorState;

class WebWidgetTest : public player_test::PageTest
{
protected:
    // The box has its corner at (100, 80) and ends at (1060, 620); the points that the tests click
    // or sample are worked out from it. The tests call this before openSigned, so the widget is in
    // the course when the player opens it.
    ztc::ElementWidget& addWidget(bool verified, const std::string& key = "put-in-order")
    {
        auto& widget = course.add<ztc::ElementWidget>(page, {100, 80, 960, 540});
        widget.SetKey(key);
        widget.SetVerificatable(verified);
        return widget;
    }

    // Signs the player in for a courseware newly created on the platform, then opens the lesson.
    // The listener is connected before open(), since a report sent during opening would otherwise
    // be lost.
    void openSigned()
    {
        createPlayer();
        player->setAuthentication(RunningPlatform::kTenant, platform.sign(platform.createCourseware("Web"), "PLAY"),
                                  {});
        // m_listening is the context of this connection, so the lambda is cut off when that object
        // is destroyed.
        QObject::connect(player.get(), &ztcp::Player::reportRequested, &m_listening,
                         [this](int kind, const QString&, const QString& name, const QString& value) {
                             // Reports of other kinds are dropped. The rest are kept as the name,
                             // a space and the value, which is the form that reported() searches.
                             if (kind == 5600)
                                 reports.append(name + " " + value);
                         });
        open();
    }

    /// Loads the exercise, works it with clicks in its page, and lets it turn the page.
    void loadScoreAndTurn(bool verified)
    {
        auto& widget = addWidget(verified);
        openSigned();
        ztcp::WidgetElementItem& item = widgetItem(widget);
        // The ASSERT macros leave only this helper, not the test that called it, so the tests call
        // it as their last step.
        ASSERT_TRUE(spinUntil([&] { return reported("widget_app_open", "\"errCode\":1"); }));
        ASSERT_TRUE(spinUntil([&] { return item.loadingWidget() && item.loadingWidget()->isHidden(); }))
            << "the page says when it is ready";
        EXPECT_TRUE(reported("widget_app_bridge_invoke", "tyv.hideLoading"));
        // Only the plain widget asks for its app information in this way. The absence of this
        // report is how the tests recognise the verified path.
        EXPECT_EQ(reported("widget_get_appinfo", ""), !verified);
        EXPECT_FALSE(item.isLoadTimerActive());
        grab(window, verified ? "widget_verified" : "widget_plain");

        // Real clicks on the steps, in their order, finish the exercise.
        QWebEnginePage& web = *item.webView()->page();
        // The order list gives the step behind each button from first to last. Step 0 is at index
        // 1, so the clicks go to the second, fourth, first and third buttons.
        const QVariantList centres =
            runScript(web, "const order = [2, 0, 3, 1]; [0, 1, 2, 3].map(step => {"
                           " const r = document.querySelectorAll('#steps button')[order.indexOf(step)]"
                           ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })")
                .toList();
        ASSERT_EQ(centres.size(), 4);
        for (const QVariant& centre : centres) {
            const QVariantList xy = centre.toList();
            // The script measures from the corner of the web page, so the corner of the widget's
            // box is added to get a point on the lesson's page.
            click(QPoint(100 + xy[0].toInt(), 80 + xy[1].toInt()));
        }
        // The score is kept by the running element, which is looked up by the id of the course's
        // element; the widget added to the course is only its description.
        auto& live = *currentPage()->elementById(widget.GetId(), true)->as<ztcp::WidgetElement>();
        ASSERT_TRUE(spinUntil([&] { return live.isDone(); }));
        EXPECT_EQ(live.score().totalCount, 1);
        EXPECT_EQ(live.score().correctCount, 1);

        // Here the exercise itself asks for the next page through its bridge, without a click on
        // the player's controls.
        web.runJavaScript("window.ZEZuz.invoke('tyv.nextPage', '', '', '', '99');");
        ASSERT_TRUE(spinUntil([&] { return player->currentPageIndex() == 1; }));
        // Leaving the page must report the close once, neither skipped nor doubled.
        EXPECT_EQ(reports.filter("widget_app_close").size(), 1);
    }

    ztcp::WidgetElementItem& widgetItem(const ztc::Element& element)
    {
        return *itemOf<ztcp::WidgetElementItem>(element);
    }

    // True if one report both begins with the name and contains the part. An empty part is
    // contained in every string, so it asks for the name alone.
    bool reported(const QString& name, const QString& part) const
    {
        return std::any_of(reports.begin(), reports.end(),
                           [&](const QString& report) { return report.startsWith(name) && report.contains(part); });
    }

    RunningPlatform platform;
    ztc::Page& page = course.addPage();
    ztc::Page& next = course.addPage();
    QStringList reports;
    // Declared last and so destroyed first: the connection is gone before the list that its lambda
    // appends to, while the inherited player still exists.
    QObject m_listening;
};

TEST_F(WebWidgetTest, APlainWidgetLoadsScoresAndTurnsThePage)
{
    loadScoreAndTurn(false);
}

TEST_F(WebWidgetTest, AVerifiedWidgetIsAuthorisedFirst)
{
    loadScoreAndTurn(true);
}

TEST_F(WebWidgetTest, FailedAndOfflineLoadsOfferSkipAndRetry)
{
    auto& widget = addWidget(true, "no-such-widget");
    openSigned();
    ztcp::WidgetElementItem& item = widgetItem(widget);
    ASSERT_TRUE(spinUntil([&] { return item.errorState() == Error::LoadFailed; }));
    EXPECT_TRUE(item.errorWidget()->isVisible());
    EXPECT_TRUE(reported("widget_app_open", "\"errCode\":0"));
    grab(window, "widget_failed");

    // A retry authorises again, as the first start did, and fails the same way.
    reports.clear();
    item.errorWidget()->findChild<QPushButton*>("retry")->click();
    ASSERT_TRUE(spinUntil([&] { return item.errorState() == Error::LoadFailed; }));
    // The reports were cleared before the retry, so this looks at the second attempt alone: it
    // took the verified path again and did not fall back to the plain one.
    EXPECT_FALSE(reported("widget_get_appinfo", ""));

    player->notifyNetworkState(false);
    // The error changes within the call, so there is nothing to wait for.
    EXPECT_EQ(item.errorState(), Error::Offline);
    reports.clear();
    item.errorWidget()->findChild<QPushButton*>("retry")->click();
    EXPECT_EQ(item.errorState(), Error::Offline) << "nothing is tried offline";

    // Skipping needs no network: it leads on to the next page while the player is still offline.
    item.errorWidget()->findChild<QPushButton*>("skip")->click();
    ASSERT_TRUE(spinUntil([&] { return player->currentPageIndex() == 1; }));
}

// A presentation that the platform converted plays in the page: a click turns its slide, and its last slide hands
// over to the lesson's next page.
TEST_F(WebWidgetTest, APresentationTurnsItsSlidesAndHandsOverToTheNextPage)
{
    const QColor red(0xd0, 0x30, 0x30);
    const QColor green(0x30, 0xb0, 0x50);
    const QString id =
        uploadPresentation(platform, exportedPagesZip({{"slide-1.png", pngOf(red)}, {"slide-2.png", pngOf(green)}}));
    // The %3d is an escaped equals sign. It keeps id=... together as the value of
    // businessParameters instead of adding a second equals sign to the query.
    const RunningPlatform::Reply key = platform.send(
        "GET", "/v1/meta/init?packageName=com.brenmor.widget.ppt&version=0.1.0&businessParameters=id%3d" + id);
    ASSERT_EQ(key.status(), 0) << key.body.toStdString();
    auto& widget = addWidget(false, key.data()["widgetKey"].toString().toStdString());
    // The user data names the uploaded presentation by the same id for which the key was
    // requested.
    widget.SetUserData(QString(R"({"type":"ppt","id":"%1"})").arg(id).toStdString());
    openSigned();
    ztcp::WidgetElementItem& item = widgetItem(widget);
    ASSERT_TRUE(spinUntil([&] { return item.loadingWidget() && item.loadingWidget()->isHidden(); }));
    // The centre of the widget's box: 100 + 960 / 2 and 80 + 540 / 2.
    const QPoint middle(580, 350);
    EXPECT_TRUE(spinUntil([&] { return bool(shows(middle, red)); }));
    grab(window, "presentation_first_slide");
    click(middle);
    EXPECT_TRUE(spinUntil([&] { return bool(shows(middle, green)); }));
    // The first click is used up by the slide, so the lesson must still be on its first page.
    EXPECT_EQ(player->currentPageIndex(), 0);
    click(middle);
    ASSERT_TRUE(spinUntil([&] { return player->currentPageIndex() == 1; }));
}

// A widget whose key never came, as in a lesson saved while the store was away, shows its error in its own box, and
// the page's other elements show around and above it.
TEST_F(WebWidgetTest, AWidgetWithoutAKeyShowsItsErrorInItsOwnBox)
{
    const QColor green(0x30, 0xb0, 0x50);
    const QColor red(0xd0, 0x30, 0x30);
    course.addPicture(page, green, {20, 20, 60, 60});
    auto& widget = addWidget(false, {});
    // Added after the widget and lying wholly inside its box, so it must be drawn over the error.
    // The green picture ends at x = 80, left of the box.
    course.addPicture(page, red, {500, 300, 120, 80});
    openSigned();
    ztcp::WidgetElementItem& item = widgetItem(widget);
    ASSERT_TRUE(spinUntil([&] { return item.errorState() == Error::LoadFailed; }));
    EXPECT_TRUE(item.errorWidget()->isVisible());
    EXPECT_TRUE(shows({50, 50}, green)) << "beside the widget";
    EXPECT_TRUE(shows({560, 340}, red)) << "above the widget";
    EXPECT_TRUE(shows({200, 150}, QColor(0x1a, 0x1a, 0x1a))) << "the error's ground, not a blank page";
    // The box ends at (1060, 620), so this point is just outside it and must keep the white of the
    // page.
    EXPECT_TRUE(shows({1100, 650}, Qt::white)) << "the page beyond the widget's box";
    grab(window, "widget_without_key");
}

// The exercise's page takes the keys once it is clicked, and would keep Escape from the player.
TEST_F(WebWidgetTest, EscapeClosesThePlayersPanelsWhileTheExerciseHasTheKeys)
{
    auto& widget = addWidget(false);
    openSigned();
    ztcp::WidgetElementItem& item = widgetItem(widget);
    ASSERT_TRUE(spinUntil([&] { return item.loadingWidget() && item.loadingWidget()->isHidden(); }));
    player->courseware()->knowledgePointList()->Add({0, "Steps of the cycle", 0});
    // The point is added after the lesson was opened, so the change is announced by hand to let
    // the controls take note of it.
    emit player->courseware()->propertyChanged();
    // A point inside the widget's box, 20 above its lower edge; the click gives the web view the
    // keyboard focus.
    click({580, 600});
    ASSERT_TRUE(spinUntil([&] { return item.webView()->hasFocus(); }));

    const auto* bar = window.findChild<ztcp::ControlBar*>();
    for (QPushButton* opener : {bar->settingButton, bar->knowledgePointButton}) {
        const std::string name = opener->objectName().toStdString();
        // Clicks and keys are sent to the window, not to a widget, so they are delivered as real
        // input would be. A key sent straight to the player would not show whether the exercise
        // keeps it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, opener->mapTo(&window, opener->rect().center()));
        drainEvents();
        const QList<ztcp::FloatWidget*> panels = window.findChildren<ztcp::FloatWidget*>();
        // Both panels may exist at once, but the one from the round before has been seen to hide,
        // so the visible one belongs to this button.
        const auto open = std::find_if(panels.begin(), panels.end(), [](QWidget* panel) { return panel->isVisible(); });
        ASSERT_NE(open, panels.end()) << name;
        ASSERT_TRUE(item.webView()->hasFocus()) << "the buttons take no focus";

        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(spinUntil([panel = *open] { return panel->isHidden(); })) << name;
    }
}

class TranslateTest : public player_test::PageTest
{
protected:
    // Language and translation are set before the lesson opens, and the signed-in player lets the
    // look-ups reach the platform.
    TranslateTest()
    {
        course.addText(course.addPage(), "<p>The cloud drifts over the sea</p>", {100, 100, 800, 80});
        createPlayer();
        player->setAuthentication(RunningPlatform::kTenant, platform.sign(platform.createCourseware("Words"), "PLAY"),
                                  {});
        player->setCoursewareLang("en");
        player->settings()->setTranslationOpened(true);
        open();
    }

    ztcp::SelectionPopups& popups() { return *window.findChild<ztcp::SelectionPopups*>(); }

    /// Selects a word as the page view reports it.
    void select(const QString& text)
    {
        const QPoint at = pageView()->mapToGlobal(QPoint(300, 140));
        // The rectangles are in screen coordinates. The second is a bar one pixel wide at the
        // right edge of the word, and the last spans both: 40 + 1 = 41.
        popups().setSelection(text, QRect(at, QSize(40, 20)), QRect(at + QPoint(40, 0), QSize(1, 20)),
                              QRect(at, QSize(41, 20)));
    }

    RunningPlatform platform;
};

TEST_F(TranslateTest, ASelectedWordShowsItsEntryAndGoesIntoTheBook)
{
    select("cloud");
    ASSERT_NE(popups().translateWidget(), nullptr);
    ztcp::TranslateWidget& panel = *popups().translateWidget();
    ASSERT_TRUE(spinUntil([&] { return panel.isVisible() && panel.entries().size() == 1; }));
    auto* add = panel.findChild<QPushButton*>("add_word");
    auto* view = panel.findChild<QPushButton*>("view_word");
    // The entry is shown before it is known whether the word is in the book, so the buttons are
    // checked only after that second answer.
    ASSERT_TRUE(spinUntil([&] { return panel.entries()[0].bookStateKnown; }));
    EXPECT_TRUE(add->isVisible());
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(popups().contextMenu()->isVisible());
    grab(window, "translate_entry");

    auto* hear = panel.findChild<ztcp::TranslatePronounceItem*>();
    ASSERT_NE(hear, nullptr);
    hear->findChild<QPushButton*>("pronounce")->click();
    // Playing starts within the click, so this is checked at once; only the end of the sound has
    // to be awaited.
    EXPECT_TRUE(hear->isPlaying());
    ASSERT_TRUE(spinUntil([&] { return !hear->isPlaying(); })) << "the spoken word ends";

    add->click();
    ASSERT_TRUE(spinUntil([&] { return view->isVisible(); }));
    EXPECT_FALSE(add->isVisible());

    // Looked up again, the word is known to be in the book.
    select("clouds");
    ASSERT_TRUE(spinUntil([&] { return !panel.entries().isEmpty() && panel.entries()[0].bookStateKnown; }));
    EXPECT_TRUE(view->isVisible());

    QSignalSpy opened(&panel, &ztcp::TranslateWidget::urlOpened);
    select("a/b?c#d");
    ASSERT_TRUE(spinUntil([&] { return panel.findChild<QLabel*>("err_text")->isVisible() && panel.isVisible(); }));
    // The slash, question mark and hash are escaped so that the whole selection stays one segment
    // of the path; unescaped, they would start a new segment, a query and a fragment.
    EXPECT_TRUE(panel.findWordUrl().endsWith("/w/a%2Fb%3Fc%23d"));
    grab(window, "translate_not_found");

    // A selection that goes hides the panel and the menu.
    popups().setSelection({}, {}, {}, {});
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(popups().contextMenu()->isVisible());
}

TEST_F(TranslateTest, TheDictionaryGetsItsOwnLanguageCodes)
{
    EXPECT_EQ(ztcp::TranslateWidget::dictionaryLanguage("ge"), "de");
    EXPECT_EQ(ztcp::TranslateWidget::dictionaryLanguage("sp"), "es");
    // A code without a mapping of its own passes through unchanged.
    EXPECT_EQ(ztcp::TranslateWidget::dictionaryLanguage("kr"), "kr");
    EXPECT_EQ(ztcp::TranslatePronounceItem::pronounceTypeString(2), "UK") << "in the English wording";
    // A type without a wording gives an empty string.
    EXPECT_EQ(ztcp::TranslatePronounceItem::pronounceTypeString(13), "");
}

} // namespace
