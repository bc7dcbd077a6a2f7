/*
 * Drives the widgets of the library dialog one at a time, without a platform: the folder tree, the
 * list of composite effects, the tree of one effect's nodes, and the editor with its preview. The
 * fixture owns one EffectLibrary, and the widgets change that same library, so a test acts through
 * clicks, keys or methods and then checks both the rows shown and the model. Names are typed into
 * an editor called "name_edit", which stays open while a name is refused. Menus and file dialogs
 * are answered by a timer or handler set up before they open.
 */
#include "base/deployment.h"
#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/canvas/grips/transform_grip.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/composite_effect_edit.h"
#include "editor/effects/library_dialog/composite_effect_list_widget.h"
#include "editor/effects/library_dialog/composite_effect_preview_widget.h"
#include "editor/effects/library_dialog/composite_effect_tree_widget.h"
#include "editor/effects/library_dialog/effect_dir_widget.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/item_types.h"
#include "editor/items/scene/layer_item.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "media/media_engine.h"
#include "model/effects/composite_effect.h"
#include "model/effects/effect.h"
#include "model/effects/effect_node.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"
#include "model/properties/property_text.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Type = ztc::EffectActionType;

// Lists the first column of the top-level rows in the order shown, which may differ from the order
// in the model.
QStringList topLevelTexts(QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

/// Types a name into the open name editor of `host` and finishes it.
void typeName(QWidget& host, const QString& text)
{
    // Searches the children at every depth, so a host can be the tree itself or the viewport its
    // editor sits on.
    auto* edit = host.findChild<LineEdit*>("name_edit");
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    emit edit->editingFinished();
    test_support::drainEvents();
}

// Drains events first, so that a closed editor still waiting for its deletion does not count as
// open.
bool nameEditorOpen(QWidget& host)
{
    test_support::drainEvents();
    return host.findChild<LineEdit*>("name_edit") != nullptr;
}

/// Whether a name editor was still open on `host`; one that was is finished with `text`.
bool finishedLeftOverEditor(QWidget& host, const QString& text)
{
    if (!nameEditorOpen(host))
        return false;
    typeName(host, text);
    return true;
}

/// The entries of the context menu that `open` shows, each "(off)" when disabled and "-" for a separator, with their
/// shortcuts where shown; the menu is kept as a picture under `name` and closed.
QStringList menuEntries(const std::function<void()>& open, const QString& name)
{
    // Opening the menu may not return until it is closed, so the timer reads and closes it from
    // within the menu's own event loop. That is why the timer starts before open() is called.
    QStringList entries;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Waits until the menu is really on screen, and reads it once even if the timer fires
        // again before it has closed.
        if (!menu || !entries.isEmpty() || !menu->isVisible())
            return;
        for (QAction* action : menu->actions()) {
            QString entry = action->isSeparator() ? "-" : action->text();
            // A shortcut follows the text and the state comes last, as in "Delete Del (off)".
            if (!action->shortcut().isEmpty())
                entry += " " + action->shortcut().toString();
            entries << entry + (action->isEnabled() ? "" : " (off)");
        }
        test_support::grab(*menu, name);
        menu->close();
    });
    poll.start(5);
    open();
    // Also waits for the menu to be gone, so that the next one opened is not mistaken for it. A
    // menu without entries would run into the timeout.
    EXPECT_TRUE(test_support::spinUntil([&] { return !entries.isEmpty() && !QApplication::activePopupWidget(); }));
    return entries;
}

class LibraryWidgetsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    LibraryWidgetsTest() { resetSettings(); }

    /// Signs in a user who may edit the shared libraries; the deployment that grants it is the caller's to install.
    static ztcb::Deployment signInAsLibraryEditor()
    {
        constexpr int kEditor = 4242;
        UserSettings::instance()->editorUser = QString::number(kEditor);
        // Changes a copy and hands it back. The user has the right only while the test holds a
        // ScopedDeployment made from it, and the editors listed before are replaced, not extended.
        ztcb::Deployment withEditor = ztcb::Deployment::current();
        withEditor.libraryEditors = {kEditor};
        return withEditor;
    }

    ztc::EffectDir& root() { return library.value()->GetDir(); }
    // The folder takes ownership; the reference stays good as long as the folder keeps the effect.
    ztc::CompositeEffect& addComposite(ztc::EffectDir& dir, const std::string& name)
    {
        auto composite = std::make_unique<ztc::CompositeEffect>(ztc::Effect::GenNewId());
        composite->name = name;
        return *dir.AddEffect(std::move(composite));
    }

    /// Shows the editor of a composite effect of one fade with that effect chosen; the sample, or null.
    const Element* showFadeChosen(CompositeEffectEdit& edit)
    {
        // Also adds "Entrance" to the library. The window is active before the effect is set, and
        // choosing the first row is what puts a copy of the fade on the sample.
        ztc::CompositeEffect& composite = addFadeIns("Entrance", {"Fade"});
        edit.resize(900, 500);
        EXPECT_TRUE(test_support::showAndActivate(edit));
        edit.setEffect(&composite);
        edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
        return edit.sampleElement();
    }

    /// A composite effect at the top of the library that fades in one node after another, half a second each.
    ztc::CompositeEffect& addFadeIns(const std::string& name, std::initializer_list<const char*> effects)
    {
        ztc::CompositeEffect& composite = addComposite(root(), name);
        for (const char* effectName : effects) {
            auto effect = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
            effect->name = effectName;
            effect->effectValue = Type::FadeIn;
            effect->duration = 500;
            // Each effect gets its own node at the end of the root, so the node's index is the
            // effect's place in the list passed in.
            composite.NewNode(std::move(effect));
        }
        return composite;
    }

    // Built before a test's widgets and destroyed after them. Widgets that take no library in
    // their constructor still mark this one as modified.
    EffectLibrary library;
};

TEST_F(LibraryWidgetsTest, TheTreeNamesNodesAndEffectsAndKeepsNamesApart)
{
    ztc::CompositeEffect& composite = addComposite(root(), "Bounce");
    // With "Group" and "Group1" taken, a new group tries those two names first and settles on
    // "Group2".
    ztc::EffectNode* group = composite.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Group"));
    composite.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Group1"));
    CompositeEffectTreeWidget tree;
    tree.resize(240, 300);
    tree.show();
    tree.setEffect(&composite);
    ASSERT_EQ(tree.topLevelItemCount(), 2);

    // New on empty space: the third try.
    tree.setCurrentItem(nullptr);
    tree.createNode();
    EXPECT_EQ(topLevelTexts(tree), QStringList({"Group", "Group1", "Group2"}));
    EXPECT_TRUE(nameEditorOpen(tree));
    // A backslash is refused in a group's name, and so is a sibling's name below; the editor stays
    // open both times. Spaces around a good name are cut off, so "  Jump  " is stored as "Jump".
    typeName(tree, "Bad\\name");
    EXPECT_TRUE(nameEditorOpen(tree));
    typeName(tree, "Group1");
    EXPECT_TRUE(nameEditorOpen(tree));
    typeName(tree, "  Jump  ");
    EXPECT_FALSE(nameEditorOpen(tree));
    EXPECT_EQ(composite.GetRoot().GetChildAt(2)->GetName(), "Jump");
    EXPECT_TRUE(library.modified);

    // Effects under a group are named apart from its direct children only, and show the effect's name.
    QTreeWidgetItem* groupItem = tree.topLevelItem(0);
    auto deeper = std::make_unique<ztc::EffectNode>("Inner");
    auto effect = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
    effect->name = "Effect";
    deeper->AddChild(std::make_unique<ztc::EffectNode>(std::move(effect)));
    group->AddChild(std::move(deeper));
    // The nodes were added behind the tree's back. Setting null first makes it build its rows
    // again for the same effect, and the old row pointers are not used after that.
    tree.setEffect(nullptr);
    tree.setEffect(&composite);
    groupItem = tree.topLevelItem(0);
    QList<ztc::Effect*> announced;
    QObject::connect(&tree, &CompositeEffectTreeWidget::currentEffectChanged,
                     [&announced](ztc::Effect* e) { announced.append(e); });
    tree.setCurrentItem(groupItem);
    tree.addEffect(Type::FadeIn);
    // The effect just added is current now, so the group is chosen again to add the next one
    // beside it.
    tree.setCurrentItem(groupItem);
    tree.addEffect(Type::Spark);
    ASSERT_EQ(group->GetChildCount(), 3);
    // The "Effect" inside "Inner" is no direct child of the group, so the first new one may use
    // the same name. The second meets a sibling called that and becomes "Effect1".
    EXPECT_EQ(group->GetChildAt(1)->GetEffect()->name, "Effect");
    EXPECT_EQ(group->GetChildAt(2)->GetEffect()->name, "Effect1");
    EXPECT_EQ(tree.currentItem()->text(0), "Effect1");
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last(), group->GetChildAt(2)->GetEffect());

    // An effect may have a backslash in its name, but not a sibling's name.
    tree.renameEffect();
    typeName(tree, "Effect");
    EXPECT_TRUE(nameEditorOpen(tree));
    typeName(tree, "A\\B");
    EXPECT_EQ(group->GetChildAt(2)->GetEffect()->name, "A\\B");

    // Deleting the current effect announces what becomes current before the effect goes.
    announced.clear();
    // Child 2 is current and goes, so child 1 takes its place. The last announcement must name
    // that effect, so that a listener is not left with the deleted one.
    tree.delEffect();
    EXPECT_EQ(group->GetChildCount(), 2);
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_NE(announced.last(), nullptr);
    EXPECT_EQ(announced.last(), group->GetChildAt(1)->GetEffect());
    test_support::grab(tree, "composite-effect-tree");
}

TEST_F(LibraryWidgetsTest, AGroupShowsItCanOpenOnceItHoldsAnEffect)
{
    ztc::CompositeEffect& composite = addComposite(root(), "Bounce");
    composite.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Group"));
    CompositeEffectTreeWidget tree;
    tree.setEffect(&composite);
    // The arrows in front of rows depend on content: an empty group needs none, the first effect
    // brings them, and deleting it takes them away.
    EXPECT_FALSE(tree.rootIsDecorated());
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.addEffect(Type::FadeIn);
    EXPECT_TRUE(tree.rootIsDecorated());
    // No row has to be chosen first, since the effect just added is already the current one.
    tree.delEffect();
    EXPECT_FALSE(tree.rootIsDecorated());
}

TEST_F(LibraryWidgetsTest, TheGroupMenuAddsTheEffectChosenInItsChooser)
{
    ztc::CompositeEffect& composite = addComposite(root(), "Bounce");
    ztc::EffectNode* group = composite.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Group"));
    CompositeEffectTreeWidget tree;
    tree.resize(240, 300);
    ASSERT_TRUE(test_support::showAndActivate(tree));
    tree.setEffect(&composite);
    // The menu acts on the item under the pointer.
    const QPoint onGroup = tree.viewport()->mapToGlobal(tree.visualItemRect(tree.topLevelItem(0)).center());
    QCursor::setPos(onGroup);
    // Moving the pointer may take effect later than the call, and the menu would otherwise look
    // for an item at the old place.
    ASSERT_TRUE(test_support::spinUntil([&] { return QCursor::pos() == onGroup; }));

    QStringList entries;
    bool chose = false;
    QPointer<QMenu> top;
    QTimer poll;
    // Works in steps over several ticks: the first menu is read and its submenu opened, then the
    // submenu becomes the active popup and the effect in it is clicked.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || chose)
            return;
        // Looks at direct children only. A search at every depth would find the chooser from the
        // group's menu too, and the two steps could not be told apart.
        auto* chooser = menu->findChild<EffectTypeWidget*>("effect_type", Qt::FindDirectChildrenOnly);
        if (!chooser) {
            // The group's menu: its entries, then the chooser's submenu, opened again should the pointer close it.
            QMenu* add = menu->findChild<QMenu*>();
            if (!add)
                return;
            // Reads the entries once, then moves the pointer off the menu so that hovering does
            // not close the submenu.
            if (!top) {
                top = menu;
                for (QAction* action : menu->actions())
                    entries << (action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (off)"));
                QCursor::setPos(menu->geometry().bottomLeft() + QPoint(-40, 40));
            }
            if (!add->isVisible())
                add->popup(menu->mapToGlobal(menu->actionGeometry(add->menuAction()).topRight()));
            return;
        }
        if (!chooser->isVisible())
            return;
        test_support::grab(*top, "composite-effect-tree-menu");
        test_support::grab(*menu, "composite-effect-tree-menu-chooser");
        // Set before the click, because the timer may fire again while the click is handled.
        chose = true;
        // Styled as the pop-up of the Effect tab is.
        EffectTypeWidget popup;
        popup.show();
        EXPECT_EQ(chooser->item(Type::Spark)->height(), popup.item(Type::Spark)->height());
        QLabel* spark = chooser->item(Type::Spark);
        // The click goes to the chooser, which holds the labels, so the label's centre is
        // translated into the chooser's coordinates.
        QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, spark->mapTo(chooser, spark->rect().center()));
    });
    poll.start(5);
    // The position passed is empty, so the item can only come from where the pointer is.
    emit tree.customContextMenuRequested({});
    ASSERT_TRUE(test_support::spinUntil([&] { return chose && !QApplication::activePopupWidget(); }));
    // The pointer is on a group, so the commands for groups and Add Effect are on, while those
    // that need an effect are off.
    EXPECT_EQ(entries, QStringList({"New Group", "Rename Group", "Delete Group", "-", "Add Effect",
                                    "Rename Effect (off)", "Delete Effect (off)"}));
    ASSERT_EQ(group->GetChildCount(), 1);
    EXPECT_EQ(group->GetChildAt(0)->GetEffect()->effectValue, Type::Spark);
    EXPECT_EQ(tree.currentItem()->text(0), "Effect");
}

TEST_F(LibraryWidgetsTest, FoldersShowPublishedLastAndNewFoldersBecomeCurrent)
{
    const ztcb::ScopedDeployment deployment(signInAsLibraryEditor());
    library.addSubDir(&root(), "A");
    // A fresh library already has this folder, so no second one is made. In the model it stands
    // before "A" and "B"; in the tree it must come last.
    library.addSubDir(&root(), "__published__");
    library.addSubDir(&root(), "B");
    EffectDirWidget dirs(&library);
    dirs.resize(200, 300);
    dirs.show();
    dirs.setDir(&root());
    EXPECT_EQ(topLevelTexts(*dirs.tree()), QStringList({"A", "B", "Published"}));

    QList<ztc::EffectDir*> chosen;
    QObject::connect(&dirs, &EffectDirWidget::currentDirChanged, [&chosen](ztc::EffectDir* d) { chosen.append(d); });
    library.addSubDir(&root(), "Folder");
    // No current item means the top level. "Folder" is taken there, so the new one is called
    // "Folder1".
    dirs.tree()->setCurrentItem(nullptr);
    dirs.create();
    EXPECT_EQ(topLevelTexts(*dirs.tree()), QStringList({"A", "B", "Folder", "Folder1", "Published"}));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.last(), root().GetSub("Folder1"));
    // The new folder is the selected one, which the keys act on; the current item, where New makes a folder, stays.
    ASSERT_EQ(dirs.tree()->selectedItems().size(), 1);
    EXPECT_EQ(dirs.dirOf(dirs.tree()->selectedItems().first()), root().GetSub("Folder1"));
    EXPECT_EQ(dirs.tree()->currentItem(), nullptr);
    typeName(*dirs.tree(), "A");
    EXPECT_TRUE(nameEditorOpen(*dirs.tree()));
    typeName(*dirs.tree(), "C");
    EXPECT_TRUE(root().ContainsSub("C"));

    // A sub-folder of the folder clicked, then Delete: only the sub-folder goes.
    dirs.tree()->setCurrentItem(dirs.itemOf(root().GetSub("C")));
    // "C" is the current item, so the new folder is made inside it and then selected.
    dirs.create();
    typeName(*dirs.tree(), "Inner");
    ASSERT_NE(root().GetSub("C")->GetSub("Inner"), nullptr);
    // Deletes the selected folder "Inner", although "C" is still the current item. If the key
    // acted on the current item, "C" would go with all it holds.
    QTest::keyClick(&dirs, Qt::Key_Delete);
    EXPECT_TRUE(root().ContainsSub("C"));
    EXPECT_EQ(root().GetSub("C")->GetSubCount(), 0);
    // With the selected folder gone, the widget announces that none is chosen.
    EXPECT_EQ(chosen.last(), nullptr);

    // The Published folder takes no command.
    dirs.setCurrentDir(library.value()->GetPublishedDir());
    QTest::keyClick(&dirs, Qt::Key_Delete);
    EXPECT_NE(library.value()->GetPublishedDir(), nullptr);

    // A collapsed folder stays collapsed when the tree is built again.
    dirs.setCurrentDir(root().GetSub("C"));
    dirs.create();
    typeName(*dirs.tree(), "Deep");
    dirs.tree()->collapseItem(dirs.itemByName("C", nullptr));
    // Throws the rows away, so the collapsed state has to be remembered outside them to be there
    // after the next line.
    dirs.setDir(nullptr);
    dirs.setDir(&root());
    EXPECT_FALSE(dirs.itemByName("C", nullptr)->isExpanded());
    test_support::grab(dirs, "effect-library-folders");
}

TEST_F(LibraryWidgetsTest, TheFolderKeysWorkWhileTheTreeHasTheFocus)
{
    const ztcb::ScopedDeployment deployment(signInAsLibraryEditor());
    library.addSubDir(&root(), "A");
    library.addSubDir(&root(), "B");
    EffectDirWidget dirs(&library);
    dirs.resize(200, 300);
    dirs.show();
    // Waits for the window to be on screen, as the tree must have the focus for its keys to work.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dirs));
    dirs.setDir(&root());
    dirs.setCurrentDir(root().GetSub("A"));
    dirs.tree()->setFocus();

    QTest::keyClick(dirs.tree(), Qt::Key_F2);
    EXPECT_TRUE(nameEditorOpen(*dirs.tree()));
    typeName(*dirs.tree(), "Renamed");
    EXPECT_TRUE(root().ContainsSub("Renamed"));
    dirs.setCurrentDir(root().GetSub("Renamed"));
    // Typing the name moved the focus to the editor, so the tree gets it back before the next key.
    dirs.tree()->setFocus();
    QTest::keyClick(dirs.tree(), Qt::Key_Delete);
    EXPECT_FALSE(root().ContainsSub("Renamed"));
    EXPECT_TRUE(root().ContainsSub("B"));
    dirs.tree()->setFocus();
    QTest::keySequence(dirs.tree(), QKeySequence::New);
    EXPECT_TRUE(nameEditorOpen(*dirs.tree()));
    typeName(*dirs.tree(), "C");

    // A click on empty space chooses no folder, so the keys then touch none: Delete removes nothing, New adds at the
    // top.
    dirs.setCurrentDir(root().GetSub("B"));
    QList<ztc::EffectDir*> chosen;
    QObject::connect(&dirs, &EffectDirWidget::currentDirChanged, [&chosen](ztc::EffectDir* d) { chosen.append(d); });
    // Ten pixels above the lower edge lies below the two rows, so no item is hit.
    QTest::mouseClick(dirs.tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      {20, dirs.tree()->viewport()->height() - 10});
    // Exactly one announcement, of no folder. The previous choice must be dropped and not kept for
    // the keys.
    EXPECT_EQ(chosen, QList<ztc::EffectDir*>({nullptr}));
    QTest::keyClick(dirs.tree(), Qt::Key_Delete);
    EXPECT_TRUE(root().ContainsSub("B"));
    QTest::keySequence(dirs.tree(), QKeySequence::New);
    typeName(*dirs.tree(), "Top");
    EXPECT_TRUE(root().ContainsSub("Top"));
    EXPECT_FALSE(root().GetSub("B")->ContainsSub("Top"));
}

TEST_F(LibraryWidgetsTest, TheFolderAndListMenusOfferWhatApplies)
{
    const ztcb::ScopedDeployment deployment(signInAsLibraryEditor());
    library.addSubDir(&root(), "Motion");
    addComposite(*root().GetSub("Motion"), "Bounce");
    EffectDirWidget dirs(&library);
    dirs.resize(200, 300);
    ASSERT_TRUE(test_support::showAndActivate(dirs));
    dirs.setDir(&root());
    // Sends the request as the host would, with the point in the host's coordinates, and moves the
    // pointer to the same spot, so that a menu can go by either.
    const auto openAt = [](QWidget& host, QWidget& viewport, const QPoint& point) {
        QCursor::setPos(viewport.mapToGlobal(point));
        EXPECT_TRUE(test_support::spinUntil([&] { return QCursor::pos() == viewport.mapToGlobal(point); }));
        emit host.customContextMenuRequested(host.mapFromGlobal(viewport.mapToGlobal(point)));
    };
    QTreeWidget& tree = *dirs.tree();
    const QPoint onFolder = tree.visualItemRect(tree.topLevelItem(0)).center();
    EXPECT_EQ(menuEntries([&] { openAt(dirs, *tree.viewport(), onFolder); }, "effect-library-folder-menu"),
              QStringList({"New Folder Ctrl+N", "Rename F2", "Delete Del"}));
    const QPoint below(20, tree.viewport()->height() - 10);
    // Below the rows only New Folder applies. The other two stay in the menu but are off.
    EXPECT_EQ(menuEntries([&] { openAt(dirs, *tree.viewport(), below); }, {}),
              QStringList({"New Folder Ctrl+N", "Rename F2 (off)", "Delete Del (off)"}));

    CompositeEffectListWidget list;
    list.resize(200, 300);
    ASSERT_TRUE(test_support::showAndActivate(list));
    list.setCurrentDir(root().GetSub("Motion"));
    QListWidget& rows = *list.list();
    const QPoint onRow = rows.visualItemRect(rows.item(0)).center();
    // On a row the commands for that effect are on and New Effect is off; on the empty space
    // further down it is the other way round.
    EXPECT_EQ(menuEntries([&] { openAt(rows, *rows.viewport(), onRow); }, "effect-library-list-menu"),
              QStringList({"New Effect (off)", "Rename", "Delete", "-", "Publish"}));
    EXPECT_EQ(menuEntries(
                  [&] {
                      openAt(rows, *rows.viewport(), {20, rows.viewport()->height() - 10});
                  },
                  {}),
              QStringList({"New Effect", "Rename (off)", "Delete (off)", "-", "Publish (off)"}));
}

TEST_F(LibraryWidgetsTest, ANameChosenFromAMenuIsTypedStraightIntoItsEditor)
{
    const ztcb::ScopedDeployment deployment(signInAsLibraryEditor());
    EffectDirWidget dirs(&library);
    dirs.resize(200, 300);
    ASSERT_TRUE(test_support::showAndActivate(dirs));
    dirs.setDir(&root());
    QTreeWidget& tree = *dirs.tree();
    const QPoint below(20, tree.viewport()->height() - 10);
    QCursor::setPos(tree.viewport()->mapToGlobal(below));
    ASSERT_TRUE(test_support::spinUntil([&] { return QCursor::pos() == tree.viewport()->mapToGlobal(below); }));
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || chosen || !menu->isVisible())
            return;
        // Set before the key is sent: the key closes the menu, and the timer must not start over
        // with another popup.
        chosen = true;
        // Pointed at and then chosen by the key.
        QTest::mouseMove(menu, menu->actionGeometry(menu->actions().first()).center());
        // Makes the first entry the active one, so that Return chooses it wherever the pointer
        // happens to be.
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(5);
    emit dirs.customContextMenuRequested(dirs.mapFromGlobal(QCursor::pos()));
    ASSERT_TRUE(test_support::spinUntil([&] { return chosen && !QApplication::activePopupWidget(); }));
    test_support::drainEvents();
    auto* edit = tree.findChild<LineEdit*>("name_edit");
    ASSERT_NE(edit, nullptr);
    // The closing menu must not take the focus back from the editor. The keys below go to whatever
    // has the focus, so they would miss the editor if it did.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(QApplication::focusWidget(), "Motion");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test_support::drainEvents();
    EXPECT_TRUE(root().ContainsSub("Motion"));
}

TEST_F(LibraryWidgetsTest, FoldersCannotBeChangedWithoutTheRight)
{
    // This id is not among the library editors, so the Delete key must leave the folder alone even
    // though it is the current one.
    UserSettings::instance()->editorUser = QStringLiteral("-1");
    library.addSubDir(&root(), "A");
    EffectDirWidget dirs(&library);
    dirs.setDir(&root());
    dirs.setCurrentDir(root().GetSub("A"));
    QTest::keyClick(&dirs, Qt::Key_Delete);
    EXPECT_TRUE(root().ContainsSub("A"));
}

TEST_F(LibraryWidgetsTest, TheListMakesDeletesAndPublishesCompositeEffects)
{
    library.addSubDir(&root(), "__published__");
    library.addSubDir(&root(), "Motion");
    ztc::EffectDir& motion = *root().GetSub("Motion");
    CompositeEffectListWidget list;
    QList<ztc::CompositeEffect*> shown;
    QObject::connect(&list, &CompositeEffectListWidget::currentEffectChanged,
                     [&shown](ztc::CompositeEffect* e) { shown.append(e); });
    list.setCurrentDir(&motion);
    // The names count up in the same way as folders do: "Effect", "Effect1", "Effect2". The row
    // made last is the one shown.
    for (int i = 0; i < 3; ++i)
        list.create();
    ASSERT_EQ(motion.GetEffectCount(), 3);
    EXPECT_EQ(motion.GetEffectAt(2)->name, "Effect2");
    EXPECT_EQ(shown.last(), motion.GetEffectAt(2));

    // An empty effect is not published.
    test_support::ModalAnswers answers;
    // Publishing an effect without nodes brings up one message box, which has to be answered for
    // publish to return.
    answers.answer(QMessageBox::Ok);
    list.publish();
    EXPECT_EQ(answers.titles(), QStringList({"Effect Library"}));
    ztc::EffectDir* published = library.value()->GetPublishedDir();
    EXPECT_EQ(published->GetEffectCount(), 0);
    motion.GetEffectAt(2)->NewNode(std::make_unique<ztc::Effect>(ztc::Effect::GenNewId()));
    // An effect with one node can be published, and doing so twice gives two entries, since
    // earlier copies are not replaced.
    list.publish();
    list.publish();
    EXPECT_EQ(published->GetEffectCount(), 2);

    // Deleting the last row shows the one before it; deleting the only row shows none.
    list.del();
    // Row 2 was deleted, so row 1 is the last one left and becomes current. The published copies
    // do not depend on the original, as the end of the test shows.
    EXPECT_EQ(motion.GetEffectCount(), 2);
    EXPECT_EQ(list.list()->currentRow(), 1);
    EXPECT_EQ(shown.last(), motion.GetEffectAt(1));
    // From the first row the next one moves up, so the second delete meets the only row left.
    // After it the list announces null.
    list.list()->setCurrentRow(0);
    list.del();
    list.del();
    EXPECT_EQ(motion.GetEffectCount(), 0);
    EXPECT_EQ(list.list()->count(), 0);
    EXPECT_EQ(shown.last(), nullptr);

    // The Published folder is read-only.
    list.setCurrentDir(published);
    list.create();
    EXPECT_EQ(published->GetEffectCount(), 2);
}

TEST_F(LibraryWidgetsTest, ANameEditorLeftOpenNeverRenamesWhatReplacedItsEntry)
{
    const ztcb::ScopedDeployment deployment(signInAsLibraryEditor());
    library.addSubDir(&root(), "Motion");
    library.addSubDir(&root(), "Sound");
    ztc::CompositeEffect& mine = addComposite(*root().GetSub("Motion"), "Mine");
    ztc::CompositeEffect& other = addComposite(*root().GetSub("Sound"), "Other");
    mine.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Group"));
    other.GetRoot().AddChild(std::make_unique<ztc::EffectNode>("Kept"));

    // The list shows another folder, as after a pull.
    CompositeEffectListWidget list;
    list.show();
    list.setCurrentDir(root().GetSub("Motion"));
    list.rename();
    ASSERT_TRUE(nameEditorOpen(*list.list()->viewport()));
    // The editor was opened for the entry "Mine", whose row now goes. If it stayed open, finishing
    // it would rename "Other", which stands in the same row.
    list.setCurrentDir(root().GetSub("Sound"));
    EXPECT_FALSE(finishedLeftOverEditor(*list.list()->viewport(), "Renamed"));
    EXPECT_EQ(other.name, "Other");

    // The tree shows another composite effect.
    CompositeEffectTreeWidget tree;
    tree.show();
    tree.setEffect(&mine);
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.renameNode();
    ASSERT_TRUE(nameEditorOpen(tree));
    // The same situation in the tree: "Kept" takes the row in which "Group" was being renamed.
    tree.setEffect(&other);
    EXPECT_FALSE(finishedLeftOverEditor(tree, "Renamed"));
    EXPECT_EQ(other.GetRoot().GetChildAt(0)->GetName(), "Kept");

    // The folder tree is built again; a widget that goes with an editor open goes quietly.
    auto dirs = std::make_unique<EffectDirWidget>(&library);
    dirs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dirs.get()));
    dirs->setDir(&root());
    dirs->setCurrentDir(root().GetSub("Motion"));
    dirs->rename();
    ASSERT_TRUE(nameEditorOpen(*dirs->tree()));
    // Building the rows anew has to close the editor as well, although the same folders come back.
    dirs->setDir(nullptr);
    dirs->setDir(&root());
    EXPECT_FALSE(nameEditorOpen(*dirs->tree()));
    dirs->setCurrentDir(root().GetSub("Sound"));
    dirs->rename();
    ASSERT_TRUE(nameEditorOpen(*dirs->tree()));
    // Destroyed while the editor is open. The end of the editor must not be taken for a finished
    // name, so both folders keep theirs.
    dirs.reset();
    EXPECT_TRUE(root().ContainsSub("Motion"));
    EXPECT_TRUE(root().ContainsSub("Sound"));
}

TEST_F(LibraryWidgetsTest, EditsOfTheChosenEffectGoBackIntoTheLibraryUnderItsName)
{
    ztc::CompositeEffect& composite = addFadeIns("Entrance", {"Fade", "Spin"});
    ztc::Effect* fade = composite.GetRoot().GetChildAt(0)->GetEffect();
    CompositeEffectEdit edit;
    edit.resize(900, 500);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setEffect(&composite);
    ASSERT_NE(edit.sampleElement(), nullptr);
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
    ASSERT_TRUE(edit.settingWidget()->isVisible());

    // The box counts seconds and the effect milliseconds, so 2.5 becomes 2500. The panel works on
    // a copy, and writing it back must leave the effect's own name as it was.
    edit.settingWidget()->findChild<QDoubleSpinBox*>("duration_spin")->setValue(2.5);
    EXPECT_EQ(fade->duration, 2500);
    EXPECT_EQ(fade->name, "Fade");
    EXPECT_TRUE(library.modified);
    test_support::grab(edit, "composite-effect-edit");

    // Chosen again, the effect shows what was written, from a fresh copy.
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(1));
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
    EXPECT_DOUBLE_EQ(edit.settingWidget()->findChild<QDoubleSpinBox*>("duration_spin")->value(), 2.5);
    fade->duration = 700; // as a pull would leave it
    // Leaves the effect and comes back, because the copy is made when an effect is chosen. The 700
    // set directly in the library reaches the panel only that way.
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(1));
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
    EXPECT_EQ(edit.previewCopy()->duration(), 700);
    // The sample keeps one copy at a time.
    EXPECT_EQ(edit.sampleElement()->model()->GetEffects().GetCount(), 1);

    // Without a composite effect there is nothing to work on, so the whole work area is hidden.
    edit.setEffect(nullptr);
    EXPECT_FALSE(edit.findChild<QFrame*>("work_area")->isVisible());
}

/// Counts the key presses that reach a widget, the modifier keys' own aside.
class KeyPressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // A sequence such as Ctrl+X may send the press of Ctrl as an event of its own, which
            // says nothing about the shortcut itself.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
                ++presses;
        }
        // Counts without consuming: the base class returns false, so the event still reaches the
        // widget.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(LibraryWidgetsTest, ThePreviewPageKeepsItsSampleAndTheEditorsUndoStackOutOfItsEdits)
{
    // Made before the editor, so that this stack is in place while the preview page is built and
    // not just during the key presses.
    undo_stack::Scoped undo;
    CompositeEffectEdit edit;
    const Element* sample = showFadeChosen(edit);
    ASSERT_NE(sample, nullptr);
    KeyPressCounter passedOn;
    // A key that the canvas does not accept travels up to its parents. A count above zero here
    // means that it left the preview and could act on something outside.
    edit.installEventFilter(&passedOn);
    PageGraphicsView* canvas = edit.preview()->pageEdit()->view();
    canvas->setFocus();

    // Cut, paste and the delete keys leave the sample on its page, and go no further.
    QTest::keyClick(canvas, Qt::Key_Delete);
    QTest::keyClick(canvas, Qt::Key_Backspace);
    QTest::keySequence(canvas, QKeySequence::Cut);
    QTest::keySequence(canvas, QKeySequence::Paste);
    test_support::drainEvents();
    // Compares the whole list, so a sample that was removed fails the test just as a second,
    // pasted element does.
    EXPECT_EQ(edit.previewPage()->layerAt(0)->elementManager()->elements().toList(), QList<const Element*>({sample}));
    EXPECT_EQ(passedOn.presses, 0);

    // What the canvas does to its private page never lands on the editor's undo stack.
    QTest::keyClick(canvas, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Right);
    test_support::drainEvents();
    // Counts every command on the stack, so setting up the preview must not have pushed one
    // either.
    EXPECT_EQ(undo.stack().count(), 0);
}

// The preview shows its page at a fraction of its size; the sample reads there as the editor's own texts do.
TEST_F(LibraryWidgetsTest, ThePreviewsSampleCanBeRead)
{
    CompositeEffectEdit edit;
    const Element* sample = showFadeChosen(edit);
    ASSERT_NE(sample, nullptr);
    const auto* style = sample->model()->GetProperty<ztc::PropertyText>();
    ASSERT_NE(style, nullptr);
    const PageEdit* preview = edit.findChild<CompositeEffectPreviewWidget*>()->findChild<PageEdit*>();
    ASSERT_NE(preview, nullptr);
    // The scale is in percent: a font of size 40 at a scale of 50 would appear as 20. The size on
    // screen has to be at least 13.
    EXPECT_GE(style->fontSize * preview->scale() / 100.0, 13.0) << "at " << preview->scale() << " %";
    const QRect page(QPoint(), edit.previewPage()->courseware()->size());
    EXPECT_TRUE(page.contains(sample->rect())) << "the sample stays on the page";
}

// The page shows whole and fills its view, in a frame that keeps it off the window's ground; the tree takes the room
// of its rows, not the height of the window.
TEST_F(LibraryWidgetsTest, ThePreviewFramesItsWholePageAndTheTreeIsAsTallAsItsRows)
{
    CompositeEffectEdit edit;
    ASSERT_NE(showFadeChosen(edit), nullptr);
    const PageGraphicsView& canvas = *edit.preview()->pageEdit()->view();
    // Turns the page's rectangle from scene into viewport coordinates, so that it can be compared
    // with the viewport in pixels.
    const QRect page =
        canvas.mapFromScene(QRectF(QPointF(), QSizeF(edit.previewPage()->courseware()->size()))).boundingRect();
    const QRect viewport = canvas.viewport()->rect();
    // Allows one pixel on each side for rounding in the scaling.
    EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(page)) << "page " << page.width() << " x " << page.height();
    // The page has to cover nine tenths of the view's area. Comparing areas lets narrow bars
    // remain where the two shapes differ.
    EXPECT_GE(page.width() * page.height(), viewport.width() * viewport.height() * 9 / 10)
        << "view " << viewport.width() << " x " << viewport.height();
    const QRect frame = edit.preview()->rect();
    // The canvas may sit several widgets deep, so its corner is mapped to the preview before the
    // edges are compared. At least 8 pixels of frame must remain on the left and below.
    const QRect view(canvas.mapTo(edit.preview(), QPoint()), canvas.size());
    EXPECT_GE(view.left() - frame.left(), 8);
    EXPECT_GE(frame.bottom() - view.bottom(), 8);

    // The window is 500 high, so the tree stays under 250. It still keeps room for five rows,
    // although there is only one here.
    EXPECT_LT(edit.tree()->height(), edit.height() / 2);
    EXPECT_GE(edit.tree()->height(), 5 * edit.tree()->visualItemRect(edit.tree()->topLevelItem(0)).height());
}

// The words beside the tree say whole how to choose an effect, also where the window is no wider than a small screen.
TEST_F(LibraryWidgetsTest, TheNoteBesideTheTreeShowsWholeInANarrowPane)
{
    ztc::CompositeEffect& composite = addFadeIns("Entrance", {"Fade"});
    for (const int width : {800, 900}) {
        // A new editor for each width, so that the second layout does not start from the first.
        CompositeEffectEdit edit;
        edit.resize(width, 500);
        ASSERT_TRUE(test_support::showAndActivate(edit));
        edit.setEffect(&composite);
        test_support::drainEvents();
        const QLabel* note = nullptr;
        // The panel may hold several notes under this name. The loop keeps the last visible one,
        // and null means that none is shown.
        for (const QLabel* label : edit.findChild<QFrame*>("setting_panel")->findChildren<QLabel*>("empty_note"))
            note = label->isVisible() ? label : note;
        ASSERT_NE(note, nullptr) << width;
        EXPECT_EQ(note->text(), "Choose an effect under Structure to set it here.");
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // label lower than that would cut off its last line.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << width << ": " << note->width() << " wide";
        test_support::grab(edit, QStringLiteral("effect-edit-note-%1").arg(width));
    }
}

TEST_F(LibraryWidgetsTest, ThePreviewShowsItsSampleWithoutHandlesAndItsWordsCanStillBeEdited)
{
    CompositeEffectEdit edit;
    const Element* sample = showFadeChosen(edit);
    ASSERT_NE(sample, nullptr);
    PageGraphicsView* canvas = edit.preview()->pageEdit()->view();
    ASSERT_NE(canvas->currentLayerItem(), nullptr);
    ElementItem* item = canvas->currentLayerItem()->elementItem(sample->id());
    ASSERT_NE(item, nullptr);
    // Converts the sample's centre into viewport coordinates, which is what the mouse events below
    // expect.
    const QPoint onSample = canvas->mapFromScene(QRectF(sample->rect()).center());
    // A grip object can exist without being in use, so it counts only if it has a target and its
    // transform item is visible. Each call reads the present state.
    const auto shownGrips = [canvas] {
        int shown = 0;
        for (const TransformGrip* grip : canvas->transformGrips())
            shown += grip->target() && grip->transformItem() && grip->transformItem()->isVisible() ? 1 : 0;
        return shown;
    };

    // Being selected is what could bring up handles, so the zero below shows that the preview
    // keeps them away and not that nothing is selected.
    EXPECT_TRUE(sample->isSelected()) << "the sample stands selected for its effect";
    EXPECT_EQ(shownGrips(), 0);
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, onSample);
    test_support::drainEvents();
    EXPECT_EQ(shownGrips(), 0);
    test_support::grab(edit, "composite-effect-preview");

    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, onSample);
    test_support::drainEvents();
    // A double click still puts the sample into text editing, so hiding the handles has not made
    // it deaf to the mouse.
    EXPECT_EQ(sample->currentMode(), item_mode::kEditing);
    EXPECT_EQ(shownGrips(), 0);
}

TEST_F(LibraryWidgetsTest, ASoundChosenForALibraryEffectJoinsTheLibraryAndShowsWhenChosenAgain)
{
    // Set before the engine starts, so that the sound used here is not played aloud.
    test_support::useSilentOutput();
    ASSERT_TRUE(ztcm::MediaEngine::init({}));
    ztc::CompositeEffect& composite = addFadeIns("Chime", {"Ring", "Quiet"});
    // Refers to the effect in the library, not to the copy the panel edits. An id found here later
    // has therefore been written back.
    const ztc::Effect& ring = *composite.GetRoot().GetChildAt(0)->GetEffect();
    CompositeEffectEdit edit;
    edit.resize(900, 500);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setEffect(&composite);
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
    EffectSettingWidget& panel = *edit.settingWidget();

    // The author picks a file of their own for the effect, as in the Effect tab.
    panel.findChild<ComboSelection*>("audio_combo")->setCurrentIndex(1);
    const QString sound = test_support::toQString(test_support::makeTone("chime.mp3", {0.3}));
    test_support::ModalAnswers answers;
    // Prepared before the click, because the file dialog blocks until it is answered. The second
    // function picks out file dialogs; the first accepts the dialog itself and returns null, as
    // there is no button left to press.
    answers.answerDialog(
        [sound](QDialog& dialog) -> QPushButton* {
            test_support::choosePath(static_cast<QFileDialog&>(dialog), sound);
            dialog.accept();
            return nullptr;
        },
        [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
    panel.findChild<QPushButton*>("select_btn")->click();
    ASSERT_TRUE(answers.allAnswered());
    const QString id = QString::fromStdString(ring.resId);
    ASSERT_FALSE(id.isEmpty());

    // The library holds the sound under the effect's id, so that a push uploads it.
    const ztc::Resource* record = library.resourceById(id);
    ASSERT_NE(record, nullptr);
    // Without an address the record stands for a sound that exists here alone, which the local
    // file on the next line confirms.
    EXPECT_TRUE(record->url.empty());
    EXPECT_TRUE(QFileInfo(library.resourceLocalFileName(id)).isFile());

    // Chosen again, the fresh copy still knows the sound's name.
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(1));
    edit.tree()->setCurrentItem(edit.tree()->topLevelItem(0));
    EXPECT_EQ(edit.previewCopy()->resId(), id);
    EXPECT_EQ(panel.findChild<ComboSelection*>("audio_combo")->currentIndex(), 1);
    EXPECT_TRUE(panel.findChild<QLabel*>("audio_name")->text().startsWith(QString::fromStdString(record->name)));
    // An empty name would pass the check above, since every text starts with it. This line catches
    // the name that was lost with only the extension left to show.
    EXPECT_NE(panel.findChild<QLabel*>("audio_name")->text(), ".mp3");
    test_support::grab(edit, "composite-effect-edit-sound");
    // The editor outlives the engine in this test, so it lets go of the effect and its sound
    // before the engine is shut down.
    edit.setEffect(nullptr);
    ztcm::MediaEngine::uninit();
}

} // namespace
