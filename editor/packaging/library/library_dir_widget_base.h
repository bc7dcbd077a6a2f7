#pragma once

#include <QFrame>

#include <functional>

class EmptyNote;
class QTreeWidget;
class QTreeWidgetItem;

/// What the folder trees of the shared libraries share whatever their folders are: the tree, its clicks, command
/// keys, context menu and name editor. LibraryDirWidget<Dir> keeps the folders; a subclass of it names the library.
class LibraryDirWidgetBase : public QFrame
{
    Q_OBJECT

public:
    QTreeWidget* tree() const { return m_tree; }
    /// The tree shows its root decoration exactly when a top-level item has children.
    void updateRootIsDecorated();
    /// The first item, depth first, that shows the text: below `parent`, or among all items without one.
    QTreeWidgetItem* itemByName(const QString& name, QTreeWidgetItem* parent) const;

    /// New makes a folder in the tree's current item; Delete, Rename and Import act on the selected folder, and the
    /// context menu on the folder under the cursor.
    virtual void create() = 0;
    virtual void del() = 0;
    virtual void rename() = 0;
    void showContextMenu(const QPoint& pos);
    /// Whether the tree shows a library; before the first reload it shows nothing.
    virtual bool hasRoot() const = 0;

protected:
    /// What the two libraries' trees do apart.
    struct Rules
    {
        /// The command keys are taken also where they do nothing.
        bool keysAlwaysTaken = false;
        /// A refused name keeps its editor open for another try.
        bool refusedNameStaysOpen = false;
        /// The menu and Ctrl+I ask for a folder of the disk to import.
        bool importsFolders = false;
    };

    LibraryDirWidgetBase(const Rules& rules, QWidget* parent);
    ~LibraryDirWidgetBase() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    /// Whether the item is a fixed entry that no command changes.
    virtual bool isFixed(const QTreeWidgetItem* item) const;
    virtual void onItemClicked(QTreeWidgetItem* item) = 0;
    /// A press on the tree where no item lies; the selection is cleared.
    virtual void onEmptyPress() = 0;
    virtual void setExpandedFlag(QTreeWidgetItem* item, bool expanded) = 0;
    /// Asks for a folder of the disk to import into the selected folder.
    virtual void importFiles() {}

    /// The selected item, or none.
    QTreeWidgetItem* selectedItem() const;
    /// Opens the name editor over the item. `apply` gets the trimmed text each time editing finishes, takes the name
    /// when it may, and answers why it may not: a refusal is shown over the tree, an empty answer closes the editor.
    void editName(QTreeWidgetItem* item, const QString& name, const std::function<QString(const QString& text)>& apply);
    /// Closes the name editors without applying them, before the items they name go.
    void closeEditors();
    static void collectDescendants(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items);
    static bool mayEdit();
    /// Says so while the library has no folder, and how to make one.
    void updateEmptyNote();

private:
    const Rules m_rules;
    QTreeWidget* m_tree;
    EmptyNote* m_emptyNote;
};
