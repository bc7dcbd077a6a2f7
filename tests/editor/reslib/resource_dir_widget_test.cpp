/*
 * Drives ResourceDirWidget through keys, clicks and direct calls, and compares its tree with the
 * ResourceDir model below root(). The fixture shows the widget over an empty root. Tests that add
 * folders straight to the model set the widget's folder to null and back, so that the tree is
 * built again. Names go through an inline LineEdit found by its object name "name_edit", and the
 * tests keep the tree's selection apart from its current item, because the two can differ and the
 * keys follow the selection.
 */
#include "base/widgets/toast_label.h"
#include "editor/reslib/resource_dir_widget.h"
#include "editor/widgets/text/line_edit.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/reslib/reslib_fixture.h"
#include "tests/support/qt/event_loop.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace reslib_test;
using test_support::drainEvents;

namespace {

// Keeps the order of the model, so comparing the list checks positions as well as names.
QStringList namesBelow(const ztc::ResourceDir& dir)
{
    QStringList names;
    for (const ztc::ResourceDir* sub : dir.GetSubs())
        names << QString::fromStdString(sub->GetName());
    return names;
}

class ResourceDirWidgetTest : public LibraryTest
{
protected:
    ResourceDirWidgetTest()
    {
        widget.resize(240, 400);
        widget.show();
        widget.setDir(&root());
    }

    /// Types into the open name editor and finishes it; the editor goes in every case.
    void typeName(const QString& text)
    {
        // Looked up at each call, because the editor exists just while a name is being typed.
        auto* edit = widget.tree()->findChild<LineEdit*>("name_edit");
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        emit edit->editingFinished();
        // The editor may go through a queued event, so the queue is emptied before the check that
        // it is gone.
        drainEvents();
        EXPECT_EQ(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the widget itself and not to the focus, so these tests need no active window.
        QTest::keyClick(&widget, Qt::Key(key), modifiers);
        drainEvents();
    }
    ztc::ResourceDir* selectedDir() const
    {
        // Reads the selection and not currentItem(), which may point to another folder after a new
        // one is made. Null when nothing is selected.
        const QList<QTreeWidgetItem*> selected = widget.tree()->selectedItems();
        return selected.isEmpty() ? nullptr : widget.dirOf(selected.first());
    }

    // Built after the base's library, which it points to, and destroyed before it.
    ResourceDirWidget widget{&library};
};

TEST_F(ResourceDirWidgetTest, NewFoldersTakeTheFirstFreeNameAndBecomeCurrent)
{
    QSignalSpy current(&widget, &ResourceDirWidget::currentDirChanged);
    // New goes beside the folder it just made: the new one is selected, the current item stays.
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_N, Qt::ControlModifier);
        typeName({}); // an empty name keeps the one given
    }
    EXPECT_EQ(namesBelow(root()), QStringList({"Folder", "Folder1", "Folder2"}));
    // One announcement for each folder made; finishing the name adds none.
    ASSERT_EQ(current.count(), 3);
    EXPECT_EQ(current.last().first().value<ztc::ResourceDir*>(), root().GetSubAt(2));
    EXPECT_TRUE(library.modified);
    EXPECT_FALSE(widget.tree()->rootIsDecorated()) << "folders without children need no expand marks";

    // Deleting Folder1 frees its name. The next new folder takes it again but goes to the end, not
    // into the old place.
    widget.setCurrentDir(root().GetSubAt(1));
    widget.del();
    widget.create();
    typeName({});
    EXPECT_EQ(namesBelow(root()), QStringList({"Folder", "Folder2", "Folder1"}));
}

TEST_F(ResourceDirWidgetTest, DeleteRightAfterNewRemovesTheNewFolderAloneAndKeysNeedASelection)
{
    widget.create();
    typeName("Animals");
    ztc::ResourceDir* animals = root().GetSub("Animals");
    ASSERT_NE(animals, nullptr);
    // A folder made inside the current one is the selected one, so Delete takes it and not its parent.
    widget.tree()->setCurrentItem(widget.itemOf(animals));
    press(Qt::Key_N, Qt::ControlModifier);
    typeName("Cats");
    // Making the sub-folder opened its parent, as the new row would otherwise be hidden.
    EXPECT_TRUE(animals->IsExpanded());
    EXPECT_TRUE(widget.tree()->rootIsDecorated());
    ASSERT_NE(selectedDir(), nullptr);
    EXPECT_EQ(selectedDir()->GetName(), "Cats");
    press(Qt::Key_Delete);
    EXPECT_EQ(namesBelow(root()), QStringList({"Animals"}));
    EXPECT_EQ(animals->GetSubCount(), 0);
    EXPECT_FALSE(widget.tree()->rootIsDecorated());

    // Without a selection Delete, F2 and Ctrl+I do nothing, even with a current item left over.
    QSignalSpy imports(&widget, &ResourceDirWidget::importRequested);
    // setCurrentItem also selects the row. Clearing the selection afterwards leaves a current item
    // with nothing selected, the state that the keys must not act on.
    widget.tree()->setCurrentItem(widget.tree()->topLevelItem(0));
    widget.tree()->clearSelection();
    press(Qt::Key_Delete);
    press(Qt::Key_F2);
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(namesBelow(root()), QStringList({"Animals"}));
    EXPECT_EQ(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr);
    EXPECT_EQ(imports.count(), 0);

    // With a folder selected the same key asks for one import and passes that folder along.
    widget.setCurrentDir(animals);
    press(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(imports.count(), 1);
    EXPECT_EQ(imports.first().first().value<ztc::ResourceDir*>(), animals);
}

TEST_F(ResourceDirWidgetTest, KeysTypedWhereTheFocusIsNameOneNewFolderAfterAnother)
{
    widget.activateWindow();
    // Without an active window QApplication::focusWidget() is null and the keys have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    widget.tree()->setFocus();
    // As a user types: each key goes to the widget with the focus, the name editor while it is open, where the
    // typed name replaces the one given.
    const auto type = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Asked anew for each key, because the focus moves between the tree and the name editor. A
        // failed assertion leaves just this lambda, not the test.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget takes the keys";
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        drainEvents();
    };
    for (const char* name : {"Sea", "Sky", "Sun"}) {
        type(Qt::Key_N, Qt::ControlModifier);
        ASSERT_NE(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr);
        // Goes to the editor that Ctrl+N opened. The result "Sea" and not "FolderSea" shows that
        // the given name was selected.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(name));
        // Return closes the editor and gives the focus back to the tree, which the next Ctrl+N
        // relies on.
        type(Qt::Key_Return);
        EXPECT_EQ(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr);
    }
    EXPECT_EQ(namesBelow(root()), QStringList({"Sea", "Sky", "Sun"}));
    EXPECT_TRUE(widget.tree()->hasFocus());
    type(Qt::Key_F2);
    EXPECT_NE(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr) << "F2 renames the folder just named";
}

TEST_F(ResourceDirWidgetTest, RenamesRefuseBackslashesAndSiblingsNamesAndMarkTheLibraryChanged)
{
    root().AddSub("Pictures");
    root().AddSub("Sounds");
    // The two folders were added behind the widget's back; null and then the root makes it build
    // their rows.
    widget.setDir(nullptr);
    widget.setDir(&root());
    widget.setCurrentDir(root().GetSub("Sounds"));
    // Cleared so that the checks below see the effect of renaming alone.
    library.modified = false;

    // Refused names bring a toast. Blank input and the folder's own name end quietly: "   " is
    // empty once trimmed, and "Sounds" does not clash with itself. In all four cases the name
    // stays and the library counts as unchanged.
    const struct
    {
        QString typed;
        QString toast; // empty: none
        std::string kept;
    } cases[] = {
        {"Back\\slash", "A folder name cannot contain a backslash.", "Sounds"},
        {"Pictures", "Another folder here already has this name.", "Sounds"},
        {"   ", "", "Sounds"},
        {"Sounds", "", "Sounds"},
    };
    for (const auto& c : cases) {
        widget.rename();
        typeName(c.typed);
        const QStringList shown = toasts(*widget.tree());
        if (c.toast.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << c.typed.toStdString();
        else
            EXPECT_TRUE(shown.contains(c.toast)) << c.typed.toStdString();
        // Index 1 is Sounds, added after Pictures.
        EXPECT_EQ(root().GetSubAt(1)->GetName(), c.kept);
        EXPECT_FALSE(library.modified) << c.typed.toStdString();
        // A toast left over would show up in the next case, where none may be expected.
        qDeleteAll(widget.tree()->findChildren<ztcb::ToastLabel*>());
    }

    widget.rename();
    auto* edit = widget.tree()->findChild<LineEdit*>("name_edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 50);
    typeName("  Music  ");
    // The blanks around the name are cut: "  Music  " is stored as "Music", in the model and in
    // the row.
    EXPECT_EQ(root().GetSubAt(1)->GetName(), "Music");
    EXPECT_EQ(widget.tree()->topLevelItem(1)->text(0), "Music");
    EXPECT_TRUE(library.modified) << "a rename alone must reach the platform";
}

TEST_F(ResourceDirWidgetTest, ClicksOnEmptySpaceAnnounceTheRootAndUpdateDirPlacesImportedFolders)
{
    ztc::ResourceDir* target = root().AddSub("Target");
    root().AddSub("Other");
    widget.setDir(nullptr);
    widget.setDir(&root());
    widget.setCurrentDir(target);

    QSignalSpy current(&widget, &ResourceDirWidget::currentDirChanged);
    // The widget is 400 high and holds two rows, so this point lies well below them.
    QTest::mouseClick(widget.tree()->viewport(), Qt::LeftButton, {}, QPoint(100, 380));
    // The first announcement is the one that counts; more may follow.
    ASSERT_GE(current.count(), 1);
    EXPECT_EQ(current.first().first().value<ztc::ResourceDir*>(), &root());
    EXPECT_TRUE(widget.tree()->selectedItems().isEmpty());

    // Two levels are added to the model alone, as an import does. updateDir must create the rows
    // for both and leave the other top-level folders in place.
    target->AddSub("Imported")->AddSub("Deeper");
    widget.updateDir(target);
    QTreeWidgetItem* targetItem = widget.itemOf(target);
    ASSERT_NE(targetItem, nullptr);
    ASSERT_EQ(targetItem->childCount(), 1);
    EXPECT_EQ(targetItem->child(0)->text(0), "Imported");
    EXPECT_EQ(targetItem->child(0)->child(0)->text(0), "Deeper");
    EXPECT_EQ(widget.tree()->topLevelItemCount(), 2);

    // Replacing the root announces that nothing is current before the tree empties.
    current.clear();
    widget.setDir(nullptr);
    ASSERT_EQ(current.count(), 1);
    // The announcement carries null, so a listener can let go of its folder.
    EXPECT_EQ(current.first().first().value<ztc::ResourceDir*>(), nullptr);
    EXPECT_EQ(widget.tree()->topLevelItemCount(), 0);
}

TEST_F(ResourceDirWidgetTest, WithoutTheRightNoKeyChangesAnything)
{
    root().AddSub("Kept");
    widget.setDir(nullptr);
    widget.setDir(&root());
    widget.setCurrentDir(root().GetSubAt(0));
    // Withdrawn after a folder is selected, so a missing selection cannot be the reason that the
    // keys do nothing.
    setEditorRight(false);
    QSignalSpy imports(&widget, &ResourceDirWidget::importRequested);
    for (int key : {int(Qt::Key_Delete), int(Qt::Key_F2)})
        press(key);
    press(Qt::Key_N, Qt::ControlModifier);
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(namesBelow(root()), QStringList({"Kept"}));
    EXPECT_EQ(widget.tree()->findChild<LineEdit*>("name_edit"), nullptr);
    EXPECT_EQ(imports.count(), 0);
    EXPECT_FALSE(library.modified);
}

} // namespace

// Checks that focus alone never gives the tree a current item, whatever the reason for the focus,
// and that the next new folder therefore lands at the top level.
TEST_F(ResourceDirWidgetTest, TheFocusComingToTheTreeChoosesNoFolderForNew)
{
    // The window becomes active once its folders are shown, as the dialog's does after its pull; the tree takes
    // the focus then, and no folder that the teacher did not choose may become the parent of a new one.
    root().AddSub("Pictures");
    widget.setDir(nullptr);
    widget.setDir(&root());
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        // Without losing the focus first, a second setFocus would bring no focus event.
        widget.tree()->clearFocus();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
        widget.tree()->setFocus(reason);
        drainEvents();
        EXPECT_EQ(widget.tree()->currentItem(), nullptr) << "focus reason " << reason;
    }
    press(Qt::Key_N, Qt::ControlModifier);
    typeName({});
    // Beside Pictures and not inside it, as nothing was chosen.
    EXPECT_EQ(namesBelow(root()), QStringList({"Pictures", "Folder"}));
    EXPECT_EQ(root().GetSub("Pictures")->GetSubCount(), 0);
}
