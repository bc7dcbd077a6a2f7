/*
 * Runs the preview window with a real player and checks that the two stay in step while it opens,
 * plays, skips, refreshes after edits and is left, and that its names, menu and layout come out
 * right. The player reports its state with a delay, so tests command it through the view and spin
 * the event loop until the expected position or page arrives; a check straight after the call
 * could still see the old state. In story 0 the pages start at 0, 4000 and 13000 ms, while story 1
 * has no primary media and goes by page numbers. User settings are one shared instance, so values
 * set in one test would reach the next unless they are set again or cleared.
 */
#include "base/util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/preview/preview_page_list_view.h"
#include "editor/mainview/preview/preview_page_list_view_item.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/ruler/time_scale_slider.h"
#include "editor/undo/stories/remove_pages_command.h"
#include "editor/undo/stories/story_commands.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/scene/text_edit.h"
#include "player/view/player_widget.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using list_test::ListDocument;
using test_support::showAndActivate;
using test_support::spinUntil;

class PreviewViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // Has to be set before the player is initialized, as SDL reads its audio driver from the
        // environment when its audio starts.
        qputenv("SDL_AUDIODRIVER", "none");
        ASSERT_TRUE(ztcp::Initialize({}));
        // Set for each test, because the instance outlives the fixture and one test below switches
        // to the actual size.
        UserSettings::instance()->previewScale = UserSettings::kFitPreview;
    }

    void TearDown() override
    {
        // The order matters: the view and its player go first, then the events they left behind
        // are handled, and only then is the player library shut down.
        view.reset();
        test_support::drainEvents();
        ztcp::UnInitialize();
    }

    /// Shows the preview at a place and waits until the player reports it.
    void showAt(int story, int page)
    {
        view = std::make_unique<PreviewView>(&doc.courseware(), story, page, true, nullptr);
        ASSERT_TRUE(showAndActivate(*view));
        // Story and page are both awaited. Only then do the controls and the strip have a reported
        // place to follow.
        ASSERT_TRUE(spinUntil([&] {
            return view->player()->currentStoryIndex() == story && view->player()->currentPageIndex() == page;
        }));
    }

    QPushButton* button(const char* name) const { return view->findChild<QPushButton*>(name); }
    // Read from the tooltip, which holds the whole name; the label's own text may be cut and end
    // in an ellipsis.
    QString pageName() const { return view->findChild<QLabel*>("page_name")->toolTip(); }

    ListDocument doc;
    std::unique_ptr<PreviewView> view;
};

TEST_F(PreviewViewTest, ThePreviewOpensAtThePageAndItsControlsFollowThePlayer)
{
    showAt(0, 1);
    EXPECT_EQ(pageName(), "1.2 Quiz");
    // The second page starts at 4000 ms. The position is compared as a lower bound, since it need
    // not be exactly the page's start.
    EXPECT_GE(view->player()->position(), 4000);
    EXPECT_EQ(view->pageStrip()->currentTime(), view->player()->position());
    // The page starts where the one before ends: the strip highlights the page that the player shows.
    EXPECT_EQ(view->pageStrip()->currentIndex(), 1);
    EXPECT_TRUE(button("play")->isEnabled());
    EXPECT_TRUE(button("back5s")->isEnabled());
    EXPECT_TRUE(button("prev_page")->isEnabled());
    EXPECT_FALSE(view->findChild<QFrame*>("num_edit_panel")->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("duration")->text(), " / " + ztcb::util::clockDisplayString(15000));
    EXPECT_FALSE(button("mobile_preview")->isVisible()); // no user sign for this courseware
    test_support::grab(*view, "preview_window");

    // The language list names each language; the player is told its code.
    auto* language = view->findChild<QComboBox*>("lang");
    EXPECT_EQ(language->currentText(), "English");
    // The fourth entry of the list. Its text is what the user reads, while the player's settings
    // receive the code that belongs to it.
    language->setCurrentIndex(3);
    EXPECT_EQ(language->currentText(), "French");
    EXPECT_EQ(view->player()->settings()->coursewareLang(), "fr");

    // Space plays and pauses; the play button follows.
    QTest::keyClick(view.get(), Qt::Key_Space);
    // Starting is awaited because it depends on the player; after pause() the view and its button
    // must show the new state at once.
    ASSERT_TRUE(spinUntil([&] { return view->isPlaying(); }));
    EXPECT_TRUE(button("play")->isChecked());
    view->pause();
    EXPECT_FALSE(view->isPlaying());
    EXPECT_FALSE(button("play")->isChecked());
}

TEST_F(PreviewViewTest, SkipsStopAtTheEnds)
{
    showAt(0, 0);
    view->player()->setPosition(3000);
    // Each jump is awaited before the next skip, because a skip counts from the position the
    // player has reached. Here 3000 less 5000 would be negative and stops at 0.
    ASSERT_TRUE(spinUntil([&] { return view->player()->position() == 3000; }));
    view->back5Seconds();
    ASSERT_TRUE(spinUntil([&] { return view->player()->position() == 0; }));
    view->player()->setPosition(13000);
    ASSERT_TRUE(spinUntil([&] { return view->player()->position() == 13000; }));
    // 13000 and 5000 make 18000, beyond the story, so the position stops at the duration of 15000
    // ms.
    view->forward5Seconds();
    ASSERT_TRUE(spinUntil([&] { return view->player()->position() == view->player()->duration(); }));
    EXPECT_EQ(view->pageStrip()->currentIndex(), 2);

    // Playing at the end starts again from the beginning.
    view->play();
    // A position below 4000 while playing shows that the player went back to the first page and
    // did not carry on from the end.
    ASSERT_TRUE(spinUntil([&] { return view->isPlaying() && view->player()->position() < 4000; }));
    EXPECT_EQ(view->pageStrip()->currentIndex(), 0);
}

TEST_F(PreviewViewTest, PageFlagsDisableThePlayButtons)
{
    struct Case
    {
        const char* name;
        std::function<void(ztc::Page&)> set;
        bool play, seek;
    };
    const Case cases[] = {
        {"hidden controls", [](ztc::Page& page) { page.SetHidePlayControls(true); }, false, false},
        {"no pausing", [](ztc::Page& page) { page.SetPlayPauseEnabled(false); }, false, true},
        {"no seeking", [](ztc::Page& page) { page.SetSeekEnabled(false); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Page 12 is the second page, the one that showAt(0, 1) opens. The cases share one
        // document, so the three flags are put back to their permissive values before each case
        // changes its own.
        ztc::Page& model = *doc.page(12).model();
        model.SetHidePlayControls(false);
        model.SetPlayPauseEnabled(true);
        model.SetSeekEnabled(true);
        c.set(model);
        // The view is built after the flags are set, so each case tests the state that the preview
        // opens with. Hidden controls disable both kinds of button; the other two flags disable
        // one kind each.
        showAt(0, 1);
        EXPECT_EQ(button("play")->isEnabled(), c.play);
        EXPECT_EQ(button("back5s")->isEnabled(), c.seek);
        EXPECT_EQ(button("forward5s")->isEnabled(), c.seek);
        // Closes this case's window and player before the next case changes the model.
        view.reset();
    }
}

TEST_F(PreviewViewTest, AStoryWithoutPrimaryMediaIsPlayedByPageNumber)
{
    Story& second = *doc.courseware().storyAt(1);
    // Two pages are added to the story's single one, which makes the 3 that the duration label
    // shows.
    undo_stack::push(new undo_cmds::AddPageCommand(second));
    undo_stack::push(new undo_cmds::AddPageCommand(second));
    showAt(1, 0);
    auto* number = view->findChild<QLineEdit*>("current_edit");
    EXPECT_TRUE(number->isVisible());
    EXPECT_FALSE(view->findChild<QWidget*>("current_time")->isVisible());
    EXPECT_FALSE(button("play")->isEnabled());
    EXPECT_EQ(view->findChild<QLabel*>("duration")->text(), " 3");

    number->setFocus();
    // Selecting everything makes the typed digit replace the present number; otherwise it would be
    // added to it.
    number->selectAll();
    QTest::keyClicks(number, "3");
    QTest::keyClick(number, Qt::Key_Return);
    // The field counts pages from 1 and the player from 0, so typing 3 leads to index 2.
    ASSERT_TRUE(spinUntil([&] { return view->player()->currentPageIndex() == 2; }));
    EXPECT_EQ(number->text(), "3");
}

TEST_F(PreviewViewTest, EscapeLeavesThePreviewAtItsPlace)
{
    showAt(0, 2);
    QSignalSpy quit(view.get(), &PreviewView::quitRequested);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_EQ(quit.count(), 1);
    // The signal carries the story, the page and the position. The last is at least 13000 ms, the
    // start of the third page.
    EXPECT_EQ(quit.at(0).at(0).toInt(), 0);
    EXPECT_EQ(quit.at(0).at(1).toInt(), 2);
    EXPECT_GE(quit.at(0).at(2).toLongLong(), 13000);
}

TEST_F(PreviewViewTest, ThePreviewSurvivesDeletedPagesAndRefreshesWithTheEdits)
{
    showAt(0, 1);
    // The first page is removed while the preview shows the second. The strip follows the command
    // at once; the player is brought up to date by refresh().
    undo_stack::push(new undo_cmds::RemovePagesCommand(*doc.courseware().storyAt(0), {&doc.page(11)}));
    EXPECT_EQ(view->pageStrip()->items().size(), 2);
    doc.page(13).setTitle("Goodbye");
    view->refresh();
    ASSERT_TRUE(spinUntil([&] { return view->player()->currentPageIndex() == 1; }));
    // This wait is the telling one: index 1 was Quiz before the refresh and is page 13 after it,
    // so the index alone cannot tell the new pages from the old.
    ASSERT_TRUE(spinUntil([&] { return pageName() == "1.2 Goodbye"; }));

    // Reopening clamps a place before the first page.
    view->reopen(0, -1);
    ASSERT_TRUE(spinUntil([&] { return view->player()->currentPageIndex() == 0; }));
    EXPECT_TRUE(view->isOpened());
}

// The header keeps the page's name to its 84 pixels, and a pointer that rests on it reads it whole, as it does on the
// name of a page in the strip that its page's width cuts.
TEST_F(PreviewViewTest, NamesCutToTheirWidthReadWholeUnderThePointer)
{
    doc.page(12).setTitle("Condensation, and where the clouds go");
    showAt(0, 1);
    auto* name = view->findChild<QLabel*>("page_name");
    ASSERT_TRUE(spinUntil([&] { return pageName() == "1.2 Condensation, and where the clouds go"; }));
    ASSERT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // The strip's Quiz item must really be cut, or its tooltip would show nothing that the page's
    // tag does not.
    const PreviewPageListViewItem* quiz = view->pageStrip()->items().at(1);
    ASSERT_NE(quiz->shownText(), quiz->text()) << "the page is too narrow for its name";
    const struct
    {
        QWidget* under;
        QString whole;
    } rests[] = {{name, pageName()}, {quiz->textLabel(), quiz->text()}};
    for (const auto& [under, whole] : rests) {
        SCOPED_TRACE(whole.toStdString());
        // The tooltip is shared by the whole application and hides with a short delay. Waiting
        // until it is gone keeps the tip of the first round from passing for that of the second.
        QToolTip::hideText();
        ASSERT_TRUE(spinUntil([] { return !QToolTip::isVisible(); }));
        QTest::mouseMove(under, under->rect().center());
        EXPECT_TRUE(spinUntil([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), whole);
    }
    test_support::grab(*view, "preview_name_under_the_pointer");
}

TEST_F(PreviewViewTest, ThePageTakesTheRoomThatTheWindowLeaves)
{
    struct Case
    {
        int previewScale;
        QSize window;
        QSize page;
    };
    // Fitted, the page fills the height left (768 less 148 and the bottom panel's 152) unless the width (1280 - 204)
    // limits it; at 100 % a page that fits keeps its own height.
    const Case cases[] = {
        {UserSettings::kFitPreview, {1280, 768}, {832, 468}},
        {UserSettings::kFitPreview, {1024, 900}, {820, 461}},
        {UserSettings::kActualSize, {1600, 1100}, {1280, 720}},
    };
    showAt(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        // Set before the resize, so that the layout which the resize brings about already uses the
        // new scale.
        UserSettings::instance()->previewScale = c.previewScale;
        ASSERT_TRUE(test_support::resizeWindow(*view, c.window));
        const QWidget* page = view->player()->view()->parentWidget();
        EXPECT_NEAR(page->width(), c.page.width(), 2);
        EXPECT_NEAR(page->height(), c.page.height(), 2);
    }
}

TEST_F(PreviewViewTest, ThePhonePreviewIsOfferedForASignedCourseware)
{
    // The sign is stored before the window is built, so the button is there from the start. The
    // first test expects the opposite for a courseware without one.
    UserSettings::instance()->setUserSign(QStringLiteral("lists"), QStringLiteral("sign"));
    showAt(0, 0);
    QSignalSpy requested(view.get(), &PreviewView::onlinePreviewRequested);
    ASSERT_TRUE(button("mobile_preview")->isVisible());
    QTest::mouseClick(button("mobile_preview"), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    // Settings outlast the test, and a sign left behind would show the button in later tests.
    UserSettings::instance()->userSigns.clear();
}

TEST_F(PreviewViewTest, TheStripMenuPlaysStopsAndLeaves)
{
    showAt(0, 0);
    // Opens the strip's menu and returns the texts of its entries. The menu runs its own event
    // loop inside the emit, so the timer must be started beforehand: it fires in that loop, reads
    // the entries and closes the menu, which lets the emit return with the list filled.
    const auto entries = [&] {
        QStringList texts;
        QTimer::singleShot(0, view.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        });
        emit view->pageStrip()->customContextMenuRequested({10, 10});
        return texts;
    };
    EXPECT_EQ(entries(), (QStringList{"Play", "edit"}));
    view->play();
    ASSERT_TRUE(spinUntil([&] { return view->isPlaying(); }));
    EXPECT_EQ(entries(), (QStringList{"Stop", "edit"}));

    // Without a highlighted page there is no menu.
    view->pageStrip()->setCurrentIndex(-1);
    bool shown = false;
    QTimer::singleShot(0, view.get(), [&] { shown = QApplication::activePopupWidget() != nullptr; });
    emit view->pageStrip()->customContextMenuRequested({10, 10});
    // No menu runs a loop this time, so the timer fires here, after the emit has returned.
    test_support::drainEvents();
    EXPECT_FALSE(shown);
}

// At the window's smallest size the strip keeps its ruler and clips whole, and the zoom slider in the bottom corner
// covers neither the strip nor the times above it.
TEST_F(PreviewViewTest, AtItsSmallestSizeTheStripAndTheZoomSliderKeepClear)
{
    showAt(0, 0);
    ASSERT_TRUE(test_support::resizeWindow(*view, {1024, 732}));
    test_support::grab(*view, QStringLiteral("preview-smallest"));
    // Gives a widget's rectangle in the window's coordinates. The widgets may have different
    // parents, so their own geometries could not be compared.
    const auto place = [&](const QWidget* widget) {
        return QRect(widget->mapTo(view.get(), QPoint()), widget->size());
    };
    const QWidget* strip = view->pageStrip();
    const QWidget* slider = view->findChild<TimeScaleSlider*>();
    ASSERT_TRUE(slider);
    EXPECT_TRUE(view->rect().contains(place(strip))) << place(strip).bottom();
    EXPECT_TRUE(view->rect().contains(place(slider)));
    EXPECT_FALSE(place(slider).intersects(place(strip)));
    EXPECT_FALSE(place(slider).intersects(place(view->findChild<QWidget*>("current_time"))));
}

// The editor's fields have padding and a least height; the page's texts in the player are no fields and keep their
// whole boxes, so that a text that fits its box in Ravinta fits it in Preview too.
TEST_F(PreviewViewTest, ThePagesTextsKeepTheirWholeBoxesInTheEditorsLook)
{
    showAt(0, 0);
    QList<const QTextEdit*> texts;
    // The page's texts are widgets embedded in graphics scenes. They are reached through the
    // scenes' proxy items, and the cast keeps the player's own text class, leaving out the
    // editor's fields.
    for (const QGraphicsView* page : view->findChildren<QGraphicsView*>()) {
        for (const QGraphicsItem* item : page->scene()->items()) {
            const auto* proxy = qgraphicsitem_cast<const QGraphicsProxyWidget*>(item);
            if (const auto* text = proxy ? qobject_cast<const ztcp::TextEdit*>(proxy->widget()) : nullptr)
                texts.append(text);
        }
    }
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(texts.isEmpty());
    for (const QTextEdit* text : qAsConst(texts)) {
        // A frame or padding from the editor's style would make the viewport smaller than the
        // widget and wrap the text earlier; a least height would stretch low boxes.
        EXPECT_EQ(text->viewport()->geometry(), text->rect()) << text->toPlainText().toStdString();
        EXPECT_EQ(text->minimumHeight(), 0) << text->toPlainText().toStdString();
    }
}
