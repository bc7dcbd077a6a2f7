// The life of a local courseware in the main view: new, save, reopen, the questions before work is lost.

#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/web/platform_transport.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>
#include <vector>

namespace {

QString editorFile(const QString& id)
{
    return QDir(courseware_folders::coursewareDir(id, -1)).filePath(QStringLiteral("editor.xml"));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Counts its runs, and marks the courseware modified as an edit would.
class Edit : public QUndoCommand
{
public:
    explicit Edit(Courseware& courseware)
        : m_courseware(courseware)
    {}
    void redo() override { m_courseware.setModified(true); }
    void undo() override {}

private:
    Courseware& m_courseware;
};

class MainViewLifeCycle : public testing::Test
{
protected:
    MainViewLifeCycle()
    {
        UserSettings::instance()->recentCoursewares.clear();
        view.resize(1280, 800);
    }

    Courseware& courseware() { return *view.currentCoursewareToEdit(); }

    /// A new courseware with one edit on the stack.
    QString newEditedCourseware()
    {
        test_support::newWideCourseware(view);
        view.pushUndoCommand(new Edit(courseware()));
        return courseware().id();
    }

    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
};

TEST_F(MainViewLifeCycle, NewCoursewareIsLocalWithOneUnsavedPage)
{
    test_support::newWideCourseware(view);
    ASSERT_FALSE(courseware().id().isEmpty());
    EXPECT_FALSE(EditorMainView::isOnline());
    ASSERT_EQ(courseware().storyCount(), 1);
    EXPECT_EQ(courseware().storyAt(0)->pageCount(), 1);
    EXPECT_TRUE(courseware().isModified());
    // A local courseware's work counts as unsaved, so that Save and the closing question reach it.
    EXPECT_TRUE(view.isCoursewareModified());
    EXPECT_FALSE(view.needPackage());
    EXPECT_TRUE(view.editorView()->isVisibleTo(&view));
    EXPECT_EQ(view.window()->windowTitle(), QStringLiteral("New Courseware[Offline]"));
    EXPECT_EQ(UserSettings::instance()->recentCoursewares.value(0).coursewareId, courseware().id());
}

TEST_F(MainViewLifeCycle, TheTemplateChoosesThePageShape)
{
    answers.press(QStringLiteral("ratio916"));
    answers.press(QStringLiteral("create"));
    view.newCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(courseware().aspectRatioMode(), AspectRatioMode::Portrait);
    EXPECT_EQ(courseware().size(), QSize(720, 1280));

    // The video template asks for its video; cancelling goes back to the choice of template, and without a choice
    // nothing is made.
    answers.press(QStringLiteral("video_temp"));
    answers.press(QStringLiteral("create"));
    answers.press(QStringLiteral("cancel"));
    answers.answerDialog([](QDialog& dialog) {
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("ratio916")), nullptr);
        dialog.reject();
        return static_cast<QPushButton*>(nullptr);
    });
    view.newCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(courseware().aspectRatioMode(), AspectRatioMode::Wide);
    EXPECT_EQ(courseware().storyCount(), 0);

    // Without a choice nothing is shown.
    answers.answerDialog([](QDialog& dialog) {
        dialog.reject();
        return static_cast<QPushButton*>(nullptr);
    });
    view.newCourseware();
    EXPECT_EQ(courseware().storyCount(), 0);
    EXPECT_TRUE(view.editorView()->isHidden());
}

TEST(MainViewInAWindow, TheTitleNamesNoCoursewareWhileANewOnesTemplateIsChosen)
{
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    QWidget window;
    auto* view = new EditorMainView(&window);
    test_support::newWideCourseware(*view);
    ASSERT_EQ(window.windowTitle(), QStringLiteral("New Courseware[Offline]"));

    // The last courseware is closed while the choice is shown, and stays closed without a choice.
    answers.answerDialog([&window](QDialog& dialog) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Velbor"));
        dialog.reject();
        return static_cast<QPushButton*>(nullptr);
    });
    view->newCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velbor"));
}

TEST_F(MainViewLifeCycle, SaveWritesTheDocumentThatReopens)
{
    const QString id = newEditedCourseware();
    courseware().storyAt(0)->newPage(0);
    view.saveCourseware();
    EXPECT_FALSE(courseware().isModified());
    ASSERT_TRUE(readFile(editorFile(id)).contains("<courseware"));

    view.openCourseware(id, -1);
    EXPECT_EQ(courseware().id(), id);
    ASSERT_EQ(courseware().storyCount(), 1);
    EXPECT_EQ(courseware().storyAt(0)->pageCount(), 2);
    EXPECT_FALSE(courseware().isModified());
    // The commands on the stack named the courseware as it was before.
    EXPECT_FALSE(view.canUndo());
}

TEST_F(MainViewLifeCycle, AFailedSaveWarnsAndKeepsTheWork)
{
    const QString id = newEditedCourseware();
    // A folder where the document should be cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(editorFile(id)));
    answers.answer(QMessageBox::Ok);
    view.saveCourseware();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(courseware().isModified());

    // Closing offers the save again; it fails again and the window stays.
    answers.answer(QMessageBox::Save);
    answers.answer(QMessageBox::Ok);
    QCloseEvent close;
    EXPECT_FALSE(view.prepareToClose(&close));
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(courseware().isModified());
}

TEST_F(MainViewLifeCycle, ADocumentThatCannotBeReadIsRefusedAndLeftAsItWas)
{
    // Each spoils the saved document in its own way; the open must refuse it and leave it for the teacher.
    const std::vector<std::pair<const char*, std::function<void(const QString&, const QByteArray&)>>> spoils{
        {"half cut",
         [](const QString& path, const QByteArray& saved) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(saved.left(200));
         }},
        {"empty", [](const QString& path, const QByteArray&) { ASSERT_TRUE(QFile(path).resize(0)); }},
        {"a folder",
         [](const QString& path, const QByteArray&) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
         }},
        {"a broken link",
         [](const QString& path, const QByteArray&) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path));
         }},
    };
    for (const auto& [name, spoil] : spoils) {
        SCOPED_TRACE(name);
        const QString id = newEditedCourseware();
        view.saveCourseware();
        const QString path = editorFile(id);
        spoil(path, readFile(path));
        const QByteArray left = readFile(path);
        const bool wasFolder = QFileInfo(path).isDir();

        answers.answer(QMessageBox::Ok);
        view.openCourseware(id, -1);
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_TRUE(courseware().id().isEmpty());
        EXPECT_EQ(courseware().storyCount(), 0);
        // Nothing is open, so the Save key has nothing to write over the document.
        EXPECT_FALSE(view.isCoursewareModified());
        EXPECT_EQ(readFile(path), left);
        EXPECT_EQ(QFileInfo(path).isDir(), wasFolder);
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
    }
}

TEST_F(MainViewLifeCycle, ADocumentWithoutReadPermissionIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString id = newEditedCourseware();
    view.saveCourseware();
    const QString path = editorFile(id);
    const QByteArray saved = readFile(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    answers.answer(QMessageBox::Ok);
    view.openCourseware(id, -1);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(courseware().id().isEmpty());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(readFile(path), saved);
}

TEST_F(MainViewLifeCycle, AVersionOpenedToBeLookedAtTakesNoChangesAndSaysSo)
{
    const QString id = newEditedCourseware();
    view.saveCourseware();
    ASSERT_TRUE(test_support::showAndActivate(view));
    UserSettings::instance()->previewMode = true;
    UserSettings::instance()->version = 3;
    view.loadCourseware(id, 3);
    ASSERT_EQ(courseware().id(), id);
    auto* notice = view.findChild<QLabel*>(QStringLiteral("read_only_notice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Version 3,"))) << notice->text().toStdString();
    EXPECT_TRUE(view.window()->windowTitle().endsWith(QStringLiteral("(Version 3, read-only)")))
        << view.window()->windowTitle().toStdString();

    // An edit that reaches the view is dropped with a word, and leaves nothing to undo or to lose on closing.
    view.pushUndoCommand(new Edit(courseware()));
    EXPECT_FALSE(view.canUndo());
    EXPECT_FALSE(courseware().isModified());
    EXPECT_FALSE(view.isCoursewareModified());
    EXPECT_FALSE(view.needPackage());

    // Keys typed on the canvas reach nothing.
    int deletes = 0;
    QObject::connect(undo_stack::current(), &QUndoStack::indexChanged, [&] { ++deletes; });
    QTest::keyClick(view.editorView()->pageView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.editorView()->pageView(), Qt::Key_Delete);
    EXPECT_EQ(deletes, 0);

    // The next courseware is for editing again.
    UserSettings::instance()->previewMode = false;
    test_support::newWideCourseware(view);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(MainViewLifeCycle, ClosingAsksAboutUnsavedWork)
{
    newEditedCourseware();
    {
        answers.answer(QMessageBox::Cancel);
        QCloseEvent close;
        EXPECT_FALSE(view.prepareToClose(&close));
        EXPECT_FALSE(close.isAccepted());
    }
    {
        answers.answerWith([](ztcb::DialogWithButtons& box) {
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Not Save"))
                    return button;
            return static_cast<QPushButton*>(nullptr);
        });
        QCloseEvent close;
        EXPECT_TRUE(view.prepareToClose(&close));
    }
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(courseware().isModified());
}

TEST_F(MainViewLifeCycle, OpeningAnotherAsksFirstAndACancelKeepsTheOpenOne)
{
    const QString first = newEditedCourseware();
    view.saveCourseware();
    const QString second = newEditedCourseware();

    // The box closed without an answer: nothing changes. It offers Yes and No alone, as a restore's adds Cancel.
    bool yesAndNoAlone = false;
    answers.answerWith([&yesAndNoAlone](ztcb::DialogWithButtons& box) {
        yesAndNoAlone =
            box.getButton(QMessageBox::Yes) && box.getButton(QMessageBox::No) && !box.getButton(QMessageBox::Cancel);
        box.close();
        return static_cast<QPushButton*>(nullptr);
    });
    EXPECT_FALSE(view.prepareToReplace(first));
    EXPECT_TRUE(yesAndNoAlone);
    EXPECT_EQ(courseware().id(), second);
    EXPECT_TRUE(courseware().isModified());

    // Yes saves the open one before the other opens.
    answers.answer(QMessageBox::Yes);
    view.openCourseware(first, -1);
    EXPECT_EQ(courseware().id(), first);
    EXPECT_TRUE(QFile::exists(editorFile(second)));
}

TEST_F(MainViewLifeCycle, PagesInTheListThatWereNeverShownGetTheirThumbnails)
{
    test_support::newWideCourseware(view);
    Story& story = *courseware().storyAt(0);
    story.newPage(0);
    story.newPage(0);
    ASSERT_TRUE(test_support::showAndActivate(view));
    for (int i = 1; i < story.pageCount(); ++i) {
        const Page* page = story.findPageAt(i);
        ASSERT_TRUE(test_support::spinUntil([page] { return !page->snapshotResId().isEmpty(); })) << i;
        // A new page is white; a picture of an unpainted view would be black.
        const QImage snapshot = page->snapshot().toImage();
        ASSERT_FALSE(snapshot.isNull());
        EXPECT_EQ(snapshot.pixelColor(snapshot.rect().center()), QColor(Qt::white)) << i;
    }
}

// The share of a picture's pixels that are dark, as text is; a blank page or a web view's loading look has none.
double inkOf(const QImage& picture)
{
    constexpr int kDark = 128;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += picture.pixelColor(x, y).lightness() < kDark;
    }
    return picture.isNull() ? 0 : double(ink) / (picture.width() * picture.height());
}

// The exercise commands make a page with its content: its thumbnail shows that, as the canvas does.
TEST_F(MainViewLifeCycle, APageThatAnExerciseCommandAddsGetsAThumbnailOfItsContent)
{
    // The widget's page comes from the platform.
    test_support::RunningPlatform platform;
    PlatformTransport web(platform);
    test_support::newWideCourseware(view);
    Story& story = *courseware().storyAt(0);
    ASSERT_TRUE(test_support::showAndActivate(view));
    // Of the summary, its "100%" and the picture's outlines; of the widget, its heading and steps.
    constexpr double kInk = 0.002;
    // The second widget finds the web engine started, as the teacher's editor does, and loads in the page's first
    // second, whose changes the page view takes as the page's own building.
    const struct
    {
        const char* type;
        const char* subType;
    } kinds[] = {{"summaryControl", ""}, {"widget", "exerciseWidget"}, {"widget", "exerciseWidget"}};
    for (const auto& kind : kinds) {
        view.editorView()->addElement(kind.type, kind.subType);
        const Page* page = story.selectionModel()->currentPage();
        const int index = story.pageIndexOf(page);
        ASSERT_EQ(index, story.pageCount() - 1) << kind.type;
        EXPECT_TRUE(test_support::spinUntil([page] { return inkOf(page->snapshot().toImage()) > kInk; }))
            << index << " ink " << inkOf(page->snapshot().toImage());
        test_support::keep(page->snapshot().toImage(), QStringLiteral("thumbnail_of_new_page_%1").arg(index));
    }
}

TEST_F(MainViewLifeCycle, ClosingResetsWhatBelongedToTheDocument)
{
    test_support::newWideCourseware(view);
    courseware().setAspectRatioMode(AspectRatioMode::Portrait);
    courseware().setPackageFlags(1);
    view.closeCourseware();
    EXPECT_EQ(courseware().aspectRatioMode(), AspectRatioMode::Wide);
    EXPECT_EQ(courseware().size(), QSize(1280, 720));
    EXPECT_EQ(courseware().packageFlags(), 0u);
    EXPECT_TRUE(courseware().id().isEmpty());
    EXPECT_TRUE(view.editorView()->isHidden());
}

} // namespace
