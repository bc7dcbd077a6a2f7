/*
 * Shows the maker's main view in a window and checks its menus, its two steps and the change of
 * account. The view asks for a login through a callback that the fixture answers from nextUser, so
 * a test decides beforehand who signs in or whether the login is refused. Each test begins at step
 * 1 over a new session; toStepTwo() goes on from there, and the account test moves back and forth
 * to see which state is kept and which is dropped.
 */
#include "editor/services/settings/user_settings.h"
#include "editor/videomaker/make_video_courseware_widget.h"
#include "editor/videomaker/make_video_courseware_wizard.h"
#include "editor/videomaker/maker_main_view.h"
#include "editor/videomaker/maker_menu_bar.h"
#include "editor/videomaker/select_courseware_library_widget.h"
#include "editor/widgets/text/line_edit.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

class MakerShell : public testing::Test
{
protected:
    MakerShell()
    {
        // This menu is there before the view sets up the bar, so its absence from the titles later
        // shows that the view replaced what it found.
        window.menuBar()->addMenu("Edit");
        view = new MakerMainView([this] { return login(); }, &window);
        window.setCentralWidget(view);
        view->setupMenuBar(window.menuBar());
        window.resize(1280, 720);
        EXPECT_TRUE(showAndActivate(window));
    }

    /// Signs in the user that the test chose, as the login dialog would.
    bool login()
    {
        // Refused logins are counted too, so a test can tell a refusal from a callback that was
        // never asked.
        ++logins;
        if (nextUser.isEmpty())
            return false;
        // The account object that the view sees through the singleton is overwritten in place.
        session.signIn(nextUser);
        return true;
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        for (const QAction* action : window.menuBar()->actions())
            titles << action->text();
        return titles;
    }

    QAction* action(const QString& menu, const QString& text) const
    {
        // The title must match exactly but the item only by its beginning, as "Update " is
        // followed by text that varies. The first match wins, and the result is null if there is
        // none.
        for (const QAction* title : window.menuBar()->actions()) {
            if (title->text() == menu && title->menu()) {
                for (QAction* item : title->menu()->actions())
                    if (item->text().startsWith(text))
                        return item;
            }
        }
        return nullptr;
    }

    /// Step 1 finds the libraries and goes on with the first.
    void toStepTwo()
    {
        SelectCoursewareLibraryWidget& selection = *view->wizard()->selectionPage();
        selection.search();
        // A failed ASSERT returns from this helper alone, so the test that called it continues.
        ASSERT_TRUE(spinUntil([&] { return selection.nextButton()->isEnabled(); }));
        selection.nextButton()->click();
        ASSERT_EQ(view->wizard()->currentStep(), 1);
    }

    // The session comes first and is therefore destroyed last. The view belongs to the window,
    // which is why the fixture does not delete it.
    MakerSession session;
    QMainWindow window;
    MakerMainView* view;
    QString nextUser;
    int logins = 0;
};

TEST_F(MakerShell, TheBarShowsTheMakersMenusAloneAndTheViewSetsTheCallback)
{
    EXPECT_EQ(menuTitles(), QStringList({"File(&F)", "Account(&A)", "Help(&H)"}));
    EXPECT_EQ(MakerMainView::instance(), view);
    EXPECT_EQ(UserSettings::instance()->callbackUrl, session.platform.url("/courseware/v1/notify/convertPack"));
    ASSERT_NE(action("Help(&H)", "Update "), nullptr);
    EXPECT_TRUE(action("Help(&H)", "Update ")->text().endsWith(" Beta"));
    // The item does no more here than make the view emit a request, which the spy counts.
    QSignalSpy update(view, &MakerMainView::updateRequested);
    action("Help(&H)", "Update ")->trigger();
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(action("File(&F)", "Exit")->shortcut(), QKeySequence(QKeySequence::Quit));
    grab(window, "maker_view_step1");

    action("File(&F)", "Exit")->trigger();
    EXPECT_FALSE(window.isVisible());

    // A deleted child removes itself from its parent, so the window does not delete the view
    // again. The instance pointer must be cleared at once, but the menus are looked at only after
    // the pending events have run.
    delete view;
    EXPECT_EQ(MakerMainView::instance(), nullptr);
    drainEvents();
    EXPECT_TRUE(menuTitles().isEmpty()) << "the menus go with the view";
}

TEST_F(MakerShell, PreviousKeepsStepOneAndAnotherAccountStartsOver)
{
    SelectCoursewareLibraryWidget& selection = *view->wizard()->selectionPage();
    selection.keywordEdit()->setText("");
    toStepTwo();
    const int library = view->wizard()->makePage()->libraryId();
    EXPECT_GT(library, 0);
    const int rows = selection.table()->rowCount();
    EXPECT_GT(rows, 0);
    // The page's signal is emitted directly in place of a click on its button.
    emit view->wizard()->makePage()->prevRequested();
    EXPECT_EQ(view->wizard()->currentStep(), 0);
    // Going back must not search again or lose the choice: the rows and the selected row 0 are as
    // they were.
    EXPECT_EQ(selection.table()->rowCount(), rows);
    EXPECT_EQ(selection.selectedRow(), 0);

    // A refused login and the same account again change nothing.
    toStepTwo();
    auto* change = action("Account(&A)", "Change");
    ASSERT_NE(change, nullptr);
    // nextUser is still empty, so login() answers false. The count of 1 proves that it was asked,
    // and the step stays.
    change->trigger();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(view->wizard()->currentStep(), 1);
    nextUser = "Teacher";
    // The login succeeds this time but brings back the same account, so the step and the library
    // remain.
    change->trigger();
    EXPECT_EQ(view->wizard()->currentStep(), 1);
    EXPECT_EQ(view->wizard()->makePage()->libraryId(), library);

    // Another user empties both steps.
    nextUser = "Colleague";
    change->trigger();
    // Libraries belong to the account that found them, so both steps give up their contents: no
    // rows, no Next button and library id 0.
    EXPECT_EQ(view->wizard()->currentStep(), 0);
    EXPECT_EQ(selection.table()->rowCount(), 0);
    EXPECT_FALSE(selection.nextButton()->isEnabled());
    EXPECT_EQ(view->wizard()->makePage()->libraryId(), 0);
    EXPECT_EQ(UserSettings::instance()->tenantId, session.account.orgCode);
}

} // namespace
