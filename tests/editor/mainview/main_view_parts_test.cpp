// The smaller parts of the main view: the pickers, the find dialog, the Space key, the editor lock against a
// loopback platform, the primary media downloads and the video compress limit.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/media_resource.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_menu_bar.h"
#include "editor/mainview/find_dialog.h"
#include "editor/mainview/pickers/control_type_widget.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/mainview/pickers/table_template_widget.h"
#include "editor/mainview/pickers/type_item_widget.h"
#include "editor/mainview/pickers/widget_type_widget.h"
#include "editor/mainview/preview_launcher.h"
#include "editor/mainview/shortcut_setting_widget.h"
#include "editor/services/account/local_account.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "editor/widgets/edits/time_edit.h"
#include "model/story.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

namespace {

// Drives small widgets of the main view directly with synthetic clicks or emitted signals, and
// reads the outcome from signal spies, child widgets or return values. The EditorLock fixture adds
// an HTTP server with two canned replies: the view's requests reach it through the settings, and
// the window title and the courseware's info show what came back. Those requests are asynchronous,
// so its tests spin the event loop until the result appears. The remaining tests share no fixture;
// the window geometry and the list of downloads come from static functions and need no window.
TEST(Pickers, EveryItemReportsItsKey)
{
    ControlTypeWidget controls;
    QSignalSpy picked(&controls, &ControlTypeWidget::clicked);
    // A press on the item's label counts like one on its margin.
    for (auto* item : controls.findChildren<TypeItemWidget*>()) {
        // Two clicks for each item: the first lands on the child label and must still reach the
        // item, the second hits the item near its corner.
        QTest::mouseClick(item->findChild<QLabel*>(QStringLiteral("text")), Qt::LeftButton);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(2, 2));
    }
    // Six items clicked twice make 12 signals in the order of the items, so 0 is the first item's
    // label and 11 the last item's margin. The assertion also guards the at(11) below.
    ASSERT_EQ(picked.size(), 12);
    EXPECT_EQ(picked.at(0).at(0).toString(), QStringLiteral("dynamicPanel"));
    EXPECT_EQ(picked.at(11).at(0).toString(), QStringLiteral("checkBox"));

    // On a panel page the dynamic panel is not offered.
    picked.clear();
    controls.setDynamicEnalbe(false);
    for (auto* item : controls.findChildren<TypeItemWidget*>())
        QTest::mouseClick(item, Qt::LeftButton);
    // Only one click for each item this time: six items less the dynamic panel leave five signals.
    EXPECT_EQ(picked.size(), 5);

    ShapeSelectorWidget shapes;
    QSignalSpy shape(&shapes, &ShapeSelectorWidget::clicked);
    // Each name serves twice: as the object name by which the button is found, and as the argument
    // its click must report. The clicks follow this list, so signal i belongs to all[i].
    const QStringList all = ShapeSelectorWidget::shapeTypes() + ShapeSelectorWidget::lineTypes();
    for (const QString& name : all)
        shapes.findChild<QPushButton*>(name)->click();
    ASSERT_EQ(shape.size(), 19);
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(shape.at(i).at(0).toString(), all[i]);

    TableTemplateWidget tables;
    QSignalSpy table(&tables, &TableTemplateWidget::clicked);
    const auto buttons = tables.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 4);
    buttons[0]->click();
    buttons[0]->click(); // Checked already, and reported again.
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.at(1).at(0).toInt(), TableTemplateWidget::Normal);

    WidgetTypeWidget widgets;
    QSignalSpy widget(&widgets, &WidgetTypeWidget::clicked);
    for (auto* tile : widgets.findChildren<WidgetTypeItemWidget*>())
        tile->click();
    ASSERT_EQ(widget.size(), 4);
    EXPECT_EQ(widget.at(2).at(0).toString(), QStringLiteral("widget"));
    EXPECT_EQ(widget.at(2).at(1).toString(), QStringLiteral("dragdropWidget"));
    widget.clear();
    // A tile is addressed by the same pair that its signal carries, type and name. With one of the
    // four switched off, the clicks below give three signals.
    widgets.setItemEnabled(QStringLiteral("widget"), QStringLiteral("dragdropWidget"), false);
    for (auto* tile : widgets.findChildren<WidgetTypeItemWidget*>())
        QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(widget.size(), 3);
}

TEST(FindPage, ConfirmNeedsATime)
{
    FindDialog dialog;
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
    auto* edit = dialog.findChild<TimeEdit*>();
    ASSERT_TRUE(confirm && edit);
    EXPECT_EQ(dialog.time(), 0);
    // The signals are emitted on the edit by hand, so this checks how the dialog reacts and not
    // how the edit parses. The text being typed decides whether the button is enabled; the time
    // itself comes with timeChanged.
    emit edit->timeEditing(QString());
    EXPECT_FALSE(confirm->isEnabled());
    emit edit->timeEditing(QStringLiteral("1"));
    EXPECT_TRUE(confirm->isEnabled());
    emit edit->timeChanged(61000);
    EXPECT_EQ(dialog.time(), 61000);
}

/// A platform that answers the editor lock's two calls.
class EditorLock : public testing::Test
{
protected:
    // The routes are in place before the server starts, and the settings take its address only
    // after that. The sign is stored under the same id, c1, that the courseware gets; change both
    // together.
    EditorLock()
    {
        server->Get(R"(/v5/editor_contents/editor/.*)", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(replyMutex);
            response.set_content(editorReply, "application/json");
        });
        server->Delete(R"(/v5/editor_contents/kick/.*)", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(replyMutex);
            response.set_content(kickReply, "application/json");
            // Counted so that a test can wait for a refused kick, which leaves no change in the
            // title to wait for.
            ++kicks;
        });
        server.start();
        resetSettings(QString::fromStdString(server.url()));
        LocalAccount::instance_ = &account;
        UserSettings::instance()->setUserSign(QStringLiteral("c1"), QStringLiteral("sign"));
        view.currentCoursewareToEdit()->setId(QStringLiteral("c1"));
        view.currentCoursewareToEdit()->setName(QStringLiteral("Birds"));
    }
    // Runs before the members are destroyed, so the static pointer never refers to a dead account.
    ~EditorLock() override { LocalAccount::instance_ = nullptr; }

    bool titleBecomes(const QString& title)
    {
        return test_support::spinUntil([&] { return view.windowTitle() == title; });
    }

    void setKickReply(std::string reply)
    {
        const std::lock_guard lock(replyMutex);
        kickReply = std::move(reply);
    }

    // Read by the server's threads, after a request that the thread sanitizer cannot see.
    std::mutex replyMutex;
    // The replies, the mutex and the counter are declared before the server and so are destroyed
    // after it; its handlers reach them through the captured this.
    std::string editorReply = R"({"status":0,"message":"","data":{"editorUser":7,"editorUserName":"Ann"}})";
    // A refusal comes with status 0 as well: only the kicked flag tells it from a success.
    std::string kickReply = R"({"status":0,"message":"","data":{"kicked":false}})";
    std::atomic<int> kicks{0};
    test_support::LoopbackServer server;
    LocalAccount account;
    Transport transport;
    undo_stack::Scoped stack;
    EditorMainView view;
};

TEST_F(EditorLock, TheTitleNamesTheEditorUntilAKickSucceeds)
{
    view.getCurrentEditor();
    ASSERT_TRUE(titleBecomes(QStringLiteral("Birds (Editor: Ann)")));
    // The reply holds the user as the number 7, and the info keeps it as text.
    EXPECT_EQ(view.currentCourseware()->info().editorUser, QStringLiteral("7"));

    // A kick that the platform refuses changes nothing.
    view.kickCurrentEditor();
    ASSERT_TRUE(test_support::spinUntil([&] { return kicks == 1; }));
    test_support::drainEvents();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Birds (Editor: Ann)"));
    EXPECT_EQ(view.currentCourseware()->info().editorUser, QStringLiteral("7"));

    setKickReply(R"({"status":0,"message":"","data":{"kicked":true}})");
    view.kickCurrentEditor();
    ASSERT_TRUE(titleBecomes(QStringLiteral("Birds (Editor: anonymous)")));
    EXPECT_TRUE(view.currentCourseware()->info().editorUser.isEmpty());
}

TEST(ShortcutTable, ListsTheKeysReadOnly)
{
    ShortcutSettingWidget dialog;
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), ShortcutSettingWidget::kRowCount);
    EXPECT_EQ(table->item(18, 0)->text(), QStringLiteral("        Play/Pause"));
    EXPECT_EQ(table->item(18, 1)->text(), QStringLiteral("espace"));
    EXPECT_EQ(table->item(16, 0)->text().trimmed(), QStringLiteral("Undo"));
    EXPECT_EQ(table->item(17, 0)->text().trimmed(), QStringLiteral("Redo"));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    table->setCurrentCell(3, 1);
    // Setting one current cell selects two indexes, the whole row of two columns.
    EXPECT_EQ(table->selectionModel()->selectedIndexes().size(), 2);
}

TEST(PreviewWindow, StaysOnTheScreen)
{
    const QSize smallest(1024, 732);
    // A small screen: the window takes its width and moves left, and keeps 80 pixels above it.
    EXPECT_EQ(PreviewLauncher::previewGeometry(QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900), smallest),
              QRect(0, 80, 1440, 820));
    // A larger screen leaves room for the full 1640 by 1000, set 100 to the right of the main
    // window's corner and 80 below it.
    EXPECT_EQ(PreviewLauncher::previewGeometry(QRect(0, 0, 1920, 1200), QRect(0, 0, 2560, 1440), smallest),
              QRect(100, 80, 1640, 1000));
    // Near the lower right corner the window is pushed back until it fits: 920 + 1640 = 2560 and
    // 440 + 1000 = 1440, exactly the screen's edges.
    EXPECT_EQ(PreviewLauncher::previewGeometry(QRect(1000, 600, 1200, 800), QRect(0, 0, 2560, 1440), smallest),
              QRect(920, 440, 1640, 1000));
    // On a screen of 768 lines the window keeps its smallest height and less room above, and its strip on the screen.
    EXPECT_EQ(PreviewLauncher::previewGeometry(QRect(0, 0, 1280, 768), QRect(0, 0, 1280, 768), smallest),
              QRect(0, 36, 1280, 732));
}

TEST(PrimaryMediaDownloads, OnlyPlainFileNamesOfAudioAndVideo)
{
    Courseware courseware;
    Story* story = courseware.newStory(0);
    // Two of the six qualify. The others have a type without a file, no name, or a name with a
    // slash; "../../x" would lead out of the folder that the files are saved in.
    const std::pair<ztc::MediaType, const char*> clips[] = {
        {ztc::MediaType::Audio, "narration"}, {ztc::MediaType::Video, "film"},    {ztc::MediaType::Empty, "blank"},
        {ztc::MediaType::Audio, ""},          {ztc::MediaType::Audio, "../../x"}, {ztc::MediaType::Video, "a/b"},
    };
    for (const auto& [type, name] : clips) {
        ztc::MediaResource clip;
        clip.type = type;
        clip.genRes = name;
        story->model()->GetPrimaryMedias().Add(clip);
    }
    const QList<ztcb::DownloadResource> downloads = EditorMenuBar::primaryMediaDownloads(*story);
    ASSERT_EQ(downloads.size(), 2);
    // The suffix follows from the clip's type, mp3 for audio and mp4 for video, and the order of
    // the clips is kept.
    EXPECT_EQ(downloads[0].url, QStringLiteral("narration.mp3"));
    EXPECT_EQ(downloads[0].fileName, QStringLiteral("narration.mp3"));
    EXPECT_EQ(downloads[1].fileName, QStringLiteral("film.mp4"));
}

} // namespace
