// The maker's steps under the editor's style sheet and English wording: the pictures of a review of the look.

#include "editor/videomaker/create_courseware_library_dialog.h"
#include "editor/videomaker/make_video_courseware_widget.h"
#include "editor/videomaker/make_video_courseware_wizard.h"
#include "editor/videomaker/maker_main_view.h"
#include "editor/videomaker/select_courseware_library_widget.h"
#include "editor/videomaker/video_courseware_guide_dialog.h"
#include "tests/editor/videomaker/maker_fixture.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace maker_test;
using namespace test_support;

namespace {

TEST(MakerLook, EachStepIsDressedAndWordedInEnglish)
{
    ASSERT_TRUE(useEditorStyle());
    // Declared before the window, so the window and its view are destroyed while the platform and
    // the transport still stand.
    MakerSession session;
    QMainWindow window;
    // The login callback refuses, as no account is changed here. The window is the view's parent
    // and deletes it.
    auto* view = new MakerMainView([] { return false; }, &window);
    window.setCentralWidget(view);
    view->setupMenuBar(window.menuBar());
    window.resize(1400, 760);
    ASSERT_TRUE(showAndActivate(window));

    // The pictures have their sizes from the style sheet.
    for (const char* name : {"video_tmpl", "first_page", "second_page"}) {
        const QFrame* picture = view->findChild<QFrame*>(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_GT(picture->width(), 100) << name;
        EXPECT_GT(picture->height(), 100) << name;
    }
    QStringList menus;
    for (const QAction* action : window.menuBar()->actions())
        menus << action->text();
    // The style helper brings the English wording with it; the titles carry their shortcut letters
    // inside the word.
    EXPECT_EQ(menus, QStringList({"&File", "&Account", "&Help"}));

    SelectCoursewareLibraryWidget& selection = *view->wizard()->selectionPage();
    selection.search();
    // The libraries arrive from the platform after search() has returned, and the Next button
    // becomes enabled only when there is one to go on with.
    ASSERT_TRUE(spinUntil([&] { return selection.nextButton()->isEnabled(); }));
    grab(window, "maker_look_step1");

    selection.nextButton()->click();
    MakeVideoCoursewareWidget& page = *view->wizard()->makePage();
    // The titles stand over their centred cells, and the empty table, wider than the page, does not scroll.
    EXPECT_EQ(page.table()->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    EXPECT_EQ(selection.table()->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    ASSERT_TRUE(spinUntil([&] { return page.isVisible(); }));
    // The length of the header is the sum of its columns. It exceeds the visible width, so a
    // hidden scroll bar is due to the table being empty and not to columns that happen to fit.
    EXPECT_GT(page.table()->horizontalHeader()->length(), page.table()->viewport()->width());
    EXPECT_FALSE(page.table()->horizontalScrollBar()->isVisible());
    grab(window, "maker_look_step2_empty");
    makeVideo("videos/Lesson 1.mp4");
    makeVideo("videos/Lesson 2.mp4");
    // A file of no bytes is listed like the others but cannot be made, which gives the pictures a
    // failed row beside two good ones.
    writeFile(scratchDir() / "videos" / "empty.mp4", "");
    page.loadFolder(scratchPath("videos"));
    // The scroll bar appears with the first rows, so it tells that the folder has been loaded.
    ASSERT_TRUE(spinUntil([&] { return page.table()->horizontalScrollBar()->isVisible(); }));
    page.selectAllBox()->click();
    // The cells are read right after the click without a wait, so the click must return only when
    // all rows have ended.
    page.makeButton()->click();
    // Row 2 is the empty file, which is reported in the same words as a missing one.
    EXPECT_EQ(page.table()->item(2, MakeVideoCoursewareWidget::PackageColumn)->text(), "Failed (the video is missing)");
    EXPECT_EQ(page.table()->item(0, MakeVideoCoursewareWidget::PackageColumn)->text(), "Done");
    page.publishButton()->click();
    EXPECT_TRUE(page.findChild<QFrame*>("media_prompt")->toolTip().startsWith("Open a folder of MP4 videos"));
    // Only the start of the text is compared. Three rows with one failure must read "3 done: 2
    // succeeded, 1 failed", whatever follows.
    EXPECT_TRUE(page.statusLabel()->text().startsWith("3 done: 2 succeeded, 1 failed"))
        << page.statusLabel()->text().toStdString();
    grab(window, "maker_look_step2");
    // The last columns lie outside the page, so the table is scrolled to its far end before the
    // second picture.
    page.table()->horizontalScrollBar()->setValue(page.table()->horizontalScrollBar()->maximum());
    grab(window, "maker_look_step2_published");

    CreateCoursewareLibraryDialog create(&window);
    create.resize(440, 320);
    ASSERT_TRUE(showAndActivate(create));
    // The categories are fetched from the platform, and a picture taken before they arrive would
    // show an empty box.
    ASSERT_TRUE(spinUntil([&] { return create.categoryBox()->count() > 0; }));
    create.nameEdit()->setText("Physics");
    grab(create, "maker_look_create_library");
    // Closed before the guide is shown, so that the guide can become the active window.
    create.close();

    VideoCoursewareGuideDialog guide(&window);
    guide.setWindowTitle("Video Courseware Options");
    // A fixed size keeps the picture at 440 by 200 whatever the layout asks for.
    guide.setFixedSize(440, 200);
    ASSERT_TRUE(showAndActivate(guide));
    EXPECT_EQ(guide.findChild<QCheckBox*>("package_check")->text(), "Package after making");
    grab(guide, "maker_look_one_video");
}

} // namespace
