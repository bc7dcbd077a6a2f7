#pragma once

#include "editor/packaging/library/library_dir_widget_base.h"
#include "editor/packaging/library/library_naming.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <string>

/// The folder tree of a shared library whose folders are `Dir`s (ztc::LibraryDir): one item for each folder below
/// the root, in the model's order, opened as the folders' expanded flags say. Editors of the shared libraries create,
/// rename and delete folders here, which marks the library changed. A subclass announces the folders and may keep
/// fixed entries. The folders belong to the library; the widget only borrows them.
template <class Dir>
class LibraryDirWidget : public LibraryDirWidgetBase
{
public:
    /// The root shown; null when none.
    Dir* dir() const { return m_root; }
    bool hasRoot() const override { return m_root != nullptr; }
    /// Shows the folders below `root`; a root that was shown is given up first, which announces no folder.
    void setDir(Dir* root)
    {
        if (root == m_root)
            return;
        if (m_root) {
            announce(nullptr);
            clearTree();
        }
        m_root = root;
        if (root) {
            addFixedItems();
            for (Dir* sub : root->GetSubs()) {
                if (!isFixedDir(sub))
                    addItems(sub, nullptr);
            }
            updateRootIsDecorated();
        }
        updateEmptyNote();
    }
    /// Selects the folder's item and announces the folder; nothing when it has no item. The tree's current item,
    /// where New makes its folder, stays.
    void setCurrentDir(Dir* dir)
    {
        bool found = false;
        for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
            const bool match = dir && it.value() == dir;
            it.key()->setSelected(match);
            found |= match;
        }
        if (found)
            announce(dir);
    }
    /// Builds the items below the folder again, after the library changed there.
    void updateDir(Dir* dir)
    {
        if (!dir)
            return;
        if (QTreeWidgetItem* item = itemOf(dir)) {
            for (int i = item->childCount() - 1; i >= 0; --i)
                removeItem(item->child(i));
            for (Dir* sub : dir->GetSubs())
                addItems(sub, item);
        } else {
            clearTree();
            for (Dir* sub : dir->GetSubs())
                addItems(sub, nullptr);
        }
        updateRootIsDecorated();
    }
    Dir* dirOf(QTreeWidgetItem* item) const { return m_dirs.value(item); }
    QTreeWidgetItem* itemOf(const Dir* dir) const
    {
        for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
            if (it.value() == dir)
                return it.key();
        }
        return nullptr;
    }
    /// The item of the folder and its whole subtree, under `parent` or at the top level.
    QTreeWidgetItem* addItems(Dir* dir, QTreeWidgetItem* parent)
    {
        QTreeWidgetItem* item = addItem(dir, parent);
        const bool expanded = dir->IsExpanded();
        for (Dir* sub : dir->GetSubs())
            addItems(sub, item);
        // Set once the children are there, and from the flag noted before: expanding the item writes the flag.
        item->setExpanded(expanded);
        dir->SetExpanded(expanded);
        return item;
    }
    /// The item of the folder alone, under `parent`, or at the top level before the fixed entries.
    QTreeWidgetItem* addItem(Dir* dir, QTreeWidgetItem* parent)
    {
        auto* item = new QTreeWidgetItem(itemType(dir));
        m_dirs.insert(item, dir);
        item->setText(0, itemText(*dir));
        if (parent) {
            parent->addChild(item);
        } else {
            int at = tree()->topLevelItemCount();
            while (at > 0 && isFixed(tree()->topLevelItem(at - 1)))
                --at;
            tree()->insertTopLevelItem(at, item);
        }
        return item;
    }

    void create() override
    {
        if (!m_root)
            return;
        // The tree's current item, which making the new folder current does not move: New again makes a sibling.
        QTreeWidgetItem* parentItem = m_dirs.contains(tree()->currentItem()) ? tree()->currentItem() : nullptr;
        Dir* parent = parentItem ? m_dirs.value(parentItem) : m_root;
        const QString name = freeName(*parent);
        Dir* dir = parent->AddSub(name.toStdString());
        QTreeWidgetItem* item = addItems(dir, parentItem);
        if (parentItem)
            parentItem->setExpanded(true);
        updateRootIsDecorated();
        setCurrentDir(dir);
        editItem(item);
        markModified();
    }
    void del() override
    {
        QTreeWidgetItem* item = m_dirs.contains(selectedItem()) ? selectedItem() : nullptr;
        Dir* parent = parentDirOf(item);
        if (!item || !parent || isFixed(item))
            return;
        Dir* dir = m_dirs.value(item);
        // Nothing may still show a folder that is about to go.
        aboutToDelete(dir, parent);
        // The item's name is the folder's: names are unique among siblings.
        const std::string name = dir->GetName();
        parent->RemoveSub(name);
        removeItem(item);
        updateRootIsDecorated();
        markModified();
    }
    void rename() override
    {
        if (QTreeWidgetItem* item = selectedItem())
            editItem(item);
    }
    /// Opens the name editor over the item of a folder.
    void editItem(QTreeWidgetItem* item)
    {
        const Dir* dir = m_dirs.value(item);
        if (!dir || isFixed(item))
            return;
        editName(item, QString::fromStdString(dir->GetName()), [this, item](const QString& text) {
            // The item may have gone while the name was typed.
            Dir* edited = m_dirs.value(item);
            if (!edited || text.isEmpty() || text == item->text(0))
                return QString();
            if (text.contains(QLatin1Char('\\')))
                return LibraryDirWidgetBase::tr("Name cannot contain \\.");
            const Dir* scope = parentDirOf(item);
            if (scope && scope->ContainsSub(text.toStdString()))
                return LibraryDirWidgetBase::tr("Name cannot be same.");
            edited->SetName(text.toStdString());
            item->setText(0, text);
            // A new name is a change like any other: it must reach the platform, and closing asks for it.
            markModified();
            return QString();
        });
    }

protected:
    using LibraryDirWidgetBase::LibraryDirWidgetBase;

    /// Tells the host which folder is chosen now, or none.
    virtual void announce(Dir* dir) = 0;
    virtual void markModified() = 0;
    /// Nothing may show the folder, which lies in `parent`, once this returns.
    virtual void aboutToDelete(Dir* dir, Dir* parent) = 0;
    /// What a press on empty space chooses.
    virtual Dir* emptyPressDir() const { return m_root; }
    /// The fixed entries, made before the folders and kept last.
    virtual void addFixedItems() {}
    virtual bool isFixedDir(const Dir*) const { return false; }
    virtual int itemType(const Dir*) const { return QTreeWidgetItem::Type; }
    virtual QString itemText(const Dir& dir) const { return QString::fromStdString(dir.GetName()); }

    /// The folder that holds the item's folder: the parent item's, or the root for a top-level item.
    Dir* parentDirOf(QTreeWidgetItem* item) const
    {
        if (item && item->parent())
            return m_dirs.value(item->parent());
        return m_root;
    }
    void removeItem(QTreeWidgetItem* item)
    {
        // An editor left open would finish on an item that is gone, or on the next one made at its address.
        closeEditors();
        QList<QTreeWidgetItem*> items{item};
        collectDescendants(item, items);
        for (QTreeWidgetItem* gone : qAsConst(items))
            m_dirs.remove(gone);
        delete item;
    }
    void clearTree()
    {
        closeEditors();
        tree()->clear();
        m_dirs.clear();
    }

    void onItemClicked(QTreeWidgetItem* item) override
    {
        if (m_dirs.contains(item))
            announce(m_dirs.value(item));
    }
    void onEmptyPress() override { announce(emptyPressDir()); }
    void setExpandedFlag(QTreeWidgetItem* item, bool expanded) override
    {
        if (Dir* dir = m_dirs.value(item))
            dir->SetExpanded(expanded);
    }

private:
    /// "Dir", or "Dir" followed by 1, 2, 3 … : the first name that no sub-folder of the parent has.
    static QString freeName(const Dir& parent)
    {
        return library_naming::freeName(LibraryDirWidgetBase::tr("Dir"),
                                        [&parent](const std::string& taken) { return parent.ContainsSub(taken); });
    }

    Dir* m_root = nullptr;
    QHash<QTreeWidgetItem*, Dir*> m_dirs;
};
