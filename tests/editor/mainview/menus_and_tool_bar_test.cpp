// What the menus and the tool bar offer for a local, an online and a template courseware, and what their entries do.

#include "base/courseware_info.h"
#include "base/deployment.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/items/content/element_text_item.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_menu_bar.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/player_start_url.h"
#include "editor/services/settings/user_settings.h"
#include "editor/timeline/stories/story_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/text/typing_undo.h"
#include "model/page.h"
#include "model/story.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs the real main view in a window with its menu bar, and checks which entries and buttons are
// enabled, what they say and what they do. Tests reach entries by their text through menu() and
// entry(), which emit aboutToShow first because the menus bring their state up to date then, and
// reach tool bar buttons by object name. State comes from the open courseware, the undo stack and
// the UserSettings singleton, which tests change to make a courseware online or a template. A
// modal dialog blocks the call that opens it, so its answer is always set up before the trigger.
class MenusAndToolBar : public testing::Test
{
protected:
    // The view is created as a child of the window, which deletes it. The menu bar is a member
    // that also gets the window as parent; it is declared after the window and so destroyed first,
    // which takes it off the window's children before the window deletes those.
    MenusAndToolBar()
    {
        window.resize(1280, 800);
        menuBar.setParent(&window);
        view = new EditorMainView(&window);
        view->resize(window.size());
        view->setupMenuBar(&menuBar);
    }

    // Needs an open courseware, since the pointer is dereferenced unchecked. Fetch it anew after a
    // courseware is opened or closed rather than keeping the reference.
    Courseware& courseware() { return *view->currentCoursewareToEdit(); }

    /// Whether an entry shows that source text, or its English wording when a test before has loaded it.
    static bool reads(const QAction* action, const QString& text)
    {
        // The text has to be the complete source string, mnemonic included, as in "File(&F)",
        // because it is also the key for the translation.
        return action->text() == text
               || action->text() == QCoreApplication::translate("EditorMenuBar", text.toUtf8().constData());
    }

    /// The menu of that title, refreshed as when it opens.
    QMenu* menu(const QString& title)
    {
        for (QAction* action : menuBar.actions()) {
            if (reads(action, title)) {
                // Refreshes the menu without showing a popup, which would take the focus and the
                // keys.
                emit action->menu()->aboutToShow();
                return action->menu();
            }
        }
        // The callers hand the result straight to entry(), which dereferences it, so a title must
        // exist.
        return nullptr;
    }

    // Searches in two passes: the menu's own entries first, then each submenu in depth. An entry
    // of the menu itself therefore wins over one of the same text further down.
    static QAction* entry(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (reads(action, text))
                return action;
            // Submenus are refreshed during the first pass, so that entries they create on opening
            // exist by the time the second pass looks into them.
            if (action->menu())
                emit action->menu()->aboutToShow();
        }
        for (QAction* action : menu->actions())
            if (action->menu())
                if (QAction* inner = entry(action->menu(), text))
                    return inner;
        return nullptr;
    }

    // A missing entry fails the test here and also returns false. Without that,
    // EXPECT_FALSE(enabled(...)) would pass for a misspelt or removed entry.
    bool enabled(const QString& menuTitle, const QString& text)
    {
        QAction* action = entry(menu(menuTitle), text);
        EXPECT_NE(action, nullptr) << text.toStdString();
        return action && action->isEnabled();
    }

    // Call it after the courseware is open, because the sign is stored under that courseware's id.
    void goOnline()
    {
        UserSettings& settings = *UserSettings::instance();
        settings.tenantId = QStringLiteral("school");
        settings.setUserSign(courseware().id(), QStringLiteral("sign"));
    }

    /// A text inserted with the tool bar's button into a new courseware in the window, being edited.
    ElementTextItem* editNewText()
    {
        // The result is null when the window cannot be activated, when there is no layer, or when
        // the item being edited is not a text, so each caller asserts it first.
        test_support::newWideCourseware(*view);
        Layer* layer = courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
        if (!test_support::showAndActivate(window) || !layer)
            return nullptr;
        QTest::mouseClick(toolButton("text"), Qt::LeftButton);
        PageGraphicsView* canvas = view->editorView()->currentPageEdit()->view();
        // The inserted text is the last element of the layer, and the canvas takes elements by id
        // rather than by pointer.
        canvas->editElement(static_cast<int>(layer->elements().last()->id()));
        return qobject_cast<ElementTextItem*>(canvas->editingItem());
    }

    // Null when the tool bar has no button of that object name; the tests use the result
    // unchecked.
    QPushButton* toolButton(const char* name) const
    {
        return view->editorView()->toolBar()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Declared first and so destroyed last, after the window and the view whose commands it
    // receives.
    undo_stack::Scoped stack;
    QWidget window;
    QMenuBar menuBar;
    EditorMainView* view;
};

TEST_F(MenusAndToolBar, ALocalCoursewareOffersSaveButNoPlatformEntries)
{
    test_support::newWideCourseware(*view);
    const QString file = QStringLiteral("File(&F)");
    EXPECT_TRUE(enabled(file, "Save"));
    EXPECT_TRUE(enabled(file, "Backup to local"));
    for (const char* platformOnly : {"Package", "Publish", "View in player", "Kick Editor", "Download Primary Medias",
                                     "Backup and recovery online", "Export Video"}) {
        EXPECT_FALSE(enabled(file, platformOnly)) << platformOnly;
        // A greyed entry says why in the tooltip that its menu shows.
        QAction* greyed = entry(menu(file), platformOnly);
        // QAction returns its own text as the tooltip when none was set, so a difference from the
        // text shows that a reason was given.
        EXPECT_NE(greyed->toolTip(), greyed->text()) << platformOnly;
        // QMenu does not show its actions' tooltips by default. The reason would be set and yet
        // never seen unless the menu that holds the entry switches them on.
        EXPECT_TRUE(qobject_cast<QMenu*>(greyed->parent())->toolTipsVisible()) << platformOnly;
    }
    // An entry that can be used has no tooltip of its own.
    QAction* save = entry(menu(file), "Save");
    EXPECT_EQ(save->toolTip(), save->text());
    EXPECT_FALSE(enabled("Window(&W)", "Resource Library"));
    EXPECT_TRUE(enabled("Tools(&T)", "Local Preview"));
    EXPECT_TRUE(enabled("Insert(&I)", "Text"));
    EXPECT_TRUE(enabled("Window(&W)", "Variable"));
    EXPECT_TRUE(toolButton("save")->isEnabled());
    EXPECT_FALSE(toolButton("res_lib")->isEnabled());

    // With nothing open, nothing that needs a courseware is offered.
    view->closeCourseware();
    // Taken by position, so an entry inserted above it in the File menu shifts this index.
    EXPECT_FALSE(menu(file)->actions().at(3)->isEnabled()); // "Backup and recovery"
    EXPECT_FALSE(enabled("Tools(&T)", "Local Preview"));
    EXPECT_FALSE(enabled("Window(&W)", "Page List"));
    EXPECT_FALSE(enabled("Insert(&I)", "Text"));
    EXPECT_FALSE(enabled("Window(&W)", "Variable"));
}

/// The greyed entries of every menu, refreshed as when each opens, that do not say why in a tooltip their menu shows.
QStringList greyedWithoutWhy(const QMenuBar& bar)
{
    QStringList silent;
    // A std::function, because a lambda kept in an auto variable could not call itself for the
    // submenus.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            // Separators are actions too, but have nothing to explain.
            if (action->isSeparator())
                continue;
            // An empty tooltip and one that merely falls back to the text both count as giving no
            // reason.
            const bool says = !action->toolTip().isEmpty() && action->toolTip() != action->text();
            // The result names the menu and the entry, as in "File(&F) > Publish", so that a
            // failed comparison prints exactly which entries are at fault.
            if (!action->isEnabled() && (!says || !menu->toolTipsVisible()))
                silent << menu->title() + QStringLiteral(" > ") + action->text();
            // Submenus are walked whether or not their own entry is enabled.
            if (action->menu())
                walk(action->menu());
        }
    };
    // Every entry of the bar must have a menu, as the walk dereferences it.
    for (QAction* top : bar.actions())
        walk(top->menu());
    return silent;
}

TEST_F(MenusAndToolBar, EveryGreyedEntrySaysWhy)
{
    test_support::newWideCourseware(*view);
    // Compared with an empty list rather than tested for emptiness, so that a failure lists the
    // entries.
    EXPECT_EQ(greyedWithoutWhy(menuBar), QStringList()) << "a courseware of this computer";
    UserSettings::instance()->previewMode = true;
    EXPECT_EQ(greyedWithoutWhy(menuBar), QStringList()) << "an old version, looked at";
    EXPECT_FALSE(enabled("Insert(&I)", "Text")) << "an old version takes nothing in";
    // Put back before the courseware is closed, so that the last check sees the effect of having
    // nothing open and not of the preview mode.
    UserSettings::instance()->previewMode = false;
    view->closeCourseware();
    EXPECT_EQ(greyedWithoutWhy(menuBar), QStringList()) << "nothing open";
}

TEST_F(MenusAndToolBar, AnOnlineCoursewareAndATemplate)
{
    test_support::newWideCourseware(*view);
    goOnline();
    const QString file = QStringLiteral("File(&F)");
    for (const char* entryText : {"Save", "Package", "Publish", "View in player", "Kick Editor"})
        EXPECT_TRUE(enabled(file, entryText)) << entryText;
    EXPECT_TRUE(enabled("Window(&W)", "Effect Library"));
    // The entry opens the effect library over the window, as a modal dialog that goes when it closes.
    test_support::ModalAnswers answers;
    // QPointer turns null when its object is deleted, which is how the test sees that the closed
    // dialog was destroyed and not just hidden.
    QPointer<QDialog> library;
    answers.answerDialog(
        [&library](QDialog& dialog) -> QPushButton* {
            library = &dialog;
            EXPECT_EQ(dialog.size(), QSize(1200, 600));
            // The dialog is closed here, so the null returned next means that there is no button
            // left to press.
            dialog.close();
            return nullptr;
        },
        [](QDialog& dialog) { return dialog.windowTitle() == "Effect Library"; });
    entry(menu("Window(&W)"), "Effect Library")->trigger();
    EXPECT_TRUE(answers.allAnswered());
    // An object given to deleteLater() goes only when deferred deletes are processed, and no event
    // loop runs at this point.
    test_support::runDeferredDeletes();
    EXPECT_TRUE(library.isNull());

    ztcb::CoursewareInfo info = courseware().info();
    // The info is copied, changed and set back as a whole. With this type the courseware counts as
    // a template: it gets an entry of its own for publishing, and the ordinary one and the player
    // are greyed.
    info.coursewareType = 101;
    courseware().setInfo(info);
    EXPECT_NE(entry(menu(file), "Publish template"), nullptr);
    EXPECT_FALSE(enabled(file, "Publish"));
    EXPECT_FALSE(enabled(file, "View in player"));
}

TEST_F(MenusAndToolBar, TheTextButtonInsertsAnUndoableText)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    Page* page = courseware().storyAt(0)->findPageAt(0);
    Layer* layer = page->selectionModel()->currentLayerToEdit();
    ASSERT_NE(layer, nullptr);
    // Counted relative to the start, so the test does not depend on what a new courseware already
    // holds.
    const int before = layer->elements().size();
    // Creating the courseware must not leave a step on the stack.
    EXPECT_FALSE(toolButton("undo")->isEnabled());

    QTest::mouseClick(toolButton("text"), Qt::LeftButton);
    EXPECT_EQ(layer->elements().size(), before + 1);
    EXPECT_TRUE(toolButton("undo")->isEnabled());

    QTest::mouseClick(toolButton("undo"), Qt::LeftButton);
    EXPECT_EQ(layer->elements().size(), before);
    EXPECT_TRUE(toolButton("redo")->isEnabled());
}

TEST_F(MenusAndToolBar, UndoAndRedoButtonsLeaveTheFocusOnTheCanvas)
{
    // The last step undone greys Undo, and the last redone greys Redo: the keys go on reaching the canvas, not the
    // zoom box that comes next after the greyed button.
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    EditorView* editor = view->editorView();
    editor->setScale(90);
    QWidget* canvas = editor->currentPageEdit()->view();
    // Two insertions make two steps. In the loop below the second undo then uses up the stack and
    // greys Undo, and the second redo greys Redo.
    QTest::mouseClick(toolButton("text"), Qt::LeftButton);
    QTest::mouseClick(toolButton("text"), Qt::LeftButton);
    canvas->setFocus(Qt::MouseFocusReason);
    // The focus has to be on the canvas before the loop, or the checks in it would prove nothing.
    ASSERT_TRUE(test_support::spinUntil([&] { return QApplication::focusWidget() == canvas; }));

    for (const char* name : {"undo", "undo", "redo", "redo"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(toolButton(name), Qt::LeftButton);
        test_support::drainEvents();
        // On a failure the message names the widget that took the focus instead.
        EXPECT_EQ(QApplication::focusWidget(), canvas)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // Confirms that the last click did grey its button, the case in which Qt would move the focus
    // on.
    EXPECT_FALSE(toolButton("redo")->isEnabled());
}

TEST_F(MenusAndToolBar, TheSaveButtonFollowsUndoBackToTheSavedState)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // Saving marks the present step as the saved one; the checks below move away from that mark
    // and back to it.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(courseware().isModified());
    EXPECT_FALSE(toolButton("save")->isEnabled());

    QTest::mouseClick(toolButton("text"), Qt::LeftButton);
    ASSERT_TRUE(courseware().isModified());
    EXPECT_TRUE(toolButton("save")->isEnabled());
    QTest::mouseClick(toolButton("undo"), Qt::LeftButton);
    // Modified means standing at another step than the saved one, not that something was done
    // since. One insertion and one undo lead back to it, and the redo leaves it again.
    EXPECT_FALSE(courseware().isModified());
    EXPECT_FALSE(toolButton("save")->isEnabled()) << "back at the saved state";
    EXPECT_FALSE(enabled(QStringLiteral("File(&F)"), "Save"));
    QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
    EXPECT_TRUE(toolButton("save")->isEnabled());
}

TEST_F(MenusAndToolBar, SaveAndUndoStayOfferedWhenEveryPageIsDeleted)
{
    // With no page left to edit the insert buttons, preview and the zoom have nothing to act on, but the deletion is
    // a step of the lesson to save or take back, as the Edit menu says.
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(courseware().isModified());
    // Kept for the undo below, which must bring back every page in a single step.
    const int before = courseware().storyAt(0)->pages().size();
    auto* pages = view->findChild<StoryListWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pages, Qt::Key_A, Qt::ControlModifier);
    test_support::ModalAnswers answers;
    // The Delete key asks for confirmation in a modal box and does not return before it is
    // answered, so the answer is queued first.
    answers.answer(QMessageBox::Yes);
    QTest::keyClick(pages, Qt::Key_Delete);
    ASSERT_TRUE(answers.allAnswered());
    ASSERT_EQ(courseware().storyAt(0)->pages().size(), 0);
    // No page is being edited now, the state in which the buttons for inserting and previewing
    // have to be greyed.
    ASSERT_EQ(view->editorView()->editingPage(), nullptr);

    // Position 0 of the Edit menu is the undo entry and position 1 the redo entry, here and in the
    // tests below. The entry carries the name of the step it would take back.
    EXPECT_EQ(menu(QStringLiteral("Edit(&E)"))->actions().at(0)->text(), QStringLiteral("Undo Delete Pages"));
    EXPECT_TRUE(toolButton("undo")->isEnabled());
    EXPECT_TRUE(toolButton("save")->isEnabled());
    for (const char* name : {"text", "shape", "image", "preview"})
        EXPECT_FALSE(toolButton(name)->isEnabled()) << name;

    QTest::mouseClick(toolButton("undo"), Qt::LeftButton);
    EXPECT_EQ(courseware().storyAt(0)->pages().size(), before);
    EXPECT_FALSE(toolButton("save")->isEnabled()) << "back at the saved state";
    // The deletion was the only step on the stack, so nothing is left to undo.
    EXPECT_FALSE(toolButton("undo")->isEnabled());
    EXPECT_TRUE(toolButton("redo")->isEnabled());
    for (const char* name : {"text", "shape", "image", "preview"})
        EXPECT_TRUE(toolButton(name)->isEnabled()) << name;
}

TEST_F(MenusAndToolBar, CtrlYRedoesAsCtrlShiftZDoes)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    Layer* layer = courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
    ASSERT_NE(layer, nullptr);
    const int before = layer->elements().size();
    QTest::mouseClick(toolButton("text"), Qt::LeftButton);
    // Each round undoes the insertion and redoes it, so both keys start from the same state, with
    // one step to redo.
    for (const QKeySequence& redo :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        SCOPED_TRACE(redo.toString().toStdString());
        QTest::keySequence(&window, QKeySequence::Undo);
        EXPECT_EQ(layer->elements().size(), before);
        QTest::keySequence(&window, redo);
        EXPECT_EQ(layer->elements().size(), before + 1);
    }
    // The Edit menu names the step that each entry would take back or do again.
    QMenu* edit = menu(QStringLiteral("Edit(&E)"));
    QAction* undoEntry = edit->actions().at(0);
    QAction* redo = edit->actions().at(1);
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Insert"));
    // The last round ended with a redo, so nothing is left to do again and the entry falls back to
    // its bare name.
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo"));
    QTest::keySequence(&window, QKeySequence::Undo);
    // The texts are renewed when the menu opens, so the signal has to be emitted again after each
    // change before they are read.
    emit edit->aboutToShow();
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Insert"));
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo"));
    EXPECT_NE(undoEntry->toolTip(), undoEntry->text()) << "it says why it is greyed";
}

TEST_F(MenusAndToolBar, WhileATextIsEditedTheEditMenuOffersWhatTheKeysInItDo)
{
    // The box's own undo comes first, its typing before any step of the stack, and goes no further back than where the
    // editing began: the step of inserting the text lies below, so no entry offers it.
    ElementTextItem* text = editNewText();
    ASSERT_NE(text, nullptr);
    PageGraphicsView* canvas = view->editorView()->currentPageEdit()->view();
    const QString before = text->toPlainText();
    // The keys go to the item's own edit widget, not to the window, as they do while a user is
    // typing.
    QTest::keyClicks(text->edit(), "abc");
    ASSERT_EQ(text->toPlainText(), before + "abc");

    QMenu* edit = menu(QStringLiteral("Edit(&E)"));
    // The two actions are kept throughout the test: opening the menu changes their text and state
    // but does not replace them.
    QAction* undoEntry = edit->actions().at(0);
    QAction* redoEntry = edit->actions().at(1);
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Typing"));
    EXPECT_TRUE(undoEntry->isEnabled());
    EXPECT_EQ(redoEntry->text(), QStringLiteral("Redo"));
    EXPECT_FALSE(redoEntry->isEnabled());

    undoEntry->trigger();
    EXPECT_EQ(text->toPlainText(), before);
    // The menu's undo must act inside the box; ending the editing would turn the typing into a
    // step of the stack.
    ASSERT_EQ(canvas->editingItem(), text) << "the text is still edited";
    emit edit->aboutToShow();
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(undoEntry->isEnabled()) << "the insertion lies below where the editing began";
    EXPECT_EQ(redoEntry->text(), QStringLiteral("Redo Typing"));
    EXPECT_TRUE(redoEntry->isEnabled());

    // Typing after the undo is the next step, taken back from the text as the menu's undo left it.
    QTest::keyClicks(text->edit(), "x");
    emit edit->aboutToShow();
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Typing"));
    EXPECT_FALSE(redoEntry->isEnabled()) << "the typing leaves nothing to redo";
    // Every redo key is tried while there is nothing to redo. The text must stay the same, which
    // also shows that none of the keys falls through to the box as a character or to the stack as
    // a step.
    for (const QKeySequence& redo : TypingUndo::redoKeys()) {
        QTest::keySequence(text->edit(), redo);
        EXPECT_EQ(text->toPlainText(), before + "x") << redo.toString().toStdString();
    }
    QTest::keyClick(text->edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), before);

    // Once the editing has ended, the menu offers the stack's steps again.
    canvas->leaveEditMode();
    emit edit->aboutToShow();
    // The typing was undone before the editing ended, so it left no step of its own and the
    // insertion is on top.
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Insert"));
    EXPECT_TRUE(undoEntry->isEnabled());
}

TEST_F(MenusAndToolBar, AfterTypingEndedByAClickEachUndoIsTheStepThatTheMenuOffers)
{
    // The click that ends the editing makes the typing a step; its undo leaves the text unedited, so that the menu
    // offers the insertion below it, which the next Ctrl+Z takes back.
    // The typing becomes a step as the click ends the editing; its undo leaves the text unedited, so that the menu
    // offers the insertion below it, which the next Ctrl+Z takes back.
    ElementTextItem* text = editNewText();
    ASSERT_NE(text, nullptr);
    Layer* layer = courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
    // Counted with the new text already in the layer, which is why the final undo must leave one
    // element fewer.
    const int elements = layer->elements().size();
    PageGraphicsView* canvas = view->editorView()->currentPageEdit()->view();
    QTest::keyClicks(text->edit(), "Hello class");
    // A point near the canvas's corner, away from the text, so that the click ends the editing
    // instead of moving the cursor in it.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(canvas->editingItem(), nullptr);
    QMenu* edit = menu(QStringLiteral("Edit(&E)"));
    QAction* undoEntry = edit->actions().at(0);
    QAction* redoEntry = edit->actions().at(1);
    // Two steps are on the stack now, the insertion and above it the typing as a whole.
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Typing"));

    // Sent to the window, as no text box has the keys any more; the stack takes back the typing.
    QTest::keySequence(&window, QKeySequence::Undo);
    emit edit->aboutToShow();
    EXPECT_EQ(undoEntry->text(), QStringLiteral("Undo Insert"));
    EXPECT_TRUE(undoEntry->isEnabled());
    EXPECT_EQ(redoEntry->text(), QStringLiteral("Redo Typing"));
    QTest::keySequence(&window, QKeySequence::Undo);
    EXPECT_EQ(layer->elements().size(), elements - 1);
}

TEST_F(MenusAndToolBar, TheToolBarsUndoAndRedoOfferAndDoWhatTheEditMenuDoes)
{
    // Typing in a text box that is not yet a step is offered by both, and done alike by both.
    ElementTextItem* text = editNewText();
    ASSERT_NE(text, nullptr);
    PageGraphicsView* canvas = view->editorView()->currentPageEdit()->view();
    const QString before = text->toPlainText();
    QMenu* edit = menu(QStringLiteral("Edit(&E)"));
    // Refreshes the menu and compares both buttons with their entries, in state and in wording,
    // since a button's tooltip must equal the text of its entry. The argument only labels a
    // failure.
    const auto agree = [&](const char* moment) {
        emit edit->aboutToShow();
        const QAction* undoEntry = edit->actions().at(0);
        const QAction* redoEntry = edit->actions().at(1);
        EXPECT_EQ(toolButton("undo")->isEnabled(), undoEntry->isEnabled()) << moment;
        EXPECT_EQ(toolButton("redo")->isEnabled(), redoEntry->isEnabled()) << moment;
        EXPECT_EQ(toolButton("undo")->toolTip(), undoEntry->text()) << moment;
        EXPECT_EQ(toolButton("redo")->toolTip(), redoEntry->text()) << moment;
    };
    agree("editing begun");

    QTest::keyClicks(text->edit(), "abc");
    agree("typed");
    ASSERT_TRUE(toolButton("undo")->isEnabled());
    QTest::mouseClick(toolButton("undo"), Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), before);
    agree("typing undone");
    EXPECT_TRUE(toolButton("redo")->isEnabled());
    QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), before + "abc");
    agree("typing redone");

    // Undoing "abc" and then typing "x" starts a new course of typing, so the undone "abc" can no
    // longer be redone.
    QTest::keyClick(text->edit(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(text->edit(), "x");
    agree("typed after an undo");
    EXPECT_FALSE(toolButton("redo")->isEnabled()) << "the typing leaves nothing to redo";
    // A click on the greyed button must do nothing; the text keeps its "x" and "abc" does not
    // return.
    QTest::mouseClick(toolButton("redo"), Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), before + "x");

    canvas->leaveEditMode();
    // Checked once more because the source of both offers changes here from the text box to the
    // stack.
    agree("editing ended");
}

TEST_F(MenusAndToolBar, APanelPageOpensInATabOfItsOwn)
{
    test_support::newWideCourseware(*view);
    EditorView* editor = view->editorView();
    Page* page = courseware().storyAt(0)->findPageAt(0);
    editor->addElement(QStringLiteral("dynamicPanel"), {});
    Layer* layer = page->selectionModel()->currentLayerToEdit();
    ASSERT_EQ(layer->elements().size(), 1);
    auto* panel = static_cast<DynamicPanelElement*>(layer->elements().first());
    ASSERT_GT(panel->panelCount(), 0);
    // Each state of a dynamic panel has a page of its own; this is the first one's.
    Page* panelPage = panel->panelPage(0);

    auto* tabs = editor->findChild<QTabBar*>(QStringLiteral("tab"));
    // With the story page alone the tab bar is hidden; it appears with the second tab.
    EXPECT_TRUE(tabs->isHidden());
    editor->editElementPage(panel, panelPage);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_EQ(editor->editingPage(), panelPage);
    // The story page keeps tab 0 and the panel's page opens behind it.
    EXPECT_EQ(editor->pageTabIndex(panelPage), 1);
    // Asking again selects the tab rather than opening a second one.
    editor->editElementPage(panel, panelPage);
    EXPECT_EQ(tabs->count(), 2);

    // Inserting goes to the page of the tab in front, which takes no dynamic panel.
    editor->addElement(QStringLiteral("text"), {});
    EXPECT_EQ(panelPage->selectionModel()->currentLayer()->elements().size(), 1);
    EXPECT_FALSE(enabled("Insert(&I)", "DynamicPanel"));
    editor->addElement(QStringLiteral("dynamicPanel"), {});
    // Still only the text: the refusal holds in addElement itself and not just in the greyed menu
    // entry.
    EXPECT_EQ(panelPage->selectionModel()->currentLayer()->elements().size(), 1);

    // Closing the tab goes back to the story page; the first tab cannot be closed.
    emit tabs->tabCloseRequested(0);
    emit tabs->tabCloseRequested(1);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_EQ(editor->editingPage(), page);
}

TEST_F(MenusAndToolBar, EditingADynamicPanelRunsItsEditorWhichOpensAPanelPage)
{
    test_support::newWideCourseware(*view);
    EditorView* editor = view->editorView();
    editor->addElement(QStringLiteral("dynamicPanel"), {});
    Layer* layer = courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit();
    auto* panel = static_cast<DynamicPanelElement*>(layer->elements().first());

    // The canvas asks for the editor; its "edit" opens the chosen state's page in a tab.
    QSize shown;
    test_support::ModalAnswers answers;
    answers.answerDialog(
        [&](QDialog& dialog) {
            shown = dialog.size();
            // The cast needs no check, because the condition passed along with this answer admits
            // only a DynamicPanelEditor.
            static_cast<DynamicPanelEditor&>(dialog).editState();
            dialog.reject(); // in case the edit left it open
            return nullptr;
        },
        [](QDialog& dialog) { return qobject_cast<DynamicPanelEditor*>(&dialog) != nullptr; });
    // The signal runs the dialog before it returns, so size, page and tab can be checked right
    // after it.
    emit editor->pageView()->pageEdit()->dynamicPanelEditorRequested(panel);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(shown, QSize(394, 344));
    EXPECT_EQ(editor->editingPage(), panel->panelPage(0));
    EXPECT_EQ(editor->pageTabIndex(panel->panelPage(0)), 1);
}

TEST_F(MenusAndToolBar, ZoomStepsThroughThePresets)
{
    test_support::newWideCourseware(*view);
    EditorToolBar* bar = view->editorView()->toolBar();
    EditorView* editor = view->editorView();
    // 90 is not a preset and lies between 75 and 100, so zooming in goes up to 100 and zooming out
    // down to 75, rather than by a fixed amount.
    editor->setScale(90);
    bar->zoomin();
    EXPECT_EQ(editor->scale(), 100);
    editor->setScale(90);
    bar->zoomout();
    EXPECT_EQ(editor->scale(), 75);
    editor->setScale(200);
    // 200 is the largest preset, so zooming in from there stays put.
    bar->zoomin();
    EXPECT_EQ(editor->scale(), 200);
    editor->setScale(300); // Refused.
    EXPECT_EQ(editor->scale(), 200);
    // The best scale comes out as 100 here for the wide courseware in this fixture's window.
    bar->setBestScale();
    EXPECT_EQ(editor->scale(), 100);
}

TEST_F(MenusAndToolBar, TheSaveKeyWorksFromTheWindow)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(courseware().isModified());
    // An unmodified courseware alone could mean that only the flag was reset, so the file on disk
    // is checked as well.
    EXPECT_TRUE(QDir(courseware_folders::coursewareDir(courseware().id(), -1)).exists(QStringLiteral("editor.xml")));
}

TEST_F(MenusAndToolBar, ThePackageKeySaysWhyNothingIsPackaged)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QStringList toasts;
    // The toast is a child of the view. The comparison takes in all of them, so a second message
    // would fail the test too.
    for (const ztcb::ToastLabel* toast : view->findChildren<ztcb::ToastLabel*>())
        toasts << toast->text();
    EXPECT_EQ(toasts, QStringList{"Packaging needs the platform, and this courseware is open offline."});
}

TEST_F(MenusAndToolBar, OpenAndQuitKeysWorkFromTheWindow)
{
    test_support::newWideCourseware(*view);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // The view only asks for the wizard by a signal; nothing is connected to it here, so the key
    // opens no dialog that would block the test.
    QSignalSpy open(view, &EditorMainView::openWizardRequested);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open.size(), 1);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenusAndToolBar, TheRecentListOffersEveryRecordNewestFirst)
{
    UserSettings& settings = *UserSettings::instance();
    settings.recentCoursewares.clear();
    QMenu* file = menu("File(&F)");
    QAction* recent = file->actions().at(1);
    // With no records the submenu's entry is greyed rather than opening an empty menu.
    EXPECT_FALSE(recent->isEnabled());

    for (int i = 0; i < UserSettings::kMaxRecentCoursewares; ++i) {
        OpenCoursewareArgs record;
        // The ids run from 100 in list order, so record 1, left without a name, is offered as
        // "101".
        record.coursewareId = QString::number(100 + i);
        // A lesson opened offline has no name from the platform, and is offered by its id.
        if (i != 1)
            record.coursewareName = QStringLiteral("Lesson %1").arg(i);
        settings.recentCoursewares.append(record);
    }
    // Called for its refresh alone: it enables the entry whose pointer was taken while the list
    // was empty.
    menu("File(&F)");
    EXPECT_TRUE(recent->isEnabled());
    // The submenu fills itself when it opens, separately from the File menu around it.
    emit recent->menu()->aboutToShow();
    const QList<QAction*> entries = recent->menu()->actions();
    ASSERT_EQ(entries.size(), UserSettings::kMaxRecentCoursewares);
    EXPECT_EQ(entries.first()->text(), QStringLiteral("Lesson 0"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("101"));

    QStringList chosen;
    QObject::connect(view, &EditorMainView::recentCoursewareRequested,
                     [&chosen](const OpenCoursewareArgs& args) { chosen << args.coursewareId; });
    // The third entry is record 2, whose id is 100 + 2 = 102. Ids are compared because a name may
    // be missing.
    entries.at(2)->trigger();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("102")});
}

TEST_F(MenusAndToolBar, PageKeysAndTheFindDialogMoveThroughTheStory)
{
    test_support::newWideCourseware(*view);
    Story& story = *courseware().storyAt(0);
    // With the page that the new courseware already has, the story now has three, at indexes 0 to
    // 2.
    story.newPage(0);
    story.newPage(0);
    for (int i = 0; i < story.pageCount(); ++i) {
        ztc::MediaResource blank;
        blank.type = ztc::MediaType::Empty;
        // Each page gets an empty clip of length 1000 and so a length of its own; without one, a
        // time could not tell the pages apart.
        blank.endTime = blank.maxEndTime = 1000;
        story.findPageAt(i)->model()->GetMediaResources().Add(blank);
    }
    // Has to follow the clips, which were added to the model directly. It lays the pages end to
    // end, at 0, 1000 and 2000.
    story.updatePagesTimes();
    ASSERT_TRUE(test_support::showAndActivate(window));
    QTest::keyClick(&window, Qt::Key_PageDown);
    QTest::keyClick(&window, Qt::Key_PageDown);
    QTest::keyClick(&window, Qt::Key_PageDown); // There is no fourth page.
    ASSERT_TRUE(test_support::spinUntil([&] { return story.selectionModel()->currentIndex() == 2; }));
    EXPECT_EQ(view->editorView()->editingPage(), story.findPageAt(2));
    QTest::keyClick(&window, Qt::Key_PageUp);
    ASSERT_TRUE(test_support::spinUntil([&] { return story.selectionModel()->currentIndex() == 1; }));

    // The find dialog goes to the page shown at the time typed, and untouched to the first.
    test_support::ModalAnswers answers;
    // Queues the answer, runs the dialog to its end and returns the index of the page it led to.
    // Without a time the edit is left alone and the dialog is just confirmed.
    const auto find = [&](std::optional<qint64> time) {
        answers.answerDialog([time](QDialog& dialog) {
            if (time)
                emit dialog.findChild<TimeEdit*>()->timeChanged(*time);
            return dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
        });
        view->showFindDialog();
        EXPECT_TRUE(answers.allAnswered());
        return story.selectionModel()->currentIndex();
    };
    // 2500 falls in the third page, which runs from 2000 to 3000.
    EXPECT_EQ(find(2500), 2);
    EXPECT_EQ(find(std::nullopt), 0);
}

TEST_F(MenusAndToolBar, TheVideoCompressLimitTakesOnlyItsRange)
{
    QAction* action = entry(menu("Setting(&S)"), "Video compress");
    ASSERT_NE(action, nullptr);
    // A known starting value, different from each value typed, so that a refused one shows as 512
    // unchanged.
    UserSettings::instance()->videoCompressLimit = 512;
    const QStringList typed{"399", "1025", "x", "400"};
    QStringList stored;
    int round = 0;
    QTimer driver;
    // The trigger below blocks in the modal dialog, so a timer that fires inside the dialog's
    // event loop does the typing, one value at each tick.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Skips the ticks before the dialog is up and those after the last value.
        if (!dialog || round >= typed.size())
            return;
        auto* edit = dialog->findChild<QLineEdit*>();
        edit->setText(typed[round++]);
        // The button is found by its text, in the source wording or in the translation when one is
        // loaded.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK")
                || button->text() == QCoreApplication::translate("EditorMenuBar", "OK"))
                button->click();
        // Read right after the click, so entry i of stored is the limit in force after value i was
        // tried.
        stored << QString::number(UserSettings::instance()->videoCompressLimit);
    });
    driver.start(10);
    action->trigger();
    EXPECT_EQ(round, 4); // The dialog stayed open until the value in range.
    // 399 and 1025 are out of range and "x" is no number, so the limit stays at 512; 400 is
    // accepted and closes the dialog.
    EXPECT_EQ(stored, (QStringList{"512", "512", "512", "400"}));
}

TEST_F(MenusAndToolBar, AGreyedDownloadSaysWhetherTheStoryHasClipsYetToBePackaged)
{
    test_support::newWideCourseware(*view);
    goOnline();
    Story* story = courseware().selectionModel()->currentStoryToEdit();
    ASSERT_NE(story, nullptr);
    const QString file = QStringLiteral("File(&F)");
    // Looks the entry up again at each call, which refreshes the menu, so that state and tooltip
    // follow the clips added in between.
    const auto download = [&] { return entry(menu(file), "Download Primary Medias"); };
    EXPECT_FALSE(download()->isEnabled());
    // A story without clips gets another reason than one whose clips are not packaged, as the
    // second only needs packaging.
    EXPECT_EQ(download()->toolTip(), EditorMenuBar::tr("This story has no narration or video."));

    // Clips that packaging has not yet made files of on the platform leave nothing there to download, whether they
    // are a page's or the story's.
    ztc::MediaResource clip;
    clip.type = ztc::MediaType::Audio;
    const QString notYet = EditorMenuBar::tr("The narration and video have not been packaged for download yet.");
    const SharedPage page = story->pageAt(0).page;
    ASSERT_TRUE(page);
    // The clip has no genRes yet, the name under which its packaged file would be found. First it
    // is only the page's, then below also the story's, and neither makes a download.
    page->primaryMedia()->add(clip);
    EXPECT_FALSE(download()->isEnabled());
    EXPECT_EQ(download()->toolTip(), notYet);
    story->model()->GetPrimaryMedias().Add(clip);
    EXPECT_FALSE(download()->isEnabled());
    EXPECT_EQ(download()->toolTip(), notYet);

    clip.genRes = "narration";
    story->model()->GetPrimaryMedias().Add(clip);
    // One clip with a file is enough, although the story still holds the one without.
    EXPECT_TRUE(download()->isEnabled());
}

TEST_F(MenusAndToolBar, ADownloadOfTheNarrationSaysWhereItPutTheFiles)
{
    test_support::newWideCourseware(*view);
    goOnline();
    ztc::MediaResource clip;
    clip.type = ztc::MediaType::Audio;
    clip.genRes = "narration";
    courseware().selectionModel()->currentStoryToEdit()->model()->GetPrimaryMedias().Add(clip);
    test_support::LoopbackServer files;
    // Answers every path with the same bytes; the test looks at where the file ends up and not at
    // which address was asked for.
    files->Get("/(.*)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("sound", "audio/mpeg");
    });
    files.start();
    // Set after the server has started, as the address comes from it.
    GlobalSettings::instance()->currentUrls().resourceUrl = QString::fromStdString(files.url("/"));
    Transport transport;

    const QString folder = QString::fromStdString((test_support::scratchDir() / "narration").string());
    ASSERT_TRUE(QDir().mkpath(folder));
    // Different from the folder chosen below, so that the starting folder and the remembered one
    // can be told apart.
    UserSettings::instance()->previousDir = QDir::tempPath();
    test_support::ModalAnswers answers;
    QString startedIn;
    answers.answerDialog(
        [&](QDialog& dialog) {
            auto& chooser = static_cast<QFileDialog&>(dialog);
            startedIn = chooser.directory().absolutePath();
            test_support::choosePath(chooser, folder);
            dialog.accept();
            // The cast gives the lambda the return type QPushButton*; a bare nullptr would make it
            // std::nullptr_t.
            return static_cast<QPushButton*>(nullptr);
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    entry(menu("File(&F)"), "Download Primary Medias")->trigger();
    EXPECT_TRUE(answers.allAnswered());
    // The download goes on after the chooser has closed, so the file is waited for. Its name is
    // the clip's genRes with the suffix for audio.
    ASSERT_TRUE(test_support::spinUntil([&] { return QFile::exists(folder + "/narration.mp3"); }));

    // The chooser starts where the teacher chose last, and remembers this choice.
    EXPECT_EQ(startedIn, QDir::tempPath());
    EXPECT_EQ(UserSettings::instance()->previousDir, folder);
    QStringList toasts;
    EXPECT_TRUE(test_support::spinUntil([&] {
        // Emptied at each poll, so that a toast seen in several rounds is still listed once.
        toasts.clear();
        for (const ztcb::ToastLabel* toast : view->findChildren<ztcb::ToastLabel*>())
            toasts << toast->text();
        return !toasts.isEmpty();
    }));
    EXPECT_EQ(toasts, QStringList{EditorMenuBar::tr("Primary medias downloaded to %1.").arg(folder)});
}

// Export as Video offers the lesson's name as the video's, in the folder chosen last, and a name typed without a
// suffix becomes an MP4 file's.
TEST_F(MenusAndToolBar, ExportAsVideoOffersTheLessonsNameForTheVideo)
{
    // The deployment lists the users who may export, and editorUser below is set to the one
    // listed; otherwise the entry would be greyed. The scoped object has to live as long as the
    // test.
    const ztcb::ScopedDeployment exporters(ztcb::Deployment::fromJson(R"({"videoExporters": [5]})"));
    test_support::newWideCourseware(*view);
    UserSettings& settings = *UserSettings::instance();
    settings.editorUser = QStringLiteral("5");
    settings.previousDir = QDir::tempPath();
    const struct
    {
        QString lesson;
        // Empty where no name can be offered: "Rain / snow" contains a slash, which a file name
        // cannot hold.
        QString offered;
    } cases[] = {{QStringLiteral("The water cycle"), QStringLiteral("The water cycle.mp4")},
                 {QStringLiteral("Rain / snow"), QString()}};
    for (const auto& [lesson, offered] : cases) {
        SCOPED_TRACE(lesson.toStdString());
        courseware().setName(lesson);
        test_support::ModalAnswers answers;
        QString startedIn;
        QStringList named;
        QStringList typed;
        answers.answerDialog(
            [&](QDialog& dialog) {
                auto& chooser = static_cast<QFileDialog&>(dialog);
                startedIn = chooser.directory().absolutePath();
                // Read before anything is typed, so it is what the dialog itself proposed.
                named = chooser.selectedFiles();
                test_support::choosePath(chooser, QStringLiteral("clip"));
                typed = chooser.selectedFiles();
                // Rejected once the names are noted, so that no video is exported.
                dialog.reject();
                return static_cast<QPushButton*>(nullptr);
            },
            [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
        QAction* exportVideo = entry(menu("File(&F)"), "Export Video");
        ASSERT_TRUE(exportVideo && exportVideo->isEnabled()) << exportVideo->toolTip().toStdString();
        exportVideo->trigger();
        ASSERT_TRUE(test_support::spinUntil([&] { return answers.allAnswered(); }));
        EXPECT_EQ(startedIn, QDir::tempPath());
        // Without a plain file name of the lesson's, the dialog offers its folder alone.
        const QString expected = offered.isEmpty() ? QDir::tempPath() : QDir(QDir::tempPath()).filePath(offered);
        EXPECT_EQ(named, QStringList{expected});
        // The typed "clip" has no suffix, and the chooser adds mp4 to it.
        EXPECT_EQ(typed, QStringList{QDir(QDir::tempPath()).filePath(QStringLiteral("clip.mp4"))});
    }
}

TEST(PlayerStartUrl, EveryValueArrivesAsItWas)
{
    UserSettings& settings = *UserSettings::instance();
    // The values hold the characters that would break a query if left as they are: "=" and "&"
    // divide items, "#" would end the query, and "%1" looks like an escape or a placeholder of
    // QString::arg.
    settings.tenantId = QStringLiteral("t=1&x");
    settings.setUserSign(QStringLiteral("id"), QStringLiteral("s#1"));
    settings.editorUserName = QStringLiteral("Ann & Bo #%1");
    settings.editorUser.clear();
    const QUrl url(player_start_url::forCourseware(QStringLiteral("id")));
    EXPECT_EQ(url.scheme(), QStringLiteral("playerapp"));
    EXPECT_EQ(url.host(), QStringLiteral("activate"));
    // Split as the player splits: at "&", each item at its first "=", then decoded.
    QHash<QString, QString> values;
    // Taken fully encoded, so that an "&" within a value is still %26 when the query is split;
    // decoded first, "t=1&x" would fall into two items.
    for (const QString& item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const int equals = item.indexOf(QLatin1Char('='));
        values.insert(item.left(equals), QUrl::fromPercentEncoding(item.mid(equals + 1).toLatin1()));
    }
    // The exact count shows that no value spilled over into an item of its own.
    EXPECT_EQ(values.size(), 6);
    EXPECT_EQ(values.value("coursewareID"), QStringLiteral("id"));
    EXPECT_EQ(values.value("tenantId"), QStringLiteral("t=1&x"));
    EXPECT_EQ(values.value("userSign"), QStringLiteral("s#1"));
    EXPECT_EQ(values.value("env"), QStringLiteral("0"));
    EXPECT_EQ(values.value("userName"), QStringLiteral("Ann & Bo #%1"));
    // The editor user was cleared above: the key is still sent, with an empty value, which value()
    // alone could not tell from a missing key.
    EXPECT_TRUE(values.contains("userId"));
    EXPECT_TRUE(values.value("userId").isEmpty());
}

} // namespace
