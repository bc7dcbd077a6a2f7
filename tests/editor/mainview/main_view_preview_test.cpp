// The preview window that the main view opens on the current page, and the ways back from it.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/online_preview_dialog.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_shape.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "player/core/runtime/builtin_pictures.h"
#include "player/view/player_widget.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainViewPreview : public testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("SDL_AUDIODRIVER", "none");
        ASSERT_TRUE(ztcp::Initialize({}));
        UserSettings::instance()->previewScale = UserSettings::kFitPreview;
        view = std::make_unique<EditorMainView>();
        test_support::newWideCourseware(*view);
        story = view->currentCoursewareToEdit()->storyAt(0);
        story->newPage(1);
        story->newPage(2);
        view->resize(1280, 768);
        ASSERT_TRUE(test_support::showAndActivate(*view));
    }

    void TearDown() override
    {
        view.reset();
        test_support::drainEvents();
        UserSettings::instance()->userSigns.clear();
        ztcp::UnInitialize();
    }

    PreviewView* preview() const { return view->findChild<PreviewView*>(); }

    /// Opens the preview on the story's page of that index and waits until the player stands there.
    void previewPage(int index)
    {
        story->selectionModel()->setCurrentIndex(index, true);
        view->preview(true);
        ASSERT_TRUE(preview());
        ASSERT_TRUE(test_support::spinUntil([&] { return preview()->player()->currentPageIndex() == index; }));
    }

    undo_stack::Scoped stack;
    std::unique_ptr<EditorMainView> view;
    Story* story = nullptr;
};

TEST_F(MainViewPreview, LeavingThePreviewToEditClosesItAndGoesBackToItsPage)
{
    previewPage(2);
    story->selectionModel()->setCurrentIndex(0, true);
    // The player's page has the keys once it is clicked; Escape leaves the preview all the same.
    ASSERT_TRUE(test_support::showAndActivate(*preview()));
    preview()->player()->view()->setFocus(Qt::MouseFocusReason);
    QWidget* focus = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] {
        focus = QApplication::focusWidget();
        return focus && focus->window() == preview() && focus != preview();
    }));
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(story->selectionModel()->currentIndex(), 2);
    EXPECT_EQ(view->currentCourseware()->selectionModel()->currentStory(), story);
    // The preview closes rather than staying open behind the editor.
    EXPECT_TRUE(test_support::spinUntil([&] { return preview() == nullptr; }));
}

TEST_F(MainViewPreview, ThePhoneButtonShowsTheOnlinePreview)
{
    UserSettings::instance()->setUserSign(view->currentCourseware()->id(), QStringLiteral("sign"));
    previewPage(0);
    auto* phone = preview()->findChild<QPushButton*>(QStringLiteral("mobile_preview"));
    ASSERT_TRUE(phone && phone->isVisible());
    QTest::mouseClick(phone, Qt::LeftButton);
    ASSERT_TRUE(test_support::spinUntil([&] { return view->findChild<OnlinePreviewDialog*>() != nullptr; }));
}

// A shape that no save has stored gets its picture for the preview, which serves the lesson while it is open; once the
// lesson goes unsaved, the picture goes with it, and one that a save took stays with the saved lesson.
TEST_F(MainViewPreview, AShapesPictureThatThePreviewDrewGoesWithTheLessonUnlessASaveTookIt)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved after the preview" : "closed unsaved");
        if (saved) {
            test_support::newWideCourseware(*view);
            story = view->currentCoursewareToEdit()->storyAt(0);
        }
        Layer& layer = *story->findPageAt(0)->selectionModel()->currentLayerToEdit();
        view->pushUndoCommand(new undo_cmds::AddElementCommand(layer, "rect"));
        const auto& shape = static_cast<const ztc::ElementPaintBase&>(*layer.elements().last()->model());
        ASSERT_TRUE(shape.GetResId().empty()) << "drawn at the save, or for the player";

        previewPage(0);
        const QString picture =
            view->currentCoursewareToEdit()->resourceLocalFileName(QString::fromStdString(shape.GetResId()));
        ASSERT_FALSE(picture.isEmpty());
        ASSERT_TRUE(QFileInfo::exists(picture));
        preview()->close();
        ASSERT_TRUE(test_support::spinUntil([&] { return !preview(); }));
        EXPECT_TRUE(QFileInfo::exists(picture)) << "the open lesson names it";
        if (saved)
            view->saveCourseware();
        view->closeCourseware();
        EXPECT_EQ(QFileInfo::exists(picture), saved);
    }
}

// The preview draws a changed shape's picture into the lesson, as a save does, but outside every step: a fill changed,
// previewed and undone back to the saved step left the lesson unmodified with the preview's picture of the new fill,
// and the next save stored the old fill with the picture of the new one.
TEST_F(MainViewPreview, AFillPreviewedAndUndoneIsSavedWithThePictureOfTheFillItKeeps)
{
    constexpr const char* kGreen = "#ff2ecc71";
    // Without and with a twin of the shape that the lesson stores in the new fill already, whose picture the preview's
    // drawing of the new fill then is: the lesson's records are the same before the preview and after it.
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "the new fill's picture stored before" : "a picture new to the lesson");
        test_support::newWideCourseware(*view);
        story = view->currentCoursewareToEdit()->storyAt(0);
        Courseware& courseware = *view->currentCoursewareToEdit();
        Page& page = *story->findPageAt(0);
        Layer& layer = *page.selectionModel()->currentLayerToEdit();
        if (twin) {
            view->pushUndoCommand(new undo_cmds::AddElementCommand(layer, "rect"));
            Element& other = *layer.elements().last();
            other.model()->As<ztc::ElementShape>()->SetFillColor(kGreen);
            other.notifyChanged(int(element_change::Kind::FillColor), ztc::PropertyType::Shape, nullptr);
        }
        view->pushUndoCommand(new undo_cmds::AddElementCommand(layer, "rect"));
        Element& shape = *layer.elements().last();
        const auto& drawn = static_cast<const ztc::ElementShape&>(*shape.model());
        view->saveCourseware();
        const std::string savedPicture = drawn.GetResId();
        const std::string savedFill = drawn.GetFillColor();
        ASSERT_FALSE(savedPicture.empty());
        ASSERT_FALSE(courseware.isModified());

        // The fill, changed as the shape's panel changes it: one step.
        const auto fillOf = [&] {
            return QList<ztc::Property*>{shape.model()->GetPropertyByType(ztc::PropertyType::Shape)};
        };
        auto* command =
            new undo_cmds::ChangeElementsPropertiesCommand(page, {&shape}, fillOf(), ztc::PropertyType::Shape);
        shape.model()->As<ztc::ElementShape>()->SetFillColor(kGreen);
        shape.notifyChanged(int(element_change::Kind::FillColor), ztc::PropertyType::Shape, nullptr);
        command->setChange(fillOf(), int(element_change::Kind::FillColor));
        view->pushUndoCommand(command);

        previewPage(0);
        ASSERT_NE(drawn.GetResId(), savedPicture) << "the preview draws the new fill";
        preview()->close();
        ASSERT_TRUE(test_support::spinUntil([&] { return !preview(); }));
        undo_stack::current()->undo();
        ASSERT_EQ(drawn.GetFillColor(), savedFill);

        view->saveCourseware();
        EXPECT_EQ(drawn.GetResId(), savedPicture) << "the picture of the fill that the lesson stores";
        EXPECT_TRUE(QFileInfo::exists(courseware.resourceLocalFileName(QString::fromStdString(savedPicture))));
    }
}

TEST_F(MainViewPreview, ThePlayersOwnPictureThatAPreviewCopiedGoesWithThePreview)
{
    // The player copies the summary control's picture of an unfinished lesson beside the lesson's resources as it
    // loads, which in a preview is the editor's resource folder.
    const QString picture =
        GlobalSettings::resDir().filePath(QStringLiteral("%1.png").arg(ztcp::builtin_pictures::kUnfinished));
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "there before" : "not there before");
        QFile::remove(picture);
        if (there) {
            QFile file(picture);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("a lesson's own file");
        }
        previewPage(1);
        EXPECT_TRUE(QFileInfo::exists(picture)) << "the player shows it while the preview is open";
        preview()->close();
        ASSERT_TRUE(test_support::spinUntil([&] { return !preview(); }));
        EXPECT_EQ(QFileInfo::exists(picture), there);
    }
    QFile::remove(picture);
}

} // namespace
