#pragma once

#include "model/libraries/resource_dir.h"

#include <QFrame>
#include <QHash>
#include <QMetaType>

class QTreeWidget;
class QTreeWidgetItem;
class ResourceLibrary;

Q_DECLARE_METATYPE(ztc::ResourceDir*)

/// The left pane of the resource library's window: the folders below the library's root, one item each. It tells
/// which folder is current and asks for imports; editors of the shared libraries create, rename and delete folders
/// here, which marks the library changed. The folders' expanded flags follow the items. The folders belong to the
/// library; the widget only borrows them.
class ResourceDirWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ResourceDirWidget(ResourceLibrary* library, QWidget* parent = nullptr);
    ~ResourceDirWidget() override;

    QTreeWidget* tree() const { return m_tree; }
    /// The root shown; null when none.
    ztc::ResourceDir* dir() const { return m_dir; }
    void setDir(ztc::ResourceDir* root);
    /// Selects the folder's item and announces the folder; nothing when it has no item.
    void setCurrentDir(ztc::ResourceDir* dir);
    /// Builds the items below the folder again, after the library changed there.
    void updateDir(ztc::ResourceDir* dir);
    ztc::ResourceDir* dirOf(QTreeWidgetItem* item) const { return m_dirs.value(item); }
    QTreeWidgetItem* itemOf(const ztc::ResourceDir* dir) const;

    // Delete, Rename and Import act on the selected folder, New on the tree's current item, the context menu on the
    // folder under the cursor.
    void create();
    void del();
    void rename();
    void importFiles();
    void showContextMenu(const QPoint& pos);

signals:
    void currentDirChanged(ztc::ResourceDir* dir);
    void importRequested(ztc::ResourceDir* dir);
    /// For the host; the widget does not emit it.
    void pullRequested();
    /// The folder and all below it are about to go; `parent` holds it.
    void dirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* addItems(ztc::ResourceDir* dir, QTreeWidgetItem* parent);
    QTreeWidgetItem* addItem(const QString& name, QTreeWidgetItem* parent);
    void editItem(QTreeWidgetItem* item);
    void updateRootIsDecorated();
    void onItemExpanded(QTreeWidgetItem* item);
    void onItemCollapsed(QTreeWidgetItem* item);
    /// The item that the keys act on: the selected one.
    QTreeWidgetItem* selectedItem() const;
    /// The folder that holds the item's folder: the parent item's, or the root for a top-level item.
    ztc::ResourceDir* parentDirOf(QTreeWidgetItem* item) const;
    void removeItem(QTreeWidgetItem* item);
    void clearTree();

    ResourceLibrary* m_library;
    ztc::ResourceDir* m_dir = nullptr;
    QTreeWidget* m_tree;
    QHash<QTreeWidgetItem*, ztc::ResourceDir*> m_dirs;
};
