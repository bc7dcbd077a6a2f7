/*
 * Runs the editor's main window through its start page, shade, saved placement, wizards, undo
 * forwarding and change of central view. The tests build a real MainWindow, mostly show it, and
 * compare what it displays with the settings and courseware behind it. UserSettings and
 * GlobalSettings are single instances that outlive a window, so tests that depend on the recent
 * list or the publish address set or clear them. Calls that open a modal dialog block until it
 * closes, so the answers are prepared before the call, by a timer or by ModalAnswers.
 */
#include "editor/app/application.h"
#include "editor/app/main_menu_bar.h"
#include "editor/app/main_window.h"
#include "editor/app/start_page_view.h"
#include "editor/app/window_shade.h"
#include "editor/document/courseware/courseware.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/videomaker/maker_main_view.h"
#include "editor/web/courseware_list_view.h"
#include "editor/web/courseware_manager_dialog.h"
#include "resources/tokens.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

// Leaves the new entries in rising order at the front: for a count of 3 it appends ids 102, 101,
// 100, and the reversal makes them 100, 101, 102. The reversal covers the whole list, so entries
// already there end up behind the new ones, in reverse order.
void addRecent(int count)
{
    UserSettings& settings = *UserSettings::instance();
    for (int i = count - 1; i >= 0; --i) {
        OpenCoursewareArgs entry;
        entry.coursewareId = QString::number(100 + i);
        entry.coursewareName = QStringLiteral("Lesson %1").arg(i);
        settings.recentCoursewares.append(entry);
    }
    std::reverse(settings.recentCoursewares.begin(), settings.recentCoursewares.end());
}

TEST(MainWindowTest, TheStartPageCoversTheWindowAndOffersTheTenMostRecentCoursewares)
{
    ASSERT_TRUE(useEditorStyle());
    // More entries than the page has buttons for, so that the cut to the maximum is tested too.
    addRecent(12);
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    window.showStartPage();
    StartPageView* page = window.startPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry(), QRect(QPoint(), window.size()));

    const QList<QPushButton*>& recent = page->recentButtons();
    ASSERT_EQ(recent.size(), StartPageView::kMaxRecentButtons);
    EXPECT_EQ(recent.first()->text(), "Lesson 0");
    EXPECT_EQ(recent.first()->pos(), QPoint(281, 333));
    // With ten buttons, nine steps of 40 px lead from 333 to 693.
    EXPECT_EQ(recent.last()->pos(), QPoint(281, 693));
    EXPECT_TRUE(recent.first()->isFlat());
    grab(window, "start_page");

    // The spy must be connected before the click. The third button stands for entry 2, whose id is
    // 100 + 2.
    const QSignalSpy opened(&window, &MainWindow::openRequested);
    QTest::mouseClick(recent.at(2), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<OpenCoursewareArgs>().coursewareId, "102");

    window.resize(1500, 900);
    EXPECT_TRUE(spinUntil([&] { return page->size() == window.size(); }));
    // A new courseware asks for its template.
    QTimer chooseTemplate;
    // newCourseware() blocks in the dialog's own event loop, where this timer still fires. Each
    // tick does nothing until a modal dialog with a `create` button is up, so the timer can start
    // before the dialog exists.
    QObject::connect(&chooseTemplate, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            if (auto* create = dialog->findChild<QPushButton*>(QStringLiteral("create")))
                create->click();
    });
    chooseTemplate.start(10);
    window.newCourseware();
    // From here on `page` and `recent` must not be used, since the start page they point into is
    // gone.
    EXPECT_TRUE(spinUntil([&] { return window.startPage() == nullptr; }));
}

TEST(MainWindowTest, AnEmptyRecentListSaysWhatWillStandThere)
{
    ASSERT_TRUE(useEditorStyle());
    // The list is shared by the whole process and may hold entries of an earlier test.
    UserSettings::instance()->recentCoursewares.clear();
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    window.showStartPage();
    StartPageView* page = window.startPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->recentButtons().isEmpty());
    const auto* none = page->findChild<QLabel*>("recent_empty");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), "The lessons you open are listed here.");
    // The same place as the first recent button has when there are entries.
    EXPECT_EQ(none->pos(), QPoint(281, 333));
    // The line is whole, beside the first action.
    EXPECT_GE(none->width(), none->sizeHint().width());
    EXPECT_EQ(none->geometry().center().y(), page->findChild<QPushButton*>("link")->geometry().center().y());
    grab(window, "start_page_no_recent");
}

TEST(MainWindowTest, TheStartPagePictureStandsClearOfItsTextInTheSmallestWindow)
{
    ASSERT_TRUE(useEditorStyle());
    UserSettings& settings = *UserSettings::instance();
    // Cleared first, so that the list holds just the entries added here and each gets the long
    // name.
    settings.recentCoursewares.clear();
    addRecent(StartPageView::kMaxRecentButtons);
    for (OpenCoursewareArgs& entry : settings.recentCoursewares)
        entry.coursewareName = QStringLiteral("The water cycle, from the sea to the clouds and back again");
    MainWindow window;
    // Sized before it is shown, so the page is first laid out at the smallest size.
    window.resize(window.minimumSize());
    ASSERT_TRUE(showAndActivate(window));
    window.showStartPage();
    StartPageView* page = window.startPage();
    ASSERT_NE(page, nullptr);

    // Where the picture stands: what the page paints without its labels and buttons.
    const QList<QWidget*> children = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        child->hide();
    const QImage bare = grab(*page).convertToFormat(QImage::Format_RGB32);
    // The top-left pixel is taken as the plain background, so the picture must not reach that
    // corner.
    const QRgb ground = bare.pixel(0, 0);
    // Starts empty and grows to the box around every pixel unlike the ground. Differing pixels at
    // (500, 200) and (810, 410) alone would give a box of 311 x 211.
    QRect picture;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            if (bare.pixel(x, y) != ground)
                picture |= QRect(x, y, 1, 1);
    // The children have to be back before the final grab, which keeps the whole page.
    for (QWidget* child : children)
        child->show();
    // An empty box intersects nothing, so without these two limits the loop below would pass on a
    // page that paints no picture.
    EXPECT_GT(picture.width(), 300);
    EXPECT_GT(picture.height(), 200);
    for (const QWidget* child : children)
        EXPECT_FALSE(child->geometry().intersects(picture)) << child->objectName().toStdString();
    // The names that would reach it are cut short, and whole in their tooltips.
    const QPushButton* first = page->recentButtons().first();
    EXPECT_TRUE(first->text().endsWith(QChar(0x2026))) << first->text().toStdString();
    // The button's own text is shortened, so the full name is compared through the tooltip.
    EXPECT_EQ(first->toolTip(), settings.recentCoursewares.first().coursewareName);
    grab(window, "start_page_smallest");
    settings.recentCoursewares.clear();
}

TEST(MainWindowTest, AShadeCoversTheWindowAndItsStartPageWhileACardIsUp)
{
    ASSERT_TRUE(useEditorStyle());
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    window.showStartPage();
    {
        // The inner block sets the shade's lifetime: its destructor runs at the closing brace, and
        // the last check then finds no shade among the window's children.
        const WindowShade shade(&window);
        EXPECT_EQ(shade.geometry(), window.rect());
        window.resize(1400, 900);
        // Raising a widget moves it to the end of its parent's child list, so being last there
        // means lying on top. Both the page and the shade have to follow the resize, in whatever
        // order the events come.
        ASSERT_TRUE(spinUntil([&] {
            return shade.geometry() == window.rect() && window.startPage()->size() == window.size()
                   && window.children().last() == &shade;
        })) << "the start page rose over the shade";
        // The page behind it is darker than the page itself.
        const QImage shaded = grab(window);
        // Compared as grey values with a margin of 10: a window colour of grey 240 would need a
        // shaded pixel below 230.
        EXPECT_LT(qGray(shaded.pixel(10, 10)), qGray(QColor(tokens::kWindow).rgb()) - 10);
    }
    EXPECT_EQ(window.findChild<WindowShade*>(), nullptr);
}

TEST(MainWindowTest, ClosingKeepsThePlacementForTheNextStart)
{
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    window.setGeometry(QRect(120, 90, 1100, 780));
    // The normal size has to be in effect before the window is maximized, because it is the size
    // expected back at the end.
    EXPECT_TRUE(spinUntil([&] { return window.geometry().width() == 1100; }));
    window.showMaximized();
    EXPECT_TRUE(spinUntil([&] { return window.isMaximized(); }));
    window.close();

    // Wiped in memory first, so that the values checked after load() can come only from what
    // closing the window stored.
    UserSettings::instance()->windowState = Qt::WindowNoState;
    UserSettings::instance()->windowRect = {};
    UserSettings::instance()->load();
    EXPECT_EQ(UserSettings::instance()->windowState, Qt::WindowMaximized);
    EXPECT_EQ(UserSettings::instance()->windowRect.size(), QSize(1100, 780));
}

TEST(MainWindowTest, ASavedPlacementOpensAgainWhereItStaysOnTheDesktop)
{
    // The rule is a static function of two rectangles, so no window or real screen is needed. On
    // this desktop a left edge at 1860 leaves 60 px of width in view, and a top edge at 1020
    // leaves 60 px of height.
    const QRect desktop(0, 0, 1920, 1080);
    const struct
    {
        QRect saved;
        bool kept;
    } cases[] = {
        {QRect(120, 90, 1100, 780), true},
        {QRect(0, 0, 1920, 1080), true}, // against the left and top edges
        {QRect(0, 0, 960, 1080), true},  // the left half
        {QRect(), false},
        {QRect(120, 90, 700, 780), false},   // too narrow to work in
        {QRect(-400, 90, 1100, 780), false}, // its left edge off the desktop
        {QRect(1860, 90, 1100, 780), false}, // hardly any of it on the desktop
        {QRect(120, -30, 1100, 780), false}, // its title bar out of reach
        {QRect(120, 1020, 1100, 780), false},
    };
    // The message gives only the position, which does not single out a row: "0,0" fits three of
    // them and "120,90" two.
    for (const auto& c : cases)
        EXPECT_EQ(Application::keepsSavedPlacement(c.saved, desktop), c.kept) << c.saved.x() << "," << c.saved.y();
}

TEST(MainWindowTest, PublishShowsTheOpenLessonsOwnPageBesideTheLibrary)
{
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    QString& publishUrl = GlobalSettings::instance()->publishUrl;
    // The address lives in the shared settings; the guard clears it however the test ends, also
    // when an ASSERT returns early.
    const auto forget = qScopeGuard([&publishUrl] { publishUrl.clear(); });

    struct Shown
    {
        int tabs = 0;
        int current = -1;
        QString currentText;
    };
    // Each wizard is modal: the answer comes from the modal window.
    const auto run = [&](void (MainWindow::*wizard)()) {
        Shown shown;
        ModalAnswers answers;
        answers.answerDialog(
            [&shown](QDialog& dialog) {
                // The cast holds because the second lambda accepts no dialog but a
                // CoursewareManagerDialog.
                QTabWidget& tabs = *static_cast<CoursewareManagerDialog&>(dialog).listView()->tabs();
                shown.tabs = tabs.count();
                shown.current = tabs.currentIndex();
                // The page's own title names its tab once it has loaded.
                if (tabs.count() > 1)
                    (void)spinUntil([&] { return tabs.tabText(tabs.currentIndex()) == "Lesson seven"; });
                shown.currentText = tabs.tabText(tabs.currentIndex());
                return dialog.findChild<QPushButton*>(QStringLiteral("normal"));
            },
            [](QDialog& dialog) { return qobject_cast<CoursewareManagerDialog*>(&dialog) != nullptr; });
        (window.*wizard)();
        // Had no dialog come up, `shown` would still hold its defaults, 0 tabs and index -1; this
        // tells that case apart.
        EXPECT_TRUE(answers.allAnswered());
        return shown;
    };

    // A data address carries the page in itself, so it loads without a server, and its title
    // becomes the tab's text.
    publishUrl = QStringLiteral("data:text/html,<title>Lesson seven</title>");
    const Shown publish = run(&MainWindow::showPublishWizard);
    EXPECT_EQ(publish.tabs, 2);
    EXPECT_EQ(publish.current, 1);
    EXPECT_EQ(publish.currentText, "Lesson seven");
    // The address is still set here, so a single tab shows that the open wizard takes no notice of
    // it.
    EXPECT_EQ(run(&MainWindow::showOpenWizard).tabs, 1) << "the library alone, to choose from";
    publishUrl.clear();
    EXPECT_EQ(run(&MainWindow::showPublishWizard).tabs, 1) << "no page is known";
}

TEST(MainWindowTest, QuitsFromTheKeyboardAndForwardsUndoToTheOneStack)
{
    // Declared before the window, so the stack outlives it.
    undo_stack::Scoped stack;
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    EXPECT_FALSE(window.canUndo());
    // A null command is ignored: the count stays 0.
    window.pushUndoCommand(nullptr);
    EXPECT_EQ(stack.stack().count(), 0);
    // The stack takes ownership of the command. Its index is 1 after the push, 0 after undo() and
    // 1 again after redo().
    window.pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
    EXPECT_TRUE(window.canUndo());
    window.undo();
    EXPECT_TRUE(window.canRedo());
    window.redo();
    EXPECT_EQ(stack.stack().index(), 1);

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(spinUntil([&] { return !window.isVisible(); }));
}

} // namespace

namespace {

// Four dialogs are answered in a row: the template choice, its confirmation, the guide's Cancel
// and the template choice again.
TEST(MainWindowTest, CancellingTheVideoGuideGoesBackAndTheNextCoursewareShows)
{
    undo_stack::Scoped stack;
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    window.showStartPage();
    ModalAnswers answers;
    // The guide's Cancel leads back to the choice of template; closing that leaves the start page up.
    answers.press(QStringLiteral("video_temp"));
    answers.press(QStringLiteral("create"));
    answers.press(QStringLiteral("cancel"));
    // The `video_temp` button identifies the dialog as the template choice. It is closed by
    // reject(), so null is returned: there is no button left to press.
    answers.answerDialog([](QDialog& dialog) {
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("video_temp")), nullptr);
        dialog.reject();
        return static_cast<QPushButton*>(nullptr);
    });
    window.newCourseware();
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_NE(window.startPage(), nullptr);
    EXPECT_TRUE(window.startPage()->isVisible());
    // No story yet: the cancelled guide has left the courseware empty. The second attempt below
    // ends with one.
    EXPECT_EQ(window.courseware()->storyCount(), 0);

    // The next courseware is shown in the window.
    answers.press(QStringLiteral("ratio169"));
    answers.press(QStringLiteral("create"));
    window.newCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(spinUntil([&] { return window.startPage() == nullptr; }));
    drainEvents();
    EXPECT_EQ(window.centralWidget(), window.editorView());
    EXPECT_TRUE(window.editorView()->isVisible());
    EXPECT_TRUE(window.editorView()->editorView()->isVisible());
    EXPECT_EQ(window.courseware()->storyCount(), 1);
}

TEST(MainWindowTest, ACoursewareThatCannotBeOpenedLeavesTheStartPageUp)
{
    undo_stack::Scoped stack;
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    ModalAnswers answers;
    answers.press(QStringLiteral("create"));
    window.newCourseware();
    // Kept for finding the courseware's folder and opening it again after the start page has come
    // up.
    const QString id = window.courseware()->id();
    // Saving puts editor.xml on disk; emptying it below would fail if the file were missing.
    window.editorView()->saveCourseware();
    window.showStartPage();

    // Its document is there, and empty.
    ASSERT_TRUE(QFile(QDir(courseware_folders::coursewareDir(id, -1)).filePath("editor.xml")).resize(0));
    // Queued before the call, because openCourseware() reports the failure in a message box and
    // waits there for OK.
    answers.answer(QMessageBox::Ok);
    window.openCourseware(id, -1);
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_NE(window.startPage(), nullptr);
    EXPECT_TRUE(window.startPage()->isVisible());
}

TEST(MainWindowTest, TheMakerViewIsMadeOnceAndReplacedByTheEditorView)
{
    MainWindow window;
    window.makeCurrentView(MainWindow::ViewType::Maker);
    // The view registers itself as the one instance, which is null again once the view is
    // destroyed.
    MakerMainView* maker = MakerMainView::instance();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(window.centralWidget(), maker);
    window.makeCurrentView(MainWindow::ViewType::Maker);
    EXPECT_EQ(window.centralWidget(), maker);
    // Asking for the same view twice must neither replace the widget nor leave a second one among
    // the children.
    EXPECT_EQ(window.findChildren<MakerMainView*>().size(), 1);
    QStringList menus;
    for (const QAction* action : window.menuBar()->actions())
        menus << action->text();
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1], "Account(&A)");

    window.makeCurrentView(MainWindow::ViewType::Editor);
    // Lets pending events run before the old view is checked to be gone; `maker` must not be used
    // after this.
    drainEvents();
    EXPECT_EQ(MakerMainView::instance(), nullptr);
    EXPECT_NE(window.editorView(), nullptr);
}

} // namespace
