#include "editor/reslib/resource_dir_widget.h"

#include "base/widgets/toast_label.h"
#include "editor/document/resources/resource_library.h"
#include "editor/effects/library_dialog/library_naming.h"
#include "editor/reslib/library_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "model/libraries/resource_dir.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString nameOf(const ztc::ResourceDir& dir)
{
    return QString::fromStdString(dir.GetName());
}

void collectDescendants(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items)
{
    for (int i = 0; i < item->childCount(); ++i) {
        items.append(item->child(i));
        collectDescendants(item->child(i), items);
    }
}

} // namespace

ResourceDirWidget::ResourceDirWidget(ResourceLibrary* library, QWidget* parent)
    : QFrame(parent)
    , m_library(library)
    , m_tree(new QTreeWidget(this))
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
    m_tree->viewport()->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ResourceDirWidget::showContextMenu);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (m_dirs.contains(item))
            emit currentDirChanged(m_dirs.value(item));
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &ResourceDirWidget::onItemExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &ResourceDirWidget::onItemCollapsed);
}

ResourceDirWidget::~ResourceDirWidget()
{
    // An open name editor finishes when it loses the focus, which it does while the widgets go.
    for (LineEdit* edit : m_tree->findChildren<LineEdit*>())
        edit->disconnect();
}

// Building the tree

void ResourceDirWidget::setDir(ztc::ResourceDir* root)
{
    if (root == m_dir)
        return;
    if (m_dir) {
        emit currentDirChanged(nullptr);
        clearTree();
    }
    m_dir = root;
    if (!root)
        return;
    for (ztc::ResourceDir* sub : root->GetSubs())
        addItems(sub, nullptr);
    updateRootIsDecorated();
}

QTreeWidgetItem* ResourceDirWidget::addItem(const QString& name, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, name);
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* ResourceDirWidget::addItems(ztc::ResourceDir* dir, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = addItem(nameOf(*dir), parent);
    m_dirs.insert(item, dir);
    const bool expanded = dir->IsExpanded();
    for (ztc::ResourceDir* sub : dir->GetSubs())
        addItems(sub, item);
    // Set once the children are there, and from the flag noted before: expanding the item writes the flag.
    item->setExpanded(expanded);
    dir->SetExpanded(expanded);
    return item;
}

void ResourceDirWidget::clearTree()
{
    library_naming::closeEditors(m_tree);
    m_tree->clear();
    m_dirs.clear();
}

void ResourceDirWidget::removeItem(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> items{item};
    collectDescendants(item, items);
    for (QTreeWidgetItem* gone : qAsConst(items))
        m_dirs.remove(gone);
    // An editor left open would finish on an item that is gone, or on the next one made at its address.
    library_naming::closeEditors(m_tree);
    delete item;
}

void ResourceDirWidget::updateDir(ztc::ResourceDir* dir)
{
    if (!dir)
        return;
    if (QTreeWidgetItem* item = itemOf(dir)) {
        for (int i = item->childCount() - 1; i >= 0; --i)
            removeItem(item->child(i));
        for (ztc::ResourceDir* sub : dir->GetSubs())
            addItems(sub, item);
    } else {
        clearTree();
        for (ztc::ResourceDir* sub : dir->GetSubs())
            addItems(sub, nullptr);
    }
    updateRootIsDecorated();
}

void ResourceDirWidget::updateRootIsDecorated()
{
    bool nested = false;
    for (int i = 0; i < m_tree->topLevelItemCount() && !nested; ++i)
        nested = m_tree->topLevelItem(i)->childCount() > 0;
    m_tree->setRootIsDecorated(nested);
}

QTreeWidgetItem* ResourceDirWidget::itemOf(const ztc::ResourceDir* dir) const
{
    for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
        if (it.value() == dir)
            return it.key();
    }
    return nullptr;
}

void ResourceDirWidget::setCurrentDir(ztc::ResourceDir* dir)
{
    bool found = false;
    for (auto it = m_dirs.cbegin(); it != m_dirs.cend(); ++it) {
        const bool match = dir && it.value() == dir;
        it.key()->setSelected(match);
        found |= match;
    }
    if (found)
        emit currentDirChanged(dir);
}

QTreeWidgetItem* ResourceDirWidget::selectedItem() const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() || !m_dirs.contains(selected.first()) ? nullptr : selected.first();
}

ztc::ResourceDir* ResourceDirWidget::parentDirOf(QTreeWidgetItem* item) const
{
    if (item && item->parent())
        return m_dirs.value(item->parent());
    return m_dir;
}

// Mouse

bool ResourceDirWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!m_tree->itemAt(press->pos())) {
            m_tree->clearSelection();
            emit currentDirChanged(m_dir);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ResourceDirWidget::onItemExpanded(QTreeWidgetItem* item)
{
    if (ztc::ResourceDir* dir = m_dirs.value(item))
        dir->SetExpanded(true);
}

void ResourceDirWidget::onItemCollapsed(QTreeWidgetItem* item)
{
    if (ztc::ResourceDir* dir = m_dirs.value(item))
        dir->SetExpanded(false);
}

// Commands

void ResourceDirWidget::create()
{
    if (!m_dir)
        return;
    // The tree's current item, which making the new folder current does not move: New again makes a sibling.
    QTreeWidgetItem* parentItem = m_dirs.contains(m_tree->currentItem()) ? m_tree->currentItem() : nullptr;
    ztc::ResourceDir* parent = parentItem ? m_dirs.value(parentItem) : m_dir;
    const QString name =
        library_naming::freeName(tr("Dir"), [parent](const std::string& taken) { return parent->ContainsSub(taken); });
    ztc::ResourceDir* dir = parent->AddSub(name.toStdString());
    QTreeWidgetItem* item = addItems(dir, parentItem);
    if (parentItem)
        parentItem->setExpanded(true);
    updateRootIsDecorated();
    setCurrentDir(dir);
    editItem(item);
    if (m_library)
        m_library->modified = true;
}

void ResourceDirWidget::del()
{
    QTreeWidgetItem* item = selectedItem();
    ztc::ResourceDir* parent = parentDirOf(item);
    if (!item || !parent)
        return;
    emit dirAboutToBeDeleted(m_dirs.value(item), parent);
    // The item's name is the folder's: names are unique among siblings.
    const std::string name = m_dirs.value(item)->GetName();
    removeItem(item);
    parent->RemoveSub(name);
    updateRootIsDecorated();
    if (m_library)
        m_library->modified = true;
}

void ResourceDirWidget::rename()
{
    if (QTreeWidgetItem* item = selectedItem())
        editItem(item);
}

void ResourceDirWidget::importFiles()
{
    if (QTreeWidgetItem* item = selectedItem())
        emit importRequested(m_dirs.value(item));
}

void ResourceDirWidget::editItem(QTreeWidgetItem* item)
{
    ztc::ResourceDir* dir = m_dirs.value(item);
    if (!dir)
        return;
    library_naming::editName(
        m_tree, library_naming::editorRect(m_tree->visualItemRect(item)), nameOf(*dir), library_naming::kMaxNameLength,
        [this, item](const QString& text) {
            // The item may have gone while the name was typed.
            ztc::ResourceDir* edited = m_dirs.value(item);
            if (!edited || text.isEmpty() || text == item->text(0))
                return true;
            if (text.contains(QLatin1Char('\\'))) {
                ztcb::ToastLabel::showMessage(tr("Name cannot contain \\."), m_tree, library_naming::kToastMsecs);
                return true;
            }
            const ztc::ResourceDir* scope = parentDirOf(item);
            if (scope && scope->ContainsSub(text.toStdString())) {
                ztcb::ToastLabel::showMessage(tr("Name cannot be same."), m_tree, library_naming::kToastMsecs);
                return true;
            }
            edited->SetName(text.toStdString());
            item->setText(0, text);
            // A new name is a change like any other: it must reach the platform, and closing asks for it.
            if (m_library)
                m_library->modified = true;
            return true;
        });
}

void ResourceDirWidget::keyPressEvent(QKeyEvent* event)
{
    const bool isImport = event->key() == Qt::Key_I && event->modifiers() == Qt::ControlModifier;
    const bool handled = event->matches(QKeySequence::New) || event->matches(QKeySequence::Delete)
                         || event->key() == Qt::Key_F2 || isImport;
    if (!handled || !m_dir || !library_rights::mayEdit()) {
        QFrame::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::New))
        create();
    else if (event->matches(QKeySequence::Delete))
        del();
    else if (isImport)
        importFiles();
    else
        rename();
    event->accept();
}

void ResourceDirWidget::showContextMenu(const QPoint& pos)
{
    if (!m_dir || !library_rights::mayEdit())
        return;
    // The menu acts on the folder under the cursor, which becomes the selected one.
    QTreeWidgetItem* item = m_tree->itemAt(m_tree->viewport()->mapFrom(this, pos));
    m_tree->setCurrentItem(item);
    if (!item)
        m_tree->clearSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* create = menu->addAction(tr("New"), this, &ResourceDirWidget::create);
    create->setShortcut(QKeySequence::New);
    QAction* rename = menu->addAction(tr("Rename"), this, &ResourceDirWidget::rename);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    rename->setEnabled(item != nullptr);
    QAction* del = menu->addAction(tr("Del"), this, &ResourceDirWidget::del);
    del->setShortcut(QKeySequence::Delete);
    del->setEnabled(item != nullptr);
    menu->addSeparator();
    QAction* import = menu->addAction(tr("Import"), this, &ResourceDirWidget::importFiles);
    import->setShortcut(QKeySequence(QStringLiteral("CTRL+I")));
    for (QAction* action : menu->actions())
        action->setShortcutVisibleInContextMenu(true);
    menu->exec(QCursor::pos());
}
