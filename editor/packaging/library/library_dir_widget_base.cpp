/*
 * Turns clicks, keys, menu choices and typed names on a folder tree into calls of virtual methods
 * that a subclass fills in. Command keys and the context menu reach the same create, del, rename
 * and importFiles, and both first check the root, the user's rights and fixed entries. The tree's
 * current item and its selection are separate state here: making a folder reads the current item,
 * renaming and deleting read the selection. The empty note follows the tree's model through
 * signals, which the destructor cuts before the items go.
 */
#include "editor/packaging/library/library_dir_widget_base.h"

#include "base/widgets/toast_label.h"
#include "editor/packaging/library/library_naming.h"
#include "editor/packaging/library/library_rights.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/empty_note.h"
#include "editor/widgets/views/no_focus_item_delegate.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The folder tree. The parent of a new folder is the tree's current item, which only the teacher chooses: Qt's item
/// views make their first item current when they take the focus without one, which would put the next new folder
/// inside whichever folder is first.
class FolderTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // Read before the base handler runs, because that handler may itself set a current item.
        const bool hadCurrent = currentIndex().isValid();
        QTreeWidget::focusInEvent(event);
        // NoUpdate drops the current item but leaves the selection as it is.
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};

} // namespace

// The note is a child of the tree's viewport, so m_tree must stay declared before m_emptyNote:
// members are initialised in the order of declaration.
LibraryDirWidgetBase::LibraryDirWidgetBase(const Rules& rules, QWidget* parent)
    : QFrame(parent)
    , m_rules(rules)
    , m_tree(new FolderTree(this))
    , m_emptyNote(new EmptyNote(m_tree->viewport()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemDelegate(new NoFocusItemDelegate(m_tree));
    // Mouse presses are delivered to the viewport rather than to the tree, so the filter has to
    // sit there.
    m_tree->viewport()->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &LibraryDirWidgetBase::showContextMenu);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onItemClicked(item); });
    // These two signals also come when code calls setExpanded, so building items writes the
    // folders' flags as well as a user's click does.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { setExpandedFlag(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { setExpandedFlag(item, false); });
    // Clearing the tree resets the model instead of removing rows, so all three signals are needed
    // to keep the note right.
    connect(m_tree->model(), &QAbstractItemModel::rowsInserted, this, &LibraryDirWidgetBase::updateEmptyNote);
    connect(m_tree->model(), &QAbstractItemModel::rowsRemoved, this, &LibraryDirWidgetBase::updateEmptyNote);
    connect(m_tree->model(), &QAbstractItemModel::modelReset, this, &LibraryDirWidgetBase::updateEmptyNote);
}

LibraryDirWidgetBase::~LibraryDirWidgetBase()
{
    // An open name editor finishes when it loses the focus, which it does while the widgets go; the tree's items go
    // after this class's part of the widget, so the note must no longer follow them.
    closeEditors();
    m_tree->model()->disconnect(this);
}

// Asked afresh for each command, while the empty note keeps its wording until its next update.
bool LibraryDirWidgetBase::mayEdit()
{
    return library_rights::mayEdit();
}

// An override must accept null, since callers pass the selected, current or pointed-at item even
// when there is none.
bool LibraryDirWidgetBase::isFixed(const QTreeWidgetItem*) const
{
    return false;
}

void LibraryDirWidgetBase::updateEmptyNote()
{
    // The text stays empty, which hides the note, without a root or with at least one top-level
    // item; a fixed entry counts as one.
    QString text;
    if (hasRoot() && m_tree->topLevelItemCount() == 0)
        text = mayEdit() ? tr("There are no folders yet. Right-click here and choose New Folder.")
                         : tr("There are no folders yet.");
    m_emptyNote->say(text);
}

void LibraryDirWidgetBase::updateRootIsDecorated()
{
    // Looking at the top level is enough, as a deeper folder implies a top-level item with a
    // child.
    bool nested = false;
    for (int i = 0; i < m_tree->topLevelItemCount() && !nested; ++i)
        nested = m_tree->topLevelItem(i)->childCount() > 0;
    m_tree->setRootIsDecorated(nested);
}

QTreeWidgetItem* LibraryDirWidgetBase::itemByName(const QString& name, QTreeWidgetItem* parent) const
{
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : m_tree->topLevelItem(i);
        if (item->text(0) == name)
            return item;
        // An item's subtree is searched before its next sibling: with A holding B, and another B
        // after A, the B inside A is found.
        if (QTreeWidgetItem* found = itemByName(name, item))
            return found;
    }
    return nullptr;
}

// Appends each parent before its children but not the starting item, which the caller adds itself.
void LibraryDirWidgetBase::collectDescendants(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items)
{
    for (int i = 0; i < item->childCount(); ++i) {
        items.append(item->child(i));
        collectDescendants(item->child(i), items);
    }
}

QTreeWidgetItem* LibraryDirWidgetBase::selectedItem() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void LibraryDirWidgetBase::closeEditors()
{
    library_naming::closeEditors(m_tree);
}

// Mouse

bool LibraryDirWidgetBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!m_tree->itemAt(press->pos())) {
            // No folder is chosen now, so the folder keys must not act on the one chosen before.
            m_tree->setCurrentItem(nullptr);
            // Cleared separately because setCurrentDir can select a folder that is not the current
            // item.
            m_tree->clearSelection();
            onEmptyPress();
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Commands

void LibraryDirWidgetBase::keyPressEvent(QKeyEvent* event)
{
    const bool isNew = event->matches(QKeySequence::New);
    const bool isDelete = event->matches(QKeySequence::Delete);
    const bool isRename = event->key() == Qt::Key_F2;
    const bool isImport =
        m_rules.importsFolders && event->key() == Qt::Key_I && event->modifiers() == Qt::ControlModifier;
    if (!isNew && !isDelete && !isRename && !isImport) {
        QFrame::keyPressEvent(event);
        return;
    }
    // Both items are tested because New works on the current one and the other commands on the
    // selected one.
    const bool applies = hasRoot() && mayEdit() && !isFixed(selectedItem()) && !isFixed(m_tree->currentItem());
    if (!applies) {
        // Accepting ends the key here; otherwise QFrame leaves it to the parent widget.
        if (m_rules.keysAlwaysTaken)
            event->accept();
        else
            QFrame::keyPressEvent(event);
        return;
    }
    if (isNew)
        create();
    else if (isDelete)
        del();
    else if (isImport)
        importFiles();
    else
        rename();
    event->accept();
}

void LibraryDirWidgetBase::showContextMenu(const QPoint& pos)
{
    if (!hasRoot() || !mayEdit())
        return;
    // The menu acts on the folder under the cursor, which becomes the selected one.
    QTreeWidgetItem* item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, pos));
    // Moving the current item too makes New create its folder inside the one under the cursor, or
    // in the root over empty space.
    m_tree->setCurrentItem(item);
    if (!item)
        m_tree->clearSelection();
    if (isFixed(item))
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* create = menu->addAction(tr("New"), this, &LibraryDirWidgetBase::create);
    create->setShortcut(QKeySequence::New);
    QAction* rename = menu->addAction(tr("Rename"), this, &LibraryDirWidgetBase::rename);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    // Over empty space there is nothing to rename or delete, so just New and, where allowed,
    // Import stay enabled.
    rename->setEnabled(item != nullptr);
    QAction* del = menu->addAction(tr("Del"), this, &LibraryDirWidgetBase::del);
    del->setShortcut(QKeySequence::Delete);
    del->setEnabled(item != nullptr);
    if (m_rules.importsFolders) {
        menu->addSeparator();
        QAction* import = menu->addAction(tr("Import"), this, &LibraryDirWidgetBase::importFiles);
        import->setShortcut(QKeySequence(QStringLiteral("CTRL+I")));
    }
    for (QAction* action : menu->actions())
        action->setShortcutVisibleInContextMenu(true);
    menu->exec(QCursor::pos());
}

void LibraryDirWidgetBase::editName(QTreeWidgetItem* item, const QString& name,
                                    const std::function<QString(const QString& text)>& apply)
{
    // The callback is kept until editing ends, so it holds its own copy of apply. With a sibling
    // called Dir, renaming Dir1 to Dir returns a refusal: it is shown for 2000 ms, and the editor
    // closes unless refusedNameStaysOpen is set.
    library_naming::editName(m_tree, library_naming::editorRect(m_tree->visualItemRect(item)), name,
                             library_naming::kMaxNameLength, [this, apply](const QString& text) {
                                 const QString refusal = apply(text);
                                 if (refusal.isEmpty())
                                     return true;
                                 ztcb::ToastLabel::showMessage(refusal, m_tree, library_naming::kToastMsecs);
                                 return !m_rules.refusedNameStaysOpen;
                             });
}
