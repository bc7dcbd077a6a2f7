#include "editor/web/courseware_list_view.h"
#include "editor/web/courseware_manager_dialog.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/web/screen_grab.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/log_capture.h"
#include "tests/support/qt/run_script.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/take_downs.h"
#include "webapi/widget_error_widget.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QUrlQuery>
#include <QWebEngineSettings>

using namespace test_support;

namespace {

/// Stands in for the editor's "editorapp" handler, so that no outside program starts.
class UrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

QVariant evaluate(QWebEngineView& view, const QString& script)
{
    return runScript(*view.page(), script);
}

/// Clicks the first element that `selector` finds, with the mouse, once the page shows it.
bool click(QWebEngineView& view, const QString& selector)
{
    QRect box;
    // A press that arrives before the page has finished loading can be lost, so wait for the whole document.
    const QString script = QString("(function () { if (document.readyState !== 'complete') return null;"
                                   "var e = document.querySelector('%1'); if (!e) return null;"
                                   "var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
                               .arg(selector);
    if (!spinUntil([&] {
            const QVariantList rect = evaluate(view, script).toList();
            if (rect.size() == 4)
                box = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());
            return !box.isEmpty() && view.focusProxy();
        }))
        return false;
    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, box.center());
    return true;
}

QWebEngineView* tab(CoursewareManagerDialog& dialog, int index)
{
    return qobject_cast<QWebEngineView*>(dialog.listView()->tabs()->widget(index));
}

/// The tabs that an Open wizard remembers outlive it for the whole process; a list view that keeps its tabs and goes
/// with none but the first leaves none remembered, as the process starts.
void forgetRememberedTabs()
{
    CoursewareListView view(QUrl(), true);
    QTabWidget& tabs = *view.tabs();
    while (tabs.count() > 1)
        emit tabs.tabCloseRequested(1);
}

class CoursewareManagerTest : public testing::Test
{
protected:
    CoursewareManagerTest()
    {
        resetSettings(platform.url());
        initializeEditorStyle();
        EXPECT_TRUE(
            english.load(GlobalSettings::installedPath(GlobalSettings::instance()->translatorsDir) + "/velbor_en.qm"));
        QCoreApplication::installTranslator(&english);
        QDesktopServices::setUrlHandler("editorapp", &catcher, "open");
        QWebEngineSettings::defaultSettings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
        platform.createCourseware("Lesson one");
        takeDownAtEnd(forgetRememberedTabs);
    }
    ~CoursewareManagerTest() override { QDesktopServices::unsetUrlHandler("editorapp"); }

    RunningPlatform platform;
    UrlCatcher catcher;
    QTranslator english;
};

TEST_F(CoursewareManagerTest, AnEditorLinkOnALessonPageClosesItWithThePublishAddress)
{
    const LogCapture log;
    CoursewareManagerDialog dialog(true);
    dialog.resize(1000, 640);
    ASSERT_TRUE(showAndActivate(dialog));
    QTabWidget& tabs = *dialog.listView()->tabs();
    EXPECT_EQ(tabs.tabText(0), "Lesson Library");

    // The renderer may still drop the first press on a busy machine; a person would click again.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        ASSERT_TRUE(click(*tab(dialog, 0), "a.row"));
        opened = spinUntil([&] { return tabs.count() == 2; }, std::chrono::seconds(10));
    }
    ASSERT_TRUE(opened);
    QWebEngineView& lesson = *tab(dialog, 1);
    ASSERT_TRUE(spinUntil([&] { return tabs.tabText(1) == "Lesson one"; }));
    ASSERT_TRUE(spinUntil([&] { return runScript(*lesson.page(), "document.readyState").toString() == "complete"; }));
    grabScreen(dialog, "courseware_manager");

    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    for (int attempt = 0; attempt < 3 && accepted.isEmpty(); ++attempt) {
        ASSERT_TRUE(click(lesson, "a.button.primary"));
        (void)spinUntil([&] { return !accepted.isEmpty(); }, std::chrono::seconds(10));
    }
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(GlobalSettings::instance()->publishUrl, lesson.url().toString());
    EXPECT_TRUE(GlobalSettings::instance()->publishUrl.contains("/teacher/courseware/lesson/"));
    ASSERT_TRUE(spinUntil([&] { return !catcher.urls.isEmpty(); }));
    EXPECT_EQ(catcher.urls.front().scheme(), "editorapp");

    const QString sign = QUrlQuery(catcher.urls.front()).queryItemValue("userSign");
    ASSERT_FALSE(sign.isEmpty());
    EXPECT_TRUE(log.contains("editorapp://activate"));
    EXPECT_FALSE(log.contains(sign));
    // The address that reaches the editor's handler is known as this page's, and no other is.
    EXPECT_EQ(CoursewareManagerDialog::lessonPageOf(catcher.urls.front()), lesson.url());
    EXPECT_TRUE(CoursewareManagerDialog::lessonPageOf(QUrl("editorapp://activate?coursewareID=1&x=2")).isEmpty());
}

TEST_F(CoursewareManagerTest, WithThePlatformDownTheLibrarySaysSoAndTriesAgain)
{
    const QUrl lesson(platform.lessonPage(platform.createCourseware("Lesson two")));
    ASSERT_EQ(platform.stop(), 0);
    // A lesson's tab that did not load is reopened with its address by the next Open wizard.
    const auto failed = [](QWebEngineView* view) {
        auto* panel = view->findChild<ztcb::WidgetErrorWidget*>();
        return panel && panel->isVisible();
    };
    {
        CoursewareManagerDialog open(true);
        open.listView()->showLessonPage(lesson);
        ASSERT_TRUE(showAndActivate(open));
        ASSERT_TRUE(spinUntil([&] { return failed(tab(open, open.listView()->tabs()->count() - 1)); }));
    }
    {
        CoursewareManagerDialog again(true);
        ASSERT_TRUE(showAndActivate(again));
        auto* reopened = static_cast<CoursewareWebView*>(tab(again, again.listView()->tabs()->count() - 1));
        ASSERT_TRUE(spinUntil([&] { return failed(reopened); }));
        EXPECT_EQ(reopened->address(), lesson);
    }

    // Without the tabs that an Open wizard left, which would hide the library's.
    CoursewareManagerDialog dialog(false);
    dialog.resize(1000, 640);
    ASSERT_TRUE(showAndActivate(dialog));
    QWebEngineView& library = *tab(dialog, 0);
    ztcb::WidgetErrorWidget* panel = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        panel = library.findChild<ztcb::WidgetErrorWidget*>();
        return panel && panel->isVisible();
    }));
    EXPECT_EQ(panel->findChild<QLabel*>("text")->text(),
              "The lesson library cannot be shown: the platform cannot be reached. Check the network connection and "
              "try again.");
    EXPECT_FALSE(panel->findChild<QPushButton*>("skip")->isVisible());
    EXPECT_EQ(panel->geometry(), library.rect());
    // Nothing of the web engine's own page of the failure is left in the view, even under the panel.
    EXPECT_FALSE(evaluate(library, "document.body ? document.body.innerText : ''").toString().contains("ERR_"));
    grabScreen(dialog, "courseware_manager_unreachable");

    // Tries while the platform is still down say the same again; once it answers, the library shows.
    QPushButton& retry = *panel->findChild<QPushButton*>("retry");
    QSignalSpy loads(&library, &QWebEngineView::loadFinished);
    for (int attempt = 0; attempt < 2; ++attempt) {
        loads.clear();
        QTest::mouseClick(&retry, Qt::LeftButton);
        ASSERT_TRUE(spinUntil(loads));
        drainEvents();
        EXPECT_TRUE(panel->isVisible());
    }
    platform.start();
    QTest::mouseClick(&retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !panel->isVisible(); }));
    EXPECT_TRUE(spinUntil([&] {
        return evaluate(library, "document.body ? document.body.innerText : ''").toString().contains("Lesson one");
    }));
}

TEST_F(CoursewareManagerTest, ThePublishWizardShowsTheLessonsOwnPageBesideTheLibrary)
{
    const QUrl page(platform.lessonPage(platform.createCourseware("Lesson two")));
    CoursewareManagerDialog dialog(false);
    dialog.resize(1000, 640);
    dialog.listView()->showLessonPage(page);
    ASSERT_TRUE(showAndActivate(dialog));
    QTabWidget& tabs = *dialog.listView()->tabs();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(tabs.tabText(0), "Lesson Library");
    ASSERT_TRUE(spinUntil([&] { return tabs.tabText(1) == "Lesson two"; }));
    EXPECT_EQ(tab(dialog, 1)->url(), page);
    grabScreen(dialog, "courseware_manager_publish");

    // Its link to the editor opens the lesson, as in a tab that the library opened.
    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    for (int attempt = 0; attempt < 3 && accepted.isEmpty(); ++attempt) {
        ASSERT_TRUE(click(*tab(dialog, 1), "a.button.primary"));
        (void)spinUntil([&] { return !accepted.isEmpty(); }, std::chrono::seconds(10));
    }
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(GlobalSettings::instance()->publishUrl, page.toString());
}

TEST_F(CoursewareManagerTest, TheOpenWizardReopensItsTabsAndThePublishWizardDoesNot)
{
    QUrl lessonUrl;
    {
        CoursewareManagerDialog dialog(true);
        dialog.resize(1000, 640);
        ASSERT_TRUE(showAndActivate(dialog));
        // A press that comes before the page takes input is lost, as a teacher's early click is, who clicks again.
        for (int attempt = 0; attempt < 3 && dialog.listView()->tabs()->count() < 2; ++attempt) {
            ASSERT_TRUE(click(*tab(dialog, 0), "a.row"));
            (void)spinUntil([&] { return dialog.listView()->tabs()->count() == 2; },
                            std::chrono::seconds(10) * kSlowdown);
        }
        ASSERT_EQ(dialog.listView()->tabs()->count(), 2);
        ASSERT_TRUE(spinUntil([&] { return !tab(dialog, 1)->url().isEmpty(); }));
        lessonUrl = tab(dialog, 1)->url();
    }
    {
        CoursewareManagerDialog publish(false);
        EXPECT_EQ(publish.listView()->tabs()->count(), 1);
    }
    CoursewareManagerDialog again(true);
    QTabWidget& tabs = *again.listView()->tabs();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(1), "New Tab");
    EXPECT_EQ(tabs.currentIndex(), 1);
    ASSERT_TRUE(spinUntil([&] { return tab(again, 1)->url() == lessonUrl; }));

    // The first tab cannot be closed; another one goes at once.
    emit tabs.tabCloseRequested(0);
    EXPECT_EQ(tabs.count(), 2);
    emit tabs.tabCloseRequested(1);
    EXPECT_EQ(tabs.count(), 1);
}

TEST_F(CoursewareManagerTest, TheLibraryTabDoesNotOpenACourseware)
{
    CoursewareManagerDialog dialog(false);
    QWebEngineView& first = *tab(dialog, 0);
    const QSignalSpy loaded(&first, &QWebEngineView::loadFinished);
    ASSERT_TRUE(spinUntil(loaded));
    const QSignalSpy accepted(&dialog, &QDialog::accepted);
    evaluate(first, "location.href = 'editorapp://open?coursewareid=1&version=2'");
    ASSERT_TRUE(spinUntil([&] { return !catcher.urls.isEmpty(); }));
    drainEvents();
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_EQ(first.findChild<ztcb::WidgetErrorWidget*>(), nullptr) << "an address for the editor is no failed page";
    EXPECT_TRUE(GlobalSettings::instance()->publishUrl.isEmpty());
}

TEST_F(CoursewareManagerTest, EscapeInThePageClosesIt)
{
    CoursewareManagerDialog dialog(true);
    dialog.resize(1000, 640);
    ASSERT_TRUE(showAndActivate(dialog));
    QWebEngineView& page = *tab(dialog, 0);
    ASSERT_TRUE(click(page, "input"));
    ASSERT_TRUE(spinUntil([&] { return page.focusProxy()->hasFocus(); }));
    const QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(page.focusProxy(), Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return !rejected.isEmpty(); }));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CoursewareManagerTest, TheEnvironmentKeySwitchesOnlyTheManager)
{
    CoursewareManagerDialog dialog(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Greater, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(UserSettings::instance()->managerEnvironment, 1);
    EXPECT_EQ(GlobalSettings::instance()->environment, ztcb::Environment::Production);
    QCoreApplication::sendEvent(&dialog, &press);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(UserSettings::instance()->managerEnvironment, 0);
}

} // namespace

#include "courseware_manager_test.moc"
