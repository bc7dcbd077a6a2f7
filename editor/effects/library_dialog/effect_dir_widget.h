#pragma once

#include <QFrame>
#include <QHash>

class EffectLibrary;
class QTreeWidget;
class QTreeWidgetItem;

namespace ztc {
class EffectDir;
}

/// The folder tree of the effect library, with the Published folder as a fixed last entry. Editors of the shared
/// libraries create, rename and delete folders here; the tree keeps the folders' expanded flags and announces the
/// chosen folder. The folders belong to the library.
class EffectDirWidget : public QFrame
{
    Q_OBJECT

public:
    enum ItemType { PublishedItem = 1001, DirItem = 1002 };

    EffectDirWidget(EffectLibrary* library, QWidget* parent = nullptr);
    ~EffectDirWidget() override;

    QTreeWidget* tree() const { return m_tree; }
    ztc::EffectDir* dir() const { return m_dir; }
    void setDir(ztc::EffectDir* dir);
    /// Selects the folder's item, makes it the tree's current one and announces the folder.
    void setCurrentDir(ztc::EffectDir* dir);
    void updateDir(ztc::EffectDir* dir);
    QTreeWidgetItem* addItem(ztc::EffectDir* dir, QTreeWidgetItem* parent);
    QTreeWidgetItem* addItems(ztc::EffectDir* dir, QTreeWidgetItem* parent);
    void updateRootIsDecorated();
    QTreeWidgetItem* itemByDir(const ztc::EffectDir* dir) const;
    QTreeWidgetItem* itemByName(const QString& name, QTreeWidgetItem* parent) const;
    ztc::EffectDir* dirOf(QTreeWidgetItem* item) const { return m_dirs.value(item); }

    void create();
    void del();
    void rename();
    void editItem(QTreeWidgetItem* item);
    void showContextMenu(const QPoint& pos);

signals:
    void currentDirChanged(ztc::EffectDir* dir);
    /// For the host; the widget does not emit it.
    void pullRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onItemClicked(QTreeWidgetItem* item);
    void onItemExpanded(QTreeWidgetItem* item);
    void onItemCollapsed(QTreeWidgetItem* item);
    void onSubDirAdded(ztc::EffectDir* dir, ztc::EffectDir* sub);
    void onSubDirAboutToBeRemoved(ztc::EffectDir* dir, ztc::EffectDir* sub);
    /// Whether the signed-in user may change the shared libraries.
    static bool mayEdit();
    bool isPublished(const QTreeWidgetItem* item) const;
    /// The root, when no item is given or the item is top-level; else the parent item's folder.
    ztc::EffectDir* parentDirOf(QTreeWidgetItem* item) const;
    void removeItem(QTreeWidgetItem* item);
    void clearTree();
    void markModified();

    ztc::EffectDir* m_dir = nullptr;
    EffectLibrary* m_library;
    QTreeWidget* m_tree;
    QHash<QTreeWidgetItem*, ztc::EffectDir*> m_dirs;
};
