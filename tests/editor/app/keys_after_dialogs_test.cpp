// The window's keys after the dialogs that the teacher answers, pressed as real keys on the display.

#include "editor/app/main_window.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {
// Xlib's macros take these names.
constexpr QEvent::Type kKeyReleased = QEvent::KeyRelease;
} // namespace

// After Qt's headers, whose names Xlib's macros would break.
#include <X11/Xlib.h>

namespace {

using namespace test_support;

class KeysAfterDialogs : public testing::Test
{
protected:
    EditorMainView& view() { return *window.editorView(); }
    Courseware& courseware() { return *view().currentCoursewareToEdit(); }

    void addText()
    {
        Page& page = *courseware().storyAt(0)->findPageAt(0);
        view().pushUndoCommand(new undo_cmds::AddElementCommand(*page.selectionModel()->currentLayerToEdit(), "text"));
    }

    /// Chooses `path` in the next file or folder dialog, or cancels it when `path` is empty.
    void chooseFolder(const QString& path)
    {
        answers.answerDialog(
            [path](QDialog& dialog) {
                if (path.isEmpty()) {
                    dialog.reject();
                } else {
                    choosePath(static_cast<QFileDialog&>(dialog), path);
                    dialog.accept();
                }
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    }

    /// A new lesson in the shown window, which has the keyboard.
    void showANewLesson()
    {
        ASSERT_TRUE(showAndActivate(window));
        answers.press(QStringLiteral("create"));
        window.newCourseware();
        ASSERT_TRUE(answers.allAnswered());
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &window,
                         [this](const QWindow* focus) { deactivations += focus ? 0 : 1; });
    }

    /// A new lesson with one text, backed up to `backup`, in the shown window.
    void backUpANewLesson()
    {
        ASSERT_NO_FATAL_FAILURE(showANewLesson());
        addText();
        ASSERT_TRUE(QDir().mkpath(backup));
        chooseFolder(backup);
        view().backupCourseware();
        ASSERT_TRUE(spinUntil([&] { return QFile::exists(backup + QStringLiteral("/editor.xml")); }));
    }

    /// Unsaved work first, so that the restore from `backup` asks, and is answered to discard it; its progress window
    /// closes about as soon as it opens.
    void restoreOverUnsavedWork()
    {
        addText();
        chooseFolder(backup);
        answers.answer(QMessageBox::No);
        view().restoreCourseware();
        ASSERT_TRUE(answers.allAnswered());
        ASSERT_TRUE(courseware().isModified());
    }

    /// Presses `keys` on the display, where the window manager hands them to the window that has the keyboard.
    static bool press(const QString& keys)
    {
        QProcess run;
        run.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
        return spinUntil([&] { return run.state() == QProcess::NotRunning; }) && run.exitCode() == 0;
    }

    /// Notes a key's release that reaches any widget of the application, once the widget has handled it.
    struct ReleaseSeen : QObject
    {
        explicit ReleaseSeen(int key)
            : key(key)
        {
            qApp->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == kKeyReleased && watched->isWidgetType()
                && static_cast<QKeyEvent*>(event)->key() == key) {
                // The widget's own handling runs before the queued call.
                QMetaObject::invokeMethod(
                    this, [this] { seen = true; }, Qt::QueuedConnection);
            }
            return false;
        }
        const int key;
        bool seen = false;
    };

    /// A connection of the test's own to the display.
    struct XServer
    {
        Display* const display = XOpenDisplay(nullptr);
        ~XServer()
        {
            if (display)
                XCloseDisplay(display);
        }
    };

    const QString backup = QString::fromStdString((scratchDir() / "backup").string());
    undo_stack::Scoped stack;
    ModalAnswers answers;
    MainWindow window;
    /// How often the application has held no active window since the lesson showed.
    int deactivations = 0;
};

TEST_F(KeysAfterDialogs, SaveFromTheKeyboardWorksAfterAShortRestore)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NO_FATAL_FAILURE(backUpANewLesson());
    ASSERT_NO_FATAL_FAILURE(restoreOverUnsavedWork());

    // The keys reach the window that the window manager gave the keyboard back to.
    EXPECT_TRUE(spinUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    ASSERT_TRUE(press(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(spinUntil([&] { return !courseware().isModified(); }));
}

// With nothing unsaved the folder's dialog goes straight to the progress window.
TEST_F(KeysAfterDialogs, SaveFromTheKeyboardWorksAfterARestoreWithoutAQuestion)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NO_FATAL_FAILURE(backUpANewLesson());
    ASSERT_TRUE(press(QStringLiteral("ctrl+s")));
    ASSERT_TRUE(spinUntil([&] { return !courseware().isModified(); }));

    chooseFolder(backup);
    view().restoreCourseware();
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_TRUE(courseware().isModified());
    EXPECT_TRUE(spinUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    ASSERT_TRUE(press(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(spinUntil([&] { return !courseware().isModified(); }));
}

// What a modal window that goes before the window manager activated it leaves: the application takes itself for
// deactivated, while the window system never took the keyboard from its window and so never gives it back.
TEST_F(KeysAfterDialogs, SaveFromTheKeyboardWorksAfterADeactivationThatTheWindowSystemDidNotMake)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NO_FATAL_FAILURE(showANewLesson());
    addText();

    // The window is told of a loss that the X server did not make: the keyboard stays with it.
    XServer x;
    ASSERT_TRUE(x.display);
    XEvent lost{};
    lost.xfocus.type = FocusOut;
    lost.xfocus.window = window.winId();
    lost.xfocus.mode = NotifyNormal;
    lost.xfocus.detail = NotifyNonlinear;
    XSendEvent(x.display, window.winId(), False, FocusChangeMask, &lost);
    XFlush(x.display);

    ASSERT_TRUE(spinUntil([&] { return deactivations > 0; }));
    EXPECT_TRUE(spinUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    ASSERT_TRUE(press(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(spinUntil([&] { return !courseware().isModified(); }));
}

// The canvas that had the keyboard before the restore has it after, where a key that the teacher means for the page
// reaches no button: the focus went to the tool bar's Save, or to nothing, as the content was replaced.
TEST_F(KeysAfterDialogs, TheCanvasHasTheKeyboardAfterARestore)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "real keys need an X server";
    ASSERT_NO_FATAL_FAILURE(backUpANewLesson());
    const QWidget* canvas = view().editorView()->pageView()->pageEdit()->view();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == canvas; }));

    ASSERT_NO_FATAL_FAILURE(restoreOverUnsavedWork());
    EXPECT_TRUE(spinUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    EXPECT_TRUE(spinUntil([&] { return QApplication::focusWidget() == canvas; }))
        << "the focus is on "
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");

    // A button takes Space as it is let go.
    const auto* save = window.findChild<QPushButton*>(QStringLiteral("save"));
    ASSERT_TRUE(save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
    ReleaseSeen released(Qt::Key_Space);
    ASSERT_TRUE(press(QStringLiteral("space")));
    ASSERT_TRUE(spinUntil([&] { return released.seen; }));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(courseware().isModified());
}

TEST_F(KeysAfterDialogs, SaveFromTheKeyboardWorksAfterInsertPicturesFileDialog)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "real keys need an X server";
    const QString picture = QString::fromStdString((scratchDir() / "sun.png").string());
    QImage sun(64, 48, QImage::Format_RGB32);
    sun.fill(Qt::yellow);
    ASSERT_TRUE(sun.save(picture, "PNG"));
    ASSERT_NO_FATAL_FAILURE(showANewLesson());

    struct Case
    {
        const char* name;
        QString chosen;
    };
    for (const Case& answer : {Case{"cancelled", QString()}, Case{"answered", picture}}) {
        SCOPED_TRACE(answer.name);
        addText();
        const Layer& layer = *courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
        const int before = layer.elements().size();
        chooseFolder(answer.chosen);
        view().editorView()->addImageElement();
        ASSERT_TRUE(spinUntil([&] { return layer.elements().size() == before + (answer.chosen.isEmpty() ? 0 : 1); }));
        ASSERT_TRUE(courseware().isModified());
        ASSERT_TRUE(press(QStringLiteral("ctrl+s")));
        EXPECT_TRUE(spinUntil([&] { return !courseware().isModified(); }));
    }
}

} // namespace
